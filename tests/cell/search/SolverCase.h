#pragma once

// Shared by the solver's tests: one search's inputs, its outcome in a form
// that compares bit for bit, and the single-diode equation in long double.

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "cell/CellParameters.h"
#include "cell/FloatingPointFault.h"

struct TSolverCase {
    TCellParameters p;
    double V;      // [V]
    double Istart; // [A]
};

inline std::string Describe(const TSolverCase& c)
{
    std::ostringstream out;
    out << std::hexfloat << "V=" << c.V << " Istart=" << c.Istart << " S=" << c.p.S << " Jo=" << c.p.Jo
        << " Jph=" << c.p.Jph << " Rs=" << c.p.Rs << " Rsh=" << c.p.Rsh << " n=" << c.p.n << " T=" << c.p.T;
    return out.str();
}

// A returned current (by its bits), no solution, or a fault of some kind.
struct TSearchOutcome {
    enum class TKind { Current, None, Fault };
    TKind kind;
    std::uint64_t bits;
    TFaultKind fault;

    bool operator==(const TSearchOutcome&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TSearchOutcome& o)
{
    switch (o.kind) {
    case TSearchOutcome::TKind::Current: return out << std::hexfloat << std::bit_cast<double>(o.bits);
    case TSearchOutcome::TKind::None: return out << "no solution";
    case TSearchOutcome::TKind::Fault: return out << "fault " << static_cast<int>(o.fault);
    }
    return out;
}

template <class Solve>
TSearchOutcome OutcomeOf(Solve&& solve)
{
    try {
        const std::optional<double> I = solve();
        if (!I) return {TSearchOutcome::TKind::None, 0, TFaultKind::InvalidOperation};
        return {TSearchOutcome::TKind::Current, std::bit_cast<std::uint64_t>(*I), TFaultKind::InvalidOperation};
    } catch (const EFloatingPointFault& fault) {
        return {TSearchOutcome::TKind::Fault, 0, fault.Kind()};
    }
}

// The single-diode equation with the constants of the program, in long double.
namespace diode {

inline constexpr long double kCharge = 1.602e-19L;
inline constexpr long double kBoltzmann = 1.381e-23L;

inline long double Exponent(const TCellParameters& p, long double V, long double I)
{
    return (V - p.Rs * I) * kCharge / (p.n * (long double)p.T * kBoltzmann);
}

// S·Jo·(exp(x) − 1) + (V − Rs·I)/Rsh [A]
inline long double DiodeAndShunt(const TCellParameters& p, long double V, long double I)
{
    return (long double)p.S * p.Jo * std::expm1(Exponent(p, V, I)) + (V - p.Rs * I) / p.Rsh;
}

inline long double Residual(const TCellParameters& p, long double V, long double I)
{
    return I - DiodeAndShunt(p, V, I) + (long double)p.S * p.Jph;
}

// dResidual/dI
inline long double Slope(const TCellParameters& p, long double V, long double I)
{
    const long double perVolt = kCharge / (p.n * (long double)p.T * kBoltzmann);
    return 1 + p.Rs / (long double)p.Rsh + (long double)p.S * p.Jo * std::exp(Exponent(p, V, I)) * p.Rs * perVolt;
}

// The photocurrent density [A/cm^2] that puts a root at (V, I).
inline double JphForRoot(const TCellParameters& p, long double V, long double I)
{
    return static_cast<double>((DiodeAndShunt(p, V, I) - I) / p.S);
}

} // namespace diode
