#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "cell/Sweep.h"

// The seven figures of merit, in the order of the window's result fields.
enum class TFigure { Voc, Isc, Pmax, FF, u, Roc, Rsc };

inline constexpr std::size_t kFigureCount = 7;

inline constexpr std::array<TFigure, kFigureCount> kFigures = {TFigure::Voc, TFigure::Isc, TFigure::Pmax, TFigure::FF,
                                                               TFigure::u,   TFigure::Roc, TFigure::Rsc};

constexpr std::size_t FigureIndex(TFigure figure) { return static_cast<std::size_t>(figure); }

struct TFigureLabel {
    std::string_view name;
    std::string_view unit;      // the window's unit label, % for its ㌫; "" for none
    std::string_view asciiUnit; // for the machine formats: "ohm" for Ω
};

// In TFigure order.
inline constexpr std::array<TFigureLabel, kFigureCount> kFigureLabels = {{
    {"Voc", "V", "V"},
    {"Isc", "A", "A"},
    {"Pmax", "W", "W"},
    {"FF", "", ""},
    {"u", "%", "%"},
    {"Roc", "Ω", "ohm"},
    {"Rsc", "Ω", "ohm"},
}};

constexpr const TFigureLabel& LabelOf(TFigure figure) { return kFigureLabels[FigureIndex(figure)]; }

// A listener that takes the seven figure notifications as one: a presenter
// that treats every figure alike overrides OnFigure (and OnProgress or
// OnPoint where it needs them). Units: V, A, W, per cent, Ω.
class TFigureListener : public TSweepListener {
public:
    virtual void OnFigure(TFigure figure, double value) = 0;

    void OnVoc(double Voc) final { OnFigure(TFigure::Voc, Voc); }
    void OnRoc(double Roc) final { OnFigure(TFigure::Roc, Roc); }
    void OnIsc(double Isc) final { OnFigure(TFigure::Isc, Isc); }
    void OnRsc(double Rsc) final { OnFigure(TFigure::Rsc, Rsc); }
    void OnPmax(double Pmax) final { OnFigure(TFigure::Pmax, Pmax); }
    void OnEfficiency(double u) final { OnFigure(TFigure::u, u); }
    void OnFillFactor(double FF) final { OnFigure(TFigure::FF, FF); }
};
