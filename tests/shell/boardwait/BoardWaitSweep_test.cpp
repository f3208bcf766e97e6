// Every wait of the program on a report of the board, and how it ends when
// the report is lost. The scan (tests/BoardWaitSites.h says what counts as a
// wait) finds each; the table below holds a row for each, with the road the
// operator takes to it; the table is checked against the scan, so a new wait
// without its row fails, and so does a row whose wait is gone.
//
// A row whose road the harness drives runs on the board stand-in, through
// the main window: the board falls silent at the wait (as the stand-in takes
// the command whose report the wait needs, so that the board does the step
// and its report is lost), the status bar says what the program waits for,
// and then
//   (a) the operator cancels, where there is a Cancel: the print ends within
//       the bound as a cancelled job, the board gets the stop and the end of
//       the job, the record says the job did not print whole;
//   (b) the board answers again: the program asks again for what the wait
//       needs and the wait ends by itself; the machine comes to Ready, the
//       job (or the waiting file) prints once and whole;
//   (c) the board is gone (its device dropped): the machine is Offline, with
//       its word on the status bar, and the record says the job did not
//       print whole.
// In every case nothing prints twice. The other rows have their road
// written down, for the harness to drive.

#include <QLabel>
#include <QStatusBar>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cctype>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "BoardWaitCase.h"
#include "BoardWaitSites.h"
#include "shell/HotFolderFrameFixture.h"
#include "shell/PrintStartSweepSupport.h"

