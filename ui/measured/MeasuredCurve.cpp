#include "ui/measured/MeasuredCurve.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMetaObject>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "fit/CurveSign.h"
#include "fit/FitError.h"
#include "ui/desktop/AppBoxes.h"
#include "ui/mainchart/ChartToolTip.h"
#include "ui/measured/FitMessages.h"
#include "ui/mainchart/MainChartDesign.h"
#include "ui/chart/Chart.h"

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

// Runs on a worker thread: touches nothing but its arguments.
template <typename TRead>
TMeasuredRead ReadMeasured(TRead read, const std::string& localeSeparator)
{
    TMeasuredRead result;
    try {
        TCurvePoints points = ReadEitherSeparator(read, localeSeparator);
        if (points.empty()) {
            TFitRefusal none{TFitRefusalKind::TooFewPoints};
            throw EFitError(none);
        }
        result.flipped = CurrentFalls(points);
        if (result.flipped) FlipCurrentSign(points);
        // Taken from the front, so that the deque's blocks go as the vector grows.
        result.points.reserve(points.size());
        while (!points.empty()) {
            result.points.push_back({points.front().V, points.front().I});
            points.pop_front();
        }
    } catch (const EFitError& error) {
        result.points = {};
        result.refusal = error.Refusal();
    } catch (const std::exception& error) {
        result.points = {};
        result.failure = error.what();
    }
    return result;
}

TCurveReadOptions WithSeparator(const std::string& separator)
{
    TCurveReadOptions options;
    options.decimalSeparator = separator;
    return options;
}

} // namespace

TMeasuredCurve::TMeasuredCurve(TChart& chart, TChartToolTip& toolTip)
    : chart_(chart), toolTip_(toolTip), markers_(chart.AddPointSeries()),
      mailbox_(std::make_shared<TMailbox>(this))
{
    // Blue circles: apart from the red model curve at a glance.
    markers_->SetColor(Qt::blue);
    markers_->SetShape(TMarkerShape::Circle);
}

TMeasuredCurve::~TMeasuredCurve()
{
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->owner = nullptr;
}

void TMeasuredCurve::OpenFile(const QString& path, const QString& decimalSeparator)
{
    const std::string file = QFile::encodeName(path).toStdString();
    Start(QFileInfo(path).fileName(), QDir::toNativeSeparators(path), [file, separator = decimalSeparator.toStdString()] {
        return ReadMeasured([&file](const std::string& s) { return ReadCurveFile(file, WithSeparator(s)); },
                            separator);
    });
    readingSeparator_ = decimalSeparator;
    readingFolder_ = QFileInfo(path).absolutePath();
}

void TMeasuredCurve::OpenText(const QString& text, const QString& decimalSeparator)
{
    Start(kPastedSource, fitmessages::ClipboardSource(),
          [bytes = text.toStdString(), separator = decimalSeparator.toStdString()] {
              return ReadMeasured([&bytes](const std::string& s) { return ReadCurveText(bytes, WithSeparator(s)); },
                                  separator);
          });
    readingSeparator_ = decimalSeparator;
    readingFolder_.clear();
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

void TMeasuredCurve::Start(const QString& source, const QString& boxName, std::function<TMeasuredRead()> read)
{
    readingSource_ = source;
    readingBoxName_ = boxName;
    if (!busy_) busy_.emplace();
    reading_ = true;
    // A read still under way is dropped: its number is no longer the newest.
    const std::uint64_t number = ++readNumber_;
    auto work = [mailbox = mailbox_, number, read = std::move(read)] {
        auto result = std::make_shared<TMeasuredRead>(read());
        // Under the lock the owner cannot be destroyed; an event posted to it
        // and not yet delivered goes with it.
        const std::lock_guard lock(mailbox->mutex);
        if (!mailbox->owner) return;
        QMetaObject::invokeMethod(
            mailbox->owner,
            [owner = mailbox->owner, number, result] { owner->Finish(number, std::move(*result)); },
            Qt::QueuedConnection);
    };
    try {
        std::thread(std::move(work)).detach();
    } catch (const std::system_error& error) { // no thread to be had
        Finish(number, TMeasuredRead{{}, false, std::nullopt, error.what()});
    }
}

void TMeasuredCurve::Finish(std::uint64_t number, TMeasuredRead read)
{
    if (!reading_ || number != readNumber_) return;
    busy_.reset();
    if (read.refusal) {
        appboxes::ShowWarning(fitmessages::CannotReadText(readingBoxName_, *read.refusal, readingSeparator_));
    } else if (!read.failure.empty()) {
        appboxes::ShowExceptionMessage(read.failure);
    } else {
        Show(std::move(read));
    }
    reading_ = false;
    emit ReadEnded();
}

void TMeasuredCurve::Show(TMeasuredRead read)
{
    markers_->SetPoints(std::move(read.points));
    count_ = markers_->Count();
    flipped_ = read.flipped;
    source_ = readingSource_;
    if (!readingFolder_.isEmpty()) folder_ = readingFolder_;
    ++generation_;
    toolTip_.SetMeasuredCurve(source_, count_, flipped_);
    const TValueBox view{chart_.BottomAxis().Minimum(), chart_.BottomAxis().Maximum(), chart_.LeftAxis().Minimum(),
                         chart_.LeftAxis().Maximum()};
    for (const TValuePoint& p : markers_->Points()) {
        if (InBox(p, view)) continue;
        ShowAllData(chart_);
        break;
    }
    emit Changed();
}

void TMeasuredCurve::Clear()
{
    if (reading_) {
        reading_ = false;
        busy_.reset();
        ++readNumber_;
    }
    markers_->Clear();
    count_ = 0;
    flipped_ = false;
    source_.clear();
    ++generation_;
    toolTip_.ClearMeasuredCurve();
    emit Changed();
}

TCurvePoints TMeasuredCurve::Points() const
{
    TCurvePoints points;
    for (const TValuePoint& p : markers_->Points()) points.push_back({p.x, p.y});
    return points;
}
