#pragma once

// The FourWhite vertical alignment: the group-1 heads of each channel in
// blocks between the group-0 blocks of a reference channel, rows of short
// bars, and lines of the white heads' edge nozzle beside the colour heads'.

#include "testprint/KtTestBase.h"
#include "testprint/LabelRowPlan.h"

class CFourWhiteVertTest : public KtTestBase {
public:
    CFourWhiteVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                       const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    // Its white and colour blocks take turns a feed apart that counts the
    // white heads' lead.
    bool PlacesByLead() const override { return true; }

    bool FourGroups() const;
    int LabelNozzle() const {  // LN
        return m_nBarExtra + (m_nBarExtra + m_nBarSpacing) * m_nBars + m_nFirstBar;
    }
    int ShortBarLabelNozzle() const { return m_nRows * m_nRowPitch + m_nFirstRow; }  // SN

    int m_nBlockW = 0;      // Bw
    int m_nBlockShift = 0;  // f
    int m_nBars = 0;        // Nb
    int m_nBarSpacing = 0;  // Sp
    int m_nBarExtra = 0;    // e2
    int m_nFirstBar = 0;    // d0
    int m_nBlockStart = 0;  // h0
    int m_nBarLen = 0;      // A
    int m_nOverlap = 0;     // v
    int m_nRows = 0;        // Nr
    int m_nRowPitch = 0;    // Gp
    int m_nFirstRow = 0;    // H0
    int m_nGroupGap = 0;    // F
    int m_nSolidGap = 0;    // E
    int m_nSolidW = 0;      // B

private:
    // The block rows and short bars of a set of channels against reference
    // channel ref: the colour channels (white false) or the white ones.
    void DrawBlocks(int k, bool white);
    // A set of channels: its reference channel, its count and its first.
    struct ChannelSet {
        int ref, count, first;
    };
    ChannelSet SetOf(bool white) const;
    // The rows of the short bars' labels of that set (every channel's).
    LabelRowPlan ShortBarLabels(bool white) const;
    // The rows of the block rows' labels of that set (every channel's).
    LabelRowPlan BlockLabels(bool white) const;
    void DrawBars(int c, int g, int u, int height);
    void DrawShortBar(int c, int g, int x);
    // The alignment marks of white channels ra and rb; `second`: the second
    // marks pass, after the first.
    void DrawWhiteMarks(int k, int ra, int rb, bool second = false);
    // The last nozzle the blocks of a set ink (the white channels' or the
    // colour ones').
    int BlocksTopNozzle(bool white = true) const;
    // The rows (from the band's end) nozzles first .. last of head group g
    // of channel k cover; false when one lies off the band.
    bool NozzleRows(int k, int g, int first, int last, int* lo, int* hi);
    // The feed after the blocks of a set (the white channels' or the colour
    // ones') that lays every head's next pass clear of them, the heads'
    // lead counted; at least `least`.
    int FeedClearOfBlocks(bool white, int least);
    // The first nozzle nearest `wanted` from which a label of channel k on
    // head group g keeps clear of the rows the white channels' blocks inked
    // a feed back (`wanted` where it does, or where none does).
    int LabelNozzleClearOfBlocks(int k, int g, int wanted);
    // The nozzle of the second marks pass's white labels on head group g
    // of channel k, the first pass's at `first` with no feed between: the
    // next rows into the head clear of what the first pass laid there (its
    // labels and lines, the heads' lead counted) and of the blocks.
    int SecondWhiteLabelNozzle(int k, int g, int first);
    void DrawSolidBlocks(int k);
    void DrawFourGroupMarks(int k);
    // The colour role of channel k among roles 0 .. 3, -1 for none.
    int ColourRoleOf(int k) const;

private:
};