namespace {

using namespace print_road_test;
using namespace board_wait_sweep;
using stelmar_test::ProcessEventsUntil;

// ---- the table ------------------------------------------------------------------

// The roads the harness drives; Written: the road is in the row's words only.
enum class Drive {
    Written,
    StartMove,        // a hot-folder file; silent as the board takes the move to the start position
    RedDotLift,       // the same with red-dot positioning; silent at its first (lift) move
    PassReport,       // a hot-folder file; silent once the board printed the first pass
    HotFolderReturn,  // a hot-folder file while the carriage is at the flash position; silent at the return
    ToolbarReturn,    // Flash, then Return on the toolbar; silent at the return
    // No road leads there: the wait is entered only where the board tells
    // what no message the program reads carries, or from a command no
    // operator is given, or the state waits on no report at all (the row
    // says which).
    Unreached,
};

struct WaitRow {
    const char* site;   // as the scan names it
    const char* road;   // how the operator comes to the wait
    const char* model;  // the sample model the road is taken on
    unsigned endings;   // which of (a), (b), (c) apply
    Drive drive;
    // Whether the program can ask the board again for what the wait needs.
    // A pass's report cannot be (the pass is not printed twice): once the
    // board answers again that wait ends with the pass time-out, the job
    // recorded as not printed whole, and the machine back to Ready.
    bool reasked = true;
    // The row whose road also comes to this wait (the purge between passes
    // waits in the purge's own steps): the wait is driven there.
    const char* drivenAt = nullptr;
};

constexpr const char* kKm = "KM1024i_8C";
constexpr const char* kKyocera = "KyoceraKJ4A_CMYK";
constexpr const char* kPolaris = "Polaris512_CMYKW";
constexpr const char* kRicoh = "RicohGen5_CMYK2WV";
constexpr const char* kKmUsb = "KM512_UVUSB";

const WaitRow kRows[] = {
    // The start of a print.
    {"engine/CPrintJobStart.cpp:CPrint::StartOnBoard",
     "Print (or a hot-folder file); the board takes the move to the start position (3012) and its "
     "move report (4022) is lost",
     kKm, kAll, Drive::StartMove},
    {"engine/PassControl.cpp:PassControl::FirstPass",
     "as the start's move: pass control waits for the same move report before the first pass", kKm, kAll,
     Drive::StartMove},
    {"engine/CPrintJobStart.cpp:CPrint::GotoRedDotPos",
     "Print with red-dot positioning (carriage fitted, Origin, detect height; PrintVer odd); the lift "
     "move's report, then the X move's, then the height detection's (3562) lost",
     kKm, kAll, Drive::RedDotLift},
    {"engine/CPrintJobStart.cpp:CPrint::ArcStep",
     "Print in the arc print mode (ArcIfInArcPrintMode 1, beam fitted); the feed step's move report lost",
     kRicoh, kAll, Drive::Written},
    {"shell/PrintPreparation.cpp:PrintPreparation::MoveYTo",
     "Print with a table start position (OriginY 1 on a PrintVer 5 machine: the Y move before the print), or a "
     "print-queue job with one; its move report lost (driven on the window's thread: PrintStartRoads_test.cpp)",
     kRicoh, kAll, Drive::Written},
    {"shell/PrintPreparation.cpp:PrintPreparation::CleanHeads",
     "Print with the wipe before the print; the wipe done report (3120) lost (only where the board reports a "
     "wiper, which no reply read here carries, and not on a V3 board)",
     kPolaris, kAll, Drive::Unreached},
    {"shell/PrintStart.cpp:PrintStart::LeaveFlashPosition",
     "Flash, then Print while the carriage is at the flash position; the return report (1813) lost (driven on "
     "the window's thread: PrintStartRoads_test.cpp)",
     kKyocera, kNoCancel, Drive::Written},
    // The run of a print.
    {"engine/PassControl.cpp:PassControl::WaitPassDone",
     "a hot-folder file of several passes; the board prints a pass and its report (4031) is lost", kKm, kAll,
     Drive::PassReport, false},
    {"engine/PassControl.cpp:PassControl::SendPass",
     "a bidirectional job on a board that acknowledges the feed (IsWaitFeedAck); the feed's report (4009) "
     "lost (only where the board set-up answer (2903) asks for the acknowledgement, whose bytes no reply "
     "read here carries)",
     kRicoh, kAll, Drive::Unreached},
    {"engine/PassControl.cpp:PassControl::WaitForRecord",
     "a print whose board stops taking the band data (its buffer full) while silent", kKm, kAll,
     Drive::Written},
    {"engine/PassControl.cpp:PassControl::BlankPasses",
     "a job with a blank band (IgnoreBlank 1, BlankJumpPause 1); the pause acknowledgement (6542) lost (the "
     "machine is in the blank pause, where the gate takes Reset alone: no Cancel)",
     kKm, kNoCancel, Drive::Written},
    {"engine/PassControl.cpp:PassControl::Maintenance",
     "a print with cleaning, wipe or flash between passes (CleanInterval, ScrapeInPrint, AutoFlash) on the "
     "older USB board (the frame boards have no frame for these steps, nor an even PrintVer); the step's done "
     "report (3091, 3120, the printing acknowledgement) lost",
     kKmUsb, kAll, Drive::Written},
    {"engine/CPrintMachineState.cpp:CPrint::FlashDuringPrint",
     "a print with auto flash on a PCIe board (AutoFlash 1); the pause or printing acknowledgement lost",
     kKyocera, kAll, Drive::Written},
    {"engine/CPrintMachineState.cpp:CPrint::WaitForStates",
     "Pause, Continue or Cancel while printing, or a purge in the print; the board's state report lost",
     kKm, kAll, Drive::Written},
    {"engine/CPrintRun.cpp:CPrint::WaitLastPassDone",
     "a print whose last pass the board prints and whose report (4031) is lost", kKm, kAll, Drive::Written},
    {"engine/CPrintRun.cpp:CPrint::CountPassInFlight",
     "a print cancelled while a pass is in flight; the pass report or the job end (4030) lost (the cancel "
     "is the road: no Cancel ending)",
     kKm, kNoCancel, Drive::Written},
    {"jobs/CRipPrintPasses.cpp:CRipPrint::EndEarlierJob",
     "a print started while the board still ends the one before; the job end report (4030) lost", kKm, kAll,
     Drive::Written},
    // The end of a print.
    {"shell/PrintThreads.cpp:PrintThreads::WaitJobEndAck",
     "a print's end, and each copy's end of a print-queue job; the board's job end report (4030) lost", kKm,
     kAll, Drive::Written},
    {"shell/PrintThreads.cpp:PrintThreads::EndJobOnBoard",
     "a print's end on a board that ends the job on request; the job end report lost", kKm, kAll,
     Drive::Written},
    {"shell/PrintThreads.cpp:PrintThreads::MoveXTo",
     "a print's end with a stay position (StayPosition not 9); the end move's report lost", kKyocera, kAll,
     Drive::Written},
    // The hot folder, the loop and the layer print.
    {"shell/HotFolder.cpp:HotFolder::WaitForPrintEnd",
     "a hot-folder file; the hot folder waits for the print that waits for the lost move report", kKm, kAll,
     Drive::StartMove},
    {"shell/HotFolder.cpp:HotFolder::BackFromFlashing",
     "a hot-folder file while the machine is at the flash position; the flash stop's report lost", kKyocera,
     kNoCancel, Drive::HotFolderReturn},
    {"shell/RepeatPrint.cpp:RepeatPrint::FlashReturn",
     "a loop print with auto flash between copies (the task menu offers it with two origins in use, and not "
     "on a ZRN machine); the return report lost (no copy prints there, and the returning machine takes Reset "
     "alone: no Cancel)",
     kKm, kNoCancel, Drive::Written},
    {"shell/RepeatPrint.cpp:RepeatPrint::IdleWait",
     "a loop print waiting for the machine to end its last copy; the copy's start move report lost", kKm,
     kAll, Drive::Written},
    {"shell/RepeatPrint.cpp:RepeatPrint::LoopPrintThread",
     "a loop print with the media taken off between copies (TaskLoopAutoFeedingTakeoff 1): the loop waits for "
     "the board's report that the station's pin was released (1937/1969); the report lost, or the board gone",
     kKm, kNoCancel, Drive::Written},
    {"shell/RepeatPrint.cpp:RepeatPrint::WaitForState",
     "the flash return's wait for the ready state between a loop's or a queue's copies; the return report lost",
     kKm, kNoCancel, Drive::Written, true, "shell/RepeatPrint.cpp:RepeatPrint::FlashReturn"},
    {"jobs/LayerPrintManager.cpp:LayerPrintManager::WaitForStates",
     "a layer print with auto flash between layers (the layered print needs PrintVer 5); the return report lost "
     "(no layer prints there, and the returning machine takes Reset alone: no Cancel)",
     kRicoh, kNoCancel, Drive::Written},
    // The test prints.
    {"testprint/CTestFactroryBase.cpp:CTestFactroryBase::MoveToOriginY",
     "Nozzle check; the table's move to the origin's report lost", kKyocera, kAll, Drive::Written},
    {"testprint/CTestFactroryBase.cpp:CTestFactroryBase::ParkCarriage",
     "Nozzle check; the carriage's park move's report lost", kKyocera, kAll, Drive::Written},
    {"testprint/CTestFactroryBase.cpp:CTestFactroryBase::EndJob",
     "Nozzle check; the job end report (4030) lost", kKyocera, kAll, Drive::Written},
    // The machine's steps and the gate's working states.
    {"shell/MachineControl.cpp:MachineControl::Purge",
     "a purge (between passes, before or after a print, from the scraper set-up); a purge step's done report "
     "(3579, 3581, 3583) lost",
     kKm, kNoCancel, Drive::Written, false, "shell/MachineGate.cpp:OP_PURGE_IN_PRINT"},
    {"shell/MachineDialogCommands.cpp:OnSingleColorClean",
     "the single-colour cleaning; the cleaning position report (3089) lost. No operator comes to it: the main "
     "window removes its menu item and keeps its command disabled (and only the older USB board has a frame for the "
     "cleaning start, which the stand-in does not play)",
     kKmUsb, kNoCancel, Drive::Unreached},
    {"shell/MachineGate.cpp:OP_MOVE",
     "a jog: from the window (arrow keys, jog buttons) its release leaves the state, no report of the board "
     "waited for; the board's hand-control keys, whose release report (4020) the state would wait for, come from "
     "no board message the program decodes. No wait to drive",
     kKm, kNoCancel, Drive::Unreached},
    {"shell/MachineGate.cpp:OP_MEASURE_MEDIA",
     "Measure media on the print settings' origin page (Print > Setup, the media origin); the media count report "
     "(3564, which also brings the machine back to Ready) lost",
     kKm, kNoCancel, Drive::Written},
    {"shell/MachineGate.cpp:OP_CLEAN",
     "the single-colour cleaning waits in the state it enters for the cleaning position report (its own row, "
     "which no operator comes to); Auto clean leaves it at once for the cleaning state, which the operator's stop "
     "ends. No wait to drive",
     kKmUsb, kNoCancel, Drive::Unreached},
    {"shell/MachineGate.cpp:OP_PURGE_STOP",
     "Auto clean stop: from Ready the command itself brings the machine back to Ready, in a print the print "
     "thread takes the state back to printing; no report of the board waited for. No wait to drive",
     kPolaris, kNoCancel, Drive::Unreached},
    {"shell/MachineGate.cpp:OP_FLASH", "Flash; the report at the flash position (1809) lost", kKyocera,
     kNoCancel, Drive::Written},
    {"shell/MachineGate.cpp:OP_FLASH_RETURN",
     "Flash, then Return (Wash > Return); the return's report (1813) lost", kPolaris, kNoCancel,
     Drive::ToolbarReturn},
    {"shell/MachineGate.cpp:OP_PRINT", "Print; the start's move report lost", kKm, kAll, Drive::StartMove},
    {"shell/MachineGate.cpp:OP_PAUSE", "Pause while printing; the pause acknowledgement lost", kKm, kAll,
     Drive::Written},
    {"shell/MachineGate.cpp:OP_CONTINUE", "Continue a paused print; the printing acknowledgement lost", kKm,
     kAll, Drive::Written},
    {"shell/MachineGate.cpp:OP_CANCEL", "Cancel while printing; the job end report lost", kKm, kNoCancel,
     Drive::Written},
    {"shell/MachineGate.cpp:OP_RESET", "Reset on a silent board (the comeback sweep drives it)", kKm,
     kNoCancel, Drive::Written},
    {"shell/MachineGate.cpp:OP_WIPE",
     "a print that wipes between passes (ScrapeInPrint) on the older USB board (the V3 boards have no wipe "
     "frame), or the wipe before a print (only where the board reports a wiper); its done report (3120) is a "
     "message no reply read here carries, so no board ends the wipe by it: the wipe between passes waits in pass "
     "control's maintenance step until that step's bound",
     kKmUsb, kNoCancel, Drive::Unreached},
    {"shell/MachineGate.cpp:OP_PURGE_KEEP",
     "Purge from Ready (Machine > Cleaning option > Purge, the purge unit fitted; also before or after a print) on "
     "a board that takes the purge (the USB frame board has no frame for it); the first step's report (3579) lost",
     kKm, kNoCancel, Drive::Written},
    {"shell/MachineGate.cpp:OP_PURGE_IN_PRINT",
     "a print that purges between passes (TolvCleanIfInstall) on a board that takes the purge (the USB frame "
     "board has no frame for it); a purge step's report lost (the machine is purging, where the gate takes "
     "Reset alone: no Cancel)",
     kKm, kNoCancel, Drive::Written},
    {"shell/MachineGate.cpp:OP_MOISTURIZE_START", "Moisturize; its start report lost", kRicoh, kNoCancel,
     Drive::Written},
    {"shell/MachineGate.cpp:OP_MOISTURIZE_STOP",
     "the cleaning option dialog's moisturizing return; its end report (3713) lost. No operator comes to it: the "
     "dialog keeps the button hidden and disabled",
     kRicoh, kNoCancel, Drive::Unreached},
    // The dialogs.
    {"ui/machine/CCarriageCtrl.cpp:CCarriageCtrl::OnDetectTravel",
     "the lift dialog: Measure travel; the travel check's report (3250) lost", kKm, kNoCancel, Drive::Written},
    {"ui/machine/CZxisControl.cpp:CZxisControl::OnReset",
     "the Z axis dialog: Reset; the beam move's report (5007) lost", kRicoh, kNoCancel, Drive::Written},
    {"ui/machine/CScrapeTolvaneSetup.cpp:CScrapeTolvaneSetup::WaitForMove",
     "the scraper set-up: a move; its report lost", kPolaris, kNoCancel, Drive::Written},
    {"ui/machine/CSystemSettingMotionControl.cpp:CSystemSettingMotionControl::OnSetMinCarriageHeight",
     "the motion page: the carriage's lowest height; the motion parameter reply (61792) lost", kKm, kNoCancel,
     Drive::Written},
    {"ui/printsettings/CarriageBoard.cpp:CarriageBoard::MoveToHeight",
     "the print settings: move the carriage to the height; the move report lost", kKm, kNoCancel,
     Drive::Written},
    {"ui/calibration/CXyMotorCaliDlg.cpp:CXyMotorCaliDlg::WaitForMove",
     "the XY motor calibration: a move; its report lost", kKm, kNoCancel, Drive::Written},
};

// The scan reads every source of the program: once for the table's tests.
const std::set<std::string>& ScannedSites() {
    static const std::set<std::string> sites = stelmar_test::BoardWaitSites();
    return sites;
}

std::set<std::string> RowSites() {
    std::set<std::string> sites;
    for (const WaitRow& row : kRows) sites.insert(row.site);
    return sites;
}

TEST(BoardWaitSweepTable, EveryWaitOnTheBoardHasARowAndEveryRowAWait) {
    const std::set<std::string>& found = ScannedSites();
    const std::set<std::string> rows = RowSites();
    for (const std::string& site : found)
        EXPECT_TRUE(rows.count(site)) << site << ": a wait on the board with no row in the sweep";
    for (const std::string& row : rows)
        EXPECT_TRUE(found.count(row)) << row << ": a row of the sweep whose wait is no longer there";
    EXPECT_EQ(rows.size(), std::size(kRows)) << "a wait has one row";
}

// The scan finds the waits the sweep was written on: a scan that lost its
// way would find nothing and let every row go.
TEST(BoardWaitSweepTable, TheScanFindsEachKindOfWait) {
    const std::set<std::string>& found = ScannedSites();
    for (const char* site : {"engine/CPrintJobStart.cpp:CPrint::GotoRedDotPos",
                             "engine/PassControl.cpp:PassControl::FirstPass",
                             "shell/HotFolder.cpp:HotFolder::WaitForPrintEnd",
                             "shell/HotFolder.cpp:HotFolder::BackFromFlashing",
                             "shell/MachineGate.cpp:OP_FLASH_RETURN"})
        EXPECT_TRUE(found.count(site)) << site;
    // A gate's working state counts where a source outside the gate enters
    // it, by the op's name or by a constant of its code handed to the gate
    // (in the same file, or held by a class); a state only the gate names
    // has no wait.
    for (const char* site : {"shell/MachineGate.cpp:OP_PURGE_IN_PRINT", "shell/MachineGate.cpp:OP_MEASURE_MEDIA",
                             "shell/MachineGate.cpp:OP_MOISTURIZE_STOP", "shell/MachineGate.cpp:OP_PURGE_KEEP"})
        EXPECT_TRUE(found.count(site)) << site;
    for (const char* site : {"shell/MachineGate.cpp:OP_CLEAN_STEP", "shell/MachineGate.cpp:OP_PURGE"})
        EXPECT_FALSE(found.count(site)) << site << ": entered by no source outside the gate";
    const std::set<std::string> events = stelmar_test::BoardReportEvents();
    EXPECT_TRUE(events.count("g_evtMoveDone"));
    EXPECT_FALSE(events.count("g_evtPassSent")) << "the program's own threads are not the board";
}

// The board may always answer again or be gone; Cancel is the operator's
// only where a print runs.
TEST(BoardWaitSweepTable, EveryRowNamesTheEndingsThatApply) {
    for (const WaitRow& row : kRows) {
        EXPECT_NE(row.endings & kAnswers, 0u) << row.site << ": the board may always answer again";
        EXPECT_NE(row.endings & kDropped, 0u) << row.site << ": the board may always be gone";
        EXPECT_FALSE(std::string(row.road).empty()) << row.site;
    }
}

// ---- the harness ------------------------------------------------------------------

// The hot folder keeps a cancelled file, suspended, and marks it not done.
constexpr int kKeepFileWhenCancel = 1;
struct SweepCase {
    const WaitRow* row;
    Ending ending;
};

std::string CaseName(const SweepCase& c) {
    std::string site = c.row->site;
    std::string name;
    for (char ch : site.substr(site.find(':') + 1)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    switch (c.ending) {
        case kCancel: return name + "_Cancel";
        case kAnswers: return name + "_BoardAnswersAgain";
        case kDropped: return name + "_DeviceDropped";
    }
    return name;
}

void PrintTo(const SweepCase& c, std::ostream* out) { *out << CaseName(c); }

// Each road once, named by the first of its rows: the rows that share a
// road wait on the same lost report, at the same time.
std::vector<SweepCase> DrivenCases() {
    std::vector<SweepCase> cases;
    std::set<Drive> driven;
    for (const WaitRow& row : kRows) {
        if (row.drive == Drive::Written || row.drive == Drive::Unreached || !driven.insert(row.drive).second)
            continue;
        for (Ending e : {kCancel, kAnswers, kDropped})
            if (row.endings & e) cases.push_back({&row, e});
    }
    return cases;
}

void StoreFor(Drive drive, CGlobalParam& p) {
    SetUpStartSweepMachine(p);
    if (drive == Drive::RedDotLift) {
        // Red-dot positioning: the carriage fitted, the fixed origin, the
        // height detected at the start (the model's PrintVer is odd).
        p.CarriageIfInstall = 1;
        p.CarriageAutoDetectHeight = 1;
        p.Origin = 1;
    }
}

class BoardWaitSweep : public BoardWaitChecks<HotFolderFrameFixture>,
                       public ::testing::WithParamInterface<SweepCase> {
public:
    using HotFolderFrameFixture::boxes;
    using HotFolderFrameFixture::frame;
    using HotFolderFrameFixture::model;
    using HotFolderFrameFixture::Sent;
    using HotFolderFrameFixture::sim;

    BoardWaitSweep()
        : BoardWaitChecks([](CGlobalParam& p) { StoreFor(GetParam().row->drive, p); }),
          trap(std::make_shared<SilenceAt>(*sim, model)) {
        sim->SetInterpreter(trap);
    }
    // A wait the case left waiting is ended as today's operator ends it,
    // with Reset, so that the hot folder's thread ends with the fixture.
    ~BoardWaitSweep() override {
        if (PrintEnded() && frame->MachineState() != MS_FLASH_RETURNING) return;
        frame->TriggerCommand(ID_PRINT_RESET);
        ProcessEventsUntil([&] { return PrintEnded(); }, kEndBoundMs);
    }

    // Takes the row's road up to its wait, with the board silent there.
    void TakeRoadToTheWait(Drive drive) {
        switch (drive) {
            case Drive::StartMove:
                trap->Arm(MainFrame(kOpAxisMove, kAxisX));
                StartHotFolder(kKeepFileWhenCancel);
                file = Drop("a.prt", 120);
                ASSERT_TRUE(ProcessEventsUntil([&] { return trap->Sprung() && frame->MachineState() == MS_PRINTING; },
                                               kHotFolderBoundMs));
                break;
            case Drive::RedDotLift:
                ASSERT_EQ(param->PrintVer % 2, 1) << "the model positions by the red dot";
                trap->Arm(MainFrame(kOpAxisMove, kAxisLift));
                StartHotFolder(kKeepFileWhenCancel);
                file = Drop("a.prt", 120);
                ASSERT_TRUE(ProcessEventsUntil([&] { return trap->Sprung() && frame->MachineState() == MS_PRINTING; },
                                               kHotFolderBoundMs));
                break;
            case Drive::PassReport:
                model->HoldPassesAfter(1);
                StartHotFolder(kKeepFileWhenCancel);
                file = Drop("a.prt", 600);
                ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassCount() >= 1 && model->PassesWaiting() >= 1; },
                                               kHotFolderBoundMs));
                sim->SetSilent(true);
                model->ReleasePasses();
                // The board prints the pass it held; its report is lost.
                ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassCount() >= 2; }, kHotFolderBoundMs));
                break;
            case Drive::HotFolderReturn:
                ASSERT_TRUE(frame->TriggerCommand(ID_FLASH_SPRAY));
                ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_AT_FLASH_POS; }, kEndBoundMs));
                trap->Arm(MainFrame(kOpFlashStop));
                StartHotFolder(kKeepFileWhenCancel);
                file = Drop("a.prt", 120);
                ASSERT_TRUE(ProcessEventsUntil([&] { return trap->Sprung(); }, kHotFolderBoundMs));
                break;
            case Drive::ToolbarReturn:
                ASSERT_TRUE(frame->TriggerCommand(ID_FLASH_SPRAY));
                ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_AT_FLASH_POS; }, kEndBoundMs));
                trap->Arm(MainFrame(kOpFlashStop));
                ASSERT_TRUE(frame->TriggerCommand(ID_CLEAN_RETURN));
                ASSERT_TRUE(ProcessEventsUntil([&] { return trap->Sprung(); }, kEndBoundMs));
                break;
            case Drive::Written:
            case Drive::Unreached:
                FAIL() << "a written or unreached road is not driven here";
        }
    }

    std::shared_ptr<SilenceAt> trap;
    std::string file;
};

