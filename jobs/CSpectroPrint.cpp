// The file print job: construction, the step table and pass count, the line
// loader, the feather mask, the lead rows and the resume point, and the
// helpers its pass loops share.

#include "jobs/CSpectroPrint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "config/CGlobalParam.h"
#include "config/LookupFunctions.h"
#include "engine/PassControlRules.h"
#include "engine/PrintFrame.h"
#include "engine/PrintTaskView.h"
#include "engine/load/CLoadFromDefault.h"
#include "engine/mask/CurrentMaskConfig.h"
#include "engine/mask/FeatherBuildOptions.h"
#include "jobs/HistoryMonthFile.h"
#include "jobs/PrintJobHelpers.h"
#include "jobs/SpectroStepTable.h"

namespace {

// k of the white print styles: how many head zones one pass's rows feed.
int WhiteStyleFactor(int style) {
    // For each style listed here the factor is one less than the multiplier GetResumePasses uses:
    // style 5 gives 4 here and 5 there. Change the two together.
    switch (style) {
        case 2:
        case 3:
            return 1;
        case 4:
        case 6:
            return 2;
        case 5:
            return 4;
        case 7:
            return 3;
        // InitPrint handles styles 0 and 1 itself and does not ask for them, so 0 here means that
        // an unlisted style adds no lead for the white heads.
        default:
            return 0;
    }
}

}  // namespace

// The task is chosen in order: the caller's, then the view's running task, then the placeholder.
// The placeholder lives in the first base class, so it is already built when its address is handed
// to CPrint.
CSpectroPrint::CSpectroPrint(PrintFrame* frame, PrintTaskView* view, bool moreCopies,
                             int startPos, bool baseFlag, bool memberList, TaskItem* task)
    : CPrint(frame, view,
             task != nullptr                  ? task
             : RunningTaskOf(view) != nullptr ? RunningTaskOf(view)
                                              : &m_noTask,
             moreCopies, startPos, baseFlag) {
    const int ver = m_pParam->PrintVer;
    // Written into the task itself, not into a copy, so the caller's task carries the flag too.
    m_pTask->m_bBoardGen3 = ver == 3 || ver == 4 || ver == 5 ? 1 : 0;
    m_nWidthWait = 0;
    m_bMemberList = memberList ? 1 : 0;
}

CSpectroPrint::~CSpectroPrint() {
    // The engine's threads are joined by the base; the loader goes after them.
    m_pLoader = nullptr;
}

// White printing switches this mode off even when the store asks for it. StepInputOf repeats the
// same test for a plain CPrint, and the two must agree or the step table and the lead count would
// follow different modes.
bool CSpectroPrint::IsCwc() const {
    return m_pParam->PrintHeadRowCWCMode == 1 && m_pParam->IfPrintWhite == 0;
}

StepTableInput CSpectroPrint::StepInputOf(const CPrint& job) {
    const CGlobalParam& p = *job.m_pParam;
    StepTableInput in;
    in.interlace = job.m_nInterlace;
    in.passes = job.m_nPasses;
    in.nozzles = job.m_nUsableNozzles;
    in.stepRows = job.m_nOverlapRows;
    in.featherMode = job.m_Feather.FeatherMode;
    in.cwc = p.PrintHeadRowCWCMode == 1 && p.IfPrintWhite == 0;
    in.featherBoost = p.FeatherBoostMode != 0;
    in.printVer = p.PrintVer;
    in.headHoleNo = p.HeadHoleNo;
    in.groupNo = p.GroupNo;
    in.solidColorMode = p.SolidColorMode;
    in.improveMaskRev = p.ImproveMaskRev == 1;
    in.directionIndex = job.m_pTask->m_nDirectionIndex;
    return in;
}

// The feather mode is the index into the list. A mode outside the list, or a negative entry,
// counts as no feather lines.
int CSpectroPrint::FeatherLines() const {
    const int mode = m_Feather.FeatherMode;
    const auto& lines = m_Feather.FeatherLinesList;
    if (mode < 0 || mode >= static_cast<int>(lines.size())) return 0;
    return std::max(lines[static_cast<std::size_t>(mode)], 0);
}

