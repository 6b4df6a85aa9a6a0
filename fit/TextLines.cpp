/*
 * Opens text files in binary mode, screens their bytes for UTF-16 and control characters, and
 * trims blanks. Problems come back as values, nullopt meaning none was found.
 */
#include "fit/TextLines.h"

#include <filesystem>
#include <system_error>

// The result views the caller's buffer, so it must not outlive it.
std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Bytes below 0x20 other than tab and CR, and DEL, hold no text. The first
// line is also checked for the byte-order marks of UTF-16, and a NUL there
// for UTF-16 without one: NULs alternating with printable ASCII.
std::optional<TTextProblem> TextBytesProblem(std::string_view segment, std::size_t line, bool lineStart)
{
    // These bytes lie above 0x7F, so the loop below would let them pass.
    if (line == 1 && lineStart && (segment.starts_with("\xFF\xFE") || segment.starts_with("\xFE\xFF"))) {
        return TTextProblem{.kind = TTextProblemKind::Utf16, .bigEndian = segment[0] == '\xFE'};
    }
    for (const char c : segment) {
        const auto byte = static_cast<unsigned char>(c);
        // A line feed fails this test, so segments must come without one.
        if ((byte >= 0x20 || c == '\t' || c == '\r') && byte != 0x7F) continue;
        if (line == 1 && byte == 0) {
            const std::string_view head = segment.substr(0, 64 & ~std::size_t{1});
            bool nulOdd = true, nulEven = true;
            for (std::size_t i = 0; i + 1 < head.size(); i += 2) {
                const auto even = static_cast<unsigned char>(head[i]), odd = static_cast<unsigned char>(head[i + 1]);
                nulOdd = nulOdd && odd == 0 && even >= 0x09 && even < 0x7F;
                nulEven = nulEven && even == 0 && odd >= 0x09 && odd < 0x7F;
            }
            // A lone NUL forms no pair and leaves both flags true, hence the size test; "a", NUL,
            // "b", NUL keeps only nulOdd, so little-endian.
            if (head.size() >= 2 && (nulOdd || nulEven)) {
                return TTextProblem{.kind = TTextProblemKind::Utf16, .bigEndian = nulEven};
            }
        }
        return TTextProblem{.kind = TTextProblemKind::NotText, .line = line, .byte = byte};
    }
    return std::nullopt;
}

std::optional<TTextProblem> OpenTextFile(const std::string& path, std::ifstream& in)
{
    std::error_code error;
    // If this query itself fails, it yields false and the open below reports the reason.
    if (std::filesystem::is_directory(path, error)) return TTextProblem{.kind = TTextProblemKind::IsDirectory};
    // Cleared so that a stale errno is not reported as the cause.
    errno = 0;
    in.open(path, std::ios::binary);
    if (const int reason = errno; !in) return TTextProblem{.kind = TTextProblemKind::CannotOpen, .error = reason};
    return std::nullopt;
}

// The bytes start uninitialised: use only those a read has filled.
std::unique_ptr<char[]> TextReadBlock() { return std::make_unique_for_overwrite<char[]>(kTextReadBlock); }
