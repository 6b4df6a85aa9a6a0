#pragma once

// An independent least-squares minimum of the single-diode model over
// Rs >= 0 and G = 1/Rsh >= 0, to check that the fit reaches the true one,
// on a bound or inside. It shares no code with the fit: long double
// throughout, the current by a bracketed Newton iteration instead of the
// Lambert W function, normal equations instead of a QR factorisation, and
// bounds handled by searching each face of the feasible set (Rs and G free,
// Rs = 0, G = 0, both 0) without bounds, from many starts, keeping the
// lowest sum of squares among the feasible ends.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace fittest {

// Io, Iph [A]; Rs [Ω]; G [S]; a = n·k·T/q [V].
struct TDiode {
    long double Io, Iph, Rs, G, a;
};

struct TPointL {
    long double V; // one cell's voltage [V]
    long double I; // [A]
};

// The root of f(I) = I − [Io·expm1((V − Rs·I)/a) + (V − Rs·I)·G − Iph], which
// rises with I for Rs, G >= 0: Newton's method kept inside a bracket that
// bisection narrows wherever a Newton step would leave it.
inline long double ReferenceCurrent(const TDiode& d, long double V)
{
    const auto f = [&](long double I) {
        return I - (d.Io * std::expm1((V - d.Rs * I) / d.a) + (V - d.Rs * I) * d.G - d.Iph);
    };
    long double lo = -1, hi = 1;
    while (!(f(lo) < 0) && lo > -1e30L) lo *= 2;
    while (!(f(hi) > 0) && hi < 1e30L) hi *= 2;
    // From the current without series resistance, when it lies in the bracket.
    long double I = d.Io * std::expm1(V / d.a) + V * d.G - d.Iph;
    if (!(I > lo && I < hi)) I = (lo + hi) / 2;
    for (int i = 0; i < 400; ++i) {
        const long double value = f(I);
        if (value == 0) break;
        (value < 0 ? lo : hi) = I;
        const long double e = std::exp((V - d.Rs * I) / d.a);
        const long double slope = 1 + d.Rs * (d.Io * e / d.a + d.G);
        long double next = I - value / slope;
        if (!(next > lo && next < hi)) next = (lo + hi) / 2;
        if (std::fabs(next - I) <= 1e-19L * std::max(std::fabs(I), 1e-30L) || next == I) {
            I = next;
            break;
        }
        I = next;
    }
    return I;
}

// The current's derivatives at V in ln Io, Iph, Rs, G and ln a, by the
// implicit function theorem on f: dI/dθ = (∂f/∂θ)/Q, Q = 1 + Rs·(D/a + G),
// D = Io·exp((V − Rs·I)/a).
inline std::array<long double, 5> ReferenceGradient(const TDiode& d, long double V, long double I)
{
    const long double u = V - d.Rs * I;
    const long double D = d.Io * std::exp(u / d.a);
    const long double Q = 1 + d.Rs * (D / d.a + d.G);
    return {(D - d.Io) / Q, -1 / Q, -I * (D / d.a + d.G) / Q, u / Q, -D * u / (d.a * Q)};
}

inline long double ReferenceSumSquares(const TDiode& d, const std::vector<TPointL>& points)
{
    long double sum = 0;
    for (const TPointL& p : points) {
        const long double r = ReferenceCurrent(d, p.V) - p.I;
        sum += r * r;
    }
    return sum;
}

struct TReferenceMinimum {
    long double sumSquares = std::numeric_limits<long double>::infinity();
    TDiode diode{};
    // The minimum lies on the bound: the lowest sum with Rs (G) held at 0
    // is within 1e-13 of the lowest of all. (A search inside a face only
    // comes near its edge, never onto it.)
    bool rsAtZero = false;
    bool gAtZero = false;
};

