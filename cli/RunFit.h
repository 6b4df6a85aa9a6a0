#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "fit/CurveFit.h"

// The whole program for the arguments after its name; `in` is what "-"
// reads. On success the report goes to `out` in one piece and each warning
// to `err` as a line; on any error `out` receives nothing and `err` one
// message. Returns the exit status as an int. `limits` are the fit's (a
// test may lower them).
int RunFit(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err,
           const TFitLimits& limits = {});

// lumetta-fit --help: both modes, the curve fit's and the datasheets'.
std::string FitHelpText();
