// Every source of a print start against every phase of the print before it,
// through the main window on the board stand-in: Print (the shortcut bar's
// print item, past the toolbar's enable rule), the board's start key (frame
// command 1428 as the status thread posts it), the hot folder, a queue job
// from the printer-driver plug-in, a loop print and a batch print, each
// while the print before prints, while its final steps run with their lamp
// box open (the start comes inside the box's own loop), while they run
// without a box, while the window closes, and with the machine ready.
//
// Each case ends in exactly the prints asked for, each printed whole, and
// the operator reads why a start was not taken: the gate's text while the
// machine prints, a word on the status bar while the last print ends. A
// start no operator pressed is not refused meanwhile: it waits, off the
// user-interface thread, and prints once. After a close nothing starts.

#include <dlfcn.h>

#include <QAction>
#include <QMessageBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FramePrintBoxes.h"
#include "FramePrintFixture.h"
#include "PrintStartSweepSupport.h"
#include "TestPaths.h"
#include "config/HotFolderSettings.h"
#include "engine/load/RipFileHeader.h"
#include "jobs/HistoryMonthFile.h"
#include "jobs/HistoryRecord.h"
#include "jobs/PreviewFixture.h"
#include "plugin/DriverMessageCode.h"
#include "plugin/OemPRINTER.h"
#include "shell/CRipSetDlg.h"
#include "shell/CStateView.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/DriverJobIntake.h"
#include "shell/DriverJobService.h"
#include "shell/FrameCommands.h"
#include "shell/FrameGlobals.h"
#include "shell/HotFolder.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintRoad.h"
#include "shell/PrintStart.h"
#include "shell/PrintThreads.h"
#include "shell/RepeatPrint.h"

namespace {

namespace fs = std::filesystem;
using namespace print_road_test;
using stelmar_test::ProcessEventsUntil;

constexpr int kStartSweepBoundMs = 240000;

enum class Phase { Printing, FinalStepsBox, FinalSteps, Closing, Ready };

struct SweepCase {
    Source source;
    Phase phase;
};

const char* NameOf(Phase p) {
    switch (p) {
        case Phase::Printing: return "WhilePrinting";
        case Phase::FinalStepsBox: return "InTheFinalStepsBox";
        case Phase::FinalSteps: return "DuringTheFinalSteps";
        case Phase::Closing: return "WhileClosing";
        case Phase::Ready: return "WhenReady";
    }
    return "";
}

// The prints the source gives: the operator's start (Print, the start key)
// prints only when nothing holds it; a start no operator pressed waits and
// prints once the print before has ended; a batch print asked for while the
// machine prints is refused by the gate, one asked for during the final
// steps waits; after a close nothing prints.
int PrintsOf(Source s, Phase p) {
    if (p == Phase::Ready) return 1;
    if (p == Phase::Closing) return 0;
    switch (s) {
        case Source::Print:
        case Source::StartKey:
            return 0;
        case Source::Batch:
            return p == Phase::Printing ? 0 : 1;
        default:
            return 1;
    }
}

class FramePrintStartSweep : public FramePrintFixture, public ::testing::WithParamInterface<SweepCase> {
protected:
    FramePrintStartSweep() : FramePrintFixture(SetUpStartSweepMachine) {
        // The plug-in finds the program's window by its title.
        frame->setWindowTitle(" Stelmar for sweep");
        frame->show();
    }
    ~FramePrintStartSweep() override {
        if (operatorHand) operatorHand->stop();
        if (frame && frame->findChild<DriverJobService*>())
            if (const auto job = frame->findChild<DriverJobService*>()->Intake().Job()) job->Cancel();
        g_bHotFolderQuit = 1;
        if (frame && frame->Road()) frame->Road()->Stop();
        // The queue's job ends once the window it was sent to is gone.
        frame.reset();
        queue.reset();
    }

    Source source() const { return GetParam().source; }
    Phase phase() const { return GetParam().phase; }
    PrintThreads& Threads() { return frame->Road()->Threads(); }
    CTaskView& View() { return *frame->m_pTaskView; }

