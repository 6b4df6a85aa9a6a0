#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fit/CurveText.h"
#include "fit/FitDiagnostics.h"
#include "ui/desktop/BusyCursor.h"
#include "ui/chart/ChartGeometry.h"

class QWidget;
class TChart;
class TChartToolTip;
class TPointSeries;

// What a read in the background ends with: the points, in the window's
// (load) convention, or why there are none.
struct TMeasuredRead {
    std::vector<TValuePoint> points;
    bool flipped = false; // the current fell with the voltage and was negated
    std::optional<TFitRefusal> refusal;
    std::string failure; // another exception's message (memory ran out)
};

// A measured I-V curve shown over the model: read from a file or the
// clipboard's text by the reader lumetta-fit uses (fit/CurveText.h, with
// its bounds and refusals), drawn as markers on the chart, named in the
// chart's tooltip. It stays through Run and Clear and goes only with
// Clear() or another curve.
//
// Reading runs in the background, so that a file of ten million lines never
// freezes the window; the busy cursor shows meanwhile. Only the newest read
// counts. Each read has a thread of its own that nothing waits for: a named
// pipe with no writer blocks its open, and a silent pipe its reads, for as
// long as they like, and the window must still quit. Numbers are read with "." first and, where that fails, with the
// locale's separator. A curve whose current falls as the voltage rises is
// read with the other sign (fit/CurveSign.h) and says so. When a point lies
// outside the view, the view is fitted to the curve and the points, as
// 全体を表示 does. A curve that cannot be read changes nothing: the warning
// box names the file or the clipboard and the reason.
class TMeasuredCurve : public QObject {
    Q_OBJECT

public:
    // Draws on `chart` with a marker series of its own, added now, and names
    // the curve in `toolTip`; both must outlive this object.
    TMeasuredCurve(TChart& chart, TChartToolTip& toolTip);
    ~TMeasuredCurve() override;
    TMeasuredCurve(const TMeasuredCurve&) = delete;
    TMeasuredCurve& operator=(const TMeasuredCurve&) = delete;

    // Starts reading the file at `path` (as the user names it). Its name
    // stands in the tooltip, its path in the box.
    void OpenFile(const QString& path, const QString& decimalSeparator);
    // Starts reading text from the clipboard, named 貼り付けたデータ.
    void OpenText(const QString& text, const QString& decimalSeparator);
    // Asks for a file with the open dialog over `parent`, starting in the
    // folder of the last file chosen there or shown (dropped, say), and
    // starts reading it.
    void ChooseFile(QWidget* parent, const QString& decimalSeparator);
    // Removes the markers and the tooltip's line; a read under way is dropped.
    void Clear();

    bool Shown() const { return count_ > 0; }
    bool Reading() const { return reading_; }
    // The file's name, or 貼り付けたデータ.
    const QString& Source() const { return source_; }
    bool Flipped() const { return flipped_; }
    int Count() const { return count_; }
    // The points shown, in the order read, in the window's convention.
    TCurvePoints Points() const;
    // Changes whenever another curve is shown or the curve is cleared.
    std::uint64_t Generation() const { return generation_; }
    const TPointSeries& Markers() const { return *markers_; }

signals:
    // Another curve is shown, or the curve was cleared.
    void Changed();
    // A read ended: its curve is shown, or its box was closed.
    void ReadEnded();

private:
    void Start(const QString& source, const QString& boxName, std::function<TMeasuredRead()> read);
    void Finish(std::uint64_t number, TMeasuredRead read);
    void Show(TMeasuredRead read);

    // Where a read's thread leaves its result: the owner while it lives,
    // null after, so that a read outliving the window ends unheard.
    struct TMailbox {
        explicit TMailbox(TMeasuredCurve* o) : owner(o) {}
        std::mutex mutex;
        TMeasuredCurve* owner;
    };

    TChart& chart_;
    TChartToolTip& toolTip_;
    TPointSeries* markers_;
    std::shared_ptr<TMailbox> mailbox_;
    std::uint64_t readNumber_ = 0; // of the newest read started
    std::optional<TBusyCursor> busy_;
    bool reading_ = false; // from Start until its curve or box
    // The read under way: the name the tooltip will show and the one the box uses.
    QString readingSource_, readingBoxName_, readingSeparator_;
    QString readingFolder_; // the file's folder, empty for the clipboard
    QString source_;
    bool flipped_ = false;
    int count_ = 0;
    std::uint64_t generation_ = 0;
    QString folder_; // of the last file chosen in the open dialog or shown
};
