// The queue print (a group's members printed one after another, each a
// print of its own) through the main window on a sample model that offers
// it as shipped: KyoceraKJ4A_CMYK, of the "ZRN" series. Two tasks merged
// into a group from the task list's menu; Print on the group opens the loop
// window, whose "间断(硬介质)" with "等待手柄按键" starts the queue print: it
// prints the first member and waits for the go before the next. Meanwhile
// the operator goes on working: another row clicked, the group's row
// deleted, the printer model switched away and back, the system sheet
// opened and closed, a hot-folder file dropped, a job sent to the print
// queue, the carriage brought back from its flashing (Wash > Return). The go is then given ("手动", pressed until the next print comes).
//
// Each case ends in exactly the prints asked for, each of its own member,
// with true history lines and each member's printed count: the clicked row
// never prints; a deleted group prints nothing more and the box says why; a
// hot-folder file or a print-queue job waits until the queue is through and
// then prints (never between two members).

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PrintStartSweepSupport.h"
#include "SampleModelFixture.h"
#include "SystemSheetHand.h"
#include "config/HotFolderSettings.h"
#include "plugin/DriverMessageCode.h"
#include "shell/CRipSetDlg.h"
#include "shell/CTaskLoopSetup.h"
#include "shell/DriverJobIntake.h"
#include "shell/DriverJobService.h"
#include "shell/FrameGlobals.h"
#include "shell/PrintStart.h"
#include "shell/RepeatPrint.h"

namespace {

namespace fs = std::filesystem;
using namespace sample_model_test;
using print_road_test::HistoryLines;
using print_road_test::PrintedWhole;
using stelmar_test::ProcessEventsUntil;

constexpr int kQueuePrintBoundMs = 60000;  // a bound a loaded machine's prints stay inside

enum class QueueMove {
    SelectOther,
    DeleteItsRow,
    SwitchModel,
    OpenCloseDialog,
    SecondStart,
    QueueJobBehind,
    FlashReturned,
};

const char* NameOf(QueueMove m) {
    switch (m) {
        case QueueMove::SelectOther: return "AnotherRowClicked";
        case QueueMove::DeleteItsRow: return "ItsRowDeleted";
        case QueueMove::SwitchModel: return "ModelSwitchedAndBack";
        case QueueMove::OpenCloseDialog: return "DialogOpenedAndClosed";
        case QueueMove::SecondStart: return "HotFileBehind";
        case QueueMove::QueueJobBehind: return "QueueJobBehind";
        case QueueMove::FlashReturned: return "CarriageReturnedFromFlashing";
    }
    return "";
}

class FrameQueuePrint : public SampleModelFixture, public ::testing::WithParamInterface<QueueMove> {
protected:
    void SetUp() override {
        ChooseModel("KyoceraKJ4A_CMYK.ini");
        StartStandIn();
        if (HasFatalFailure()) return;
        StartProgram();
        if (HasFatalFailure()) return;
        frame->show();
    }
    void TearDown() override {
        g_bHotFolderQuit = 1;
        if (frame && frame->Road()) frame->Road()->Repeat().Stop();
    }

    CTaskView& View() { return *frame->m_pTaskView; }
    QueueMove move() const { return GetParam(); }

    // A job of the model's own resolution (its heads lay 600 lines an inch).
    std::string WriteJobFile(const std::string& name) {
        const std::string path = home.Home() + "/" + name;
        WriteJob(path, JobRaster{600, 600, param->ColorNo - param->WhiteColorNo, 120, 30});
        return path;
    }
    // File > Open.
    void Open(const std::string& name) {
        ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(WriteJobFile(name), false)) << name;
    }
    int RowOfName(const std::string& name) {
        for (size_t i = 0; i < View().Tasks().size(); ++i)
            if (HistoryFileName(View().Tasks()[i]->m_strRipPath) == name)
                return static_cast<int>(i) + 1;
        return 0;
    }

