#pragma once

#include <cstdint>
#include <vector>

#include "cell/CellParameters.h"

// What a sweep reports, as soon as it is known. Units: volts, amperes, watts,
// ohms; efficiency in per cent.
class TSweepListener {
public:
    virtual ~TSweepListener() = default;

    // Each operation does nothing unless overridden, so that a listener names
    // only what it uses.
    virtual void OnProgress(int /*position*/) {} // 0 ... 1790, once per voltage, before its search
    virtual void OnPoint(double /*V*/, double /*I*/) {}
    virtual void OnVoc(double /*Voc*/) {} // once, at the first point with I > 0
    virtual void OnRoc(double /*Roc*/) {}
    virtual void OnIsc(double /*Isc*/) {} // once, at the first point with V > 0, negated
    virtual void OnRsc(double /*Rsc*/) {} // not when the two short-circuit currents are equal
    virtual void OnPmax(double /*Pmax*/) {}
    virtual void OnEfficiency(double /*u*/) {}
    virtual void OnFillFactor(double /*FF*/) {} // once, after the last voltage, when defined

protected:
    TSweepListener() = default;
    TSweepListener(const TSweepListener&) = default;
    TSweepListener& operator=(const TSweepListener&) = default;
};

// Sweeps V from −0.2 V in 0.01 V steps while V < 1.6 V for parameters that
// passed ValidateParameters, synchronously. Propagates EFloatingPointFault,
// and EWorkLimitExceeded (cell/WorkLimit.h) when the Run would need more
// residual evaluations than it may make; whatever the listener received
// before either stands.
void RunSweep(const TCellParameters& p, TSweepListener& listener);

// RunSweep with a limit of its own on the residual evaluations, for a caller
// that must bound each sweep more tightly than a Run is bounded (the sweep's
// fuzz target, which runs thousands of sweeps a second). RunSweep is this
// with kWorkLimit; reaching the limit throws EWorkLimitExceeded as there.
void RunSweepWithin(const TCellParameters& p, TSweepListener& listener, std::uint64_t limit);

// The voltages the sweep visits, in order [V]: from −0.2 V by repeated
// addition of 0.01 V, rounded to a double each time, while below 1.6 V. 180
// of them, the 21st about 3.1e-17 rather than 0 and the last about 1.59.
std::vector<double> SweepVoltages();
