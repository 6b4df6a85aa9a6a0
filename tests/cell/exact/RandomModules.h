#pragma once

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "tests/cell/exact/ModuleTable.h"

// Cells and modules drawn at random (a fixed seed gives a fixed sequence on
// every machine) over the whole range of real devices: areas from 1e-3 to
// 1e3 cm^2, Jo from 1e-20 to 1e-4 A/cm^2 or 0, photocurrents from 0 (dark) to
// 50 A/cm^2, Rs from 0 to 1e3 Ω, Rsh from 0.1 Ω to +∞, n from 0.5 to 3, T from
// 150 to 450 K, 1 to 10,000 cells.
class TRandomModules {
public:
    explicit TRandomModules(std::uint64_t seed) : engine_(seed) {}

    TModule Next()
    {
        static constexpr int kCells[] = {1, 2, 36, 60, 72, 144, 1000, 10000};
        TModule m{"Random", {}, kCells[engine_() % std::size(kCells)]};
        m.p.S = LogUniform(1e-3, 1e3);
        m.p.Jo = Chance(0.05) ? 0 : LogUniform(1e-20, 1e-4);
        m.p.Jph = Chance(0.1) ? 0 : LogUniform(1e-4, 50);
        m.p.Rs = Chance(0.15) ? 0 : LogUniform(1e-6, 1e3);
        m.p.Rsh = Chance(0.15) ? kNoShunt : LogUniform(0.1, 1e10);
        m.p.n = Uniform(0.5, 3);
        m.p.T = Uniform(150, 450);
        // Neither diode nor shunt is a current source: no curve to solve.
        if (m.p.Jo == 0 && std::isinf(m.p.Rsh)) m.p.Rsh = 1e6;
        return m;
    }

    double Uniform(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    double Unit() { return static_cast<double>(engine_() >> 11) * 0x1p-53; }
    double LogUniform(double lo, double hi) { return lo * std::pow(hi / lo, Unit()); }
    bool Chance(double p) { return Unit() < p; }

    std::mt19937_64 engine_;
};

// The module's parameters to 17 digits, to reproduce a failure.
inline std::string Describe(const TModule& m)
{
    std::ostringstream out;
    out << std::setprecision(17) << "S=" << m.p.S << " Jo=" << m.p.Jo << " Jph=" << m.p.Jph << " Rs=" << m.p.Rs
        << " Rsh=" << m.p.Rsh << " n=" << m.p.n << " T=" << m.p.T << " cells=" << m.cells;
    return out.str();
}
