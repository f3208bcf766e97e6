// Head voltages of the sample models sent from the voltage set page to the
// board stand-in and read back by the current-voltage page's queries: every
// voltage of a sample's range comes back as it was sent, whatever the head
// type's frame (a byte of tenths, the Kyocera byte that wraps at 256, or the
// Ricoh Gen5 unit and sub-channel that carry one voltage for a pair of
// channels).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "HeadwaveFixture.h"
#include "StandInBoard.h"
#include "device/DeviceCommandCode.h"
#include "platform/Clock.h"
#include "platform/qt/QtTestApp.h"
#include "ui/headwave/CVoltageSetCrl.h"
#include "ui/headwave/CVoltageSettingNew.h"
#include "ui/headwave/CVoltageSettingNew2.h"
#include "ui/headwave/VoltageCellRules.h"
#include "ui/headwave/VoltagePollThread.h"
#include "ui/headwave/VoltageSetLogic.h"
#include "TestPaths.h"

using namespace headwave;

namespace {

std::string ReadSample(const std::string& name) {
    std::ifstream in(std::filesystem::path(stelmar_test::SourceDir()) / "resources/cfg" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SampleVoltageTest : public HeadwaveTest, public ::testing::WithParamInterface<std::string> {
protected:
    SampleVoltageTest() {
        home.Write("cfg/" + GetParam(), ReadSample(GetParam()));
        home.Write("stelmar.ini", "[SYSTEM]\r\nPrinterIni=" + GetParam() + "\r\n");
        CGlobalParam::DestroyInstance();
        param = CGlobalParam::GetInstance();
        // The set page's channel commands, to the PCIe stand-in.
        param->OutputInterface = "UV_PCIE_V3";
    }

    // Every head's voltage as the board answers its query.
    std::vector<int> ReadBack(CVornDeviceInterface& board) {
        g_deviceReply = DeviceReplyBlock{};
        for (int index : VoltagePollThread::QueryIndexes(*param)) {
            g_evtCmdReply.Reset();
            // A Ricoh Gen5 even channel is not asked for: its odd mate's
            // answer carries both.
            if (board.SendCommand(CMD_QUERY_HEAD_VOLTAGE, index, -1, -1, -1, 0) < 0) continue;
            EXPECT_TRUE(g_evtCmdReply.Wait(10000)) << index;
        }
        std::vector<int> values;
        for (int channel : Channels()) values.push_back(g_deviceReply.g_headVoltageReply[channel]);
        return values;
    }

    std::vector<int> Channels() const {
        std::vector<int> channels;
        for (int c = 0; c < param->ColorNo; ++c)
            for (int g = 0; g < param->GroupNo; ++g) {
                const int h = param->FindHeadIndex(c, g);
                if (h >= 0 && h < static_cast<int>(param->VoltBit.size()) && param->VoltBit[h] >= 0)
                    channels.push_back(param->VoltBit[h]);
            }
        return channels;
    }

    // The channel a head's voltage is set through and read back from: a
    // Ricoh Gen5 head board drives channels 2k and 2k + 1 with one voltage,
    // set on the odd one.
    int SetChannel(int channel) const {
        return param->HeadManufacturer == "Ricoh Gen5" ? channel | 1 : channel;
    }
};

TEST_P(SampleVoltageTest, EveryVoltageOfTheRangeIsSentAndReadBackAsSent) {
    const int low = param->MinJetVoltageVal * 10;
    const int high = param->MaxJetVoltageVal * 10;
    ASSERT_LT(low, high) << "the sample gives its heads a range";
    for (int v : param->Voltage) {
        EXPECT_TRUE(v == 0 || (v >= low && v <= high)) << "stored voltage " << v;
    }
    ASSERT_FALSE(Channels().empty());
    StandInBoard standIn;
    for (int tenths = low; tenths <= high; tenths += 3) {
        VoltageSetLogic logic;
        logic.Fill(*param);
        logic.values.fill(static_cast<float>(tenths) / 10.0f);
        ASSERT_EQ(logic.OnSetVoltages(*param, standIn.board.get()), "") << tenths;
        EXPECT_EQ(ReadBack(*standIn.board), std::vector<int>(Channels().size(), tenths)) << tenths;
    }
}

// Each head its own voltage of the range (heads that share a channel's
// voltage the same): every head reads back its own, so no head's value lands
// on another channel, unit or sub-channel.
TEST_P(SampleVoltageTest, EachHeadReadsBackItsOwnVoltage) {
    const int low = param->MinJetVoltageVal * 10;
    const int span = param->MaxJetVoltageVal * 10 - low + 1;
    ASSERT_GT(span, 1);
    auto tenthsOf = [&](int channel) { return low + SetChannel(channel) * 7 % span; };
    VoltageSetLogic logic;
    logic.Fill(*param);
    const std::map<int, int> cells = VoltageHeadCells(*param);
    std::vector<int> expected;
    for (int c = 0; c < param->ColorNo; ++c)
        for (int g = 0; g < param->GroupNo; ++g) {
            const int head = param->FindHeadIndex(c, g);
            const int channel = HeadChannel(*param, head);
            if (channel < 0) continue;
            ASSERT_EQ(cells.count(head), 1u) << "head " << head << " has a cell";
            logic.values[static_cast<std::size_t>(cells.at(head))] = static_cast<float>(tenthsOf(channel)) / 10.0f;
            expected.push_back(tenthsOf(channel));
        }
    StandInBoard standIn;
    ASSERT_EQ(logic.OnSetVoltages(*param, standIn.board.get()), "");
    EXPECT_EQ(ReadBack(*standIn.board), expected);
}

// The operator's road through the voltage dialog: every cell of the set page
// that can be edited gets a voltage of its own typed in, "设置" is pressed,
// and the current voltage page, which shows what the board reports, comes
// to show every one of them. A cell whose value the board would never get
// cannot be edited (a Ricoh Gen5 head on an even channel shares its odd
// mate's voltage; of heads on one channel, the last one's voltage is sent).
TEST_P(SampleVoltageTest, EveryCellTheOperatorCanEditReachesTheBoard) {
    platform::ScopedClockScale fast(50);  // the poll's pause between cycles
    StandInBoard standIn;
    FakeDialogFrame frame;
    frame.device = standIn.board.get();
    CVoltageSetCrl dialog(nullptr, &frame);
    dialog.show();
    ASSERT_TRUE(dialog.Polling());
    const VoltageWindow accepted = VoltageSetLogic::AcceptedTenths(*param);
    std::vector<std::string> typed;
    for (int cell = 0; cell < kGridCells; ++cell) {
        QLineEdit* edit = dialog.SetPage()->Grid()->Edit(cell);
        if (!edit->isEnabled()) continue;
        const int tenths = accepted.low + 1 + static_cast<int>(typed.size());
        ASSERT_LE(tenths, accepted.high) << "more cells than voltages";
        typed.push_back(QString::number(tenths / 10.0, 'f', 1).toStdString());
        Type(edit, QString::fromStdString(typed.back()));
    }
    ASSERT_FALSE(typed.empty());
    QTest::mouseClick(dialog.SetPage()->SetButton(), Qt::LeftButton);
    std::vector<std::string> missing;
    const bool shown = stelmar_test::ProcessEventsUntil([&] {
        std::set<std::string> texts;
        for (int cell = 0; cell < kGridCells; ++cell)
            texts.insert(dialog.CurrentPage()->Grid()->Edit(cell)->text().toStdString());
        missing.clear();
        for (const std::string& t : typed)
            if (texts.count(t) == 0) missing.push_back(t);
        return missing.empty();
    });
    EXPECT_TRUE(shown) << "never reported: " << ::testing::PrintToString(missing);
    if (GetParam() == "Polaris512_CMYK4G.ini") {
        // Every head of this sample is on channel 0, which takes the last
        // head's voltage: that head's cell alone can be edited.
        EXPECT_EQ(typed.size(), 1u);
    }
    if (param->HeadManufacturer == "Ricoh Gen5") {
        // Colour 0's group 0 is on channel 0: its cell and spin are greyed.
        EXPECT_FALSE(dialog.SetPage()->Grid()->Edit(Cell("K0"))->isEnabled());
        EXPECT_FALSE(dialog.SetPage()->Grid()->SpinUp(Cell("K0"))->isEnabled());
        EXPECT_TRUE(dialog.SetPage()->Grid()->Edit(Cell("K1"))->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleVoltageTest,
                         ::testing::Values("KyoceraKJ4A_CMYK.ini", "Polaris512_4G_CMYK.ini",
                                           "Polaris512_CMYK4G.ini", "Polaris512_CMYKW.ini",
                                           "Polaris512_V4_CMYKW.ini", "RicohGen5_CMYK2WV.ini"),
                         [](const auto& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The Kyocera frame carries 256 tenths from the model's lowest voltage; one
// beyond them is refused with that range and nothing goes out.
TEST_F(HeadwaveTest, AKyoceraVoltageBeyondItsFrameIsRefusedWithTheRange) {
    param->HeadManufacturer = "Kyocera-KJ4A";
    param->MinJetVoltageVal = 18;
    param->MaxJetVoltageVal = 28;
    Heads(4, 1, 0, {0, 1, 2, 3});
    StandInBoard standIn;
    VoltageSetLogic logic;
    logic.Fill(*param);
    standIn.sim->ClearFrames();
    logic.values.fill(17.9f);
    EXPECT_EQ(logic.OnSetVoltages(*param, standIn.board.get()),
              "Voltage 17.9V of channel 0 out of range 18-43.5V, not sent!");
    logic.values.fill(43.6f);
    EXPECT_EQ(logic.OnSetVoltages(*param, standIn.board.get()),
              "Voltage 43.6V of channel 0 out of range 18-43.5V, not sent!");
    EXPECT_TRUE(standIn.sim->Frames(0).empty());
}

}  // namespace
