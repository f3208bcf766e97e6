#pragma once

// A head's label in its nozzle-check block, placed so that it reads on its
// own: its box (the whole bytes it is copied into, the tens digit's too)
// lies on the block's solid run wherever the run's whole bytes hold it, and
// everything under the box on the head's rows is cut out, so that no dot of
// the block, of a dash or of a half-covered byte is left inside it (a label
// merged into a block it only partly covers does not read). The classes
// size their blocks and the gaps after them for a label of the job's size:
// a label whose tens digit would reach further past the run than that (into
// the next block's dashes) is drawn from the widest smaller label set whose
// label with its tens digit does not.
//
// Where the blocks a channel prints in several passes land on the same media
// rows (passes without a feed between them, or a feed shorter than the head
// levels between the heads), the labels would lie in one another's boxes:
// then each label takes the nozzle rows nearest the head's middle whose media
// rows no earlier pass's label takes, and each block is cut out under the
// other passes' labels. The dashes and the blocks stay where they are.

#include <functional>
#include <vector>

class CTestPrintBase;
class GlyphSet;

class NozzleBlockLabel {
public:
    // The head group whose block channel c draws in a pass at its block
    // columns; -1 where the pass draws none there.
    using GroupOfPass = std::function<int(int pass, int channel)>;

    // The block being drawn among the class's passes (none: it shares its
    // place with no other pass's block).
    struct Passes {
        int pass = 0;
        GroupOfPass groupOf;
    };

    // The label of (labelChannel, number, step) in channel c's head of group
    // g, in the solid run of columns first .. last: centred on the run's
    // whole bytes when they hold the label and its tens digit, else from the
    // run's first whole byte on (reaching past the run's end into the gap
    // after the block); its top row at the head's middle, or, among passes,
    // where no other pass's label lies.
    static void Place(CTestPrintBase& t, int c, int g, int first, int last, int labelChannel,
                      int number, int step, const Passes* passes = nullptr);

    // The first column of the label (after its tens digit) that Place uses,
    // in the label glyphs drawn now.
    static int Column(const CTestPrintBase& t, int first, int last, bool tens);
    // The label set Place draws a label (with a tens digit or not) in the run
    // first .. last from: the job's own (null) or a smaller one.
    static const GlyphSet* LabelSet(const CTestPrintBase& t, int first, int last, bool tens);

    // The standard nozzle block (staggered dashes from column x, dash length
    // d, gap s between dash columns; then a solid run 4 d wide over every
    // nozzle) with its label of (c, g, step).
    // remainderDashes: nozzles past the last multiple of four get dashes too.
    static void DrawStandardBlock(CTestPrintBase& t, int c, int g, int x, int d, int s,
                                  bool remainderDashes, int step = 2,
                                  const Passes* passes = nullptr);

private:
    // A label's box on the media: its first and last media row.
    struct Box {
        bool placed = false;
        int nozzle = 0;
        long top = 0, bottom = 0;
    };
    // The label box of every pass's block of channel c (index: pass).
    static std::vector<Box> PassLabels(CTestPrintBase& t, int c, const GroupOfPass& groupOf);
    // Cuts channel c's head g (drawn in pass `pass`) out under the other
    // passes' labels, in the label columns.
    static void CutUnderOthers(CTestPrintBase& t, int c, int g, int pass, int first, int last,
                               const std::vector<Box>& labels);
};
