#include "cell/CellParameters.h"

std::optional<std::string> ValidateParameters(const TCellParameters& p)
{
    // Each message ends in an ideographic space (U+3000); the user sees them verbatim.
    if (!(p.Rsh > 0)) return std::string(" Rsh エラー\u3000");
    if (!(p.T > 0)) return std::string(" T エラー\u3000");
    if (!(p.S > 0)) return std::string(" S エラー\u3000");
    if (!(p.Rs >= 0)) return std::string(" Rs エラー\u3000");
    if (!(p.n >= 1 && p.n <= 2)) return std::string(" n エラー\u3000");
    return std::nullopt;
}
