#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fit/CurveReading.h"
#include "fit/CurveText.h"
#include "ui/chart/ChartGeometry.h"
#include "ui/desktop/BusyCursor.h"
#include "ui/measured/BackgroundWork.h"
#include "ui/measured/MeasuredOutcome.h"

class QWidget;
class TChart;
class TPointSeries;

// A measured I-V curve shown over the model: read from a file or the
// clipboard's text by the reader lumetta-fit uses (fit/CurveText.h, with
// its bounds and refusals) and drawn as markers on the chart. It stays
// through Run and Clear and goes only with Clear() or another curve. Changed()
// tells whoever names the curve or keeps it in view.
//
// Reading runs in the background, so that a file of ten million lines never
// freezes the window; the busy cursor shows meanwhile. Only the newest read
// counts. Each read has a thread of its own that nothing waits for: a named
// pipe with no writer blocks its open, and a silent pipe its reads, for as
// long as they like, and the window must still quit. Columns and decimal
// marks follow the reader's one rule, whatever the locale. A curve whose
// current falls as the voltage rises is read with the other sign
// (TSignRule::Auto, fit/CurveSign.h) and says so (Flipped). A current
// density is shown times the cell's area: the S field's when the curve is
// shown, and the fit's from SetArea() on. A curve that cannot be read
// changes nothing: the warning box names the file or the clipboard and the
// reason.
class TMeasuredCurve : public QObject {
    Q_OBJECT

public:
    // Draws on `chart` with a marker series of its own, added now; `chart`
    // must outlive this object. `areaField` gives the S field's area [cm^2]
    // when it holds one the window takes, for a density curve shown; without
    // one, the default area.
    explicit TMeasuredCurve(TChart& chart, std::function<std::optional<double>()> areaField = {});
    TMeasuredCurve(const TMeasuredCurve&) = delete;
    TMeasuredCurve& operator=(const TMeasuredCurve&) = delete;

    // Starts reading the file at `path` (as the user names it). Its name
    // becomes the curve's Source(); its path names it in a box.
    void OpenFile(const QString& path, const QString& decimalSeparator);
    // Starts reading text from the clipboard, named 貼り付けたデータ.
    void OpenText(const QString& text, const QString& decimalSeparator);
    // Asks for a file with the open dialog over `parent`, starting in the
    // folder of the last file chosen there or shown (dropped, say), and
    // starts reading it.
    void ChooseFile(QWidget* parent, const QString& decimalSeparator);
    // Removes the markers; a read under way is dropped.
    void Clear();
    // The area S [cm^2, > 0] a density curve's currents are shown and
    // fitted with: redraws its markers (a new Generation()) when it changes
    // them.
    void SetArea(double S);

    bool Shown() const { return count_ > 0; }
    bool Reading() const { return pending_.has_value(); }
    // The file's name, or 貼り付けたデータ.
    const QString& Source() const { return source_; }
    bool Flipped() const { return flipped_; }
    // How the points' currents were taken: the sign rule, and a density
    // times the area; what the fit's reports state.
    TCurveReading CurveReading() const;
    int Count() const { return count_; }
    // The points shown, in the order read, in the window's convention.
    TCurvePoints Points() const;
    // Changes whenever another curve is shown or the curve is cleared.
    std::uint64_t Generation() const { return generation_; }
    const TPointSeries& Markers() const { return *markers_; }

signals:
    // Another curve is shown (Shown(), with its Source(), Count(), Flipped()
    // and Markers()), or the curve was cleared.
    void Changed();
    // A read ended: its curve is shown, or its box was closed.
    void ReadEnded();

private:
    // A read under way, as it was asked for.
    struct TPendingRead {
        QString source;    // the name the tooltip will show
        QString boxName;   // the name a box uses: the path as the user knows it
        QString separator; // the locale's decimal separator, for the box's numbers
        QString folder;    // the file's folder, empty for the clipboard
    };
    // What a read gives: the points in the window's (load) convention,
    // currents in amperes or densities in A/cm^2.
    struct TReadCurve {
        std::vector<TValuePoint> points;
        bool flipped = false;    // the current fell with the voltage and was negated
        std::string densityUnit; // the header's density unit, "" for currents
    };
    // Reads the file or the text; runs on the read's own thread.
    using TReadText = std::function<TCurveRead()>;

    // The curve `read` gives, in the window's convention, or the refusal.
    // Runs on the read's thread: touches nothing but its argument.
    static TExpected<TReadCurve, TFitRefusal> ReadCurve(const TReadText& read);
    // The markers' points: the densities times the area, or the currents.
    std::vector<TValuePoint> MarkerPoints(std::vector<TValuePoint> points) const;
    void Start(TPendingRead pending, TReadText read);
    void Finish(std::uint64_t number, TMeasuredOutcome<TReadCurve> outcome);
    void Show(TReadCurve curve, const TPendingRead& read);

    TPointSeries* markers_;
    TBackgroundWork work_;         // a read outliving the window ends unheard
    std::uint64_t readNumber_ = 0; // of the newest read started
    std::optional<TBusyCursor> busy_;
    std::optional<TPendingRead> pending_; // from Start until its curve or box
    QString source_;
    bool flipped_ = false;
    std::function<std::optional<double>()> areaField_;
    double area_;                        // [cm^2] a density curve is shown and fitted with
    std::string densityUnit_;            // of the curve shown, "" for currents
    std::vector<TValuePoint> densities_; // [A/cm^2] of a density curve shown
    int count_ = 0;
    std::uint64_t generation_ = 0;
    QString folder_; // of the last file chosen in the open dialog or shown
};
