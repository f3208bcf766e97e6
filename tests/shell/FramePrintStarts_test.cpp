// Print starts through the main window on the board stand-in, one at a
// time: Print pressed while a print runs is refused at once by the gate and
// the job prints once; the board's start key while the last print's final
// lamp box is open is refused at once, and after OK on that box the next
// Print prints; a start never goes on after the window closed; and a close
// asked for while a box of a print's end is up is taken once the box closes,
// before a hot-folder file that waits meanwhile.

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>

#include "FramePrintBoxes.h"
#include "FramePrintFixture.h"
#include "TestPaths.h"
#include "config/HotFolderSettings.h"
#include "jobs/HistoryMonthFile.h"
#include "jobs/HistoryRecord.h"
#include "platform/qt/LanguageModule.h"
#include "shell/CStateView.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/FrameCommands.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintRoad.h"
#include "shell/PrintStart.h"
#include "shell/PrintThreads.h"
#include "shell/TestFamilyChoice.h"
#include "shell/TestPrintCommands.h"
#include "testprint/CTestFactroryBase.h"

namespace {

using namespace print_road_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

constexpr int kStrWidthOutOfRange = 209;
constexpr int kNotifyItemClicked = 1;
constexpr int kNotifyFolderChanged = 5;

// The month's history lines of a job file.
int HistoryLinesOf(const std::string& name) {
    std::ifstream in(HistoryMonthFile::PathFor(HistoryTime::Now()), std::ios::binary);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(">" + name + ">") != std::string::npos) ++n;
    return n;
}

class FramePrintStartsTest : public FramePrintFixture {
protected:
    using FramePrintFixture::FramePrintFixture;
    TaskItem* AddJob() {
        path = home.Home() + "/job.prt";
        WriteJobFile(path, param->ColorNo - param->WhiteColorNo, 60, 60, 720, 720);
        EXPECT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
        CTaskView& view = *frame->m_pTaskView;
        view.SelectTaskRow(1);
        return view.Tasks().empty() ? nullptr : view.Tasks()[0].get();
    }
    PrintThreads& Threads() { return frame->Road()->Threads(); }
    bool WaitThreadEnd() {
        const bool ended = ProcessEventsUntil([&] { return !Threads().Busy(); }, 300000);
        Threads().Join();
        DrainUiQueue();  // the cell updates it posted
        return ended;
    }
    bool StatusBarSays(const char* text, int boundMs = 20000) {
        return ProcessEventsUntil(
            [&] { return frame->statusBar()->currentMessage().toStdString() == text; }, boundMs);
    }
    bool BoxShown(const std::string& part) {
        for (const std::string& text : boxes.Shown())
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    // Print as the shortcut bar's print item presses it: past the toolbar's
    // enable rule, straight to the print start.
    void PressShortcutPrint() {
        frame->OnShortcutNotify(kNotifyFolderChanged, 0);
        frame->OnShortcutNotify(kNotifyItemClicked, 0);
    }
    // The V3 board's final steps: once the job prints, the next lamp answer
    // (the final steps' query) is lost and its box comes.
    void LoseTheFinalLampAnswer() {
        param->UVLampCtrl = 1;
        param->UvLampType = 0;
        ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassCount() >= 1; }, 60000));
        sim->CorruptMessageCrc(1, kBoardLampStatus);
        finalAnswerLost = true;
    }
    // The print's first lamp query (it restores the lamps' levels before the
    // first pass) goes unanswered too, as the stand-in's answer comes too
    // late on a loaded machine: its box comes before any pass.
    void LoseTheStartsLampAnswer() {
        param->UVLampCtrl = 1;
        param->UvLampType = 0;
        sim->CorruptMessageCrc(1, kBoardLampStatus);
    }
    // The box the final steps ask for, not one of the print's start.
    std::function<bool()> FinalBox() {
        return [this] { return finalAnswerLost.load(); };
    }

    std::string path;
    std::atomic<bool> finalAnswerLost{false};
};

