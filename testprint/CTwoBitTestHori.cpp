/*
 * Prints the horizontal alignment vernier as pairs of bracket scales. The constructor chooses the
 * pass count by head groups, sets the geometry and fills the block lists by ColorNo; PlanRows then
 * tells which blocks each pass draws and at which row offset. Plan and feeds belong together: the
 * scales of different passes only meet while GetPassStep feeds the distance the plan counts on.
 * The CWC row mode swaps in a plan and feeds of its own.
 */
#include "testprint/CTwoBitTestHori.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CTwoBitTestHori::CTwoBitTestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                 const GlyphSet* glyphs)
    : BracketVernierTest(host, task, scale, startX, glyphs) {
    const int G = m_pParam->GroupNo;
    // Each listed count ends just after the layout's last plan pass: one group stops after pass 3,
    // two after 7, four after 13 and six after 21.
    m_nPassNum = G == 1 ? 4 : G == 2 ? 8 : G == 4 ? 14 : G == 6 ? 22 : 8;
    SetMultipliedGeometry();
    FillTwoBitBlocks();
    // The width needs m_nEntries, which FillTwoBitBlocks has just set.
    task->m_nBytesPerRow = RowBytesOf(m_nEntries, 8);
    task->m_bBoardGen3 = 0;
}

void CTwoBitTestHori::SetMultipliedGeometry() {
    const int d = m_nMultiplier = m_nBitsPerDot;
    m_nHalfTicks = 8;
    m_nTickPitch = d * Scaled(120);
    m_nShift = m_nVernierUnit * d;
    m_nBoxW = d * Scaled(50);
    m_nMargin = d * Scaled(20);
    m_nScaleGap = d * Scaled(200);
    // With d = 2 and a Scaled that changes nothing, this is 16 * 240 + 100 + 400 = 4340.
    m_nSpacing = 2 * m_nHalfTicks * m_nTickPitch + m_nBoxW + m_nScaleGap;
    m_nBarHalf = m_pParam->NewTestPicNotUse == 0 ? d * Scaled(10) : 0;
    // Nozzle numbers count rows, so the multiplier does not apply to them; heads below 512 nozzles
    // take half of each number.
    if (m_pParam->HeadHoleNo >= 512)
        m_Nozzles = {24, 48, 72, 96, 36, 84};
    else
        m_Nozzles = {12, 24, 36, 48, 18, 42};
    m_nX0 = m_nMargin;
}

// A label 20 rows high on a 512-nozzle head gives 20 + 96 + 5 + 40 = 161.
int CTwoBitTestHori::RowOffset() const { return m_nLabelGlyphH + m_Nozzles[3] + 5 + 40; }

// The white heads of the CWC rows stand in blocks 2 and 3 but are labelled 0 and 1.
int CTwoBitTestHori::LabelDigitOf(int c, int j) const {
    return m_pParam->PrintHeadRowCWCMode == 1 && c >= m_nColourNum && j >= 2 ? j - 2 : j;
}

void CTwoBitTestHori::FillTwoBitBlocks() {
    const CGlobalParam& p = *m_pParam;
    const bool wb = WhiteBeside();
    const int half = m_nColourNum / 2;
    switch (p.ColorNo) {
        case 4:
            m_nEntries = 2;
            FillBlockPairs("K,# C,#", "M,# Y,#", 6);
            break;
        case 5:
            m_nEntries = wb ? 3 : 2;
            FillBlockPairs("K,# C,# W,#", "M,# Y,#", 4);
            break;
        case 6:
            m_nEntries = p.WhiteColorNo != 0 && p.WhiteHeadVerPos != 0 && p.WhiteHeadNoDummy == 1
                             ? 2
                             : 3;
            if (wb)
                FillBlockPairs("K,# C,# W1,#", "M,# Y,# W2,#", 6);
            else
                FillBlockPairs("K,# C,# LC,#", "M,# Y,# LM,#", 6);
            break;
        case 7:
            m_nEntries = wb ? 4 : 3;
            FillBlockPairs("K,# C,# LC,# W,#", "M,# Y,# LM,#", 6);
            break;
        case 8:
            // Without whites beside the colours, a job with six colours and two whites needs 6 / 2
            // = 3 entries.
            m_nEntries = wb ? 4 : half;
            if (p.PrintHeadRowCWCMode == 1) {
                // The colours fill the outer pairs, blocks 0, 1 and 4, 5; the whites take the
                // middle pair.
                SetBlock(0, "K,0 C,0 M,0 Y,0");
                SetBlock(1, "K,1 C,1 M,1 Y,1");
                SetBlock(2, "W1,2 W2,2 W3,2 W4,2");
                SetBlock(3, "W1,3 W2,3 W3,3 W4,3");
                SetBlock(4, "K,4 C,4 M,4 Y,4");
                SetBlock(5, "K,5 C,5 M,5 Y,5");
            } else {
                FillBlockPairs("K,# C,# LC,# W1,#", "M,# Y,# LM,# W2,#", 6);
            }
            break;
        case 10:
            m_nEntries = wb ? 5 : half;
            FillBlockPairs("K,# C,# LC,# W1,# W3,#", "M,# Y,# LM,# W2,# W4,#", 6);
            break;
        default:
            // No lists: the passes and feeds run, nothing is drawn.
            m_nEntries = 0;
            break;
    }
}

