// The framework rule that a pattern's job holds everything the pattern
// draws: one dry drawing of every pass before the job starts tells the
// columns and nozzles the pattern reaches, whatever width its class gave.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "platform/StringTable.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/GlyphLayout.h"
#include "testprint/TestPrintTexts.h"
#include "testprint/VernierPlacement.h"

namespace {

// Rounds of drawing and sizing: a pattern placed by the job's width may move
// once more when the job widens; one that never settles is refused.
constexpr int kFitRounds = 4;

long RoundUpToByte(long bits) { return (bits + 7) / 8 * 8; }

// A pass plan that would feed the media back: the pass (from 1) and its rows.
constexpr int kStrFeedsBack = 62496;

}  // namespace

// A pattern prints every head of the layout, the white ones included (the
// nozzle, tilt and arrangement checks are read head by head, and a layout
// the role table has no row for still has its whites drawn as channels); a
// class whose table leaves channels blank tells so itself.
bool CTestPrintBase::PrintsChannel(int c) const {
    return c >= 0 && c < m_pParam->ColorNo && c < m_pTask->m_nPlanes;
}

bool CTestPrintBase::HoldsRole(int c, int roles) const {
    for (int r = 0; r < std::min(roles, kRoles); ++r)
        if (c >= 0 && Role(r) == c) return true;
    return false;
}

void CTestPrintBase::InitTransfers(double arcRemainder) {
    if (m_nFittedBytes > m_pTask->m_nBytesPerRow) {
        m_pTask->m_nBytesPerRow = m_nFittedBytes;
        m_pTask->m_nWidthDots = 8 * m_nFittedBytes;
    }
    CPrint::InitTransfers(arcRemainder);
    for (auto& t : m_pTransfers) t->SetDrawShift(m_nDrawShiftBits);
    SetLeadFrame();
}

void CTestPrintBase::SetLeadFrame() {
    const bool oneFrame = m_bOneFrame && !PlacesByLead();
    const int most = MostLeadRows();
    for (int c = 0; c < static_cast<int>(m_pTransfers.size()); ++c)
        Channel(c).SetLeadRows(oneFrame ? most - vernier_placement::LagRows(*this, c, 0) : 0);
}

DrawExtent CTestPrintBase::MeasurePattern(std::vector<std::vector<PlacedGlyph>>* glyphs) {
    // A pattern may draw a channel's marks while drawing another's.
    for (auto& t : m_pTransfers) t->ResetDrawExtent();
    const int channels = std::min(m_pTask->m_nPlanes, static_cast<int>(m_pTransfers.size()));
    if (glyphs != nullptr) glyphs->assign(static_cast<std::size_t>(std::max(m_nPassNum, 0)), {});
    // The extent is noted whatever the rows hold (or without rows): they
    // are not cleared between passes.
    for (int pass = 0; pass < m_nPassNum; ++pass) {
        m_nMeasuredPass = pass;
        for (int c = 0; c < channels; ++c) {
            if (glyphs != nullptr) Channel(c).SetGlyphLog(&(*glyphs)[static_cast<std::size_t>(pass)]);
            DrawPassPattern(pass, c);
            if (glyphs != nullptr) Channel(c).SetGlyphLog(nullptr);
        }
    }
    DrawExtent all;
    for (auto& t : m_pTransfers) all.Merge(t->GetDrawExtent());
    return all;
}

std::string CTestPrintBase::HeadName(int c, int g) const {
    CGlobalParam& p = *m_pParam;
    const int h = p.FindHeadIndex(c, g);
    const int level = h >= 0 && h < static_cast<int>(p.HeadLevelList.size())
                          ? p.HeadLevelList[static_cast<std::size_t>(h)]
                          : 0;
    // A layout whose colours the model's channel tables do not name (or a
    // white beyond their names) is named by the letter its label prints.
    std::string name = p.GetChannelName(c);
    if (name.empty() || name == "?") {
        int letter = -1, digit = 0;
        LabelLetterAndDigit(c, g, 2, &letter, &digit);
        name = letter >= 0 && letter < glyph_layout::kLetters ? glyph_layout::kLetterNames[letter] : std::to_string(c);
    }
    return test_print_texts::Text(test_print_texts::kHeadName,
                                  {std::to_string(c), name, std::to_string(g), std::to_string(level)});
}