// Print pressed while a print runs: the toolbar's Print shows disabled and
// takes no press, and the shortcut bar's print is refused at once by the
// gate with its text. The board is let go right after the press: a start
// that waited for the print would print the job a second time.
TEST_F(FramePrintStartsTest, PrintPressedWhileAPrintRunsIsRefusedAtOnceAndTheJobPrintsOnce) {
    TaskItem* task = AddJob();
    ASSERT_NE(task, nullptr);
    model->HoldPassesAfter(1);
    const uint64_t before = Threads().PrintsRun();
    ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_START));
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return model->PassesWaiting() >= 1 && frame->MachineState() == MS_PRINTING; }, 60000));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !frame->Action(ID_PRINT_START)->isEnabled(); }))
        << "Print shows disabled while the machine prints";
    EXPECT_FALSE(frame->TriggerCommand(ID_PRINT_START));

    QTimer::singleShot(50, [this] { model->ReleasePasses(); });
    PressShortcutPrint();
    EXPECT_EQ(Threads().PrintsRun(), before) << "the press returned while the print still ran";
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return frame->m_pStateView->TransientText().toStdString() == platform::LoadStringRes(kStrInvalidOp);
    })) << "the gate's refusal shows";
    ASSERT_TRUE(WaitThreadEnd());

    EXPECT_EQ(Threads().PrintsRun(), before + 1) << "the job printed once";
    EXPECT_EQ(task->m_nPrintedCount, 1);
    EXPECT_EQ(HistoryLinesOf("job.prt"), 1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return frame->Action(ID_PRINT_START)->isEnabled(); }))
        << "Print is offered again once the print has ended";
}

// The board's start key while the last print's final lamp box is open (the
// machine already shows ready): the key is refused at once, inside the
// box's loop, with a word on the status bar. OK on the box lets the print
// thread end: the machine is ready, and the next Print prints. So also when
// the print's start had a lamp box of its own (the board answered its first
// lamp query late), which the operator closed.
class FrameStartKeyTest : public FramePrintStartsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FrameStartKeyTest, TheStartKeyDuringTheFinalLampBoxIsRefusedAndTheNextPrintPrints) {
    TaskItem* task = AddJob();
    ASSERT_NE(task, nullptr);
    RealLampBox lamp;
    bool keyRefused = false;
    bool readyInBox = false;
    lamp.Act(
        [&](QMessageBox&) {
            readyInBox = frame->MachineState() == MS_READY;
            model->SendKey(1);
            keyRefused = StatusBarSays(PrintStart::kFinalStepsRunning);
        },
        FinalBox());
    if (GetParam()) LoseTheStartsLampAnswer();
    const uint64_t before = Threads().PrintsRun();
    frame->OnPrintStart();
    LoseTheFinalLampAnswer();
    ASSERT_TRUE(ProcessEventsUntil([&] { return lamp.Done(); }, 120000));
    EXPECT_TRUE(readyInBox) << "the box came with the machine showing ready";
    EXPECT_TRUE(keyRefused) << "the start key is refused at once while the box is open";
    ASSERT_TRUE(WaitThreadEnd());
    EXPECT_EQ(frame->MachineState(), MS_READY);
    EXPECT_EQ(Threads().PrintsRun(), before + 1) << "the key printed nothing";

    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->Action(ID_PRINT_START)->isEnabled(); }));
    ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_START));
    ASSERT_TRUE(WaitThreadEnd());
    EXPECT_EQ(Threads().PrintsRun(), before + 2) << "the next Print printed";
    EXPECT_TRUE(Threads().LastOutcome().printedWhole);
    EXPECT_EQ(task->m_nPrintedCount, 2);
    EXPECT_GE(lamp.Shown(), GetParam() ? 2 : 1) << "the lamp boxes of the print";
}

