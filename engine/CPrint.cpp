#include "engine/CPrint.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "config/CGlobalParam.h"
#include "config/JobFeatherOffsets.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "engine/JobWhiteChoice.h"
#include "engine/LineResolution.h"
#include "engine/PrintFrame.h"
#include "engine/PrintState.h"
#include "engine/PrintTaskView.h"
#include "engine/TaskItem.h"
#include "engine/mask/PassMaskSettings.h"
#include "engine/transfer/HeadLayoutCheck.h"

namespace {

// The rear side of a double-sided print: the job file's name, without folder
// and extension, ends in "_rear".
bool IsRearSidePath(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string_view::npos) return false;
    std::string_view name = path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return name.ends_with("_rear");
}

// Nozzles the job's heads print with: all rows of every group, less the
// rows the white layout, the oil channel and the adjustment take away.
int UsableNozzles(CGlobalParam& p, int whiteStyle, int* removedNozzles) {
    const int all = p.HeadHoleNo * p.GroupNo;
    int u = all;
    if (p.IfPrintWhite == 1) {
        if (whiteStyle == 0) u = (p.HeadHoleNo - p.ForbidHolesNum) * p.GroupNo;
        const int oilHead = p.FindHeadIndex(p.ColorNo - 1, 0);
        const bool oilPrinted = oilHead >= 0 && oilHead < static_cast<int>(p.IsPrinted.size()) &&
                                p.IsPrinted[static_cast<std::size_t>(oilHead)] != 0;
        if (p.IfHasOil != 0 && oilPrinted) {
            for (int g = 0; g < p.GroupNo; ++g) {
                const int h = p.FindHeadIndex(p.ColorNo - 1, g);
                const std::size_t bit = static_cast<std::size_t>(2 * h + 1);
                if (h >= 0 && bit < p.MergeBit.size() && p.MergeBit[bit] == -1)
                    *removedNozzles += p.HeadHoleNo;
            }
            u -= *removedNozzles;
        }
        switch (whiteStyle) {
            case 2:
            case 3:
                u /= 2;
                break;
            case 4:
            case 6:
                u = all / 3;
                break;
            case 5:
                u = all / 5;
                break;
            case 7:
                u = all / 4;
                break;
            default:
                break;
        }
    }
    switch (p.AdjustHoleMode) {
        case 0:
            return u;
        case 1:
            u -= 2 * p.AdjustHoleNo;
            break;
        case 2:
        case 3:
            u -= p.AdjustHoleNo;
            break;
        default:
            break;
    }
    return std::max(u, 0);
}

// Columns the head model adds to a band for its nozzle stagger.
int64_t HeadModelColumns(const std::string& head, int xDpi, int bits, int64_t columns) {
    if (head == "Polaris512") return columns + xDpi / 25;
    if (head == "KM1024i") return columns + 2 * (xDpi / 30) * (bits > 1 ? bits : 1);
    if (head == "KM1024a") return columns + (xDpi / 30) * (bits > 1 ? bits : 1);
    if (head == "Kyocera-KJ4A") {
        if (bits > 1) {
            columns += static_cast<int64_t>(xDpi / 600.0 * 264 * bits + 0.5);
            return (columns + 3) / 4 * 4;
        }
        return columns + static_cast<int64_t>(xDpi / 600.0 * 264 + 0.5);
    }
    if (head == "SG1024-2C") return columns + static_cast<int64_t>(xDpi * 0.28);
    return columns;
}

// Bytes of one nozzle word for the output widths the boards have; 0 for any
// other width.
int BytesPerWord(int width) {
    switch (width) {
        case 16:
        case 24:
        case 32:
        case 48:
        case 64:
            return width / 8;
        default:
            return 0;
    }
}

}  // namespace

