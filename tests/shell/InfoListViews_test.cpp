// The information list with its texts from the text file, the status view's
// lines, the information list window with its log, the loop set-up window
// and the preview view's ink bars.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ShellTestHome.h"
#include "config/CGlobalParam.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CDialogErrorInfo.h"
#include "shell/CStateView.h"
#include "shell/CStelmarDoc.h"
#include "shell/CStelmarView.h"
#include "shell/CTaskLoopSetup.h"
#include "shell/FrameGlobals.h"
#include "shell/InfoItemList.h"
#include "engine/TaskItem.h"

namespace {

// Feeds messages, clicks and settings to the information list, the status view, the list window,
// the loop set-up dialog and the preview view, and checks what they show or store. In the
// information tests a message of eight bytes goes through AddInfoItem into the one list behind
// GetInfoItems, and the views are then asked for what they took from it. The list window follows
// records from another thread through queued updates, so its tests run events until the rows or
// log lines are there. The list, the dialog's static switches, the store and the loop flag outlive
// a single test, so each fixture sets what it relies on.
class InfoListTest : public ::testing::Test {
protected:
    InfoListTest() {
        textFile = home.Home() + "/Info.ini";
        // The key for a unit is its one code, the key for a description the three codes run
        // together. The key only0 stands in one section alone, to show that a lookup does not fall
        // back to another language.
        std::ofstream(textFile) << "[LANGUAGE0]\r\nx05=运动板\r\nx01x02x03=限位\r\ninfocode=信息码\r\n"
                                   "only0=零\r\n[LANGUAGE1]\r\nx05=Motion board\r\nx01x02x03=Limit\r\n"
                                   "infocode=Code\r\n";
        GetInfoItems().SetTextFile(textFile);
        GetInfoItems().Clear();
        // Both switches are static and keep what an earlier test's dialog left in them. A log
        // switch still on would tick the box before the test touches it.
        CDialogErrorInfo::s_autoScroll = false;
        CDialogErrorInfo::s_writeLog = false;
    }
    ~InfoListTest() override {
        // The destructor's body runs before the members go, so the list lets go of the text file
        // while the home that holds it still exists.
        GetInfoItems().Clear();
        GetInfoItems().SetTextFile({});
    }
    stelmar_test::ShellTestHome home;
    std::string textFile;
};

// Byte 0 gives the unit code x05, bytes 1 to 3 the codes x01, x02 and x03, and the last four the
// data bytes. In language 0 the texts are those of x05 and x01x02x03.
constexpr uint8_t kMessage[8] = {0x05, 0x01, 0x02, 0x03, 0x0A, 0x0B, 0x0C, 0x0D};

TEST_F(InfoListTest, ARecordGetsItsCodesAndTextsInItsLanguage) {
    AddInfoItem(GetInfoItems(), kMessage, 1);
    const std::vector<InfoItem> items = GetInfoItems().Items();
    ASSERT_EQ(items.size(), 1u);
    const InfoItem& item = items[0];
    EXPECT_EQ(item.unitCode, "x05");
    EXPECT_EQ(item.code1, "x01");
    EXPECT_EQ(item.code2, "x02");
    EXPECT_EQ(item.code3, "x03");
    EXPECT_EQ(item.dataBytes, "x0a x0b x0c x0d ");
    EXPECT_EQ(item.unitText, "Motion board");
    EXPECT_EQ(item.descText, "Limit");
    // Ten characters of date, two spaces and eight of time make 20, so the two spaces sit at
    // position 10. The log line's length further down counts on the same 20.
    EXPECT_EQ(item.timeText.size(), 20u);
    EXPECT_EQ(item.timeText.substr(10, 2), "  ");
    EXPECT_TRUE(GetInfoItems().newMessage);
    EXPECT_EQ(LookupInfoText("only0", 0, textFile), "零");
    EXPECT_EQ(LookupInfoText("only0", 1, textFile), "") << "only in another language";
    // The text file has no section for language 2, so even a key known to both other languages
    // gives an empty text.
    EXPECT_EQ(LookupInfoText("x05", 2, textFile), "");
}

TEST_F(InfoListTest, TheListKeepsTheNewest200) {
    // Byte 1 numbers the records from 0 to 200, which still fits a byte. With 201 added and 200
    // kept, record 0 is the one dropped: the front carries 1 and the back 200.
    for (int i = 0; i < 201; ++i) {
        uint8_t message[8] = {0, static_cast<uint8_t>(i), 0, 0, 0, 0, 0, 0};
        AddInfoItem(GetInfoItems(), message, 0);
    }
    const std::vector<InfoItem> items = GetInfoItems().Items();
    ASSERT_EQ(items.size(), 200u);
    EXPECT_EQ(items.front().message[1], 1);
    EXPECT_EQ(items.back().message[1], 200);
}

TEST_F(InfoListTest, StatusViewShowsStateTransientAndNewestMessage) {
    CStateView view;
    view.resize(80, 60);
    view.SetStateText(200);
    EXPECT_EQ(view.GetStateTextId(), 200);
    EXPECT_EQ(view.StateText(), "功能无效!");
    view.ShowTransientText("first");

    {
        // The clock tells a restarted timer from one left running. The first text would end by
        // about 1500 ms; the second, shown after 1000 ms, must still stand past 2200 ms and can't
        // end before 2500 ms.
        QElapsedTimer clock;
        clock.start();
        stelmar_test::ProcessEventsUntil([&] { return clock.elapsed() > 1000; });
        view.ShowTransientText("second");
        stelmar_test::ProcessEventsUntil([&] { return clock.elapsed() > 2200; });
        EXPECT_EQ(view.TransientText(), "second") << "1500 ms from the second call";
        EXPECT_TRUE(stelmar_test::ProcessEventsUntil([&] { return view.TransientText().isEmpty(); }, 2000));
        EXPECT_GT(clock.elapsed(), 2500);
    }
    view.ShowTransientText("gone with the state");
    // The id is the same 200 as before, so setting the state drops the transient text even when
    // the state itself doesn't change.
    view.SetStateText(200);
    EXPECT_TRUE(view.TransientText().isEmpty());

    EXPECT_TRUE(view.InfoLine().isEmpty());
    // The record comes from a thread of its own, as one from the board does. No events are run
    // between the join and the check, so the line has to be right without waiting for a queued
    // update.
    std::thread board([] { AddInfoItem(GetInfoItems(), kMessage, 0); });
    board.join();
    EXPECT_EQ(view.InfoLine(), "限位");
    view.grab();  // paints at a size below 100 x 100 without harm
    ClearInfoItems(GetInfoItems());
    EXPECT_TRUE(view.InfoLine().isEmpty());
    // A record equal to the one just cleared must show again: clearing may not leave the view
    // thinking it has already shown it.
    AddInfoItem(GetInfoItems(), kMessage, 0);
    EXPECT_EQ(view.InfoLine(), "限位");
}

TEST_F(InfoListTest, TheWindowListsRecordsClearsAndWritesTheLog) {
    // The log box depends on this folder, so it has to exist before the dialog is built.
    std::filesystem::create_directories(home.Home() + "/test");
    AddInfoItem(GetInfoItems(), kMessage, 0);
    {
        CDialogErrorInfo dialog(nullptr, 0);
        EXPECT_EQ(dialog.List()->rowCount(), 1);
        EXPECT_EQ(dialog.List()->horizontalHeaderItem(2)->text(), "信息码");
        // The column shows all three codes with spaces between them, while the log line further
        // down joins the unit code and the first two and leaves the third out.
        EXPECT_EQ(dialog.List()->item(0, 2)->text(), "x01 x02 x03");
        EXPECT_EQ(dialog.List()->item(0, 3)->text(), "运动板");
        EXPECT_EQ(dialog.List()->item(0, 4)->text(), "x0a x0b x0c x0d ");
        EXPECT_FALSE(dialog.WriteLogBox()->isHidden());
        dialog.WriteLogBox()->click();
        EXPECT_TRUE(CDialogErrorInfo::s_writeLog);
        std::thread board([] { AddInfoItem(GetInfoItems(), kMessage, 0); });
        board.join();
        // The row is added by an update that runs with the window's events, so the count can't be
        // checked straight after the join.
        ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return dialog.List()->rowCount() == 2; }));
        // Clearing writes no line and leaves no row.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "清空列表") button->click();
        ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return dialog.List()->rowCount() == 0; }));
        std::ifstream log(dialog.LogPath(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(log)), {});
        // A record filled by hand has a fixed time, so the whole line can be compared. The line in
        // the file carries the time of the run and is checked by length and by its tail.
        const InfoItem item = [] {
            InfoItem i;
            i.timeText = "2024-05-01  08:30:05";
            i.unitCode = "x05";
            i.code1 = "x01";
            i.code2 = "x02";
            i.code3 = "x03";
            i.dataBytes = "x0a x0b x0c x0d ";
            return i;
        }();
        EXPECT_EQ(CDialogErrorInfo::LogLine(item), "2024-05-01  08:30:05 --->x05x01x02  x0a x0b x0c x0d \r\n");
        // Time 20, arrow with its space 5, three codes 9, two spaces, data bytes 16 with the
        // trailing space, and CR LF make 54. That is exactly one line: the record listed before
        // the box was ticked isn't logged, nor is the clearing.
        EXPECT_EQ(text.size(), 20u + 5 + 9 + 2 + 16 + 2) << text;
        EXPECT_NE(text.find(" --->x05x01x02  x0a x0b x0c x0d \r\n"), std::string::npos);
    }
    // The box stays ticked at the next opening; without a log folder it hides.
    {
        CDialogErrorInfo dialog(nullptr, 0);
        EXPECT_TRUE(dialog.WriteLogBox()->isChecked());
    }
    // With the folder gone the next dialog must also switch the static flag off, or logging would
    // stay on behind a hidden box.
    std::filesystem::remove_all(home.Home() + "/test");
    CDialogErrorInfo dialog(nullptr, 0);
    EXPECT_TRUE(dialog.WriteLogBox()->isHidden());
    EXPECT_FALSE(CDialogErrorInfo::s_writeLog);
}

