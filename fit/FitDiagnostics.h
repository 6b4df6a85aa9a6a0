#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "fit/FittedParameters.h"

// What the fit of a measured curve says besides its values: warnings about a
// result, and the reason it gives no result. Each is a kind with the numbers
// and texts a sentence about it needs, so that every place that shows one
// writes it in its own language: lumetta-fit in English
// (report/FitDiagnosticText.h), the window in Japanese.

// Whether `kinds` lists its enumeration's values 0, 1, 2 … in order, so that a
// list kept beside an enumeration cannot skip or reorder one unnoticed.
template <typename TKind, std::size_t N>
constexpr bool ListsEveryKindInOrder(const std::array<TKind, N>& kinds)
{
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(kinds[i]) != i) return false;
    return true;
}

enum class TFitWarningKind {
    // A parameter whose reciprocal's 95 % interval reaches 0 (Rsh: the curve
    // is flat at short circuit), so it may be infinite. `parameter`; `low` is
    // its lower bound at 95 %.
    ReciprocalOpen,
    // A parameter (Jo or n) whose 95 % interval spans more than a factor of
    // 10 either way. `parameter`; `low` and `high` are the interval's ends,
    // and `high` is the bound shown instead of the value.
    IntervalOpen,
    // n outside the window's 1 ... 2, but the range's end `end` lies within
    // its 95 % interval or within 1e-6 of it, so that n = `end` changes
    // little. `value` is the fitted n.
    IdealityNearRange,
    // n outside the window's 1 ... 2 and far from it. `value` is n, `low`
    // and `high` its 95 % interval.
    IdealityOutsideRange,
    // The residuals keep one sign over long stretches: `runs` runs of one
    // sign in voltage order where about `expectedRuns` are expected.
    ResidualRuns,
    // No point has V > 0 and I < 0: a dark curve, fitted with Jph fixed at 0.
    DarkCurve,
};

// Every warning kind, in declaration order: a new kind goes here too, so that
// whatever loops over the kinds (the texts' tests) meets it.
inline constexpr std::array kFitWarningKinds = {
    TFitWarningKind::ReciprocalOpen,       TFitWarningKind::IntervalOpen, TFitWarningKind::IdealityNearRange,
    TFitWarningKind::IdealityOutsideRange, TFitWarningKind::ResidualRuns, TFitWarningKind::DarkCurve,
};
static_assert(ListsEveryKindInOrder(kFitWarningKinds) &&
              static_cast<std::size_t>(TFitWarningKind::DarkCurve) + 1 == kFitWarningKinds.size());

// Built with designated initialisers, in the members' order: the kind and the
// numbers its sentence needs, {.kind = TFitWarningKind::ResidualRuns,
// .runs = 7, .expectedRuns = 51}; the rest stay 0.
struct TFitWarning {
    TFitWarningKind kind;
    TFitted parameter = TFitted::Rsh;
    double value = 0;
    double low = 0;
    double high = 0;
    double end = 0;
    std::size_t runs = 0;
    std::size_t expectedRuns = 0;

    bool operator==(const TFitWarning&) const = default;
};

