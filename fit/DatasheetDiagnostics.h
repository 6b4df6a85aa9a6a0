#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "fit/FitDiagnostics.h"

// Why a datasheet, or a file of them, gives no cell, as data: a kind with the numbers its
// sentence needs, so that each place that shows it words it in its own
// language (report/DatasheetDiagnosticText.h in English).

// The numbers a datasheet gives, each named where it is refused.
enum class TDatasheetDatum { Isc, Voc, Imp, Vmp, S, T, n, Rsh, BetaVoc, AlphaIsc, BandGap, BandGapSlope };

inline constexpr std::array kDatasheetData = {
    TDatasheetDatum::Isc,     TDatasheetDatum::Voc,      TDatasheetDatum::Imp,     TDatasheetDatum::Vmp,
    TDatasheetDatum::S,       TDatasheetDatum::T,        TDatasheetDatum::n,       TDatasheetDatum::Rsh,
    TDatasheetDatum::BetaVoc, TDatasheetDatum::AlphaIsc, TDatasheetDatum::BandGap, TDatasheetDatum::BandGapSlope,
};
static_assert(ListsEveryKindInOrder(kDatasheetData) &&
              static_cast<std::size_t>(TDatasheetDatum::BandGapSlope) + 1 == kDatasheetData.size());

// What bounds n from above for the four conditions alone: where the series
// resistance reaches 0, where the shunt conductance reaches 0 (Rsh = ∞), or
// nothing below the largest n the solver considers (kMostIdealityRatio in
// fit/Datasheet.h). Every n between 0 and that end gives a physical cell.
enum class TIdealityEnd { SeriesResistanceZero, ShuntInfinite, Unbounded };

inline constexpr std::array kIdealityEnds = {TIdealityEnd::SeriesResistanceZero, TIdealityEnd::ShuntInfinite,
                                             TIdealityEnd::Unbounded};
static_assert(ListsEveryKindInOrder(kIdealityEnds) &&
              static_cast<std::size_t>(TIdealityEnd::Unbounded) + 1 == kIdealityEnds.size());

// The four conditions a solved cell meets, in this order wherever they are listed.
enum class TDatasheetCondition {
    ShortCircuit,   // the module's current at 0 V is −Isc
    OpenCircuit,    // it is 0 at Voc
    PeakCurrent,    // it is −Imp at Vmp
    PeakPowerSlope, // d(V·I)/dV = 0 at Vmp
};
inline constexpr std::size_t kDatasheetConditionCount = 4;

enum class TDatasheetRefusalKind {
    // Reading a file of datasheets (fit/DatasheetTable.h); these refuse the
    // whole file. `text` is a file's name or what the input held, as read:
    // it may hold any bytes, so show it through PrintableQuoted.
    CannotOpen,     // `text` the file's name, `error` errno
    CannotRead,     // `text` the file's name ("" for standard input), `error` errno or 0
    IsDirectory,    // `text` the directory's name
    NotText,        // `line`; `byte` the first byte no text holds
    Utf16,          // `bigEndian`
    LineTooLong,    // `line`; `count` the longest line in bytes
    TooManyLines,   // `count` lines, blank ones included
    TooManyRows,    // `line` of the first row beyond `count` rows
    NoHeader,       // no line at all: the header naming the columns is missing
    MissingColumn,  // the header has no column `column`, which every row needs
    RepeatedColumn, // the header names `column` twice
    ColumnUnit,     // the header field `text` gives `column` a unit it is not read in
    // One row of such a file; these refuse the row alone. `column` names
    // the column.
    FieldCount,        // `count` fields where the header has `limit`
    UnclosedQuote,     // a field opens a double quote that the line does not close
    MissingValue,      // `column` is empty
    NotANumber,        // `column`'s `text` is not a number (nan and inf are none either)
    NumberBeyondRange, // `column`'s `text` is beyond the double range
    CellsNotWhole,     // `text` in cells is not a whole number of decimal digits
    CoefficientAlone,  // `column` is given without its partner, `text` (beta_Voc and alpha_Isc go together)
    NoFifthDatum,      // none of beta_Voc with alpha_Isc, n, Rsh
    NameTooLong,       // the name is longer than `count` bytes
    // The datasheet's numbers.
    NotFinite,   // `datum` is not a finite number (`value`)
    NotPositive, // `datum` `value` must be greater than 0
    // `count` cells in series, where 1 to `limit` are taken.
    CellsOutOfRange,
    // The points' order: Imp `value` not below Isc `other`; Vmp `value` not
    // below Voc `other`.
    PeakCurrentNotBelowIsc,
    PeakVoltageNotBelowVoc,
    // No curve of the model has its power's maximum there: Imp `value` not
    // above Isc/2 = `other`; Vmp `value` not above Voc/2 = `other`.
    PeakCurrentAtMostHalf,
    PeakVoltageAtMostHalf,
    // The fifth datum lies outside the interval the four conditions allow.
    // `value` the datum (n; the module's Rsh [Ω]; βVoc [V/K], with Voc in `other`), `limit` the
    // interval's end it passes, `end` what happens there (for an upper end
    // of n, and the ends of Rsh and βVoc that it gives).
    IdealityAbove, // n > limit
    ShuntAbove,    // Rsh > limit: the end where n is largest
    ShuntBelow,    // Rsh <= limit: as n → 0, Rsh tends to `limit`
    VocSlopeBelow, // βVoc < limit: the end where n is largest
    VocSlopeAbove, // βVoc >= limit = Voc/T, reached as n → 0
    // A cell exists, but its `parameter` lies beyond a double's range (Jo
    // below the normal doubles: n `value` so small that exp(−Voc/(N·n·k·T/q))
    // underflows).
    BeyondDoubleRange,
    // The cell found misses `condition` by `value` (relative) on the exact
    // model, more than kReproductionTolerance: a datasheet so close to an
    // edge that double precision cannot meet its conditions.
    NotReproduced,
};

