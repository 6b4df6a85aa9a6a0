#include "fit/DatasheetFamily.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <boost/math/tools/toms748_solve.hpp>

#include "cell/Physics.h"

namespace {

// exp(−746) is 0 in double: below it the diode term of the residual is
// exactly 0 and the residual is the chord's, negative.
constexpr double kVanishingExponent = 746;

// Iterations of one bracketed solve: TOMS 748 narrows a bracket to the last
// bits in a few dozen; this only bounds a pathological one.
constexpr std::uintmax_t kMostIterations = 200;

} // namespace

TDatasheetFamily::TDatasheetFamily(const TDatasheetPoints& points)
    : p_(points), seriesLimit_((points.Voc - points.Vmp) / points.Imp)
{
}

double TDatasheetFamily::ShuntLimit() const { return (p_.Isc - p_.Imp) / (p_.Vmp - seriesLimit_ * (p_.Isc - p_.Imp)); }

TFamilyMember TDatasheetFamily::Member(double a, double Rs) const
{
    // The three points' junction voltages v1 = Rs·Isc, v2 = Vmp + Rs·Imp and
    // Voc, and with IL eliminated by the open-circuit point:
    //   Isc = D·(1 − e1) + G·(Voc − v1),  Imp = D·(1 − e2) + G·(Voc − v2),
    // e_k = exp((v_k − Voc)/a) <= 1, so that no exponential overflows; 1 − e_k
    // by expm1, which keeps its digits where a is large.
    const double fromShort = p_.Voc - Rs * p_.Isc;           // Voc − v1
    const double fromPeak = (p_.Voc - p_.Vmp) - Rs * p_.Imp; // Voc − v2
    const double e2 = std::exp(-fromPeak / a);
    const double rise1 = -std::expm1(-fromShort / a); // 1 − e1
    const double rise2 = -std::expm1(-fromPeak / a);  // 1 − e2
    const double det = rise1 * fromPeak - rise2 * fromShort;
    // Isc·(Voc − v2) − Imp·(Voc − v1), whose Rs terms cancel exactly.
    const double diodeNumerator = p_.Isc * (p_.Voc - p_.Vmp) - p_.Imp * p_.Voc;
    TFamilyMember m;
    m.a = a;
    m.Rs = Rs;
    m.D = diodeNumerator / det;
    m.G = (rise1 * p_.Imp - rise2 * p_.Isc) / det;
    m.slopeResidual = m.D * e2 / a + m.G - p_.Imp / (p_.Vmp - Rs * p_.Imp);
    return m;
}

std::optional<TFamilyMember> TDatasheetFamily::MemberAt(double Rs, double aMost) const
{
    const double fromPeak = (p_.Voc - p_.Vmp) - Rs * p_.Imp;
    const auto residual = [&](double logA) { return Member(std::exp(logA), Rs).slopeResidual; };
    double low = std::log(fromPeak / kVanishingExponent);
    double high = std::log(aMost);
    if (!(low < high)) return std::nullopt;
    const double atLow = residual(low);
    const double atHigh = residual(high);
    if (atHigh < 0 || !(atLow <= 0)) return std::nullopt;
    if (atLow == 0) return Member(std::exp(low), Rs);
    if (atHigh == 0) return Member(aMost, Rs);
    std::uintmax_t iterations = kMostIterations;
    const auto [left, right] = boost::math::tools::toms748_solve(
        residual, low, high, atLow, atHigh, boost::math::tools::eps_tolerance<double>(), iterations);
    const TFamilyMember l = Member(std::exp(left), Rs);
    const TFamilyMember r = Member(std::exp(right), Rs);
    return std::fabs(l.slopeResidual) <= std::fabs(r.slopeResidual) ? l : r;
}

double TDatasheetFamily::SaturationCurrent(const TFamilyMember& m) const { return m.D * std::exp(-p_.Voc / m.a); }

double TDatasheetFamily::Photocurrent(const TFamilyMember& m) const
{
    const double v1 = m.Rs * p_.Isc;
    const double e1 = std::exp((v1 - p_.Voc) / m.a);
    return p_.Isc + (m.D * e1 - SaturationCurrent(m)) + m.G * v1;
}

double TDatasheetFamily::SaturationLogSlope(double T, const TTemperatureLaw& law)
{
    // 3/T + Eg/(k·T²) − (dEg/dT)/(k·T), Eg in joules.
    const double gapOverK = law.bandGap * physics::kCharge / physics::kBoltzmann; // [K]
    return 3 / T + gapOverK / (T * T) - gapOverK * law.bandGapSlope / T;
}

double TDatasheetFamily::PhotocurrentSlope(const TFamilyMember& m, double T, const TTemperatureLaw& law) const
{
    // The short-circuit condition Isc = IL − Io·(exp(Rs·Isc/a) − 1) − G·Rs·Isc
    // differentiated in T, with dIsc/dT = alphaIsc and da/dT = a/T.
    const double Io = SaturationCurrent(m);
    const double diodeAtShort = m.D * std::exp((m.Rs * p_.Isc - p_.Voc) / m.a); // Io·exp(Rs·Isc/a)
    return law.alphaIsc * (1 + m.G * m.Rs) + SaturationLogSlope(T, law) * (diodeAtShort - Io) +
           diodeAtShort * (law.alphaIsc * m.Rs - p_.Isc * m.Rs / T) / m.a;
}

double TDatasheetFamily::VocSlope(const TFamilyMember& m, double T, const TTemperatureLaw& law) const
{
    // The open-circuit condition IL − Io·(exp(Voc/a) − 1) − G·Voc = 0
    // differentiated in T; Io·exp(Voc/a) is D.
    const double numerator = PhotocurrentSlope(m, T, law) - SaturationLogSlope(T, law) * (m.D - SaturationCurrent(m)) +
                             m.D * p_.Voc / (m.a * T);
    return numerator / (m.D / m.a + m.G);
}
