#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts placed inside other texts: messages, aligned columns, csv and JSON.

// The text between single quotes, as messages name what was typed.
std::string QuotedText(std::string_view text);

// The longest part of a text PrintableQuoted shows, in code points.
inline constexpr std::size_t kQuotedCharacters = 40;

// A text read from a file or a pipe between single quotes, as a message may
// show it whatever it holds: printable UTF-8 as it is; each byte of a control
// character (C0, DEL, C1) or of invalid UTF-8 as \xHH; after
// `maxCharacters` code points "..." and no more. Printable text of at most
// `maxCharacters` code points comes out as QuotedText gives it.
std::string PrintableQuoted(std::string_view text, std::size_t maxCharacters = kQuotedCharacters);

// A JSON string literal: quotes, backslashes and control characters escaped,
// other UTF-8 bytes as they are.
std::string JsonString(std::string_view text);

// A csv field as RFC 4180 writes one that may hold commas, quotes or line
// ends: in double quotes, each quote doubled.
std::string CsvQuoted(std::string_view text);

// " [V]" after a name or a value, as every report writes a unit; nothing for
// a figure without one (FF).
std::string UnitSuffix(std::string_view unit);

// `text` followed by spaces up to `width` columns, and at least `minimumGap`.
// Columns are counted as code points of the UTF-8 text.
std::string PaddedTo(std::string text, std::size_t width, std::size_t minimumGap);