namespace {

using Pair = BracketVernierTest::BlockPair;

// The rows of each pass: blocks n at the row offset and n + 1 at nozzle 0,
// the far references the far offset further on.
constexpr Pair kPlan[] = {
    {0, 'R', 0, false},  {2, 'U', 0, false},  {3, 'L', 0, false},  {4, 'R', 2, false},
    {6, 'U', 2, false},  {7, 'L', 2, false},  {8, 'R', 4, true},   {10, 'U', 4, false},
    {10, 'R', 6, true},  {11, 'L', 4, false}, {12, 'U', 6, false}, {13, 'L', 6, false},
    {14, 'R', 8, true},  {16, 'R', 10, true}, {18, 'U', 8, false}, {19, 'L', 8, false},
    {20, 'U', 10, false}, {21, 'L', 10, false},
};

// The colour-white-colour rows: three pairs of blocks, no far references.
constexpr Pair kCwcPlan[] = {
    {0, 'R', 0, false}, {2, 'U', 0, false}, {3, 'L', 0, false}, {4, 'R', 2, false},
    {6, 'U', 2, false}, {7, 'L', 2, false}, {8, 'R', 4, false}, {10, 'U', 4, false},
    {11, 'L', 4, false},
};

}  // namespace

std::vector<BracketVernierTest::PlanRow> CTwoBitTestHori::PlanRows() const {
    if (m_pParam->PrintHeadRowCWCMode == 1) return PairRows(kCwcPlan, RowOffset(), 0);
    return PairRows(kPlan, RowOffset(), FarOffset());
}

void CTwoBitTestHori::DrawPassPattern(int pass, int) { DrawPlacedScales(pass); }

int CTwoBitTestHori::FeedR() const {
    const CGlobalParam& p = *m_pParam;
    // Four groups of 512 nozzles at level 1 give 2048 / 2 = 1024 rows.
    return p.GroupNo * p.HeadHoleNo / (m_nMaxHeadLevel + 1);
}

int CTwoBitTestHori::FeedS() const {
    return 2 * RowOffset() * (m_pParam->GroupNo / (m_nMaxHeadLevel + 1));
}

// Returns true in the CWC mode even for a feed of 0, so that GetPassStep does not go on to the
// other table. On false, rows is left untouched.
bool CTwoBitTestHori::CwcFeed(int pass, int* rows) const {
    if (m_pParam->PrintHeadRowCWCMode != 1) return false;
    *rows = pass == 3 || pass == 5 ? FeedR() : pass == 9 ? 2 * FeedR() : 0;
    return true;
}

int CTwoBitTestHori::GetPassStep(int pass) {
    int rows = 0;
    if (CwcFeed(pass, &rows)) return rows;
    switch (pass) {
        case 3: case 9: case 11: return FeedS();
        case 7: return FeedR();
        case 15: case 19: return m_pParam->GroupNo >= 6 ? FeedS() : 0;
        case 17: return m_pParam->GroupNo >= 6 ? FeedR() : 0;
        default: return 0;
    }
}

// Complements FeedS: with 512 nozzles and a row offset of 161 this is 190, and with two groups per
// level 2 * 322 + 2 * 190 = 1024, the whole of FeedR. A change to RowOffset therefore moves both.
int CTwoBitTestHori::FarOffset() const { return m_pParam->HeadHoleNo - 2 * RowOffset(); }
