#pragma once

namespace exact {

// W0(e^L): the principal branch of Lambert's W function at e^L, for any real
// L, to within a few units in the last place. Where e^L is no double (L above
// about 709.78) the argument is never formed: W solves w + ln w = L instead.
// For L below −700, W0(e^L) is e^L itself to the last bit (0 once it
// underflows). +∞ gives +∞; NaN gives NaN.
double LambertW0OfExp(double L);

} // namespace exact
