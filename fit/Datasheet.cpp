/*
 * Turns a solar module's datasheet values (Isc, Voc, Imp, Vmp, area, temperature, cell count) and
 * one fifth datum into the single-diode parameters of one cell, or into a refusal that says which
 * value cannot be met. The four points leave a family of candidates, which the solver walks as a
 * stretch in Rs. It first finds where that stretch starts, then searches along it for the member
 * that meets the fifth datum, and last converts the member to a cell and recomputes the points
 * from it. The points must be checked before a solver is built, since the solver divides by them
 * and assumes their order.
 */
#include "fit/Datasheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include <boost/math/tools/toms748_solve.hpp>

#include "cell/Physics.h"
#include "cell/exact/ExactCell.h"
#include "fit/DatasheetFamily.h"

namespace {

using TRefusalOr = std::optional<TDatasheetRefusal>;

constexpr std::uintmax_t kMostIterations = 200;

// How close to its interval's end a datum may lie and still count as on it:
// the end printed with 17 digits and read back lands within this of it.
constexpr double kEndSlack = 1e-12;

// How close to the series limit the stretch's far end is taken, each tried
// in turn until the datum lies between the ends: the family's values run
// towards their limits only as Rs nears it.
constexpr std::array<double, 4> kTopGaps = {1e-3, 1e-6, 1e-9, 1e-12};

// The finite test comes first because NaN is not <= 0 and would pass the second test; an infinity
// of either sign is reported as NotFinite.
TRefusalOr CheckPositive(TDatasheetDatum datum, double value)
{
    if (!std::isfinite(value))
        return TDatasheetRefusal{.kind = TDatasheetRefusalKind::NotFinite, .datum = datum, .value = value};
    if (value <= 0)
        return TDatasheetRefusal{.kind = TDatasheetRefusalKind::NotPositive, .datum = datum, .value = value};
    return std::nullopt;
}

TRefusalOr CheckFinite(TDatasheetDatum datum, double value)
{
    if (!std::isfinite(value))
        return TDatasheetRefusal{.kind = TDatasheetRefusalKind::NotFinite, .datum = datum, .value = value};
    return std::nullopt;
}

// Returns the first refusal found. The single values are tested before the pairs are compared, so
// the comparisons below see only finite, positive numbers.
TRefusalOr CheckPoints(const TDatasheet& d)
{
    for (const auto& [datum, value] : {std::pair{TDatasheetDatum::Isc, d.Isc}, std::pair{TDatasheetDatum::Voc, d.Voc},
                                       std::pair{TDatasheetDatum::Imp, d.Imp}, std::pair{TDatasheetDatum::Vmp, d.Vmp},
                                       std::pair{TDatasheetDatum::S, d.S}, std::pair{TDatasheetDatum::T, d.T}}) {
        if (TRefusalOr refusal = CheckPositive(datum, value)) return refusal;
    }
    if (d.cells < 1 || d.cells > kMostDatasheetCells) {
        return TDatasheetRefusal{
            .kind = TDatasheetRefusalKind::CellsOutOfRange, .limit = kMostDatasheetCells, .count = d.cells};
    }
    // Both peak values must lie strictly inside the curve's ends. An Imp equal to Isc or a Vmp
    // equal to Voc is refused too.
    if (d.Imp >= d.Isc) {
        return TDatasheetRefusal{.kind = TDatasheetRefusalKind::PeakCurrentNotBelowIsc, .value = d.Imp, .other = d.Isc};
    }
    if (d.Vmp >= d.Voc) {
        return TDatasheetRefusal{.kind = TDatasheetRefusalKind::PeakVoltageNotBelowVoc, .value = d.Vmp, .other = d.Voc};
    }
    // At the power peak the curve's tangent has the slope -Imp/Vmp, so it meets V = 0 at 2·Imp and
    // I = 0 at 2·Vmp. A concave curve stays below its tangent, hence Isc < 2·Imp and Voc < 2·Vmp.
    // With Isc = 10 A, an Imp of 5 A is refused and 5.1 A passes.
    if (d.Imp <= d.Isc / 2) {
        return TDatasheetRefusal{
            .kind = TDatasheetRefusalKind::PeakCurrentAtMostHalf, .value = d.Imp, .other = d.Isc / 2};
    }
    if (d.Vmp <= d.Voc / 2) {
        return TDatasheetRefusal{
            .kind = TDatasheetRefusalKind::PeakVoltageAtMostHalf, .value = d.Vmp, .other = d.Voc / 2};
    }
    return std::nullopt;
}

// The two temperature coefficients and the gap's slope may be zero or negative and need only be
// finite; the band gap, n and Rsh must be positive. An infinite Rsh is refused here as NotFinite.
// The last line takes whatever is left to be a shunt datum, so a new kind of fifth datum needs its
// own branch before it.
TRefusalOr CheckDatum(const TFifthDatum& datum)
{
    if (const auto* coefficients = std::get_if<TTemperatureCoefficients>(&datum)) {
        if (TRefusalOr r = CheckFinite(TDatasheetDatum::BetaVoc, coefficients->betaVoc)) return r;
        if (TRefusalOr r = CheckFinite(TDatasheetDatum::AlphaIsc, coefficients->alphaIsc)) return r;
        if (TRefusalOr r = CheckPositive(TDatasheetDatum::BandGap, coefficients->bandGap)) return r;
        return CheckFinite(TDatasheetDatum::BandGapSlope, coefficients->bandGapSlope);
    }
    if (const auto* ideality = std::get_if<TIdealityDatum>(&datum))
        return CheckPositive(TDatasheetDatum::n, ideality->n);
    return CheckPositive(TDatasheetDatum::Rsh, std::get<TShuntDatum>(datum).Rsh);
}

// The root of `f` on [low, high], where f(low) <= 0 < f(high) (rising).
double RisingRoot(const std::function<double(double)>& f, double low, double high, double atLow, double atHigh)
{
    if (atLow == 0) return low;
    // A local copy, because toms748_solve takes the limit by reference and overwrites it with the
    // number of evaluations it used.
    std::uintmax_t iterations = kMostIterations;
    const auto [left, right] = boost::math::tools::toms748_solve(
        f, low, high, atLow, atHigh, boost::math::tools::eps_tolerance<double>(), iterations);
    // The solver returns a bracket, not a point. The end with the smaller residual is taken, at
    // the cost of two more evaluations.
    return std::fabs(f(left)) <= std::fabs(f(right)) ? left : right;
}

// The physical members of the family: Rs from the first one's (the largest
// n) up to the series limit, where n → 0.
struct TStretch {
    // The member with the smallest Rs and the largest a; the searches below use its Rs as their
    // lower end.
    TFamilyMember first;
    // Which limit stops the stretch from starting earlier. Refusals carry it along so that the
    // caller can explain the bound.
    TIdealityEnd end;
    double aMost;
};

// Holds a reference to the datasheet, so the datasheet must outlive the solver. Nothing changes
// after construction: the stretch is passed from call to call, and it must come from the same
// solver.
class TDatasheetSolver {
public:
    explicit TDatasheetSolver(const TDatasheet& d)
        : d_(d), family_({d.Isc, d.Voc, d.Imp, d.Vmp}), cellThermal_(d.cells * physics::ThermalVoltage(d.T)),
          aMost_(kMostIdealityRatio * d.Voc)
    {
    }