// How many times the hot folder sent the frame command for its file; -1
// where the road drops no file into a hot folder.
int FileRecords(BoardWaitSweep& f, int code) { return f.file.empty() ? -1 : f.Sent(code, f.file); }
int FileRecords(WaitCase&, int) { return -1; }
// How many times the print was asked for: the hot folder's print command,
// or the window's task's printed count.
int PrintAsks(BoardWaitSweep& f) { return f.Sent(FRAMECMD_PRINT); }
int PrintAsks(WaitCase& f) { return f.task ? f.task->m_nPrintedCount : -1; }

// The case's fixture has taken its road to the wait, the board silent there:
// the status bar says what the program waits for; the wait then ends as the
// ending says, in a known state, with a true record, nothing printed twice.
// In two parts: the acts at the wait (the status bar read, then the
// ending's act), and the checks of how the wait ended; a step of a window
// runs the acts inside its wait (WaitCase::Press).
template <class Fixture>
class EndingOfTheWait {
public:
    // The wait is in the window's start, before the job began on the board
    // (Road::beforeTheJob).
    bool beforeTheJob = false;

    EndingOfTheWait(Fixture& f, const char* site, Ending ending, bool print, bool reasked, uint8_t settles,
                    uint64_t printsBefore, std::size_t historyBefore, bool afterEveryPass = false)
        : f(f), site(site), ending(ending), print(print), reasked(reasked), settles(settles),
          printsBefore(printsBefore), historyBefore(historyBefore), afterEveryPass(afterEveryPass) {}

