// Writes a PNG of one column of a lumetta-sweep study against another, read
// from the study's csv, drawn by the program's own chart widget offscreen:
// 480 × 360 pixels, a red line through the rows in the order of X. Rows with
// an error or an empty cell in either column are left out.
//   lumetta_render_study <study.csv> <out.png> [X column [Y column]]
// The columns default to Rs and FF; they are named as in the csv header.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <QFont>
#include <QPixmap>
#include <QString>

#include "tools/PictureProgram.h"
#include "ui/chart/Chart.h"

namespace {

// The fields of a csv line as RFC 4180 writes them; no field spans lines.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += '"', ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::optional<std::size_t> ColumnOf(const std::vector<std::string>& header, const std::string& name)
{
    const auto it = std::find(header.begin(), header.end(), name);
    if (it == header.end()) return std::nullopt;
    return static_cast<std::size_t>(it - header.begin());
}

// A parameter column's unit for the axis title; figure columns carry theirs.
QString AxisTitle(const std::string& column)
{
    const std::pair<const char*, const char*> kUnits[] = {{"S", " [cm²]"}, {"Jo", " [A/cm²]"}, {"Jph", " [A/cm²]"},
                                                          {"Rs", " [Ω]"},  {"Rsh", " [Ω]"},    {"T", " [K]"}};
    QString title = QString::fromStdString(column);
    for (const auto& [name, unit] : kUnits) {
        if (column == name) title += QString::fromUtf8(unit);
    }
    return title.replace(QStringLiteral("[ohm]"), QStringLiteral("[Ω]"));
}

// A range with a twentieth of its span to spare each side, or ±5 % of the
// value (±1 for 0) when every value is the same.
std::pair<double, double> Padded(double low, double high)
{
    const double spare = high > low ? (high - low) / 20 : (low != 0 ? std::abs(low) / 20 : 1);
    return {low - spare, high + spare};
}

} // namespace

int main(int argc, char** argv)
{
    const TPictureProgram program(argc, argv);
    if (argc < 3 || argc > 5) return program.Usage("<study.csv> <out.png> [X column [Y column]]");
    const std::string xName = argc > 3 ? argv[3] : "Rs";
    const std::string yName = argc > 4 ? argv[4] : "FF";

    std::ifstream csv(argv[1]);
    std::string line;
    if (!std::getline(csv, line)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<std::string> header = Fields(line);
    const std::optional<std::size_t> x = ColumnOf(header, xName), y = ColumnOf(header, yName);
    const std::optional<std::size_t> error = ColumnOf(header, "error");
    if (!x || !y) {
        std::fprintf(stderr, "%s has no column %s\n", argv[1], (!x ? xName : yName).c_str());
        return 1;
    }

    std::vector<std::pair<double, double>> points;
    while (std::getline(csv, line) && !line.empty()) { // a blank line starts the point table
        const std::vector<std::string> f = Fields(line);
        if (f.size() != header.size() || f[*x].empty() || f[*y].empty() || (error && !f[*error].empty())) continue;
        points.emplace_back(std::stod(f[*x]), std::stod(f[*y]));
    }
    if (points.empty()) {
        std::fprintf(stderr, "%s has no row with both %s and %s\n", argv[1], xName.c_str(), yName.c_str());
        return 1;
    }

    TChart chart;
    chart.resize(480, 360);
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    chart.SetTitle(QString::fromStdString(yName + " against " + xName));
    chart.SetTitleFont(QFont(QStringLiteral("DejaVu Sans"), 11));

    const auto [xLow, xHigh] = std::minmax_element(points.begin(), points.end());
    const auto [yLow, yHigh] = std::minmax_element(points.begin(), points.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto [xMin, xMax] = Padded(xLow->first, xHigh->first);
    const auto [yMin, yMax] = Padded(yLow->second, yHigh->second);
    for (auto [axis, low, high, name] :
         {std::tuple{&chart.BottomAxis(), xMin, xMax, xName}, std::tuple{&chart.LeftAxis(), yMin, yMax, yName}}) {
        axis->SetMinMax(low, high);
        axis->SetIncrement(0);
        axis->SetTitle(AxisTitle(name));
        axis->SetLabelFont(font);
        axis->SetTitleFont(font);
    }
    for (const auto& [px, py] : points) chart.Series()->AddXY(px, py);
    chart.Series()->SetColor(Qt::red);

    return TPictureProgram::Save(chart.grab(), argv[2]) ? 0 : 1;
}
