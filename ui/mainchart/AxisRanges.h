#pragma once

#include <optional>

// Ranges the main chart's axes take beyond the design, free of any chart so
// that they can be checked on their own.

struct TAxisRange {
    double minimum;
    double maximum;
};

// The range of a second value axis beside a left axis over leftMinimum ...
// leftMaximum that holds dataMinimum ... dataMaximum with 5 % of room, and
// whose zero lies at the same height as the left axis's zero: the same
// fraction of the way up. When the left axis shows no zero (it lies on or
// beyond an edge), the data's range with 5 % of room either way. Nothing when
// an input is not finite or a range is reversed.
std::optional<TAxisRange> ZeroAlignedRange(double leftMinimum, double leftMaximum, double dataMinimum,
                                           double dataMaximum);

// The whole decades around magnitudes smallest ... largest (0 < smallest <=
// largest): from the power of ten at or below the smallest to the one at or
// above the largest, at least one decade. Nothing for other inputs.
std::optional<TAxisRange> DecadeRange(double smallest, double largest);