    void ActAtTheWait() {
        passesAtTheWait = f.model->PassCount();
        // The board stays silent past the wait's usual time: the status bar
        // says what the program waits for (or, where the wait ended as with a
        // board gone, that the board does not answer). Only then is the report
        // taken for lost: the fixtures' fast clock can raise "does not answer"
        // before the wait was come to, so those words count once the silence
        // itself lasted.
        EXPECT_TRUE(ProcessEventsUntil(
            [&] {
                return TellsOfTheBoard(f.WaitSays()) ||
                       (TellsOfTheBoard(f.StatusBar()) && f.trap->SilentForMs() >= kSilentAtTheWaitMs);
            },
            kSilenceBoundMs))
            << site << ": the status bar reads \"" << f.StatusBar() << "\" while the board is silent at the wait";
        EXPECT_EQ(f.model->PassCount(), passesAtTheWait) << "nothing printed while the board was silent";

        framesBefore = f.sim->Frames(0).size();
        switch (ending) {
            case kCancel:
                f.boxes.Answer(platform::IDYES);  // "Cancel the current print job?"
                ASSERT_TRUE(f.frame->TriggerCommand(ID_PRINT_CANCEL));
                break;
            case kAnswers:
                f.sim->SetSilent(false);
                passesAtTheAnswer = f.model->PassCount();
                break;
            case kDropped:
                ASSERT_TRUE(f.sim->DropCard(0));
                break;
        }
    }