// Both forms of the refusal come from the same reason, so they cannot drift apart. The pass count
// goes to 0 as well, since an earlier step may already have set it.
int CSpectroPrint::Refuse(DriverJobReason why) {
    m_refusal = DriverJobReason(DriverJobWhy::JobCannotPrint, {std::move(why)});
    m_strRefusal = m_refusal.QueueText();
    m_nTotalPass = 0;
    return 0;
}

// Works from cheap checks to costly ones: task, step table, row and pass counts, then the loader
// and the mask. Each refusal returns at once, so the fields set by later steps keep their former
// values. InitPrint relies on the loader and first step left here.
void CSpectroPrint::PreparePrint() {
    CGlobalParam& p = *m_pParam;
    TaskItem& t = *m_pTask;
    // Compares addresses, not contents: only the built-in placeholder is refused here, while an
    // empty task of the caller passes on to the next checks.
    if (m_pTask == &m_noTask) {
        Refuse(DriverJobReason(DriverJobWhy::NoTaskToPrint));
        return;
    }
    if (t.m_nSourceKind != 0) {
        Refuse(DriverJobReason(DriverJobWhy::SourceNotRip));
        return;
    }

    const StepTableInput in = StepInputOf(*this);
    DriverJobReason why;
    m_pStepTable = SpectroStepTable::Build(in, &why);
    if (m_pStepTable.empty()) {
        Refuse(std::move(why));
        return;
    }
    // The white lead in InitPrint and the resume distance in GetResumePasses are both derived by
    // dividing by the overlap rows. With 0 both would leave the white heads' share out.
    if (p.IfPrintWhite == 1 && m_nOverlapRows <= 0) {
        Refuse(DriverJobReason(DriverJobWhy::WhiteNoStepRows));
        return;
    }
    m_nStepCount = static_cast<int>(m_pStepTable.size());
    m_nStepIndex = 0;

    // Rows to print.
    const double yDpi = t.m_nPrintYDpi;
    // Millimetres to rows, rounded to the nearest: a gap of 10 mm at 600 dpi is 236.2 rows and
    // becomes 236.
    const int gap = static_cast<int>(p.TaskGap / 25.4 * yDpi + 0.5);
    // The cut bounds are inclusive, so rows 100 to 199 are 100 rows.
    long long rows = t.m_bCut != 0 ? t.m_nCutLastRow - t.m_nCutFirstRow + 1 : t.m_nRows;
    std::vector<TaskItem> members;
    if (m_bMemberList != 0) {
        // Fetched once and used twice, for the row sum here and for the loader below, so both see
        // the same group.
        members = m_pTaskView != nullptr ? m_pTaskView->WorkingGroupMembers() : members;
        long long sum = 0, copies = 0;
        for (const TaskItem& m : members) {
            sum += static_cast<long long>(m.m_nMemberCopies) * m.m_nRows;
            copies += m.m_nMemberCopies;
        }
        // A gap lies between copies, not after the last one: two copies of 1000 rows and one of
        // 500 with a gap of 236 give 2500 + 2 * 236 = 2972. The max keeps an empty group from
        // counting a negative gap.
        rows = sum + gap * std::max(copies - 1, 0LL);
    }
    const int v = std::max(t.m_nVertCopies, 1);
    const long long total = static_cast<long long>(gap) * (v - 1) + v * rows;
    // The sum is kept in 64 bits and only this member is capped at the int limit; the pass count
    // below gets the uncapped total.
    m_nTotalRows = static_cast<int>(std::min<long long>(total, 0x7fffffff));

    // Rows the heads' vertical offsets add.
    int m = std::max(p.GetMaxVerOffset(), 0);
    // The white head's offset wins when its distance is at least as large, whichever way it
    // points. The sign is kept here and dropped two steps on: -400 against 300 with interlace 2
    // gives 800 rows.
    if (p.IfPrintWhite == 1 && std::abs(p.WhiteHeadVerPos) >= m) m = p.WhiteHeadVerPos;
    PassCountInput count;
    count.totalRows = total;
    count.verOffsetRows = std::abs(m * m_nInterlace);
    count.uvLampCtrl = p.UVLampCtrl;
    count.extraPasses = p.IfPrintWhite != 0 ? p.ExtraPassAfterPrint : p.ExtraPassForColor;
    count.ifPrintWhite = p.IfPrintWhite;
    count.whiteHeadPrintStyle = p.WhiteHeadPrintStyle;
    m_nTotalPass = SpectroStepTable::PassCount(in, count);
    if (m_nTotalPass <= 0) {
        Refuse(DriverJobReason(DriverJobWhy::NoPassToPrint));
        return;
    }

    const int startRow = t.m_bCut != 0 ? t.m_nCutFirstRow : 0;
    m_nFedRows = startRow;

    if (m_bMemberList != 0) {
        std::vector<std::unique_ptr<TaskItem>> list;
        for (TaskItem& member : members) list.push_back(std::make_unique<TaskItem>(member));
        // The loader holds the largest step; a smaller buffer would read none.
        const int most = *std::max_element(m_pStepTable.begin(), m_pStepTable.end());
        m_loader = std::make_unique<CLoadFromDefault>(&p, std::move(list), most, p.IgnoreBlank,
                                                      startRow, t);
    } else {
        CreateLoader(m_pStepTable.front(), startRow);
    }
    // The cast holds because both branches above create a CLoadFromDefault. A loader that did not
    // open is refused before m_pLoader is pointed at it.
    auto* loader = static_cast<CLoadFromDefault*>(m_loader.get());
    if (!loader->IsOpen()) {
        Refuse(loader->Reason());
        return;
    }
    m_pLoader = m_loader.get();
    m_nStepRows = m_pStepTable.front();
    // The first entry is already taken as m_nStepRows, so the index moves to the second. The
    // remainder keeps a table of one entry at index 0.
    m_nStepIndex = 1 % m_nStepCount;
    m_nWidthInUse = loader->BytesPerRow();

    // Must come after the loader is made, because MaskWidth asks it for the row width.
    m_nMaskWidth = MaskWidth();
    BuildFeatherMask(m_nMaskWidth);
}

