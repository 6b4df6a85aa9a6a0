#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "cell/ParameterFields.h"

// The five parameters a fit finds, in the window's field order (S and T are
// given, not fitted).
enum class TFitted { Jo, Jph, Rs, Rsh, n };
inline constexpr std::size_t kFittedCount = 5;
inline constexpr std::array<TFitted, kFittedCount> kFittedParameters = {TFitted::Jo, TFitted::Jph, TFitted::Rs,
                                                                        TFitted::Rsh, TFitted::n};

constexpr std::size_t FittedIndex(TFitted parameter) { return static_cast<std::size_t>(parameter); }
// Its place among the window's seven fields.
constexpr std::size_t FieldOf(TFitted parameter) { return FittedIndex(parameter) + 1; }

inline constexpr std::array<std::string_view, kFittedCount> kFittedNames = {
    kParameterNames[FieldOf(TFitted::Jo)], kParameterNames[FieldOf(TFitted::Jph)],
    kParameterNames[FieldOf(TFitted::Rs)], kParameterNames[FieldOf(TFitted::Rsh)],
    kParameterNames[FieldOf(TFitted::n)]};
inline constexpr std::array<std::string_view, kFittedCount> kFittedUnits = {
    kParameterUnits[FieldOf(TFitted::Jo)], kParameterUnits[FieldOf(TFitted::Jph)],
    kParameterUnits[FieldOf(TFitted::Rs)], kParameterUnits[FieldOf(TFitted::Rsh)],
    kParameterUnits[FieldOf(TFitted::n)]};
