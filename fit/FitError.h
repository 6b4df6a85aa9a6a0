#pragma once

#include <exception>
#include <string>
#include <utility>

// Why a curve gives no parameters: data that cannot be fitted (unreadable,
// not numbers, too few or ill-placed points, a shape the model cannot take),
// or a fit that ended without converging.
enum class TFitFailure { BadData, NotConverged };

// One line of English for the user, without a trailing period.
class EFitError : public std::exception {
public:
    EFitError(TFitFailure failure, std::string message) : failure_(failure), message_(std::move(message)) {}

    TFitFailure Failure() const noexcept { return failure_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    TFitFailure failure_;
    std::string message_;
};

inline EFitError BadData(std::string message) { return EFitError(TFitFailure::BadData, std::move(message)); }
