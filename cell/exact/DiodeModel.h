#pragma once

#include <optional>
#include <span>

#include "cell/CellParameters.h"
#include "cell/exact/DoubleDouble.h"

namespace exact {

// One cell of a module of N equal cells in series, prepared for the exact
// solvers. With the junction voltage u of one cell [V] and a = n·k·T/q [V],
//
//   D(u) = Io·(exp(u/a) − 1) + u/Rsh − Iph,   Io = S·Jo, Iph = S·Jph  [A],
//
// the module's current I (positive into the module) at its voltage V is the
// root of I = D(V/N − Rs·I), and the module's voltage at the current I is
// V = N·(Rs·I + u) with D(u) = I. D grows with u, so both are unique.
//
// Every constant is held to about 106 bits (Io, Iph and 1/Rsh are products
// or quotients of the parameters, a of n, k, T and q), so the results are
// those of the equation with the parameters exactly as given.
//
// Currents are accurate to max(1e-14·|I|, 1e-19 A) and voltages to
// max(1e-14·|V|, 1e-19 V) before the final rounding to a double: the
// residual is evaluated in double precision, with the exponent u/a in
// double-double, while its error bound allows that, and entirely in
// double-double otherwise (close to open circuit, where the diode current
// cancels the photocurrent, and close to short circuit for the voltage).
class TDiodeModel {
public:
    // The tolerances the solvers aim at, ten times below the ones promised.
    static constexpr double kRelativeTolerance = 1e-14;
    static constexpr double kCurrentFloor = 1e-19; // [A]
    static constexpr double kVoltageFloor = 1e-19; // [V], for the module's voltage

    // S > 0, Jo >= 0, Jph, Rs >= 0 finite, Rsh > 0 or +∞, n > 0, T > 0
    // finite, 1 <= cells <= 10,000, with Io, Iph and a finite and a > 0;
    // otherwise the model is not valid and answers NaN.
    TDiodeModel(const TCellParameters& cell, int cells);

    bool Valid() const { return valid_; }
    double Photocurrent() const { return iph_.hi; } // Iph [A]
    double SeriesResistance() const { return rs_; } // Rs [Ω]
    double ThermalVoltage() const { return a_.hi; } // a [V]

    // V/N [V] to about 105 bits.
    TDoubleDouble CellVoltage(double V) const;

    // The module's current [A] at its voltage V. ±∞ where the current is
    // beyond a double (only with Rs = 0).
    double Current(double V) const;

    // Current at every voltage of V into I (of the same length), the same
    // bit for bit, with the stages of many voltages interleaved so that
    // their independent evaluations overlap in the processor instead of
    // waiting on each other.
    void Currents(std::span<const double> V, std::span<double> I) const;

    // D(u) [A]: the current at the junction voltage u of one cell.
    double JunctionCurrent(TDoubleDouble u) const;

    // The junction voltage u [V] of one cell at the current I [A]. −∞ where
    // I is only reached as V → −∞ (no shunt, I = −Io − Iph); NaN where no
    // voltage gives I (no shunt and I < −Io − Iph, or neither diode nor shunt).
    TDoubleDouble Junction(double I) const;

    // N·(Rs·I + u) [V], rounded once.
    double ModuleVoltage(TDoubleDouble u, TDoubleDouble I) const;

    // dI/dV of the module [S] at its voltage V, from the implicit
    // derivative at the root. +∞ where the current is.
    double Slope(double V) const;

    // D(u) − J and what its solvers need, in double precision with the
    // exponent in double-double where |u/a| <= 700, or, when precise or
    // beyond, entirely in double-double.
    struct TEvaluation {
        double residual = 0;    // D(u) − J [A]
        double residualLow = 0; // its next bits in double-double, 0 otherwise [A]
        double bound = 0;       // above |error of residual| [A]
        double diode = 0;       // Io·exp(u/a) [A]
        double conductance = 0; // D'(u) = diode/a + 1/Rsh [S]
    };
    TEvaluation Evaluate(TDoubleDouble u, double J, bool precise) const;

private:
    // Current in its two stages: the explicit start (within rounding of the
    // root, but for the cancellation near open circuit) and the refinement.
    // Current(V) = RefineCurrent(V, StartCurrent(V)).
    double StartCurrent(double V) const;
    double RefineCurrent(double V, double start) const;

    // e^x and e^x − 1 for |x| <= 700, NaN beyond.
    struct TFastExp {
        double e;
        double em;
    };
    static TFastExp FastExp(TDoubleDouble x);
    TEvaluation FastEvaluation(TDoubleDouble u, double J, TFastExp exp) const;
    TEvaluation EvaluatePrecisely(TDoubleDouble u, TDoubleDouble x, double J) const;
    // The current after one Newton step from I, when the fast evaluation e
    // at I is accurate enough and the step has converged.
    std::optional<double> FirstStep(double I, const TEvaluation& e) const;
    double SolveCurrent(TDoubleDouble v, double I) const;
    TDoubleDouble StartJunction(TDoubleDouble J) const;
    TDoubleDouble RefineJunction(TDoubleDouble u, double I) const;
    // ln(1 + J/Io) for J > −Io [A], whatever the magnitudes.
    double DiodeLog(TDoubleDouble J) const;
    double CurrentTolerance(double I) const;
    double JunctionTolerance(double v) const;

    bool valid_ = false;
    int cells_ = 1;
    TDoubleDouble io_;                 // S·Jo [A]
    TDoubleDouble iph_;                // S·Jph [A]
    TDoubleDouble a_;                  // n·k·T/q [V]
    TDoubleDouble inverseA_;           // q/(n·k·T) [1/V]
    TDoubleDouble g_;                  // 1/Rsh [S], exactly 0 for Rsh = +∞
    TDoubleDouble inverseCells_{1, 0}; // 1/N
    double rs_ = 0;                    // [Ω]
    double rsh_ = 0;                   // [Ω]
    double gain_ = 1;                  // 1 + Rs/Rsh
    double inverseGain_ = 1;           // 1/gain_
    double aOverRs_ = 0;               // a/Rs, for Rs > 0
    double logThetaBase_ = 0;          // ln(Rs·Io/(a·gain)), for Rs > 0 and Io > 0
    double logAOverRs_ = 0;            // ln(a/Rs), for Rs > 0
    double logShuntBase_ = 0;          // ln(Io·Rsh/a), for Io > 0 and a finite Rsh
};

} // namespace exact
