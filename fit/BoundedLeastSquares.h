#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include <Eigen/Core>

#include "fit/StreamedQr.h"

// Levenberg-Marquardt for five unknowns with some held fixed and some kept
// at or above 0, over residuals streamed into a TStreamedQr, so that memory
// does not grow with their number. Each evaluation of every residual is one
// pass; the caller's budget counts them.
//
// Bounds are handled with an active set: an unknown at 0 whose gradient
// points outwards is held there, any other is free; a step is projected onto
// the bounds. The search ends at a point where the Gauss-Newton step over the
// free unknowns would lower the sum of squares by no more than
// `relativeDecrement` of it (or `absoluteDecrement`, the rounding noise of
// the residuals), which makes the point a minimum over the bounded set to
// that accuracy, whether it lies inside or on a bound.

namespace lsq {

inline constexpr int kUnknowns = TStreamedQr::kUnknowns;
using TVector = Eigen::Matrix<double, kUnknowns, 1>;
using TMatrix = Eigen::Matrix<double, kUnknowns, kUnknowns>;

enum class TBound { Free, NonNegative, Fixed };
using TBounds = std::array<TBound, kUnknowns>;

// Evaluates every residual at x, adding each with its gradient to `rows` and
// its square to `sumSquares` (which starts at 0). False when some residual
// is not a finite number.
using TEvaluate = std::function<bool(const TVector& x, TStreamedQr& rows, double& sumSquares)>;

// Evaluations of single residuals still allowed.
class TWorkBudget {
public:
    explicit TWorkBudget(std::size_t evaluations) : left_(evaluations) {}

    // Evaluations taken so far.
    std::size_t Spent() const { return spent_; }

    // Takes `evaluations` from the budget; false (taking nothing) when fewer are left.
    bool Spend(std::size_t evaluations)
    {
        if (evaluations > left_) return false;
        left_ -= evaluations;
        spent_ += evaluations;
        return true;
    }

private:
    std::size_t left_;
    std::size_t spent_ = 0;
};

struct TSettings {
    TBounds bounds{};
    double relativeDecrement = 1e-13;
    double residualNoise = 0; // how far rounding may take one residual
    // The damping of the first step, relative to JᵀJ's diagonal: 1e-3 from
    // a rough start, far less from one near the minimum.
    double startDamping = 1e-3;
    std::size_t residuals = 0; // per pass, what one pass costs the budget
};

struct TMinimum {
    bool converged = false;      // false: the budget ran out, or no step lowered the sum
    bool outOfWork = false;      // the budget ran out
    bool startNotFinite = false; // some residual at the start is not a finite number
    TVector x;
    TMatrix R; // of the rows at x
    TVector z; // Qᵀr at x
    double sumSquares = 0;
    int iterations = 0;
};

// From `start`, which must lie within the bounds. Not converged also when the
// residuals are not finite at the start.
TMinimum Minimize(const TEvaluate& evaluate, const TVector& start, const TSettings& settings, TWorkBudget& budget);

} // namespace lsq