    void CheckTheEnd() {
        const auto threads = [&]() -> PrintThreads& { return f.frame->Road()->Threads(); };
        switch (ending) {
            case kCancel: {
                ASSERT_TRUE(ProcessEventsUntil([&] { return f.PrintEnded(); }, kEndBoundMs))
                    << site << ": the cancel did not end the print; the machine reads " << f.StateWord();
                if (afterEveryPass) {
                    // The run ended the job on the board once every pass
                    // printed (before the wait, or with the command whose
                    // report is lost): no pass is left to stop.
                    EXPECT_GT(f.FramesMatching(MainFrame(kOpEndPrint), 0), 0u) << "the board was told the job ends";
                } else if (beforeTheJob) {
                    // A start the cancel ended where it waited (the window's
                    // own steps before the print runs): no job began on the
                    // board, and none is ended there.
                    EXPECT_EQ(f.FramesMatching(MainFrame(kOpEndPrint), framesBefore), 0u)
                        << "no job ended on the board that did not begin";
                } else {
                    EXPECT_TRUE(
                        ProcessEventsUntil([&] { return f.BoardToldTheJobEnds(framesBefore); }, kEndBoundMs))
                        << "the board gets the stop and the end of the job";
                }
                EXPECT_TRUE(ProcessEventsUntil([&] { return f.InAKnownEnd(); }, kEndBoundMs))
                    << "the machine reads " << f.StateWord() << " (" << int(f.frame->MachineState()) << ")";
                if (!afterEveryPass) {
                    EXPECT_FALSE(threads().LastOutcome().printedWhole);
                } else if (print) {
                    // A job is whole once every pass was commanded and
                    // reported, whatever stop came after.
                    EXPECT_TRUE(threads().LastOutcome().printedWhole);
                    ExpectLastHistoryLineWhole();
                }
                EXPECT_EQ(f.model->PassCount(), passesAtTheWait) << "nothing printed after the cancel";
                if (FileRecords(f, FRAMECMD_TASK_UNDONE) >= 0) {
                    EXPECT_TRUE(
                        ProcessEventsUntil([&] { return FileRecords(f, FRAMECMD_TASK_UNDONE) > 0; }, kEndBoundMs))
                        << "the hot folder records the file as not printed";
                    EXPECT_EQ(FileRecords(f, FRAMECMD_TASK_DONE), 0);
                }
                break;
            }
            case kAnswers: {
                if (!reasked) {
                    ASSERT_TRUE(ProcessEventsUntil(
                        [&] { return f.frame->MachineState() == MS_READY && f.PrintEnded(); }, kHotFolderBoundMs))
                        << site << ": the wait did not end after the board answered; the machine reads "
                        << f.StateWord();
                    EXPECT_FALSE(threads().LastOutcome().printedWhole)
                        << "a job whose pass report was lost is not recorded as printed whole";
                    EXPECT_EQ(f.model->PassCount(), passesAtTheAnswer) << "no pass printed after the lost report";
                    EXPECT_LE(FileRecords(f, FRAMECMD_TASK_DONE), 0);
                    break;
                }
                ASSERT_TRUE(ProcessEventsUntil(
                    [&] { return f.frame->MachineState() == settles && f.PrintEnded() &&
                                 FileRecords(f, FRAMECMD_TASK_DONE) != 0; },
                    kPrintBoundMs))
                    << site << ": the wait did not end once the board answered; the machine reads "
                    << f.StateWord() << " (" << int(f.frame->MachineState()) << "), the print "
                    << (f.PrintEnded() ? "ended" : "still runs") << ", the status bar: " << f.StatusBar();
                // The window shows the state and the board's word once the
                // display has been told (after the gate's lock).
                if (settles == MS_READY) {
                    EXPECT_TRUE(ProcessEventsUntil([&] { return f.StateWord() == Str(TXT_READY); }, kEndBoundMs))
                        << f.StateWord();
                }
                EXPECT_TRUE(ProcessEventsUntil([&] { return !TellsOfTheBoard(f.StatusBar()); }, kEndBoundMs))
                    << "no longer says the board does not answer: " << f.StatusBar();
                if (print) {
                    EXPECT_TRUE(threads().LastOutcome().printedWhole);
                    EXPECT_EQ(threads().PrintsRun(), printsBefore + 1) << "printed once";
                    EXPECT_NE(FileRecords(f, FRAMECMD_TASK_DONE), 0);
                    EXPECT_LE(FileRecords(f, FRAMECMD_TASK_DONE), 1);
                    EXPECT_NE(PrintAsks(f), 0) << "the print asked for";
                    EXPECT_LE(PrintAsks(f), 1) << "the print asked for once";
                    EXPECT_EQ(f.model->ShortPassCount(), 0u);
                    const std::vector<std::string> history = HistoryLines();
                    ASSERT_GT(history.size(), historyBefore);
                    EXPECT_TRUE(PrintedWhole(history.back())) << history.back();
                }
                break;
            }
            case kDropped: {
                ASSERT_TRUE(ProcessEventsUntil(
                    [&] { return f.frame->MachineState() == MS_OFFLINE && f.PrintEnded(); }, kEndBoundMs))
                    << site << ": the machine reads " << f.StateWord() << " with the board gone";
                EXPECT_TRUE(ProcessEventsUntil([&] { return f.StateWord() == Str(TXT_OFFLINE); }, kEndBoundMs))
                    << f.StateWord();
                EXPECT_EQ(f.model->PassCount(), passesAtTheWait);
                if (print) {
                    // A hot folder asks whether to delete the file that did
                    // not print (the box's default keeps it): never marked
                    // done.
                    EXPECT_EQ(threads().LastOutcome().printedWhole, afterEveryPass);
                    if (afterEveryPass) {
                        ExpectLastHistoryLineWhole();
                    } else {
                        EXPECT_LE(FileRecords(f, FRAMECMD_TASK_DONE), 0);
                    }
                }
                break;
            }
        }
        EXPECT_LE(threads().PrintsRun(), printsBefore + 1) << "nothing printed twice";
    }

private:
    void ExpectLastHistoryLineWhole() {
        const std::vector<std::string> history = HistoryLines();
        ASSERT_GT(history.size(), historyBefore);
        EXPECT_TRUE(PrintedWhole(history.back())) << history.back();
    }

