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
#include <atomic>
#include <cctype>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "BoardWaitSites.h"
#include "HotFolderFrameFixture.h"
#include "PrintStartSweepSupport.h"
#include "boardsim/SimFrame.h"
#include "boardsim/SimFrameInterpreter.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintThreads.h"

namespace {

using namespace print_road_test;
using stelmar_test::ProcessEventsUntil;

// ---- the table ------------------------------------------------------------------

// How a wait may end beside its report.
enum Ending : unsigned {
    kCancel = 1,   // the operator's Cancel (only where a print runs)
    kAnswers = 2,  // the board answers again
    kDropped = 4,  // the device is gone
};
constexpr unsigned kAll = kCancel | kAnswers | kDropped;
constexpr unsigned kNoCancel = kAnswers | kDropped;

// The roads the harness drives; Written: the road is in the row's words only.
enum class Drive {
    Written,
    StartMove,        // a hot-folder file; silent as the board takes the move to the start position
    RedDotLift,       // the same with red-dot positioning; silent at its first (lift) move
    PassReport,       // a hot-folder file; silent once the board printed the first pass
    HotFolderReturn,  // a hot-folder file while the carriage is at the flash position; silent at the return
    ToolbarReturn,    // Flash, then Return on the toolbar; silent at the return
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
};

constexpr const char* kKm = "KM1024i_8C";
constexpr const char* kKyocera = "KyoceraKJ4A_CMYK";
constexpr const char* kPolaris = "Polaris512_CMYKW";
constexpr const char* kRicoh = "RicohGen5_CMYK2WV";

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
     "Print with a table start position (the Y move before the print); its move report lost", kKm, kAll,
     Drive::Written},
    {"shell/PrintPreparation.cpp:PrintPreparation::CleanHeads",
     "Print with the wipe before the print; the wipe done report (3120) lost", kPolaris, kAll, Drive::Written},
    {"shell/PrintStart.cpp:PrintStart::LeaveFlashPosition",
     "Flash, then Print while the carriage is at the flash position; the return report (1813) lost", kKyocera,
     kNoCancel, Drive::Written},
    {"shell/PrintStartDriver.cpp:PrintStart::CheckDriverRange",
     "a print-queue job while the carriage is at the flash position; the return move's report lost", kKyocera,
     kNoCancel, Drive::Written},
    // The run of a print.
    {"engine/PassControl.cpp:PassControl::WaitPassDone",
     "a hot-folder file of several passes; the board prints a pass and its report (4031) is lost", kKm, kAll,
     Drive::PassReport, false},
    {"engine/PassControl.cpp:PassControl::SendPass",
     "a bidirectional job on a board that acknowledges the feed (IsWaitFeedAck); the feed's report (4009) "
     "lost",
     kRicoh, kAll, Drive::Written},
    {"engine/PassControl.cpp:PassControl::WaitForRecord",
     "a print whose board stops taking the band data (its buffer full) while silent", kKm, kAll,
     Drive::Written},
    {"engine/PassControl.cpp:PassControl::BlankPasses",
     "a job with a blank band (IgnoreBlank 1, BlankJumpPause 1); the pause acknowledgement (6542) lost", kKm,
     kAll, Drive::Written},
    {"engine/PassControl.cpp:PassControl::Maintenance",
     "a print with cleaning, wipe or flash between passes (CleanInterval, ScrapeInPrint, AutoFlash on a USB "
     "board); the step's done report (3091, 3120, 4008) lost",
     kPolaris, kAll, Drive::Written},
    {"engine/CPrintMachineState.cpp:CPrint::FlashDuringPrint",
     "a print with auto flash on a PCIe board (AutoFlash 1); the pause or printing acknowledgement lost",
     kKyocera, kAll, Drive::Written},
    {"engine/CPrintMachineState.cpp:CPrint::WaitForStates",
     "Pause, Continue or Cancel while printing, or a purge in the print; the board's state report lost",
     kKm, kAll, Drive::Written},
    {"engine/CPrintRun.cpp:CPrint::WaitLastPassDone",
     "a print whose last pass the board prints and whose report (4031) is lost", kKm, kAll, Drive::Written},
    {"engine/CPrintRun.cpp:CPrint::CountPassInFlight",
     "a print cancelled while a pass is in flight; the pass report or the job end (4030) lost", kKm, kAll,
     Drive::Written},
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
     "a loop print with auto flash between copies; the return report lost", kKyocera, kAll, Drive::Written},
    {"shell/RepeatPrint.cpp:RepeatPrint::IdleWait",
     "a loop print waiting for the machine between copies; the board silent meanwhile", kKyocera, kAll,
     Drive::Written},
    {"shell/RepeatPrint.cpp:RepeatPrint::WaitForState",
     "a loop or queue print waiting for the machine's state; the report lost", kKyocera, kAll, Drive::Written},
    {"jobs/LayerPrintManager.cpp:LayerPrintManager::WaitForStates",
     "a layer print with auto flash between layers; the return report lost", kKyocera, kAll, Drive::Written},
    // The test prints.
    {"testprint/CTestFactroryBase.cpp:CTestFactroryBase::MoveToOriginY",
     "Nozzle check; the table's move to the origin's report lost", kKyocera, kAll, Drive::Written},
    {"testprint/CTestFactroryBase.cpp:CTestFactroryBase::ParkCarriage",
     "Nozzle check; the carriage's park move's report lost", kKyocera, kAll, Drive::Written},
    {"testprint/CTestFactroryBase.cpp:CTestFactroryBase::EndJob",
     "Nozzle check; the job end report (4030) lost", kKyocera, kAll, Drive::Written},
    // The machine's steps and the gate's working states.
    {"shell/MachineControl.cpp:MachineControl::Purge",
     "Purge (toolbar or the purge dialog); a purge step's done report (3579, 3581, 3583) lost", kPolaris,
     kNoCancel, Drive::Written},
    {"shell/MachineDialogCommands.cpp:OnSingleColorClean",
     "the single-colour cleaning; the cleaning start report (3089) lost", kPolaris, kNoCancel, Drive::Written},
    {"shell/MachineGate.cpp:OP_MOVE", "a jog or a move of the carriage; the move report lost", kKm, kNoCancel,
     Drive::Written},
    {"shell/MachineGate.cpp:OP_MEASURE_MEDIA", "Measure media; the measurement's report lost", kKm, kNoCancel,
     Drive::Written},
    {"shell/MachineGate.cpp:OP_CLEAN", "Auto clean; the cleaning's report lost", kPolaris, kNoCancel,
     Drive::Written},
    {"shell/MachineGate.cpp:OP_CLEAN_STEP", "a cleaning step; its report lost", kPolaris, kNoCancel,
     Drive::Written},
    {"shell/MachineGate.cpp:OP_PURGE_STOP", "Auto clean stop; the purge stop's report lost", kPolaris,
     kNoCancel, Drive::Written},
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
    {"shell/MachineGate.cpp:OP_WIPE", "Wipe; the wipe done report (3120) lost", kPolaris, kNoCancel,
     Drive::Written},
    {"shell/MachineGate.cpp:OP_PURGE_KEEP", "Purge from Ready; a purge step's report lost", kPolaris,
     kNoCancel, Drive::Written},
    {"shell/MachineGate.cpp:OP_PURGE", "Purge in the purge state (26); a purge step's report lost", kPolaris,
     kNoCancel, Drive::Written},
    {"shell/MachineGate.cpp:OP_PURGE_IN_PRINT",
     "a print that purges between passes (TolvCleanIfInstall); a purge step's report lost", kPolaris, kAll,
     Drive::Written},
    {"shell/MachineGate.cpp:OP_MOISTURIZE_START", "Moisturize; its start report lost", kRicoh, kNoCancel,
     Drive::Written},
    {"shell/MachineGate.cpp:OP_MOISTURIZE_STOP", "Moisturize stop; its end report (3713) lost", kRicoh,
     kNoCancel, Drive::Written},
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

