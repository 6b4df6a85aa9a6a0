/*
 * Reads a measured curve on a worker thread and puts it on the chart as markers. OpenFile and
 * OpenText each hand a reading function to Start, which numbers the read; the worker runs
 * ReadCurve, and Finish passes the curve to Show only while that number is the newest. A density
 * curve's values are kept as read beside the markers, so that a new area can scale them afresh.
 */
#include "ui/measured/MeasuredCurve.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <system_error>
#include <utility>

#include "cell/ParameterFields.h"
#include "fit/CurveSign.h"
#include "numbertext/NumberText.h"
#include "ui/chart/Chart.h"
#include "ui/measured/FitMessages.h"

namespace {

const QString kPastedSource = QStringLiteral("貼り付けたデータ");

// The window's default area [cm^2], for a density curve shown while the S
// field holds no area the window takes.
double DefaultArea() { return ParseNumber(kDefaultParameterTexts[kAreaField]); }

} // namespace

TMeasuredCurve::TMeasuredCurve(TChart& chart, std::function<std::optional<double>()> areaField)
    : markers_(chart.AddPointSeries()), work_(*this), areaField_(std::move(areaField)), area_(DefaultArea())
{
    // Blue circles: apart from the red model curve at a glance.
    markers_->SetColor(Qt::blue);
    markers_->SetShape(TMarkerShape::Circle);
    // What the legend and the csv of the curves shown call it.
    markers_->SetName(QStringLiteral("測定データ"));
}

void TMeasuredCurve::OpenFile(const QString& path, const QString& decimalSeparator)
{
    const QFileInfo info(path);
    // The path is encoded here and captured by value, so the worker does not depend on the
    // caller's string.
    Start({info.fileName(), QDir::toNativeSeparators(path), decimalSeparator, info.absolutePath()},
          [file = QFile::encodeName(path).toStdString()] { return ReadCurveFile(file); });
}

void TMeasuredCurve::OpenText(const QString& text, const QString& decimalSeparator)
{
    Start({kPastedSource, fitmessages::ClipboardSource(), decimalSeparator, QString()},
          [bytes = text.toStdString()] { return ReadCurveText(bytes); });
}

void TMeasuredCurve::ChooseFile(QWidget* parent, const QString& decimalSeparator)
{
    const QString path =
        QFileDialog::getOpenFileName(parent, QStringLiteral("測定データを開く"), folder_,
                                     QStringLiteral("測定データ (*.csv *.tsv *.txt *.dat);;すべてのファイル (*)"));
    // A cancelled dialog gives an empty path: nothing starts and folder_ stays.
    if (path.isEmpty()) return;
    // Set before the read, so the next dialog opens here even if this file is refused.
    folder_ = QFileInfo(path).absolutePath();
    OpenFile(path, decimalSeparator);
}

TExpected<TMeasuredCurve::TReadCurve, TFitRefusal> TMeasuredCurve::ReadCurve(const TReadText& read)
{
    TCurveRead result = read();
    if (!result) return TUnexpected{std::move(result).Error()};
    TCurvePoints& points = result->points;
    // Turned into a refusal, so that an empty curve does not replace the one shown.
    if (points.empty()) return TUnexpected{TFitRefusal{.kind = TFitRefusalKind::TooFewPoints}};
    TReadCurve curve;
    curve.flipped = ApplySignRule(points, TSignRule::Auto);
    if (result->columns.density) curve.densityUnit = result->columns.currentUnit;
    // Taken from the front, so that the deque's blocks go as the vector grows.
    curve.points.reserve(points.size());
    while (!points.empty()) {
        curve.points.push_back({points.front().V, points.front().I});
        points.pop_front();
    }
    return curve;
}

void TMeasuredCurve::Start(TPendingRead pending, TReadText read)
{
    // Set before the thread starts: a read that cannot start ends in here.
    pending_ = std::move(pending);
    // A cursor already showing for an earlier read is kept for this one.
    if (!busy_) busy_.emplace();
    // A read still under way is dropped: its number is no longer the newest.
    const std::uint64_t number = ++readNumber_;
    try {
        work_.Start(
            [read = std::move(read)] { return TMeasuredOutcome<TReadCurve>::Of([&] { return ReadCurve(read); }); },
            [this, number](TMeasuredOutcome<TReadCurve> outcome) { Finish(number, std::move(outcome)); });
    } catch (const std::system_error& error) { // no thread to be had
        Finish(number, TMeasuredOutcome<TReadCurve>::Failed(error.what()));
    }
}

