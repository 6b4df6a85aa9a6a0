// Any bytes as seven cell parameters: a sweep of parameters that pass
// validation ends, raises nothing but the floating-point fault, and reports
// in order: progress 0, 10, … 1790 once per voltage, at most one point per
// voltage on the accumulated voltage grid, currents that never decrease and
// stay below 0.01 A, Voc and Isc at most once and from the point just solved.
//
// Input layout, 4 bytes per parameter in the order S, Jo, Jph, Rs, Rsh, n, T:
// a 16-bit mantissa m (little endian), then a 16-bit word w whose lowest bit
// is the sign and whose upper 15 bits, modulo 621, give the decimal exponent
// e + 320. The parameter is m·10^e read as a decimal text would be, so 0,
// every magnitude from about 1e-320 to 6.6e304 and both signs are reachable,
// and the defaults are exact (0.5 is m = 5, e = −1).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "cell/CellParameters.h"
#include "cell/FloatingPointFault.h"
#include "cell/Sweep.h"
#include "fuzz/FuzzCheck.h"

namespace {

using fuzz::Require;

constexpr std::size_t kBytesPerParameter = 4;
constexpr int kExponentCount = 621; // e from −320 to 300
constexpr int kLowestExponent = -320;

constexpr double kFirstVoltage = -0.2; // [V]
constexpr double kVoltageStep = 0.01;  // [V], accumulated as the sweep does
constexpr int kVoltageCount = 180;
constexpr int kProgressPerStep = 10;
constexpr double kUpperBound = 0.01;   // solved currents stay below [A]
constexpr double kStartOffset = 0.0001; // [A] below −S·Jph for the first search

double Parameter(const std::uint8_t* bytes)
{
    const unsigned mantissa = bytes[0] | bytes[1] << 8;
    const unsigned word = bytes[2] | bytes[3] << 8;
    const int exponent = static_cast<int>((word >> 1) % kExponentCount) + kLowestExponent;
    const std::string text = std::string(word & 1 ? "-" : "") + std::to_string(mantissa) + "e" + std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr);
}

class TCheckingListener final : public TSweepListener {
public:
    explicit TCheckingListener(double firstStart) : start_(firstStart) {}

    int Steps() const { return steps_; }

    void OnProgress(int position) override
    {
        Require(steps_ < kVoltageCount, "at most 180 voltages");
        Require(position == steps_ * kProgressPerStep, "progress runs 0, 10, 20, … in order");
        if (steps_ > 0) voltage_ += kVoltageStep;
        ++steps_;
        solvedThisStep_ = false;
    }

    void OnPoint(double V, double I) override
    {
        Require(steps_ > 0 && !solvedThisStep_, "at most one point per voltage, after its progress");
        Require(V > lastV_, "points arrive with strictly increasing V");
        Require(V == voltage_, "a point's voltage is the accumulated grid voltage");
        Require(std::isfinite(I), "a solved current is finite");
        Require(I >= start_, "solved currents never decrease and never fall below the first start");
        Require(I < kUpperBound, "solved currents stay below 0.01 A");
        solvedThisStep_ = true;
        start_ = I;
        lastV_ = V;
    }

    void OnVoc(double Voc) override
    {
        Require(solvedThisStep_ && !vocSeen_ && start_ > 0 && Voc == lastV_, "Voc once, at the first point with I > 0");
        vocSeen_ = true;
    }

    void OnIsc(double Isc) override
    {
        Require(solvedThisStep_ && !iscSeen_ && lastV_ > 0 && Isc == -start_, "Isc once, at the first point with V > 0");
        iscSeen_ = true;
    }

    void OnRoc(double) override { Require(solvedThisStep_ && vocSeen_, "Roc after a point, from Voc on"); }
    void OnRsc(double) override { Require(solvedThisStep_ && iscSeen_, "Rsc after a point, from Isc on"); }
    void OnPmax(double Pmax) override { Require(solvedThisStep_ && Pmax >= 0, "Pmax after a point, never negative"); }
    void OnEfficiency(double) override { Require(solvedThisStep_, "efficiency after a point"); }

    void OnFillFactor(double) override
    {
        Require(steps_ == kVoltageCount && vocSeen_ && iscSeen_ && !fillFactorSeen_,
                "FF once, after the last voltage, with Voc and Isc known");
        fillFactorSeen_ = true;
    }

private:
    int steps_ = 0;
    double voltage_ = kFirstVoltage;
    double start_;              // where the next search starts: the latest solution [A]
    double lastV_ = -std::numeric_limits<double>::infinity(); // of the latest point [V]
    bool solvedThisStep_ = false;
    bool vocSeen_ = false;
    bool iscSeen_ = false;
    bool fillFactorSeen_ = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 7 * kBytesPerParameter) return 0;
    const TCellParameters p{Parameter(data), Parameter(data + 4), Parameter(data + 8), Parameter(data + 12),
                            Parameter(data + 16), Parameter(data + 20), Parameter(data + 24)};
    if (ValidateParameters(p)) return 0;

    // The sweep computes its first start with checked arithmetic and faults
    // before any report when it overflows.
    TCheckingListener listener(-(p.Jph * p.S + kStartOffset));
    try {
        RunSweep(p, listener);
    } catch (const EFloatingPointFault&) {
        return 0; // the one way a sweep may fail; what came before was checked
    }
    Require(listener.Steps() == kVoltageCount, "a finished sweep visits 180 voltages");
    return 0;
}