CPrint::CPrint(PrintFrame* frame, PrintTaskView* taskView, TaskItem* task, bool moreCopies,
               int startPos, bool jobFlag)
    : m_pTask(task), m_pFrame(frame), m_pTaskView(taskView) {
    m_bRearSide = task != nullptr && IsRearSidePath(task->m_strRipPath) ? 1 : 0;
    if (task != nullptr && task->m_bGroup && frame != nullptr && taskView != nullptr) {
        const int member = frame->GroupMemberIndex();
        if (member >= 0) {
            if (TaskItem* current = taskView->GroupMember(member)) m_pTask = current;
        }
    }
    m_bJobFlag = jobFlag ? 1 : 0;
    m_bMoreCopies = moreCopies ? 1 : 0;
    m_nStartPos = std::max(startPos, 0);
    m_pParam = CGlobalParam::GetInstance();
    CGlobalParam& p = *m_pParam;
    const TaskItem& t = *m_pTask;
    m_nBitsPerDot = std::max(t.m_nBitsPerDot, 1);
    m_nJobDirection = t.m_nDirectionIndex;
    m_nInterlace = InterlaceFactor(t.m_nPrintYDpi, p.PrinterResolution);
    m_nPasses = t.m_nInterpIndex != 0 ? 2 * t.m_nPassValue : t.m_nPassValue;
    m_nGroups = p.GroupNo;
    m_strHeadModel = p.HeadManufacturer;

    // The white style the job prints with (a test pattern's is none).
    const int whiteStyle = JobWhiteChoice::Style(*this);
    int usable = UsableNozzles(p, whiteStyle, &m_nRemovedNozzles);
    m_bMaskFlag = m_nPasses > 1 && t.m_nModeValue == 1 ? 1 : 0;

    int featherPasses = m_nInterlace * m_nPasses;
    if (t.m_nInterpIndex != 0) featherPasses *= 2;
    const int mode = JobFeatherOffsets::Calc(p, m_Feather, featherPasses, true, whiteStyle);
    const auto& lines = m_Feather.FeatherLinesList;
    const int featherLines = mode >= 0 && mode < static_cast<int>(lines.size())
                                 ? lines[static_cast<std::size_t>(mode)]
                                 : 0;
    m_nOverlapRows = usable - featherLines;
    if (p.PrintHeadRowCWCMode == 1 && p.IfPrintWhite != 1) {
        usable = 2 * usable / 3;
        m_nOverlapRows = usable - 2 * featherLines;
    }
    m_nUsableNozzles = usable;
    if (m_bJobFlag == 0) {
        const int index = p.FindFeatherLinesIndex(featherLines, true);
        // Made on the print thread while the status thread copies the store.
        const auto write = StoreLock::Write();
        p.CurFeatherLinesIndex = index;
    }

    m_nOfflineDebugMode = p.OfflineDebugMode;
}

CPrint::~CPrint() {
    // A run always joins its threads; this covers a job that is destroyed
    // while its run is unwinding.
    JoinThreads();
    FreeBands();
}

CVornDeviceInterface* CPrint::Device() const { return m_pFrame->Device(); }

bool CPrint::RunPassLoop(int* start, int* counter) {
    if (m_bTestJob == 0 && m_pParam->PassCoverNum > 1) return PrintPassesCovered(start, counter);
    return PrintPasses(start, counter);
}

void CPrint::FreeBands() {
    for (BandBuffer& band : m_band) band.Free();
    for (BandBuffer& band : m_bandCard2) band.Free();
    m_staging.Free();
    m_stagingCard2.Free();
    m_nBandUnits = 0;
    m_nBandBytes = 0;
    m_nStagingBytes = 0;
    m_bandSizes = BandSizes{};
}

bool CPrint::AllocateBands() {
    CGlobalParam& p = *m_pParam;
    const int width = p.OutputBitWidth;
    const int wordBytes = BytesPerWord(width);
    if (wordBytes == 0) {
        FreeBands();
        return false;
    }

    const int64_t columns =
        HeadModelColumns(m_strHeadModel, m_pTask->m_nPrintXDpi, m_nBitsPerDot, GetWindowBits());
    const int64_t slots = static_cast<int64_t>(p.HeadHoleNo) + p.PreBlankHoleNo + p.PostBlankHoleNo;
    int64_t units = ColumnUnits() * columns;
    // Kyocera heads put two nozzles in one unit at 32 and 64 bits, as the
    // transposition lays them out.
    if ((width == 32 || width == 64) && m_strHeadModel == "Kyocera-KJ4A") units /= 2;
    const int64_t bandBytes = units * wordBytes;
    // One row per slot and data bit, each of the one pitch that the placing
    // and the transposition both use; the pitch holds the model's stagger.
    const int64_t stagingRows = slots * width;
    const int pitch = StagingPlane::RowPitch(columns);
    const int64_t stagingBytes = stagingRows * pitch;
    const bool secondCard = p.OutputCardNum == 2;

    // Geometry that does not fit the job's int sizes is as unavailable as
    // memory that is not there.
    bool ok = units >= 0 && bandBytes <= INT_MAX && pitch > 0 && stagingBytes <= INT_MAX;
    const BandSizes sizes{width, bandBytes, stagingRows, pitch, secondCard};
    // The start sized them already: the run keeps them while the job's
    // geometry is the same (nothing has written them since).
    if (ok && sizes == m_bandSizes && !m_band[0].Empty()) return true;
    FreeBands();
    if (ok) {
        m_nOutputBitWidth = width;
        m_nBandUnits = static_cast<int>(units);
        m_nBandBytes = static_cast<int>(bandBytes);
        m_nStagingBytes = static_cast<int>(stagingBytes);
        const bool zero = width == 24 || width == 48;
        const auto bytes = static_cast<std::size_t>(bandBytes);
        for (BandBuffer& band : m_band) ok = ok && band.Allocate(bytes, zero);
        if (width == 32 && secondCard)
            for (BandBuffer& band : m_bandCard2) ok = ok && band.Allocate(bytes, zero);
        const auto rows = static_cast<int>(stagingRows);
        ok = ok && m_staging.Allocate(rows, pitch);
        if (secondCard) ok = ok && m_stagingCard2.Allocate(rows, pitch);
    }
    if (!ok) {
        FreeBands();
        return false;
    }
    m_bandSizes = sizes;
    return true;
}