// Two records the board sends back to back, before the window's queued
// updates run: the log has a line of each, in order, not two of the second.
TEST_F(InfoListTest, RecordsAddedBackToBackEachGetTheirOwnLogLine) {
    std::filesystem::create_directories(home.Home() + "/test");
    CDialogErrorInfo dialog(nullptr, 0);
    dialog.WriteLogBox()->setChecked(true);
    // The two messages share no byte at the same position, so each log line shows which record it
    // was written from.
    constexpr uint8_t kFirst[8] = {0x05, 0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x14};
    constexpr uint8_t kSecond[8] = {0x06, 0x04, 0x05, 0x06, 0x21, 0x22, 0x23, 0x24};
    std::thread board([&] {
        AddInfoItem(GetInfoItems(), kFirst, 0);
        AddInfoItem(GetInfoItems(), kSecond, 0);
    });
    // The main thread waits here and runs no events, so both records are in the list before the
    // first queued update. An update that took the newest record would then log the second one
    // twice.
    board.join();
    const auto logText = [&] {
        std::ifstream log(dialog.LogPath(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(log)), {});
    };
    // Both queued updates have run once the log holds two lines.
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] {
        const std::string now = logText();
        return std::count(now.begin(), now.end(), '\n') == 2;
    }));
    EXPECT_EQ(dialog.List()->rowCount(), 2);
    const std::string text = logText();
    const size_t first = text.find(" --->x05x01x02  x11 x12 x13 x14 \r\n");
    const size_t second = text.find(" --->x06x04x05  x21 x22 x23 x24 \r\n");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
    // The first and the last place found are the same only when the text occurs once.
    EXPECT_EQ(text.find("x21 x22 x23 x24"), text.rfind("x21 x22 x23 x24")) << "the second logged once";
    std::filesystem::remove_all(home.Home() + "/test");
}

