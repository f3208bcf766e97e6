// The driver job: construction, its stream, the step table and pass count,
// the feather mask, the lead rows, the stop and the history line.

#include "jobs/CRipPrint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "config/LookupFunctions.h"
#include "engine/PrintFrame.h"
#include "engine/PrintTaskView.h"
#include "engine/mask/CurrentMaskConfig.h"
#include "engine/mask/FeatherBuildOptions.h"
#include "jobs/CRipLoadFromDefault.h"
#include "jobs/HistoryMonthFile.h"
#include "jobs/HistoryRecord.h"
#include "jobs/PrintJobHelpers.h"
#include "jobs/RipStepTable.h"
#include "jobs/SpectroStepTable.h"
#include "platform/TextUtil.h"

namespace {

// Sets up a job whose rows arrive while it prints, and accounts for what was printed. PreparePrint
// needs an open stream, opened once by PrepareDriverJob, and derives the step table, the pass
// count and the feather mask; whatever fails there goes through Refuse, which leaves zero passes.
// InitPrint then loads the first step, so that the pass loop loads one step while it places the
// one before. m_nStepRows, m_nStepIndex and m_nFedRows carry that position between set-up, passes
// and stop. At the run's end RunEnded compares passes done with rows arrived for the history line.
int ListAt(const std::vector<int>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : 0;
}

}  // namespace

CRipPrint::CRipPrint(PrintFrame* frame, PrintTaskView* view, int startPos,
                     std::shared_ptr<DriverJobState> state)
    : CPrint(frame, view, RunningTaskOf(view) != nullptr ? RunningTaskOf(view) : &m_noTask,
             false, startPos, false),
      m_pState(state ? std::move(state) : std::make_shared<DriverJobState>()),
      m_input(m_pState->CancelFlag()) {
    m_reader = std::make_unique<CRipLoadFromDefault>(m_pParam, m_pState->CancelFlag());
    // The lambda holds a raw pointer, not a share. That works because m_pState is declared before
    // m_reader and so is destroyed after it; keep that order.
    m_reader->SetDataEnded([state = m_pState.get()] { return state->DataEnded(); });
    m_pLoader = m_reader.get();
    const int ver = m_pParam->PrintVer;
    m_pTask->m_bBoardGen3 = ver == 3 || ver == 4 || ver == 5 ? 1 : 0;
}

CRipPrint::~CRipPrint() {
    // The engine's threads are joined by the base; the reader goes after them.
    m_pLoader = nullptr;
}

DriverStreamSink& CRipPrint::Sink() { return m_reader->Ring(); }

void CRipPrint::CloseStream() { m_reader->Ring().Close(); }

// Later calls keep the first reason but still zero the pass count. The queue text is taken before
// why is moved from.
void CRipPrint::Refuse(DriverJobReason why) {
    if (m_refusal.Empty()) {
        m_strRefusal = why.QueueText();
        m_refusal = std::move(why);
    }
    m_nTotalPass = 0;
}

void CRipPrint::PrepareDriverJob() {
    if (m_bStreamTried) return;
    // Set before the attempt, so a failed or cancelled opening is not tried again when
    // PreparePrint calls this a second time.
    m_bStreamTried = true;
    const CGlobalParam& p = *m_pParam;
    // Room for the largest step, a paired one included.
    const int rows = 2 * std::max(p.GroupNo * p.HeadHoleNo, 1);
    m_bStreamOpen = m_reader->OpenStream(&m_header, "  ", rows, p.IgnoreBlank);
}

// A mode outside the list, or a negative entry, counts as 0 lines.
int CRipPrint::FeatherLines() const {
    const int mode = m_Feather.FeatherMode;
    const auto& lines = m_Feather.FeatherLinesList;
    if (mode < 0 || mode >= static_cast<int>(lines.size())) return 0;
    return std::max(lines[static_cast<std::size_t>(mode)], 0);
}

// The white heads' position replaces the largest offset only when it reaches at least as far. It
// may be negative, hence the final abs: with f = 4, a largest offset of 100 and a white position
// of -120, m becomes -120 and the result is 480.
int CRipPrint::GetVerOffsetRows(int f) const {
    CGlobalParam& p = *m_pParam;
    int m = p.GetMaxVerOffset();
    if (p.IfPrintWhite == 1 && std::abs(p.WhiteHeadVerPos) >= m) m = p.WhiteHeadVerPos;
    return std::abs(f * m);
}

