/*
 * Each call prepares its own diode model and puts one query to it; parameters out of range are not
 * refused here but come back as the model's NaN.
 */
#include "cell/exact/ExactCell.h"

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
    return model.ModuleVoltage(model.Junction(I), {I, 0});
}

double ExactSlope(const TCellParameters& cell, double V, int cells) { return exact::TDiodeModel(cell, cells).Slope(V); }

void ExactCurve(const TCellParameters& cell, int cells, std::span<const double> V, std::span<double> I)
{
    if (V.size() != I.size()) throw std::invalid_argument("ExactCurve: V and I differ in length");
    const exact::TDiodeModel model(cell, cells);
    model.Currents(V, I);
}