inline constexpr std::array kDatasheetRefusalKinds = {
    TDatasheetRefusalKind::CannotOpen,
    TDatasheetRefusalKind::CannotRead,
    TDatasheetRefusalKind::IsDirectory,
    TDatasheetRefusalKind::NotText,
    TDatasheetRefusalKind::Utf16,
    TDatasheetRefusalKind::LineTooLong,
    TDatasheetRefusalKind::TooManyLines,
    TDatasheetRefusalKind::TooManyRows,
    TDatasheetRefusalKind::NoHeader,
    TDatasheetRefusalKind::MissingColumn,
    TDatasheetRefusalKind::RepeatedColumn,
    TDatasheetRefusalKind::ColumnUnit,
    TDatasheetRefusalKind::FieldCount,
    TDatasheetRefusalKind::UnclosedQuote,
    TDatasheetRefusalKind::MissingValue,
    TDatasheetRefusalKind::NotANumber,
    TDatasheetRefusalKind::NumberBeyondRange,
    TDatasheetRefusalKind::CellsNotWhole,
    TDatasheetRefusalKind::CoefficientAlone,
    TDatasheetRefusalKind::NoFifthDatum,
    TDatasheetRefusalKind::NameTooLong,
    TDatasheetRefusalKind::NotFinite,
    TDatasheetRefusalKind::NotPositive,
    TDatasheetRefusalKind::CellsOutOfRange,
    TDatasheetRefusalKind::PeakCurrentNotBelowIsc,
    TDatasheetRefusalKind::PeakVoltageNotBelowVoc,
    TDatasheetRefusalKind::PeakCurrentAtMostHalf,
    TDatasheetRefusalKind::PeakVoltageAtMostHalf,
    TDatasheetRefusalKind::IdealityAbove,
    TDatasheetRefusalKind::ShuntAbove,
    TDatasheetRefusalKind::ShuntBelow,
    TDatasheetRefusalKind::VocSlopeBelow,
    TDatasheetRefusalKind::VocSlopeAbove,
    TDatasheetRefusalKind::BeyondDoubleRange,
    TDatasheetRefusalKind::NotReproduced,
};
static_assert(ListsEveryKindInOrder(kDatasheetRefusalKinds) &&
              static_cast<std::size_t>(TDatasheetRefusalKind::NotReproduced) + 1 == kDatasheetRefusalKinds.size());

// Whether the refusal is about reading a file of datasheets as a whole
// (stopping it), rather than about one row or one datasheet.
constexpr bool RefusesFile(TDatasheetRefusalKind kind)
{
    return static_cast<std::size_t>(kind) <= static_cast<std::size_t>(TDatasheetRefusalKind::ColumnUnit);
}

// Built with designated initialisers in the members' order, as TFitRefusal:
// {.kind = TDatasheetRefusalKind::IdealityAbove, .value = 1.9, .limit = 1.1,
// .end = TIdealityEnd::ShuntInfinite}.
struct TDatasheetRefusal {
    TDatasheetRefusalKind kind;
    TDatasheetDatum datum = TDatasheetDatum::Isc;
    double value = 0;
    double other = 0;
    double limit = 0;
    TIdealityEnd end = TIdealityEnd::SeriesResistanceZero;
    long long count = 0;
    TFitted parameter = TFitted::Jo;
    TDatasheetCondition condition = TDatasheetCondition::ShortCircuit;
    std::size_t line = 0;
    std::string column = {};
    std::string text = {};
    int error = 0;
    unsigned char byte = 0;
    bool bigEndian = false;

    bool operator==(const TDatasheetRefusal&) const = default;
};
