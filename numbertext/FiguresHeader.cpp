#include "numbertext/FiguresHeader.h"

#include "cell/SweepFigures.h"

std::string CsvFiguresHeader()
{
    std::string header;
    for (const TFigureLabel& label : kFigureLabels) {
        if (!header.empty()) header += ',';
        header += label.name;
        if (!label.asciiUnit.empty()) header += " [" + std::string(label.asciiUnit) + "]";
    }
    return header;
}
