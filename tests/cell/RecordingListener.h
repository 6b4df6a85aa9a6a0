/*
 * Stores each notification twice: as a named event in one log common to all kinds, and as a bare
 * value in a member for its kind. The log alone shows the order across kinds and how often a
 * figure came.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cell/Sweep.h"

// Keeps every notification of a sweep, in order, for tests.
class TRecordingListener : public TSweepListener {
public:
    struct TEvent {
        std::string name;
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
    // Empty until the figure is first reported; a later report overwrites the earlier one, so
    // these hold last values only.
    std::optional<double> voc, roc, isc, rsc, pmax, efficiency, fillFactor;

    // Matches the exact names the callbacks pass to Record; a misspelt name gives 0, not an error.
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const TEvent& e : events) n += e.name == name;
        return n;
    }

    void OnProgress(int position) override { Record("Progress", position), progress.push_back(position); }
    void OnPoint(double V, double I) override { Record("Point", V, I), points.push_back({V, I}); }
    void OnVoc(double v) override { Record("Voc", v), voc = v; }
    void OnRoc(double v) override { Record("Roc", v), roc = v; }
    void OnIsc(double v) override { Record("Isc", v), isc = v; }
    void OnRsc(double v) override { Record("Rsc", v), rsc = v; }
    void OnPmax(double v) override { Record("Pmax", v), pmax = v; }
    void OnEfficiency(double v) override { Record("Efficiency", v), efficiency = v; }
    void OnFillFactor(double v) override { Record("FillFactor", v), fillFactor = v; }

private:
    void Record(const char* name, double a, double b = 0) { events.push_back({name, a, b}); }
};