    // Rows 1 and 2 selected together (Ctrl+click), merged from the menu.
    void MergeTheFirstTwoRows() {
        QTableWidget* grid = View().Grid();
        ASSERT_EQ(grid->selectionMode(), QAbstractItemView::ExtendedSelection) << "the ZRN grid selects rows together";
        grid->clearSelection();
        for (int row : {0, 1})
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        std::unique_ptr<QMenu> menu = View().BuildContextMenu(1);
        QAction* merge = MenuCommand(menu.get(), CTaskView::ID_TASK_MERGE);
        ASSERT_NE(merge, nullptr) << "the menu offers the merge";
        ASSERT_TRUE(merge->isEnabled());
        merge->trigger();
        ASSERT_TRUE(View().Tasks().back()->m_bGroup);
        groupName = HistoryFileName(View().Tasks().back()->m_strRipPath);
    }

    // Print on the group opens the loop window; its queue print waits for
    // the handle key between members.
    void StartTheQueuePrint() {
        View().SelectTaskRow(RowOfName(groupName));
        // The menu's loop set-up of a group is greyed on this model (its
        // PrintVer is odd); Print on the group opens the loop window.
        std::unique_ptr<QMenu> menu = View().BuildContextMenu(RowOfName(groupName));
        QAction* setup = MenuCommand(menu.get(), CTaskView::ID_TASK_LOOP_SETUP);
        ASSERT_NE(setup, nullptr);
        EXPECT_FALSE(setup->isEnabled());
        MenuCommand(menu.get(), CTaskView::ID_TASK_PRINT)->trigger();
        loop = View().LoopDialog();
        ASSERT_NE(loop, nullptr);
        ASSERT_TRUE(loop->isVisible()) << "Print on a group opens the loop window";
        EXPECT_TRUE(boxes.Shown().empty()) << AllBoxes();
        ASSERT_TRUE(loop->CombineList()->isEnabled()) << "the ZRN series chooses how a group prints";
        ASSERT_TRUE(loop->WaitKeyBox()->isEnabled());
        loop->CombineList()->setCurrentIndex(0);  // "间断(硬介质)": the queue print
        loop->WaitKeyBox()->setChecked(true);
        loop->LoopButton()->click();
        ASSERT_TRUE(frame->Road()->Repeat().Running());
    }

    // The first member printed whole; the queue is between its members.
    void WaitForTheFirstMember(size_t before) {
        ASSERT_TRUE(ProcessEventsUntil(
            [&] {
                return HistoryLines().size() >= before + 1 && g_nLoopPrintCounter >= 2 &&
                       !frame->Road()->Threads().Busy();
            },
            kQueuePrintBoundMs))
            << HistoryLines().size() - before << " lines, " << AllBoxes();
    }

    void DropHotFile() {
        hotFolder = home.Home() + "/hot";
        fs::create_directories(hotFolder);
        const std::string written = WriteJobFile("hot.prt");
        fs::last_write_time(written, fs::file_time_type::clock::now() - std::chrono::seconds(10));
        hotFile = hotFolder + "/hot.prt";
        {
            // As the settings sheet stores them: the hot-folder thread runs.
            const auto lock = HotFolderSettings::Lock();
            param->AutoDetectFilePrintPath = hotFolder;
            param->AutoDetectFilePrintIfUse = 1;
        }
        fs::rename(written, hotFile);
        // Taken in: its row was added (it waits for the queue).
        ASSERT_TRUE(ProcessEventsUntil([&] { return RowOfName("hot.prt") > 0; }, kQueuePrintBoundMs)) << "the file was found";
    }