void CPrint::EndUnstarted() {
    // The job never started: the machine is ready for the next one.
    g_printState = kPrintStopped;
    m_pFrame->SetMachineState(PrintFrame::kReady);
    m_pFrame->SetPrinterState(PrintFrame::kTextReady);
}

void CPrint::ClearBandBuffers() {
    const int fill = m_nFillIndex & 1;
    if (TransferFormOf(*m_pParam) == TransferForm::Spectro) {
        m_band[fill].Zero();
        m_bandCard2[fill].Zero();
    }
    m_staging.ClearTouched();
    m_stagingCard2.ClearTouched();
}

void CPrint::GenerateMasks(int bitsPerDot) {
    m_masks.GenerateMasks(bitsPerDot == 2 ? 2 : 1, m_nPasses,
                          PassMaskSettings::FromStore(*m_pParam));
}

void CPrint::NextMaskRow(int rows) { m_masks.NextMaskRow(rows); }

uint8_t CPrint::GetMaskByte(int row, int column, int white) const {
    return m_masks.GetMaskByte(row, column, white);
}

void CPrint::RefreshFeatherSets() {
    FeatherMask& mask = m_FeatherMask;
    m_featherSets = FeatherMaskSets{};
    if (mask.m_nBuilt == 0 || mask.m_nRows <= 0) return;
    // Windows are as deep as the feather lines of the job's mode; rows the
    // mask does not have are left null, and a null row masks nothing.
    int depth = mask.m_nRows;
    for (int lines : m_Feather.FeatherLinesList) depth = std::max(depth, lines);
    const auto collect = [&](int k, auto rowOf) -> const unsigned char* const* {
        std::vector<const unsigned char*>& rows = m_featherRows[static_cast<std::size_t>(k)];
        rows.assign(static_cast<std::size_t>(depth), nullptr);
        bool any = false;
        for (int r = 0; r < depth; ++r) {
            rows[static_cast<std::size_t>(r)] = rowOf(r);
            any = any || rows[static_cast<std::size_t>(r)] != nullptr;
        }
        return any ? rows.data() : nullptr;
    };
    FeatherMaskSets& v = m_featherSets;
    v.rowBytes = mask.m_nBytesPerRow;
    v.set1 = collect(0, [&](int r) { return mask.SetA(r); });
    v.set2 = collect(1, [&](int r) { return mask.SetB(r); });
    // The CWC sets: the first window of the layout's two takes sets 1 and 2,
    // the later one sets 3 and 4.
    v.firstWindowSet1 = collect(2, [&](int r) { return mask.Cwc(0, r); });
    v.firstWindowSet2 = collect(3, [&](int r) { return mask.Cwc(1, r); });
    v.laterWindowSet1 = collect(4, [&](int r) { return mask.Cwc(2, r); });
    v.laterWindowSet2 = collect(5, [&](int r) { return mask.Cwc(3, r); });
    // The four-white layout's half sets.
    v.whiteSet1 = collect(6, [&](int r) { return mask.HalfA(r); });
    v.whiteSet2 = collect(7, [&](int r) { return mask.HalfB(r); });
}

double CPrint::GetArcShift(int i) const {
    return i >= 0 && i < static_cast<int>(m_pArcShift.size()) ? m_pArcShift[i] : 0.0;
}

double CPrint::GetArcMove(int i) const {
    return i >= 0 && i < static_cast<int>(m_pArcMove.size()) ? m_pArcMove[i] : 0.0;
}

int CPrint::GetArcCount(int i) const {
    return i >= 0 && i < static_cast<int>(m_pArcCount.size()) ? m_pArcCount[i] : 0;
}

uint8_t* CPrint::GetBand(int index) { return m_band[index == 0 ? 0 : 1].Data(); }

uint8_t* CPrint::GetCard2Band(int index) { return m_bandCard2[index == 0 ? 0 : 1].Data(); }