INSTANTIATE_TEST_SUITE_P(StartsLampAnswer, FrameStartKeyTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LostAtTheStart" : "OnTime"; });

// The window closes while Print is pressed during the last print's final
// steps (the close was asked for as the press came): the press is refused
// at once, the close waits for the final steps and releases the board, and
// nothing of the press goes on after it: no print, no box of a start that
// found the board gone.
TEST_F(FramePrintStartsTest, AStartPressedAsTheWindowClosesLeavesNothingAfterTheClose) {
    ASSERT_NE(AddJob(), nullptr);
    HeldLampBox lamp(FinalBox());
    const uint64_t before = Threads().PrintsRun();
    frame->OnPrintStart();
    LoseTheFinalLampAnswer();
    ASSERT_TRUE(ProcessEventsUntil([&] { return lamp.Held(); }, 120000));
    // The final steps end once the close has begun.
    std::thread releaser([&] {
        while (!frame->Road()->Stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lamp.Release();
    });
    bool closed = false;
    QTimer::singleShot(0, [&] { closed = frame->close(); });
    frame->OnPrintStart();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->Road()->Stopping(); }));
    releaser.join();
    EXPECT_TRUE(ProcessEventsUntil([&] { return closed; }, 120000)) << "the window closed";
    DrainUiQueue();  // whatever was still posted

    EXPECT_EQ(frame->Device(), nullptr) << "the board was released";
    EXPECT_EQ(Threads().PrintsRun(), before + 1) << "nothing printed after the close";
    EXPECT_FALSE(BoxShown(platform::LoadStringRes(kStrWidthOutOfRange)))
        << "no start went on with the board gone";
    EXPECT_FALSE(Threads().Busy());
}

// A box of a print's end (the final lamp box, asked for by the print
// thread) belongs to no window: the main window is not blocked by it, so a
// close request reaches it. Asked for while the box is up, the close waits
// for the box (the print thread waits for its answer) and is taken once the
// box is closed: the window closes, the status thread stops and the board is
// released.
TEST_F(FramePrintStartsTest, ACloseWhileABoxOfAPrintsEndIsUpIsTakenOnceTheBoxCloses) {
    ASSERT_NE(AddJob(), nullptr);
    RealLampBox lamp;
    bool windowBlocked = true;
    bool closeTakenInBox = true;
    bool toldWhen = false;
    lamp.Act([&](QMessageBox&) {
        windowBlocked = QGuiApplication::modalWindow() != nullptr;
        // A window a box blocks never hears of a close: ask only one that would.
        if (windowBlocked) return;
        const FreezeWatch watch("a close asked for inside the box", std::chrono::seconds(120));
        closeTakenInBox = frame->close();
        toldWhen = frame->statusBar()->currentMessage().toStdString() == CMainFrame::kCloseDeferred;
    }, FinalBox());
    frame->OnPrintStart();
    LoseTheFinalLampAnswer();
    ASSERT_TRUE(ProcessEventsUntil([&] { return lamp.Done(); }, 120000));
    EXPECT_FALSE(windowBlocked) << "the box blocks no window";
    EXPECT_FALSE(closeTakenInBox) << "not closed inside the box's loop";
    EXPECT_TRUE(toldWhen) << "the operator reads when the window closes";
    const FreezeWatch watch("the close after the box", std::chrono::seconds(120));
    EXPECT_TRUE(ProcessEventsUntil([&] { return frame->Device() == nullptr; }, 120000))
        << "the close was taken once the box was closed";
    EXPECT_FALSE(Threads().Busy());
    EXPECT_FALSE(frame->Machine().StatusThreadStarted()) << "the status thread stopped";
}