void TMeasuredCurve::Finish(std::uint64_t number, TMeasuredOutcome<TReadCurve> outcome)
{
    // With read 2 started while read 1 still runs, readNumber_ is 2 and the outcome of 1 ends
    // here, leaving the cursor and pending_ to read 2.
    if (!pending_ || number != readNumber_) return;
    busy_.reset();
    // A copy, since pending_ can be replaced or emptied while a box is open.
    const TPendingRead read = *pending_;
    std::optional<TReadCurve> curve = std::move(outcome).TakeOrTell([&read](const TFitRefusal& refusal) {
        return fitmessages::CannotReadText(read.boxName, refusal, read.separator);
    });
    if (curve) Show(std::move(*curve), read);
    // A read started while the box showed is under way still.
    if (number == readNumber_) pending_.reset();
    emit ReadEnded();
}

std::vector<TValuePoint> TMeasuredCurve::MarkerPoints(std::vector<TValuePoint> points) const
{
    if (!densityUnit_.empty()) {
        // A density of 0.03 A/cm^2 on 4 cm^2 is shown as 0.12 A.
        for (TValuePoint& p : points) p.y *= area_;
    }
    return points;
}

void TMeasuredCurve::Show(TReadCurve curve, const TPendingRead& read)
{
    densityUnit_ = std::move(curve.densityUnit);
    densities_.clear();
    if (!densityUnit_.empty()) {
        if (const std::optional<double> S = areaField_ ? areaField_() : std::nullopt) area_ = *S;
        // Copied before the points are moved away below.
        densities_ = curve.points;
    }
    // Needs densityUnit_ and area_ already set for this curve, as MarkerPoints reads both.
    markers_->SetPoints(MarkerPoints(std::move(curve.points)));
    count_ = markers_->Count();
    flipped_ = curve.flipped;
    source_ = read.source;
    if (!read.folder.isEmpty()) folder_ = read.folder;
    // Raised before Changed(), so that listeners comparing generations see the new one.
    ++generation_;
    emit Changed();
}

void TMeasuredCurve::Clear()
{
    if (pending_) {
        pending_.reset();
        busy_.reset();
        // The worker is not stopped; Finish turns its outcome away by the empty pending_ and this
        // raised number.
        ++readNumber_;
    }
    markers_->Clear();
    count_ = 0;
    flipped_ = false;
    densityUnit_.clear();
    densities_.clear();
    source_.clear();
    ++generation_;
    emit Changed();
}

TCurvePoints TMeasuredCurve::Points() const
{
    TCurvePoints points;
    // Read back from the markers, so a density curve's values come out already multiplied by
    // area_, in amperes.
    for (const TValuePoint& p : markers_->Points()) points.push_back({p.x, p.y});
    return points;
}

void TMeasuredCurve::SetArea(double S)
{
    // The same area makes no new generation, so a fit repeated at the same S does not take the
    // fitted curve off the chart beforehand.
    if (S == area_) return;
    area_ = S;
    // Currents do not depend on the area: markers and generation stay as they are.
    if (densityUnit_.empty()) return;
    // Scaled from the densities, not from the markers: going from 2 to 4 cm^2, 0.03 A/cm^2 becomes
    // 0.12 A, while scaling the shown 0.06 A again would give 0.24 A.
    markers_->SetPoints(MarkerPoints(densities_));
    ++generation_;
    emit Changed();
}

TCurveReading TMeasuredCurve::CurveReading() const
{
    TCurveReading reading{.signRule = TSignRule::Auto, .negated = flipped_};
    // The area is reported only where it entered the currents.
    if (!densityUnit_.empty()) {
        reading.densityUnit = densityUnit_;
        reading.area = area_;
    }
    return reading;
}
