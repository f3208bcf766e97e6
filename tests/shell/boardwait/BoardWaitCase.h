#pragma once

// The harness of the sweep of the board's waits: the stand-in's firmware
// with a trap that makes the board silent as it takes a given command, the
// command frames by their opcodes, and a sample model as shipped in the main
// window, with the roads the operator takes to each wait.
//
// A road (its fields by name: Road{.take = ..., .print = false}) is
// registered for the wait's row (its site, as the scan names it)
// in a file of its family of waits:
//
//   const RoadRegistration kArc("engine/CPrintJobStart.cpp:CPrint::ArcStep",
//                               Road{StoreForArc, TakeTheArcStep});
//
// on the sample model its row names. A road through a window whose wait
// runs on the window's thread (a dialog, a pane) opens the window as well
// (Road::open) and presses its step with WaitCase::Press.
// The sweep then runs the road once for each ending the row names: the road
// takes the program to the wait with the board silent there (the trap armed
// on the command whose report the wait needs), and the sweep checks the
// status bar, then ends the wait as the ending says and checks the state,
// the board's frames and the record.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "boardsim/SimFrame.h"
#include "boardsim/SimFrameInterpreter.h"
#include "device/CommandTable.h"
#include "device/DeviceCommandCode.h"
#include "device/FrameBatch.h"
#include "engine/LineResolution.h"
#include "platform/Clock.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintThreads.h"
#include "shell/SampleModelFixture.h"

namespace board_wait_sweep {

// How a wait may end beside its report.
enum Ending : unsigned {
    kCancel = 1,   // the operator's Cancel (only where a print runs)
    kAnswers = 2,  // the board answers again
    kDropped = 4,  // the device is gone
};
constexpr unsigned kAll = kCancel | kAnswers | kDropped;
constexpr unsigned kNoCancel = kAnswers | kDropped;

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
    // Program time since the board fell silent; 0 before.
    int64_t SilentForMs() const { return m_sprung ? platform::Clock::NowMs() - m_sprungAtMs.load() : 0; }