// The stand-in's firmware with a trap: once armed, the first command frame
// that matches makes the board silent before the firmware takes it, so the
// board does the step and its report is lost.
class SilenceAt : public boardsim::SimFrameInterpreter {
public:
    SilenceAt(boardsim::BoardSim& board, std::shared_ptr<boardsim::SimFrameInterpreter> firmware)
        : m_board(board), m_firmware(std::move(firmware)) {}
    void Arm(std::function<bool(const boardsim::SimFrame&)> match) {
        std::lock_guard lock(m_mutex);
        m_match = std::move(match);
        m_sprung = false;
    }
    bool Sprung() const { return m_sprung; }

    void OnCommandFrame(boardsim::BoardSim& board, int card, const boardsim::SimFrame& frame) override {
        {
            std::lock_guard lock(m_mutex);
            if (m_match && m_match(frame)) {
                m_match = nullptr;
                m_board.SetSilent(true);
                m_sprung = true;
            }
        }
        m_firmware->OnCommandFrame(board, card, frame);
    }
    void OnByteString(boardsim::BoardSim& board, int card, const std::vector<uint8_t>& bytes) override {
        m_firmware->OnByteString(board, card, bytes);
    }
    void OnRegisterWrite(boardsim::BoardSim& board, int card, uint32_t bar, uint32_t offset,
                         uint32_t value) override {
        m_firmware->OnRegisterWrite(board, card, bar, offset, value);
    }
    void OnPrintData(boardsim::BoardSim& board, int card, const uint8_t* data, std::size_t size) override {
        m_firmware->OnPrintData(board, card, data, size);
    }
    void OnBoardGone() override { m_firmware->OnBoardGone(); }

private:
    boardsim::BoardSim& m_board;
    std::shared_ptr<boardsim::SimFrameInterpreter> m_firmware;
    std::mutex m_mutex;
    std::function<bool(const boardsim::SimFrame&)> m_match;
    std::atomic<bool> m_sprung{false};
};

