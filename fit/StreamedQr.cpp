#include "fit/StreamedQr.h"

#include <Eigen/QR>

// Only the triangle starts at zero (folding rows into a zero triangle is
// their own QR); the rows below are written by Add before a fold reads them.
TStreamedQr::TStreamedQr() { work_.topRows<kWidth>().setZero(); }

void TStreamedQr::Add(const TRow& gradient, double residual)
{
    if (waiting_ == kBlock) Fold();
    const int row = kWidth + waiting_;
    for (int c = 0; c < kUnknowns; ++c) work_(row, c) = gradient[static_cast<std::size_t>(c)];
    work_(row, kUnknowns) = residual;
    ++waiting_;
    folded_ = false;
}

void TStreamedQr::Fold()
{
    if (waiting_ == 0) return;
    const int rows = kWidth + waiting_;
    Eigen::HouseholderQR<Eigen::Matrix<double, Eigen::Dynamic, kWidth, 0, kWidth + kBlock, kWidth>> qr(
        work_.topRows(rows));
    work_.topRows<kWidth>() = qr.matrixQR().topRows<kWidth>().triangularView<Eigen::Upper>();
    waiting_ = 0;
}

const Eigen::Matrix<double, TStreamedQr::kUnknowns, TStreamedQr::kUnknowns>& TStreamedQr::R()
{
    if (!folded_) {
        Fold();
        R_ = work_.topLeftCorner<kUnknowns, kUnknowns>();
        z_ = work_.block<kUnknowns, 1>(0, kUnknowns);
        remaining_ = work_(kUnknowns, kUnknowns) * work_(kUnknowns, kUnknowns);
        folded_ = true;
    }
    return R_;
}

const Eigen::Matrix<double, TStreamedQr::kUnknowns, 1>& TStreamedQr::z()
{
    R();
    return z_;
}

double TStreamedQr::RemainingSquares()
{
    R();
    return remaining_;
}
