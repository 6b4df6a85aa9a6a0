#pragma once

#include <exception>

enum class TFaultKind {
    InvalidOperation, // 0·∞, ∞−∞, 0/0, ∞/∞
    DivisionByZero,   // finite non-zero / 0
    Overflow,         // a finite computation rounded to ±∞
};

// The one exception that ends a sweep on an IEEE fault. The program's own
// arithmetic raises it; exp() overflowing to +∞ and underflow never do.
class EFloatingPointFault : public std::exception {
public:
    explicit EFloatingPointFault(TFaultKind kind) noexcept : kind_(kind) {}

    TFaultKind Kind() const noexcept { return kind_; }
    // The user-facing UTF-8 message, without a trailing period.
    const char* what() const noexcept override;

private:
    TFaultKind kind_;
};
