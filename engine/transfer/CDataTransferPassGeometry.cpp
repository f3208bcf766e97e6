// What a pass record carries from the prepared band: the carriage's travel,
// the start column and the media feed with its carried pulse fraction.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/CPrint.h"
#include "engine/JobWhiteChoice.h"
#include "engine/TaskItem.h"
#include "engine/transfer/CDataTransfer.h"

namespace {

// The step correction tables of a white layout: A in dots, B in twentieths
// of a pulse, for the flat bed and the roller.
enum class StepTables { Plain, Cw, Cwc, Cwkwc };

struct StyleTables {
    int style;
    StepTables tables;
};

constexpr StyleTables kStyleTables[] = {
    {0, StepTables::Plain}, {1, StepTables::Plain}, {2, StepTables::Cw},  {3, StepTables::Cw},
    {4, StepTables::Cwc},   {5, StepTables::Cwkwc}, {6, StepTables::Cwc}, {7, StepTables::Cwc},
};

// A style that is not in the table uses the plain corrections.
StepTables TablesOfStyle(int style) {
    for (const StyleTables& row : kStyleTables)
        if (row.style == style) return row.tables;
    return StepTables::Plain;
}

// Borrowed pointers into CGlobalParam, valid only as long as that object lives.
struct TablePair {
    const std::vector<int>* dots;
    const std::vector<int>* micro;
};

// The Plain case breaks out to the last return, which still picks between the roller and flat bed
// tables.
TablePair TablesOf(const CGlobalParam& p, StepTables set, bool roller) {
    switch (set) {
        case StepTables::Cw:
            return roller ? TablePair{&p.StepPassRoller_CW, &p.StepPassMicroRoller_CW}
                          : TablePair{&p.StepPass_CW, &p.StepPassMicro_CW};
        case StepTables::Cwc:
            return roller ? TablePair{&p.StepPassRoller_CWC, &p.StepPassMicroRoller_CWC}
                          : TablePair{&p.StepPass_CWC, &p.StepPassMicro_CWC};
        case StepTables::Cwkwc:
            return roller ? TablePair{&p.StepPassRoller_CWKWC, &p.StepPassMicroRoller_CWKWC}
                          : TablePair{&p.StepPass_CWKWC, &p.StepPassMicro_CWKWC};
        case StepTables::Plain:
            break;
    }
    return roller ? TablePair{&p.StepPassRoller, &p.StepPassMicroRoller}
                  : TablePair{&p.StepPass, &p.StepPassMicro};
}

// An entry the table does not have corrects nothing.
int TableEntry(const std::vector<int>& table, int u) {
    return u >= 0 && u < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(u)] : 0;
}

// The pass list holds text; an entry that is missing or does not start with a number reads as 0.
int PassValueAt(const std::vector<std::string>& list, int j) {
    return j >= 0 && j < static_cast<int>(list.size())
               ? std::atoi(list[static_cast<std::size_t>(j)].c_str())
               : 0;
}

}  // namespace

namespace {

// Adds an acceleration distance at both ends of the printed width and cuts the result to whole
// pulses. 1200 dots at 600 dpi are 50.8 mm; with MaxAccDist 50 and 0.5 mm per pulse, 150.8 mm
// gives 301. A resolution or pulse size of zero is never divided by.
int TravelPulses(const CGlobalParam& p, int span, int bitsPerPixel, double resX, double mmPerPulse) {
    if (bitsPerPixel >= 2) span /= bitsPerPixel;
    double mm = resX > 0 ? span / resX * 25.4 : 0.0;
    if (p.IfSpacePrint == 1) mm += p.SpaceAfterPic + p.SpaceBeforePic;
    return mmPerPulse > 0 ? static_cast<int>((2.0 * p.MaxAccDist + mm) / mmPerPulse) : 0;
}

}  // namespace

int CDataTransfer::GetBandTravelPulses() {
    const int span = m_nBandSpan;
    // An empty band gives no travel at all when blanks are ignored, not even the acceleration
    // distances.
    if (m_bIgnoreBlank != 0 && span == 0) return 0;
    return TravelPulses(*m_pParam, span, m_nBitsPerPixel, m_dResX, m_dMmPerPulseX);
}

int CDataTransfer::GetPassTravelPulses() {
    const int extra = m_nExtraSpan;
    // The extra span is used up by this call, even if it returns 0 below, so a second call for the
    // same pass can give a shorter travel.
    m_nExtraSpan = 0;
    if (m_bIgnoreBlank != 0 && m_nPrintColumns == 0 && extra == 0) return 0;
    const int span = m_nPrintColumns + (m_bExtraSpan != 0 ? extra : 0);
    return TravelPulses(*m_pParam, span, m_nBitsPerPixel, m_dResX, m_dMmPerPulseX);
}

