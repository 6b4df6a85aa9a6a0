#pragma once

#include <ostream>

#include "cli/CommandLine.h"
#include "cli/ParameterStudy.h"
#include "cli/RunCli.h"

// Runs every cell of `study` on line.jobs threads (context.cores when 0) and
// writes the study's report to `out` row by row in study order, as each row
// and all before it are done. A cell's failure goes into its row and never
// stops the study. Returns Success when every cell ran to its end,
// CellErrors when some did not, and OutputError when `out` failed.
TExitStatus RunStudy(const TParameterStudy& study, const TCommandLine& line, std::ostream& out, std::ostream& err,
                     const TCliContext& context);
