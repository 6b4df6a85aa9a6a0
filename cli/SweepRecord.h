#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "cell/Sweep.h"

// The seven figures, in the order of the window's result fields.
enum class TFigure { Voc, Isc, Pmax, FF, u, Roc, Rsc };

inline constexpr std::size_t kFigureCount = 7;

// Keeps what one sweep reports: the last value of every figure, or nothing
// when the sweep never reported it, and every solved point in sweep order.
class TSweepRecord : public TSweepListener {
public:
    struct TPoint {
        double V; // [V]
        double I; // [A], positive into the cell
    };

    const std::optional<double>& Figure(TFigure figure) const { return figures_[static_cast<std::size_t>(figure)]; }
    const std::vector<TPoint>& Points() const { return points_; }

    void OnProgress(int position) override;
    void OnPoint(double V, double I) override;
    void OnVoc(double Voc) override;
    void OnRoc(double Roc) override;
    void OnIsc(double Isc) override;
    void OnRsc(double Rsc) override;
    void OnPmax(double Pmax) override;
    void OnEfficiency(double u) override;
    void OnFillFactor(double FF) override;

private:
    void Set(TFigure figure, double value) { figures_[static_cast<std::size_t>(figure)] = value; }

    std::array<std::optional<double>, kFigureCount> figures_;
    std::vector<TPoint> points_;
};