// A hot-folder file waits behind the final lamp box (the window answers its
// print "busy") when the operator asks to close the window (Alt+F4): the
// close is held back until the box is closed, and then taken before the
// waiting file's start. The window closes; the file did not print and stays
// in its folder for the next start, and no refusal of the close came.
TEST_F(FramePrintStartsTest, ACloseAskedWhileAHotFileWaitsBehindTheFinalBoxComesFirst) {
    ASSERT_NE(AddJob(), nullptr);
    const std::string folder = home.Home() + "/hot";
    std::filesystem::create_directories(folder);
    {
        // As the settings sheet stores them: the hot-folder thread runs.
        const auto lock = HotFolderSettings::Lock();
        param->AutoDetectFilePrintPath = folder;
        param->AutoDetectFileOrderByTime = 0;
        param->AutoDetectFileJustOpen = 0;
        param->AutoDetectFilePrintIfUse = 1;
    }
    std::atomic<int> busy{0};
    frame->Road()->SetFrameCommandSender([this, &busy](int code, intptr_t arg) {
        const int result = frame->SendFrameCommand(code, arg);
        if (code == FRAMECMD_PRINT && result == FRAMEPRINT_BUSY) ++busy;
        return result;
    });
    const std::string hotFile = folder + "/hot.prt";
    RealLampBox lamp;
    bool waited = false;
    bool closeHeldBack = false;
    lamp.Act([&](QMessageBox&) {
        // Written elsewhere a while ago, moved into the folder whole.
        const std::string written = home.Home() + "/hot.prt";
        WriteJobFile(written, param->ColorNo - param->WhiteColorNo, 60, 60, 720, 720);
        std::filesystem::last_write_time(
            written, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10));
        std::filesystem::rename(written, hotFile);
        waited = ProcessEventsUntil([&] { return busy > 0; }, 120000);
        const FreezeWatch watch("a close asked for inside the box", std::chrono::seconds(120));
        closeHeldBack = !frame->close() && frame->CloseDeferred();
    }, FinalBox());
    frame->OnPrintStart();
    LoseTheFinalLampAnswer();
    ASSERT_TRUE(ProcessEventsUntil([&] { return lamp.Done(); }, 120000));
    ASSERT_TRUE(waited) << "the file waited behind the box";
    ASSERT_TRUE(closeHeldBack) << "the close waits for the box";
    const auto refused = [&] {
        for (int state = 0; state < kMachineStateCount; ++state)
            if (BoxShown(CMainFrame::CloseRefusalText(static_cast<uint8_t>(state)).toStdString())) return true;
        return false;
    };
    const FreezeWatch watch("the close after the box", std::chrono::seconds(120));
    EXPECT_TRUE(ProcessEventsUntil([&] { return frame->Device() == nullptr || refused(); }, 120000));
    EXPECT_EQ(frame->Device(), nullptr) << "the window closed";
    EXPECT_FALSE(refused()) << "the close was not refused";
    EXPECT_EQ(HistoryLinesOf("hot.prt"), 0) << "the waiting file did not print";
    EXPECT_TRUE(std::filesystem::exists(hotFile)) << "the file stays in its folder";
    EXPECT_EQ(HistoryLinesOf("job.prt"), 1);
}

}  // namespace

namespace {

// The operator's Print prints the row selected as it was pressed: a row
// clicked while the start asks its door question does not print.
TEST_F(FramePrintStartsTest, PrintPrintsTheRowSelectedWhenPressedWhateverIsClickedDuringItsQuestion) {
    ASSERT_NE(AddJob(), nullptr);
    const std::string other = home.Home() + "/other.prt";
    WriteJobFile(other, param->ColorNo - param->WhiteColorNo, 60, 60, 720, 720);
    ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(other, false));
    CTaskView& view = *frame->m_pTaskView;
    view.SelectTaskRow(1);
    // The door query waits 500 ms of the program's clock for its answer:
    // at real speed a loaded machine still answers in time.
    platform::ScopedClockScale realTime{1};
    model->SetInput(32, 2, 5, 1);  // the door is open
    const std::string question = platform::LoadStringRes(4196);
    bool asked = false;
    const platform::MessageBoxHandler previous = platform::SetMessageBoxHandler(
        [&](const std::string& text, const std::string& caption, unsigned flags) {
            if (text != question) return previous(text, caption, flags);
            asked = true;
            view.Grid()->selectRow(1);  // the operator clicks the other row meanwhile
            return platform::IDYES;
        });
    frame->OnPrintStart();
    platform::SetMessageBoxHandler(previous);
    EXPECT_TRUE(asked) << "the door was asked about";
    ASSERT_TRUE(WaitThreadEnd());
    EXPECT_EQ(HistoryLinesOf("job.prt"), 1) << "the row selected at the press printed";
    EXPECT_EQ(HistoryLinesOf("other.prt"), 0) << "the row clicked during the question did not";
}