    // Finds the first physical member in two steps. It starts from Rs = 0, or from the Rs at which
    // the largest a meets the slope if there is no member at 0. If that member's shunt conductance
    // is negative, it moves on to where G reaches 0. The second step must follow the first, since
    // it searches upwards from the first one's Rs, and its end replaces the one set before.
    TStretch Stretch() const
    {
        TStretch stretch{.first = {}, .end = TIdealityEnd::SeriesResistanceZero, .aMost = aMost_};
        std::optional<TFamilyMember> first = family_.MemberAt(0, aMost_);
        if (!first) {
            // Even the largest a considered is not enough at Rs = 0: the
            // stretch starts where a member with that a meets the slope.
            const auto residual = [&](double Rs) { return family_.Member(aMost_, Rs).slopeResidual; };
            const double top = family_.SeriesLimit() * (1 - kTopGaps.front());
            const double Rs = RisingRoot(residual, 0, top, residual(0), residual(top));
            first = family_.Member(aMost_, Rs);
            stretch.end = TIdealityEnd::Unbounded;
        }
        // A negative G would be a negative shunt resistance. G rises along the stretch, so the
        // root of G is the first member with a physical shunt.
        if (first->G < 0) {
            const double low = first->Rs;
            const auto conductance = [&](double Rs) { return Along(Rs).G; };
            const double top = Top([&](double Rs) { return conductance(Rs) > 0; });
            first = Along(RisingRoot(conductance, low, top, first->G, conductance(top)));
            first->G = 0; // the end itself: within rounding of 0 either way

            stretch.end = TIdealityEnd::ShuntInfinite;
        }
        stretch.first = *first;
        return stretch;
    }

