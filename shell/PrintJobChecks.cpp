/*
 * Decides whether a print task may start, and shows the operator the reason for a refusal.
 * CheckPrintTask hands over to CheckPrintTaskCommon when two-origin printing is both supported and
 * in use. Both go from the task and the settings to the range checks, which may ask the board for
 * a position; an offline run ends before those. The reverse-print flag is recomputed before the
 * length checks, because they read it to know which way to measure. The carriage position goes to
 * the print road and the feed start to a global as by-products.
 */
#include "shell/PrintJobChecks.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QString>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/DeviceReplyBlock.h"
#include "device/ReplyWait.h"
#include "engine/FeedCompensation.h"
#include "engine/PrintXRangeCheck.h"
#include "engine/TaskItem.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/Units.h"
#include "shell/FrameGlobals.h"
#include "shell/MachineControl.h"
#include "shell/PrintRoad.h"
#include "shell/PrintStartTexts.h"
#include "shell/PumpingWait.h"
#include "tasks/PrintModeChoice.h"
#include "tasks/TaskRows.h"
#include "ui/common/ModelListTexts.h"

namespace {

// The most planes a RIP job holds (eight colours and two whites).
constexpr int kMaxJobPlanes = 16;

enum : int {
    kStrFileMissing = 15,
    kStrCopiesWrong = 205,
    kStrCoverNoSkipWhite = 4184,
    kStrWhiteNoSkipWhite = 4185,
    kStrReverseNoResume = 4194,
    kStrTwoStationsOrigin = 4176,
    kStrModeUnsupported = 4203,
    kStrLampOffLate = 4204,
    // A job whose file resolution is not its print mode's: the two
    // resolutions and those the printer's print modes offer.
    kStrResolutionMismatch = 62415,
    kStrNoModeForResolution = 62416,
    // A print mode whose lines the heads cannot lay at its pitch: its
    // resolution, the heads' lines an inch and the resolutions that print.
    kStrLinesNotLaid = 62421,
    // A group member its group's print mode does not print: the mode, the
    // member and why.
    kStrGroupMemberMode = 62430,
};

using print_start_texts::kInfo;
using print_start_texts::kStrWidthOutOfRange;
using print_start_texts::Show;

std::string DpiText(int x, int y) { return std::to_string(x) + " * " + std::to_string(y); }

// The resolutions of the model's print modes that print at their own size,
// in their order, each once.
std::string PrintModeResolutions(const CGlobalParam& p) {
    // The linear search keeps the modes' own order, which a sorted set would lose: modes of
    // 720x720, 720x1440 and again 720x720 give "720 * 720, 720 * 1440".
    std::vector<std::string> seen;
    std::string text;
    for (const int mode : PrintModeChoice::OfferedModes(p)) {
        int x = 0, y = 0;
        PrintModeChoice::ModeResolution(p, mode, x, y);
        const std::string dpi = DpiText(x, y);
        if (std::find(seen.begin(), seen.end(), dpi) != seen.end()) continue;
        seen.push_back(dpi);
        text += (text.empty() ? "" : ", ") + dpi;
    }
    return text;
}

// The error_code overload turns a path that cannot be examined into false instead of an exception.
// A directory counts as missing too.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// The print resolution is first rounded to a whole multiple of the heads', then scaled by their
// real resolution. With 720 dpi on 180 dpi heads that really lay 180, the factor is 4, so 1440
// rows are 2 inches, or 50.8 mm.
double PrintJobChecks::LengthMm(int rows, const TaskItem& task) const {
    const CGlobalParam& p = m_road.Param();
    const double perMm = static_cast<int>(task.m_nPrintYDpi / double(std::max(p.PrinterResolution, 1)) + 0.5) *
                         p.RealPrinterResolution;
    // A print resolution below half the heads' rounds to a factor of 0 (72 over 180 gives 0.9, cut
    // to 0). The length is then 0 and the division is avoided.
    if (perMm <= 0.0) return 0.0;
    return rows / perMm * kMmPerInch;
}

int PrintJobChecks::JobHeightRows(const TaskItem& task, bool withCut) const {
    const CGlobalParam& p = m_road.Param();
    const double fraction = withCut ? task.m_fCutHeight : 1.0;
    const int copies = task.m_nVertCopies;
    if (copies <= 1) return static_cast<int>(task.m_nRows * fraction);
    const int factor =
        static_cast<int>(task.m_nPrintYDpi / double(std::max(p.PrinterResolution, 1)) + 0.5);
    // The gap is divided by a negative number, so subtracting the term adds the gaps, one fewer
    // than the copies. For 3 copies of 1000 uncut rows, factor 4, 180 real dpi and a 25.4 mm gap:
    // 3000 + 720 * 2 = 4440 rows. The cut fraction shortens the copies, not the gaps.
    return static_cast<int>(task.m_nRows * fraction * copies) -
           static_cast<int>(factor * p.RealPrinterResolution * (p.TaskGap / -kMmPerInch) *
                            (copies - 1));
}

// The feed length the heads cover: the nozzle rows plus the largest vertical offset between heads.
double PrintJobChecks::HeadSpanMm(bool twoStations) const {
    CGlobalParam& p = m_road.Param();
    int v = p.GetMaxVerOffset();
    // With white on, the white head can widen the span. One station counts its distance whichever
    // side it lies on; two stations use the signed value, so a negative position adds nothing.
    if (p.IfPrintWhite != 0)
        v = std::max(v, twoStations ? static_cast<int>(p.WhiteHeadVerPos)
                                    : std::abs(static_cast<int>(p.WhiteHeadVerPos)));
    // One station measures from the first row to the last, hence one less. Without offsets, 180
    // holes in 2 groups make 359 rows for one station and 360 for two.
    const double rows = v + p.HeadHoleNo * p.GroupNo - (twoStations ? 0 : 1);
    if (p.RealPrinterResolution <= 0.0) return 0.0;
    return rows / p.RealPrinterResolution * kMmPerInch;
}

// One pass's feed step, added after the job's end by the length checks. 360 nozzle rows at 360 dpi
// are 25.4 mm, so 4 passes leave 6.35 mm.
double PrintJobChecks::TailMm(const TaskItem& task) const {
    const CGlobalParam& p = m_road.Param();
    int passes = 1;
    // The pass count is stored as text. An index outside the list, or text that atoi reads as 0,
    // counts as one pass, which gives the longest tail.
    if (task.m_nPassIndex >= 0 && task.m_nPassIndex < static_cast<int>(p.ToTalPassList.size()))
        passes = std::max(1, std::atoi(p.ToTalPassList[task.m_nPassIndex].c_str()));
    if (p.RealPrinterResolution <= 0.0) return 0.0;
    return p.HeadHoleNo * p.GroupNo / p.RealPrinterResolution * kMmPerInch / passes;
}

bool PrintJobChecks::CheckFileAndCopies(const TaskItem& task) {
    const CGlobalParam& p = m_road.Param();
    if (!FileExists(task.m_strRipPath)) {
        Show(kStrFileMissing);
        return false;
    }
    if (task.m_nVertCopies < 1 || task.m_nHoriCopies < 1) {
        Show(kStrCopiesWrong);
        return false;
    }
    // Pass covering and blank skipping exclude each other, so the job is refused when both are on.
    if (p.PassCoverNum > 1 && p.IgnoreBlank == 1) {
        Show(kStrCoverNoSkipWhite);
        return false;
    }
    return true;
}

// The dots of a RIP file land as far apart as its print mode's resolution
// says: a file ripped at another resolution would come out at the wrong
// size, and the print would still count as done. An interpolated job fires
// its columns twice, half a column apart, so its X resolution is not the
// file's; its lines still are. Nor does a mode print at its size whose lines
// the heads cannot lay at their pitch.
std::string PrintJobChecks::ResolutionFault(const CGlobalParam& p, const TaskItem& task) {
    const QString offered = QString::fromStdString(PrintModeResolutions(p));
    const QString printDpi = QString::fromStdString(DpiText(task.m_nPrintXDpi, task.m_nPrintYDpi));
    // Both fault texts name the offered resolutions, so the operator sees what to switch to. An
    // empty string means the job prints, and callers test for just that.
    switch (PrintModeChoice::FitOf(p, task)) {
        case PrintModeChoice::TaskFit::Prints:
            return {};
        case PrintModeChoice::TaskFit::ResolutionDiffers:
            // Choosing another mode helps only where one prints the job.
            if (std::string none = NoModeFault(p, task.m_nFileXDpi, task.m_nFileYDpi); !none.empty())
                return none;
            return QString::fromStdString(platform::LoadStringRes(kStrResolutionMismatch))
                .arg(QString::fromStdString(DpiText(task.m_nFileXDpi, task.m_nFileYDpi)), printDpi,
                     offered)
                .toStdString();
        case PrintModeChoice::TaskFit::LinesNotLaid:
            return QString::fromStdString(platform::LoadStringRes(kStrLinesNotLaid))
                .arg(printDpi, QString::number(p.PrinterResolution), offered)
                .toStdString();
    }
    return {};
}

std::string PrintJobChecks::NoModeFault(const CGlobalParam& p, int xDpi, int yDpi) {
    if (PrintModeChoice::ModePrintingAt(p, xDpi, yDpi) >= 0) return {};
    return QString::fromStdString(platform::LoadStringRes(kStrNoModeForResolution))
        .arg(QString::fromStdString(DpiText(xDpi, yDpi)), QString::fromStdString(PrintModeResolutions(p)))
        .toStdString();
}

std::string PrintJobChecks::GroupMemberFault(const CGlobalParam& p, const TaskItem& group,
                                             const std::vector<const TaskItem*>& members) {
    for (const TaskItem* member : members) {
        // The member is judged on a copy that carries the group's print resolution, so its own
        // settings stay untouched while ResolutionFault compares its file with the group's mode.
        TaskItem probe = *member;
        probe.m_nPrintXDpi = group.m_nPrintXDpi;
        probe.m_nPrintYDpi = group.m_nPrintYDpi;
        const std::string fault = ResolutionFault(p, probe);
        if (fault.empty()) continue;
        const int mode = group.m_nPrintTypeIndex;
        // An index outside the mode list has no name to show, so the group's resolution stands in
        // for it, such as "720 * 720".
        const std::string name = mode >= 0 && mode < static_cast<int>(p.PrintTypeDisplayList.size())
                                     ? p.PrintTypeDisplayList[static_cast<size_t>(mode)]
                                     : DpiText(group.m_nPrintXDpi, group.m_nPrintYDpi);
        return QString::fromStdString(platform::LoadStringRes(kStrGroupMemberMode))
            .arg(ModelListTexts::Shown(name), QString::fromStdString(TaskRows::TaskName(*member)),
                 QString::fromStdString(fault))
            .toStdString();
    }
    return {};
}

bool PrintJobChecks::CheckResolution(const TaskItem& task) {
    const std::string fault = ResolutionFault(m_road.Param(), task);
    if (fault.empty()) return true;
    platform::MessageBox(fault, "", kInfo);
    return false;
}

void PrintJobChecks::UpdateReversePrintFlag() {
    CGlobalParam& p = m_road.Param();
    // The print thread takes the flag with the board's settings.
    const auto write = StoreLock::Write();
    // The first matching case decides, and when none matches the flag keeps its value. With white
    // on and print style 1, a white head at 200 sets the flag and one at -200 clears it; the row
    // mode is looked at only when that position is 0 or white is off.
    if (p.IfPrintWhite == 1 && p.WhiteHeadVerPos != 0)
        p.IsReversePrint = p.WhiteHeadPrintStyle == 1 && p.WhiteHeadVerPos > 0;
    else if (p.IfPrintWhite == 1 && p.PrintHeadRowWCVMode == 1)
        p.IsReversePrint = p.WhiteHeadPrintStyle == 1;
    else if (p.PrintVer == 5 || p.PrinterSeries == "ZRN")
        p.IsReversePrint = p.ForcePrintYDir != 0;
}

// d is the number of colours without white. The branches run from special head layouts to the
// plain case, so their order matters: a row mode or a vertical offset decides before the colour
// numbers are compared.
bool PrintJobChecks::PlanesMatch(int planes) const {
    CGlobalParam& p = m_road.Param();
    const int d = p.ColorNo - p.WhiteColorNo;
    // Without white, an eight-colour machine also takes a four-plane job.
    if (p.IfPrintWhite == 0) return planes == d || (planes == 4 && d == 8);
    if (p.WhiteHeadDataSource == 0) return planes == d;
    if (p.PrintHeadRowWCVMode == 1) return planes == d + 2;
    if (p.PrintHeadRowCWCMode == 1) return planes == d || planes == d + 1 || planes == d + 2;
    if (p.GetMaxVerOffset() >= 1) return planes == d + 2;
    // Six colours of which two are white leave d at 4, and the job may then bring one white plane
    // or two: 5 or 6 planes. The next line does the same for eight colours, with 7 or 8.
    if (d == 4 && p.ColorNo == 6) return planes == 5 || planes == 6;
    if (d == 6 && p.ColorNo == 8) return planes == 7 || planes == 8;
    return planes == d + 1;
}

// Two stations take at most one white plane from the job. With 6 colours, 2 of them white, and
// white on, a data source other than 0 needs 5 planes, and source 0 needs 4.
bool PrintJobChecks::PlanesMatchTwoStations(int planes) const {
    const CGlobalParam& p = m_road.Param();
    const int d = p.ColorNo - p.WhiteColorNo;
    if (p.IfPrintWhite == 0) return planes == d || (planes == 4 && d == 8);
    if (p.WhiteHeadDataSource != 0) return planes == d + 1;
    return planes == d;
}

bool PrintJobChecks::CheckColourCount(const TaskItem& task, bool twoStations) const {
    auto matches = [&](int planes) { return twoStations ? PlanesMatchTwoStations(planes) : PlanesMatch(planes); };
    if (matches(task.m_nPlanes)) return true;
    std::vector<int> printed;
    // The counts shown come from the same test that refused the job, so the box cannot disagree
    // with it. Eight colours with no white list 4 and 8.
    for (int planes = 1; planes <= kMaxJobPlanes; ++planes)
        if (matches(planes)) printed.push_back(planes);
    print_start_texts::ShowColourCount(task.m_nPlanes, printed);
    return false;
}

// Returns 0 so that a check can refuse and leave in one statement. The gate goes back to ready
// once the message has been shown.
int PrintJobChecks::RefuseRange(RangeVerdict verdict) {
    Show(PrintXRangeCheck::LengthRefusalStringId(m_road.Param(), verdict));
    m_road.Machine().Gate().SetState(MS_READY, TXT_READY);
    return 0;
}

// A job that does not fit across: it starts at the origin (Origin 1), or
// where the carriage stands; the message says which of the two to change.
// One whose carriage the board did not tell is refused for that.
int PrintJobChecks::RefuseXRange(RangeVerdict verdict) {
    Show(PrintXRangeCheck::RefusalStringId(m_road.Param(), verdict));
    m_road.Machine().Gate().SetState(MS_READY, TXT_READY);
    return 0;
}

int PrintJobChecks::CheckPrintTask(TaskItem& task, int width) {
    CGlobalParam& p = m_road.Param();
    // The carriage this start is placed from is the one its own check is
    // told of, on every road through the checks.
    m_road.m_carriageXPos.Forget();
    // The two-station road repeats the file, resolution and colour checks itself, so nothing below
    // runs for it.
    if (p.MultiOriginIfSupport == 1 && p.MultioriginIfInUse == 1)
        return CheckPrintTaskCommon(task, width);
    // A result of 0 asks the operator instead of refusing outright. Any answer but Yes stops the
    // start.
    if (p.CheckUvLampOffPosition() == 0 &&
        platform::MessageBox(platform::LoadStringRes(kStrLampOffLate), "", platform::MB_YESNO) !=
            platform::IDYES)
        return 0;
    if (!CheckFileAndCopies(task)) return 0;
    // One ticked channel is enough to lift the refusal below, which needs white on, data source 0
    // and blank skipping all at once.
    const bool noChannelChosen = !p.bCheckALL && !p.bCheckK && !p.bCheckC && !p.bCheckM &&
                                 !p.bCheckY && !p.bCheckLC && !p.bCheckLM;
    if (p.IfPrintWhite == 1 && p.WhiteHeadDataSource == 0 && p.IgnoreBlank == 1 &&
        noChannelChosen) {
        Show(kStrWhiteNoSkipWhite);
        return 0;
    }
    if (p.PrintHeadRowCWCMode == 1 && p.IfPrintWhite != 1) {
        // The whole number of print lines for each head line, rounded as in LengthMm. On 180 dpi
        // heads, 720 gives 4 and 1080 gives 6, which pass; 360 gives 2 and is refused.
        const int factor = static_cast<int>(
            task.m_nPrintYDpi / double(std::max(p.PrinterResolution, 1)) + 0.5);
        if (factor != 4 && factor != 6) {
            Show(kStrModeUnsupported);
            return 0;
        }
    }
    // Must come before the resume test below and before CheckPrintRange, since both read the flag
    // it sets.
    UpdateReversePrintFlag();
    if (p.IsReversePrint == 1 && task.m_bResume) {
        Show(kStrReverseNoResume);
        return 0;
    }
    if (!CheckColourCount(task, false)) return 0;
    if (!CheckResolution(task)) return 0;
    // The checks after this point can query the board, so an offline run is let through here.
    if (p.OfflineDebugMode != 0) return 1;
    if (const RangeVerdict verdict = CheckPrintXRange(width, task); verdict != RangeVerdict::Fits) {
        // A job refused for its width also ends a running loop print.
        g_bLoopPrintRunning = 0;
        return RefuseXRange(verdict);
    }
    // The length is judged for this printer version alone, and with the cut height applied, so a
    // job cut to half needs only half the travel.
    if (p.PrintVer == 5)
        if (const RangeVerdict verdict = CheckPrintRange(JobHeightRows(task, true), task);
            verdict != RangeVerdict::Fits)
            return RefuseRange(verdict);
    // Said only now, because a job that fits across can still be refused for its length.
    SayHowJudged();
    return 1;
}

int PrintJobChecks::CheckPrintTaskCommon(TaskItem& task, int width) {
    CGlobalParam& p = m_road.Param();
    MachineControl& m = m_road.Machine();
    // The pin of the chosen station must be at rest; the other station's pin does not matter.
    if ((p.MultiOriginIndex == 0 && m.m_bPin1Working) ||
        (p.MultiOriginIndex == 1 && m.m_bPin2Working)) {
        platform::MessageBox(QCoreApplication::translate("PrintJobChecks", "定位销正在工作！").toStdString());
        return 0;
    }
    if (!CheckFileAndCopies(task)) return 0;
    if (p.PrintVer == 5 && p.MultiOriginIfSupport == 1) {
        // Two stations need both origins fixed, so that the start never depends on where the
        // carriage or table stands. The station then sets the direction: index 0 prints forward,
        // any other in reverse.
        if (p.MultioriginIfInUse == 1) {
            if (p.Origin != 1 || p.OriginY != 1) {
                Show(kStrTwoStationsOrigin);
                return 0;
            }
            const auto write = StoreLock::Write();
            p.IsReversePrint = p.MultiOriginIndex != 0;
        } else {
            const auto write = StoreLock::Write();
            p.IsReversePrint = 0;
        }
    }
    if (!CheckResolution(task)) return 0;
    if (p.OfflineDebugMode != 0) return 1;
    if (!CheckColourCount(task, true)) return 0;
    PrintXRangeCheck range(p, m_road.Device());
    const RangeVerdict verdict = range.CheckPrintWidthInRange(width, task);
    // Kept before the verdict is looked at, so that the position read is there for a refused job
    // as well.
    m_road.m_carriageXPos.Keep(range.CarriageXPos());
    if (verdict != RangeVerdict::Fits) return RefuseXRange(verdict);
    if (p.PrintVer == 5)
        if (const RangeVerdict length = CheckPrintRangeMultiOrigin(JobHeightRows(task, false), task);
            length != RangeVerdict::Fits)
            return RefuseRange(length);
    return 1;
}

// False without a device or without an answer in time, and *pulses is then left unwritten, so
// callers must test the result first. The wait object is made before the command goes out.
bool PrintJobChecks::QueryXPosition(int* pulses) {
    CVornDeviceInterface* device = m_road.Device();
    if (!device) return false;
    ReplyWait reply{MSG_X_POSITION};
    const bool answered = SendAndWait(reply.Event(), kPositionQueryTimeoutMs,
                                      [&] { device->SendCommand(CMD_GET_X_POSITION); });
    if (!answered) return false;
    *pulses = reply.Answer().axisPos0;
    return true;
}

bool PrintJobChecks::QueryYPosition(int* pulses) {
    CVornDeviceInterface* device = m_road.Device();
    if (!device) return false;
    ReplyWait reply{MSG_Y_POSITION};
    const bool answered = SendAndWait(reply.Event(), kPositionQueryTimeoutMs,
                                      [&] { device->SendCommand(CMD_GET_Y_POSITION); });
    if (!answered) return false;
    *pulses = reply.Answer().axisPos1;
    return true;
}

// Forgets the last carriage position and the settings-only mark first, so that no early return
// leaves those of an earlier job behind.
RangeVerdict PrintJobChecks::CheckPrintXRange(int width, const TaskItem& task) {
    CGlobalParam& p = m_road.Param();
    m_road.m_carriageXPos.Forget();
    m_bFitsOnSettingsOnly = false;
    // On this interface PrintXRangeCheck gives the whole verdict, and only this branch can set the
    // settings-only mark. The other interfaces use the arithmetic below.
    if (p.OutputInterface == "UV_PCIE_V3") {
        PrintXRangeCheck range(p, m_road.Device());
        const RangeVerdict verdict = range.CheckPrintXRangePcie(width, task);
        m_road.m_carriageXPos.Keep(range.CarriageXPos());
        m_bFitsOnSettingsOnly = range.FitsOnSettingsOnly();
        return verdict;
    }
    if (p.OriginPrintStyle != 0 && p.OriginPrintStyle != 1) return RangeVerdict::OutOfRange;
    double start = 0.0;
    if (p.Origin == 1) {
        // A paper-position start takes the first entry of the list, or 0 when the list is empty.
        start = p.OriginPrintStyle == 0 ? p.OriginPos
                                        : (p.PaperPosList.empty() ? 0.0 : p.PaperPosList[0]);
    } else {
        int x = 0;
        // No answer: the carriage's place is unknown, the print cannot be placed.
        if (!QueryXPosition(&x)) return RangeVerdict::NoAnswer;
        m_road.m_carriageXPos.Set(x);
        // Pulses become millimetres, then the sensor's distance is added: 10000 pulses of 0.01 mm
        // and a distance of 50 give a start of 150 mm.
        start = x * p.MmPerPulseX + p.SensorToUvDist;
    }
    double end = start;
    // width is in bytes of 8 dots, and the result is cut to whole millimetres: 1000 bytes at 720
    // dpi are 8000 dots, 282.2 mm, counted as 282.
    if (task.m_nPrintXDpi > 0)
        end += static_cast<int>(width * 8.0 / task.m_nPrintXDpi * kMmPerInch);
    if (p.IfSpacePrint == 1) end += p.SpaceBeforePic + p.SpaceAfterPic;
    double lo = p.MaxOrigin;
    double hi = lo + p.MaxPrintWidth;
    // With the media limit on, the medium replaces the machine's travel as the range. A medium at
    // 100, 600 wide with an edge of 10, allows 100 to 710, both ends included.
    if (p.OriginPrintStyle == 1 && p.MediaLimit == 1) {
        lo = p.MediaPos;
        hi = lo + p.MediaWidth + p.EdgeRefuseWidth;
    }
    return start >= lo && start <= hi && end >= lo && end <= hi ? RangeVerdict::Fits
                                                                : RangeVerdict::OutOfRange;
}

void PrintJobChecks::SayHowJudged() {
    if (!m_bFitsOnSettingsOnly) return;
    // Cleared as it is read, so the notice appears once for each check.
    m_bFitsOnSettingsOnly = false;
    m_road.StatusText(platform::LoadStringRes(PrintXRangeCheck::kStrTravelUnansweredCheck));
}

// Finds where the feed starts, then tests the far end of the job against the travel. Forward jobs
// run up towards the maximum, reverse jobs down towards 0.
RangeVerdict PrintJobChecks::CheckPrintRange(int length, const TaskItem& task) {
    CGlobalParam& p = m_road.Param();
    const double lengthMm = LengthMm(length, task);
    const double span = HeadSpanMm(false);
    double start = 0.0;
    if (p.OriginY == 0) {
        int y = 0;
        // No answer: where the table stands is unknown, nothing is judged.
        if (!QueryYPosition(&y)) return RangeVerdict::NoAnswer;
        start = y * p.GetMmPerPulseY();
    } else {
        start = p.OriginPosY;
        if (p.IsReversePrint == 1) {
            // A reverse print from a fixed origin starts at the job's far end and works back. With
            // the origin at 100, a span of 50 and a length of 1000 it starts at 1150, which must
            // itself lie within the travel.
            start = p.OriginPosY + span + lengthMm;
            if (start > p.MaxVerticalLength) return RangeVerdict::OutOfRange;
        }
    }
    // Only the forward direction needs room for the tail: 100 + 1000 + 50 + 10 needs 1160 mm of
    // travel. In reverse, 1150 - 1050 leaves 100, which fits.
    const bool fits = p.IsReversePrint == 0
                          ? start + lengthMm + span + TailMm(task) <= p.MaxVerticalLength
                          : start - (lengthMm + span) >= 0.0;
    // The feed start is stored even when the job does not fit. The early returns above leave the
    // compensation and the old start as they were.
    ResetFeedCompensation();
    g_feedStart = start;
    return fits ? RangeVerdict::Fits : RangeVerdict::OutOfRange;
}

// Works like CheckPrintRange, but with a fixed origin for each station and with starts cut to
// whole millimetres.
RangeVerdict PrintJobChecks::CheckPrintRangeMultiOrigin(int length, const TaskItem& task) {
    CGlobalParam& p = m_road.Param();
    const double lengthMm = LengthMm(length, task);
    const double span = HeadSpanMm(true);
    const double tail = TailMm(task);
    const int station = p.MultiOriginIndex;
    if (station != 0 && station != 1) return RangeVerdict::OutOfRange;
    int start = 0;
    if (p.OriginY == 0) {
        int y = 0;
        if (!QueryYPosition(&y)) return RangeVerdict::NoAnswer;
        start = static_cast<int>(y * p.GetMmPerPulseY());
    } else {
        // The second station prints back from its origin, so the head span is added in front: 50.8
        // and an origin of 1200 give 1250. The job's length is not added, unlike in
        // CheckPrintRange.
        start = station == 0 ? static_cast<int>(p.OriginPosY)
                             : static_cast<int>(span) + static_cast<int>(p.OriginPosY02);
    }
    if (station == 1 && p.IsReversePrint == 1 && start > p.MaxVerticalLength)
        return RangeVerdict::OutOfRange;
    // Here the tail counts in both directions. In reverse from 1250, a length of 1000, a span of
    // 50.8 and a tail of 12.7 leave 186.5, cut to 186, so the job fits.
    const bool fits =
        p.IsReversePrint == 0
            ? static_cast<int>(lengthMm + start + span + tail) <= p.MaxVerticalLength
            : static_cast<int>(start - (lengthMm + span + tail)) >= 0;
    // Only station 0 resets the compensation and stores a feed start; station 1 leaves both as
    // they are.
    if (station == 0) {
        ResetFeedCompensation();
        g_feedStart = start;
    }
    return fits ? RangeVerdict::Fits : RangeVerdict::OutOfRange;
}
