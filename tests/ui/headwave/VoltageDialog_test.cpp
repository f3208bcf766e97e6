#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTabWidget>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "HeadwaveFixture.h"
#include "TestPaths.h"
#include "StandInBoard.h"
#include "config/StoreLock.h"
#include "device/RecordingDevice.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtTestApp.h"
#include "ui/headwave/CVoltageSetCrl.h"
#include "ui/headwave/CVoltageSettingNew.h"
#include "ui/headwave/CVoltageSettingNew2.h"
#include "ui/headwave/VoltageDialogLogic.h"
#include "ui/headwave/VoltageSetLogic.h"
#include "platform/qt/RefusalText.h"

using namespace headwave;

namespace {

class VoltageDialogTest : public HeadwaveTest {
protected:
    VoltageDialogTest() {
        param->MinJetVoltageVal = 20;
        param->MaxJetVoltageVal = 30;
    }

    // The unused cells as names, in cell order.
    std::vector<std::string> Unused() {
        std::vector<std::string> names;
        const auto unused = UnusedCells(*param);
        for (int cell = 0; cell < kGridCells; ++cell)
            if (unused[cell]) names.push_back(CellName(cell));
        return names;
    }
};

// A board object that answers each head voltage query at once, as the
// board would, with the channel's value.
class AnsweringDevice : public RecordingDevice {
public:
    int SendCommand(int code, int p1, int p2, int p3, int p4, int p5) override {
        {
            std::lock_guard lock(mutex);
            RecordingDevice::SendCommand(code, p1, p2, p3, p4, p5);
        }
        if (code == 3546 && p1 >= 0 && p1 < 64) {
            g_deviceReply.g_headVoltageReply[p1] = 200 + p1;
            ReplyWait::Post(MSG_HEAD_VOLTAGE, g_deviceReply);
        }
        return 16;
    }
    std::vector<RecordedCall> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
    std::mutex mutex;
};

TEST_F(VoltageDialogTest, CellsWithoutAHeadAreDisabledByTheLayout) {
    Heads(4, 8, 0);
    EXPECT_EQ(Unused().size(), 24u);  // rows Lc, Lm, W
    EXPECT_EQ(Unused().front(), "Lc0");

    Heads(6, 2, 2);
    std::vector<std::string> expected;
    for (const char* row : {"K", "C", "M", "Y"})
        for (int c = 2; c < 8; ++c) expected.push_back(row + std::to_string(c));
    for (const char* row : {"Lc", "Lm"})
        for (int c = 0; c < 8; ++c) expected.push_back(row + std::to_string(c));
    for (int c = 4; c < 8; ++c) expected.push_back("W" + std::to_string(c));  // 2G to 7
    EXPECT_EQ(Unused(), expected);

    Heads(12, 2, 8);
    EXPECT_EQ(Unused().size(), 4u * 6 + 8);

    Heads(6, 6, 2);
    param->IfHasOil = 1;
    param->MergeBit.assign(72, 0);
    param->MergeBit[2 * 31 + 1] = -1;  // colour 5, group 1
    const auto withOil = Unused();
    EXPECT_NE(std::find(withOil.begin(), withOil.end(), "Lm1"), withOil.end());
    EXPECT_EQ(std::find(withOil.begin(), withOil.end(), "Lm0"), withOil.end());

    Heads(5, 8, 1);  // not listed
    EXPECT_TRUE(Unused().empty());
}

TEST_F(VoltageDialogTest, OkStoresTenthsWithinTheRangeInHeadOrder) {
    Heads(4, 1, 0);
    std::array<float, kGridCells> cells{};
    cells[Cell("K0")] = 21.3f;
    cells[Cell("C0")] = 25.37f;
    cells[Cell("M0")] = 19.5f;
    cells[Cell("Y0")] = 30.04f;
    StoreGridVoltages(*param, cells, 20, 30);
    EXPECT_EQ(param->Voltage, (std::vector<int>{213, 253, 200, 300}));
}

TEST_F(VoltageDialogTest, WhiteHeadsOfColourWhiteColourRowsStoreZeroOutsideGroupsTwoAndThree) {
    Heads(8, 4, 4);
    param->PrintHeadRowCWCMode = 1;
    std::array<float, kGridCells> cells{};
    for (int c = 0; c < 8; ++c) cells[Cell("W" + std::to_string(c))] = 21.0f + c;
    param->Voltage.assign(32, 222);
    StoreGridVoltages(*param, cells, 20, 30);
    ASSERT_EQ(param->Voltage.size(), 32u);
    // Colour 4 is heads 16-19, colour 7 heads 28-31.
    EXPECT_EQ(param->Voltage[16], 0);
    EXPECT_EQ(param->Voltage[17], 0);
    EXPECT_EQ(param->Voltage[18], 210);
    EXPECT_EQ(param->Voltage[19], 220);
    EXPECT_EQ(param->Voltage[30], 270);
    EXPECT_EQ(param->Voltage[31], 280);
}

TEST_F(VoltageDialogTest, HeadsWithoutACellKeepTheirValueAndTheListKeepsItsLength) {
    // Twelve colours with two white-like ones in four groups: the page shows
    // colours 0-5; the table stores colours 4-7 in groups 0 and 1 only.
    Heads(12, 4, 2);
    param->Voltage.assign(48, 0);
    for (int h = 0; h < 48; ++h) param->Voltage[h] = 100 + h;
    param->Voltage.pop_back();  // one entry short: the list grows to one per head
    std::array<float, kGridCells> cells{};
    cells.fill(22.0f);
    cells[Cell("W3")] = 23.0f;
    StoreGridVoltages(*param, cells, 20, 30);
    ASSERT_EQ(param->Voltage.size(), 48u);
    EXPECT_EQ(param->Voltage[18], 220);  // colour 4 group 2: shown in Lc2
    EXPECT_EQ(param->Voltage[29], 230);  // colour 7 group 1: the table's W3
    EXPECT_EQ(param->Voltage[30], 130);  // colour 7 group 2: no cell, kept
    EXPECT_EQ(param->Voltage[40], 140);  // colour 10: no cell, kept
    EXPECT_EQ(param->Voltage[47], 0);    // no cell and no value before
}

TEST_F(VoltageDialogTest, TheCellsTheDialogStoresFromAreEnabledAndShowTheirHeads) {
    // Six colours with white and oil (rows relabelled "W" and "V"): the
    // layout would place colours 4 and 5 in row W, whose label is hidden;
    // the dialog stores them from rows Lc and Lm, which the cell table
    // would disable.
    Heads(6, 2, 2);
    param->OilColorNo = 1;
    param->Voltage.assign(12, 222);
    std::array<float, kGridCells> cells{};
    cells.fill(21.0f);
    cells[Cell("Lc0")] = 24.0f;
    cells[Cell("Lm1")] = 24.5f;
    StoreGridVoltages(*param, cells, 20, 30);
    EXPECT_EQ(param->Voltage[8], 240);
    EXPECT_EQ(param->Voltage[11], 245);
    const auto unused = UnusedCells(*param);
    EXPECT_FALSE(unused[Cell("Lc0")]);
    EXPECT_FALSE(unused[Cell("Lm1")]);
    EXPECT_TRUE(unused[Cell("Lc2")]);
    EXPECT_TRUE(unused[Cell("W4")]);
    VoltageSetLogic page;
    page.Fill(*param);
    EXPECT_FLOAT_EQ(page.values[Cell("Lc0")], 24.0f);
    EXPECT_FLOAT_EQ(page.values[Cell("W0")], 0.0f);
}

TEST_F(VoltageDialogTest, PollQueriesEachHeadByItsPairOrChannel) {
    Heads(4, 2, 0, {5, 6, 7, 8, 9, 10, 11, 12});
    param->HeadManufacturer = "KM1024";
    EXPECT_EQ(VoltagePollThread::QueryIndexes(*param), (std::vector<int>{2, 3, 3, 4, 4, 5, 5, 6}));
    param->HeadManufacturer = "Ricoh Gen5";
    EXPECT_EQ(VoltagePollThread::QueryIndexes(*param),
              (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12}));
    param->VoltBit[3] = -1;
    EXPECT_EQ(VoltagePollThread::QueryIndexes(*param), (std::vector<int>{5, 6, 7, 9, 10, 11, 12}));
}

