#pragma once

#include <string>

// "Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm]": the csv header of
// the seven figures, with their ASCII units. lumetta-sweep's csv starts with
// it, and the curve reader knows that csv by it.
std::string CsvFiguresHeader();
