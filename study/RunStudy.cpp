#include "study/RunStudy.h"

#include <cstdio>
#include <memory>
#include <string>

#include "cell/CellRun.h"
#include "cell/SweepRecord.h"
#include "report/StudyReport.h"
#include "study/OrderedRun.h"
#include "study/StudyProgress.h"

namespace {

constexpr std::size_t kRowsAheadPerJob = 64; // finished rows that may wait for a slow predecessor, per thread
constexpr std::chrono::milliseconds kTick{100}; // the longest a written row waits in the stream's buffer

struct TCloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFile = std::unique_ptr<std::FILE, TCloseFile>;

// Rows go out at once, but the points follow all rows: until then they wait in
// a temporary file, so that memory stays flat however many cells there are.
bool CopyAll(std::FILE* from, std::ostream& to)
{
    if (std::fflush(from) != 0 || std::fseek(from, 0, SEEK_SET) != 0) return false;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, from)) > 0;) {
        to.write(buffer, static_cast<std::streamsize>(n));
    }
    return !std::ferror(from) && to;
}

TStudyOutcome Cannot(TStudyOutcome outcome, const char* what)
{
    outcome.outputProblem = what;
    return outcome;
}

// The values of each parameter's axis, for the report's column widths.
TStudyReport::TParameterColumns ColumnsOf(const TParameterStudy& study)
{
    TStudyReport::TParameterColumns columns;
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        const TParameterAxis& axis = study.Axis(i);
        columns[i] = {axis.Count(), [&axis](std::size_t index) { return axis.Value(index); }};
    }
    return columns;
}

} // namespace

TStudyOutcome RunStudy(const TParameterStudy& study, const TStudyOptions& options, std::ostream& out,
                       std::ostream& progressStream)
{
    const TStudyReport report(options.format, options.points, ColumnsOf(study));
    const std::size_t count = study.CellCount();
    const unsigned jobs = options.jobs != 0 ? options.jobs : 1;
    TStudyOutcome outcome;
    outcome.cells = count;

    TFile points;
    if (!report.PointsHeader().empty()) {
        points.reset(options.temporaryFile());
        if (!points) return Cannot(outcome, "open a temporary file for the points");
    }
    out << report.Header();
    if (!out) return Cannot(outcome, "write the output");

    const std::function<TStudyCellText(std::size_t)> compute = [&study, &report](std::size_t index) {
        const TCellParameters p = study.Cell(index);
        TSweepRecord record;
        const std::optional<TCellFailure> failure = RunCell(p, record);
        return report.Cell(index, p, record, failure ? failure->message : std::string());
    };

    TStudyProgress progress(progressStream, options.progressTerminal, count, options.now);
    std::size_t done = 0;
    bool pointsWritten = true;
    const std::function<bool(std::size_t, TStudyCellText&)> emit = [&](std::size_t index, TStudyCellText& text) {
        out << report.RowSeparator(index) << text.row;
        if (points && !text.points.empty()) {
            pointsWritten = std::fwrite(text.points.data(), 1, text.points.size(), points.get()) == text.points.size();
        }
        done = index + 1;
        outcome.failedCells += text.failed ? 1 : 0;
        progress.Update(done);
        return out && pointsWritten;
    };
    const std::function<void()> idle = [&] {
        out.flush();
        progress.Update(done);
    };

    const bool complete = RunInOrder(count, jobs, kRowsAheadPerJob * jobs, compute, emit, idle, kTick);
    progress.Finish(done);
    if (!complete) return Cannot(outcome, pointsWritten ? "write the output" : "keep the points in a temporary file");

    out << report.PointsHeader();
    if (points && !CopyAll(points.get(), out)) return Cannot(outcome, "write the output");
    out << report.Footer() << std::flush;
    if (!out) return Cannot(outcome, "write the output");
    return outcome;
}
