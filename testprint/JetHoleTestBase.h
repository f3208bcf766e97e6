#pragma once

// What the nozzle checks of the newer families share: per head a block of
// four staggered dash columns (one dash per nozzle, so a missing nozzle shows
// as a gap in its column), a solid or grey block printed by every nozzle,
// and the head's label. Blocks are drawn at the block column m_nBlockX,
// which the class sets before each block.

#include <string>

#include "testprint/CTestPrintBase.h"

class JetHoleTestBase : public CTestPrintBase {
public:
    JetHoleTestBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
                    const GlyphSet* glyphs, bool clearVerticalErrors);

    std::string RefusalReason() const override { return m_strRefusal; }

    // (int)(scale x v): a length of the calibration resolution at the job's.
    int Scaled(double v) const { return static_cast<int>(m_dScale * v); }
    int Bits() const { return m_nBitsPerDot; }
    int BlockSize() const { return 3 * m_nDashGap + 4 * m_nDashLen + m_nBlockW; }
    int BlockPitch() const { return BlockSize() + m_nChannelGap; }
    // Blocks side by side of the ColorNo layouts (the white heads count only
    // where they sit in the colour row); ColorNo outside the table and 9 get
    // one block per channel.
    int ColumnCount() const;
    // Bytes of k blocks side by side plus the margin bytes.
    int RowBytesOf(int k, int extraBytes) const;
    // The group digit of a head's label: white channels of the CWC row layout
    // count their groups from the white row.
    int LabelGroup(int c, int k) const;
    // Whether the heads of (c1, g1) and (c2, g2) print on the same media
    // rows: both heads exist and stand on one head level.
    bool SameHeadLevel(int c1, int g1, int c2, int g2) const;
    // The three-size head models, whose grey block shows three dot sizes.
    bool ThreeSizeHead(bool withKm1024a) const;

    // The staggered dashes of head k of channel c: nozzle n in dash column
    // 3 - n mod 4.
    void DrawDashes(int c, int k);
    // Every nozzle of the head from column x for w columns.
    void DrawSolid(int c, int k, int x, int w);
    // The label (c, group digit) with its top row at the head's middle, in
    // the run of columns first .. last (NozzleBlockLabel: it reads alone).
    void DrawBlockLabel(int c, int k, int first, int last, int group, int step = 2);
    // The grey nozzle block; crossMarks: the eight-colour marks after it.
    void DrawGreyBlock(int c, int k, bool withKm1024a);

    double m_dScale = 1.0;
    int m_nDashLen = 0;     // d
    int m_nDashGap = 0;     // g
    int m_nBlockW = 0;      // e
    int m_nChannelGap = 0;  // s
    int m_nBlockX = 0;      // x
    std::string m_strRefusal;
    // The pass being drawn, where the class's passes may print the blocks
    // of one channel on the same media rows (-1: its blocks share no rows).
    int m_nPass = -1;

protected:
    // The head group whose block channel c prints in a pass at its block
    // columns (-1: none); read where m_nPass is set.
    virtual int GroupOfPass(int, int) const { return -1; }
    // Hook for the eight-colour grey block's cross marks (none elsewhere).
    virtual void DrawGreyMarks(int, int, int) {}
};