    Fixture& f;
    const char* site;
    Ending ending;
    bool print;
    bool reasked;
    uint8_t settles;
    uint64_t printsBefore;
    std::size_t historyBefore;
    // The wait is in the end steps, after every pass printed (Road::afterEveryPass).
    bool afterEveryPass;
    std::size_t passesAtTheWait = 0;
    std::size_t passesAtTheAnswer = 0;
    std::size_t framesBefore = 0;
};

template <class Fixture>
void EndTheWait(Fixture& f, const char* site, Ending ending, bool print, bool reasked, uint8_t settles,
                uint64_t printsBefore, std::size_t historyBefore, bool afterEveryPass = false) {
    EndingOfTheWait<Fixture> end(f, site, ending, print, reasked, settles, printsBefore, historyBefore,
                                 afterEveryPass);
    end.ActAtTheWait();
    if (::testing::Test::HasFatalFailure()) return;
    end.CheckTheEnd();
}

TEST_P(BoardWaitSweep, TheWaitEndsInAKnownStateAndSaysWhatHappened) {
    const WaitRow& row = *GetParam().row;
    const uint64_t printsBefore = frame->Road()->Threads().PrintsRun();
    const std::size_t historyBefore = HistoryLines().size();
    TakeRoadToTheWait(row.drive);
    if (HasFatalFailure()) return;
    EndTheWait(*this, row.site, GetParam().ending, row.drive != Drive::ToolbarReturn, row.reasked, MS_READY,
               printsBefore, historyBefore);
}

