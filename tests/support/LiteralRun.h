#pragma once

// A Run computed the slow way, as the reference for cells outside the
// reference table: every current from the literal fixed-step walk
// (cell/search/LiteralWalk.h), each search from the last solution as RunSweep
// starts it, and the sweep's figure rules applied to those points. Only for
// cells whose walks are short: one residual per 1e-8 A step.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "cell/CellParameters.h"
#include "cell/FigureRules.h"
#include "cell/SweepFigures.h"
#include "cell/SweepRecord.h"
#include "cell/search/LiteralWalk.h"
#include "numbertext/NumberText.h"
#include "tests/support/SweepDriver.h"

// Fills `record` as RunSweep fills its listener, and throws what RunSweep
// throws (EFloatingPointFault) after what was reported before it.
inline void LiteralRun(const TCellParameters& p, TSweepRecord& record)
{
    TFigureRules figures(p.S);
    SweepWith(p, [&](double V, double start) {
        const std::optional<double> I = SolveOperatingPointLiteral(V, start, p);
        if (I) {
            record.OnPoint(V, *I);
            figures.AddPoint(V, *I, record);
        }
        return I;
    });
    figures.Finish(record);
}

// `text` with "{Voc}" … "{Rsc}" replaced by the literal Run's texts of those
// figures for `p`, as the window writes them ("." separator); with a `tag`
// such as "2:", "{2:Voc}" … "{2:Rsc}", for one of several cells in a text. A
// figure the text does not name must be one that the literal Run does not
// report, and a named one must be reported.
inline std::string WithLiteralFigures(std::string text, const TCellParameters& p, const std::string& tag = "")
{
    TSweepRecord record;
    LiteralRun(p, record);
    for (const TFigure figure : kFigures) {
        const std::string placeholder = "{" + tag + std::string(LabelOf(figure).name) + "}";
        const std::optional<double>& value = record.Figure(figure);
        const bool named = text.find(placeholder) != std::string::npos;
        EXPECT_EQ(named, value.has_value()) << placeholder << (named ? " is not reported" : " is reported");
        if (!value) continue;
        const std::string shown = FormatResult(*value);
        for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;)
            text.replace(at, placeholder.size(), shown);
    }
    return text;
}
