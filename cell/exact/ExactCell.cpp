#include "cell/exact/ExactCell.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "cell/exact/DiodeModel.h"

double ExactCurrent(const TCellParameters& cell, double V, int cells)
{
    const exact::TDiodeModel model(cell, cells);
    return model.Current(V);
}

double ExactVoltage(const TCellParameters& cell, double I, int cells)
{
    const exact::TDiodeModel model(cell, cells);
    return model.ModuleVoltage(model.Junction(I), I);
}

double ExactSlope(const TCellParameters& cell, double V, int cells)
{
    const exact::TDiodeModel model(cell, cells);
    const double I = model.Current(V);
    if (std::isnan(I)) return I;
    // Rs = 0 far forward: the slope is beyond a double with the current.
    if (std::isinf(I)) return std::numeric_limits<double>::infinity();
    return model.Slope(model.CellVoltage(V) - exact::TwoProduct(model.SeriesResistance(), I));
}

void ExactCurve(const TCellParameters& cell, int cells, std::span<const double> V, std::span<double> I)
{
    if (V.size() != I.size()) throw std::invalid_argument("ExactCurve: V and I differ in length");
    const exact::TDiodeModel model(cell, cells);
    model.Currents(V, I);
}