// A command frame of the main controller (unit 0x20) by its opcode and, for
// the axis commands, its axis (the first parameter byte).
std::function<bool(const boardsim::SimFrame&)> MainFrame(uint16_t opcode, int axis = -1) {
    return [opcode, axis](const boardsim::SimFrame& f) {
        return f[0] == boardsim::kFrameStart && f[1] == 0x20 && f[2] == (opcode & 0xFF) && f[3] == (opcode >> 8) &&
               (axis < 0 || f[5] == axis);
    };
}

constexpr uint16_t kOpAxisMove = 0x5314;   // 3012 the X move, 3253 the lift's: by the axis
constexpr uint16_t kOpStopPrint = 0x0391;  // 3002
constexpr uint16_t kOpEndPrint = 0x0392;   // 3018
constexpr uint16_t kOpFlashStop = 0x0714;  // 3017
// The hot folder keeps a cancelled file, suspended, and marks it not done.
constexpr int kKeepFileWhenCancel = 1;
constexpr int kAxisX = 0;
constexpr int kAxisLift = 3;

// A bound no ending of a wait comes near on a loaded machine (400 s of
// program time on the fixtures' clock, where a Cancel is taken within about
// one); the ends are waited for as events, never timed.
constexpr int kEndBoundMs = 20000;
// How long the board stays silent at the wait, at most, before the status
// bar says what the program waits for: well past any wait's usual time.
constexpr int kSilenceBoundMs = 20000;
// A small hot-folder print, from the board's answer to its end.
constexpr int kPrintBoundMs = 60000;

