// A start no operator pressed waits while the last print is in its final
// steps; meanwhile the operator goes on working. Every unattended start (a
// hot-folder file, a loop print, a batch print asked for in the loop
// window) against every move the operator makes while it waits: another
// row clicked, the start's own row deleted, the printer model switched and
// switched back in the system sheet, a dialog opened and closed, a second
// unattended start queued behind the first. Through the main window on the
// board stand-in.
//
// Each case ends in exactly the prints asked for, each of its own task,
// with true history lines: a start prints what it was made for, never the
// row selected when it is taken; a start whose task the operator deleted is
// refused with a message and prints nothing, and the hot folder asks
// nothing about a file that never printed.

#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "FramePrintFixture.h"
#include "HeldLampBox.h"
#include "PrintStartSweepSupport.h"
#include "SystemSheetHand.h"
#include "config/HotFolderSettings.h"
#include "jobs/HistoryRecord.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/FrameCommands.h"
#include "shell/FrameGlobals.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintRoad.h"
#include "shell/PrintStart.h"
#include "shell/PrintThreads.h"
#include "shell/RepeatPrint.h"
#include "ui/common/CSetupPropertySheet.h"
#include "ui/machine/CSystemSettingBasic.h"

namespace {

namespace fs = std::filesystem;
using namespace print_road_test;
using stelmar_test::ProcessEventsUntil;

constexpr int kWaitingSweepBoundMs = 240000;

enum class Source { HotFolder, Loop, Batch };
enum class WaitingMove { SelectOther, DeleteItsRow, SwitchModel, OpenCloseDialog, SecondStart };

struct WaitCase {
    Source source;
    WaitingMove move;
};

const char* NameOf(Source s) {
    switch (s) {
        case Source::HotFolder: return "HotFolder";
        case Source::Loop: return "Loop";
        case Source::Batch: return "Batch";
    }
    return "";
}

const char* NameOf(WaitingMove m) {
    switch (m) {
        case WaitingMove::SelectOther: return "AnotherRowClicked";
        case WaitingMove::DeleteItsRow: return "ItsRowDeleted";
        case WaitingMove::SwitchModel: return "ModelSwitchedAndBack";
        case WaitingMove::OpenCloseDialog: return "DialogOpenedAndClosed";
        case WaitingMove::SecondStart: return "SecondStartBehind";
    }
    return "";
}

class FrameWaitingStartSweep : public FramePrintFixture, public ::testing::WithParamInterface<WaitCase> {
protected:
    FrameWaitingStartSweep() : FramePrintFixture(SetUpStartSweepMachine) {
        CGlobalParam& p = *param;
        {
            // As the settings sheet stores them: the hot-folder thread runs.
            const auto lock = HotFolderSettings::Lock();
            p.AutoDetectFileOrderByTime = 0;
            p.AutoDetectFileJustOpen = 0;
            p.AutoDetectKeepFileWhenCancel = 0;
        }
        frame->show();
    }
    ~FrameWaitingStartSweep() override {
        g_bHotFolderQuit = 1;
        if (frame && frame->Road()) frame->Road()->Stop();
        frame.reset();
    }

    Source source() const { return GetParam().source; }
    WaitingMove move() const { return GetParam().move; }
    PrintThreads& Threads() { return frame->Road()->Threads(); }
    CTaskView& View() { return *frame->m_pTaskView; }
    // The second unattended start of the case: a loop behind a hot-folder
    // file, a hot-folder file behind the others.
    bool Uses(Source s) const {
        if (source() == s) return true;
        if (move() != WaitingMove::SecondStart) return false;
        return s == (source() == Source::HotFolder ? Source::Loop : Source::HotFolder);
    }

    std::string JobPath(const std::string& name) const { return home.Home() + "/" + name; }
    int AddFile(const std::string& name) {
        const std::string path = JobPath(name);
        WriteJobFile(path, param->ColorNo - param->WhiteColorNo, 60, 60, 720, 720);
        EXPECT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
        return static_cast<int>(View().Tasks().size());
    }
    int RowOfName(const std::string& name) {
        for (size_t i = 0; i < View().Tasks().size(); ++i)
            if (HistoryFileName(View().Tasks()[i]->m_strRipPath) == name) return static_cast<int>(i) + 1;
        return 0;
    }

