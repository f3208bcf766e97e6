/*
 * Derives from the machine settings what a test pattern needs to draw, and turns its media steps
 * into motor pulses. The constructor works out the channel roles, channel lists, heads per level
 * and glyph sizes once. Each feed then reads the settings, the task and the chosen step table
 * again, so the step choice may be set after construction.
 */
#include "testprint/CTestPrintBase.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/GlyphBands.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintHost.h"

namespace {

// Roles 4 .. 9 by layout (roles 0 .. 3 are always channels 0 .. 3).
struct RoleRow {
    int colorNo;    // -1: any
    int colourNum;  // -1: any
    int roles[6];   // roles 4 .. 9
    bool second;    // roles 10 .. 13 are channels 4 .. 7
};

// The first matching row wins, so the narrower rows stand before the open ones and the catch-all
// is last. With six channels, two of them white, the second row matches: roles 4 and 6 both name
// channel 4, and roles 8 and 9 (channels 6 and 7) end as -1.
constexpr RoleRow kRoleRows[] = {
    {5, -1, {5, 6, 4, 7, 8, 9}, false},
    {6, 4, {4, 5, 4, 5, 6, 7}, false},
    {6, -1, {4, 5, 6, 7, 8, 9}, false},
    {8, 4, {8, 9, 4, 5, 6, 7}, false},
    {8, 6, {4, 5, 6, 7, 8, 9}, false},
    {8, 8, {4, 5, 6, 7, 8, 9}, true},
    {-1, -1, {4, 5, 6, 7, 8, 9}, false},
};

// A feed in pulses as the move frame carries it (a signed 32-bit count, of
// which a feed uses the forward half): a length beyond it is the frame's
// largest feed, not a wrapped number. Nothing negative is fed.
int FeedPulseCount(double pulses) {
    // The negated test also turns a NaN into 0. Both limits are checked before the cast, which is
    // undefined for a value an int cannot hold.
    if (!(pulses > 0.0)) return 0;
    if (pulses >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(pulses);
}

}  // namespace

CTestPrintBase::CTestPrintBase(TestPrintHost* host, TaskItem* task, int startX,
                               const GlyphSet* glyphs)
    : CPrint(host != nullptr ? &host->Frame() : nullptr, nullptr, task, false, startX, true),
      m_pHost(host),
      m_pGlyphs(glyphs) {
    m_bTestJob = 1;
    // Each head draws its own band rows until the framework has measured
    // the pattern in one frame and found the heads hold it (FitJobToPattern).
    m_bOneFrame = false;
    CGlobalParam& p = *m_pParam;
    m_dMmPerPulseY = p.GetMmPerPulseY();
    m_nHeadNum = p.ColorNo * p.GroupNo;
    m_nMaxHeadLevel = p.GetMaxHeadLevel();
    m_nColourNum = p.ColorNo - p.WhiteColorNo;
    m_nWhiteHeadVerPos = p.WhiteHeadVerPos;
    m_nVernierUnit = p.HoriTestType == 0 ? 10 : 1;
    // The fills read the counts set above: FillRoles needs m_nColourNum, FillHeadLevels needs
    // m_nHeadNum and m_nMaxHeadLevel.
    FillRoles();
    FillChannelLists();
    FillHeadLevels();
    // Without a loaded glyph set the glyph sizes stay 0.
    if (m_pGlyphs != nullptr && m_pGlyphs->Loaded()) {
        const glyph_layout::Band& b = m_pGlyphs->Band();
        m_nLabelGlyphW = b.labelW;
        m_nLabelGlyphH = b.labelH;
        m_nNumberGlyphW = b.numberW;
        m_nNumberGlyphH = b.numberH;
        m_nLetterW = b.letterW;
        m_nDigitW = b.digitW;
        m_nSmallDigitW = glyph_layout::kSmallDigitW;
        m_nSmallDigitH = glyph_layout::kSmallDigitH;
    }
}

CTestPrintBase::~CTestPrintBase() = default;

void CTestPrintBase::FillRoles() {
    const CGlobalParam& p = *m_pParam;
    m_ChannelOfRole.fill(-1);
    // Eight channels with another colour count leave every role at -1; without this return they
    // would take the catch-all row.
    if (p.ColorNo == 8 && m_nColourNum != 4 && m_nColourNum != 6 && m_nColourNum != 8) return;
    for (const RoleRow& row : kRoleRows) {
        if (row.colorNo != -1 && row.colorNo != p.ColorNo) continue;
        if (row.colourNum != -1 && row.colourNum != m_nColourNum) continue;
        for (int r = 0; r < 4; ++r) m_ChannelOfRole[static_cast<std::size_t>(r)] = r;
        for (int r = 0; r < 6; ++r) m_ChannelOfRole[static_cast<std::size_t>(4 + r)] = row.roles[r];
        if (row.second)
            for (int r = 0; r < 4; ++r) m_ChannelOfRole[static_cast<std::size_t>(10 + r)] = 4 + r;
        break;
    }
    // A role naming a channel the machine does not have is no role: the
    // patterns skip it rather than draw into a channel that does not exist.
    for (int& c : m_ChannelOfRole)
        if (c >= p.ColorNo) c = -1;
}

void CTestPrintBase::FillChannelLists() {
    CGlobalParam& p = *m_pParam;
    for (int c = 0; c < p.ColorNo; ++c)
        (p.GetHeadVerOffset(c, 0) == 0 ? m_NoOffsetChannels : m_OffsetChannels).push_back(c);
}

void CTestPrintBase::FillHeadLevels() {
    const CGlobalParam& p = *m_pParam;
    // The cap keeps the level inside m_HeadsByLevel, which has kLevels entries.
    for (int level = 0; level <= std::min(m_nMaxHeadLevel, kLevels - 1); ++level)
        for (int h = 0; h < m_nHeadNum; ++h) {
            const auto uh = static_cast<std::size_t>(h);
            if (uh >= p.HeadLevelList.size() || p.HeadLevelList[uh] != level) continue;
            // MergeBit holds two entries per head, and a negative second one leaves the head out:
            // head 3 is decided by entry 7. A list too short to hold that entry keeps the head.
            if (2 * uh + 1 < p.MergeBit.size() && p.MergeBit[2 * uh + 1] < 0) continue;
            m_HeadsByLevel[static_cast<std::size_t>(level)].push_back(h);
        }
}

void CTestPrintBase::DrawPassPattern(int, int) {}

int CTestPrintBase::GetPassStep(int) { return 0; }

int CTestPrintBase::PassStepToDevice(int rows) {
    const CGlobalParam& p = *m_pParam;
    if (p.RollerFlatIfInstall == 1 && p.RollerFlatMode == 1) return PassStepToDeviceRoller(rows);
    return FeedPulses(rows, false);
}

int CTestPrintBase::PassStepToDeviceRoller(int rows) { return FeedPulses(rows, true); }

int CTestPrintBase::FeedPulses(int rows, bool roller) {
    CGlobalParam& p = *m_pParam;
    const double pulse = roller ? p.MmPerPulseS : p.GetMmPerPulseY();
    const double unit = roller ? p.MmPerPulseS : m_dMmPerPulseY;
    if (unit <= 0.0) return 0;
    // Tested before rows is used as a number, since kYMotorMoveStep is the smallest int. This move
    // takes no step corrections.
    if (rows == kYMotorMoveStep) return FeedPulseCount(p.YMotorMoveLength / unit);
    // Without this return a pass with no step would still feed the table corrections.
    if (rows == 0) return 0;
    const int ratio = p.PrinterResolution > 0
                          ? static_cast<int>(m_pTask->m_nPrintYDpi / p.PrinterResolution + 0.5)
                          : 1;
    const double perRow = ratio * p.RealPrinterResolution;
    const double mm = perRow > 0.0 ? rows / perRow * 25.4 : 0.0;
    const int set = m_nStepTableSet >= 0 && m_nStepTableSet <= 4 ? m_nStepTableSet : 0;
    const int f = m_nStepFeatherIndex >= 0 && m_nStepFeatherIndex <= 4 ? m_nStepFeatherIndex : 0;
    // The tables hold one run of ToTalPassList.size() entries per feather row: with 8 entries,
    // feather row 2 and pass index 3 give 2 * 8 + 3 = 19. An index outside the table reads as a
    // correction of 0.
    const long index = static_cast<long>(f) * static_cast<long>(p.ToTalPassList.size()) +
                       m_pTask->m_nPassIndex;
    // Sets 0 and 1 share the same tables.
    const std::vector<int>* steps[5][2] = {
        {&p.StepPass, &p.StepPassMicro},         {&p.StepPass, &p.StepPassMicro},
        {&p.StepPass_CW, &p.StepPassMicro_CW},   {&p.StepPass_CWC, &p.StepPassMicro_CWC},
        {&p.StepPass_CWKWC, &p.StepPassMicro_CWKWC}};
    const std::vector<int>* rollerSteps[5][2] = {
        {&p.StepPassRoller, &p.StepPassMicroRoller},
        {&p.StepPassRoller, &p.StepPassMicroRoller},
        {&p.StepPassRoller_CW, &p.StepPassMicroRoller_CW},
        {&p.StepPassRoller_CWC, &p.StepPassMicroRoller_CWC},
        {&p.StepPassRoller_CWKWC, &p.StepPassMicroRoller_CWKWC}};
    const auto& pair = roller ? rollerSteps[set] : steps[set];
    const auto at = [&](const std::vector<int>& v) {
        return index >= 0 && static_cast<std::size_t>(index) < v.size()
                   ? v[static_cast<std::size_t>(index)]
                   : 0;
    };
    const double e = at(*pair[0]);
    const double m = at(*pair[1]);
    const double real = p.RealPrinterResolution > 0.0 ? p.RealPrinterResolution : 1.0;
    // The first correction counts rows at the real resolution, the second twentieths of a pulse;
    // both join the step in millimetres before the division. With 25.4 mm of step, corrections of
    // 36 and 40, a resolution of 360 and 0.0127 mm per pulse, that is 2000 + 200 + 2 = 2202
    // pulses. Any fraction is cut, and a negative sum feeds nothing.
    return FeedPulseCount((e / real * 25.4 + m * pulse / 20 + mm) / unit);
}
