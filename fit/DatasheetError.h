#pragma once

#include <exception>
#include <utility>

#include "fit/DatasheetDiagnostics.h"

// A file of datasheets that cannot be read as a whole, carried as data; its
// text for the user is written where it is shown
// (report/DatasheetDiagnosticText.h in English).
class EDatasheetError : public std::exception {
public:
    explicit EDatasheetError(TDatasheetRefusal refusal) : refusal_(std::move(refusal)) {}

    const TDatasheetRefusal& Refusal() const noexcept { return refusal_; }
    // Not for the user: the refusal's text is made from Refusal().
    const char* what() const noexcept override { return "EDatasheetError"; }

private:
    TDatasheetRefusal refusal_;
};