    // The largest n the four points allow, from a = n·N·k·T/q. For 60 cells at 298.15 K the
    // divisor is about 1.54 V, so a first a of 1.85 V gives n of about 1.2. An Unbounded stretch
    // reports infinity, because its first a is only the cap of the search.
    TIdealityInterval Interval(const TStretch& stretch) const
    {
        if (stretch.end == TIdealityEnd::Unbounded) {
            return {std::numeric_limits<double>::infinity(), TIdealityEnd::Unbounded};
        }
        return {stretch.first.a / cellThermal_, stretch.end};
    }

    std::variant<TFamilyMember, TDatasheetRefusal> Solve(const TStretch& stretch) const
    {
        if (const auto* ideality = std::get_if<TIdealityDatum>(&d_.datum)) return SolveIdeality(stretch, ideality->n);
        if (const auto* shunt = std::get_if<TShuntDatum>(&d_.datum)) return SolveShunt(stretch, shunt->Rsh);
        return SolveCoefficients(stretch, std::get<TTemperatureCoefficients>(d_.datum));
    }

    TDatasheetOutcome Finish(const TFamilyMember& m, const TStretch& stretch) const;

private:
    // The member on the stretch at Rs; the stretch's first Rs and beyond
    // always have one (a falls along it).
    TFamilyMember Along(double Rs) const
    {
        // At an Unbounded start a equals the cap only to within rounding, so MemberAt may find
        // nothing there; the member with the cap itself then stands in.
        if (std::optional<TFamilyMember> m = family_.MemberAt(Rs, aMost_)) return *m;
        return family_.Member(aMost_, Rs);
    }

    // The first Rs near the series limit at which `reached` holds, or the
    // nearest tried.
    double Top(const std::function<bool(double)>& reached) const
    {
        // Goes from the widest gap to the narrowest, so the search stays as far from the limit as
        // the target allows. With a limit of 0.5 ohm the first tries are 0.4995 and 0.4999995. The
        // last Rs is returned even if `reached` never held, which is why the solving methods test
        // the value there again.
        double Rs = 0;
        for (const double gap : kTopGaps) {
            Rs = family_.SeriesLimit() * (1 - gap);
            if (reached(Rs)) break;
        }
        return Rs;
    }

    // Jo falls roughly as exp(-Voc/a), so a small n drives it out of a double's range: Voc = 40 V
    // with a = 0.05 V gives exp(-800), while the smallest normal double is near exp(-708).
    TDatasheetRefusal TooSmallForJo(double n) const
    {
        return {.kind = TDatasheetRefusalKind::BeyondDoubleRange, .value = n, .parameter = TFitted::Jo};
    }

    // Solves value(member along the stretch) = target for a value that
    // rises along it from the first member's, or nothing when even the
    // nearest the series limit falls short.
    std::optional<TFamilyMember>
    SolveRising(const TStretch& stretch, const std::function<double(const TFamilyMember&)>& value, double target) const
    {
        const double low = stretch.first.Rs;
        // A target at or just below the first member's value gets that member. Callers refuse
        // targets further below before they come here.
        const double atLow = value(stretch.first) - target;
        if (atLow >= 0) return stretch.first;
        const auto f = [&](double Rs) { return value(Along(Rs)) - target; };
        const double top = Top([&](double Rs) { return f(Rs) > 0; });
        const double atTop = f(top);
        // Written as a negation so that a NaN at the top also counts as not reached.
        if (!(atTop > 0)) return std::nullopt;
        return Along(RisingRoot(f, low, top, atLow, atTop));
    }