// Columns count from 1 and include the acceleration distance, at half the dpi when interleaved.
// MaxAccDist 50 at 600 dpi gives 1182; ink starting 40 bits later at 2 bits per pixel adds 20, for
// 1202.
int CDataTransfer::GetPassStartColumn(int) {
    const CGlobalParam& p = *m_pParam;
    const int xDpi = m_pTask->m_nPrintXDpi;
    const int x = InterleaveMode() ? xDpi / 2 : xDpi;
    int column = 1 + static_cast<int>(p.MaxAccDist * x / 25.4);
    if (p.IfSpacePrint == 1) column += static_cast<int>(p.SpaceBeforePic * x / 25.4);
    if (m_pHeads.empty()) return column;
    const HeadRowRecord& head = m_pHeads[0];
    // The shift is taken from the first head record alone, with the pair of fields for the current
    // direction.
    int inked = m_nDirection == 1 ? head.m_nCurFwdFirst - head.m_nFwdFirst
                                  : head.m_nCurRevFirst - head.m_nRevFirst;
    if (m_nBitsPerPixel >= 2) inked /= m_nBitsPerPixel;
    return column + inked;
}

int CDataTransfer::GetPassFeed(int rows) {
    const CGlobalParam& p = *m_pParam;
    if (p.RollerFlatIfInstall == 1 && p.RollerFlatMode == 1) return GetPassFeedRoller(rows);
    return FeedPulses(rows, false);
}

int CDataTransfer::GetPassFeedRoller(int rows) { return FeedPulses(rows, true); }

// Turns rows into feed pulses, with the step correction added in millimetres. A count of -1 asks
// for the default feed m_nFeedRows and neither reads nor changes m_dPulseCarry; other non-zero
// counts use and update it.
int CDataTransfer::FeedPulses(int rows, bool roller) {
    CGlobalParam& p = *m_pParam;
    const TaskItem& t = *m_pTask;
    const std::vector<std::string>& passes = p.ToTalPassList;
    int j = t.m_nPassIndex;
    if (InterleaveMode()) {
        // Interleaved jobs take the correction of twice their pass count, so 4 passes use the
        // entry for 8. If the list has no such entry, the task's own index stays.
        const int doubled = 2 * PassValueAt(passes, j);
        for (int k = 0; k < static_cast<int>(passes.size()); ++k) {
            if (PassValueAt(passes, k) == doubled) {
                j = k;
                break;
            }
        }
    }
    // The tables hold one block of pass entries per feather setting: with 5 passes, feather index
    // 2 and j 3 give entry 13.
    const int u = static_cast<int>(passes.size()) * p.CurFeatherLinesIndex + j;
    // The roller uses the white tables for any white job with a white channel, while the flat bed
    // also needs WhiteStepCheckType.
    const bool white = p.IfPrintWhite != 0 && p.WhiteColorNo >= 1 &&
                       (roller || p.WhiteStepCheckType != 0);
    const TablePair tables =
        TablesOf(p, white ? TablesOfStyle(JobWhiteChoice::Style(*m_pJob)) : StepTables::Plain, roller);
    // Both members are set before the early returns, so they match the last call even when it
    // feeds nothing.
    m_nStepDots = TableEntry(*tables.dots, u);
    m_dStepMicro = TableEntry(*tables.micro, u);

    const bool defaultStep = rows == -1;
    if (defaultStep) rows = m_nFeedRows;
    if (rows == 0) return 0;
    double mm = m_dResY > 0 ? rows / m_dResY * 25.4 : 0.0;
    if (m_dArcShift != 0.0) mm += m_dArcShift;
    const double pulseMm = roller ? p.MmPerPulseS : p.GetMmPerPulseY();
    // Dots become millimetres through the real resolution, and the micro value counts twentieths
    // of a pulse, so 10 adds half a pulse.
    double corr = (p.RealPrinterResolution > 0
                       ? static_cast<double>(m_nStepDots) / p.RealPrinterResolution * 25.4
                       : 0.0) +
                  pulseMm * m_dStepMicro / 20.0;
    const int jobPasses = m_pJob != nullptr ? m_pJob->m_nPasses : 0;
    if (jobPasses > 1 && p.ImproveMaskRev == 1 && t.m_nDirectionIndex == 0) corr *= 2.0;
    const double perPulse = roller ? m_dMmPerPulseS : m_dMmPerPulseY;
    if (perPulse <= 0) return 0;
    double pulses = (corr + mm) / perPulse;
    if (defaultStep) return std::max(static_cast<int>(pulses), 0);
    // Carrying the fraction stops rounding loss from building up over the passes: 100.6 pulses
    // feed 100 and keep 0.6, then the next 100.6 makes 101.2 and feeds 101.
    pulses += m_dPulseCarry;
    const int whole = static_cast<int>(pulses);
    m_dPulseCarry = pulses - whole;
    return std::max(whole, 0);
}

int CDataTransfer::GetArcMovePulses(double mm) {
    if (m_dMmPerPulseZ <= 0) return 0;
    const double v = mm / m_dMmPerPulseZ;
    const int whole = static_cast<int>(v);
    // Replaces the carry instead of adding to it, so the next feed with an explicit row count
    // starts from this move's fraction.
    m_dPulseCarry = v - whole;
    return std::max(whole, 0);
}
