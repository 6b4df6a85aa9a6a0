#pragma once

#include <exception>

// A Run that would evaluate more residuals than the sweep allows ends with
// this exception, so that no input can hold the window for long. Whatever the
// listener received before it stands, as with a floating-point fault.
class EWorkLimitExceeded : public std::exception {
public:
    const char* what() const noexcept override { return "計算量が上限を超えたため中止しました"; }
};