    std::variant<TFamilyMember, TDatasheetRefusal> SolveIdeality(const TStretch& stretch, double n) const
    {
        const double a = n * cellThermal_;
        const double aFirst = stretch.first.a;
        // The slack lets the interval's own end, printed and read back, be accepted as n. Anything
        // further above is refused with the largest n as the limit.
        if (a > aFirst * (1 + kEndSlack)) {
            return TDatasheetRefusal{.kind = TDatasheetRefusalKind::IdealityAbove,
                                     .datum = TDatasheetDatum::n,
                                     .value = n,
                                     .limit = aFirst / cellThermal_,
                                     .end = stretch.end};
        }
        if (a >= aFirst) return stretch.first; // on the end, within what its printed digits hold
        // With a fixed, the slope residual rises with Rs along the stretch
        // (a member's a falls with its Rs, and the residual rises with a).
        const auto residual = [&](double Rs) { return family_.Member(a, Rs).slopeResidual; };
        // The first member meets the slope with a larger a, and the residual rises with a, so the
        // residual here is below zero, as RisingRoot needs at its lower end.
        const double low = stretch.first.Rs;
        const double top = Top([&](double Rs) { return residual(Rs) > 0; });
        const double atTop = residual(top);
        if (!(atTop > 0)) return TooSmallForJo(n);
        return family_.Member(a, RisingRoot(residual, low, top, residual(low), atTop));
    }

    // Searches in conductance because G rises along the stretch while Rsh falls, and because an
    // infinite Rsh is then plain 0.
    std::variant<TFamilyMember, TDatasheetRefusal> SolveShunt(const TStretch& stretch, double Rsh) const
    {
        const double G = 1 / Rsh;
        // A stretch that starts at G = 0 has no largest Rsh, and 1 / G would have no finite value
        // there, so the test is skipped. Otherwise, with a first G of 0.01 S the limit is 100 ohm,
        // and an Rsh of 200 ohm (0.005 S) is refused.
        if (stretch.end != TIdealityEnd::ShuntInfinite && G < stretch.first.G * (1 - kEndSlack)) {
            return TDatasheetRefusal{.kind = TDatasheetRefusalKind::ShuntAbove,
                                     .datum = TDatasheetDatum::Rsh,
                                     .value = Rsh,
                                     .limit = 1 / stretch.first.G,
                                     .end = stretch.end};
        }
        const TDatasheetRefusal below{.kind = TDatasheetRefusalKind::ShuntBelow,
                                      .datum = TDatasheetDatum::Rsh,
                                      .value = Rsh,
                                      .limit = 1 / family_.ShuntLimit()};
        // G only approaches this limit as Rs nears its own, so a datum on it is refused without a
        // search. The same refusal serves when the search falls short of G.
        if (G >= family_.ShuntLimit()) return below;
        if (std::optional<TFamilyMember> m = SolveRising(
                stretch, [](const TFamilyMember& m) { return m.G; }, G)) {
            return *m;
        }
        return below;
    }

    // Finds the member whose slope of Voc with temperature is betaVoc. alphaIsc is not searched
    // for: it enters through the law, and Finish checks it afterwards.
    std::variant<TFamilyMember, TDatasheetRefusal> SolveCoefficients(const TStretch& stretch,
                                                                     const TTemperatureCoefficients& c) const
    {
        const TTemperatureLaw law{c.alphaIsc, c.bandGap, c.bandGapSlope};
        const auto slope = [&](const TFamilyMember& m) { return family_.VocSlope(m, d_.T, law); };
        const double lowest = slope(stretch.first);
        // The slack is taken from the magnitude because the slope may be negative. For -0.12 V/K
        // the bound must move down, to -0.12 - 1.2e-13; multiplying by (1 - kEndSlack) would move
        // it up.
        if (c.betaVoc < lowest - kEndSlack * std::fabs(lowest)) {
            return TDatasheetRefusal{.kind = TDatasheetRefusalKind::VocSlopeBelow,
                                     .datum = TDatasheetDatum::BetaVoc,
                                     .value = c.betaVoc,
                                     .other = d_.Voc,
                                     .limit = lowest,
                                     .end = stretch.end};
        }
        // The upper bound of the slope along the stretch, about 0.134 V/K for 40 V at 298.15 K.
        const double highest = d_.Voc / d_.T;
        const TDatasheetRefusal above{.kind = TDatasheetRefusalKind::VocSlopeAbove,
                                      .datum = TDatasheetDatum::BetaVoc,
                                      .value = c.betaVoc,
                                      .other = d_.Voc,
                                      .limit = highest};
        if (c.betaVoc >= highest) return above;
        if (c.betaVoc <= lowest) return stretch.first;
        if (std::optional<TFamilyMember> m = SolveRising(stretch, slope, c.betaVoc)) return *m;
        return above;
    }

