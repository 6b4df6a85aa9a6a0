#include "fit/TextLines.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

constexpr std::size_t kReadBlock = 64 * 1024; // bytes taken from a stream at a time
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

} // namespace

TTextLines::TTextLines(TTextLimits limits, TTake take, TRefuse refuse)
    : limits_(limits), take_(std::move(take)), refuse_(std::move(refuse))
{
}

void TTextLines::Refuse(const TTextProblem& problem) const
{
    refuse_(problem);
    std::terminate(); // `refuse` throws; nothing may be read past a problem
}

void TTextLines::Feed(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t newline = bytes.find('\n');
        const std::string_view segment = bytes.substr(0, newline);
        CheckBytes(segment);
        if (partial_.size() + segment.size() > limits_.lineBytes) {
            Refuse({.kind = TTextProblemKind::LineTooLong, .line = line_ + 1});
        }
        if (newline == std::string_view::npos) {
            partial_ += segment;
            return;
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
}

void TTextLines::Finish()
{
    if (!partial_.empty()) Line(partial_);
    partial_.clear();
}

// Bytes below 0x20 other than tab and CR, and DEL, hold no text. The first
// line is also checked for the byte-order marks of UTF-16, and a NUL there
// for UTF-16 without one: NULs alternating with printable ASCII.
void TTextLines::CheckBytes(std::string_view segment) const
{
    const std::size_t line = line_ + 1;
    if (line == 1 && partial_.empty() && (segment.starts_with("\xFF\xFE") || segment.starts_with("\xFE\xFF"))) {
        Refuse({.kind = TTextProblemKind::Utf16, .bigEndian = segment[0] == '\xFE'});
    }
    for (const char c : segment) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x20 || c == '\t' || c == '\r') && byte != 0x7F) continue;
        if (line == 1 && byte == 0) {
            const std::string_view head = segment.substr(0, 64 & ~std::size_t{1});
            bool nulOdd = true, nulEven = true;
            for (std::size_t i = 0; i + 1 < head.size(); i += 2) {
                const auto even = static_cast<unsigned char>(head[i]), odd = static_cast<unsigned char>(head[i + 1]);
                nulOdd = nulOdd && odd == 0 && even >= 0x09 && even < 0x7F;
                nulEven = nulEven && even == 0 && odd >= 0x09 && odd < 0x7F;
            }
            if (head.size() >= 2 && (nulOdd || nulEven)) {
                Refuse({.kind = TTextProblemKind::Utf16, .bigEndian = nulEven});
            }
        }
        Refuse({.kind = TTextProblemKind::NotText, .line = line, .byte = byte});
    }
}

void TTextLines::Line(std::string_view text)
{
    if (++line_ > limits_.lines) Refuse({.kind = TTextProblemKind::TooManyLines});
    if (line_ == 1 && text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    take_(text, line_);
}

void TTextLines::FeedStream(std::istream& in)
{
    std::vector<char> block(kReadBlock);
    errno = 0;
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::streamsize got = in.gcount();
        if (got > 0) Feed(std::string_view(block.data(), static_cast<std::size_t>(got)));
    }
    if (const int reason = errno; in.bad()) Refuse({.kind = TTextProblemKind::CannotRead, .error = reason});
    Finish();
}

void TTextLines::FeedFile(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) Refuse({.kind = TTextProblemKind::IsDirectory});
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (const int reason = errno; !file) Refuse({.kind = TTextProblemKind::CannotOpen, .error = reason});
    FeedStream(file);
}