std::string CTestPrintBase::OffNozzleRefusal(const DrawExtent& e) const {
    using namespace test_print_texts;
    if (e.offGroup < 0) return NoPattern();
    CGlobalParam& p = *m_pParam;
    const int c = e.offChannel;
    if (e.offBandRow == DrawExtent::kNoBandRow)
        return Text(kOffNozzle, {HeadName(c, e.offGroup), std::to_string(e.offNozzle),
                                 std::to_string(p.HeadHoleNo - 1), std::to_string(p.HeadHoleNo)});
    // The head has the nozzle, but its place in the band puts the nozzle
    // outside: the head's level and print order are what is wrong.
    const int h = p.FindHeadIndex(c, e.offGroup);
    const int order = h >= 0 && h < static_cast<int>(p.HeadPrintInkOrder.size())
                          ? p.HeadPrintInkOrder[static_cast<std::size_t>(h)]
                          : 0;
    const int levels = m_nMaxHeadLevel + 1;
    const int perLevel = p.GroupNo / levels;
    const int bandRows = c >= 0 && c < static_cast<int>(m_pTransfers.size())
                             ? m_pTransfers[static_cast<std::size_t>(c)]->m_nBandRows
                             : 0;
    return Text(kOffBandRow, {HeadName(c, e.offGroup), std::to_string(order), std::to_string(e.offNozzle),
                              std::to_string(e.offBandRow), std::to_string(bandRows - 1), std::to_string(p.GroupNo),
                              std::to_string(levels), std::to_string(perLevel), std::to_string(perLevel - 1)});
}

std::string CTestPrintBase::FitJobToPattern() {
    // Measured without rows; the print makes its transfers afresh.
    struct GeometryOnly {
        CPrint& job;
        explicit GeometryOnly(CPrint& j) : job(j) { job.m_bGeometryOnly = true; }
        ~GeometryOnly() { job.m_bGeometryOnly = false; }
    } geometryOnly(*this);
    m_bOneFrame = !PlacesByLead();
    for (int round = 0; round < kFitRounds; ++round) {
        PreparePrint();
        InitTransfers(0.0);
        // A layout the engine cannot print is told as the engine tells it
        // (LayoutError), by the factory before anything moves.
        if (!LayoutError().empty()) return {};
        if (std::string why = FitPlanToHeads(); !why.empty()) return why;
        // Where the plan would feed the media back, that is the fault, not
        // the marks it would print out of place.
        if (std::string why = BackwardFeedRefusal(); !why.empty()) return why;
        std::vector<VernierScaleNote> scales;
        // Heads that print their band rows a lead apart have their glyphs
        // read by the lead check: noted in this one drawing.
        std::vector<std::vector<PlacedGlyph>> glyphs;
        const bool leadCheck = !(m_bOneFrame && !PlacesByLead()) && LeadsApart();
        m_pScaleLog = &scales;
        const DrawExtent e = MeasurePattern(leadCheck ? &glyphs : nullptr);
        m_pScaleLog = nullptr;
        // All heads' marks in one frame where the heads hold them that way
        // and no vernier places its brackets by the lead itself; else each
        // head prints its band rows and the lead stands (the round again).
        const bool led = m_bOneFrame && MostLeadRows() > 0 && !PlacesByLead();
        if (led && (e.offNozzleDots > 0 || !scales.empty())) {
            m_bOneFrame = false;
            --round;
            continue;
        }
        if (e.offNozzleDots > 0) return OffNozzleRefusal(e);
        if (std::string why = vernier_placement::Check(*this, std::move(scales)); !why.empty())
            return why;
        // A job that would print nothing is no pattern to read: the
        // operator is told, not shown a blank media as done.
        if (!e.Inked())
            return test_print_texts::NoPattern();
        const int shift =
            std::max(m_nDrawShiftBits, static_cast<int>(RoundUpToByte(std::max(-e.firstBit, 0L))));
        const int bytes = static_cast<int>(RoundUpToByte(e.lastBit + shift + 1) / 8);
        if (shift == m_nDrawShiftBits && bytes <= m_pTask->m_nBytesPerRow) {
            // Heads that print their band rows land their marks a lead
            // apart: a label that takes another lead's ink does not read.
            if (!leadCheck) return {};
            return LeadMeetRefusal(glyphs);
        }
        m_nDrawShiftBits = shift;
        m_nFittedBytes = std::max(bytes, m_pTask->m_nBytesPerRow);
    }
    // A pattern that widens its job with every measure fits no job.
    return test_print_texts::NoPattern();
}

std::string CTestPrintBase::BackwardFeedRefusal() {
    for (int pass = 0; pass < m_nPassNum; ++pass) {
        const int step = GetPassStep(pass);
        if (step >= 0 || step == kYMotorMoveStep) continue;
        std::string text = platform::LoadStringRes(kStrFeedsBack);
        const auto fill = [&text](const char* marker, const std::string& value) {
            const std::size_t at = text.find(marker);
            if (at != std::string::npos) text.replace(at, 2, value);
        };
        fill("%1", std::to_string(pass + 1));
        fill("%2", std::to_string(-static_cast<long>(step)));
        return text;
    }
    return {};
}

