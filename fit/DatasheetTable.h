#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fit/Datasheet.h"
#include "fit/DatasheetDiagnostics.h"

// A csv file of datasheets, one module a row, read into datasheets for
// SolveDatasheet.
//
// The first line that is not blank is the header; it names the columns, in
// any order, each at most once. Required: Isc and Imp [A], Voc and Vmp [V],
// cells. Optional: beta_Voc [V/K] with alpha_Isc [A/K], n, Rsh (the module's,
// [Ω]), T [K], S (one cell's area, [cm^2]), area (the module's, [m^2]) and
// name. Other columns are ignored. A name may carry its unit in brackets
// ("Voc [V]"), which must then be the column's own; the temperature
// coefficients may name any unit of theirs (fit/CoefficientUnit.h), as
// "beta_Voc [%/K]" or "alpha_Isc [mA/K]", and are then read in it.
//
// Fields are separated by commas, with "." for decimals, as RFC 4180 writes
// them: a field in double quotes may hold commas, and "" stands for a quote
// in it. Numbers are read as the window reads a field (ParseNumber). Blank
// lines are skipped; CR LF line ends and a UTF-8 byte-order mark are taken.
//
// Each row gives one datasheet: its fifth datum is the first of beta_Voc
// (with alpha_Isc; one without the other is refused), n and Rsh that the row
// gives; its T is the row's or the options'; its S the row's, or the row's
// area shared among its cells (area·10^4/cells cm^2), or the options' S, or
// their area shared the same way, or the window's 0.5 cm^2. A row that cannot
// be read is refused on its own, and the rows after it are still read.

// The reader's bounds: at most about 100 MB whatever the input.
inline constexpr std::size_t kDatasheetRowLimit = 100'000;
inline constexpr std::size_t kDatasheetLineLimit = 2 * kDatasheetRowLimit; // blank lines included
inline constexpr std::size_t kDatasheetLineBytes = 4096;                   // without the line end
inline constexpr std::size_t kDatasheetNameBytes = 256;

// The columns the reader knows, with the unit each is read in ("" for none).
struct TKnownDatasheetColumn {
    std::string_view name;
    std::string_view unit;
    bool required;
};
inline constexpr std::array<TKnownDatasheetColumn, 13> kDatasheetColumns = {{
    {"Isc", "A", true},
    {"Voc", "V", true},
    {"Imp", "A", true},
    {"Vmp", "V", true},
    {"cells", "", true},
    {"beta_Voc", "V/K", false},
    {"alpha_Isc", "A/K", false},
    {"n", "", false},
    {"Rsh", "ohm", false},
    {"T", "K", false},
    {"S", "cm^2", false},
    {"area", "m^2", false},
    {"name", "", false},
}};

// What a row does not give.
struct TDatasheetDefaults {
    std::optional<double> S;    // one cell's area [cm^2]
    std::optional<double> area; // the module's area [m^2]
    double T = kDatasheetTemperature;
    double bandGap = kSiliconBandGap;
    double bandGapSlope = kSiliconBandGapSlope;
};

// One cell's area [cm^2]: S when given, otherwise the module's area [m^2]
// shared among its cells, otherwise the window's default.
double CellAreaOf(std::optional<double> S, std::optional<double> area, int cells);

struct TDatasheetRow {
    std::size_t line = 0; // in the file, from 1
    std::string name;     // as read, "" without a name column; cut to kDatasheetNameBytes
    std::variant<TDatasheet, TDatasheetRefusal> datasheet;
};

struct TDatasheetTableLimits {
    std::size_t rows = kDatasheetRowLimit;
    std::size_t lines = kDatasheetLineLimit;
    std::size_t lineBytes = kDatasheetLineBytes;
};

// Reads the whole table. Throws EDatasheetError (fit/DatasheetError.h) with
// a refusal of the file: a byte no text holds (UTF-16 named), a line longer
// than lineBytes, more lines or rows than allowed, no header, a required
// column missing or a column named twice, a unit in the header other than
// the column's; CannotOpen, CannotRead or IsDirectory for a file.
std::vector<TDatasheetRow> ReadDatasheetText(std::string_view text, const TDatasheetDefaults& defaults = {},
                                             const TDatasheetTableLimits& limits = {});

// The same from a stream, read in blocks as it comes; `name` is the file's
// name for a read error, "" for standard input.
std::vector<TDatasheetRow> ReadDatasheetStream(std::istream& in, const TDatasheetDefaults& defaults = {},
                                               const std::string& name = "", const TDatasheetTableLimits& limits = {});

// The same from the file at `path` ("-" is not special here).
std::vector<TDatasheetRow> ReadDatasheetFile(const std::string& path, const TDatasheetDefaults& defaults = {},
                                             const TDatasheetTableLimits& limits = {});
