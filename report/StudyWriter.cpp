#include "report/StudyWriter.h"

#include <memory>

#include "report/StudyProgress.h"
#include "report/StudyReport.h"
#include "study/RunStudy.h"

namespace {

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

// Writes each row's text as the study hands it on: the row to the output,
// its points to the temporary file, the progress bar after it.
class TStudyWriter : public TStudyObserver<TStudyCellText> {
public:
    TStudyWriter(const TStudyReport& report, bool points, bool exact, std::ostream& out, std::FILE* pointsFile,
                 TStudyProgress& progress)
        : report_(report), points_(points), exact_(exact), out_(out), pointsFile_(pointsFile), progress_(progress)
    {
    }

    bool PointsWritten() const { return pointsWritten_; }

    bool WantsPoints() const override { return points_; }

    TStudyCellText Prepare(TStudyRow row) const override
    {
        const std::string error = row.failure ? row.failure->message : std::string();
        if (exact_) return report_.ExactCell(row.index, row.parameters, row.exact, error);
        return report_.Cell(row.index, row.parameters, row.record, error);
    }

    bool Take(TStudyCellText& text, const TStudyCount& count) override
    {
        out_ << report_.RowSeparator(count.done - 1) << text.row;
        if (pointsFile_ != nullptr && !text.points.empty()) {
            pointsWritten_ = std::fwrite(text.points.data(), 1, text.points.size(), pointsFile_) == text.points.size();
        }
        progress_.Update(count.done);
        return out_ && pointsWritten_;
    }

    void Waiting(const TStudyCount& count) override
    {
        out_.flush();
        progress_.Update(count.done);
    }

private:
    const TStudyReport& report_;
    bool points_;
    bool exact_;
    std::ostream& out_;
    std::FILE* pointsFile_;
    TStudyProgress& progress_;
    bool pointsWritten_ = true;
};

} // namespace

TStudyOutcome WriteStudy(const TParameterStudy& study, const TStudyOptions& options, std::ostream& out,
                         std::ostream& progressStream)
{
    const TStudyReport report(options.format, options.points, ColumnsOf(study), options.model.exact);
    TStudyOutcome outcome;
    outcome.cells = study.CellCount();

    TFile points;
    if (!report.PointsHeader().empty()) {
        points.reset(options.temporaryFile());
        if (!points) return Cannot(outcome, "open a temporary file for the points");
    }
    out << report.Header();
    if (!out) return Cannot(outcome, "write the output");

    TStudyProgress progress(progressStream, options.progressTerminal, outcome.cells, options.now);
    TStudyWriter writer(report, options.points, options.model.exact, out, points.get(), progress);
    const TStudyCount count = RunStudy(study, options.jobs, writer, options.model);
    outcome.failedCells = count.failed;
    progress.Finish(count.done);
    // A failed write ends the study, after the row it failed on, which may be
    // the last.
    if (count.done < count.total || !out || !writer.PointsWritten()) {
        return Cannot(outcome, writer.PointsWritten() ? "write the output" : "keep the points in a temporary file");
    }

    out << report.PointsHeader();
    if (points && !CopyAll(points.get(), out)) return Cannot(outcome, "write the output");
    out << report.Footer() << std::flush;
    if (!out) return Cannot(outcome, "write the output");
    return outcome;
}
