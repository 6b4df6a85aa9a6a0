#pragma once

// IEEE arithmetic that reports invalid operations, divisions by zero and
// overflows as EFloatingPointFault. Faults are found from each operation's
// operands and result, never from the status flags, so the optimiser can
// neither reorder nor drop a check. Underflow to zero or a denormal is silent.

#include <cmath>

#include "cell/FloatingPointFault.h"

namespace checked {

[[noreturn]] inline void Raise(TFaultKind kind) { throw EFloatingPointFault(kind); }

// The verdict for +, − and ×: NaN out of non-NaN operands is an invalid
// operation, ±∞ out of finite operands is an overflow.
inline double Verdict(double result, double a, double b)
{
    if (std::isnan(result)) {
        if (!std::isnan(a) && !std::isnan(b)) Raise(TFaultKind::InvalidOperation);
    } else if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) {
        Raise(TFaultKind::Overflow);
    }
    return result;
}

inline double Add(double a, double b) { return Verdict(a + b, a, b); }
inline double Sub(double a, double b) { return Verdict(a - b, a, b); }
inline double Mul(double a, double b) { return Verdict(a * b, a, b); }

inline double Div(double a, double b)
{
    if (b == 0) {
        if (a == 0) Raise(TFaultKind::InvalidOperation);
        if (std::isfinite(a)) Raise(TFaultKind::DivisionByZero);
        return a / b; // ±∞/0 and NaN/0 raise nothing in IEEE
    }
    const double result = a / b;
    if (std::isnan(result)) {
        if (!std::isnan(a) && !std::isnan(b)) Raise(TFaultKind::InvalidOperation);
    } else if (std::isinf(result) && std::isfinite(a)) {
        Raise(TFaultKind::Overflow);
    }
    return result;
}

} // namespace checked
