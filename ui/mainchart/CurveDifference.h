#pragma once

#include <QString>
#include <array>
#include <optional>

#include "cell/ParameterFields.h"

// A kept curve's name: the parameters of its Run that differ from the
// current fields, in field order, as "Rs = 0.5 Ω, n = 1.3", numbers with six
// significant digits and `decimalSeparator`. A field that holds no number
// (nothing in `current`) counts as different. 入力値と同じ when nothing
// differs.
QString CurveDifferenceName(const TParameterValues& kept,
                            const std::array<std::optional<double>, kParameterCount>& current,
                            const QString& decimalSeparator);
