/*
 * Decides which blank result figures of a Run are due to voltages that gave no point, and words
 * the tooltip for them. The per-voltage flags tell where points are missing; the sweep record
 * tells which figures are absent and on which sides of 0 V and 0 A its points lie. Both must come
 * from the same Run.
 */
#include "ui/RunCoverage.h"

#include <algorithm>

bool TRunCoverage::Incomplete() const { return std::find(solved_.begin(), solved_.end(), false) != solved_.end(); }

bool TRunCoverage::MissingBefore() const { return !solved_.empty() && !solved_.front(); }

bool TRunCoverage::MissingAfter() const { return !solved_.empty() && !solved_.back(); }

std::vector<TFigure> FiguresBlankedBySearchBound(const TSweepRecord& run, const TRunCoverage& coverage)
{
    std::vector<TFigure> blanked;
    // Cleared flags count as complete too, so a Run whose coverage was cleared after a failure
    // lists nothing.
    if (!coverage.Incomplete()) return blanked;
    const std::vector<TSweepRecord::TPoint>& points = run.Points();
    const auto any = [&points](auto test) { return std::any_of(points.begin(), points.end(), test); };
    const bool negativeCurrent = any([](const TSweepRecord::TPoint& p) { return p.I < 0; });
    const bool positiveVoltage = any([](const TSweepRecord::TPoint& p) { return p.V > 0; });
    const bool negativeVoltage = any([](const TSweepRecord::TPoint& p) { return p.V < 0; });
    const auto missing = [&run](TFigure figure) { return !run.Figure(figure).has_value(); };

    const bool voc = missing(TFigure::Voc) && coverage.MissingAfter();
    // Points at -0.2 V and 0 V alone still list Isc: 0 V itself is not above 0.
    const bool isc = missing(TFigure::Isc) && !positiveVoltage;
    const bool roc = missing(TFigure::Roc) && (voc || (!negativeCurrent && coverage.MissingBefore()));
    const bool rsc = missing(TFigure::Rsc) && (isc || (!negativeVoltage && coverage.MissingBefore()));
    const bool ff = missing(TFigure::FF) && (voc || isc);
    const bool none = points.empty();
    // Ordered by FigureIndex, the subscript used below; another order would blame the wrong
    // figure.
    const bool blank[] = {voc, isc, none && missing(TFigure::Pmax), ff, none && missing(TFigure::u), roc, rsc};
    for (const TFigure figure : kFigures)
        if (blank[FigureIndex(figure)]) blanked.push_back(figure);
    return blanked;
}

QString SearchBoundToolTip(TFigure figure)
{
    const TFigureLabel& label = LabelOf(figure);
    const QString name = QString::fromLatin1(label.name.data(), static_cast<qsizetype>(label.name.size()));
    // The single arg() call fills both %1 markers.
    return QStringLiteral("この実行では、電流を探す範囲の上限 0.01 A に達して点の得られない電圧があったため、"
                          "%1 を求められませんでした。\n"
                          "0.01 A を超える電流の流れるセルやモジュールの %1 は、測定データにフィットしたときの"
                          "「フィットの結果」か、lumetta-sweep --exact で確かめてください。")
        .arg(name);
}