INSTANTIATE_TEST_SUITE_P(DrivenRows, BoardWaitSweep, ::testing::ValuesIn(DrivenCases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return CaseName(info.param); });

// ---- the roads on the sample models ------------------------------------------------

// Each row whose road is registered, once for each of its endings.
std::vector<SweepCase> RoadCases() {
    std::vector<SweepCase> cases;
    for (const WaitRow& row : kRows) {
        if (row.drive != Drive::Written || !Roads().count(row.site)) continue;
        for (Ending e : {kCancel, kAnswers, kDropped})
            if (row.endings & e) cases.push_back({&row, e});
    }
    return cases;
}

class BoardWaitRoad : public WaitCase, public ::testing::WithParamInterface<SweepCase> {
protected:
    // A wait the case left waiting is ended as today's operator ends it,
    // with Reset, so that the print's threads end with the fixture.
    ~BoardWaitRoad() override {
        if (!frame || (PrintEnded() && frame->MachineState() != MS_FLASH_RETURNING)) return;
        sim->SetSilent(false);
        frame->TriggerCommand(ID_PRINT_RESET);
        ProcessEventsUntil([&] { return PrintEnded(); }, kEndBoundMs);
        hot.reset();
    }
};

TEST_P(BoardWaitRoad, TheWaitEndsInAKnownStateAndSaysWhatHappened) {
    const WaitRow& row = *GetParam().row;
    const Road& road = Roads().at(row.site);
    Start(std::string(row.model) + ".ini", road);
    if (HasFatalFailure()) return;
    const uint64_t printsBefore = frame->Road()->Threads().PrintsRun() + road.printedOnTheRoad;
    const std::size_t historyBefore = HistoryLines().size() + road.printedOnTheRoad;
    if (!road.open) {
        road.take(*this);
        if (HasFatalFailure()) return;
        if (road.says != 0) {
            const std::string says = platform::LoadStringRes(road.says);
            EXPECT_TRUE(
                ProcessEventsUntil([&] { return StatusBar().find(says) != std::string::npos; }, kSilenceBoundMs))
                << row.site << ": the status bar reads \"" << StatusBar() << "\", not what the program waits for";
        }
        EndTheWait(*this, row.site, GetParam().ending, road.print, road.reasked, road.settles, printsBefore,
                   historyBefore, road.afterEveryPass);
        if (road.after && !HasFatalFailure()) road.after(*this, GetParam().ending);
        return;
    }
    // A window's step: the acts at the wait run inside it, the checks of the
    // end once the step returned, in the window still open.
    EndingOfTheWait<WaitCase> end(*this, row.site, GetParam().ending, road.print, road.reasked, road.settles,
                                  printsBefore, historyBefore, road.afterEveryPass);
    end.beforeTheJob = road.beforeTheJob;
    atTheWait = [&] { end.ActAtTheWait(); };
    bool inside = false;
    road.open(*this, [&] {
        inside = true;
        road.take(*this);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(trap->Sprung()) << row.site << ": the step did not come to its wait; the machine reads "
                                    << StateWord() << ", boxes: " << AllBoxes();
        // Whether the acts came inside the wait or after its own bound.
        RecordProperty("ActsInsideTheWait", acted ? "yes" : "no");
        if (!acted) end.ActAtTheWait();
        if (HasFatalFailure()) return;
        // The wait ends by itself once the board answers or is gone (by its
        // report's re-ask, or its own bound): within the bound the sweep
        // gives any wait's end, as its waits for an event do.
        EXPECT_LT(stepWentOnMs, stelmar_test::WaitBound(std::chrono::milliseconds(kEndBoundMs)).count())
            << row.site << ": the step went on after the wait's ending";
        end.CheckTheEnd();
        if (road.after && !HasFatalFailure()) road.after(*this, GetParam().ending);
    });
    atTheWait = nullptr;
    EXPECT_TRUE(inside) << row.site << ": the road's window did not open";
}

