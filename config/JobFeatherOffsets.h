#pragma once

// The feather offsets of a job: the store's feather setting with its lines
// divided among the nozzle rows each channel of the job prints with (the
// white heads' share, the oil heads', the CWC layout's), snapped to the pass
// phase for the usual pass counts. The white print style is the job's own,
// which need not be the stored one: a test pattern prints without one.

class CGlobalParam;
struct FeatherSetting;

class JobFeatherOffsets {
public:
    // The store's feather setting into `result` with the lines for a job of
    // `passes` passes; `forJob` divides them among the job's rows (printing
    // with `whiteStyle`). Returns the feather mode in use (0 for one out of
    // range).
    static int Calc(CGlobalParam& p, FeatherSetting& result, int passes, bool forJob, int whiteStyle);
    // How a white print style scales the feather line count of the step
    // tables (1 for a style that leaves it).
    static int LineFactor(int whiteStyle);
};
