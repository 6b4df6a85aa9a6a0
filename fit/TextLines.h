#pragma once

#include <cerrno>
#include <cstddef>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The lines of a text file as its bytes come, for the readers of fit/ (a
// measured curve, a table of datasheets): bounded, so that no input, however
// long or endless, is kept beyond one unfinished line, and refused at the
// first byte that no text holds. A refusal is a value: the readers' hot
// path throws nothing.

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

// `text` without the blanks around it (spaces, tabs, and the CR of a CRLF
// line end), as the readers take a line and each of its fields.
std::string_view Trimmed(std::string_view text);

// The problem of bytes of the line numbered `line` (`lineStart` when they
// are its first): a control character, or UTF-16.
std::optional<TTextProblem> TextBytesProblem(std::string_view segment, std::size_t line, bool lineStart);

// `in`, opened on the file at `path` for reading as bytes; or IsDirectory,
// or CannotOpen with errno.
std::optional<TTextProblem> OpenTextFile(const std::string& path, std::ifstream& in);

// Where a stream is read in blocks: the block, not zero-filled, since each
// read overwrites what it hands on.
std::unique_ptr<char[]> TextReadBlock();
inline constexpr std::size_t kTextReadBlock = 64 * 1024; // bytes

// `take(text, line)` gets each line without its LF (a CR before it stays),
// the first without a UTF-8 byte-order mark, numbered from 1, and returns
// false to end the reading with a reason of its own. A template, so that a
// reader's work on each line is inlined into the scan of the bytes.
template <class TTake>
class TTextLines {
public:
    TTextLines(TTextLimits limits, TTake take) : limits_(limits), take_(std::move(take)) {}

    // Each returns false once the reading has ended, at a problem of the
    // bytes (then Problem() names it) or where `take` ended it; nothing
    // is read after that.
    bool Feed(std::string_view bytes)
    {
        while (!bytes.empty() && !ended_) {
            const std::size_t newline = bytes.find('\n');
            const std::string_view segment = bytes.substr(0, newline);
            if (const std::optional<TTextProblem> problem = TextBytesProblem(segment, line_ + 1, partial_.empty())) {
                return Refuse(*problem);
            }
            if (partial_.size() + segment.size() > limits_.lineBytes) {
                return Refuse({.kind = TTextProblemKind::LineTooLong, .line = line_ + 1});
            }
            if (newline == std::string_view::npos) {
                partial_ += segment;
                return true;
            }
            if (partial_.empty()) {
                Line(segment);
            } else {
                partial_ += segment;
                Line(partial_);
                partial_.clear();
            }
            bytes.remove_prefix(newline + 1);
        }
        return !ended_;
    }

    // After the last bytes: the last line, when it has no line end.
    bool Finish()
    {
        if (!ended_ && !partial_.empty()) Line(partial_);
        partial_.clear();
        return !ended_;
    }

    // The whole of `in`, in blocks as it comes, then Finish(); CannotRead
    // (with errno) when the stream fails.
    bool FeedStream(std::istream& in)
    {
        const std::unique_ptr<char[]> block = TextReadBlock();
        errno = 0;
        while (in) {
            in.read(block.get(), static_cast<std::streamsize>(kTextReadBlock));
            const std::streamsize got = in.gcount();
            if (got > 0 && !Feed(std::string_view(block.get(), static_cast<std::size_t>(got)))) return false;
        }
        if (const int reason = errno; in.bad()) return Refuse({.kind = TTextProblemKind::CannotRead, .error = reason});
        return Finish();
    }

    // The file at `path`: IsDirectory, CannotOpen (with errno), or FeedStream.
    bool FeedFile(const std::string& path)
    {
        std::ifstream file;
        if (const std::optional<TTextProblem> problem = OpenTextFile(path, file)) return Refuse(*problem);
        return FeedStream(file);
    }

    const std::optional<TTextProblem>& Problem() const { return problem_; }

private:
    bool Refuse(const TTextProblem& problem)
    {
        if (!ended_) problem_ = problem;
        ended_ = true;
        return false;
    }

    void Line(std::string_view text)
    {
        constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
        if (++line_ > limits_.lines) {
            Refuse({.kind = TTextProblemKind::TooManyLines});
            return;
        }
        if (line_ == 1 && text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
        if (!take_(text, line_)) ended_ = true;
    }

    TTextLimits limits_;
    TTake take_;
    std::optional<TTextProblem> problem_;
    bool ended_ = false;
    std::string partial_;  // the bytes of an unfinished line
    std::size_t line_ = 0; // lines finished
};
