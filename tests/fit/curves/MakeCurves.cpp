// Writes the curves of tests/fit/curves/ (described in its README.md) into
// the folder given, so that a test can check that the files are what the
// README says they are.
//   lumetta_make_fit_curves <folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/fit/ContinuousCurve.h"

namespace {

using fittest::ExactCurrent;

// `digits` significant digits, as a rig writes them.
std::string G(double v, int digits)
{
    char t[64];
    std::snprintf(t, sizeof t, "%.*g", digits, v);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 64;
    }
    const std::string dir = std::string(argv[1]) + "/";
    { // constant-speed tracer: voltage read at 2 mV resolution, several readings per voltage
        TCellParameters p{1, 2e-11, 0.036, 0.8, 3000, 1.25, 298.15};
        fittest::TGaussian noise(101);
        FILE* f = std::fopen((dir + "tracer-repeated-voltages.csv").c_str(), "w");
        std::fprintf(f, "Voltage (V),Current (mA)\n");
        for (int i = 0; i < 400; ++i) {
            const double v = -0.05 + 0.77 * i / 399.0;
            const double V = std::round(v / 0.002) * 0.002;
            const double I = -static_cast<double>(ExactCurrent(p, V)) + 2e-5 * noise();
            std::fprintf(f, "%s,%s\n", G(V, 4).c_str(), G(I * 1e3, 5).c_str());
        }
        std::fclose(f);
    }
    { // time-ordered sweep from open circuit down, stepping back 3 mV every 25th step
        TCellParameters p{0.25, 5e-12, 0.03, 2, 8000, 1.3, 300};
        fittest::TGaussian noise(102);
        FILE* f = std::fopen((dir + "sweep-stepping-back.txt").c_str(), "w");
        std::fprintf(f, "V\tI\n");
        double V = 0.8;
        for (int i = 0; V > -0.1; ++i) {
            const double I = static_cast<double>(ExactCurrent(p, V)) + 5e-6 * noise();
            std::fprintf(f, "%s\t%s\n", G(V, 6).c_str(), G(I, 6).c_str());
            V = std::round((V + (i % 25 == 24 ? 0.010 : -0.005)) * 1000) / 1000;
        }
        std::fclose(f);
    }
    const auto module = [&](const char* name, const char* header, const char* sep, TCellParameters p, int cells,
                            double vLow, double vHigh, int count, double sigma, int digits, std::uint64_t seed) {
        fittest::TGaussian noise(seed);
        FILE* f = std::fopen((dir + name).c_str(), "w");
        std::fprintf(f, "%s\n", header);
        for (int i = 0; i < count; ++i) {
            const double V = std::round((vLow + (vHigh - vLow) * i / (count - 1)) * 1000) / 1000;
            const double I = -static_cast<double>(ExactCurrent(p, V / cells)) + sigma * noise();
            std::fprintf(f, "%s%s%s\n", G(V, digits).c_str(), sep, G(I, digits).c_str());
        }
        std::fclose(f);
    };
    module("module-36-cells.csv", "Voltage (V),Current (A)", ",", {100, 3e-9, 0.0103, 0.034, 20, 1.35, 318.15}, 36,
           -1.9, 20.6, 31, 1e-3, 4, 103);
    module("module-60-cells.csv", "Voltage [V],Current [A]", ",", {243, 4e-12, 0.037, 0.005, 8, 1.1, 298.15}, 60, 0,
           38.5, 120, 1e-2, 4, 104);
    module("module-72-cells.txt", "V/V I/A", " ", {243, 4e-12, 0.037, 0.006, 8, 1.1, 298.15}, 72, 0, 46.2, 140, 1e-2, 4,
           105);
    { // dark curve: decades of current, 4 digits, relative noise
        TCellParameters p{1, 1e-10, 0, 2, 5000, 1.6, 300};
        fittest::TGaussian noise(106);
        FILE* f = std::fopen((dir + "dark.csv").c_str(), "w");
        std::fprintf(f, "V (V),I (A)\n");
        for (int i = 0; i <= 95; ++i) {
            const double V = -0.2 + 0.01 * i;
            const double exact = static_cast<double>(ExactCurrent(p, V));
            const double I = exact * (1 + 2e-3 * noise()) + 1e-9 * noise();
            std::fprintf(f, "%s,%s\n", G(V, 4).c_str(), G(I, 4).c_str());
        }
        std::fclose(f);
    }
    // Small cells at `count` voltages vFirst + i·vStep, currents out of the
    // cell times `unit` (1e3 for mA, 1e6 for µA), 4 digits.
    const auto smallCell = [&](const char* name, const char* header, TCellParameters p, double vFirst, double vStep,
                               int count, double sigma, double unit, std::uint64_t seed) {
        fittest::TGaussian noise(seed);
        FILE* f = std::fopen((dir + name).c_str(), "w");
        std::fprintf(f, "%s\n", header);
        for (int i = 0; i < count; ++i) {
            const double V = vFirst + vStep * i;
            const double I = -static_cast<double>(ExactCurrent(p, V)) + sigma * noise();
            std::fprintf(f, "%s,%s\n", G(V, 4).c_str(), G(I * unit, 4).c_str());
        }
        std::fclose(f);
    };
    // Perovskite-like: high Rs, low Rsh, small area, in mA.
    smallCell("perovskite.csv", "Voltage (V),Current (mA)", {0.09, 1e-15, 0.022, 40, 1500, 1.7, 300}, -0.1, 0.01, 131,
              5e-7, 1e3, 107);
    // Organic-like: n near 2, Rs 60, Rsh 800, in µA.
    smallCell("organic.csv",
              "U (V),I (\xC2\xB5"
              "A)",
              {0.1, 1e-9, 0.012, 60, 800, 2.0, 300}, -0.2, 0.011, 101, 1e-6, 1e6, 108);
    return 0;
}
