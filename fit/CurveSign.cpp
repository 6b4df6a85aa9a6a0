#include "fit/CurveSign.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The currents at the lowest (or highest) voltage seen so far.
class TExtremeVoltage {
public:
    // `lower` keeps the lowest voltage, otherwise the highest.
    explicit TExtremeVoltage(bool lower) : lower_(lower) {}

    void Add(const TCurvePoint& p)
    {
        if (currents_.empty() || (lower_ ? p.V < V_ : p.V > V_)) {
            V_ = p.V;
            currents_.clear();
        }
        if (p.V == V_) currents_.push_back(p.I);
    }

    double V() const { return V_; }

    // Summed by rising magnitude, so that the order the points came in does
    // not change it, the positive and the negative currents apart and then
    // added: negating every current negates the mean exactly, so that a
    // curve negated because it falls never falls.
    double Mean()
    {
        std::sort(currents_.begin(), currents_.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
        double up = 0, down = 0;
        for (const double I : currents_) (I < 0 ? down : up) += I;
        return (up + down) / static_cast<double>(currents_.size());
    }

private:
    bool lower_;
    double V_ = 0;
    std::vector<double> currents_;
};

} // namespace

bool CurrentFalls(const TCurvePoints& points)
{
    TExtremeVoltage lowest(true), highest(false);
    for (const TCurvePoint& p : points) {
        lowest.Add(p);
        highest.Add(p);
    }
    if (points.empty() || lowest.V() == highest.V()) return false;
    return highest.Mean() < lowest.Mean();
}

void FlipCurrentSign(TCurvePoints& points)
{
    for (TCurvePoint& p : points) p.I = -p.I;
}

bool ApplySignRule(TCurvePoints& points, TSignRule rule)
{
    const bool negate = rule == TSignRule::Source || (rule == TSignRule::Auto && CurrentFalls(points));
    if (negate) FlipCurrentSign(points);
    return negate;
}
