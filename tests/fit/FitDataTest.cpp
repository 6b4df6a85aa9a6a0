// What the fit reads, what it refuses and what it warns about.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cell/Sweep.h"
#include "cell/SweepRecord.h"
#include "fit/CurveFit.h"
#include "fit/CurveText.h"
#include "fit/FitError.h"
#include "tests/fit/ContinuousCurve.h"
#include "tests/support/ReferenceCells.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

std::vector<std::pair<double, double>> Pairs(const std::vector<TCurvePoint>& points)
{
    std::vector<std::pair<double, double>> pairs;
    for (const TCurvePoint& p : points) pairs.emplace_back(p.V, p.I);
    return pairs;
}

// ---- Reading ------------------------------------------------------------

TEST(ReadCurveText, TakesTheSweepsCsvWithItsFiguresAsItIs)
{
    const std::string text = "Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm]\n"
                             "0.66,0.004999,0.002512,0.761417,5.0244,15.18649,50000\n"
                             "\n"
                             "V [V],I [A]\n"
                             "-0.20000000000000001,-0.0050030400000005762\n"
                             "-0.19,-0.0050028400000005744\n";
    const std::vector<TCurvePoint> points = ReadCurveText(text, TCurrentSign::Load);
    EXPECT_EQ(Pairs(points), (std::vector<std::pair<double, double>>{{-0.2, -0.0050030400000005762},
                                                                      {-0.19, -0.0050028400000005744}}));
    EXPECT_EQ(points[0].line, 5);
}

TEST(ReadCurveText, TakesPlainColumnsWithOrWithoutHeaderInEitherSign)
{
    const std::vector<std::pair<double, double>> expected = {{0, -0.005}, {0.5, 0.001}};
    EXPECT_EQ(Pairs(ReadCurveText("0,-0.005\n0.5,0.001\n", TCurrentSign::Load)), expected);
    EXPECT_EQ(Pairs(ReadCurveText("\xEF\xBB\xBFU (V)\tI (A)\r\n0\t-0.005\r\n\r\n 0.5   1e-3\r\n", TCurrentSign::Load)),
              expected);
    EXPECT_EQ(Pairs(ReadCurveText("V,I\n0,0.005\n0.5,-0.001\n", TCurrentSign::Source)), expected);
}

struct TBadText {
    const char* name;
    const char* text;
    const char* message;
};

const TBadText kBadTexts[] = {
    {"NotANumber", "V,I\n0,-0.005\n0.1,abc\n", "line 3: 'abc' is not a number"},
    {"CommaDecimal", "0;-0,005\n", "line 1: '0;-0' is not a number"},
    {"NaN", "0,-0.005\n0.1,NaN\n", "line 2: 'NaN' is not a finite number"},
    {"Infinity", "0,-0.005\n-inf,0.1\n", "line 2: '-inf' is not a finite number"},
    {"BeyondDouble", "0,-0.005\n1e999,0.1\n", "line 2: '1e999' is beyond the double range"},
    {"ThreeColumns", "0,-0.005,1\n", "line 1: two numbers expected (voltage, current), found 3 fields"},
    {"OneColumn", "0,-0.005\n\n0.1\n", "line 3: two numbers expected (voltage, current), found 1 field"},
    {"SecondHeader", "V,I\nvolts,amperes\n", "line 2: 'volts' is not a number"},
};

class ReadCurveTextRefuses : public testing::TestWithParam<TBadText> {};

