/*
 * Stores what a sweep reports through its listener calls: each figure call overwrites one slot
 * through Set, while points accumulate, so a record used for a second sweep would keep the first
 * one's points.
 */
#include "cli/SweepRecord.h"

// Nothing shows progress without a window.
void TSweepRecord::OnProgress(int) {}

void TSweepRecord::OnPoint(double V, double I) { points_.push_back({V, I}); }
void TSweepRecord::OnVoc(double Voc) { Set(TFigure::Voc, Voc); }
void TSweepRecord::OnRoc(double Roc) { Set(TFigure::Roc, Roc); }
void TSweepRecord::OnIsc(double Isc) { Set(TFigure::Isc, Isc); }
void TSweepRecord::OnRsc(double Rsc) { Set(TFigure::Rsc, Rsc); }
void TSweepRecord::OnPmax(double Pmax) { Set(TFigure::Pmax, Pmax); }
void TSweepRecord::OnEfficiency(double u) { Set(TFigure::u, u); }
void TSweepRecord::OnFillFactor(double FF) { Set(TFigure::FF, FF); }