void CRipPrint::PreparePrint() {
    CGlobalParam& p = *m_pParam;
    TaskItem& t = *m_pTask;
    // The stream opens here when the job was built after the plug-in had
    // already sent the last of its data.
    PrepareDriverJob();
    if (m_pTask == &m_noTask) return Refuse(DriverJobReason(DriverJobWhy::NoDriverTask));
    if (!m_bStreamOpen) {
        return Refuse(m_reader->Reason().Empty() ? DriverJobReason(DriverJobWhy::DataNotArrived)
                                                 : m_reader->Reason());
    }

    RipStepInput in;
    in.interlace = m_nInterlace;
    in.passes = m_nPasses;
    in.nozzles = m_nUsableNozzles;
    in.stepRows = m_nOverlapRows;
    in.featherMode = m_Feather.FeatherMode;
    in.groupNo = p.GroupNo;
    in.improveMaskRev = p.ImproveMaskRev == 1;
    in.directionIndex = t.m_nDirectionIndex;
    DriverJobReason why;
    m_pStepTable = RipStepTable::Build(in, &why);
    if (m_pStepTable.empty()) return Refuse(std::move(why));
    m_nStepIndex = 0;

    RipPassInput count;
    count.rows = t.m_nRows;
    count.verOffsetRows = GetVerOffsetRows(m_nInterlace);
    count.uvLampCtrl = p.UVLampCtrl;
    count.extraPasses = p.IfPrintWhite != 0 ? p.ExtraPassAfterPrint : p.ExtraPassForColor;
    count.ifPrintWhite = p.IfPrintWhite;
    count.whiteHeadPrintStyle = p.WhiteHeadPrintStyle;
    m_nTotalPass = RipStepTable::PassCount(in, count);
    m_nFedRows = 0;
    if (m_nTotalPass <= 0) return Refuse(DriverJobReason(DriverJobWhy::NoPass));

    const int entries = static_cast<int>(m_pStepTable.size());
    // The first step becomes the current one and the index moves on to the step after it. With
    // steps {10, 20}, InitPrint loads 10 rows, then pass 0 loads 20 while it places those 10. The
    // modulo keeps the index at 0 for a table of one entry.
    if (t.m_nSourceKind == 0) {
        m_nStepRows = m_pStepTable.front();
        m_nStepIndex = 1 % entries;
    }
    m_nMaskWidth = MaskWidth();
    BuildFeatherMask(m_nMaskWidth);
}

// Bytes the mask must span: the row of every copy plus the gaps between them. A single copy takes
// the width from the reader instead of the task.
int CRipPrint::MaskWidth() const {
    const CGlobalParam& p = *m_pParam;
    const TaskItem& t = *m_pTask;
    const int copies = t.m_nHoriCopies;
    if (copies <= 1) return m_reader->BytesPerRow();
    const int dpi = t.m_nPrintXDpi;
    long long sum = 0;
    if (p.OriginPrintStyle == 0) {
        std::vector<int> gaps(static_cast<std::size_t>(copies)), bytes(static_cast<std::size_t>(copies));
        ComputeCopyOffsets(gaps.data(), bytes.data(), copies, m_nBitsPerDot, dpi);
        for (int b : bytes) sum += b;
    } else if (dpi > 0) {
        for (int i = 1; i <= 5; ++i) {
            // Paper i pairs with gap i, but the paper list is read from index 0 and the gap list
            // from index 1. Entries past the end of a list read as 0.
            const int paper = ListAt(p.PaperWidthList, i - 1);
            const int gap = ListAt(p.MultiTaskGapHoriList, i);
            // Without a paper width the gap stands alone; otherwise it is the paper left over
            // beside the image, plus the gap. At 720 dpi, 900 bytes are 254 mm, so paper 300 and
            // gap 10 give 56 mm, which the next step turns into 198 bytes.
            const int mm = paper == 0
                               ? gap
                               : static_cast<int>(std::floor(
                                     paper - static_cast<double>(t.m_nBytesPerRow) * 8 / dpi * 25.4 + gap));
            sum += static_cast<long long>(std::floor(mm / 25.4 * dpi * 0.125));
        }
    }
    return static_cast<int>(static_cast<long long>(t.m_nBytesPerRow) * copies + sum);
}

