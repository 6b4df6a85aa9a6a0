#include "study/RunStudy.h"

namespace {

// Takes the figures into the row's record, and the points only when asked:
// a study of millions of cells without points keeps none of them.
class TRowListener : public TFigureListener {
public:
    TRowListener(TSweepRecord& record, bool points) : record_(record), points_(points) {}

    void OnPoint(double V, double I) override
    {
        if (points_) record_.OnPoint(V, I);
    }
    void OnFigure(TFigure figure, double value) override { record_.OnFigure(figure, value); }

private:
    TSweepRecord& record_;
    bool points_;
};

} // namespace

TStudyRow RunStudyCell(const TParameterStudy& study, std::size_t index, bool points, const TStudyModel& model)
{
    TStudyRow row;
    row.index = index;
    row.parameters = study.Cell(index);
    if (model.exact) {
        const std::span<const double> voltages =
            points ? std::span<const double>(model.voltages) : std::span<const double>();
        row.failure = RunExactCell(row.parameters, model.cells, voltages, row.exact);
    } else {
        TRowListener listener(row.record, points);
        row.failure = RunCell(row.parameters, listener);
    }
    return row;
}
