#include "ui/chart/AxisLabels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "numbertext/NumberText.h"

namespace {

constexpr double kStepSlack = 1e-9;        // relative; absorbs binary noise in k·step
constexpr double kLabelRoom = 1.1;         // each label needs its size plus 10 %
constexpr int kMaxStepTries = 64;          // ~21 decades; a start near range/length needs ~15
constexpr int kMaxMeasuredLabels = 100000; // beyond any screen, whatever its size
constexpr double kScientificFrom = 1e18;
constexpr int kThousandths = 3;      // decimals of the "#,##0.###" pattern
constexpr int kMaxFixedDecimals = 6; // as many as a result field shows; finer steps take the E form
constexpr int kStepDigits = 6;       // a step's significant digits, without its binary noise (3 × 0.1 is 0.3)
constexpr int kMaxSignificant = 17;  // enough to tell any two doubles apart

constexpr double kMantissas[] = {1, 2, 5};

// Half the range: finite for any finite ends, even -DBL_MAX to DBL_MAX.
double HalfRange(double minimum, double maximum) { return maximum * 0.5 - minimum * 0.5; }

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

void StripTrailingZeros(std::string& digits) { digits.erase(digits.find_last_not_of('0') + 1); }

// A magnitude (> 0, finite) exactly rounded to `significant` digits: the
// digits without a point, the first standing for 10^exponent.
struct TDecimal {
    std::string digits;
    int exponent;
};

TDecimal Rounded(double magnitude, int significant)
{
    char buffer[64];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, significant - 1).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    TDecimal decimal{std::string(1, text[0]), 0};
    if (e > 1) decimal.digits.append(text.substr(2, e - 2));
    const std::size_t exponentAt = e + (text[e + 1] == '+' ? 2 : 1);
    std::from_chars(text.data() + exponentAt, text.data() + text.size(), decimal.exponent);
    return decimal;
}

// "-" before a label whose written value is not zero.
QString Signed(double value, QString text)
{
    if (value < 0 && text != QStringLiteral("0")) text.prepend(u'-');
    return text;
}

// |value| < 1e18 with at most `decimals` decimals, exactly rounded, trailing
// zeros dropped.
QString FixedLabel(double value, int decimals, const TLabelSeparators& separators)
{
    char buffer[64];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals).ptr;
    const std::string text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t point = std::min(text.find('.'), text.size());
    std::string fraction = text.substr(std::min(point + 1, text.size()));
    StripTrailingZeros(fraction);
    QString out = Grouped(text.substr(0, point), separators.group);
    if (!fraction.empty()) out += separators.decimal + QString::fromStdString(fraction);
    return Signed(value, out);
}

// The E form with digits down to the place 10^lastPlace: "1.5E-7".
QString ScientificLabel(double value, int lastPlace, const TLabelSeparators& separators)
{
    if (value == 0) return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    const int exponent = Rounded(magnitude, kMaxSignificant).exponent;
    const int significant = std::clamp(exponent - lastPlace + 1, 1, kMaxSignificant);
    TDecimal decimal = Rounded(magnitude, significant);
    StripTrailingZeros(decimal.digits);
    QString out(QLatin1Char(decimal.digits[0]));
    if (decimal.digits.size() > 1) out += separators.decimal + QString::fromStdString(decimal.digits.substr(1));
    return Signed(value, out + QStringLiteral("E") + QString::number(decimal.exponent));
}