void CRipPrint::BuildFeatherMask(int width) {
    CGlobalParam& p = *m_pParam;
    // Mode 0 returns before the mask is freed, so the mask is left as it was. A mode other than 1
    // to 3 gets past here and ends with an empty mask.
    if (m_Feather.FeatherMode == 0) return;
    m_FeatherMask.Free();
    m_FeatherMask.m_nRows = 0;
    m_FeatherMask.m_nBytesPerRow = 0;
    m_FeatherMask.m_nBuilt = 0;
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

void CRipPrint::InitPrint() {
    CGlobalParam& p = *m_pParam;
    const int f = m_nInterlace, g = m_nPasses, n = m_nUsableNozzles;
    int e = p.UVLampCtrl == 1 ? 2 : 0;
    // Integer division: the rows each of the g passes advances. Zero here skips the white-ink
    // share below, which divides by it.
    const int perPass = g > 0 ? m_nOverlapRows / g : 0;
    if (p.IfPrintWhite == 1 && perPass > 0) {
        // Passes needed to move the interlaced nozzle height past a point. With n = 180, f = 2,
        // 400 overlap rows and g = 4, perPass is 100 and q is 3.6.
        const double q = static_cast<double>(n) * f / perPass;
        const int style = p.WhiteHeadPrintStyle;
        if (style == 0 || style == 1) {
            if (p.WhiteHeadVerPos != 0) e += CeilToInt(q);
        } else {
            e += CeilToInt(q * SpectroStepTable::WhiteZonesAfterTheFirst(style));
        }
    }
    const int extra = p.IfPrintWhite != 0 ? p.ExtraPassAfterPrint : p.ExtraPassForColor;
    if (extra > 0) e += extra;

    const bool skipBlanks = !m_pTransfers.empty() && m_pTransfers.front()->m_bIgnoreBlank != 0;
    const int fg = f * g;
    int lead = fg;
    if (skipBlanks) {
        const int k = p.IfPrintWhite == 1 && p.WhiteHeadVerPos != 0 ? 2 : 1;
        // Only blank skipping uses e; otherwise the lead stays f * g. With f * g = 8, no
        // feathering and no offset white heads it is 8 + e; with both it is 32 + e.
        lead = (m_Feather.FeatherMode == 0 ? k * fg : 2 * k * fg) + e;
    }
    m_pLoader->InitMarginQueue(lead, 1);

    // Checked before the load, which may wait for rows that are still to come.
    if (m_pFrame->MachineState() == PrintFrame::kCancelRequested) return;
    // The count is kept because the first pass hands it to PrepareBand together with m_nStepRows.
    m_nLastLoad = m_pLoader->LoadLinesFromStream(m_nStepRows);
    m_nFillIndex = 0;
    if (m_pTaskView != nullptr) m_pTaskView->SetStatusCell(m_pTask, kTextPrintingCell);
}

// On a stop this moves m_nFedRows itself, so a second call for the same stop would step back
// twice; each stop path in PrintPasses calls it once.
bool CRipPrint::SuspendAtStop(int* stopRows, bool* softStop) {
    *softStop = true;
    bool stop = false;
    if (HandlePrinterState(m_pFrame->MachineState(), &stop)) return true;
    const CGlobalParam& p = *m_pParam;
    const int f = m_nInterlace, g = m_nPasses;
    if (f == 1 && g == 1) {
        // 20 mm of rows back.
        const int r = p.PrinterResolution > 0
                          ? static_cast<int>(m_pTask->m_nPrintYDpi / static_cast<double>(p.PrinterResolution) + 0.5)
                          : 0;
        // With m_nPrintYDpi 720 and both resolutions 360, r is 2 and the step back is 566 rows.
        m_nFedRows += static_cast<int>(r * p.RealPrinterResolution * (-20 / 25.4));
    } else {
        // One interlaced nozzle height: 720 rows for f = 4 and 180 nozzles.
        m_nFedRows -= f * m_nUsableNozzles;
    }
    // A resume point before the job's first row is its first row.
    m_nFedRows = std::max(m_nFedRows, 0);
    *stopRows = m_nFedRows;
    if (m_pTaskView != nullptr) {
        m_pTaskView->SetRemainingTimeCell("");
        m_pTaskView->SetStatusCell(m_pTask, kTextSuspendedCell);
        m_bSuspendShown = true;
    }
    *softStop = !stop;
    return false;
}

void CRipPrint::AppendHistory(double area, int done, int total, DriverJobWhy unit) {
    HistoryMonthFile::AppendDriverJob(*m_pTask, area, done, total);
    m_printedShare = DriverJobReason(
        unit, {DriverJobReason::Value(done), DriverJobReason::Value(total),
               DriverJobReason::Value(platform::FormatFixed(HistoryProgress::Of(done, total).percent, 1))});
}

// With 300 of 1000 rows arrived and 8 of 10 passes done, 0.3 is below 0.8 and the line says 300 of
// 1000 rows. With only 2 passes done, 0.2 is the smaller share and the passes are recorded.
void CRipPrint::AppendArrivedHistory(double area, int passesDone) {
    // A stream cut short counts the rows that came, not the passes run.
    const int rows = m_reader->Rows();
    if (!StreamComplete() && rows > 0 &&
        static_cast<double>(m_reader->RowsArrived()) / rows < static_cast<double>(passesDone) / m_nTotalPass) {
        AppendHistory(area, m_reader->RowsArrived(), rows, DriverJobWhy::PrintedRows);
        return;
    }
    AppendHistory(area, passesDone, m_nTotalPass, DriverJobWhy::PrintedPasses);
}

void CRipPrint::RunEnded(bool whole) {
    // A stream cut short printed its passes with blank rows in place of the
    // missing ones: the task is not shown as done either.
    WriteRunRecord(whole, whole && StreamComplete(), [&](double area, int passesDone, int) {
        AppendArrivedHistory(area, passesDone);
    });
}

// The open flag is needed because the remaining count starts at 0, so a stream that never opened
// would otherwise look complete.
bool CRipPrint::StreamComplete() const { return m_bStreamOpen && m_reader->RemainingBytes() == 0; }

int CRipPrint::RowsArrived() const { return m_reader->RowsArrived(); }

// Height is rows over the rounded rows per inch, width is dots over the horizontal dpi, both in
// metres. A row of 900 one-bit bytes at 720 dpi is 0.254 m wide, and half that at two bits per
// dot. A missing resolution gives 0.
double CRipPrint::PrintedArea() const {
    const CGlobalParam& p = *m_pParam;
    const TaskItem& t = *m_pTask;
    if (p.PrinterResolution <= 0 || t.m_nPrintXDpi <= 0) return 0.0;
    const double r = std::floor(t.m_nPrintYDpi / static_cast<double>(p.PrinterResolution) + 0.5) *
                     p.RealPrinterResolution;
    const double height = r > 0.0 ? t.m_nRows / r * 25.4 / 1000 : 0.0;
    double width = t.m_nBytesPerRow * 8.0 / t.m_nPrintXDpi * 25.4 / 1000;
    if (t.m_nBitsPerDot > 1) width /= t.m_nBitsPerDot;
    if (t.m_nHoriCopies > 1) {
        const int copies = t.m_nHoriCopies;
        std::vector<int> gaps(static_cast<std::size_t>(copies)), bytes(static_cast<std::size_t>(copies));
        ComputeCopyOffsets(gaps.data(), bytes.data(), copies, 1, t.m_nPrintXDpi);
        double sum = 0;
        // Here the gaps in millimetres count and the byte widths are dropped, the reverse of
        // MaskWidth.
        for (int gMm : gaps) sum += gMm;
        width = width * copies + sum / 1000;
    }
    return width * height;
}

int CRipPrint::GetPassFeed(int rows) {
    return m_pTransfers.empty() ? 0 : m_pTransfers.front()->GetPassFeed(rows);
}

// The clamp to the number of transfer objects keeps the channel loops of PrintPasses inside
// m_pTransfers.
int CRipPrint::Channels() const {
    const CGlobalParam& p = *m_pParam;
    const int n = p.IfPrintWhite == 1 ? p.ColorNo : m_pTask->m_nPlanes;
    return std::clamp(n, 0, static_cast<int>(m_pTransfers.size()));
}
