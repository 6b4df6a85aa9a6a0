#include "ui/measured/MeasuredCurve.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <system_error>
#include <utility>

#include "fit/CurveSign.h"
#include "fit/FitError.h"
#include "ui/chart/Chart.h"
#include "ui/measured/FitMessages.h"

namespace {

const QString kPastedSource = QStringLiteral("貼り付けたデータ");

// Refusals of a text whose numbers may have been written with the other
// decimal separator.
bool MaySeparateOtherwise(const TFitRefusal& refusal)
{
    return refusal.kind == TFitRefusalKind::FieldCount || refusal.kind == TFitRefusalKind::NotANumber;
}

// Reads with "." and, when that fails as another separator would make it
// fail, with the locale's; of two refusals the one that read further stands.
// `read` takes the separator and throws EFitError.
template <typename TRead>
TCurvePoints ReadEitherSeparator(TRead read, const std::string& localeSeparator)
{
    try {
        return read(std::string("."));
    } catch (const EFitError& withPoint) {
        if (localeSeparator == "." || !MaySeparateOtherwise(withPoint.Refusal())) throw;
        try {
            return read(localeSeparator);
        } catch (const EFitError& withLocale) {
            if (withLocale.Refusal().line > withPoint.Refusal().line) throw;
            throw withPoint;
        }
    }
}

TCurveReadOptions WithSeparator(const std::string& separator)
{
    TCurveReadOptions options;
    options.decimalSeparator = separator;
    return options;
}

} // namespace

TMeasuredCurve::TMeasuredCurve(TChart& chart) : markers_(chart.AddPointSeries()), work_(*this)
{
    // Blue circles: apart from the red model curve at a glance.
    markers_->SetColor(Qt::blue);
    markers_->SetShape(TMarkerShape::Circle);
    markers_->SetName(QStringLiteral("測定データ"));
}

void TMeasuredCurve::OpenFile(const QString& path, const QString& decimalSeparator)
{
    const QFileInfo info(path);
    Start({info.fileName(), QDir::toNativeSeparators(path), decimalSeparator, info.absolutePath()},
          [file = QFile::encodeName(path).toStdString()](const std::string& separator) {
              return ReadCurveFile(file, WithSeparator(separator));
          });
}

void TMeasuredCurve::OpenText(const QString& text, const QString& decimalSeparator)
{
    Start({kPastedSource, fitmessages::ClipboardSource(), decimalSeparator, QString()},
          [bytes = text.toStdString()](const std::string& separator) {
              return ReadCurveText(bytes, WithSeparator(separator));
          });
}

void TMeasuredCurve::ChooseFile(QWidget* parent, const QString& decimalSeparator)
{
    const QString path =
        QFileDialog::getOpenFileName(parent, QStringLiteral("測定データを開く"), folder_,
                                     QStringLiteral("測定データ (*.csv *.tsv *.txt *.dat);;すべてのファイル (*)"));
    if (path.isEmpty()) return;
    folder_ = QFileInfo(path).absolutePath();
    OpenFile(path, decimalSeparator);
}

TMeasuredCurve::TReadCurve TMeasuredCurve::ReadCurve(const TReadText& read, const std::string& localeSeparator)
{
    TCurvePoints points = ReadEitherSeparator(read, localeSeparator);
    if (points.empty()) throw EFitError({.kind = TFitRefusalKind::TooFewPoints});
    TReadCurve curve;
    curve.flipped = CurrentFalls(points);
    if (curve.flipped) FlipCurrentSign(points);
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
    const std::string separator = pending.separator.toStdString();
    // Set before the thread starts: a read that cannot start ends in here.
    pending_ = std::move(pending);
    if (!busy_) busy_.emplace();
    // A read still under way is dropped: its number is no longer the newest.
    const std::uint64_t number = ++readNumber_;
    try {
        work_.Start(
            [read = std::move(read), separator] {
                return TMeasuredOutcome<TReadCurve>::Of([&] { return ReadCurve(read, separator); });
            },
            [this, number](TMeasuredOutcome<TReadCurve> outcome) { Finish(number, std::move(outcome)); });
    } catch (const std::system_error& error) { // no thread to be had
        Finish(number, TMeasuredOutcome<TReadCurve>::Failed(error.what()));
    }
}

void TMeasuredCurve::Finish(std::uint64_t number, TMeasuredOutcome<TReadCurve> outcome)
{
    if (!pending_ || number != readNumber_) return;
    busy_.reset();
    const TPendingRead read = *pending_;
    std::optional<TReadCurve> curve = std::move(outcome).TakeOrTell([&read](const TFitRefusal& refusal) {
        return fitmessages::CannotReadText(read.boxName, refusal, read.separator);
    });
    if (curve) Show(std::move(*curve), read);
    // A read started while the box showed is under way still.
    if (number == readNumber_) pending_.reset();
    emit ReadEnded();
}

void TMeasuredCurve::Show(TReadCurve curve, const TPendingRead& read)
{
    markers_->SetPoints(std::move(curve.points));
    count_ = markers_->Count();
    flipped_ = curve.flipped;
    source_ = read.source;
    if (!read.folder.isEmpty()) folder_ = read.folder;
    ++generation_;
    emit Changed();
}

void TMeasuredCurve::Clear()
{
    if (pending_) {
        pending_.reset();
        busy_.reset();
        ++readNumber_;
    }
    markers_->Clear();
    count_ = 0;
    flipped_ = false;
    source_.clear();
    ++generation_;
    emit Changed();
}

TCurvePoints TMeasuredCurve::Points() const
{
    TCurvePoints points;
    for (const TValuePoint& p : markers_->Points()) points.push_back({p.x, p.y});
    return points;
}
