#pragma once

#include "cell/CellParameters.h"

// What a sweep reports, as soon as it is known. Units: volts, amperes, watts,
// ohms; efficiency in per cent.
class TSweepListener {
public:
    virtual ~TSweepListener() = default;

    virtual void OnProgress(int position) = 0; // 0 ... 1790, once per voltage, before its search
    virtual void OnPoint(double V, double I) = 0;
    virtual void OnVoc(double Voc) = 0;        // once, at the first point with I > 0
    virtual void OnRoc(double Roc) = 0;
    virtual void OnIsc(double Isc) = 0;        // once, at the first point with V > 0, negated
    virtual void OnRsc(double Rsc) = 0;        // not when the two short-circuit currents are equal
    virtual void OnPmax(double Pmax) = 0;
    virtual void OnEfficiency(double u) = 0;
    virtual void OnFillFactor(double FF) = 0;  // once, after the last voltage, when defined

protected:
    TSweepListener() = default;
    TSweepListener(const TSweepListener&) = default;
    TSweepListener& operator=(const TSweepListener&) = default;
};

// Sweeps V from −0.2 V in 0.01 V steps while V < 1.6 V for parameters that
// passed ValidateParameters, synchronously. Propagates EFloatingPointFault;
// whatever the listener received before a fault stands.
void RunSweep(const TCellParameters& p, TSweepListener& listener);
