#pragma once

#include <exception>
#include <utility>

#include "fit/FitDiagnostics.h"

// Why a curve gives no parameters: data that cannot be fitted (unreadable,
// not numbers, too few or ill-placed points, a shape the model cannot take),
// or a fit that ended without converging.
enum class TFitFailure { BadData, NotConverged };

// A refusal of the reader or the fit, carried as data; its text for the
// user is written where it is shown (report/FitDiagnosticText.h in English).
class EFitError : public std::exception {
public:
    explicit EFitError(TFitRefusal refusal) : refusal_(std::move(refusal)) {}

    const TFitRefusal& Refusal() const noexcept { return refusal_; }
    TFitFailure Failure() const noexcept
    {
        return refusal_.kind == TFitRefusalKind::NotConverged ? TFitFailure::NotConverged : TFitFailure::BadData;
    }
    // Not for the user: the refusal's text is made from Refusal().
    const char* what() const noexcept override { return "EFitError"; }

private:
    TFitRefusal refusal_;
};
