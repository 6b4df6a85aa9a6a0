#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "fit/Datasheet.h"
#include "fit/DatasheetTable.h"
#include "report/OutputFormat.h"

// The output for a table of datasheets, one row per row read, in its order,
// written piece by piece as rows are solved. Parameters have 17 significant
// digits; an infinite Rsh or n max is "inf" in csv and text, null in json.
//
// csv:  header "line,name,cells,S,Jo,Jph,Rs,Rsh,n,T,module Rs,module Rsh,datum,
//       n max,worst error,error", then a line per row: its line in the input,
//       its name in double quotes (RFC 4180), the cell found and the module's
//       resistances, the fifth datum's name (beta_Voc, n or Rsh), the end of
//       the interval of n, the largest relative error of the four conditions,
//       and a refused row's reason in double quotes, its other cells empty
//       but for what is known (cells, datum, n max).
// json: an array of an object per row with the same members ("module Rs",
//       "n max", "worst error", …); a refused row has "error" and what is
//       known.
// text: a line per row: "line 3  name: Jo = …, …" or "line 4  name: refused: …".
class TDatasheetTableReport {
public:
    explicit TDatasheetTableReport(TOutputFormat format) : format_(format) {}

    std::string Header() const;
    // The row's text with its line end. `solved` holds the outcome of a row
    // that was read; `interval` the interval of n of a refused row whose
    // points allow one.
    std::string Row(const TDatasheetRow& row, const std::optional<TDatasheetOutcome>& solved,
                    const std::optional<TIdealityInterval>& interval) const;
    // Written before the row `index` (from 0).
    std::string RowSeparator(std::size_t index) const;
    std::string Footer() const;

private:
    TOutputFormat format_;
};
