// Any bytes as a small measured curve with its area, temperature and cells,
// through the fit (fit/CurveFit.h), to a fit or a refusal. Checks:
//   - every value a report shows is finite, or marked "not determined": of
//     each estimate (the five parameters, the module's Rs and Rsh) the value
//     shown, the interval's ends and, when determined, the standard error;
//     an upper end of +∞ only where the estimate is not determined; the RMS
//     and largest residual;
//   - the residual of every point at the reported parameters, recomputed
//     with ModelCurrent, is finite, and the RMS of those residuals is the
//     reported RMS within kRmsTolerance of the largest current involved;
//   - the fit ends within its work limit: it reports no more evaluations of
//     the model than the limit allows, and the same points with the limit
//     set just below what the fit took end with the "did not converge"
//     refusal at that limit (exit status 5 of lumetta-fit). A fit refused
//     for its limit names the limit it was given;
//   - the check of the fit (fit/FitCheck.h) has in each column, for each
//     figure, either a finite value or the reason it has none, never both.
//
// Input layout, all numbers little-endian, so that a corpus file keeps its
// meaning:
//   bytes 0 … 7    S [cm^2], an IEEE 754 binary64;
//   bytes 8 … 15   T [K], the same;
//   bytes 16 … 17  cells: 1 + (the 16-bit word modulo 10000), as
//                  lumetta-fit's --cells takes 1 … 10000;
//   then 16 bytes a point, at most kMostPoints of them: V [V] then I [A]
//   (load convention), each a binary64. Bytes after the last whole point are
//   not read.
// S and T must be finite and above 0, as lumetta-fit requires before any
// fit; other inputs are not fitted. A point with a coordinate that is not
// finite is left out, as the reader never gives one. So every double,
// subnormals, ±0 and the largest included, reaches the fit, with repeats.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <variant>

#include "fit/CurveFit.h"
#include "fit/FitCheck.h"
#include "fit/FitError.h"
#include "fuzz/FuzzCheck.h"

namespace {

using fuzz::Require;

constexpr std::size_t kHeaderBytes = 18;
constexpr std::size_t kPointBytes = 16;
constexpr std::size_t kMostPoints = 300;
constexpr unsigned kCellChoices = 10000;

// The reported RMS comes from the fit's own unknowns (ln Io, Iph, Rs, G,
// ln n in scaled units); the recomputation starts from the reported Jo, Jph,
// Rsh and n, each a few units in the last place away from them after
// division by S, 1/G and exp(). The current's relative change is at most
// about the exponent (V − Rs·I)/(n·k·T/q), below 750 wherever the current
// is finite through exp(), times those few units: below 1e-12 of the
// largest current in the model's sums (a point's current, Iph, V/Rsh or Io).
// 1e-9 leaves three orders of magnitude for the Lambert W function's own
// error, and still catches an RMS over other points, other parameters or
// another divisor wherever the RMS is above about 1e-9 of the currents.
constexpr double kRmsTolerance = 1e-9;

double Binary64(const std::uint8_t* bytes)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
    return std::bit_cast<double>(bits);
}

struct TInput {
    TFitGiven given;
    TCurvePoints points;
};

std::optional<TInput> Decode(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeaderBytes) return std::nullopt;
    TInput input;
    input.given.S = Binary64(data);
    input.given.T = Binary64(data + 8);
    input.given.cells = 1 + static_cast<int>((data[16] | data[17] << 8) % kCellChoices);
    if (!(std::isfinite(input.given.S) && input.given.S > 0 && std::isfinite(input.given.T) && input.given.T > 0)) {
        return std::nullopt;
    }
    const std::size_t count = std::min((size - kHeaderBytes) / kPointBytes, kMostPoints);
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint8_t* point = data + kHeaderBytes + k * kPointBytes;
        const double V = Binary64(point), I = Binary64(point + 8);
        if (std::isfinite(V) && std::isfinite(I)) input.points.push_back({V, I});
    }
    return input;
}