namespace reference {

// Unknowns y = (ln Io, Iph, Rs, G, ln a); `free[k]` says which move.
using TY = std::array<long double, 5>;

inline TDiode DiodeOf(const TY& y) { return {std::exp(y[0]), y[1], y[2], y[3], std::exp(y[4])}; }

// Sum of squares, +∞ outside Rs >= 0, G >= 0.
inline long double Objective(const TY& y, const std::vector<TPointL>& points)
{
    if (y[2] < 0 || y[3] < 0) return std::numeric_limits<long double>::infinity();
    return ReferenceSumSquares(DiodeOf(y), points);
}

// Solves A·x = b (K <= 5) by Gaussian elimination with partial pivoting;
// false when singular.
inline bool Solve(std::vector<std::vector<long double>> A, std::vector<long double> b, std::vector<long double>& x)
{
    const std::size_t K = b.size();
    for (std::size_t c = 0; c < K; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < K; ++r) {
            if (std::fabs(A[r][c]) > std::fabs(A[pivot][c])) pivot = r;
        }
        if (!(std::fabs(A[pivot][c]) > 0)) return false;
        std::swap(A[c], A[pivot]);
        std::swap(b[c], b[pivot]);
        for (std::size_t r = c + 1; r < K; ++r) {
            const long double m = A[r][c] / A[c][c];
            for (std::size_t k = c; k < K; ++k) A[r][k] -= m * A[c][k];
            b[r] -= m * b[c];
        }
    }
    x.assign(K, 0);
    for (std::size_t r = K; r-- > 0;) {
        long double s = b[r];
        for (std::size_t k = r + 1; k < K; ++k) s -= A[r][k] * x[k];
        x[r] = s / A[r][r];
    }
    return true;
}

// Levenberg-Marquardt over the free unknowns, with derivatives of the
// current by the implicit function theorem; ends where no step lowers the
// sum any more.
inline TY Descend(TY y, const std::array<bool, 5>& free, const std::vector<TPointL>& points)
{
    std::vector<std::size_t> index;
    for (std::size_t k = 0; k < 5; ++k) {
        if (free[k]) index.push_back(k);
    }
    const std::size_t K = index.size();
    long double S = Objective(y, points);
    long double lambda = 1e-3L;
    for (int iteration = 0; iteration < 500 && std::isfinite(S); ++iteration) {
        const TDiode d = DiodeOf(y);
        std::vector<std::vector<long double>> JtJ(K, std::vector<long double>(K, 0));
        std::vector<long double> Jtr(K, 0);
        for (const TPointL& p : points) {
            const long double I = ReferenceCurrent(d, p.V);
            const std::array<long double, 5> all = ReferenceGradient(d, p.V, I);
            const long double r = I - p.I;
            for (std::size_t i = 0; i < K; ++i) {
                Jtr[i] += all[index[i]] * r;
                for (std::size_t j = 0; j < K; ++j) JtJ[i][j] += all[index[i]] * all[index[j]];
            }
        }
        bool improved = false;
        while (lambda < 1e30L) {
            std::vector<std::vector<long double>> A = JtJ;
            for (std::size_t i = 0; i < K; ++i) A[i][i] += lambda * JtJ[i][i];
            std::vector<long double> minus(K), step;
            for (std::size_t i = 0; i < K; ++i) minus[i] = -Jtr[i];
            if (!Solve(A, minus, step)) {
                lambda *= 10;
                continue;
            }
            TY trial = y;
            for (std::size_t i = 0; i < K; ++i) trial[index[i]] += step[i];
            const long double St = Objective(trial, points);
            if (St < S) {
                improved = (S - St) > 1e-24L * S;
                y = trial;
                S = St;
                lambda = std::max(lambda / 10, 1e-12L);
                break;
            }
            lambda *= 10;
        }
        if (!improved) break;
    }
    return y;
}

} // namespace reference

// The lowest sum of squares found from every start on every face. Jph is
// held at 0 when `dark`. `starts` are (Io, Iph, Rs, G, a) to begin from;
// those with Rs or G below 0 are moved to 0.
inline TReferenceMinimum ReferenceMinimum(const std::vector<TPointL>& points, const std::vector<TDiode>& starts,
                                          bool dark = false)
{
    TReferenceMinimum best;
    long double rsZeroBest = std::numeric_limits<long double>::infinity();
    long double gZeroBest = rsZeroBest;
    for (int face = 0; face < 4; ++face) {
        const bool rsZero = face & 1, gZero = face & 2;
        const std::array<bool, 5> free = {true, !dark, !rsZero, !gZero, true};
        for (const TDiode& s : starts) {
            reference::TY y = {std::log(s.Io), dark ? 0 : s.Iph, rsZero ? 0 : std::max(s.Rs, 0.0L),
                               gZero ? 0 : std::max(s.G, 0.0L), std::log(s.a)};
            y = reference::Descend(y, free, points);
            const long double S = reference::Objective(y, points);
            if (S < best.sumSquares) {
                best.sumSquares = S;
                best.diode = reference::DiodeOf(y);
            }
            if (rsZero) rsZeroBest = std::min(rsZeroBest, S);
            if (gZero) gZeroBest = std::min(gZeroBest, S);
        }
    }
    best.rsAtZero = rsZeroBest <= best.sumSquares * (1 + 1e-13L);
    best.gAtZero = gZeroBest <= best.sumSquares * (1 + 1e-13L);
    return best;
}

} // namespace fittest
