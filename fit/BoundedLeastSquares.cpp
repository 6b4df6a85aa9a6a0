#include "fit/BoundedLeastSquares.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <Eigen/QR>

namespace lsq {

namespace {

// Steps worse than this share of the reduction the linear model promised
// are refused.
constexpr double kAcceptRatio = 1e-4;
// A damping beyond this gives steps below any double's resolution.
constexpr double kLargestDamping = 1e32;
// Trials refused in a row, each with four to eight times the damping of the
// one before, after which a point the linear model calls a minimum is one.
constexpr int kRefusalsAtMinimum = 3;

// Storage of at most five columns (or, stacked with the damping, ten rows)
// held in place: the loop below takes nothing from the heap.
using TColumns = Eigen::Matrix<double, kUnknowns, Eigen::Dynamic, 0, kUnknowns, kUnknowns>;
using TStep = Eigen::Matrix<double, Eigen::Dynamic, 1, 0, kUnknowns, 1>;
using TStacked = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, 2 * kUnknowns, kUnknowns>;
using TStackedRight = Eigen::Matrix<double, Eigen::Dynamic, 1, 0, 2 * kUnknowns, 1>;

struct TPass {
    bool finite = false;
    TMatrix R;
    TVector z;
    double sumSquares = 0;
};

TPass Evaluate(const TEvaluate& evaluate, const TVector& x)
{
    TStreamedQr rows;
    TPass pass;
    pass.finite = evaluate(x, rows, pass.sumSquares) && std::isfinite(pass.sumSquares);
    pass.R = rows.R();
    pass.z = rows.z();
    pass.finite = pass.finite && pass.R.allFinite() && pass.z.allFinite();
    return pass;
}

// The unknowns a step may move, in ascending order: the first `count` of `index`.
struct TFree {
    std::array<int, kUnknowns> index{};
    int count = 0;
};

// Those not fixed, and not at 0 with a gradient that points outwards.
TFree FreeUnknowns(const TSettings& settings, const TVector& x, const TVector& gradient)
{
    TFree free;
    for (int k = 0; k < kUnknowns; ++k) {
        const TBound bound = settings.bounds[static_cast<std::size_t>(k)];
        if (bound == TBound::Fixed) continue;
        if (bound == TBound::NonNegative && x[k] == 0 && gradient[k] > 0) continue;
        free.index[static_cast<std::size_t>(free.count++)] = k;
    }
    return free;
}

TColumns ColumnsOf(const TMatrix& R, const TFree& free)
{
    TColumns A(kUnknowns, free.count);
    for (int i = 0; i < free.count; ++i) A.col(i) = R.col(free.index[static_cast<std::size_t>(i)]);
    return A;
}

// How much the Gauss-Newton step over the free columns A would lower the sum
// of squares: ||A·δ||² for the least-squares δ of A·δ = −z.
double GaussNewtonDecrement(const TColumns& A, const TVector& z)
{
    if (A.cols() == 0) return 0;
    const Eigen::CompleteOrthogonalDecomposition<TColumns> cod(A);
    const TStep step = cod.solve(-z);
    return (A * step).squaredNorm();
}

// The damped step over the free columns: least squares of [A; √μ·D]·δ = [−z; 0].
TStep DampedStep(const TColumns& A, const TVector& z, const TFree& free, const TVector& scale, double damping)
{
    const int k = free.count;
    TStep diagonal(k);
    for (int i = 0; i < k; ++i) diagonal[i] = std::sqrt(damping) * scale[free.index[static_cast<std::size_t>(i)]];
    TStacked stacked(kUnknowns + k, k);
    stacked.topRows(kUnknowns) = A;
    stacked.bottomRows(k) = diagonal.asDiagonal();
    TStackedRight right(kUnknowns + k);
    right.head(kUnknowns) = -z;
    right.tail(k).setZero();
    return Eigen::HouseholderQR<TStacked>(stacked).solve(right);
}

void RaiseScale(TVector& scale, const TMatrix& R)
{
    for (int k = 0; k < kUnknowns; ++k) scale[k] = std::max(scale[k], R.col(k).norm());
}

} // namespace

TMinimum Minimize(const TEvaluate& evaluate, const TVector& start, const TSettings& settings, TWorkBudget& budget)
{
    TMinimum result;
    result.x = start;
    if (!budget.Spend(settings.residuals)) {
        result.outOfWork = true;
        return result;
    }
    TPass pass = Evaluate(evaluate, start);
    if (!pass.finite) {
        result.startNotFinite = true;
        return result;
    }

    // Moré's scaling: each unknown measured by the largest norm its column of
    // the Jacobian has had, so that the damping is the same in any units.
    TVector scale = TVector::Constant(std::numeric_limits<double>::min());
    RaiseScale(scale, pass.R);
    double damping = settings.startDamping;
    double growth = 2;
    double lastReduction = std::numeric_limits<double>::infinity(); // of the sum, by the last step taken
    int refused = 0;                                                // trial steps refused since the last one taken
    TVector x = start;

    for (;;) {
        ++result.iterations;
        const TVector gradient = pass.R.transpose() * pass.z;
        const TFree free = FreeUnknowns(settings, x, gradient);
        const TColumns A = ColumnsOf(pass.R, free);
        // What the sum's rounding noise hides: each residual may be off by
        // `residualNoise`, so the sum by up to (√S + √N·e)² − S.
        const double noise = std::sqrt(static_cast<double>(settings.residuals)) * settings.residualNoise;
        const double hidden = noise * (2 * std::sqrt(pass.sumSquares) + noise);
        const double tolerance = std::max(settings.relativeDecrement * pass.sumSquares, hidden);
        const double decrement = GaussNewtonDecrement(A, pass.z);
        // Both the linear model and the steps must say that little is left:
        // where J is ill-conditioned, its rounding can hide a direction from
        // the model that steps still find. So the last step must have gained
        // little, or the last trials, shorter each time, nothing.
        if (decrement <= tolerance && (lastReduction <= tolerance || refused >= kRefusalsAtMinimum)) {
            result.converged = true;
            break;
        }
        if (damping > kLargestDamping) {
            result.converged = decrement <= tolerance;
            break;
        }

        const TStep step = DampedStep(A, pass.z, free, scale, damping);
        TVector trial = x;
        for (int i = 0; i < free.count; ++i) {
            const int k = free.index[static_cast<std::size_t>(i)];
            trial[k] += step[i];
            if (settings.bounds[static_cast<std::size_t>(k)] == TBound::NonNegative && !(trial[k] >= 0)) trial[k] = 0;
        }
        if (trial == x) { // below the resolution of every unknown
            result.converged = decrement <= tolerance;
            break;
        }
        const TVector moved = trial - x;
        const double predicted = pass.z.squaredNorm() - (pass.R * moved + pass.z).squaredNorm();
        bool accepted = false;
        if (predicted > 0) {
            if (!budget.Spend(settings.residuals)) {
                result.outOfWork = true;
                break;
            }
            TPass next = Evaluate(evaluate, trial);
            const double ratio = next.finite ? (pass.sumSquares - next.sumSquares) / predicted : -1;
            if (ratio > kAcceptRatio) {
                accepted = true;
                lastReduction = pass.sumSquares - next.sumSquares;
                x = trial;
                pass = std::move(next);
                RaiseScale(scale, pass.R);
                damping *= std::max(1.0 / 3, 1 - std::pow(2 * ratio - 1, 3));
                growth = 2;
            }
        }
        refused = accepted ? 0 : refused + 1;
        if (!accepted) {
            damping *= growth;
            growth *= 2;
        }
    }
    result.x = x;
    result.R = pass.R;
    result.z = pass.z;
    result.sumSquares = pass.sumSquares;
    return result;
}

} // namespace lsq
