/*
 * Turns a curve's figures into marks, from a Run's record or from an exact model's key points.
 * Both ways share the same three builders, so their texts read alike; they differ in how the
 * maximum finds its place, by a search of the Run's points or from the voltage and current given.
 */
#include "ui/mainchart/KeyPointMarks.h"

#include <cmath>
#include <optional>

#include "cell/SweepRecord.h"
#include "numbertext/NumberText.h"

namespace {

QString Number(double value, const QString& separator)
{
    return QString::fromStdString(FormatResult(value, separator.toStdString()));
}

TKeyMark IscMark(double isc, const QString& separator)
{
    // Current counts as positive into the cell, so an Isc of 0.003 A is marked at I = -0.003 while
    // its text keeps the positive figure.
    return {0, -isc, QStringLiteral("Isc = %1 A").arg(Number(isc, separator))};
}

TKeyMark VocMark(double voc, const QString& separator)
{
    return {voc, 0, QStringLiteral("Voc = %1 V").arg(Number(voc, separator))};
}

TKeyMark MaximumMark(double pmax, double V, double I, const QString& separator)
{
    return {V, I,
            QStringLiteral("Pmax = %1 W (V = %2 V, I = %3 A)")
                .arg(Number(pmax, separator), Number(V, separator), Number(I, separator))};
}

} // namespace

std::vector<TKeyMark> SweepKeyMarks(const TSweepRecord& run, const QString& decimalSeparator)
{
    std::vector<TKeyMark> marks;
    if (const std::optional<double>& isc = run.Figure(TFigure::Isc); isc && std::isfinite(*isc))
        marks.push_back(IscMark(*isc, decimalSeparator));
    if (const std::optional<double>& voc = run.Figure(TFigure::Voc); voc && std::isfinite(*voc))
        marks.push_back(VocMark(*voc, decimalSeparator));
    // The figure is |V·I| of one point that delivers power; the first such
    // point is the one the sweep kept.
    if (const std::optional<double>& pmax = run.Figure(TFigure::Pmax); pmax && *pmax > 0) {
        for (const TSweepRecord::TPoint& p : run.Points()) {
            // Compared without a tolerance: a point at 0.5 V and -0.003 A matches only the very
            // double that this product gives. A figure rounded or computed in another way would
            // match no point, and the maximum would go unmarked.
            if (p.I < 0 && std::fabs(p.I * p.V) == *pmax) {
                marks.push_back(MaximumMark(*pmax, p.V, p.I, decimalSeparator));
                break;
            }
        }
    }
    return marks;
}

std::vector<TKeyMark> ExactKeyMarks(const TKeyPoints& points, const QString& decimalSeparator)
{
    std::vector<TKeyMark> marks;
    if (points.Isc) marks.push_back(IscMark(*points.Isc, decimalSeparator));
    if (points.Voc) marks.push_back(VocMark(*points.Voc, decimalSeparator));
    if (points.Pmax && points.Vmp && points.Imp)
        marks.push_back(MaximumMark(*points.Pmax, *points.Vmp, -*points.Imp, decimalSeparator));
    return marks;
}