// Starts each test from series GEN, version 3, separate combining and no loop print running. The
// running flag is a global, so it is cleared again at the end for the tests that follow.
class LoopSetupTest : public ::testing::Test {
protected:
    LoopSetupTest() {
        param = CGlobalParam::GetInstance();
        param->PrinterSeries = "GEN";
        param->PrintVer = 3;
        param->CombineJobType = 0;
        g_bLoopPrintRunning = 0;
    }
    ~LoopSetupTest() override { g_bLoopPrintRunning = 0; }
    stelmar_test::ShellTestHome home;
    CGlobalParam* param = nullptr;
};

// The combine list is set to 1 before applying, yet CombineJobType stays 0; the next test shows
// loop print storing it.
TEST_F(LoopSetupTest, ApplyStoresEverythingButTheContinuousMode) {
    CTaskLoopSetup dialog(*param);
    dialog.show();
    dialog.InUseBox()->setChecked(true);
    dialog.CopiesEdit()->setText("7");
    dialog.DelayEdit()->setText("12");
    dialog.MediaLengthEdit()->setText("1234.5");
    dialog.CombineList()->setCurrentIndex(1);
    dialog.OnApply();
    EXPECT_EQ(param->TaskLoopIfInUse, 1);
    EXPECT_EQ(param->TaskLoopCopiesNo, 7);
    EXPECT_EQ(param->ZRNTaskLoopDelayBetweenJobs, 12);
    EXPECT_DOUBLE_EQ(param->ZRNMediaLength, 1234.5);
    EXPECT_EQ(param->CombineJobType, 0);
    EXPECT_EQ(dialog.TotalLabel()->text(), "0");
    // Three different counters show which one a label takes: the member label shows the second.
    dialog.SetCounters(3, 2, 1);
    EXPECT_EQ(dialog.MemberLabel()->text(), "2");
}

