#include "ui/chart/AxisLabels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "numbertext/NumberText.h"

namespace {

constexpr double kStepSlack = 1e-9;       // relative; absorbs binary noise in k·step
constexpr double kLabelRoom = 1.1;        // each label needs its size plus 10 %
constexpr int kMaxStepTries = 64;         // ~21 decades; a start near range/length needs ~15
constexpr int kMaxMeasuredLabels = 100000; // beyond any screen, whatever its size
constexpr double kScientificFrom = 1e18;
constexpr double kFractionLimit = 1e15;   // above this, a double has no thousandths left

constexpr double kMantissas[] = {1, 2, 5};

// Half the range: finite for any finite ends, even -DBL_MAX to DBL_MAX.
double HalfRange(double minimum, double maximum)
{
    return maximum * 0.5 - minimum * 0.5;
}

// The separator between groups of three digits.
QString Grouped(const std::string& digits, const QString& separator)
{
    QString out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += QLatin1Char(digits[i]);
    }
    return out;
}

bool LabelsFit(double minimum, double maximum, double step, double lengthPx,
               const std::function<double(double)>& labelSizePx)
{
    const double count = LabelCount(minimum, maximum, step);
    // More labels than pixels never fit, whatever they measure.
    if (!(count <= lengthPx + 1) || count > kMaxMeasuredLabels) return false;
    const std::vector<double> values = LabelValues(minimum, maximum, step, kMaxMeasuredLabels);
    const double spacingPx = step * 0.5 / HalfRange(minimum, maximum) * lengthPx;
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double needed = (labelSizePx(values[i - 1]) + labelSizePx(values[i])) / 2 * kLabelRoom;
        if (!(needed <= spacingPx)) return false;
    }
    return true;
}

} // namespace

double NextLabelStep(double step)
{
    if (!(step > 0) || !std::isfinite(step)) return INFINITY;
    const double decade = std::floor(std::log10(step));
    for (double d = decade; d <= decade + 1; ++d) {
        for (double m : kMantissas) {
            const double candidate = m * std::pow(10.0, d);
            if (candidate > step * (1 + kStepSlack)) return candidate;
        }
    }
    return 10 * std::pow(10.0, decade + 1);
}

double LabelStepAtOrBelow(double value)
{
    if (!(value > 0) || !std::isfinite(value)) return value;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    if (!(power > 0)) return value; // below the smallest double of the sequence
    for (double m : {5.0, 2.0, 1.0})
        if (m * power <= value * (1 + kStepSlack)) return m * power;
    return power / 2; // log10 rounded up across a decade boundary
}

double LabelCount(double minimum, double maximum, double step)
{
    const double first = std::floor(maximum / step + kStepSlack);
    const double last = std::ceil(minimum / step - kStepSlack);
    return std::max(0.0, first - last + 1);
}

std::vector<double> LabelValues(double minimum, double maximum, double step, int limit)
{
    const double count = LabelCount(minimum, maximum, step);
    if (!(count <= limit)) return {};
    const double first = std::floor(maximum / step + kStepSlack);
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < static_cast<int>(count); ++i) values.push_back((first - i) * step);
    return values;
}

double ChooseLabelStep(double minimum, double maximum, double increment, double lengthPx,
                       const std::function<double(double)>& labelSizePx)
{
    const double halfRange = HalfRange(minimum, maximum);
    if (!(halfRange > 0) || !std::isfinite(halfRange) || !(lengthPx >= 1) || !std::isfinite(lengthPx)) return 0;
    // Steps finer than one label a pixel never fit: start at the first that might.
    double step = LabelStepAtOrBelow(halfRange / lengthPx * 2);
    if (increment > step) step = increment;
    for (int i = 0; i < kMaxStepTries; ++i) {
        if (LabelsFit(minimum, maximum, step, lengthPx, labelSizePx)) return step;
        const double next = NextLabelStep(step);
        if (!std::isfinite(next)) break;
        step = next;
    }
    return step;
}

QString FormatAxisLabel(double value, const TLabelSeparators& separators)
{
    if (!std::isfinite(value) || std::fabs(value) >= kScientificFrom)
        return QString::fromStdString(FormatResult(value, separators.decimal.toStdString()));
    std::string integer;
    long long thousandths = 0;
    if (std::fabs(value) < kFractionLimit) {
        const long long rounded = std::llround(std::fabs(value) * 1000);
        integer = std::to_string(rounded / 1000);
        thousandths = rounded % 1000;
    } else {
        integer = std::to_string(static_cast<long long>(std::fabs(value)));
    }
    QString text = Grouped(integer, separators.group);
    if (thousandths != 0) {
        std::string fraction = std::to_string(thousandths + 1000).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += separators.decimal + QString::fromStdString(fraction);
    }
    if (value < 0 && text != QStringLiteral("0")) text.prepend(u'-');
    return text;
}
