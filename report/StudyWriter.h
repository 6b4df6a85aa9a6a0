#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "report/OutputFormat.h"
#include "study/ParameterStudy.h"
#include "study/StudyModel.h"

struct TStudyOptions {
    TOutputFormat format = TOutputFormat::Text;
    bool points = false;
    TStudyModel model; // the window's Run, or the exact model
    unsigned jobs = 1; // threads the cells run on; 0 counts as 1
    // The progress bar is drawn on the error stream only when this is true
    // (a terminal that the rows do not go to).
    bool progressTerminal = false;
    // The progress bar's clock.
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
    // Opens the file, read and written, in which the points wait until every
    // row is out (csv and text with points); nullptr when it cannot. The file
    // is closed by the study.
    std::function<std::FILE*()> temporaryFile = [] { return std::tmpfile(); };
};

struct TStudyOutcome {
    std::size_t cells = 0;       // in the study
    std::size_t failedCells = 0; // whose Run ended with an error, each named in its row
    // What could not be done with the output, as "write the output"; nothing
    // when the whole report was written.
    std::optional<std::string> outputProblem;
};

// Runs every cell of `study` on options.jobs threads (RunStudy) and writes
// the study's report (TStudyReport) to `out` row by row in study order, as
// each row and all before it are done, and its progress bar to `progress`.
// Each row's text is made on the thread that ran its cell. A cell's failure
// goes into its row and never stops the study; a failure to write ends it.
TStudyOutcome WriteStudy(const TParameterStudy& study, const TStudyOptions& options, std::ostream& out,
                         std::ostream& progress);
