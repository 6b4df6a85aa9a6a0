#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "cell/Solver.h"
#include "cell/search/LiteralWalk.h"
#include "cell/search/StepSearch.h"
#include "tests/cell/search/SolverCase.h"
#include "tests/support/SweepDriver.h"

namespace {

constexpr double kStep = 1e-8;
// Every case is built so that the literal walk ends within about this many
// steps (a root it cannot miss, a fault, or the 0.01 A bound close by).
constexpr std::uint64_t kMaxWalk = 400'000;

class TCaseMaker {
public:
    explicit TCaseMaker(std::uint64_t seed) : rng_(seed) {}

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    double LogUniform(double lo, double hi) { return std::exp(Uniform(std::log(lo), std::log(hi))); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    int Integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    TCellParameters OrdinaryCell()
    {
        return {LogUniform(0.1, 100), LogUniform(1e-15, 1e-9), 0, LogUniform(1e-3, 100), LogUniform(1e2, 1e6),
                Uniform(1, 2),        Uniform(250, 400)};
    }

    // Fills Jph and V so that the root lies at I with junction voltage Vj, and
    // starts up to `steps` steps below it. False when the curve there is so
    // steep (slope >= 5) that the walk could jump over the band and run on.
    bool PlaceRoot(TSolverCase& c, double I, double Vj, double steps)
    {
        c.V = Vj + c.p.Rs * I;
        if (std::fabs(diode::Slope(c.p, c.V, I)) >= 5) return false;
        c.p.Jph = diode::JphForRoot(c.p, c.V, I);
        c.Istart = I - Uniform(0, steps) * kStep;
        return std::isfinite(c.p.Jph);
    }

private:
    std::mt19937_64 rng_;
};

// x moved by `spacings` adjacent doubles, up when positive.
double Nudged(double x, int spacings)
{
    for (; spacings > 0; --spacings) x = std::nextafter(x, INFINITY);
    for (; spacings < 0; ++spacings) x = std::nextafter(x, -INFINITY);
    return x;
}

using TMake = std::function<bool(TCaseMaker&, TSolverCase&)>;

// The least share of a family's cases that must end in each outcome: what
// the family is built to reach. About half of what its seeded sample gives,
// so that a maker which stops reaching its kind of case fails the test.
struct TShares {
    double solved;
    double none;
    double faulted;
};

struct TFamily {
    const char* name;
    int cases;
    TMake make; // false: draw again
    TShares least;
};

bool OrdinaryCells(TCaseMaker& g, TSolverCase& c)
{
    c.p = g.OrdinaryCell();
    return g.PlaceRoot(c, g.Uniform(-0.05, 0.0099), g.Uniform(-0.5, 0.8), 20000);
}

bool NoSeriesResistance(TCaseMaker& g, TSolverCase& c)
{
    c.p = g.OrdinaryCell();
    c.p.Rs = 0;
    return g.PlaceRoot(c, g.Uniform(-0.05, 0.0099), g.Uniform(-0.5, 0.9), 20000);
}

bool HugeShunt(TCaseMaker& g, TSolverCase& c)
{
    c.p = g.OrdinaryCell();
    c.p.Rsh = g.LogUniform(1e8, 1e300);
    return g.PlaceRoot(c, g.Uniform(-0.05, 0.0099), g.Uniform(-0.5, 0.8), 20000);
}

// Start a few steps or spacings below or above ±2^k, the root a few steps
// ahead, mostly past the edge.
bool BinadeEdges(TCaseMaker& g, TSolverCase& c)
{
    c.p = g.OrdinaryCell();
    c.p.Rs = g.Chance(0.3) ? 0 : g.LogUniform(1e-4, 1);
    const double edge = (g.Chance(0.5) ? -1 : 1) * std::ldexp(1.0, g.Integer(-30, 26));
    if (edge > 0 && edge >= 0.01) return false;
    const double start = Nudged(edge - g.Integer(0, 60) * kStep, g.Integer(-4, 4));
    if (!g.PlaceRoot(c, start + g.Uniform(2, 260) * kStep, g.Uniform(-0.3, 0.6), 0)) return false;
    c.Istart = start;
    return true;
}

// From below zero to a root above it, across the binades around zero.
bool ThroughZero(TCaseMaker& g, TSolverCase& c)
{
    c.p = g.OrdinaryCell();
    const double start = -g.LogUniform(1e-12, 1e-3);
    if (!g.PlaceRoot(c, start + g.LogUniform(1e-10, 2e-3), g.Uniform(-0.5, 0.7), 0)) return false;
    c.Istart = start;
    return true;
}

// Steep curves near the bound: the band is often jumped over and the walk
// runs to 0.01 A; a start above the root does the same.
bool SteepNearTheBound(TCaseMaker& g, TSolverCase& c)
{
    c.p = g.OrdinaryCell();
    c.p.Rs = g.LogUniform(20, 1e4);
    const double I = g.Uniform(0.0098, 0.0102);
    const double Vj = g.Uniform(0.4, 0.9);
    c.V = Vj + c.p.Rs * I;
    c.p.Jph = diode::JphForRoot(c.p, c.V, I);
    c.Istart = g.Uniform(0.0098, 0.01);
    return std::isfinite(c.p.Jph);
}

// Around −2^27 A, where one more binade makes the step vanish.
bool NearTheStepResolution(TCaseMaker& g, TSolverCase& c)
{
    c.p = g.OrdinaryCell();
    c.p.Rs = g.Chance(0.5) ? 0 : g.LogUniform(1e-9, 1e-6);
    const double start = Nudged(-0x1p27 + g.Integer(-3, 30) * kStep, g.Integer(-3, 3));
    if (!g.PlaceRoot(c, start + g.Uniform(0, 3000) * kStep, g.Uniform(-0.3, 0.6), 0)) return false;
    c.Istart = start;
    return true;
}

// Jo = 0 with a large Rs: exp overflows where Rs·I is large, and 0·∞ is an
// invalid operation. With Rs < 0 (outside validation, but any input must
// agree) the overflow lies ahead of the start instead of behind it.
bool ZeroJoLargeRs(TCaseMaker& g, TSolverCase& c)
{
    c.p = g.OrdinaryCell();
    c.p.Jo = 0;
    const bool ahead = g.Chance(0.5);
    c.p.Rs = (ahead ? -1 : 1) * g.LogUniform(1e3, 1e8);
    c.p.Rsh = std::fabs(c.p.Rs) * g.LogUniform(10, 1e4); // a gentle slope: the band is not jumped
    c.Istart = g.Uniform(-0.01, 0.0099);
    const double Iover = c.Istart + g.Uniform(-2000, 20000) * kStep; // where x reaches 709.79
    const double perVolt = 1.602e-19 / (c.p.n * c.p.T * 1.381e-23);
    c.V = 709.79 / perVolt + c.p.Rs * Iover;
    const double root = c.Istart + g.Uniform(0, 30000) * kStep;
    c.p.Jph = static_cast<double>((root - (c.V - c.p.Rs * (long double)root) / c.p.Rsh) / -c.p.S);
    return true;
}

// Tiny T makes n·T·k tiny, zero or subnormal: x overflows when |V − Rs·I|
// passes a threshold, which is placed just ahead of the start.
bool TinyTemperature(TCaseMaker& g, TSolverCase& c)
{
    c.p = g.OrdinaryCell();
    c.p.T = g.LogUniform(1e-306, 1e-290);
    if (g.Chance(0.3)) c.p.Jo = 0;
    const double thermal = c.p.n * c.p.T * 1.381e-23;
    const double threshold = thermal * 1.7976931348623157e308 / 1.602e-19; // |V − Rs·I| [V]
    c.Istart = g.Uniform(-0.001, 0.0099);
    const double Ifault = c.Istart + g.Uniform(-100, 20000) * kStep;
    c.V = g.Uniform(-1, 1);
    if (Ifault == 0) return false;
    c.p.Rs = std::fabs((c.V + threshold) / Ifault);
    c.p.Rsh = c.p.Rs * g.LogUniform(1, 1e4);
    // Where V − Rs·I < 0, exp(x) is 0 and the residual I + S·Jo − s + S·Jph is
    // gentle: a root placed there is found unless the fault comes first.
    const double root = std::max(c.Istart, c.V / c.p.Rs) + g.Uniform(0, 30000) * kStep;
    c.p.Jph = static_cast<double>(((c.V - c.p.Rs * (long double)root) / c.p.Rsh - c.p.S * c.p.Jo - root) / c.p.S);
    return std::isfinite(c.p.Rs) && std::isfinite(c.p.Jph);
}

// A tiny Rsh makes the shunt current overflow past a threshold ahead.
bool TinyShunt(TCaseMaker& g, TSolverCase& c)
{
    c.p = g.OrdinaryCell();
    c.p.Rsh = g.LogUniform(1e-310, 1e-300);
    c.Istart = g.Uniform(-0.001, 0.0099);
    const double Ifault = c.Istart + g.Uniform(-100, 20000) * kStep;
    if (Ifault <= 0) return false;
    c.p.Rs = g.LogUniform(1, 1e6);
    c.V = c.p.Rs * Ifault - c.p.Rsh * 1.7976931348623157e308; // V − Rs·I reaches −Rsh·DBL_MAX there
    c.p.Jph = g.Uniform(-0.02, 0.02);
    return std::isfinite(c.V);
}

// Jo·S < 0: the residual is convex in I, falling then rising.
bool NegativeSaturationCurrent(TCaseMaker& g, TSolverCase& c)
{
    c.p = g.OrdinaryCell();
    c.p.Jo = -c.p.Jo;
    return g.PlaceRoot(c, g.Uniform(-0.05, 0.0099), g.Uniform(-0.3, 0.9), 20000);
}

// Convex curves whose lowest point grazes the band from above or below.
bool NegativeSaturationCurrentGrazing(TCaseMaker& g, TSolverCase& c)
{
    c.p = g.OrdinaryCell();
    c.p.Jo = -c.p.Jo;
    c.p.Rs = g.LogUniform(0.1, 100);
    const double perVolt = 1.602e-19 / (c.p.n * c.p.T * 1.381e-23);
    // Lowest point where S·|Jo|·e^x·Rs·perVolt = 1 + Rs/Rsh.
    const double x = std::log((1 + c.p.Rs / c.p.Rsh) / (-c.p.S * c.p.Jo * c.p.Rs * perVolt));
    const double Imin = g.Uniform(0.0096, 0.0099); // missing the band, the walk runs on to 0.01 A
    c.V = x / perVolt + c.p.Rs * Imin;
    // The lowest residual a hair (down to about an ulp) inside or outside the band.
    const double lowest = (g.Chance(0.5) ? 5e-8 : -5e-8) + (g.Chance(0.5) ? 1 : -1) * g.LogUniform(1e-17, 1e-7);
    c.p.Jph = static_cast<double>((diode::DiodeAndShunt(c.p, c.V, Imin) - Imin + lowest) / c.p.S);
    c.Istart = Imin - g.Uniform(0, 20000) * kStep;
    return std::isfinite(x) && std::isfinite(c.p.Jph);
}

// Near the bound any walk is short, so anything goes: signs and magnitudes
// that validation would refuse, and non-finite voltages.
bool AnythingNearTheBound(TCaseMaker& g, TSolverCase& c)
{
    const auto any = [&](double lo, double hi) { return (g.Chance(0.2) ? -1 : 1) * g.LogUniform(lo, hi); };
    c.p = {any(1e-3, 1e3),  g.Chance(0.1) ? 0 : any(1e-20, 1),
           any(1e-6, 1e3),  g.Chance(0.1) ? 0 : any(1e-6, 1e6),
           any(1e-6, 1e12), any(0.5, 3),
           any(1e-3, 1e4)};
    c.V = g.Chance(0.05) ? (g.Chance(0.5) ? INFINITY : -INFINITY) : g.Uniform(-3, 3);
    c.Istart = g.Uniform(0.0098, 0.01);
    if (g.Chance(0.5) && std::isfinite(c.V)) {
        const double Jph = diode::JphForRoot(c.p, c.V, g.Uniform(c.Istart, 0.0101));
        if (std::isfinite(Jph)) c.p.Jph = Jph;
    }
    return true;
}

// The current `steps` steps up the walk from start, by repeated addition.
double Walked(double start, int steps)
{
    for (; steps > 0; --steps) start += kStep;
    return start;
}

// Puts V = Rs·I at one current I of the walk, so that there V − Rs·I, x and
// the shunt current are exactly 0 and the residual is I + Jph·S, set by Jph
// just inside or, when the walk to the bound is short enough, just outside
// the band. With the huge Jo·S, tiny Rsh or huge
// Rs of the families below, the currents next to it have residuals far
// outside the band, and only exact bounds find it.
bool PlaceNeedle(TCaseMaker& g, TSolverCase& c, int steps)
{
    const double I = Walked(c.Istart, g.Integer(0, steps));
    if (!(I < 0.01)) return false;
    c.V = c.p.Rs * I;
    const bool mayMiss = (0.01 - c.Istart) / kStep < kMaxWalk;
    const double offset =
        (g.Chance(0.5) ? 1 : -1) * (!mayMiss || g.Chance(0.7) ? g.Uniform(0, 4.9e-8) : g.Uniform(5.1e-8, 1e-7));
    c.p.Jph = (offset - I) / c.p.S;
    return std::isfinite(c.V) && std::isfinite(c.p.Jph);
}

// A huge Jo·S with x within a few ulps of 0 (T about 1e18 K): exp's margin
// times |Jo·S| dwarfs the band everywhere. The residual is I − t where exp
// gives exactly 1 and enormous elsewhere; its root is placed where the
// junction voltage is tiny, or a needle, or nothing (the walk runs to the
// bound, which is close).
bool HugeDiodeNearZeroExponent(TCaseMaker& g, TSolverCase& c)
{
    c.p = {g.LogUniform(0.1, 10), g.LogUniform(1e80, 1e250), g.Uniform(-0.02, 0.02),  g.LogUniform(1, 1e3),
           g.LogUniform(10, 1e6), g.Uniform(1, 2),           g.LogUniform(1e16, 1e22)};
    c.Istart = g.Uniform(0.006, 0.01);
    const double kind = g.Uniform(0, 1);
    if (kind < 0.3) return PlaceNeedle(g, c, 400'000);
    if (kind < 0.7) {
        // x within about ±2 ulps of 0 around the root of I − t.
        const double I = g.Uniform(c.Istart, 0.0101);
        const double junction = g.Uniform(-2, 2) * 1.1e-16 * (c.p.n * c.p.T * 1.381e-23) / 1.602e-19;
        c.V = junction + c.p.Rs * I;
        c.p.Jph = (junction / c.p.Rsh - I) / c.p.S;
        return std::isfinite(c.V) && std::isfinite(c.p.Jph);
    }
    c.V = g.Uniform(-0.2, 1.6);
    return true;
}

// A huge Jo·S, x near 0 (T about 1e44 K) and a tiny Rsh: the shunt current is
// enormous except where V − Rs·I crosses 0 inside the walk, and the walk
// mostly runs to the bound.
bool HugeDiodeTinyShunt(TCaseMaker& g, TSolverCase& c)
{
    c.p = {g.LogUniform(0.1, 10),   g.LogUniform(1e250, 1e300),   g.Chance(0.5) ? g.LogUniform(1e-320, 1e-300) : 0.01,
           g.LogUniform(10, 1e4),   g.LogUniform(1e-250, 1e-150), g.Uniform(1, 2),
           g.LogUniform(1e40, 1e48)};
    c.Istart = g.Uniform(0.006, 0.01);
    if (g.Chance(0.5)) return PlaceNeedle(g, c, 400'000);
    c.V = c.p.Rs * g.Uniform(c.Istart - 1e-4, 0.0101);
    return true;
}

// Jo·S < 0 and huge, a huge Rs and a huge T: the convex case far from any
// physical cell, with shunt currents of 1e250 A that vanish only where
// V − Rs·I does. The walk runs to the bound, or through zero to a needle.
bool NegativeHugeDiodeHugeSeries(TCaseMaker& g, TSolverCase& c)
{
    c.p = {g.LogUniform(1e150, 1e170), -g.LogUniform(1e100, 1e120), -g.LogUniform(1e-320, 1e-300),
           g.LogUniform(1e250, 1e265), g.LogUniform(1e3, 1e5),      g.Uniform(1, 2),
           g.LogUniform(1e270, 1e290)};
    if (g.Chance(0.5)) {
        c.Istart = g.Uniform(-0.002, 0.002);
        return PlaceNeedle(g, c, 390'000);
    }
    c.Istart = g.Uniform(0.006, 0.01);
    c.V = g.Chance(0.5) ? g.Uniform(-0.2, 1.6) : c.p.Rs * g.Uniform(c.Istart, 0.0101);
    return true;
}

// A moderate Jo·S (1e6 to 1e14 A) with x near 0: exp's margin times |Jo·S|
// spans the band over hundreds of thousands of steps, and the gap of d around
// 0, times Jo·S, is no wider than the band's neighbourhood. Nothing can be
// passed over near the root, and the search walks.
bool ModerateDiodeNearZeroExponent(TCaseMaker& g, TSolverCase& c)
{
    const double S = g.LogUniform(0.1, 10);
    c.p = {S,
           g.LogUniform(1e6, 1e14) / S,
           0,
           g.LogUniform(1e-3, 100),
           g.LogUniform(100, 1e6),
           g.Uniform(1, 2),
           g.LogUniform(1e16, 1e20)};
    c.Istart = g.Uniform(0.006, 0.01);
    const double I = g.Uniform(c.Istart, 0.0101);
    c.V = g.Uniform(-1, 1) * (c.p.n * c.p.T * 1.381e-23) / 1.602e-19 * 1e-14 + c.p.Rs * I;
    c.p.Jph = static_cast<double>((diode::DiodeAndShunt(c.p, c.V, I) - I) / c.p.S);
    return std::isfinite(c.V) && std::isfinite(c.p.Jph);
}

// A huge Jo·S with x so near 0 (T from 1e60 to 1e100 K) that exp gives
// exactly 1: d is 0 and the residual I − t is a straight line, whose slope
// 1 + Rs/Rsh may exceed 10, so that the band is jumped over. One case in
// three is the cell S = 2048.5, Jo = 2.6e14, Jph = 2.56, Rs = 10, Rsh = 0.5,
// n = 1, T = 3e93 itself (slope 21), whose sweep walks some 5e11 steps per
// voltage; its voltage is set for a root near the bound, within reach.
bool ExpExactlyOne(TCaseMaker& g, TSolverCase& c)
{
    if (g.Chance(1.0 / 3)) {
        c.p = {2048.5, 2.6e14, 2.56, 10, 0.5, 1, 3e93};
    } else {
        c.p = {g.LogUniform(1, 1e4),    g.LogUniform(1e8, 1e20), g.Uniform(-5, 5),         g.LogUniform(1e-3, 100),
               g.LogUniform(1e-2, 1e4), g.Uniform(1, 2),         g.LogUniform(1e60, 1e100)};
    }
    c.Istart = g.Uniform(0.006, 0.01);
    if (g.Chance(0.2)) return PlaceNeedle(g, c, 390'000);
    // The root of I − (V − Rs·I)/Rsh + Jph·S at I.
    const double I = g.Uniform(c.Istart, 0.0101);
    c.V = c.p.Rs * I + c.p.Rsh * (I + c.p.Jph * c.p.S);
    return std::isfinite(c.V);
}

// A huge Jo·S of either sign (1e12 to 1e17 A) with a tiny exponent x that
// still changes from step to step (T from 1e4 to 1e21 K): exp's budget times
// |Jo·S| spans the band over up to some 1e7 steps around the root, which the
// search walks. One case in three is the cell S = 1, Jo = 1e14, Rs = 1e-8,
// Rsh = 1e10, n = 1, T = 5.8e11 at 0.5 V, whose search from −10 A to its
// root near 0 walks 1e9 steps. Rounding moves the double residual's root by
// up to |Jo·S|·1e-16 A from the exact one, so the walk starts near the bound
// to stay within reach, and runs on to it where it misses.
bool HugeDiodeChangingExponent(TCaseMaker& g, TSolverCase& c)
{
    c.Istart = g.Uniform(0.006, 0.01);
    const double I = g.Uniform(c.Istart, 0.0101);
    if (g.Chance(1.0 / 3)) {
        c.p = {1, 1e14, 0, 1e-8, 1e10, 1, 5.8e11};
        c.V = 0.5;
        c.p.Jph = diode::JphForRoot(c.p, c.V, I);
        return true;
    }
    const double S = g.LogUniform(0.1, 10);
    c.p = {S,
           (g.Chance(0.3) ? -1 : 1) * g.LogUniform(1e12, 1e17) / S,
           0,
           g.LogUniform(1e-10, 1e-4),
           g.LogUniform(1e2, 1e12),
           g.Uniform(1, 2),
           g.LogUniform(1e4, 1e21)};
    const double thermal = c.p.n * c.p.T * 1.381e-23 / 1.602e-19; // [V]
    // x from 1e-15 to 1e-5, either sign, at the root.
    const double Vj = (g.Chance(0.5) ? -1 : 1) * g.LogUniform(1e-15, 1e-5) * thermal;
    const double start = c.Istart;
    if (!g.PlaceRoot(c, I, Vj, 0)) return false;
    c.Istart = start;
    return true;
}

class SearchMatchesTheLiteralWalk : public ::testing::TestWithParam<TFamily> {};

TEST_P(SearchMatchesTheLiteralWalk, BitForBit)
{
    const TFamily& family = GetParam();
    std::uint64_t seed = 0xcbf29ce484222325u; // FNV-1a of the family's name
    for (const char* ch = family.name; *ch; ++ch) seed = (seed ^ static_cast<unsigned char>(*ch)) * 0x100000001b3u;
    TCaseMaker g(seed);
    int made = 0, solved = 0, none = 0, faulted = 0;
    std::uint64_t mostEvaluations = 0;
    for (int draws = 0; made < family.cases && draws < 50 * family.cases; ++draws) {
        TSolverCase c{};
        if (!family.make(g, c)) continue;
        ++made;
        std::uint64_t walked = 0;
        const TSearchOutcome literal =
            OutcomeOf([&] { return SolveOperatingPointLiteral(c.V, c.Istart, c.p, &walked); });
        const TSearchOutcome fast = OutcomeOf([&] { return SolveOperatingPoint(c.V, c.Istart, c.p); });
        ASSERT_EQ(fast, literal) << Describe(c);
        ASSERT_LE(walked, kMaxWalk) << "a case too long for this test: " << Describe(c);
        std::uint64_t evaluations = 0;
        EXPECT_EQ(OutcomeOf([&] { return CountedSearch(c.V, c.Istart, c.p, evaluations); }), literal);
        // Each current at most once; past the answer only one per halving and the last.
        EXPECT_LE(evaluations, walked + 64) << Describe(c);
        mostEvaluations = std::max(mostEvaluations, evaluations);
        solved += literal.kind == TSearchOutcome::TKind::Current;
        none += literal.kind == TSearchOutcome::TKind::None;
        faulted += literal.kind == TSearchOutcome::TKind::Fault;
    }
    EXPECT_EQ(made, family.cases);
    EXPECT_GE(solved, family.least.solved * made) << "solved";
    EXPECT_GE(none, family.least.none * made) << "no solution";
    EXPECT_GE(faulted, family.least.faulted * made) << "faults";
    RecordProperty("solved", solved);
    RecordProperty("none", none);
    RecordProperty("faulted", faulted);
    std::printf("%s: %d solved, %d no solution, %d faults; at most %llu evaluations\n", family.name, solved, none,
                faulted, static_cast<unsigned long long>(mostEvaluations));
}

const TFamily kFamilies[] = {
    {"OrdinaryCells", 400, OrdinaryCells, {0.9, 0, 0}},
    {"NoSeriesResistance", 200, NoSeriesResistance, {0.9, 0, 0}},
    {"HugeShunt", 200, HugeShunt, {0.9, 0, 0}},
    {"BinadeEdges", 600, BinadeEdges, {0.9, 0, 0}},
    {"ThroughZero", 60, ThroughZero, {0.9, 0, 0}},
    {"SteepNearTheBound", 300, SteepNearTheBound, {0.08, 0.4, 0}},
    {"NearTheStepResolution", 200, NearTheStepResolution, {0.45, 0.04, 0}},
    {"ZeroJoLargeRs", 300, ZeroJoLargeRs, {0.1, 0, 0.4}},
    {"TinyTemperature", 300, TinyTemperature, {0.1, 0, 0.4}},
    {"TinyShunt", 200, TinyShunt, {0, 0, 0.9}},
    {"NegativeSaturationCurrent", 300, NegativeSaturationCurrent, {0.9, 0, 0}},
    {"NegativeSaturationCurrentGrazing", 300, NegativeSaturationCurrentGrazing, {0.35, 0.12, 0}},
    {"AnythingNearTheBound", 600, AnythingNearTheBound, {0.04, 0.4, 0.015}},
    {"HugeDiodeNearZeroExponent", 300, HugeDiodeNearZeroExponent, {0.15, 0.35, 0}},
    {"HugeDiodeTinyShunt", 200, HugeDiodeTinyShunt, {0.1, 0.4, 0}},
    {"NegativeHugeDiodeHugeSeries", 200, NegativeHugeDiodeHugeSeries, {0.25, 0.25, 0}},
    {"ModerateDiodeNearZeroExponent", 60, ModerateDiodeNearZeroExponent, {0.35, 0.12, 0}},
    {"ExpExactlyOne", 200, ExpExactlyOne, {0.3, 0.15, 0}},
    {"HugeDiodeChangingExponent", 200, HugeDiodeChangingExponent, {0.25, 0.2, 0}},
};

INSTANTIATE_TEST_SUITE_P(RandomSample, SearchMatchesTheLiteralWalk, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
