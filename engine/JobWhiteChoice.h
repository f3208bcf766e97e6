#pragma once

// The white print style and the row order a job prints with. A test pattern
// is drawn nozzle 0 first and fed forward: it prints without either,
// whatever the settings hold, and leaves the settings as the operator has
// them (a style chosen while the pattern prints is the next job's). Any
// other job prints with the settings' own, as they stand when read.

class CPrint;

class JobWhiteChoice {
public:
    // WhiteHeadPrintStyle for the job.
    static int Style(const CPrint& job);
    // WhiteRowMode for the job: not 0 when its rows print in reverse.
    static int RowMode(const CPrint& job);
};
