#pragma once

#include <exception>
#include <string>

// A text that is not a number in the accepted grammar. The message names the
// text exactly as typed.
class EConvertError : public std::exception {
public:
    explicit EConvertError(std::string text);

    const std::string& Text() const noexcept { return text_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string text_;
    std::string message_;
};