bool LabelsFit(double minimum, double maximum, double step, double lengthPx, const TLabelSize& labelSizePx,
               double gapPx)
{
    const double count = LabelCount(minimum, maximum, step);
    // More labels than pixels never fit, whatever they measure.
    if (!(count <= lengthPx + 1) || count > kMaxMeasuredLabels) return false;
    // Multiples of a step finer than the spacing of doubles at the range's
    // ends would not differ.
    const double largest = std::max(std::fabs(minimum), std::fabs(maximum));
    if (step < largest - std::nextafter(largest, 0.0)) return false;
    const std::vector<double> values = LabelValues(minimum, maximum, step, kMaxMeasuredLabels);
    const double spacingPx = step * 0.5 / HalfRange(minimum, maximum) * lengthPx;
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double sizes = (labelSizePx(values[i - 1], step) + labelSizePx(values[i], step)) / 2;
        const double needed = std::max(sizes * kLabelRoom, sizes + gapPx);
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

double ChooseLabelStep(double minimum, double maximum, double increment, double lengthPx, const TLabelSize& labelSizePx,
                       double gapPx)
{
    const double halfRange = HalfRange(minimum, maximum);
    if (!(halfRange > 0) || !std::isfinite(halfRange) || !(lengthPx >= 1) || !std::isfinite(lengthPx)) return 0;
    // Steps finer than one label a pixel never fit: start at the first that
    // might, or at the smallest double where that is below it.
    double step = LabelStepAtOrBelow(std::max(halfRange / lengthPx * 2, std::numeric_limits<double>::denorm_min()));
    if (increment > step) step = increment;
    for (int i = 0; i < kMaxStepTries; ++i) {
        if (LabelsFit(minimum, maximum, step, lengthPx, labelSizePx, gapPx)) return step;
        const double next = NextLabelStep(step);
        if (!std::isfinite(next)) break;
        step = next;
    }
    return step;
}

int StepDigitPlace(double step)
{
    if (!(step > 0) || !std::isfinite(step)) return 0;
    TDecimal decimal = Rounded(step, kStepDigits);
    StripTrailingZeros(decimal.digits);
    return decimal.exponent - static_cast<int>(decimal.digits.size()) + 1;
}

QString FormatAxisLabel(double value, const TLabelSeparators& separators)
{
    if (!std::isfinite(value) || std::fabs(value) >= kScientificFrom)
        return QString::fromStdString(FormatResult(value, separators.decimal.toStdString()));
    return FixedLabel(value, kThousandths, separators);
}

QString AxisLabelText(double value, double step, TLabelPrecision precision, const TLabelSeparators& separators)
{
    if (precision == TLabelPrecision::Thousandths || !(step > 0) || !std::isfinite(step) || !std::isfinite(value))
        return FormatAxisLabel(value, separators);
    const int place = StepDigitPlace(step);
    if (-place <= kMaxFixedDecimals && std::fabs(value) < kScientificFrom)
        return FixedLabel(value, std::max(0, -place), separators);
    return ScientificLabel(value, place, separators);
}

namespace {

// Decades a log axis labels at most; beyond the double range anyway.
constexpr int kMaxDecadeStep = 1000;
// A power of ten within this many decades of a range's end counts as inside.
constexpr double kDecadeSlack = 1e-9;

} // namespace

int ChooseDecadeStep(double minimum, double maximum, double lengthPx, double labelSizePx, double gapPx)
{
    if (!(minimum > 0) || !(minimum < maximum) || !std::isfinite(maximum) || !(lengthPx >= 1)) return 0;
    const double pxPerDecade = lengthPx / (std::log10(maximum) - std::log10(minimum));
    const double needed = std::max(labelSizePx * kLabelRoom, labelSizePx + gapPx);
    for (int step = 1; step <= kMaxDecadeStep; step = static_cast<int>(NextLabelStep(step)))
        if (step * pxPerDecade >= needed) return step;
    return kMaxDecadeStep;
}

std::vector<int> DecadeExponents(double minimum, double maximum, int decades)
{
    std::vector<int> exponents;
    if (!(minimum > 0) || !(minimum < maximum) || !std::isfinite(maximum) || decades <= 0) return exponents;
    const int top = static_cast<int>(std::floor(std::log10(maximum) + kDecadeSlack));
    const double bottom = std::log10(minimum) - kDecadeSlack;
    // The largest multiple of the step at or below the top.
    int k = top - ((top % decades) + decades) % decades;
    for (; k >= bottom; k -= decades) exponents.push_back(k);
    return exponents;
}

QString DecadeLabelText(int exponent) { return QStringLiteral("1E%1").arg(exponent); }
