#pragma once

// The rule every horizontal alignment vernier keeps: the operator reads a
// head by setting its brackets against the reference ticks printed under
// them, so each tested head's brackets must print in the media rows of a
// reference scale at their own scale position, and no two heads' brackets
// in the same rows of one scale. The drawers note each scale they draw
// (CTestPrintBase::NoteScale) while the framework measures the pattern; the
// check lays every noted scale on the media rows its head's nozzles print on
// after the feeds of the passes before, and gives the reason when a head's
// brackets would stand away from their reference.

#include <string>
#include <vector>

class CTestPrintBase;

struct VernierScaleNote {
    int pass = 0;
    bool reference = false;
    int channel = 0, group = 0;
    int x0 = 0;                 // the scale position's first column
    int nFirst = 0, nLast = 0;  // nozzles of the head
    bool operator<(const VernierScaleNote& o) const;
    bool operator==(const VernierScaleNote& o) const;
};

namespace vernier_placement {

// Media rows head group g of channel c prints beyond where a test print's
// band rows put it: white heads behind the colours (WhiteHeadVerPos; the
// colours when it is negative) print that much later on the media, and a
// test print's band, which carries no file's rows, does not shift them
// back (CDataTransfer::HeadLagRows, the rule the stand-in places the heads
// by). A head's vertical offset (VerOffset) is not counted: the band rows
// of a test print put its nozzles where the board's passes print them.
int LagRows(CTestPrintBase& t, int c, int g);

// Empty when every noted bracket stands over a reference; else the
// operator's message (which head, and why).
std::string Check(CTestPrintBase& t, std::vector<VernierScaleNote> notes);

}  // namespace vernier_placement