// Four presses, three starts. A single task starts the loop print, a group with combine choice 0
// the queue, and a group with choice 1 the batch. In state 10 the press starts nothing.
TEST_F(LoopSetupTest, LoopPrintStartsTheRightPrintForTheTask) {
    CTaskLoopSetup dialog(*param);
    TaskItem task;
    uint8_t state = 0;
    std::vector<std::string> started;
    // The hooks capture by reference, so the later changes to state and task reach the dialog
    // without setting them again.
    dialog.SetHooks({[&] { return state; }, [&] { return &task; },
                     [&] { started.push_back("loop"); }, [&] { started.push_back("queue"); },
                     [&] { started.push_back("batch"); }, [&] { started.push_back("cancel"); }});
    dialog.show();
    dialog.OnLoopPrint();
    task.m_bGroup = 1;
    dialog.CombineList()->setCurrentIndex(0);
    dialog.OnLoopPrint();
    param->PrinterSeries = "ZRN";  // the continuous list is usable there
    dialog.EnableControls(true);
    dialog.CombineList()->setCurrentIndex(1);
    dialog.OnLoopPrint();
    EXPECT_EQ(param->CombineJobType, 1) << "only loop print stores it";
    state = 10;
    dialog.OnLoopPrint();
    EXPECT_EQ(started, (std::vector<std::string>{"loop", "queue", "batch"}));
}

