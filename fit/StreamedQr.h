#pragma once

#include <array>
#include <cstddef>

#include <Eigen/Core>

// The QR factorisation of a least-squares problem with five unknowns, built
// from its rows as they come, in constant memory however many rows there are:
//
//   [J r] = Q·[R z; 0 ρ],
//
// with J the rows' gradients, r their residuals, R upper triangular. Then
// JᵀJ = RᵀR and Jᵀr = Rᵀz without forming JᵀJ (which would square J's
// condition number), and ||J·δ + r||² = ||R·δ + z||² + ρ² for every step δ.
// Rows are taken in blocks and folded in with Eigen's Householder QR, so the
// result depends only on the rows and their order.
class TStreamedQr {
public:
    static constexpr int kUnknowns = 5;
    using TRow = std::array<double, kUnknowns>;

    TStreamedQr();

    void Add(const TRow& gradient, double residual);

    // After the last row: R, z and ρ².
    const Eigen::Matrix<double, kUnknowns, kUnknowns>& R();
    const Eigen::Matrix<double, kUnknowns, 1>& z();
    double RemainingSquares();

private:
    static constexpr int kBlock = 64;
    static constexpr int kWidth = kUnknowns + 1;

    void Fold();

    // Rows 0 ... 5: the triangle folded so far; below it, rows not yet folded.
    Eigen::Matrix<double, kWidth + kBlock, kWidth> work_;
    int waiting_ = 0;
    bool folded_ = false;
    Eigen::Matrix<double, kUnknowns, kUnknowns> R_;
    Eigen::Matrix<double, kUnknowns, 1> z_;
    double remaining_ = 0;
};
