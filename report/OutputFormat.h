#pragma once

#include <optional>
#include <string_view>

// The three forms of every report: aligned text for people, csv and JSON
// for other programs.
enum class TOutputFormat { Text, Csv, Json };

// "text", "csv" or "json"; nothing for any other name.
constexpr std::optional<TOutputFormat> OutputFormatNamed(std::string_view name)
{
    if (name == "text") return TOutputFormat::Text;
    if (name == "csv") return TOutputFormat::Csv;
    if (name == "json") return TOutputFormat::Json;
    return std::nullopt;
}
