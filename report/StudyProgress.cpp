/*
 * Draws a study's progress line over itself, from the counts passed in. Update decides whether a
 * drawing is due, Draw writes it and Finish ends the line; there is no timer, so the line moves
 * only when one of these is called. Once shown, it stays shown.
 */
#include "report/StudyProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kFirstLook = 0.5;      // [s] before which nothing is drawn
constexpr double kWorthShowing = 1.0;   // [s] of expected study time that earns a bar
constexpr double kRedrawInterval = 0.1; // [s] between redraws
constexpr std::size_t kBarWidth = 20;   // characters between the brackets
constexpr const char* kEraseToEnd = "\x1b[K";

constexpr double kLongestShown = 1e9; // [s]; a longer wait is shown as this

std::string Duration(double seconds)
{
    // Capped before the cast, which is undefined for a value too large for the integer; rounded
    // up, so 0.2 s left reads 0:01.
    const auto whole = static_cast<long long>(std::ceil(std::min(seconds, kLongestShown)));
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

} // namespace

std::string ProgressLine(std::size_t done, std::size_t total, double elapsedSeconds, std::string_view items)
{
    // Rounded down, so the bar fills only at the end: 2500 of 10000 gives 5 of 20. `done` must not
    // exceed `total`, as the unsigned differences below would wrap.
    const std::size_t filled = total == 0 ? kBarWidth : done * kBarWidth / total;
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about "[" + string.
    std::string line(1, '[');
    line.append(filled, '#').append(kBarWidth - filled, '-').append("]  ");
    line += std::to_string(done) + "/" + std::to_string(total) + ' ';
    line.append(items).append("  ");
    if (done == 0 || elapsedSeconds <= 0) return line.append("? ").append(items).append("/s  ? left");

    const double rate = static_cast<double>(done) / elapsedSeconds;
    char rateText[32];
    std::snprintf(rateText, sizeof rateText, rate >= 10 ? "%.0f" : "%.1f", rate);
    return line.append(rateText).append(" ").append(items).append("/s  ") +
           Duration(static_cast<double>(total - done) / rate) + " left";
}

// start_ calls now_, so now_ must stay declared before it in the class.
TStudyProgress::TStudyProgress(std::ostream& err, bool terminal, std::size_t total, TClock now, std::string items)
    : err_(err), terminal_(terminal), total_(total), now_(std::move(now)), start_(now_()), items_(std::move(items))
{
}

double TStudyProgress::Elapsed() const { return std::chrono::duration<double>(now_() - start_).count(); }

void TStudyProgress::Update(std::size_t done)
{
    if (!terminal_) return;
    const double elapsed = Elapsed();
    if (!shown_) {
        if (elapsed < kFirstLook) return;
        // Expected time in all: 400 of 1000 after 0.5 s gives 1.25 s, which earns the line.
        const bool longStudy =
            done == 0 || elapsed * static_cast<double>(total_) / static_cast<double>(done) > kWorthShowing;
        if (!longStudy) return;
        shown_ = true;
    } else if (elapsed - lastDraw_ < kRedrawInterval) {
        return;
    }
    Draw(done, elapsed);
}

void TStudyProgress::Finish(std::size_t done)
{
    if (!shown_) return;
    Draw(done, Elapsed());
    err_ << '\n' << std::flush;
}

void TStudyProgress::Draw(std::size_t done, double elapsed)
{
    lastDraw_ = elapsed;
    // The erase code clears what is left of a longer previous line.
    err_ << '\r' << ProgressLine(done, total_, elapsed, items_) << kEraseToEnd << std::flush;
}
