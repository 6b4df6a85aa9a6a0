#include "fit/CurveSign.h"

#include <algorithm>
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

    // Summed in rising order, so that the order the points came in does not
    // change it; the same as the mean FitCurve reports in its refusal.
    double Mean()
    {
        std::sort(currents_.begin(), currents_.end());
        double sum = 0;
        for (const double I : currents_) sum += I;
        return sum / static_cast<double>(currents_.size());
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