INSTANTIATE_TEST_SUITE_P(SampleModelRoads, BoardWaitRoad, ::testing::ValuesIn(RoadCases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return CaseName(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(BoardWaitRoad);

// A road registered for a site the table has no row for would never run.
// A wait driven at another row's road: that row's road is driven.
TEST(BoardWaitSweepTable, AWaitDrivenAtAnotherRowsRoadIsDrivenThere) {
    for (const WaitRow& row : kRows) {
        if (!row.drivenAt) continue;
        const auto at = std::find_if(std::begin(kRows), std::end(kRows),
                                     [&](const WaitRow& r) { return std::string(r.site) == row.drivenAt; });
        ASSERT_NE(at, std::end(kRows)) << row.site << ": driven at " << row.drivenAt << ", which has no row";
        EXPECT_TRUE(at->drive != Drive::Written || Roads().count(at->site))
            << row.site << ": driven at " << row.drivenAt << ", whose road is not driven";
        EXPECT_FALSE(Roads().count(row.site)) << row.site << ": a road of its own as well";
    }
}

// A row no road leads to says why, and has no road: a road to it would be
// one the board or the operator cannot take.
TEST(BoardWaitSweepTable, AnUnreachedWaitSaysWhyAndHasNoRoad) {
    for (const WaitRow& row : kRows) {
        if (row.drive != Drive::Unreached) continue;
        const std::string road = row.road;
        EXPECT_TRUE(road.find("no reply read here carries") != std::string::npos ||
                    road.find("No operator comes to it") != std::string::npos ||
                    road.find("No wait to drive") != std::string::npos)
            << row.site << ": says not why no road leads there";
        EXPECT_FALSE(Roads().count(row.site)) << row.site << ": unreached, yet a road is registered";
    }
}

TEST(BoardWaitSweepTable, EveryRegisteredRoadHasItsRow) {
    const std::set<std::string> rows = RowSites();
    for (const auto& [site, road] : Roads()) {
        EXPECT_TRUE(rows.count(site)) << site << ": a road with no row";
        EXPECT_TRUE(road.take) << site << ": a road that takes the program nowhere";
    }
}

}  // namespace
