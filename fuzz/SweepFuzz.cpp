// Any bytes as seven cell parameters: a sweep of parameters that pass
// validation ends, raises nothing but the floating-point fault or the work
// limit, and reports
// in order: progress 0, 10, … 1790 once per voltage, at most one point per
// voltage on the accumulated voltage grid, currents that never decrease and
// stay below 0.01 A, Voc and Isc at most once and from the point just solved.
// Each voltage whose search the literal walk can repeat cheaply is repeated
// with it, and must give the same current, the same no-solution or the same
// fault: the sweep's search skips steps and must not change the answer. The
// search the work limit cut short has no answer to compare.
//
// Input layout, 4 bytes per parameter in the order S, Jo, Jph, Rs, Rsh, n, T:
// a 16-bit mantissa m (little endian), then a 16-bit word w whose lowest bit
// is the sign and whose upper 15 bits, modulo 621, give the decimal exponent
// e + 320. The parameter is m·10^e read as a decimal text would be, so 0,
// every magnitude from about 1e-320 to 6.6e304 and both signs are reachable,
// and the defaults are exact (0.5 is m = 5, e = −1).
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cell/CellParameters.h"
#include "cell/FloatingPointFault.h"
#include "cell/Sweep.h"
#include "cell/WorkLimit.h"
#include "cell/search/LiteralWalk.h"
#include "fuzz/FuzzCheck.h"

namespace {

using fuzz::Require;

constexpr std::size_t kBytesPerParameter = 4;
constexpr int kExponentCount = 621; // e from −320 to 300
constexpr int kLowestExponent = -320;

constexpr double kFirstVoltage = -0.2; // [V]
constexpr double kVoltageStep = 0.01;  // [V], accumulated as the sweep does
constexpr int kVoltageCount = 180;
constexpr int kProgressPerStep = 10;
constexpr double kUpperBound = 0.01;    // solved currents stay below [A]
constexpr double kStartOffset = 0.0001; // [A] below −S·Jph for the first search
constexpr double kCurrentStep = 1e-8;   // of the literal walk [A]

// Residuals the literal walk may evaluate per input, about 10 ms without
// sanitizers: enough for the solved voltages of ordinary sweeps, whose
// searches start near their answers.
constexpr double kLiteralBudget = 1e6;

// Residuals each sweep may evaluate: a fortieth of a Run's kWorkLimit, about
// 0.1 s with the sanitizers, so that inputs near the limit do not crowd out
// the rest. The limit ends a sweep exactly as the Run's does, only sooner.
constexpr std::uint64_t kSweepLimit = 1'000'000;

double Parameter(const std::uint8_t* bytes)
{
    const unsigned mantissa = bytes[0] | bytes[1] << 8;
    const unsigned word = bytes[2] | bytes[3] << 8;
    const int exponent = static_cast<int>((word >> 1) % kExponentCount) + kLowestExponent;
    const std::string text =
        std::string(word & 1 ? "-" : "") + std::to_string(mantissa) + "e" + std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr);
}

// One voltage's search as the sweep reported it.
struct TSearch {
    double V;
    double start;                // [A]
    std::optional<double> found; // the solved current [A]
};

class TCheckingListener final : public TSweepListener {
public:
    explicit TCheckingListener(double firstStart) : start_(firstStart) {}

    const std::vector<TSearch>& Searches() const { return searches_; }

    void OnProgress(int position) override
    {
        const int steps = static_cast<int>(searches_.size());
        Require(steps < kVoltageCount, "at most 180 voltages");
        Require(position == steps * kProgressPerStep, "progress runs 0, 10, 20, … in order");
        if (steps > 0) voltage_ += kVoltageStep;
        searches_.push_back({voltage_, start_, std::nullopt});
        solvedThisStep_ = false;
    }

    void OnPoint(double V, double I) override
    {
        Require(!searches_.empty() && !solvedThisStep_, "at most one point per voltage, after its progress");
        Require(V > lastV_, "points arrive with strictly increasing V");
        Require(V == voltage_, "a point's voltage is the accumulated grid voltage");
        Require(std::isfinite(I), "a solved current is finite");
        Require(I >= start_, "solved currents never decrease and never fall below the first start");
        Require(I < kUpperBound, "solved currents stay below 0.01 A");
        solvedThisStep_ = true;
        searches_.back().found = I;
        start_ = I;
        lastV_ = V;
    }