enum class TFitRefusalKind {
    // Reading. `line` is 1-based; `text` is what the input held there
    // (a field or a unit), as read: it may hold any bytes, so show it through
    // PrintableQuoted (numbertext/TextQuoting.h).
    CannotOpen,        // `text` the file's name, `error` errno
    CannotRead,        // `text` the file's name ("" for standard input), `error` errno or 0
    IsDirectory,       // `text` the name of the directory
    NotText,           // `line`; `byte` the first byte no text holds (a control character)
    Utf16,             // `bigEndian`
    LineTooLong,       // `line`; `limit` the longest line in bytes
    TooManyLines,      // `limit` lines, blank ones included
    TooManyPoints,     // `line` of the first point beyond `limit`
    FieldCount,        // `line`; `count` fields where there must be 2
    NotANumber,        // `line`, `text`
    NotFinite,         // `line`, `text`: nan, inf, infinity in any case
    BeyondDoubleRange, // `line`, `text`
    // `line`, `text` the unit as the header wrote it; `count` its column:
    // 1 the voltage's, 2 the current's.
    UnknownUnit,
    AmbiguousComma,    // `line`, `text` the line: commas split it into three or four whole numbers
    MixedDecimalMarks, // `line`, `text` a number with the other decimal mark than an earlier one
    // The points. `count` and `limit` are numbers of points.
    TooFewPoints,         // `count` points, `limit` needed
    SameVoltage,          // every point at voltage `value` [V]
    FlatCurve,            // the same current at every point
    CurrentFalls,         // `value` the mean current [A] at the lowest voltage, `other` at the highest
    LitWithoutGenerating, // no point with V > 0 and I < 0, yet the current at 0 V is `value` [A]
    NoDiodeTurnOn,        // fewer than `limit` points rise above the short-circuit line
    ParametersIndistinct, // `count` fitted parameters the data cannot tell apart
    // `count` iterations. `atLimit`: the work limit of `limit` evaluations of
    // the model per point ended it; otherwise no step lowered the sum of squares.
    NotConverged,
    // The model's current at some point is beyond the double range already
    // at the fit's start, made from the curve's shape: points far outside any
    // cell's (`value` the largest |V| [V], `other` the largest |I| [A]), or
    // a temperature far from any cell's.
    ModelBeyondDoubleRange,
    // The fit ended, but a number of `parameter`'s estimate (its value, error
    // or an interval end) lies beyond the double range, or Jo or Jph per cm²
    // below the normal doubles, where its digits are lost: an area `value`
    // [cm^2] far from any cell's, or points at the edges of the double range.
    BeyondDoubleRangeResult,
};

// Every refusal kind, in declaration order (see kFitWarningKinds).
inline constexpr std::array kFitRefusalKinds = {
    TFitRefusalKind::CannotOpen,
    TFitRefusalKind::CannotRead,
    TFitRefusalKind::IsDirectory,
    TFitRefusalKind::NotText,
    TFitRefusalKind::Utf16,
    TFitRefusalKind::LineTooLong,
    TFitRefusalKind::TooManyLines,
    TFitRefusalKind::TooManyPoints,
    TFitRefusalKind::FieldCount,
    TFitRefusalKind::NotANumber,
    TFitRefusalKind::NotFinite,
    TFitRefusalKind::BeyondDoubleRange,
    TFitRefusalKind::UnknownUnit,
    TFitRefusalKind::AmbiguousComma,
    TFitRefusalKind::MixedDecimalMarks,
    TFitRefusalKind::TooFewPoints,
    TFitRefusalKind::SameVoltage,
    TFitRefusalKind::FlatCurve,
    TFitRefusalKind::CurrentFalls,
    TFitRefusalKind::LitWithoutGenerating,
    TFitRefusalKind::NoDiodeTurnOn,
    TFitRefusalKind::ParametersIndistinct,
    TFitRefusalKind::NotConverged,
    TFitRefusalKind::ModelBeyondDoubleRange,
    TFitRefusalKind::BeyondDoubleRangeResult,
};
static_assert(ListsEveryKindInOrder(kFitRefusalKinds) &&
              static_cast<std::size_t>(TFitRefusalKind::BeyondDoubleRangeResult) + 1 == kFitRefusalKinds.size());

// Built as TFitWarning is: {.kind = TFitRefusalKind::NotANumber, .line = 3, .text = "abc"}.
struct TFitRefusal {
    TFitRefusalKind kind;
    std::size_t line = 0;
    std::size_t count = 0;
    std::size_t limit = 0;
    std::string text = {};
    int error = 0;
    unsigned char byte = 0;
    bool bigEndian = false;
    bool atLimit = false;
    double value = 0;
    double other = 0;
    TFitted parameter = TFitted::Jo;

    bool operator==(const TFitRefusal&) const = default;
};
