#pragma once

#include <cstddef>

// The points of a curve grouped by voltage: a tracer at constant speed, or a
// sweep that steps back, measures some voltages more than once.

// For points sorted by voltage, calls visit(V, mean, count) once for each
// voltage, in rising order, with the mean of value(point) over its `count`
// points. The mean is summed in the points' order, so the same points give
// the same mean.
template <typename TPoints, typename TValue, typename TVisit>
void ForEachVoltage(const TPoints& points, TValue&& value, TVisit&& visit)
{
    auto it = points.begin();
    while (it != points.end()) {
        auto end = it;
        double sum = 0;
        std::size_t count = 0;
        for (; end != points.end() && end->V == it->V; ++end, ++count) sum += value(*end);
        visit(it->V, sum / static_cast<double>(count), count);
        it = end;
    }
}

// The same with the points' own currents.
template <typename TPoints, typename TVisit>
void ForEachVoltage(const TPoints& points, TVisit&& visit)
{
    ForEachVoltage(
        points, [](const auto& p) { return p.I; }, visit);
}
