/*
 * Checks a cell against the exact model's range, then computes its key points and its curve. The
 * checks stop at the first broken rule. RunExactCell writes to the record only once they have all
 * passed.
 */
#include "cell/exact/ExactRun.h"

#include <cmath>

#include "cell/Physics.h"
#include "cell/exact/DiodeModel.h"
#include "cell/exact/ExactCell.h"

namespace {

bool PositiveFinite(double x) { return std::isfinite(x) && x > 0; }

} // namespace

std::optional<std::string> ValidateExactParameters(const TCellParameters& p, int cells)
{
    // Numbers read from text are finite; the checks still refuse a NaN.
    if (!(p.S > 0)) return "S must be greater than 0";
    if (!(p.Jo >= 0)) return "Jo must be 0 or greater";
    if (!(p.Rs >= 0)) return "Rs must be 0 or greater";
    if (!(p.Rsh > 0)) return "Rsh must be greater than 0";
    if (!(p.n > 0)) return "n must be greater than 0";
    if (!(p.T > 0)) return "T must be greater than 0";
    // This also refuses an infinite S or Jo, which pass the checks above: S = +∞ gives +∞ here, or
    // NaN with Jo = 0.
    if (!std::isfinite(p.S * p.Jo)) return "S·Jo lies beyond the double range";
    if (!std::isfinite(p.S * p.Jph)) return "S·Jph lies beyond the double range";
    const double nkT = p.n * physics::kBoltzmann * p.T;
    // Both directions are needed: a quotient of 1e-310 is positive and finite, but its reciprocal
    // overflows to +∞.
    if (!PositiveFinite(nkT / physics::kCharge) || !PositiveFinite(physics::kCharge / nkT)) {
        return "n·k·T/q lies beyond the double range";
    }
    // With Rsh = +∞ the reciprocal is 0 and the sum 1, so a cell without a shunt passes; an
    // infinite Rs does not.
    if (!std::isfinite(1 + p.Rs * (1 / p.Rsh))) return "1 + Rs/Rsh lies beyond the double range";
    if (!(cells >= 1 && cells <= kMostSeriesCells)) {
        return "a module has 1 to " + std::to_string(kMostSeriesCells) + " cells in series";
    }
    // The model's own verdict, should a rounding at the edge of the doubles differ from the checks above.
    if (!exact::TDiodeModel(p, cells).Valid()) return "the exact model cannot compute these parameters";
    return std::nullopt;
}

std::optional<TCellFailure> RunExactCell(const TCellParameters& p, int cells, std::span<const double> voltages,
                                         TExactRecord& record)
{
    if (std::optional<std::string> message = ValidateExactParameters(p, cells)) {
        return TCellFailure{TCellFailureKind::Invalid, std::move(*message)};
    }
    record.figures = ExactKeyPoints(p, cells);
    record.points.clear();
    if (!voltages.empty()) {
        std::vector<double> currents(voltages.size());
        ExactCurve(p, cells, voltages, currents);
        record.points.reserve(voltages.size());
        for (std::size_t i = 0; i < voltages.size(); ++i) {
            // A voltage that is not finite gives NaN and is dropped too, so points can be shorter
            // than voltages and must not be matched to them by index.
            if (std::isfinite(currents[i])) record.points.push_back({voltages[i], currents[i]});
        }
    }
    return std::nullopt;
}