    int AddFile(const std::string& name, int rows) {
        const std::string path = home.Home() + "/" + name;
        WriteJobFile(path, param->ColorNo - param->WhiteColorNo, 60, rows, 720, 720);
        EXPECT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
        return static_cast<int>(View().Tasks().size());
    }
    // A group of two small files, printed as one job by the batch print.
    void MakeGroup() {
        param->PrinterSeries = "ZRN";  // the series whose grid merges rows
        View().UpdateSelectionMode();
        AddFile("a.prt", 60);
        AddFile("b.prt", 60);
        View().Grid()->selectAll();
        View().MergeTasks();
        param->PrinterSeries = "";
        View().UpdateSelectionMode();
        groupRow = static_cast<int>(View().Tasks().size());
        ASSERT_TRUE(View().Tasks().back()->m_bGroup);
    }

    // What each source needs before the phase.
    void Prepare() {
        if (source() == Source::Batch) MakeGroup();
        // The smallest job that still prints a few passes.
        jobRow = AddFile("job.prt", 60);
        View().SelectTaskRow(jobRow);
        if (source() == Source::HotFolder) {
            hotFolder = home.Home() + "/hot";
            fs::create_directories(hotFolder);
            {
                // As the settings sheet stores them: the hot-folder thread runs.
                const auto lock = HotFolderSettings::Lock();
                param->AutoDetectFilePrintPath = hotFolder;
                param->AutoDetectFileOrderByTime = 0;
                param->AutoDetectFileJustOpen = 0;
                param->AutoDetectKeepFileWhenCancel = 0;
                param->AutoDetectFilePrintIfUse = 1;
            }
            frame->Road()->SetFrameCommandSender([this](int code, intptr_t arg) {
                const int result = frame->SendFrameCommand(code, arg);
                if (code == FRAMECMD_PRINT && result == FRAMEPRINT_BUSY) ++held;
                return result;
            });
        }
        if (source() == Source::QueueJob) {
            queue = std::make_unique<QueueClient>();
            ASSERT_TRUE(queue->Loaded()) << ::dlerror();
            DriverJobIntake& intake = frame->findChild<DriverJobService*>()->Intake();
            frame->SetMessageHandler(kDriverMessageName, [this, &intake](const platform::WindowMessage& m) {
                const int64_t answer = intake.OnDriverMessage(m.wParam, m.lParam);
                if (m.lParam == kDriverFirstBlock && answer == kDriverAnswerBusy) ++held;
                return answer;
            });
            // The operator confirms the job's settings window once it shows.
            operatorHand = std::make_unique<QTimer>();
            QObject::connect(operatorHand.get(), &QTimer::timeout, [this] {
                auto* window = frame->findChild<CRipSetDlg*>();
                if (window && window->isVisible()) window->OnOK();
            });
            operatorHand->start(20);
        }
        if (source() == Source::Loop) {
            frame->Road()->SetUiRunner([this](const std::function<void()>& action) {
                frame->RunOnUiThread(action);
                ++held;
            });
        }
    }

    // The source's start, as it comes.
    void Act() {
        switch (source()) {
            case Source::Print:
                frame->ApplyCommandRules();
                printOffered = frame->Action(ID_PRINT_START)->isEnabled();
                frame->OnShortcutNotify(5, 0);
                frame->OnShortcutNotify(1, 0);
                break;
            case Source::StartKey:
                frame->OnFrameCommand(FRAMECMD_PRINT, 0);
                break;
            case Source::HotFolder: {
                const std::string written = home.Home() + "/hot.prt";
                WriteJobFile(written, param->ColorNo - param->WhiteColorNo, 60, 60, 720, 720);
                fs::last_write_time(written, fs::file_time_type::clock::now() - std::chrono::seconds(10));
                hotFile = hotFolder + "/hot.prt";
                fs::rename(written, hotFile);
                break;
            }
            case Source::QueueJob:
                queue->Send(QueueStream(param->ColorNo - param->WhiteColorNo, 60, 60, 720));
                if (phase() == Phase::Closing) {
                    EXPECT_TRUE(ProcessEventsUntil([&] { return queue->Done(); }, kStartSweepBoundMs));
                }
                break;
            case Source::Loop:
                frame->Road()->Repeat().StartLoopPrint();
                break;
            case Source::Batch:
                View().SelectTaskRow(groupRow);
                frame->OnFrameCommand(FRAMECMD_BATCH_PRINT, 0);
                View().SelectTaskRow(jobRow);
                break;
            case Source::WorkbenchTest:
            case Source::ToolbarTest:
                ADD_FAILURE() << "a test print is no start of this sweep";
                break;
        }
        toldWhy = TellsWhy();
        // During the final steps a start no operator pressed has asked and
        // was answered busy before they end.
        const bool asks = source() == Source::HotFolder || source() == Source::QueueJob ||
                          source() == Source::Loop;
        if (asks && (phase() == Phase::FinalSteps || phase() == Phase::FinalStepsBox)) {
            EXPECT_TRUE(ProcessEventsUntil([&] { return held > 0; }, kStartSweepBoundMs)) << "asked while held";
        }
        acted = true;
    }