void CheckEstimate(const TEstimate& e)
{
    if (e.fixed) {
        Require(std::isfinite(e.value), "a fixed value is finite");
        return;
    }
    Require(std::isfinite(e.low), "an interval's lower end is finite");
    if (e.determined) {
        Require(std::isfinite(e.value) && std::isfinite(e.stderr) && std::isfinite(e.high),
                "a determined estimate's value, standard error and upper end are finite");
        return;
    }
    // Not determined: the report shows the lower end as a bound when the
    // upper one is +∞, else the upper end.
    Require(std::isfinite(e.high) || e.high == std::numeric_limits<double>::infinity(),
            "an undetermined estimate's upper end is finite or +inf");
}

void CheckResult(const TInput& input, const TFitResult& result, const TFitLimits& limits)
{
    for (const TEstimate& e : result.estimates) CheckEstimate(e);
    CheckEstimate(result.moduleRs);
    CheckEstimate(result.moduleRsh);
    Require(std::isfinite(result.rmsResidual) && std::isfinite(result.maxResidual),
            "the RMS and largest residual are finite");
    Require(result.pointCount == input.points.size(), "every point is counted");
    Require(result.evaluations <= limits.evaluationsPerPoint * input.points.size(),
            "the fit stays within its work limit");

    // The RMS again, from the reported parameters and the points as given.
    const TCellParameters& p = result.parameters;
    const int cells = input.given.cells;
    long double sum = 0;
    double largest = std::max({std::fabs(p.Jph * p.S), p.Jo * p.S, std::numeric_limits<double>::denorm_min()});
    for (const TCurvePoint& point : input.points) {
        const double model = ModelCurrent(p, point.V, cells);
        const double r = model - point.I;
        Require(std::isfinite(r), "every residual at the reported parameters is finite");
        sum += static_cast<long double>(r) * r;
        largest = std::max({largest, std::fabs(model), std::fabs(point.I), std::fabs(point.V / cells / p.Rsh)});
    }
    const double rms = static_cast<double>(std::sqrt(sum / static_cast<long double>(input.points.size())));
    Require(std::fabs(rms - result.rmsResidual) <= kRmsTolerance * largest,
            "the reported RMS is the RMS of the residuals at the reported parameters");

    const TFitCheck check = CheckFit(result);
    for (const TCheckedColumn* column : {&check.data, &check.fit}) {
        for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
            const std::optional<double>& value = column->values[i];
            Require(value.has_value() != column->gaps[i].has_value(), "a figure has a value or a reason, not both");
            Require(!value || std::isfinite(*value), "a figure of the check is finite");
        }
    }
}

std::variant<TFitResult, TFitRefusal> Fit(const TInput& input, const TFitLimits& limits)
{
    try {
        return FitCurve(input.points, input.given, limits);
    } catch (const EFitError& e) {
        const TFitRefusal& refusal = e.Refusal();
        if (refusal.kind == TFitRefusalKind::NotConverged && refusal.atLimit) {
            Require(refusal.limit == limits.evaluationsPerPoint, "a fit refused at its work limit names that limit");
        }
        return refusal;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<TInput> input = Decode(data, size);
    if (!input) return 0;
    const TFitLimits limits;
    const auto fitted = Fit(*input, limits);
    const auto* result = std::get_if<TFitResult>(&fitted);
    if (!result) return 0;
    CheckResult(*input, *result, limits);

    // The least limit below what the fit took ends it at the limit.
    const std::size_t N = input->points.size();
    const TFitLimits lower{(result->evaluations - 1) / N};
    const auto cut = Fit(*input, lower);
    const auto* refusal = std::get_if<TFitRefusal>(&cut);
    Require(refusal && refusal->kind == TFitRefusalKind::NotConverged && refusal->atLimit,
            "a fit given less work than it took ends with the did-not-converge refusal at its limit");
    return 0;
}