    void OnCommandFrame(boardsim::BoardSim& board, int card, const boardsim::SimFrame& frame) override {
        {
            std::lock_guard lock(m_mutex);
            if (m_match && m_match(frame)) {
                m_match = nullptr;
                m_board.SetSilent(true);
                m_sprungAtMs = platform::Clock::NowMs();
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
    std::atomic<int64_t> m_sprungAtMs{0};
    std::atomic<bool> m_sprung{false};
};

// A command frame of the main controller (unit 0x20) by its opcode and, for
// the axis commands, its axis (the first parameter byte).
inline std::function<bool(const boardsim::SimFrame&)> MainFrame(uint16_t opcode, int axis = -1) {
    return [opcode, axis](const boardsim::SimFrame& f) {
        return f[0] == boardsim::kFrameStart && f[1] == 0x20 && f[2] == (opcode & 0xFF) && f[3] == (opcode >> 8) &&
               (axis < 0 || f[5] == axis);
    };
}

// The main controller's frame of one of the program's commands (CMD_...),
// by the board's command table; for the axis commands, of one axis.
inline std::function<bool(const boardsim::SimFrame&)> CommandFrame(int code, int axis = -1) {
    const CommandRow* row = FindCommandRow(code);
    EXPECT_NE(row, nullptr) << "no frame for command " << code;
    if (row != nullptr)
        for (const FrameRule& rule : row->frames)
            if (rule.target == 0x20)
                return MainFrame(static_cast<uint16_t>(rule.opcode + rule.opcodeStep * row->Offset(code)), axis);
    ADD_FAILURE() << "command " << code << " goes to no main controller";
    return [](const boardsim::SimFrame&) { return false; };
}

constexpr uint16_t kOpAxisMove = 0x5314;   // 3012 the X move, 3253 the lift's: by the axis
constexpr uint16_t kOpStopPrint = 0x0391;  // 3002
constexpr uint16_t kOpEndPrint = 0x0392;   // 3018
constexpr uint16_t kOpFlashStop = 0x0714;  // 3017

// A bound no ending of a wait comes near on a loaded machine (400 s of
// program time on the fixtures' clock, where a Cancel is taken within about
// one); the ends are waited for as events, never timed.
constexpr int kEndBoundMs = 20000;
// How long the board stays silent at the wait, at most, before the status
// bar says what the program waits for: well past any wait's usual time.
constexpr int kSilenceBoundMs = 20000;
// A small print, from the board's answer to its end.
constexpr int kPrintBoundMs = 60000;

// The board field's words for a board silent while nothing waits on it.
constexpr int kBoardNotAnsweringText = 62640;
// The silence after which those words are the board's at the wait: past the
// program's own time for an answer (4 s), with room for the stand-in's
// reports already on their way when it fell silent.
constexpr int kSilentAtTheWaitMs = 8000;

// The status bar tells of the board (that it does not answer, what the
// program waits for from it): matched loosely, so that the words may change.
inline bool TellsOfTheBoard(const std::string& text) {
    return text.find("主板") != std::string::npos || text.find("板卡") != std::string::npos;
}

class WaitCase;

// The operator's road to a wait, on the sample model of the wait's row.
struct Road {
    // The store as the road needs it, before the stand-in and the program
    // start (the model file's values otherwise).
    std::function<void(CGlobalParam&)> store = nullptr;
    // Takes the program to the wait, with the board silent there: typically
    // arms the trap and starts what waits, then waits for the trap.
    std::function<void(WaitCase&)> take = nullptr;
    // The wait is in a print: Cancel ends it, and the record says whether
    // the job printed whole.
    bool print = true;
    // Whether the program can ask the board again for what the wait needs
    // (a pass's report cannot be: the pass is not printed twice). A wait not
    // asked again ends, once the board answers, as its own bound ends it,
    // with the job recorded as not printed whole.
    bool reasked = true;
    // The state the machine settles in once the wait ended by the board's
    // answer (the flash position after a flash, Ready after most steps).
    uint8_t settles = MS_READY;
    // The text (its string id) the status bar says what the program waits
    // for with while the board is silent at the wait; 0 where any word of
    // the board will do.
    int says = 0;
    // The wait is in the print's end steps, after every pass was commanded
    // and reported: the job printed whole whatever stop came after, and
    // the record says so whatever the ending; a Cancel there has no pass
    // left to stop, and the board is told that the job ends.
    bool afterEveryPass = false;
    // The prints the road ran whole before the one its wait is in, or
    // between which it waits (a loop's copies, a layered print's layers):
    // they are not the prints the wait's ending counts.
    int printedOnTheRoad = 0;
    // Checks of the road's own once the wait ended as the ending says (what
    // the step left, a dialog's fields); may be empty.
    std::function<void(WaitCase&, Ending)> after = nullptr;
    // A road through a window of the program (a dialog, a pane of the main
    // window) whose wait runs on the window's thread, pumping its events:
    // opens the window as the operator does and calls `inside` while it
    // shows (in a modal dialog's own loop). There `take` presses the step
    // through WaitCase::Press, the ending's checks follow once the step
    // returned, then `after`, the window still open. Empty for a road the
    // main window takes itself.
    std::function<void(WaitCase&, const std::function<void()>& inside)> open = nullptr;
    // The wait is in the window's own start, before the print runs: a cancel
    // there ends no job on the board, none having begun.
    bool beforeTheJob = false;
};

// The registered roads, by their rows' sites.
inline std::map<std::string, Road>& Roads() {
    static std::map<std::string, Road> roads;
    return roads;
}

struct RoadRegistration {
    RoadRegistration(const char* site, Road road) { Roads().emplace(site, std::move(road)); }
};

// What the operator and the board show of a wait, read off the main window
// and the stand-in of a fixture (its `frame` and `sim`).
template <class Fixture>
class BoardWaitChecks : public Fixture {
public:
    using Fixture::Fixture;

    // The status bar's message and the field that tells of a board that
    // does not answer, as the operator reads them together.
    std::string StatusBar() const {
        std::string text = this->frame->statusBar()->currentMessage().toStdString();
        if (this->frame->BoardField() != nullptr && !this->frame->BoardField()->isHidden())
            text += " " + this->frame->BoardField()->text().toStdString();
        return text;
    }
    // What the wait itself says: the status bar's message, and the board
    // field where it names the step asked. The field's bare "does not
    // answer" is left out: the fixtures' fast clock can raise it while the
    // board still answers, before the wait was come to.
    std::string WaitSays() const {
        std::string text = this->frame->statusBar()->currentMessage().toStdString();
        if (this->frame->BoardField() != nullptr && !this->frame->BoardField()->isHidden()) {
            const std::string field = this->frame->BoardField()->text().toStdString();
            if (field != platform::LoadStringRes(kBoardNotAnsweringText)) text += " " + field;
        }
        return text;
    }
    std::string StateWord() const { return this->frame->StateField()->text().toStdString(); }
    bool PrintEnded() const {
        return !this->frame->Road()->Threads().Running() && !this->frame->Road()->Threads().Busy();
    }
    std::size_t FramesMatching(const std::function<bool(const boardsim::SimFrame&)>& match, std::size_t from) {
        const std::vector<boardsim::SimReceivedFrame> frames = this->sim->Frames(0);
        std::size_t n = 0;
        for (std::size_t i = from; i < frames.size(); ++i) n += !frames[i].crcError && match(frames[i].bytes);
        return n;
    }
    // Ready, or offline with its word (also while the program resets a
    // silent board: the state field reads offline then).
    bool InAKnownEnd() const {
        return this->frame->MachineState() == MS_READY || StateWord() == platform::LoadStringRes(TXT_OFFLINE);
    }
    // The board was told that the job ends: the print's stop and the end of
    // the job, after the frame numbered `from`.
    bool BoardToldTheJobEnds(std::size_t from) {
        return FramesMatching(MainFrame(kOpStopPrint), from) > 0 && FramesMatching(MainFrame(kOpEndPrint), from) > 0;
    }
};

// A sample model as shipped in the main window, on the stand-in playing its
// board, with the trap in the stand-in's firmware.
class WaitCase : public BoardWaitChecks<sample_model_test::SampleModelFixture> {
public:
    using SampleModelFixture::AllBoxes;
    using SampleModelFixture::boxes;
    using SampleModelFixture::frame;
    using SampleModelFixture::home;
    using SampleModelFixture::model;
    using SampleModelFixture::param;
    using SampleModelFixture::sim;

    // The model chosen (its file, "KyoceraKJ4A_CMYK.ini"), the road's store,
    // the stand-in, the trap, the window.
    void Start(const std::string& modelFile, const Road& road) {
        ChooseModel(modelFile.c_str());
        if (road.store) road.store(*param);
        param->InvalidateLookupCaches();
        StartStandIn();
        if (HasFatalFailure()) return;
        trap = std::make_shared<SilenceAt>(*sim, model);
        sim->SetInterpreter(trap);
        StartProgram();
    }

    // A job of the model's colours at the resolution of one of its print
    // modes whose lines the heads lay, written to the program's home; its
    // path.
    std::string WriteModelJob(const std::string& name, int rows, int bytesPerRow = 60) {
        int dpi = 0;
        for (int d : {720, 600, 400, 1200, 360, 300, 540})
            if (param->FindPrintModeByResolution(d, d) >= 0 && HeadsLayLinesAt(d, param->PrinterResolution)) {
                dpi = d;
                break;
            }
        EXPECT_GT(dpi, 0) << "no print mode prints a square resolution";
        const std::string path = home.Home() + "/" + name;
        sample_model_test::WriteJob(
            path, sample_model_test::JobRaster{dpi, dpi, param->ColorNo - param->WhiteColorNo, rows, bytesPerRow});
        return path;
    }

    // File > Open adds the job, its row is selected, Print pressed; the
    // print then runs on its own. Empty when it started, else what the
    // program said.
    std::string StartPrint(const std::string& path) {
        CTaskView& view = *frame->m_pTaskView;
        const std::size_t row = view.Tasks().size();
        if (!frame->GetActiveDocument()->AddRipFile(path, false)) return "not opened";
        if (view.Tasks().size() != row + 1) return "no task row";
        view.SelectTaskRow(static_cast<int>(row) + 1);
        task = view.Tasks()[row].get();
        frame->OnPrintStart();
        if (frame->PrintTasks()->RunningTask() != task ||
            (!frame->Road()->Threads().Running() && !boxes.Shown().empty()))
            return "refused: " + AllBoxes();
        return std::string();
    }

    // Waits for the trap to spring (and for `also`, when given).
    ::testing::AssertionResult TrapSprung(const std::function<bool()>& also = nullptr, int boundMs = 240000) {
        if (stelmar_test::ProcessEventsUntil([&] { return trap->Sprung() && (!also || also()); }, boundMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the road did not come to its wait: the machine reads " << StateWord()
                                             << " (" << int(frame->MachineState()) << "), boxes: " << AllBoxes();
    }

    // Presses a step whose wait runs on the window's thread, pumping its
    // events: the step returns only once its wait ended, so the sweep's acts
    // at the wait (atTheWait: the status bar read while the board is silent,
    // then the ending) run inside the wait, from its pump, once the trap
    // sprung. A wait that ended by its own bound before (the board still
    // silent) gets them once the step returned. Notes how long the step went
    // on after the acts. Up to the command the trap waits for, the step runs
    // on the real clock: its queries before (the lift's position, a motor's
    // count) have bounds of a second, which a loaded machine outruns on the
    // fixture's fast clock; its wait runs on the fast clock again from the
    // trap on.
    void Press(const std::function<void()>& step) {
        acted = false;
        bool acting = false;
        QElapsedTimer sinceActs;
        QTimer look;
        std::optional<platform::ScopedClockScale> realClock;
        realClock.emplace(1.0);
        look.setInterval(stelmar_test::kWaitTickMs);
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (acting || !trap->Sprung()) return;
            realClock.reset();
            acting = true;
            look.stop();
            if (atTheWait) atTheWait();
            acted = true;
            sinceActs.start();
        });
        look.start();
        step();
        look.stop();
        realClock.reset();
        stepWentOnMs = acted ? sinceActs.elapsed() : 0;
    }

    // Opens the modal dialog of the class named with the main window's
    // command (its menu item), calls `inside` in the dialog's own loop, and
    // closes the dialog as its close box does (with what it holds stored
    // nowhere). False when the command opened no such dialog.
    bool InDialog(int command, const char* className, const std::function<void(QDialog&)>& inside) {
        bool ran = false;
        QTimer look;
        look.setInterval(stelmar_test::kWaitTickMs);
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (ran || !shown || !shown->isVisible()) return;
            if (!shown->inherits(className)) {
                // Another window in front: the road does not lead there.
                ADD_FAILURE() << "the command opened " << shown->metaObject()->className() << ", not "
                              << className;
                shown->done(QDialog::Rejected);
                return;
            }
            look.stop();
            ran = true;
            window = shown;
            inside(*shown);
            window = nullptr;
            if (shown->isVisible()) shown->done(QDialog::Rejected);
        });
        look.start();
        if (!frame->TriggerCommand(command)) return false;
        look.stop();
        return ran;
    }

    // The dialog InDialog holds open.
    QDialog* window = nullptr;
    // The acts the sweep makes at a wait a window's step runs (see Press).
    std::function<void()> atTheWait;
    bool acted = false;
    qint64 stepWentOnMs = 0;

    // The hot folder on, for a road that drops its file there.
    void HotFolder() { hot = std::make_unique<sample_model_test::HotFolderOn>(*frame, *param, home.Home() + "/hot"); }

    std::shared_ptr<SilenceAt> trap;
    TaskItem* task = nullptr;  // the task a road printed from the window
    std::unique_ptr<sample_model_test::HotFolderOn> hot;
};

}  // namespace board_wait_sweep