// A test print moves the carriage as a print does: while the last print's
// final steps run (the lamps still going down, the machine already showing
// ready), with or without their box open, every test print the layout has
// is refused at once with the same word as Print; once they have ended it
// prints.
class FrameTestPrintHoldTest : public FramePrintStartsTest, public ::testing::WithParamInterface<bool> {
protected:
    FrameTestPrintHoldTest() {
        frame->TestPrints().m_strGlyphFolder = stelmar_test::BinDir();
        frame->TestPrints().m_nRestMs = 0;
    }
    // Every test print of the main window, tried now: the types it refused.
    std::vector<int> TryEachTestPrint() {
        std::vector<int> refused;
        for (int type : {6, 8, 9, 5}) {
            const auto family =
                TestPrintCommands::CreateFactory(TestFamilyChoice::Choose(type, TestLayout::FromStore(*param)));
            if (!family || !family->Serves(type)) continue;  // the layout has no such pattern
            ++tried;
            if (!frame->TestPrints().Start(type)) refused.push_back(type);
            frame->TestPrints().Join();
            if (!StatusBarSays(PrintStart::kFinalStepsRunning)) untold.push_back(type);
        }
        return refused;
    }
    int tried = 0;
    std::vector<int> untold;
};

TEST_P(FrameTestPrintHoldTest, ATestPrintDuringTheFinalStepsIsRefusedAndPrintsAfterThem) {
    ASSERT_NE(AddJob(), nullptr);
    std::vector<int> refused;
    size_t passesDuring = 0;
    if (GetParam()) {
        RealLampBox lamp;
        lamp.Act([&](QMessageBox&) {
            const size_t before = model->Passes().size();
            refused = TryEachTestPrint();
            passesDuring = model->Passes().size() - before;
        }, FinalBox());
        frame->OnPrintStart();
        LoseTheFinalLampAnswer();
        ASSERT_TRUE(ProcessEventsUntil([&] { return lamp.Done(); }, 120000));
    } else {
        HeldLampBox lamp(FinalBox());
        frame->OnPrintStart();
        LoseTheFinalLampAnswer();
        ASSERT_TRUE(ProcessEventsUntil([&] { return lamp.Held(); }, 120000));
        const size_t before = model->Passes().size();
        refused = TryEachTestPrint();
        passesDuring = model->Passes().size() - before;
        lamp.Release();
        // The print thread leaves the held box before the box goes.
        ASSERT_TRUE(WaitThreadEnd());
    }
    ASSERT_TRUE(WaitThreadEnd());
    ASSERT_GT(tried, 0);
    EXPECT_EQ(static_cast<int>(refused.size()), tried) << "every test print was refused";
    EXPECT_TRUE(untold.empty()) << "the operator reads why";
    EXPECT_EQ(passesDuring, 0u) << "nothing printed meanwhile";
    EXPECT_EQ(frame->MachineState(), MS_READY);

    const size_t before = model->Passes().size();
    ASSERT_TRUE(frame->TriggerCommand(ID_NOZZLE_CHECK)) << "the toolbar's nozzle check is offered once the final steps ended";
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY && model->Passes().size() > before; },
                                   120000));
    frame->TestPrints().Join();
}

INSTANTIATE_TEST_SUITE_P(FinalSteps, FrameTestPrintHoldTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "WithTheirBox" : "Held"); });

// The heads' rows are the model's before the machine starts: the board's
// threads read them from then on.
class FramePrintStartsOneRowTest : public FramePrintStartsTest {
protected:
    FramePrintStartsOneRowTest()
        : FramePrintStartsTest([](CGlobalParam& p) {
              p.HeadHoleNo = 1;
              p.GroupNo = 1;
          }) {}
};

// A print whose step table cannot be built (fewer head rows than passes),
// started from the main window in Turkish: the box tells why in Turkish,
// with the rows and passes, and nothing is sent.
TEST_F(FramePrintStartsOneRowTest, AStepTableRefusalIsToldInTheLanguageInUse) {
    TaskItem* task = AddJob();
    ASSERT_NE(task, nullptr);
    platform::qt::LanguageModule turkish;
    ASSERT_TRUE(turkish.Load(stelmar_test::BinDir() + "/StResTur_x64.qm"));
    task->m_nPassValue = 4;
    ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_START));
    const std::string expected = "İş basılamıyor: bir geçişin kafa satırları (1) 4 geçiş için çok az.";
    EXPECT_TRUE(ProcessEventsUntil([&] { return BoxShown(expected); }, 60000)) << [&] {
        std::string all;
        for (const std::string& text : boxes.Shown()) all += "[" + text + "] ";
        return all;
    }();
    ASSERT_TRUE(WaitThreadEnd());
    EXPECT_EQ(model->PassCount(), 0u);
}

}  // namespace
