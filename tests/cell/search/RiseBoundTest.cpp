#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "cell/search/LiteralWalk.h"
#include "cell/search/ResidualTerms.h"
#include "cell/search/RiseBound.h"
#include "cell/search/StepWalk.h"
#include "tests/cell/search/SolverCase.h"

namespace {

constexpr double kStep = 1e-8;

// A cell, a voltage V with a root placed at a current, an anchor some steps
// below that root evaluated at V or at an earlier voltage, and the literal
// walk's answer from the anchor at V.
struct TRiseCase {
    TCellParameters p;
    double V;       // [V]
    double anchorV; // [V], at most V
    double Ia;      // [A]
};

class TRiseCases {
public:
    explicit TRiseCases(std::uint64_t seed) : rng_(seed) {}

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    double LogUniform(double lo, double hi) { return std::exp(Uniform(std::log(lo), std::log(hi))); }

    // Ordinary cells of every kind the bound holds for, with the root where
    // the diode bends the curve or where it barely does, the anchor up to
    // 20,000 steps below it, at V or up to five sweep steps before.
    std::optional<TRiseCase> Next()
    {
        TRiseCase c;
        c.p = {LogUniform(0.1, 100), LogUniform(1e-15, 1e-9), 0, LogUniform(1e-3, 100), LogUniform(1e2, 1e6),
               Uniform(1, 2),        Uniform(250, 400)};
        const double kind = Uniform(0, 1);
        if (kind < 0.15)
            c.p.Rs = 0;
        else if (kind < 0.25)
            c.p.Rsh = LogUniform(1e8, 1e14);
        else if (kind < 0.3)
            c.p.Jo = 0;
        const double root = Uniform(-0.05, 0.0099);
        c.V = Uniform(-0.3, 0.9) + c.p.Rs * root;
        if (!(diode::Slope(c.p, c.V, root) < 9)) return std::nullopt;
        c.p.Jph = diode::JphForRoot(c.p, c.V, root);
        c.Ia = root - Uniform(0, 20000) * kStep;
        const int before = std::uniform_int_distribution<int>(0, 5)(rng_);
        c.anchorV = c.V;
        for (int i = 0; i < before; ++i) c.anchorV -= 0.01;
        if (!std::isfinite(c.p.Jph)) return std::nullopt;
        return c;
    }

private:
    std::mt19937_64 rng_;
};

// The bound's obligation, against the literal walk: whenever it clears the
// currents from the anchor's to some current, none of them is in the band
// (the cells here never fault), so the stretch ends before the walk's answer.
// The stretches tried end a few currents either side of that answer, where a
// bound that claimed too much would be caught; and the bound must clear the
// stretch up to two currents before the answer in most cases, or it would
// hold vacuously.
TEST(RiseBound, ClearsOnlyStretchesBeforeTheLiteralWalksAnswer)
{
    TRiseCases cases(20240611);
    int made = 0, sharp = 0, shiftedSharp = 0, shifted = 0;
    for (int draws = 0; made < 3000 && draws < 100000; ++draws) {
        const std::optional<TRiseCase> c = cases.Next();
        if (!c) continue;
        const TRiseBound rise(c->p);
        ASSERT_TRUE(rise.Applies());
        const std::optional<double> answer = SolveOperatingPointLiteral(c->V, c->Ia, c->p);
        if (!answer || *answer == c->Ia) continue;
        ++made;
        const TStepWalk walk(c->Ia);
        const std::uint64_t j = walk.FirstAtOrAbove(*answer);
        ASSERT_EQ(walk.At(j), *answer);
        const TRiseBound::TAnchor anchor =
            rise.Anchor(c->anchorV, c->Ia, EvaluateResidualTerms(c->anchorV, c->Ia, c->p));
        for (std::uint64_t b = (j > 3 ? j - 3 : 0); b <= j + 3 && b < walk.Length(); ++b) {
            if (rise.Clears(anchor, c->V, walk.At(b))) {
                ASSERT_LT(b, j) << "cleared through the answer, " << b - j + 3 << " of 6: " << std::hexfloat
                                << "V=" << c->V << " Va=" << c->anchorV << " Ia=" << c->Ia << " "
                                << Describe({c->p, c->V, c->Ia});
            }
        }
        const bool isShifted = c->anchorV != c->V;
        shifted += isShifted;
        if (j >= 2 && rise.Clears(anchor, c->V, walk.At(j - 2))) {
            ++sharp;
            shiftedSharp += isShifted;
        }
    }
    EXPECT_EQ(made, 3000);
    EXPECT_GE(sharp, 0.9 * made);
    EXPECT_GE(shiftedSharp, 0.9 * shifted);
    std::printf("%d cases (%d from an earlier voltage); cleared up to two before the answer in %d (%d)\n", made,
                shifted, sharp, shiftedSharp);
}

// Cells it must not claim anything for: a negative saturation current (the
// residual is convex), a negative Rs or Rsh, a voltage below the anchor's.
TEST(RiseBound, ClaimsNothingOutsideItsCells)
{
    const TCellParameters defaults{0.5, 1e-13, 0.01, 10, 50000, 1, 300};
    for (const TCellParameters& p :
         {TCellParameters{0.5, -1e-13, 0.01, 10, 50000, 1, 300}, TCellParameters{0.5, 1e-13, 0.01, -10, 50000, 1, 300},
          TCellParameters{0.5, 1e-13, 0.01, 10, -50000, 1, 300}}) {
        EXPECT_FALSE(TRiseBound(p).Applies());
    }
    const TRiseBound rise(defaults);
    const TRiseBound::TAnchor anchor = rise.Anchor(0.3, -0.0051, EvaluateResidualTerms(0.3, -0.0051, defaults));
    EXPECT_TRUE(rise.Clears(anchor, 0.3, -0.00505));
    EXPECT_FALSE(rise.Clears(anchor, 0.29, -0.00505));
}

} // namespace
