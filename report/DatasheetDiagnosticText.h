#pragma once

#include <string>
#include <string_view>

#include "fit/DatasheetDiagnostics.h"

// The English texts of a datasheet's refusals, as lumetta-fit prints them:
// one line each, without a final period. Input quoted in them is made
// printable and cut short (PrintableQuoted).

std::string DatasheetRefusalText(const TDatasheetRefusal& refusal);

// What ends the interval of n, after "at n = …": "Rs reaches 0",
// "Rsh becomes infinite", "(none: any larger n too)".
std::string_view IdealityEndText(TIdealityEnd end);

// The condition's short name: "Isc", "Voc", "Imp", "dP/dV at Vmp".
std::string_view ConditionName(TDatasheetCondition condition);

// The datum's name and unit as the command line writes them: "Isc", "A".
std::string_view DatumName(TDatasheetDatum datum);
std::string_view DatumUnit(TDatasheetDatum datum);
