#pragma once

// Whole-flat feed compensation: on flatbed machines every media feed of a
// print is corrected by the bed's measured feed table (StepForWholeFlat, one
// correction per 10 mm of bed, for a full 10 mm of feed inside that cell).
// The main frame's GetFeedCompensation and ResetFeedCompensation are these.

class CGlobalParam;

// The feed position (mm) at which the current print started; set by the
// print road's range checks right after ResetFeedCompensation.
extern double g_feedStart;
// The feed travelled since then (mm), summed by GetFeedCompensation.
extern double g_feedDone;

void ResetFeedCompensation();

// Adds the correction of the bed stretch the feed (pulses) covers to it, and
// advances g_feedDone, on flatbed machines (PrintVer 5 or 7); any other
// machine's feed stays as it is. A feed in the reverse print direction
// (IsReversePrint) runs from the start position towards 0.
void GetFeedCompensation(CGlobalParam& param, int* feed);
