#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

// One line on standard error that a study redraws in place: the cells done,
// cells per second and the time left. It appears only on a terminal, and only
// once the study has run for half a second and looks like taking more than a
// second in all; it ends with a newline when the study ends.
class TStudyProgress {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;

    // `total` cells; `now` is the clock, called on the study's calling thread
    // only; `items` names what is counted, in the plural.
    TStudyProgress(std::ostream& err, bool terminal, std::size_t total, TClock now, std::string items = "cells");

    // After each row written, and while waiting for a slow one.
    void Update(std::size_t done);
    // Once, when no more rows will come.
    void Finish(std::size_t done);

    bool Shown() const { return shown_; }

private:
    double Elapsed() const;
    void Draw(std::size_t done, double elapsed);

    std::ostream& err_;
    bool terminal_;
    std::size_t total_;
    TClock now_;
    std::chrono::steady_clock::time_point start_;
    bool shown_ = false;
    double lastDraw_ = 0; // [s] since the start
    std::string items_;
};

// The bar's text without the carriage return, e.g.
// "[#####---------------]  2500/10000 cells  1250 cells/s  0:06 left", with
// `items` for "cells".
std::string ProgressLine(std::size_t done, std::size_t total, double elapsedSeconds, std::string_view items = "cells");
