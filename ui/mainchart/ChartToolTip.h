#pragma once

#include <QString>
#include <optional>

class QWidget;

// The main chart's tooltip: how the mouse and the keyboard zoom, pan and open
// the chart's menu, and, while a measured curve is shown beside the model,
// where it came from and how many points it has. Each setter stores and
// shows the new text on the chart at once.
class TChartToolTip {
public:
    // Shows the text on `chart`, which must outlive this object.
    explicit TChartToolTip(QWidget& chart);

    // `source` names the curve as the user knows it: a file's name, or
    // 貼り付けたデータ for the clipboard; `points` is how many it has (>= 0);
    // `remark`, when not empty, is a sentence about how it was read (that its
    // current was read with the other sign), shown on a line of its own.
    void SetMeasuredCurve(const QString& source, int points, const QString& remark = {});
    void ClearMeasuredCurve();

    QString Text() const;

private:
    struct TMeasured {
        QString source;
        int points;
        QString remark;
    };

    void Show();

    QWidget& chart_;
    std::optional<TMeasured> measured_;
};
