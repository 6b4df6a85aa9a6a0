/*
 * Solves the rows of a datasheet table in parallel and writes them in order. RunInOrder calls
 * `solve` for a row's text and hands the result to `take`, which writes it, counts refusals and
 * moves the progress bar. The header goes out before the run and the footer after it.
 */
#include "report/DatasheetBatch.h"

#include "report/DatasheetTableReport.h"
#include "report/StudyProgress.h"
#include "study/OrderedRun.h"
#include "study/RunStudy.h"

namespace {

struct TSolvedRow {
    std::string text;
    bool refused = false;
};

TSolvedRow SolveRow(const TDatasheetRow& row, const TDatasheetTableReport& report)
{
    const auto* datasheet = std::get_if<TDatasheet>(&row.datasheet);
    // A row without a datasheet has nothing to solve, yet it still gets its text and counts as
    // refused.
    if (!datasheet) return {report.Row(row, std::nullopt, std::nullopt), true};
    const TDatasheetOutcome outcome = SolveDatasheet(*datasheet);
    const bool refused = std::holds_alternative<TDatasheetRefusal>(outcome);
    std::optional<TIdealityInterval> interval;
    if (refused) {
        // The interval of n still tells a refused row's user where a datum would fit.
        const std::variant<TIdealityInterval, TDatasheetRefusal> i = IdealityInterval(*datasheet);
        if (const auto* found = std::get_if<TIdealityInterval>(&i)) interval = *found;
    }
    return {report.Row(row, outcome, interval), refused};
}

} // namespace

TDatasheetBatchOutcome WriteDatasheetTable(const std::vector<TDatasheetRow>& rows,
                                           const TDatasheetBatchOptions& options, std::ostream& out,
                                           std::ostream& progressStream)
{
    const TDatasheetTableReport report(options.format);
    TDatasheetBatchOutcome outcome;
    outcome.rows = rows.size();
    out << report.Header();
    if (!out) {
        outcome.outputProblem = "write the output";
        return outcome;
    }
    TStudyProgress progress(progressStream, options.progressTerminal, rows.size(), options.now, "rows");
    const unsigned jobs = options.jobs == 0 ? 1 : options.jobs;
    // Runs on several threads at once, so it only reads the rows and the const report; output and
    // counts belong to `take`.
    const std::function<TSolvedRow(std::size_t)> solve = [&rows, &report](std::size_t i) {
        return SolveRow(rows[i], report);
    };
    std::size_t done = 0;
    const std::function<bool(std::size_t, TSolvedRow&)> take = [&](std::size_t i, TSolvedRow& solved) {
        out << report.RowSeparator(i) << solved.text;
        outcome.refusedRows += solved.refused ? 1 : 0;
        // Rows arrive in order, so i + 1 is the number written so far.
        done = i + 1;
        progress.Update(done);
        // False once a write has failed, which ends the run.
        return static_cast<bool>(out);
    };
    const std::function<void()> waiting = [&] {
        out.flush();
        progress.Update(done);
    };
    const bool complete = RunInOrder(rows.size(), jobs, kStudyRowsAheadPerJob * jobs, solve, take, waiting, kStudyTick);
    progress.Finish(done);
    out << report.Footer() << std::flush;
    // Checked again after the flush, because a failure on buffered output may show only there.
    if (!complete || !out) outcome.outputProblem = "write the output";
    return outcome;
}