    void MakeMove() {
        switch (move()) {
            case QueueMove::SelectOther:
                View().Grid()->selectRow(RowOfName("other.prt") - 1);
                break;
            case QueueMove::DeleteItsRow: {
                View().SelectTaskRow(RowOfName(groupName));
                std::unique_ptr<QMenu> menu = View().BuildContextMenu(RowOfName(groupName));
                QAction* remove = MenuCommand(menu.get(), CTaskView::ID_TASK_DELETE);
                ASSERT_NE(remove, nullptr);
                ASSERT_TRUE(remove->isEnabled());
                remove->trigger();
                ASSERT_EQ(RowOfName(groupName), 0) << "the row went";
                View().Grid()->selectRow(RowOfName("other.prt") - 1);
                break;
            }
            case QueueMove::SwitchModel: {
                param->SaveBoardParam();
                param->SaveParam();
                const QString model = QString::fromStdString(param->CurrentPrinterName());
                bool switchedAway = false;
                ASSERT_TRUE(print_road_test::WithSystemSheet(*frame, [&](CSetupPropertySheet& sheet) {
                    switchedAway = print_road_test::SwitchAwayAndBack(sheet, model, *param);
                }));
                EXPECT_TRUE(switchedAway) << "the model was switched";
                EXPECT_EQ(param->CurrentPrinterName(), model.toStdString()) << "and switched back";
                View().Grid()->selectRow(RowOfName("other.prt") - 1);
                break;
            }
            case QueueMove::OpenCloseDialog:
                param->SaveBoardParam();
                param->SaveParam();
                ASSERT_TRUE(print_road_test::WithSystemSheet(*frame, [](CSetupPropertySheet&) {}));
                View().Grid()->selectRow(RowOfName("other.prt") - 1);
                break;
            case QueueMove::SecondStart:
                DropHotFile();
                View().Grid()->selectRow(RowOfName("other.prt") - 1);
                break;
            case QueueMove::QueueJobBehind:
                SendQueueJob();
                break;
            case QueueMove::FlashReturned:
                // The model flashes after a print (AutoFlash=1): the queue
                // waits with the carriage at the flash position.
                ASSERT_EQ(frame->MachineState(), MS_AT_FLASH_POS);
                ASSERT_TRUE(frame->TriggerCommand(ID_CLEAN_RETURN));
                ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, kQueuePrintBoundMs));
                break;
        }
    }

    // A job sent to the print queue: its first block is answered "busy"
    // (counted on its way) while the queue print waits, and no settings
    // window shows.
    void SendQueueJob() {
        ASSERT_TRUE(queue.Loaded());
        DriverJobService* service = frame->findChild<DriverJobService*>();
        ASSERT_NE(service, nullptr);
        frame->setWindowTitle(" Stelmar for " + QString::fromStdString(param->CurrentPrinterName()));
        frame->SetMessageHandler(kDriverMessageName, [this, service](const platform::WindowMessage& m) {
            const int64_t answer = service->Intake().OnDriverMessage(m.wParam, m.lParam, m.replyText);
            if (m.lParam == kDriverFirstBlock && answer == kDriverAnswerBusy) ++queueBusy;
            return answer;
        });
        queue.Send(print_road_test::QueueStream(param->ColorNo - param->WhiteColorNo, 120, 30, 600));
        ASSERT_TRUE(ProcessEventsUntil([&] { return queueBusy >= 2 || SettingsShown(); }, kQueuePrintBoundMs));
        EXPECT_FALSE(SettingsShown()) << "the queue job was taken between the queue print's members";
    }
    bool SettingsShown() const {
        auto* window = frame->findChild<CRipSetDlg*>();
        return window && window->isVisible();
    }

    bool ToldGone() {
        for (const std::string& text : boxes.Shown())
            if (text.rfind(PrintStart::kTaskGone, 0) == 0) return true;
        return false;
    }
    bool Settled(size_t lines) {
        if (HistoryLines().size() < lines) return false;
        if (frame->Road()->Repeat().Running() || frame->Road()->Threads().Busy() ||
            frame->Road()->Start().StartPending())
            return false;
        const uint8_t state = frame->MachineState();
        if (state != MS_READY && state != MS_AT_FLASH_POS) return false;
        if (!hotFile.empty() && fs::exists(hotFile)) return false;
        if (move() == QueueMove::QueueJobBehind && !queue.Done()) return false;
        if (move() == QueueMove::DeleteItsRow && !ToldGone()) return false;
        return true;
    }

    print_road_test::QueueClient queue;
    std::atomic<int> queueBusy{0};
    std::string groupName;
    std::string hotFolder;
    std::string hotFile;
    CTaskLoopSetup* loop = nullptr;
};

