#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

// The lines of a text file as its bytes come, for the readers of fit/ (a
// measured curve, a table of datasheets): bounded, so that no input, however
// long or endless, is kept beyond one unfinished line, and refused at the
// first byte that no text holds.

// Why the bytes are no text the readers take, or cannot be had.
enum class TTextProblemKind {
    CannotOpen,   // `error` errno
    CannotRead,   // `error` errno or 0
    IsDirectory,  //
    NotText,      // `line`; `byte` a control character (C0 but tab and CR, or DEL)
    Utf16,        // `bigEndian`: a byte-order mark, or NULs beside ASCII on the first line
    LineTooLong,  // `line`
    TooManyLines, // more than the limit, blank ones included
};

struct TTextProblem {
    TTextProblemKind kind;
    std::size_t line = 0;
    unsigned char byte = 0;
    bool bigEndian = false;
    int error = 0;
};

struct TTextLimits {
    std::size_t lineBytes; // without the line end
    std::size_t lines;
};

class TTextLines {
public:
    // `take(text, line)` gets each line without its LF (a CR before it
    // stays), the first without a UTF-8 byte-order mark, numbered from 1.
    // `refuse` gets each problem and must throw: nothing after it is read.
    using TTake = std::function<void(std::string_view, std::size_t)>;
    using TRefuse = std::function<void(const TTextProblem&)>;
    TTextLines(TTextLimits limits, TTake take, TRefuse refuse);

    void Feed(std::string_view bytes);
    // After the last bytes: the last line, when it has no line end.
    void Finish();

    // The whole of `in`, in blocks as it comes, then Finish(); CannotRead
    // (with errno) when the stream fails.
    void FeedStream(std::istream& in);
    // The file at `path`: IsDirectory, CannotOpen (with errno), or FeedStream.
    void FeedFile(const std::string& path);

private:
    void CheckBytes(std::string_view segment) const;
    void Line(std::string_view text);
    [[noreturn]] void Refuse(const TTextProblem& problem) const;

    TTextLimits limits_;
    TTake take_;
    TRefuse refuse_;
    std::string partial_;  // the bytes of an unfinished line
    std::size_t line_ = 0; // lines finished
};