TEST_F(VoltageDialogTest, APollCycleQueriesEveryHeadThenHandsOverTheTableAndStopsWhenAsked) {
    AnsweringDevice device;
    std::atomic<int> cycles{0};
    std::array<int32_t, 64> last{};
    std::mutex lastMutex;
    VoltagePollThread poll(&device, [&](const std::optional<std::array<int32_t, 64>>& table) {
        std::lock_guard lock(lastMutex);
        if (table) last = *table;  // an answered cycle hands over its table
        ++cycles;
    });
    // An entry no answer of the cycle writes: the table is the plane the
    // cycle's answers came with, as the board last told it.
    g_deviceReply.g_headVoltageReply[40] = 99;
    poll.Start({2, 3, 3});
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return cycles >= 1; }));
    poll.Stop();
    EXPECT_FALSE(poll.Running());
    EXPECT_TRUE(g_evtVoltPollExit.Wait(0));
    const auto calls = device.Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(Describe(calls[0]), "3546 2 -1 -1 -1 0");
    EXPECT_EQ(Describe(calls[1]), "3546 3 -1 -1 -1 0");
    EXPECT_EQ(Describe(calls[2]), "3546 3 -1 -1 -1 0");
    std::lock_guard lock(lastMutex);
    EXPECT_EQ(last[2], 202);
    EXPECT_EQ(last[3], 203);
    EXPECT_EQ(last[40], 99);
}