    const TDatasheet& d_;
    TDatasheetFamily family_;
    double cellThermal_; // N·k·T/q [V]: a = n times this
    double aMost_;
};

// The parameters at the temperature T + dT under the law of the
// coefficients: Jph moved by its slope, Jo by T³·exp(−Eg(T)/(k·T)).
TCellParameters CellAt(const TCellParameters& cell, double photocurrentSlope, const TTemperatureCoefficients& c,
                       double dT)
{
    TCellParameters moved = cell;
    const double T = cell.T + dT;
    // The band gap in eV becomes a temperature in kelvin: 1.121 eV gives about 13009 K.
    const double gapOverK = c.bandGap * physics::kCharge / physics::kBoltzmann;
    // The gap's slope is relative, per kelvin, so this is Eg(T + dT) / Eg(T).
    const double gapRatio = 1 + c.bandGapSlope * dT;
    moved.T = T;
    moved.Jph = cell.Jph + photocurrentSlope * dT / cell.S;
    // Both gap terms are subtracted inside one exponential, so the two huge exponents never appear
    // alone, and dT = 0 leaves Jo unchanged.
    moved.Jo = cell.Jo * std::pow(T / cell.T, 3) * std::exp(gapOverK * (1 / cell.T - gapRatio / T));
    return moved;
}

// `scale` is a floor for the divisor, so a given value of 0 does not divide by zero. It must be
// positive.
double RelativeError(double model, double given, double scale)
{
    return std::fabs(model - given) / std::max(std::fabs(given), scale);
}

// Converts a member, which describes the whole module, to one cell, and accepts it only if the
// exact cell model gives the datasheet's points back. The coefficients' errors are reported but do
// not cause a refusal.
TDatasheetOutcome TDatasheetSolver::Finish(const TFamilyMember& m, const TStretch& stretch) const
{
    const int N = d_.cells;
    const double Io = family_.SaturationCurrent(m);
    const double IL = family_.Photocurrent(m);
    // Rounding may leave G slightly below 0, which would turn into a huge negative Rsh; clamped,
    // it becomes an infinite one.
    const double G = std::max(m.G, 0.0);
    TDatasheetSolution s;
    s.cells = N;
    s.cell.S = d_.S;
    s.cell.T = d_.T;
    // The cells are in series, so each carries the module's current and only the area divides it,
    // while resistances are shared out over N. A module Rs of 0.3 ohm over 60 cells is 0.005 ohm a
    // cell.
    s.cell.Jo = Io / d_.S;
    s.cell.Jph = IL / d_.S;
    s.cell.Rs = m.Rs / N;
    // A datum given is kept as given: the member meets it to its last bits.
    const auto* shunt = std::get_if<TShuntDatum>(&d_.datum);
    // Takes the given Rsh first, then the member's G, then infinity for G = 0. With G = 0.005 S
    // and 60 cells the module has 200 ohm and the cell 1 / 0.3, about 3.33 ohm.
    s.cell.Rsh = shunt ? shunt->Rsh / N : G > 0 ? 1 / (G * N) : std::numeric_limits<double>::infinity();
    const auto* ideality = std::get_if<TIdealityDatum>(&d_.datum);
    s.cell.n = ideality ? ideality->n : m.a / cellThermal_;
    s.moduleRs = s.cell.Rs * N;
    s.moduleRsh = s.cell.Rsh * N;
    s.ideality = Interval(stretch);

    // min() is the smallest normal double; below it digits are lost. The negated comparison
    // refuses NaN as well.
    if (!(s.cell.Jo >= std::numeric_limits<double>::min()) || !std::isfinite(s.cell.Jo)) {
        return TooSmallForJo(s.cell.n);
    }
    // Rsh is left out of this list because infinity is a valid value for it.
    for (const auto& [parameter, value] :
         {std::pair{TFitted::Jph, s.cell.Jph}, std::pair{TFitted::Rs, s.cell.Rs}, std::pair{TFitted::n, s.cell.n}}) {
        if (!std::isfinite(value)) {
            return TDatasheetRefusal{
                .kind = TDatasheetRefusalKind::BeyondDoubleRange, .value = value, .parameter = parameter};
        }
    }

    // The exact model counts generated current as negative, hence the minus signs where it is
    // compared with Isc and Imp.
    const double atShort = ExactCurrent(s.cell, 0, N);
    const double atPeak = ExactCurrent(s.cell, d_.Vmp, N);
    s.errors[static_cast<std::size_t>(TDatasheetCondition::ShortCircuit)] = std::fabs(-atShort - d_.Isc) / d_.Isc;
    s.errors[static_cast<std::size_t>(TDatasheetCondition::OpenCircuit)] =
        std::fabs(ExactVoltage(s.cell, 0, N) - d_.Voc) / d_.Voc;
    s.errors[static_cast<std::size_t>(TDatasheetCondition::PeakCurrent)] = std::fabs(-atPeak - d_.Imp) / d_.Imp;
    // At the peak d(V·I)/dV = I + V·dI/dV is 0. Dividing by Imp makes what remains a relative
    // error like the other three.
    s.errors[static_cast<std::size_t>(TDatasheetCondition::PeakPowerSlope)] =
        std::fabs(atPeak + d_.Vmp * ExactSlope(s.cell, d_.Vmp, N)) / d_.Imp;
    for (std::size_t i = 0; i < kDatasheetConditionCount; ++i) {
        // The first condition out of tolerance is the one reported; a NaN error fails the negated
        // comparison too.
        if (!(s.errors[i] <= kReproductionTolerance)) {
            return TDatasheetRefusal{.kind = TDatasheetRefusalKind::NotReproduced,
                                     .value = s.errors[i],
                                     .condition = static_cast<TDatasheetCondition>(i)};
        }
    }

    if (const auto* c = std::get_if<TTemperatureCoefficients>(&d_.datum)) {
        const TTemperatureLaw law{c->alphaIsc, c->bandGap, c->bandGapSlope};
        const double slope = family_.PhotocurrentSlope(m, d_.T, law);
        // Recomputes both coefficients by a central difference, one cell on each side of T, so
        // that the error of the step falls with its square.
        const TCellParameters warmer = CellAt(s.cell, slope, *c, kCoefficientStep);
        const TCellParameters cooler = CellAt(s.cell, slope, *c, -kCoefficientStep);
        TCoefficientCheck check;
        check.betaVoc = (ExactVoltage(warmer, 0, N) - ExactVoltage(cooler, 0, N)) / (2 * kCoefficientStep);
        // Cooler minus warmer, since the currents are negative: -9.95 A cooler and -10.05 A warmer
        // give +0.1 A over the two steps, a rising Isc.
        check.alphaIsc = (ExactCurrent(cooler, 0, N) - ExactCurrent(warmer, 0, N)) / (2 * kCoefficientStep);
        // A coefficient of 0 is compared on the scale of Voc/T and Isc/T.
        check.betaError = RelativeError(check.betaVoc, c->betaVoc, 1e-6 * d_.Voc / d_.T);
        check.alphaError = RelativeError(check.alphaIsc, c->alphaIsc, 1e-6 * d_.Isc / d_.T);
        s.coefficients = check;
    }
    return s;
}

} // namespace

