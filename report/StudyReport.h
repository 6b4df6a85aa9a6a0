#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "cell/CellParameters.h"
#include "cell/ParameterFields.h"
#include "cell/SweepRecord.h"
#include "cell/exact/ExactRun.h"
#include "report/OutputFormat.h"

// What one cell of a study adds to the output; made on any thread.
struct TStudyCellText {
    std::string row;    // with its line end
    std::string points; // text and csv with points: its lines of the point table, which follows all rows
};

// The output of a study, one row per cell in study order, written piece by
// piece as cells finish. Parameters are written so that they read back to the
// same double; figures are the window's texts with "."; a cell's error is the
// message its Run ended with.
//
// csv:  header "S,Jo,Jph,Rs,Rsh,n,T,Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm],error",
//       then a line per cell: parameters with 17 significant digits, figures,
//       an empty cell for a figure not reported, the error in double quotes
//       (RFC 4180) or empty. With points: a blank line, "cell,V [V],I [A]",
//       and every cell's points, `cell` being its row number from 1.
// json: an array with an object per cell: "S" … "T" as numbers with 17
//       significant digits, "figures" as in one sweep's report, "error" only
//       when the cell has one, and with points "points": [{"V": …, "I": …}].
// text: the csv's columns aligned, parameters in their shortest exact form,
//       "-" for a figure not reported; with points a blank line, the header
//       "cell  V [V]  I [A]" and the points as in csv.
//
// With the exact model (lumetta-sweep --exact) the figures are the model's,
// "Voc [V],Isc [A],Vmp [V],Imp [A],Pmax [W],FF,u [%]" (report/ExactFigureText.h):
// their shortest texts that read back to the same doubles, JSON numbers in
// json, text columns as wide as the longest such text; everything else is
// laid out as above.
class TStudyReport {
public:
    // The values one parameter takes across the study, index 0 … count − 1,
    // which the text format measures for its column widths.
    struct TParameterColumn {
        std::size_t count;
        std::function<double(std::size_t)> value;
    };
    using TParameterColumns = std::array<TParameterColumn, kParameterCount>;

    // `exact`: the rows are the exact model's, written by ExactCell.
    TStudyReport(TOutputFormat format, bool points, const TParameterColumns& columns, bool exact = false);

    std::string Header() const;
    // `error` is "" when the cell's Run ended normally.
    TStudyCellText Cell(std::size_t index, const TCellParameters& p, const TSweepRecord& record,
                        const std::string& error) const;
    // The same for a row of the exact model.
    TStudyCellText ExactCell(std::size_t index, const TCellParameters& p, const TExactRecord& record,
                             const std::string& error) const;
    // Written before the row of cell `index`.
    std::string RowSeparator(std::size_t index) const;
    // After the last row: the point table's header when the points follow.
    std::string PointsHeader() const;
    // After everything.
    std::string Footer() const;

private:
    TOutputFormat format_;
    bool points_;
    bool exact_;
    std::array<std::size_t, kParameterCount> parameterWidths_; // text columns, gap included
};