// The buffer is sized by the largest step of the whole table, not by the first, because later
// passes may load more rows than the first one.
void CSpectroPrint::CreateLoader(int firstEntry, int startRow) {
    CGlobalParam& p = *m_pParam;
    TaskItem& t = *m_pTask;
    const int most =
        std::max(firstEntry, *std::max_element(m_pStepTable.begin(), m_pStepTable.end()));
    const int style = p.WhiteHeadPrintStyle;
    // With white printing, styles 4, 5 and 7 read from two RIP files; every other case reads only
    // the task's first file.
    if (p.IfPrintWhite == 1 && (style == 4 || style == 5 || style == 7)) {
        const std::vector<std::string> paths{t.m_strRipPath, t.m_strSecondRipPath};
        m_loader =
            std::make_unique<CLoadFromDefault>(&p, paths, most, p.IgnoreBlank, startRow, t);
    } else {
        m_loader = std::make_unique<CLoadFromDefault>(&p, t.m_strRipPath, most, p.IgnoreBlank,
                                                      startRow, t);
    }
}

// Gives the bytes of one printed row across all horizontal copies, including the space between
// them. With one copy or fewer it is just the width of the file row or of its cut.
int CSpectroPrint::MaskWidth() const {
    const CGlobalParam& p = *m_pParam;
    const TaskItem& t = *m_pTask;
    const int lineBytes = m_loader->BytesPerRow();
    const int one = t.m_bCut != 0 ? t.m_nCutLastByte - t.m_nCutFirstByte + 1 : lineBytes;
    const int copies = t.m_nHoriCopies;
    if (copies <= 1) return one;
    if (p.OriginPrintStyle == 1 && p.Origin == 1) {
        long long sum = 0;
        for (int i = 1; i <= 5; ++i) {
            // Positions past the end of a list count as 0, so lists shorter than the five
            // positions add nothing for the missing ones.
            const auto at = [](const std::vector<int>& list, int k) {
                return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(k)]
                                                                   : 0;
            };
            const int paper = at(p.PaperWidthList, i - 1);
            const int gapMm = at(p.MultiTaskGapHoriList, i);
            double mm = gapMm;
            if (paper != 0 && t.m_nPrintXDpi > 0)
                mm = paper - (static_cast<double>(t.m_nBytesPerRow) * 8 / t.m_nPrintXDpi * 25.4) +
                     gapMm;
            // The fraction of a millimetre is dropped before the conversion and the fraction of a
            // byte after it. Paper of 300 mm, a picture of 254 mm and a gap of 5 mm leave 51 mm;
            // at 400 dpi that is 803.1 dots, or 100 bytes at eight dots a byte.
            const int whole = static_cast<int>(mm);
            sum += static_cast<long long>(whole / 25.4 * t.m_nPrintXDpi * 0.125);
        }
        return static_cast<int>(static_cast<long long>(lineBytes) * copies + sum);
    }
    std::vector<int> gaps(static_cast<std::size_t>(copies)), bytes(static_cast<std::size_t>(copies));
    ComputeCopyOffsets(gaps.data(), bytes.data(), copies, m_nBitsPerDot, t.m_nPrintXDpi);
    long long sum = 0;
    for (int b : bytes) sum += b;
    return static_cast<int>(static_cast<long long>(one) * copies + sum);
}