// The status bar tells of the board (that it does not answer, what the
// program waits for from it): matched loosely, so that the words may change.
bool TellsOfTheBoard(const std::string& text) {
    return text.find("主板") != std::string::npos || text.find("板卡") != std::string::npos;
}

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
        if (row.drive == Drive::Written || !driven.insert(row.drive).second) continue;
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

class BoardWaitSweep : public HotFolderFrameFixture, public ::testing::WithParamInterface<SweepCase> {
protected:
    BoardWaitSweep()
        : HotFolderFrameFixture([](CGlobalParam& p) { StoreFor(GetParam().row->drive, p); }),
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

    // The status bar's message and the field that tells of a board that
    // does not answer, as the operator reads them together.
    std::string StatusBar() const {
        std::string text = frame->statusBar()->currentMessage().toStdString();
        if (frame->BoardField() != nullptr && !frame->BoardField()->isHidden())
            text += " " + frame->BoardField()->text().toStdString();
        return text;
    }
    std::string StateWord() const { return frame->StateField()->text().toStdString(); }
    bool PrintEnded() const { return !frame->Road()->Threads().Running() && !frame->Road()->Threads().Busy(); }
    std::size_t FramesMatching(const std::function<bool(const boardsim::SimFrame&)>& match, std::size_t from) {
        const std::vector<boardsim::SimReceivedFrame> frames = sim->Frames(0);
        std::size_t n = 0;
        for (std::size_t i = from; i < frames.size(); ++i) n += !frames[i].crcError && match(frames[i].bytes);
        return n;
    }
    // Ready, or offline with its word (also while the program resets a
    // silent board: the state field reads offline then).
    bool InAKnownEnd() const {
        return frame->MachineState() == MS_READY || StateWord() == Str(TXT_OFFLINE);
    }
    // The board was told that the job ends: the print's stop and the end of
    // the job, after the frame numbered `from`.
    bool BoardToldTheJobEnds(std::size_t from) {
        return FramesMatching(MainFrame(kOpStopPrint), from) > 0 && FramesMatching(MainFrame(kOpEndPrint), from) > 0;
    }
    bool HasAPrint(Drive d) const { return d != Drive::ToolbarReturn; }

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
                FAIL() << "a written road is not driven";
        }
    }

    std::shared_ptr<SilenceAt> trap;
    std::string file;
};

