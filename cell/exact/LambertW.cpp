#include "cell/exact/LambertW.h"

#include <cmath>
#include <limits>

#include <boost/math/special_functions/lambert_w.hpp>

namespace exact {

double LambertW0OfExp(double L)
{
    if (std::isnan(L)) return L;
    // W0(θ) = θ − θ² + ...: below e^-700 the second term is beyond the last bit.
    if (L < -700) return std::exp(L);
    if (L <= 700) return boost::math::lambert_w0(std::exp(L));
    if (L == std::numeric_limits<double>::infinity()) return L;
    // Newton's method on f(w) = w + ln w − L from w = L − ln L, which is already
    // within (ln L)/L of the root; f is concave, so the iterates never leave
    // w > 0 and a handful of steps reaches the last bit.
    double w = L - std::log(L);
    for (int i = 0; i < 8; ++i) {
        const double step = (w + std::log(w) - L) * w / (w + 1);
        w -= step;
        if (std::fabs(step) <= 0x1p-52 * w) break;
    }
    return w;
}

} // namespace exact