void CTestPrintBase::NoteScale(bool reference, int c, int g, int x0, int first, int last) {
    if (m_pScaleLog != nullptr)
        m_pScaleLog->push_back({m_nMeasuredPass, reference, c, g, x0, first, last});
}

std::vector<CTestPrintBase::Fed> CTestPrintBase::FeedsBefore(int passes) {
    std::vector<Fed> fed(static_cast<std::size_t>(std::max(passes, 0)) + 1);
    long pulses = 0;
    double planned = 0.0;
    for (int pass = 0; pass < passes; ++pass) {
        const int step = GetPassStep(pass);
        const int move = PassStepToDevice(step);
        pulses += move;
        // The Y motor's move is a length, not rows: as planned, its pulses'
        // rows, so that it never counts as a feed falling short.
        planned += step == kYMotorMoveStep ? RowsOfPulses(move) : step;
        fed[static_cast<std::size_t>(pass) + 1] = {planned, RowsOfPulses(pulses)};
    }
    return fed;
}

std::vector<long> CTestPrintBase::FedRowsBefore(int passes, bool asPlanned) {
    const std::vector<Fed> feeds = FeedsBefore(passes);
    std::vector<long> fed(static_cast<std::size_t>(std::max(passes, 0)), 0);
    for (std::size_t pass = 0; pass < fed.size(); ++pass)
        fed[pass] = std::lround(asPlanned ? feeds[pass].planned : feeds[pass].moved);
    return fed;
}

double CTestPrintBase::RowsOfPulses(long pulses) const {
    // The inverse of the feed's pulses of rows (FeedPulses): the rows of the
    // heads' real pitch, as many a job row as the job's resolution takes.
    const CGlobalParam& p = *m_pParam;
    const int ratio = p.PrinterResolution > 0
                          ? static_cast<int>(m_pTask->m_nPrintYDpi / p.PrinterResolution + 0.5)
                          : 1;
    const double rowsPerInch =
        p.RealPrinterResolution > 0.0 ? ratio * p.RealPrinterResolution : m_pTask->m_nPrintYDpi;
    return static_cast<double>(pulses) * m_dMmPerPulseY * rowsPerInch / 25.4;
}

namespace {

int Shortfall(const CTestPrintBase::Fed& from, const CTestPrintBase::Fed& to) {
    const double shortBy = (to.planned - from.planned) - (to.moved - from.moved);
    return static_cast<int>(std::clamp<long>(std::lround(shortBy), 0, 1L << 20));
}

}  // namespace

int CTestPrintBase::FeedShortfall(int from, int to) {
    to = std::min(to, m_nPassNum);
    from = std::max(from, 0);
    if (from >= to) return 0;
    const std::vector<Fed> fed = FeedsBefore(to);
    return Shortfall(fed[static_cast<std::size_t>(from)], fed[static_cast<std::size_t>(to)]);
}

int CTestPrintBase::MostLeadRows() {
    int most = 0;
    for (int c = 0; c < static_cast<int>(m_pTransfers.size()); ++c)
        most = std::max(most, vernier_placement::LagRows(*this, c, 0));
    return most;
}

int CTestPrintBase::LeadSlackNozzles() const {
    for (const auto& ch : m_pTransfers)
        for (int g = 0; g < static_cast<int>(ch->m_pHeads.size()); ++g)
            if (ch->LeadOffRows(g) != 0) return 1;
    return 0;
}

int CTestPrintBase::MostFeedShortfall() {
    // The feeds after passes 0 .. m_nPassNum - 2 (the last pass's feed ends
    // the print).
    const std::vector<Fed> fed = FeedsBefore(std::max(m_nPassNum - 1, 0));
    int most = 0;
    for (std::size_t from = 0; from < fed.size(); ++from)
        for (std::size_t to = from + 1; to < fed.size(); ++to)
            most = std::max(most, Shortfall(fed[from], fed[to]));
    return most;
}

int CTestPrintBase::FedRows() {
    const CGlobalParam& p = *m_pParam;
    const double fed = FeedsBefore(m_nPassNum).back().moved;
    const long drawn = static_cast<long>(p.HeadHoleNo) * p.GroupNo;
    const long rows = static_cast<long>(std::ceil(fed)) + drawn;
    return static_cast<int>(std::clamp<long>(std::max<long>(rows, m_pTask->m_nRows), 0, 1L << 30));
}