    // The print before, brought to the phase, and the source's start in it.
    void RunPhase() {
        const auto firstPrint = [this] {
            frame->OnPrintStart();
            ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassCount() >= 1; }, kStartSweepBoundMs));
        };
        const auto loseFinalLamp = [this] { sim->CorruptMessageCrc(1, kBoardLampStatus); };
        switch (phase()) {
            case Phase::Ready:
                Act();
                break;
            case Phase::Printing:
                model->HoldPassesAfter(1);
                firstPrint();
                ASSERT_TRUE(ProcessEventsUntil(
                    [&] { return model->PassesWaiting() >= 1 && frame->MachineState() == MS_PRINTING; },
                    kStartSweepBoundMs));
                Act();
                model->ReleasePasses();
                break;
            case Phase::FinalSteps: {
                HeldLampBox lamp;
                firstPrint();
                loseFinalLamp();
                ASSERT_TRUE(ProcessEventsUntil([&] { return lamp.Held(); }, kStartSweepBoundMs));
                Act();
                lamp.Release();
                ASSERT_TRUE(ProcessEventsUntil([&] { return !Threads().Busy(); }, kStartSweepBoundMs));
                break;
            }
            case Phase::FinalStepsBox: {
                RealLampBox lamp;
                lamp.Act([this](QMessageBox&) { Act(); });
                firstPrint();
                loseFinalLamp();
                ASSERT_TRUE(ProcessEventsUntil([&] { return lamp.Done(); }, kStartSweepBoundMs));
                break;
            }
            case Phase::Closing: {
                HeldLampBox lamp;
                firstPrint();
                loseFinalLamp();
                ASSERT_TRUE(ProcessEventsUntil([&] { return lamp.Held(); }, kStartSweepBoundMs));
                // The start comes while the close waits for the final steps,
                // which end once it came.
                // The close may also come back before it ran the window's
                // queue (a close held for later): the start is then run here,
                // and the releaser, bounded, never holds the test for ever.
                std::atomic<bool> giveUp{false};
                std::thread releaser([&] {
                    while (!acted && !giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    lamp.Release();
                });
                QTimer::singleShot(0, [this] { Act(); });
                closed = frame->close();
                const bool startCame = ProcessEventsUntil([&] { return acted.load(); }, kStartSweepBoundMs);
                giveUp = true;
                releaser.join();
                ASSERT_TRUE(startCame);
                break;
            }
        }
    }

    // Everything the case started has come to its end.
    bool Settled(size_t lines) {
        // The month's file is read only once the print thread has ended
        // (each read resolves the program's folders afresh), and the thread
        // is asked again after it: its line comes before its end.
        if (Threads().Busy() || HistoryLines().size() < lines || Threads().Busy()) return false;
        if (phase() == Phase::Closing) return true;
        if (frame->Road()->Start().StartPending() || frame->MachineState() != MS_READY) return false;
        switch (source()) {
            case Source::HotFolder:
                return !fs::exists(hotFile);
            case Source::QueueJob:
                return queue->Done();
            case Source::Loop:
                return !frame->Road()->Repeat().Running();
            default:
                return true;
        }
    }

    // What the operator reads at once when their start is not taken: the
    // gate's text while the machine prints, a word on the status bar while
    // the last print ends.
    bool TellsWhy() {
        const bool operatorStart = source() == Source::Print || source() == Source::StartKey;
        switch (phase()) {
            case Phase::Printing:
                return !(operatorStart || source() == Source::Batch) || GateRefused();
            case Phase::FinalSteps:
            case Phase::FinalStepsBox:
                if (operatorStart) return StatusBarSays(PrintStart::kFinalStepsRunning);
                if (source() == Source::Batch) return StatusBarSays(PrintStart::kBatchWaits);
                return true;
            default:
                return true;
        }
    }
    bool StatusBarSays(const char* text) {
        return ProcessEventsUntil([&] { return frame->statusBar()->currentMessage().toStdString() == text; });
    }
    bool GateRefused() {
        return ProcessEventsUntil([&] {
            return frame->m_pStateView->TransientText().toStdString() == platform::LoadStringRes(kStrInvalidOp);
        });
    }

    int jobRow = 0;
    int groupRow = 0;
    std::string hotFolder;
    std::string hotFile;
    std::unique_ptr<QueueClient> queue;
    std::unique_ptr<QTimer> operatorHand;
    std::atomic<int> held{0};
    std::atomic<bool> acted{false};
    bool closed = false;
    bool printOffered = true;
    bool toldWhy = false;
};