// The controls are worked out anew at each EnableControls from the series and version in the
// store, so one dialog goes through three set-ups. The loop flag stays 1 throughout.
TEST_F(LoopSetupTest, ControlsFollowTheSeriesAndTheVersion) {
    CTaskLoopSetup dialog(*param);
    param->PrinterSeries = "ZRN";
    g_bLoopPrintRunning = 1;
    dialog.show();
    dialog.EnableControls(false);
    EXPECT_TRUE(dialog.MediaLengthEdit()->isEnabled());
    EXPECT_TRUE(dialog.DelayEdit()->isEnabled());
    EXPECT_TRUE(dialog.WaitKeyBox()->isEnabled());
    EXPECT_TRUE(dialog.CombineList()->isEnabled());
    EXPECT_TRUE(dialog.ManualButton()->isEnabled());
    EXPECT_FALSE(dialog.CopiesEdit()->isEnabled());
    EXPECT_FALSE(dialog.PinBox()->isEnabled());
    param->PrinterSeries = "GEN";
    // Version 4 of this series forces the combine choice to 1 and locks it, and the copies and
    // mode controls with it. Going back to version 3 must free copies and mode again.
    param->PrintVer = 4;
    dialog.EnableControls(true);
    EXPECT_EQ(dialog.CombineList()->currentIndex(), 1);
    EXPECT_FALSE(dialog.CombineList()->isEnabled());
    EXPECT_FALSE(dialog.CopiesEdit()->isEnabled());
    EXPECT_FALSE(dialog.ModeList()->isEnabled());
    param->PrintVer = 3;
    dialog.EnableControls(true);
    EXPECT_TRUE(dialog.CopiesEdit()->isEnabled());
    EXPECT_TRUE(dialog.ModeList()->isEnabled());
    EXPECT_FALSE(dialog.MediaLengthEdit()->isEnabled());
    EXPECT_TRUE(dialog.LoopButton()->isEnabled());
    EXPECT_FALSE(dialog.ExitButton()->isEnabled());
}

TEST(PreviewViewTest, InkBarsBlinkWhenLowAndTheLayerButtonsStoreTheChoice) {
    stelmar_test::ShellTestHome home;
    CGlobalParam* param = CGlobalParam::GetInstance();
    param->IfQueryMainTankInkLevel = 1;
    param->InkLevelValidList = {"C", "M", "Y", "K"};
    param->InkLevelBitList = {0, 1, 2, 3, 4, 5};
    param->ShowWhitePreview = 0;
    CStelmarDoc document;
    CStelmarView view;
    view.resize(600, 400);
    view.Attach(&document, param, {});
    // Four names in the valid list give four bars, though the levels have eight entries and the
    // bit list six.
    document.SetMainTankInkLevels({80, 8, 3, 255, 0, 0, 0, 0});
    view.grab();
    EXPECT_EQ(view.BarsShown(), 4);
    view.OnLevelTimer();
    // The lowest level sets the pace: 3 gives 500 ms although 8 is low as well. With 8 as the
    // lowest it is 1000 ms, and with none low 2000 ms.
    EXPECT_EQ(view.LevelTimerPeriod(), 500) << "a level of 3";
    EXPECT_TRUE(view.TankLowTextOn());
    // The tick has put the low channels in the hidden half of their blink, so the labels at 8 and
    // 3 are off while the one at 80 stays.
    EXPECT_TRUE(view.LabelShown(0));
    EXPECT_FALSE(view.LabelShown(1));
    EXPECT_FALSE(view.LabelShown(2));
    document.SetMainTankInkLevels({80, 8, 80, 80, 0, 0, 0, 0});
    view.OnLevelTimer();
    EXPECT_EQ(view.LevelTimerPeriod(), 1000) << "a level of 8";
    document.SetMainTankInkLevels({80, 80, 80, 80, 0, 0, 0, 0});
    view.OnLevelTimer();
    EXPECT_EQ(view.LevelTimerPeriod(), 2000);
    EXPECT_FALSE(view.TankLowTextOn());

    view.RecreateLayerButtons();
    // Each click on the other button must send the signal once: to white and back to colour makes
    // 2.
    int changes = 0;
    QObject::connect(&view, &CStelmarView::PreviewLayerChanged, [&] { ++changes; });
    ASSERT_NE(view.WhiteButton(), nullptr);
    EXPECT_TRUE(view.ColourButton()->isChecked());
    view.WhiteButton()->click();
    EXPECT_EQ(param->ShowWhitePreview, 1);
    view.ColourButton()->click();
    EXPECT_EQ(param->ShowWhitePreview, 0);
    EXPECT_EQ(changes, 2);
    CGlobalParam::DestroyInstance();
}

}  // namespace