    void Prepare() {
        if (Uses(Source::Batch)) {
            param->PrinterSeries = "ZRN";  // the series whose grid merges rows
            View().UpdateSelectionMode();
            AddFile("a.prt");
            AddFile("b.prt");
            View().Grid()->selectAll();
            View().MergeTasks();
            param->PrinterSeries = "";
            View().UpdateSelectionMode();
            ASSERT_TRUE(View().Tasks().back()->m_bGroup);
            groupName = HistoryFileName(View().Tasks().back()->m_strRipPath);
        }
        if (Uses(Source::Loop)) AddFile("loop.prt");
        AddFile("other.prt");
        AddFile("job.prt");
        if (Uses(Source::HotFolder)) {
            hotFolder = home.Home() + "/hot";
            fs::create_directories(hotFolder);
            {
                const auto lock = HotFolderSettings::Lock();
                param->AutoDetectFilePrintPath = hotFolder;
                param->AutoDetectFilePrintIfUse = 1;
            }
            frame->Road()->SetFrameCommandSender([this](int code, intptr_t arg) {
                const int result = frame->SendFrameCommand(code, arg);
                if (code == FRAMECMD_PRINT && result == FRAMEPRINT_BUSY) ++hotBusy;
                return result;
            });
        }
        if (Uses(Source::Loop)) {
            frame->Road()->SetUiRunner([this](const std::function<void()>& action) {
                frame->RunOnUiThread(action);
                ++loopAsks;
            });
        }
    }

    // The names the case's prints must carry, the first print's aside.
    std::vector<std::string> OwnNames() const {
        std::vector<std::string> names;
        if (Uses(Source::HotFolder)) names.push_back("hot.prt");
        if (Uses(Source::Loop)) names.push_back("loop.prt");
        if (Uses(Source::Batch)) names.push_back(groupName);
        return names;
    }
    std::string SourceName() const {
        switch (source()) {
            case Source::HotFolder: return "hot.prt";
            case Source::Loop: return "loop.prt";
            case Source::Batch: return groupName;
        }
        return "";
    }

    void Ask(Source s) {
        switch (s) {
            case Source::HotFolder: {
                const std::string written = JobPath("hot.prt");
                WriteJobFile(written, param->ColorNo - param->WhiteColorNo, 60, 60, 720, 720);
                fs::last_write_time(written, fs::file_time_type::clock::now() - std::chrono::seconds(10));
                hotFile = hotFolder + "/hot.prt";
                fs::rename(written, hotFile);
                // Waiting: the window answered its print command busy.
                ASSERT_TRUE(ProcessEventsUntil([&] { return hotBusy > 0; }, kWaitingSweepBoundMs)) << "the file waits";
                break;
            }
            case Source::Loop: {
                View().SelectTaskRow(RowOfName("loop.prt"));
                frame->Road()->Repeat().StartLoopPrint();
                // Waiting: the loop has begun its copy and asked the window
                // again since.
                ASSERT_TRUE(ProcessEventsUntil([&] { return g_nLoopPrintCounter >= 1; }, kWaitingSweepBoundMs));
                const int asked = loopAsks;
                ASSERT_TRUE(ProcessEventsUntil([&] { return loopAsks > asked + 1; }, kWaitingSweepBoundMs))
                    << "the copy waits";
                break;
            }
            case Source::Batch:
                View().SelectTaskRow(RowOfName(groupName));
                frame->OnFrameCommand(FRAMECMD_BATCH_PRINT, 0);
                ASSERT_TRUE(frame->Road()->Start().StartPending()) << "the batch waits";
                break;
        }
        View().SelectTaskRow(RowOfName("job.prt"));
    }

    // The system sheet, opened from the menu; `inside` runs while it shows.
    void WithSystemSheet(const std::function<void(CSetupPropertySheet&)>& inside) {
        // The machine's settings as its files keep them: the sheet's close
        // reads the store back from them.
        param->SaveBoardParam();
        param->SaveParam();
        ASSERT_TRUE(print_road_test::WithSystemSheet(*frame, inside)) << "the system sheet showed";
    }

    void MakeMove() {
        switch (move()) {
            case WaitingMove::SelectOther:
                View().Grid()->selectRow(RowOfName("other.prt") - 1);
                break;
            case WaitingMove::DeleteItsRow:
                View().SelectTaskRow(RowOfName(SourceName()));
                View().OnDeleteTask();
                ASSERT_EQ(RowOfName(SourceName()), 0) << "the row went";
                View().Grid()->selectRow(RowOfName("other.prt") - 1);
                break;
            case WaitingMove::SwitchModel: {
                const QString model = QString::fromStdString(param->CurrentPrinterName());
                WithSystemSheet([&](CSetupPropertySheet& sheet) {
                    switchedAway = print_road_test::SwitchAwayAndBack(sheet, model, *param);
                });
                EXPECT_TRUE(switchedAway) << "the model was switched";
                EXPECT_EQ(param->CurrentPrinterName(), model.toStdString()) << "and switched back";
                View().Grid()->selectRow(RowOfName("other.prt") - 1);
                break;
            }
            case WaitingMove::OpenCloseDialog:
                WithSystemSheet([](CSetupPropertySheet&) {});
                View().Grid()->selectRow(RowOfName("other.prt") - 1);
                break;
            case WaitingMove::SecondStart:
                Ask(source() == Source::HotFolder ? Source::Loop : Source::HotFolder);
                break;
        }
    }