TEST_P(FramePrintStartSweep, EachStartPrintsWhatWasAskedAndTellsWhy) {
    Prepare();
    if (HasFatalFailure()) return;
    const size_t before = HistoryLines().size();
    const size_t expected = before + (phase() == Phase::Ready ? 0 : 1) + PrintsOf(source(), phase());
    RunPhase();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ProcessEventsUntil([&] { return Settled(expected); }, kStartSweepBoundMs))
        << HistoryLines().size() - before << " new history lines";

    const std::vector<std::string> lines = HistoryLines();
    EXPECT_EQ(lines.size(), expected) << "exactly the prints asked for";
    for (size_t i = before; i < lines.size(); ++i) EXPECT_TRUE(PrintedWhole(lines[i])) << lines[i];

    EXPECT_TRUE(toldWhy) << "the operator is told at once why the start was not taken";
    switch (phase()) {
        case Phase::Closing:
            EXPECT_TRUE(closed) << "the window closed";
            EXPECT_EQ(frame->Device(), nullptr) << "the board was released";
            if (source() == Source::QueueJob) {
                EXPECT_EQ(queue->Ended(), 0) << "the queue hears of the refusal";
            }
            if (source() == Source::HotFolder) {
                EXPECT_TRUE(fs::exists(hotFile)) << "the file waits for the next run";
            }
            break;
        default:
            break;
    }
    if (source() == Source::Print && phase() != Phase::Closing) {
        EXPECT_EQ(printOffered, phase() == Phase::Ready) << "Print shows disabled while a print runs or ends";
    }
    if (source() == Source::QueueJob && phase() != Phase::Closing) {
        EXPECT_EQ(queue->Ended(), 1);
    }
    EXPECT_FALSE(platform::UiNestingDepth() > 0);
    for (const std::string& text : boxes.Shown()) {
        EXPECT_EQ(text.find("作业未完整打印"), std::string::npos) << text;
        EXPECT_NE(text, platform::LoadStringRes(kStrDeleteFailedFile)) << "no file was taken for failed";
    }
}

std::vector<SweepCase> AllSweepCases() {
    std::vector<SweepCase> cases;
    for (Source s : {Source::Print, Source::StartKey, Source::HotFolder, Source::QueueJob, Source::Loop,
                     Source::Batch})
        for (Phase p : {Phase::Printing, Phase::FinalStepsBox, Phase::FinalSteps, Phase::Closing, Phase::Ready})
            cases.push_back({s, p});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SourcesByPhases, FramePrintStartSweep, ::testing::ValuesIn(AllSweepCases()),
                         [](const auto& info) {
                             return std::string(NameOf(info.param.source)) + NameOf(info.param.phase);
                         });

}  // namespace