// The old mask is emptied first, so a mode without a case below leaves no mask behind instead of
// one from an earlier setup.
void CSpectroPrint::BuildFeatherMask(int width) {
    CGlobalParam& p = *m_pParam;
    m_FeatherMask.Free();
    m_FeatherMask.m_nRows = 0;
    m_FeatherMask.m_nBytesPerRow = 0;
    m_FeatherMask.m_nBuilt = 0;
    // Only feather mode 1 takes this into account; the wave and curve masks are built without it.
    const bool halfSets = p.GroupNo == 4 && p.GetMaxHeadLevel() == 1 && p.WhiteColorNo == 4 &&
                          p.WhiteHeadVerPos != 0 && p.IfPrintWhite == 1;
    const int lines = FeatherLines();
    const double xDpi = m_pTask->m_nPrintXDpi;
    const double wave = m_Feather.FeatherWaveLength;
    switch (m_Feather.FeatherMode) {
        case 1:
            m_FeatherMask.Build(lines, width, false, m_nBitsPerDot, halfSets, 0,
                                FeatherBuildOptions::FromStore(p, g_CurrentMaskConfig));
            break;
        case 2:
            m_FeatherMask.BuildWave(lines, width, xDpi, wave, false, m_nBitsPerDot);
            break;
        case 3:
            m_FeatherMask.BuildRandomCurve(lines, width, xDpi, wave, false);
            break;
        default:
            break;
    }
}