TEST_P(FrameQueuePrint, EachMemberPrintsOnceWhateverTheOperatorDidWhileTheQueueWaited) {
    ASSERT_EQ(param->PrinterSeries, "ZRN");
    Open("a.prt");
    Open("b.prt");
    Open("other.prt");
    if (HasFatalFailure()) return;
    MergeTheFirstTwoRows();
    if (HasFatalFailure()) return;
    const size_t before = HistoryLines().size();
    StartTheQueuePrint();
    if (HasFatalFailure()) return;
    WaitForTheFirstMember(before);
    if (HasFatalFailure()) return;
    MakeMove();
    if (HasFatalFailure()) return;

    // The operator gives the go until the next print comes, and confirms a
    // queue job's settings window when it shows.
    QTimer hand;
    QObject::connect(&hand, &QTimer::timeout, [&] {
        if (frame->Road()->Repeat().Running() && loop->ManualButton()->isEnabled()) loop->ManualButton()->click();
        if (SettingsShown()) frame->findChild<CRipSetDlg*>()->OnOK();
    });
    hand.start(50);
    const bool gone = move() == QueueMove::DeleteItsRow;
    std::vector<std::string> names = {"a.prt"};
    if (!gone) names.push_back("b.prt");
    if (move() == QueueMove::SecondStart) names.push_back("hot.prt");
    if (move() == QueueMove::QueueJobBehind) names.push_back(">RIP>");
    ASSERT_TRUE(ProcessEventsUntil([&] { return Settled(before + names.size()); }, kQueuePrintBoundMs)) << [&] {
        std::string told = std::to_string(HistoryLines().size() - before) + " new history lines; state " +
                           std::to_string(int(frame->MachineState())) + ", queue " +
                           (frame->Road()->Repeat().Running() ? "running" : "ended") + " at print " +
                           std::to_string(g_nLoopPrintCounter) + ", go " +
                           (loop->ManualButton()->isEnabled() ? "offered" : "greyed") + ", start " +
                           (frame->Road()->Start().StartPending() ? "pending" : "none") + ";";
        for (const std::string& line : HistoryLines()) told += "\n  " + line;
        return told + "\nboxes: " + AllBoxes();
    }();
    hand.stop();

    // Exactly the prints asked for, in order, each whole, each of its own
    // member's file; the clicked row never.
    const std::vector<std::string> lines = HistoryLines();
    ASSERT_EQ(lines.size(), before + names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& line = lines[before + i];
        EXPECT_NE(line.find(names[i]), std::string::npos) << "print " << i + 1 << ": " << line;
        EXPECT_TRUE(PrintedWhole(line)) << line;
        EXPECT_EQ(line.find("other.prt"), std::string::npos) << line;
    }
    EXPECT_EQ(ToldGone(), gone) << AllBoxes();
    if (!gone) {
        EXPECT_TRUE(boxes.Shown().empty()) << AllBoxes();
        // Each member counts the copy it printed, in the group's own file.
        View().SelectTaskRow(RowOfName(groupName));
        EXPECT_TRUE(ProcessEventsUntil(
            [&] {
                View().SelectTaskRow(RowOfName(groupName));
                const auto& members = View().Members();
                return members.size() == 2 && members[0]->m_nPrintedCount == 1 && members[1]->m_nPrintedCount == 1;
            },
            10000))
            << "members' printed counts";
    }
    if (move() == QueueMove::QueueJobBehind) {
        EXPECT_EQ(queue.Ended(), 1) << "the queue job printed whole";
    }
    EXPECT_TRUE(ProcessEventsUntil([&] { return loop->LoopButton()->isEnabled(); }, 10000))
        << "the loop window is ready for the next";
    EXPECT_EQ(g_bGroupMemberPrint, 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, FrameQueuePrint,
                         ::testing::Values(QueueMove::SelectOther, QueueMove::DeleteItsRow, QueueMove::SwitchModel,
                                           QueueMove::OpenCloseDialog, QueueMove::SecondStart, QueueMove::QueueJobBehind,
                                           QueueMove::FlashReturned),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
