/*
 * Joins the figure labels, in table order, into one csv line.
 */
#include "numbertext/FiguresHeader.h"

#include "cell/SweepFigures.h"
#include "numbertext/TextQuoting.h"

std::string CsvFiguresHeader()
{
    std::string header;
    for (const TFigureLabel& label : kFigureLabels) {
        // Empty means the first label, so no leading comma.
        if (!header.empty()) header += ',';
        header += label.name;
        header += UnitSuffix(label.asciiUnit);
    }
    return header;
}