    void OnVoc(double Voc) override
    {
        Require(solvedThisStep_ && !vocSeen_ && start_ > 0 && Voc == lastV_, "Voc once, at the first point with I > 0");
        vocSeen_ = true;
    }

    void OnIsc(double Isc) override
    {
        Require(solvedThisStep_ && !iscSeen_ && lastV_ > 0 && Isc == -start_,
                "Isc once, at the first point with V > 0");
        iscSeen_ = true;
    }

    void OnRoc(double) override { Require(solvedThisStep_ && vocSeen_, "Roc after a point, from Voc on"); }
    void OnRsc(double) override { Require(solvedThisStep_ && iscSeen_, "Rsc after a point, from Isc on"); }
    void OnPmax(double Pmax) override { Require(solvedThisStep_ && Pmax >= 0, "Pmax after a point, never negative"); }
    void OnEfficiency(double) override { Require(solvedThisStep_, "efficiency after a point"); }

    void OnFillFactor(double) override
    {
        Require(searches_.size() == kVoltageCount && vocSeen_ && iscSeen_ && !fillFactorSeen_,
                "FF once, after the last voltage, with Voc and Isc known");
        fillFactorSeen_ = true;
    }

private:
    std::vector<TSearch> searches_;
    double voltage_ = kFirstVoltage;
    double start_;                                            // where the next search starts: the latest solution [A]
    double lastV_ = -std::numeric_limits<double>::infinity(); // of the latest point [V]
    bool solvedThisStep_ = false;
    bool vocSeen_ = false;
    bool iscSeen_ = false;
    bool fillFactorSeen_ = false;
};

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Repeats, within the budget, the searches whose literal walk is short. A
// fault of the sweep (`fault`) came from the last search when that search
// found nothing, or else from the figures after it; after the last voltage
// it may also have come from FF, which is then taken as its source.
void CompareWithLiteralWalk(const TCellParameters& p, const std::vector<TSearch>& searches,
                            std::optional<TFaultKind> fault)
{
    double budget = kLiteralBudget;
    for (std::size_t k = 0; k < searches.size(); ++k) {
        const TSearch& search = searches[k];
        const bool last = k + 1 == searches.size();
        const bool mayHaveFaulted = fault && last && !search.found;
        // Residuals up to the solution, or up to the bound when there was none;
        // at most one from the bound on, or when the step no longer changes
        // the start (beyond about 2^27 A).
        double walk = 1;
        if (search.start < kUpperBound && search.start + kCurrentStep != search.start) {
            walk += ((search.found ? *search.found : kUpperBound) - search.start) / kCurrentStep;
        }
        if (!(walk <= budget)) continue;
        budget -= walk;
        try {
            const std::optional<double> literal = SolveOperatingPointLiteral(search.V, search.start, p);
            Require(literal.has_value() == search.found.has_value() && (!literal || SameBits(*literal, *search.found)),
                    "the search gives the literal walk's current or no-solution");
            Require(!mayHaveFaulted || k + 1 == kVoltageCount, "the search faults only where the literal walk does");
        } catch (const EFloatingPointFault& e) {
            Require(mayHaveFaulted && e.Kind() == *fault, "the search faults where and as the literal walk does");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 7 * kBytesPerParameter) return 0;
    const TCellParameters p{Parameter(data),      Parameter(data + 4),  Parameter(data + 8), Parameter(data + 12),
                            Parameter(data + 16), Parameter(data + 20), Parameter(data + 24)};
    if (ValidateParameters(p)) return 0;

    // The sweep computes its first start with checked arithmetic and faults
    // before any report when it overflows.
    TCheckingListener listener(-(p.Jph * p.S + kStartOffset));
    std::optional<TFaultKind> fault;
    bool limited = false;
    try {
        RunSweepWithin(p, listener, kSweepLimit);
    } catch (const EFloatingPointFault& e) {
        fault = e.Kind(); // the two ways a sweep may end early; what came before was checked
    } catch (const EWorkLimitExceeded&) {
        limited = true;
    }
    std::vector<TSearch> searches = listener.Searches();
    Require(fault || limited || searches.size() == kVoltageCount, "a finished sweep visits 180 voltages");
    if (limited) {
        Require(!searches.empty() && !searches.back().found, "the limit ends a search before its answer");
        searches.pop_back();
    }
    CompareWithLiteralWalk(p, searches, fault);
    return 0;
}