TEST_F(VoltageDialogTest, TheOlderBoardReadsAllVoltagesOnATimerOnlyWhenTheGateAllows) {
    param->OutputInterface = "UV_USB";
    Heads(4, 1, 0, {0, 1, 2, 3});
    RecordingDevice device;
    FakeDialogFrame frame;
    frame.device = &device;
    frame.allow = false;
    {
        CVoltageSetCrl refused(nullptr, &frame);
        EXPECT_FALSE(refused.TimerRunning());
        EXPECT_FALSE(refused.Polling());
    }
    frame.allow = true;
    CVoltageSetCrl dialog(nullptr, &frame);
    EXPECT_TRUE(dialog.TimerRunning());
    EXPECT_EQ(frame.ops, (std::vector<int>{12, 12}));
    g_deviceReply.g_headVoltageReply[2] = 215;
    // Stale: it came before the tick's query registered, which times out.
    ReplyWait::Post(MSG_HEAD_VOLTAGE, g_deviceReply);
    dialog.OnVoltageQueryTimer();
    EXPECT_EQ(Describe(device.calls), std::vector<std::string>{"3063 -1 -1 -1 -1 0"});
    EXPECT_EQ(dialog.CurrentPage()->Grid()->Edit(Cell("M0"))->text(), "N/A");
}

class VoltageDialogStandInTest : public VoltageDialogTest {
protected:
    // The board type is set before the stand-in's threads start copying the store.
    VoltageDialogStandInTest() {
        param->OutputInterface = "UV_PCIE_V3";
        standIn = std::make_unique<StandInBoard>();
    }
    // From here on the test changes the store as the program does, under the
    // write lock.
    template <typename Change>
    void Store(Change&& change) {
        const auto write = StoreLock::Write();
        change();
    }
    std::unique_ptr<StandInBoard> standIn;
};

