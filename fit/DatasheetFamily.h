#pragma once

#include <optional>

// The curves of the single-diode model that pass through a datasheet's three
// points, short circuit (0, Isc), the maximum power point (Vmp, Imp) and open
// circuit (Voc, 0), with the power's maximum at the second. Everything here
// is the module's: its current i = −I [A] counted positive out of it, its
// series resistance Rs [Ω], its shunt conductance G = 1/Rsh [S] and its
// modified ideality a = N·n·k·T/q [V], so that
//
//   i = IL − Io·(exp((V + Rs·i)/a) − 1) − G·(V + Rs·i).
//
// For a given a and Rs the three points fix IL, Io and G by linear
// equations; the power's maximum then asks that the junction's conductance
// at the maximum power point, D·exp((Vmp + Rs·Imp − Voc)/a)/a + G with
// D = Io·exp(Voc/a), equal Imp/(Vmp − Rs·Imp). Two facts make the family a
// one-parameter curve that bracketed solvers follow:
//
// - For a fixed Rs that conductance grows strictly with a, from the chord's
//   between the first two points (a → 0) to a parabola's through all three
//   (a → ∞): the second divided difference of exp(v/a) over the junction
//   voltages weighs its curvature towards the open-circuit end the more, the
//   smaller a is. So each Rs has at most one a, found by bracketing.
// - The diode term D is positive for every member exactly when the maximum
//   power point lies above the chord from (0, Isc) to (Voc, 0), and a member
//   exists only when Isc/2 < Imp and Voc/2 < Vmp (the slope −Imp/Vmp must lie
//   between those of the two chords beside the point, on any concave curve).
//
// Along the curve, as Rs grows from 0 to SeriesLimit(), a falls towards 0,
// and G and the open-circuit voltage's temperature slope rise. This is not
// proved but checked: on every module tried and in tests.
//
// Valid points: all finite, Isc/2 < Imp < Isc and Voc/2 < Vmp < Voc.
struct TDatasheetPoints {
    double Isc; // [A]
    double Voc; // [V]
    double Imp; // [A]
    double Vmp; // [V]
};

// One curve of the family's two-parameter set: a [V] and Rs [Ω] chosen, D
// and G fitted to the three points.
struct TFamilyMember {
    double a = 0;             // N·n·k·T/q [V], > 0
    double Rs = 0;            // [Ω], 0 <= Rs < SeriesLimit()
    double D = 0;             // Io·exp(Voc/a), the diode's current at open circuit [A]
    double G = 0;             // 1/Rsh [S]; negative where the member is not physical
    double slopeResidual = 0; // junction conductance at the maximum power point minus the needed one [S]
};

// The temperature law of the open-circuit voltage: IL moves so that the
// module's short-circuit current moves by alphaIsc, Io as T³·exp(−Eg/(k·T))
// with Eg(T) = bandGap·(1 + bandGapSlope·(T − Tref)), a in proportion to T;
// Rs and G stay.
struct TTemperatureLaw {
    double alphaIsc;     // dIsc/dT [A/K]
    double bandGap;      // Eg at the reference temperature [eV], > 0
    double bandGapSlope; // (dEg/dT)/Eg [1/K]
};

class TDatasheetFamily {
public:
    explicit TDatasheetFamily(const TDatasheetPoints& points);

    const TDatasheetPoints& Points() const { return p_; }

    // (Voc − Vmp)/Imp [Ω]: where the maximum power point's junction voltage
    // reaches Voc. Every member has a smaller Rs, and a → 0 as Rs nears it.
    double SeriesLimit() const { return seriesLimit_; }

    // G's limit as Rs nears SeriesLimit() [S]: the chord's conductance
    // between the first two points in junction voltages.
    double ShuntLimit() const;

    TFamilyMember Member(double a, double Rs) const;

    // The member at Rs whose slope residual is 0: its a lies in (0, aMost];
    // nothing when a member needs a larger a (or none exists at this Rs).
    std::optional<TFamilyMember> MemberAt(double Rs, double aMost) const;

    // Io [A] and IL [A] of a member.
    double SaturationCurrent(const TFamilyMember& m) const;
    double Photocurrent(const TFamilyMember& m) const;

    // dIL/dT [A/K] that makes the member's dIsc/dT law.alphaIsc, and the
    // member's dVoc/dT [V/K] with it, at the temperature T [K].
    double PhotocurrentSlope(const TFamilyMember& m, double T, const TTemperatureLaw& law) const;
    double VocSlope(const TFamilyMember& m, double T, const TTemperatureLaw& law) const;

    // d ln Io/dT [1/K] under `law` at T [K].
    static double SaturationLogSlope(double T, const TTemperatureLaw& law);

private:
    TDatasheetPoints p_;
    double seriesLimit_;
};