    bool Settled(size_t lines) {
        // The month's file is read only once the print thread has ended
        // (each read resolves the program's folders afresh), and the thread
        // is asked again after it: its line comes before its end.
        if (Threads().Busy() || HistoryLines().size() < lines || Threads().Busy()) return false;
        if (frame->Road()->Start().StartPending() || frame->MachineState() != MS_READY) return false;
        if (Uses(Source::Loop) && frame->Road()->Repeat().Running()) return false;
        if (Uses(Source::HotFolder) && fs::exists(hotFile)) return false;
        if (move() == WaitingMove::DeleteItsRow && !ToldGone()) return false;
        return true;
    }
    bool ToldGone() {
        for (const std::string& text : boxes.Shown())
            if (text.rfind(PrintStart::kTaskGone, 0) == 0) return true;
        return false;
    }

    std::string hotFolder;
    std::string hotFile;
    std::string groupName;
    std::atomic<int> hotBusy{0};
    std::atomic<int> loopAsks{0};
    bool switchedAway = false;
};

TEST_P(FrameWaitingStartSweep, TheWaitingStartPrintsItsOwnTaskWhateverTheOperatorDid) {
    Prepare();
    if (HasFatalFailure()) return;
    const size_t before = HistoryLines().size();
    const bool gone = move() == WaitingMove::DeleteItsRow;
    const size_t prints = gone ? 0 : OwnNames().size();
    const size_t expected = before + 1 + prints;

    HeldLampBox lamp;
    View().SelectTaskRow(RowOfName("job.prt"));
    frame->OnPrintStart();
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassCount() >= 1; }, kWaitingSweepBoundMs));
    sim->CorruptMessageCrc(1, kBoardLampStatus);
    ASSERT_TRUE(ProcessEventsUntil([&] { return lamp.Held(); }, kWaitingSweepBoundMs)) << "the final steps hold";
    Ask(source());
    if (HasFatalFailure()) return;
    MakeMove();
    if (HasFatalFailure()) return;
    lamp.Release();
    ASSERT_TRUE(ProcessEventsUntil([&] { return Settled(expected); }, kWaitingSweepBoundMs)) << [&] {
        std::string told = std::to_string(HistoryLines().size() - before) + " new history lines;";
        for (const std::string& text : boxes.Shown()) told += " box: " + text;
        return told;
    }();

    const std::vector<std::string> lines = HistoryLines();
    ASSERT_EQ(lines.size(), expected) << "exactly the prints asked for";
    EXPECT_NE(lines[before].find("job.prt"), std::string::npos) << lines[before];
    std::vector<std::string> printed;
    for (size_t i = before; i < lines.size(); ++i) {
        EXPECT_TRUE(PrintedWhole(lines[i])) << lines[i];
        EXPECT_EQ(lines[i].find("other.prt"), std::string::npos) << "the clicked row never prints: " << lines[i];
        if (i > before) printed.push_back(lines[i]);
    }
    if (!gone) {
        for (const std::string& name : OwnNames()) {
            const auto its = std::count_if(printed.begin(), printed.end(), [&](const std::string& line) {
                return line.find(">" + name + ">") != std::string::npos || line.find(name) != std::string::npos;
            });
            EXPECT_EQ(its, 1) << name << " printed once";
        }
    }
    EXPECT_EQ(ToldGone(), gone) << "a start whose task is gone is refused with a message";
    for (const std::string& text : boxes.Shown())
        EXPECT_NE(text, platform::LoadStringRes(kStrDeleteFailedFile)) << "no question about a file";
    EXPECT_FALSE(platform::UiNestingDepth() > 0);
}

std::vector<WaitCase> AllWaitCases() {
    std::vector<WaitCase> cases;
    for (Source s : {Source::HotFolder, Source::Loop, Source::Batch})
        for (WaitingMove m : {WaitingMove::SelectOther, WaitingMove::DeleteItsRow, WaitingMove::SwitchModel, WaitingMove::OpenCloseDialog,
                       WaitingMove::SecondStart})
            cases.push_back({s, m});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SourcesByMoves, FrameWaitingStartSweep, ::testing::ValuesIn(AllWaitCases()),
                         [](const auto& info) {
                             return std::string(NameOf(info.param.source)) + NameOf(info.param.move);
                         });

}  // namespace
