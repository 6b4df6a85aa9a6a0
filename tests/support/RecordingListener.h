/*
 * Turns a sweep's callbacks into plain data that a test can inspect afterwards. Each callback
 * appends to one common event log, which preserves the order across kinds, and also stores its
 * value in a typed list or optional. Nothing is reset, so a second sweep into the same object
 * appends to the first.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cell/SweepFigures.h"

// Keeps every notification of a sweep, in order, for tests that check when
// the sweep reports what.
class TRecordingListener : public TFigureListener {
public:
    struct TEvent {
        std::string
            name; // "Progress", "Point", or the figure: "Voc", "Isc", "Pmax", "FillFactor", "Efficiency", "Roc", "Rsc"
        double a;
        double b;
    };
    struct TPoint {
        double V;
        double I;
    };

    std::vector<TEvent> events;
    std::vector<int> progress;
    std::vector<TPoint> points;
    std::optional<double> voc, roc, isc, rsc, pmax, efficiency, fillFactor;

    int Count(const std::string& name) const
    {
        int n = 0;
        for (const TEvent& e : events) n += e.name == name;
        return n;
    }

    void OnProgress(int position) override { Record("Progress", position), progress.push_back(position); }
    void OnPoint(double V, double I) override { Record("Point", V, I), points.push_back({V, I}); }

    // kNames and slots are both indexed by FigureIndex, so their orders must change together. A
    // figure reported twice leaves two events, but its optional keeps only the later value.
    void OnFigure(TFigure figure, double value) override
    {
        static constexpr std::array<const char*, kFigureCount> kNames = {"Voc",        "Isc", "Pmax", "FillFactor",
                                                                         "Efficiency", "Roc", "Rsc"};
        const std::array<std::optional<double>*, kFigureCount> slots = {&voc,        &isc, &pmax, &fillFactor,
                                                                        &efficiency, &roc, &rsc};
        Record(kNames[FigureIndex(figure)], value);
        *slots[FigureIndex(figure)] = value;
    }

private:
    // Events with a single value, progress and figures, leave b at 0.
    void Record(const char* name, double a, double b = 0) { events.push_back({name, a, b}); }
};
