#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fit/DatasheetTable.h"
#include "report/OutputFormat.h"

struct TDatasheetBatchOptions {
    TOutputFormat format = TOutputFormat::Csv;
    unsigned jobs = 1; // threads the rows are solved on; 0 counts as 1
    // The progress bar is drawn on the error stream only when this is true
    // (a terminal that the rows do not go to).
    bool progressTerminal = false;
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
};

struct TDatasheetBatchOutcome {
    std::size_t rows = 0;
    std::size_t refusedRows = 0; // each with its reason in its row
    // "write the output" when the report could not be written whole.
    std::optional<std::string> outputProblem;
};

// Solves every row on options.jobs threads, as a study runs its cells
// (study/OrderedRun.h), and writes each row's text (TDatasheetTableReport),
// made on the thread that solved it, to `out` in the rows' order as soon as
// it and every row before it are done; the progress bar goes to `progress`.
// A refused row never stops the others; a failure to write ends the run.
TDatasheetBatchOutcome WriteDatasheetTable(const std::vector<TDatasheetRow>& rows,
                                           const TDatasheetBatchOptions& options, std::ostream& out,
                                           std::ostream& progress);