// Works out how many lead entries the margin queue needs, sets the queue up and then takes the
// first step of rows. PreparePrint must have succeeded, since the loader and m_nStepRows come from
// it.
void CSpectroPrint::InitPrint() {
    CGlobalParam& p = *m_pParam;
    // The resume point goes as the run begins: the start asks the job for
    // its refusals before its thread has read where a resumed print starts.
    if (m_pTask->m_bResume != 0) m_pTask->m_nResumePass = 0;
    const int f = m_nInterlace, g = m_nPasses, n = m_nUsableNozzles;
    // Kept as a fraction, because rounding here would be magnified by the division below. Without
    // passes it is 0, and the white part is then skipped.
    const double perPass = g > 0 ? static_cast<double>(m_nOverlapRows) / g : 0.0;
    const double fn = static_cast<double>(n) * f;
    int e = 0;
    if (p.IfPrintWhite == 1 && perPass > 0.0) {
        const int s = p.WhiteHeadPrintStyle;
        if (s != 0 && s != 1) {
            // With 1000 nozzles, interlace 2 and 250 rows a pass, the heads span 8 passes; style 4
            // doubles that to 16.
            e = CeilToInt(fn / perPass * WhiteStyleFactor(s));
        } else {
            // A vertical offset of the white head takes precedence over the row mode: the example
            // of 8 passes stays 8 with an offset, becomes 16 with the mode alone and is 0 with
            // neither. Four groups halve the result, rounding down.
            if (p.WhiteHeadVerPos != 0)
                e = CeilToInt(fn / perPass);
            else if (p.PrintHeadRowWCVMode == 1)
                e = CeilToInt(fn / perPass * 2);
            if (p.GroupNo == 4) e /= 2;
        }
    }
    if (p.UVLampCtrl == 1) e += 2;
    const int extra = p.IfPrintWhite != 0 ? p.ExtraPassAfterPrint : p.ExtraPassForColor;
    if (extra > 0) e += extra;

    const bool skipBlanks = !m_pTransfers.empty() && m_pTransfers.front()->m_bIgnoreBlank != 0;
    const bool feathered = m_Feather.FeatherMode > 0;
    const int fg = f * g;
    int lead = fg;
    // With interlace 2 and 4 passes fg is 8, which is the whole lead when blanks are not skipped.
    // When they are, the CWC mode takes 14, or 26 with feathering and 38 with the boost on top;
    // other jobs take 8 + e, or 16 + e with feathering. The CWC branches leave e out.
    if (skipBlanks) {
        if (IsCwc() && !feathered) {
            lead = CeilToInt(1.5 * fg) + 2;
        } else if (IsCwc()) {
            lead = CeilToInt(1.5 * 2 * fg);
            if (p.FeatherBoostMode != 0) lead = CeilToInt(lead * 1.5);
            lead += 2;
        } else {
            lead = (feathered ? 2 * fg : fg) + e;
        }
    }
    m_nLeadCount = lead;
    // The queue gets its length before the first rows are taken from the loader below.
    m_pLoader->InitMarginQueue(lead, 1);

    int first = 0, resume = 0;
    GetResumePasses(&first, &resume);
    // A resumed job whose first needed pass is not negative skips this step unread. A negative
    // value means the rows from the very start are still needed under the heads, so they are
    // loaded.
    if (m_pTask->m_bResume != 0 && first >= 0)
        m_nLastLoad = m_pLoader->SkipLines(m_nStepRows);
    else
        m_nLastLoad = m_pLoader->LoadPassLines(m_nStepRows, m_bRearSide);

    ApplyLineWidth(0);
    m_nFillIndex = 0;
    if (m_pTaskView != nullptr) m_pTaskView->SetStatusCell(m_pTask, kTextPrintingCell);
}

// Counts back from the resume pass by the number of passes whose rows are still under the heads.
// With 1000 nozzles, 500 overlap rows, interlace 2 and 4 passes the distance is 16: resuming at 41
// starts loading at 25. *first may come out negative, which InitPrint tests for.
void CSpectroPrint::GetResumePasses(int* first, int* resume) const {
    const CGlobalParam& p = *m_pParam;
    const TaskItem& t = *m_pTask;
    int k = 1;
    if (p.IfPrintWhite == 1) {
        switch (p.WhiteHeadPrintStyle) {
            case 2:
            case 3:
                k = 2;
                break;
            case 4:
            case 6:
                k = 3;
                break;
            case 5:
                k = 5;
                break;
            case 7:
                k = 4;
                break;
            default:
                break;
        }
    }
    // After a power loss the recorded position itself is resumed, otherwise the one after it.
    const int b = t.m_nResumePosition + (t.m_bPowerLost != 0 ? 0 : 1);
    int n = 0;
    if (m_nOverlapRows > 0) {
        const double r = static_cast<double>(m_nUsableNozzles) / m_nOverlapRows * m_nInterlace *
                         m_nPasses;
        // The rounding differs on purpose of order: the CWC mode scales and then rounds up, the
        // others round up and then multiply. A ratio of 2.5 gives 4 in the first case and 9 with k
        // = 3 in the second.
        n = IsCwc() ? CeilToInt(r * 1.5) : CeilToInt(r) * k;
    }
    *first = b - n;
    *resume = b;
}

// The order of the six numbers, from year to second, is the one AppendHistory unpacks by index.
void CSpectroPrint::RecordStartTime() {
    const HistoryTime now = HistoryTime::Now();
    m_StartTime = {now.year, now.month, now.day, now.hour, now.minute, now.second};
}

