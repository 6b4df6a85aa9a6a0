#pragma once

#include <bit>
#include <charconv>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/RunCli.h"

namespace clitest {

// What one invocation left behind.
struct TRun {
    int status;
    std::string out;
    std::string err;
};

inline TRun Invoke(const std::vector<std::string_view>& args)
{
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

// The lines of `text`, each without its "\n"; a last line without one is left out.
inline std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != text.npos; start = end + 1) {
        lines.emplace_back(text.substr(start, end - start));
    }
    return lines;
}

struct TPointBits {
    std::uint64_t V;
    std::uint64_t I;
    bool operator==(const TPointBits&) const = default;
};

inline std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Every number after `marker` in `output`, read back exactly and paired
// as (V, I). Keys and headers there hold no digits.
inline std::vector<TPointBits> PointsAfter(const std::string& output, std::string_view marker)
{
    std::vector<TPointBits> points;
    const std::size_t start = output.find(marker);
    if (start == std::string::npos) return points;
    static const std::regex number(R"([-+]?[0-9][0-9.eE+-]*)");
    std::vector<double> values;
    const std::string section = output.substr(start + marker.size());
    for (std::sregex_iterator it(section.begin(), section.end(), number), end; it != end; ++it) {
        const std::string text = it->str();
        double value = 0;
        const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || ptr != text.data() + text.size()) return {};
        values.push_back(value);
    }
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) points.push_back({Bits(values[i]), Bits(values[i + 1])});
    if (values.size() % 2 != 0) points.push_back({Bits(values.back()), ~std::uint64_t{0}});
    return points;
}

} // namespace clitest
