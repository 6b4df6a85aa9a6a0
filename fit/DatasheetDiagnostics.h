#pragma once

#include <array>
#include <cstddef>

#include "fit/FitDiagnostics.h"

// Why a datasheet gives no cell, as data: a kind with the numbers its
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
    // `value` the datum (n; the module's Rsh [Ω]; βVoc [V/K]), `limit` the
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
    int count = 0;
    TFitted parameter = TFitted::Jo;
    TDatasheetCondition condition = TDatasheetCondition::ShortCircuit;

    bool operator==(const TDatasheetRefusal&) const = default;
};