TEST_F(VoltageDialogStandInTest, VoltagesSentFromTheSetPageComeBackOnTheCurrentPage) {
    Store([&] {
        param->HeadManufacturer = "KM1024";
        Heads(4, 2, 0, {0, 1, 2, 3, 4, 5, 6, 7});
        param->Voltage = {210, 211, 220, 221, 230, 231, 240, 241};
    });
    // The tab names come from the language in use.
    platform::qt::LanguageModule english;
    ASSERT_TRUE(english.Load(stelmar_test::BinDir() + "/StResEng_x64.qm"));
    FakeDialogFrame frame;
    frame.device = standIn->board.get();
    CVoltageSetCrl dialog(nullptr, &frame);
    EXPECT_TRUE(dialog.Polling());
    EXPECT_EQ(dialog.Tabs()->tabText(0), "Head voltage setting(20V-30V)");
    dialog.SetPage()->OnSetVoltages();
    // The first cycle may have asked before the voltages arrived; a later
    // one shows them all.
    QLineEdit* y1 = dialog.CurrentPage()->Grid()->Edit(Cell("Y1"));
    QLineEdit* k0 = dialog.CurrentPage()->Grid()->Edit(Cell("K0"));
    EXPECT_TRUE(stelmar_test::ProcessEventsUntil(
        [&] { return y1->text() == "24.1" && k0->text() == "21.0"; }, 10000))
        << y1->text().toStdString() << " " << k0->text().toStdString();

    // OK stores the grid (K0 typed) and saves; the poll ends with the dialog.
    dialog.SetPage()->Grid()->Edit(Cell("K0"))->setText("22.5");
    dialog.OnOK();
    EXPECT_FALSE(dialog.Polling());
    EXPECT_EQ(param->Voltage, (std::vector<int>{225, 211, 220, 221, 230, 231, 240, 241}));
}

// OK with a cell typed as a text, as nothing or beyond the model's range
// (here the whole of what the Kyocera frame carries): refused with the
// range, the dialog stays open and nothing is stored or saved. Typed within
// it, the cell is stored.
TEST_F(VoltageDialogStandInTest, OkRefusesACellTypedBeyondTheRangeAndStoresNothing) {
    Store([&] {
        param->HeadManufacturer = "Kyocera-KJ4A";
        Heads(4, 2, 0, {0, 1, 2, 3, 4, 5, 6, 7});
        param->Voltage = {210, 211, 220, 221, 230, 231, 240, 241};
    });
    param->SaveParam();
    const std::string file = platform::ProgramPath(param->ModelFileName());
    const std::string before = home.Read(std::filesystem::relative(file, home.Path()).string());
    ASSERT_FALSE(before.empty());
    // The boxes the dialog shows, answered with OK, for as long as the test runs.
    struct Boxes {
        std::vector<std::string> shown;
        platform::MessageBoxHandler previous = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                shown.push_back(text);
                return platform::IDOK;
            });
        ~Boxes() { platform::SetMessageBoxHandler(previous); }
    } boxes;
    FakeDialogFrame frame;
    frame.device = standIn->board.get();
    CVoltageSetCrl dialog(nullptr, &frame);
    QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QAbstractButton* ok = nullptr;
    for (QAbstractButton* b : buttons->buttons())
        if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) ok = b;
    ASSERT_NE(ok, nullptr);
    QLineEdit* m1 = dialog.SetPage()->Grid()->Edit(Cell("M1"));
    const std::string told = stelmar_test::Refusal(m1, "20", "30");
    for (const char* typed : {"abc", "", "19.9", "30.1"}) {
        SCOPED_TRACE(typed);
        Type(m1, typed);
        boxes.shown.clear();
        ok->click();
        EXPECT_EQ(boxes.shown, std::vector<std::string>{told});
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(m1->text(), typed);
        EXPECT_EQ(param->Voltage, (std::vector<int>{210, 211, 220, 221, 230, 231, 240, 241}));
        EXPECT_EQ(home.Read(std::filesystem::relative(file, home.Path()).string()), before);
    }
    Type(m1, "29.9");
    boxes.shown.clear();
    ok->click();
    EXPECT_EQ(boxes.shown, std::vector<std::string>{});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(param->Voltage, (std::vector<int>{210, 211, 220, 221, 230, 299, 240, 241}));
}

}  // namespace