TEST_P(BoardWaitSweep, TheWaitEndsInAKnownStateAndSaysWhatHappened) {
    const WaitRow& row = *GetParam().row;
    const Ending ending = GetParam().ending;
    const uint64_t printsBefore = frame->Road()->Threads().PrintsRun();
    const std::size_t historyBefore = HistoryLines().size();
    TakeRoadToTheWait(row.drive);
    if (HasFatalFailure()) return;
    const std::size_t passesAtTheWait = model->PassCount();

    // The board stays silent past the wait's usual time: the status bar says
    // what the program waits for.
    EXPECT_TRUE(ProcessEventsUntil([&] { return TellsOfTheBoard(StatusBar()); }, kSilenceBoundMs))
        << row.site << ": the status bar reads \"" << StatusBar() << "\" while the board is silent at the wait";
    EXPECT_EQ(model->PassCount(), passesAtTheWait) << "nothing printed while the board was silent";

    const std::size_t framesBefore = sim->Frames(0).size();
    switch (ending) {
        case kCancel: {
            boxes.Answer(platform::IDYES);  // "Cancel the current print job?"
            ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_CANCEL));
            ASSERT_TRUE(ProcessEventsUntil([&] { return PrintEnded(); }, kEndBoundMs))
                << row.site << ": the cancel did not end the print; the machine reads " << StateWord();
            EXPECT_TRUE(ProcessEventsUntil([&] { return BoardToldTheJobEnds(framesBefore); }, kEndBoundMs))
                << "the board gets the stop and the end of the job";
            EXPECT_TRUE(ProcessEventsUntil([&] { return InAKnownEnd(); }, kEndBoundMs))
                << "the machine reads " << StateWord() << " (" << int(frame->MachineState()) << ")";
            EXPECT_FALSE(frame->Road()->Threads().LastOutcome().printedWhole);
            EXPECT_EQ(model->PassCount(), passesAtTheWait) << "nothing printed after the cancel";
            if (!file.empty()) {
                EXPECT_TRUE(ProcessEventsUntil([&] { return Sent(FRAMECMD_TASK_UNDONE, file) > 0; }, kEndBoundMs))
                    << "the hot folder records the file as not printed";
                EXPECT_EQ(Sent(FRAMECMD_TASK_DONE, file), 0);
            }
            break;
        }
        case kAnswers: {
            sim->SetSilent(false);
            if (!row.reasked) {
                const std::size_t passesNow = model->PassCount();
                ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY && PrintEnded(); },
                                               kHotFolderBoundMs))
                    << row.site << ": the wait did not end after the board answered; the machine reads "
                    << StateWord();
                EXPECT_FALSE(frame->Road()->Threads().LastOutcome().printedWhole)
                    << "a job whose pass report was lost is not recorded as printed whole";
                EXPECT_EQ(model->PassCount(), passesNow) << "no pass printed after the lost report";
                EXPECT_EQ(Sent(FRAMECMD_TASK_DONE, file), 0);
                break;
            }
            ASSERT_TRUE(ProcessEventsUntil(
                [&] { return frame->MachineState() == MS_READY && PrintEnded() &&
                             (file.empty() || Sent(FRAMECMD_TASK_DONE, file) > 0); },
                kPrintBoundMs))
                << row.site << ": the wait did not end once the board answered; the machine reads " << StateWord();
            // The window shows the state and the board's word once the
            // display has been told (after the gate's lock).
            EXPECT_TRUE(ProcessEventsUntil([&] { return StateWord() == Str(TXT_READY); }, kEndBoundMs))
                << StateWord();
            EXPECT_TRUE(ProcessEventsUntil([&] { return !TellsOfTheBoard(StatusBar()); }, kEndBoundMs))
                << "no longer says the board does not answer: " << StatusBar();
            if (HasAPrint(row.drive)) {
                EXPECT_TRUE(frame->Road()->Threads().LastOutcome().printedWhole);
                EXPECT_EQ(frame->Road()->Threads().PrintsRun(), printsBefore + 1) << "printed once";
                EXPECT_EQ(Sent(FRAMECMD_TASK_DONE, file), 1);
                EXPECT_EQ(Sent(FRAMECMD_PRINT), 1) << "the print asked for once";
                EXPECT_EQ(model->ShortPassCount(), 0u);
                const std::vector<std::string> history = HistoryLines();
                ASSERT_GT(history.size(), historyBefore);
                EXPECT_TRUE(PrintedWhole(history.back())) << history.back();
            }
            break;
        }
        case kDropped: {
            ASSERT_TRUE(sim->DropCard(0));
            ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_OFFLINE && PrintEnded(); },
                                           kEndBoundMs))
                << row.site << ": the machine reads " << StateWord() << " with the board gone";
            EXPECT_TRUE(ProcessEventsUntil([&] { return StateWord() == Str(TXT_OFFLINE); }, kEndBoundMs))
                << StateWord();
            EXPECT_EQ(model->PassCount(), passesAtTheWait);
            if (HasAPrint(row.drive)) {
                // The hot folder asks whether to delete the file that did
                // not print (the box's default keeps it): never marked done.
                EXPECT_FALSE(frame->Road()->Threads().LastOutcome().printedWhole);
                EXPECT_EQ(Sent(FRAMECMD_TASK_DONE, file), 0);
            }
            break;
        }
    }
    EXPECT_LE(frame->Road()->Threads().PrintsRun(), printsBefore + 1) << "nothing printed twice";
}

INSTANTIATE_TEST_SUITE_P(DrivenRows, BoardWaitSweep, ::testing::ValuesIn(DrivenCases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return CaseName(info.param); });

}  // namespace