TEST_P(ReadCurveTextRefuses, NamingTheLine)
{
    try {
        ReadCurveText(GetParam().text, TCurrentSign::Load);
        FAIL() << "read";
    } catch (const EFitError& error) {
        EXPECT_EQ(error.Failure(), TFitFailure::BadData);
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadCurveTextRefuses, testing::ValuesIn(kBadTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Data the fit refuses -----------------------------------------------

std::vector<TCurvePoint> DefaultCurve(std::size_t count) { return fittest::ContinuousCurve(kDefaultCell, 0.72, count); }

std::vector<TCurvePoint> Line(double slope, double offset)
{
    std::vector<TCurvePoint> points;
    for (int i = 0; i < 20; ++i) points.push_back({-0.2 + 0.05 * i, slope * (-0.2 + 0.05 * i) + offset, i + 1});
    return points;
}

struct TRefusedData {
    const char* name;
    std::vector<TCurvePoint> points;
    const char* message;
};

std::vector<TRefusedData> RefusedData()
{
    std::vector<TCurvePoint> repeated = DefaultCurve(30);
    repeated[20].V = repeated[7].V;
    repeated[20].line = 9;
    std::vector<TCurvePoint> source = DefaultCurve(30);
    for (TCurvePoint& p : source) p.I = -p.I;
    std::vector<TCurvePoint> dark = DefaultCurve(30);
    for (TCurvePoint& p : dark) p.I += 0.0051;
    std::vector<TCurvePoint> reverseOnly = DefaultCurve(30);
    reverseOnly.erase(std::remove_if(reverseOnly.begin(), reverseOnly.end(),
                                     [](const TCurvePoint& p) { return p.V > 0 && p.I < 0; }),
                      reverseOnly.end());
    const std::vector<TCurvePoint> five = DefaultCurve(5);
    return {
        {"FivePoints", five, "5 points: the fit of five parameters needs at least 6"},
        {"RepeatedVoltage", repeated, "lines 8 and 9 have the same voltage 0.022068965517241374"},
        {"Flat", Line(0, -0.005), "the current is the same at every point: a flat curve shows neither diode nor shunt"},
        {"StraightLine", Line(0.01, -0.005),
         "no diode turn-on: fewer than 3 points rise above the straight line through the short-circuit part of the "
         "curve, so Jo, n and Rs cannot be determined"},
        {"SourceSign", source,
         "the current falls as the voltage rises: currents counted positive out of the cell need --sign source"},
        {"NoNegativeCurrent", dark,
         "no point with negative current: Jph needs the part of the curve where the cell generates"},
        {"NoGeneratingPoint", reverseOnly,
         "no point with V > 0 and I < 0: the curve never crosses the generating quadrant"},
    };
}

TEST(FitCurve, RefusesDataItCannotFitWithItsReason)
{
    for (const TRefusedData& row : RefusedData()) {
        try {
            FitCurve(row.points, 0.5, 300);
            ADD_FAILURE() << row.name << ": fitted";
        } catch (const EFitError& error) {
            EXPECT_EQ(error.Failure(), TFitFailure::BadData) << row.name;
            EXPECT_STREQ(error.what(), row.message) << row.name;
        }
    }
}

TEST(FitCurve, SortsPointsGivenInAnyOrder)
{
    std::vector<TCurvePoint> points = DefaultCurve(40);
    const TFitResult forward = FitCurve(points, 0.5, 300);
    std::reverse(points.begin(), points.end());
    std::rotate(points.begin(), points.begin() + 13, points.end());
    const TFitResult shuffled = FitCurve(points, 0.5, 300);
    EXPECT_EQ(Pairs(shuffled.points), Pairs(forward.points));
    EXPECT_EQ(shuffled.parameters.Jo, forward.parameters.Jo);
    EXPECT_EQ(shuffled.parameters.n, forward.parameters.n);
}

// ---- Data the fit takes with a warning ----------------------------------

bool HasWarning(const TFitResult& result, const std::string& start)
{
    return std::any_of(result.warnings.begin(), result.warnings.end(),
                       [&](const std::string& w) { return w.starts_with(start); });
}

// Flat at short circuit: with Rsh = 1e9 the shunt carries 6e-10 A at most,
// far below noise of 5e-6 A, so Rsh is open upwards: named, with a lower
// bound that the true value respects.
TEST(FitCurve, NamesRshOpenWhenTheCurveIsFlatAtShortCircuit)
{
    const TCellParameters truth{0.5, 1e-13, 0.01, 10, 1e9, 1, 300};
    std::vector<TCurvePoint> points = fittest::ContinuousCurve(truth, 0.72, 100);
    fittest::TGaussian noise(7);
    for (TCurvePoint& p : points) p.I += 5e-6 * noise();
    const TFitResult r = FitCurve(points, truth.S, truth.T);
    const TEstimate& rsh = EstimateOf(r, TFitted::Rsh);
    EXPECT_FALSE(rsh.determined);
    EXPECT_TRUE(std::isinf(rsh.high));
    EXPECT_LT(rsh.low, truth.Rsh);
    EXPECT_GT(rsh.low, 1e4);
    EXPECT_TRUE(HasWarning(r, "Rsh is not determined by the data (1/Rsh cannot be told from 0): Rsh > "));
    for (const TFitted other : {TFitted::Jo, TFitted::Jph, TFitted::Rs, TFitted::n}) {
        EXPECT_TRUE(EstimateOf(r, other).determined);
    }
}

// A step of 2 mA at 0.3 V (a second, shaded cell in parallel, say): the fit
// ends, but the residuals' long runs call the model into doubt.
TEST(FitCurve, WarnsWhenTheModelCannotFollowAKink)
{
    std::vector<TCurvePoint> points = DefaultCurve(100);
    for (TCurvePoint& p : points) {
        if (p.V > 0.3) p.I += 0.002;
    }
    const TFitResult r = FitCurve(points, 0.5, 300);
    EXPECT_TRUE(HasWarning(r, "the residuals keep one sign over long stretches ("));
}

// Noise alone gives no such warning, nor does a cell inside the window's range.
TEST(FitCurve, WarnsOfNothingForANoisyCurveOfAnOrdinaryCell)
{
    const TCellParameters truth{1, 1e-9, 0.02, 2, 20000, 1.5, 300};
    std::vector<TCurvePoint> points = fittest::ContinuousCurve(truth, 0.72, 100);
    fittest::TGaussian noise(3);
    for (TCurvePoint& p : points) p.I += 2e-5 * noise();
    const TFitResult r = FitCurve(points, truth.S, truth.T);
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
}

TEST(FitCurve, WarnsOfAnIdealityTheWindowRefuses)
{
    const TCellParameters truth{0.5, 1e-6, 0.01, 5, 10000, 2.6, 300};
    const TFitResult r = FitCurve(fittest::ContinuousCurve(truth, 1.2, 100), truth.S, truth.T);
    EXPECT_NEAR(r.parameters.n, 2.6, 1e-9);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_TRUE(HasWarning(r, "n = 2.6")) << r.warnings.front();
    EXPECT_NE(r.warnings.front().find("which the window refuses (95 %: "), std::string::npos);
}

} // namespace
