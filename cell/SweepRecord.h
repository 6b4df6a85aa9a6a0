#pragma once

#include <array>
#include <optional>
#include <vector>

#include "cell/SweepFigures.h"

// Keeps what one sweep reports: the last value of every figure, or nothing
// when the sweep never reported it, and every solved point in sweep order.
class TSweepRecord : public TFigureListener {
public:
    struct TPoint {
        double V; // [V]
        double I; // [A], positive into the cell
    };

    const std::optional<double>& Figure(TFigure figure) const { return figures_[FigureIndex(figure)]; }
    const std::vector<TPoint>& Points() const { return points_; }

    void OnPoint(double V, double I) override { points_.push_back({V, I}); }
    void OnFigure(TFigure figure, double value) override { figures_[FigureIndex(figure)] = value; }

private:
    std::array<std::optional<double>, kFigureCount> figures_;
    std::vector<TPoint> points_;
};