// Moves the band geometry to a new row width, at once for a wider row and after a wait for a
// narrower one. It has to be called repeatedly, because the wait is counted in calls.
void CSpectroPrint::ApplyLineWidth(int passes) {
    CGlobalParam& p = *m_pParam;
    passes += p.IfPrintWhite != 0 ? p.ExtraPassAfterPrint : p.ExtraPassForColor;
    if (m_loader == nullptr || m_pTransfers.empty()) return;
    const auto* loader = static_cast<const CLoadFromDefault*>(m_loader.get());
    // A group's members may differ in width; a single file keeps its own.
    const int width = m_bMemberList != 0 ? loader->GroupRowWidth() : loader->BytesPerRow();
    if (width <= 0 || width == m_nWidthInUse) return;
    // With passes at 3 after the extra ones are added, the calls that find the counter at 0 to 3
    // wait, and the fifth goes on.
    if (m_nWidthWait <= passes && width < m_nWidthInUse) {
        // A narrower line waits until the wider rows have left the heads.
        ++m_nWidthWait;
        return;
    }
    // Direction 0 puts the change off without resetting the counter, so a later call can apply it
    // without waiting all over again.
    if (m_pTransfers.front()->m_nDirection == 0) return;
    m_nWidthWait = 0;
    m_nWidthInUse = width;
    // The mask keeps its rows; only the bytes it masks narrow.
    if (m_Feather.FeatherMode > 0) m_featherSets.rowBytes = std::min(width, m_nMaskWidth);
    // Each channel has its own band geometry, so all of them must change together with
    // m_nWidthInUse.
    for (int k = 0; k < Channels(); ++k)
        m_pTransfers[static_cast<std::size_t>(k)]->ComputeBandGeometryForWidth(width);
}

// When printing may go on, *softStop is left true. Otherwise the view, if there is one, shows the
// job as suspended, and *softStop becomes the opposite of the stop flag that HandlePrinterState
// reported.
bool CSpectroPrint::SuspendAtStop(bool* softStop) {
    *softStop = true;
    bool stop = false;
    if (HandlePrinterState(m_pFrame->MachineState(), &stop)) return true;
    if (m_pTaskView != nullptr) {
        m_pTaskView->SetRemainingTimeCell("");
        m_pTaskView->SetStatusCell(m_pTask, kTextSuspendedCell);
        m_bSuspendShown = true;
    }
    *softStop = !stop;
    return false;
}

// Rebuilds the start time from m_StartTime, so RecordStartTime has to run before this or the line
// carries zeros. The end time is the moment of the call.
void CSpectroPrint::AppendHistory(double area, int passesDone, int totalPasses, bool whole) {
    HistoryTime start;
    start.year = m_StartTime[0];
    start.month = m_StartTime[1];
    start.day = m_StartTime[2];
    start.hour = m_StartTime[3];
    start.minute = m_StartTime[4];
    start.second = m_StartTime[5];
    const int copies = HistoryMonthFile::AppendFileJob(*m_pTask, *m_pParam, area, passesDone,
                                                       totalPasses, start, HistoryTime::Now(), whole);
    // The number of copies to count comes from the history writer; with none, the task's printed
    // count is left alone.
    if (copies <= 0) return;
    // The task list saves and shows the task meanwhile: it counts them.
    if (m_pTaskView != nullptr)
        m_pTaskView->CountPrintedCopies(m_pTask, copies);
    else
        m_pTask->m_nPrintedCount += copies;
}

// The base supplies the area and pass numbers to the callback, while whole is passed on from this
// call.
void CSpectroPrint::RunEnded(bool whole) {
    WriteRunRecord(whole, whole, [&](double area, int passesDone, int totalPasses) {
        AppendHistory(area, passesDone, totalPasses, whole);
    });
}

double CSpectroPrint::PrintedArea() const { return JobAreaSqm(*m_pTask, *m_pParam); }

// Asks the first channel only, and answers 0 while the job has no transfers.
int CSpectroPrint::GetPassFeed(int rows) {
    return m_pTransfers.empty() ? 0 : m_pTransfers.front()->GetPassFeed(rows);
}

int CSpectroPrint::Channels() const { return static_cast<int>(m_pTransfers.size()); }