// Covers the conditions at the datasheet's points only; the errors of the coefficients are kept
// apart in `coefficients`.
double TDatasheetSolution::WorstError() const { return *std::max_element(errors.begin(), errors.end()); }

// The fifth datum is neither checked nor used, so a caller can ask for the range of n before
// choosing one.
std::variant<TIdealityInterval, TDatasheetRefusal> IdealityInterval(const TDatasheet& datasheet)
{
    if (TRefusalOr refusal = CheckPoints(datasheet)) return *refusal;
    const TDatasheetSolver solver(datasheet);
    return solver.Interval(solver.Stretch());
}

// The refusals keep an order: bad points first, then a bad fifth datum, then a datum the stretch
// cannot reach, and last a result that does not hold up in Finish.
TDatasheetOutcome SolveDatasheet(const TDatasheet& datasheet)
{
    if (TRefusalOr refusal = CheckPoints(datasheet)) return *refusal;
    if (TRefusalOr refusal = CheckDatum(datasheet.datum)) return *refusal;
    const TDatasheetSolver solver(datasheet);
    const TStretch stretch = solver.Stretch();
    std::variant<TFamilyMember, TDatasheetRefusal> solved = solver.Solve(stretch);
    if (auto* refusal = std::get_if<TDatasheetRefusal>(&solved)) return *refusal;
    return solver.Finish(std::get<TFamilyMember>(solved), stretch);
}
