// Head voltages of the sample models sent from the voltage set page to the
// board stand-in and read back by the current-voltage page's queries: every
// voltage of a sample's range comes back as it was sent, whatever the head
// type's frame (a byte of tenths, the Kyocera byte that wraps at 256, or the
// Ricoh Gen5 unit and sub-channel that carry one voltage for a pair of
// channels).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>
#include <set>
#include <string>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "HeadwaveFixture.h"
#include "StandInBoard.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/Clock.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/MachineNumericLocale.h"
#include "platform/qt/QtPlatform.h"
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

// The store of the sample model, its channel commands to the PCIe stand-in.
CGlobalParam* UseSample(TempProgramFolder& home, const std::string& sample) {
    home.Write("cfg/" + sample, ReadSample(sample));
    home.Write("stelmar.ini", "[SYSTEM]\r\nPrinterIni=" + sample + "\r\n");
    CGlobalParam::DestroyInstance();
    CGlobalParam* param = CGlobalParam::GetInstance();
    param->OutputInterface = "UV_PCIE_V3";
    return param;
}

const std::string kSamples[] = {"KyoceraKJ4A_CMYK.ini", "Polaris512_4G_CMYK.ini", "Polaris512_CMYK4G.ini",
                                "Polaris512_CMYKW.ini", "Polaris512_V4_CMYKW.ini", "RicohGen5_CMYK2WV.ini"};

std::string SampleName(const std::string& sample) {
    std::string name = sample.substr(0, sample.find('.'));
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// The voltage dialog shown, its commands going to the board stand-in.
struct ShownVoltageDialog {
    ShownVoltageDialog() {
        frame.device = standIn.board.get();
        dialog = std::make_unique<CVoltageSetCrl>(nullptr, &frame);
        dialog->show();
    }
    StandInBoard standIn;
    FakeDialogFrame frame;
    std::unique_ptr<CVoltageSetCrl> dialog;
};

// The texts the current page has not shown (in any cell) by the time the
// board's answers to the set page's commands have come back.
std::vector<std::string> NeverShownOnTheCurrentPage(CVoltageSetCrl& dialog, const std::vector<std::string>& texts) {
    std::vector<std::string> missing;
    stelmar_test::ProcessEventsUntil([&] {
        std::set<std::string> shown;
        for (int cell = 0; cell < kGridCells; ++cell)
            shown.insert(dialog.CurrentPage()->Grid()->Edit(cell)->text().toStdString());
        missing.clear();
        for (const std::string& t : texts)
            if (shown.count(t) == 0) missing.push_back(t);
        return missing.empty();
    });
    return missing;
}

class SampleVoltageTest : public HeadwaveTest, public ::testing::WithParamInterface<std::string> {
protected:
    SampleVoltageTest() { param = UseSample(home, GetParam()); }

    // Every head's voltage as the board answers its query.
    std::vector<int> ReadBack(CVornDeviceInterface& board) {
        g_deviceReply = DeviceReplyBlock{};
        for (int index : VoltagePollThread::QueryIndexes(*param)) {
            ReplyWait reply{MSG_HEAD_VOLTAGE};
            // A Ricoh Gen5 even channel is not asked for: its odd mate's
            // answer carries both.
            if (board.SendCommand(CMD_QUERY_HEAD_VOLTAGE, index, -1, -1, -1, 0) < 0) continue;
            EXPECT_TRUE(reply.Wait(10000)) << index;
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
    const ShownVoltageDialog shown;
    CVoltageSetCrl& dialog = *shown.dialog;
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
    const std::vector<std::string> missing = NeverShownOnTheCurrentPage(dialog, typed);
    EXPECT_TRUE(missing.empty()) << "never reported: " << ::testing::PrintToString(missing);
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

INSTANTIATE_TEST_SUITE_P(Samples, SampleVoltageTest, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return SampleName(info.param); });

// The program's languages, each on a machine of its own locale: the language
// module, the machine's locale and how its operators write a decimal mark.
// (A Chinese or English machine writes a point, as the C locale does.)
struct MachineLanguage {
    const char* name;
    const char* module;  // empty: built in
    const char* locale;
    const char* source;
    char mark;
};
const MachineLanguage kMachineLanguages[] = {
    {"Chinese", "", "C.UTF-8", "", '.'},
    {"English", "StResEng_x64.qm", "C.UTF-8", "", '.'},
    {"Turkish", "StResTur_x64.qm", "tr_TR.UTF-8", "tr_TR", ','},
};

class VoltageNumbersTest : public HeadwaveTest,
                           public ::testing::WithParamInterface<std::tuple<std::string, MachineLanguage>> {
protected:
    VoltageNumbersTest() { param = UseSample(home, std::get<0>(GetParam())); }
    const MachineLanguage& Language() const { return std::get<1>(GetParam()); }
};

// Every voltage cell the operator can edit, typed as the operator's language
// writes a decimal on a machine of that language: the set page sends it, the
// stand-in answers it back, and every page shows each number as the program
// writes numbers in every language (with a point), so that what one page
// shows reads back on another as the same number; OK stores what was typed.
TEST_P(VoltageNumbersTest, EveryCellTypedAsTheLanguageWritesItIsSentStoredAndShownAsTheProgramWritesNumbers) {
    platform::ScopedClockScale fast(50);  // the poll's pause between cycles
    // As the program starts: the application object takes the machine's
    // locale, then the platform layer is put in place.
    const stelmar_test::MachineNumericLocale machine(Language().locale, Language().source);
    ASSERT_EQ(stelmar_test::MachineNumericLocale::DecimalMark(), Language().mark)
        << "the machine's locale " << Language().locale << " is not in place";
    const platform::qt::QtPlatform platform;
    platform::qt::LanguageModule module;
    if (*Language().module) {
        ASSERT_TRUE(module.Load(stelmar_test::BinDir() + "/" + Language().module));
    }

    const ShownVoltageDialog shown;
    CVoltageSetCrl& dialog = *shown.dialog;
    ASSERT_TRUE(dialog.Polling());
    const VoltageWindow accepted = VoltageSetLogic::AcceptedTenths(*param);
    // The tenths typed, and the text the program writes for each.
    std::map<int, std::string> typed;
    std::map<int, int> cellTenths;
    for (int cell = 0; cell < kGridCells; ++cell) {
        QLineEdit* edit = dialog.SetPage()->Grid()->Edit(cell);
        if (!edit->isEnabled()) continue;
        const int tenths = accepted.low + 1 + static_cast<int>(typed.size());
        ASSERT_LE(tenths, accepted.high) << "more cells than voltages";
        const std::string written = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        std::string asTyped = written;
        asTyped[asTyped.find('.')] = Language().mark;
        Type(edit, QString::fromStdString(asTyped));
        typed[tenths] = written;
        cellTenths[cell] = tenths;
    }
    ASSERT_FALSE(typed.empty());
    QTest::mouseClick(dialog.SetPage()->SetButton(), Qt::LeftButton);

    // What the board answers shows on the current page as written, once each.
    std::vector<std::string> written;
    for (const auto& [tenths, text] : typed) written.push_back(text);
    const std::vector<std::string> missing = NeverShownOnTheCurrentPage(dialog, written);
    EXPECT_TRUE(missing.empty()) << "never shown as written: " << ::testing::PrintToString(missing);
    // Every number the current page writes has a point and reads back as
    // the number it is; the set page keeps each cell as the operator typed
    // it, read as the number typed.
    for (int cell = 0; cell < kGridCells; ++cell) {
        const QString text = dialog.CurrentPage()->Grid()->Edit(cell)->text();
        EXPECT_FALSE(text.contains(QLatin1Char(','))) << CellName(cell) << ": " << text.toStdString();
        double read = 0;
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
            EXPECT_TRUE(platform::qt::FieldBinder::ParseDouble(text, &read))
                << CellName(cell) << ": " << text.toStdString();
        }
    }
    for (const auto& [cell, tenths] : cellTenths) {
        double read = 0;
        ASSERT_TRUE(platform::qt::FieldBinder::ParseDouble(dialog.SetPage()->Grid()->Edit(cell)->text(), &read));
        EXPECT_EQ(static_cast<int>(read * 10 + 0.5), tenths) << CellName(cell);
    }
    // OK stores the typed tenths.
    dialog.OnOK();
    const std::set<int> stored(param->Voltage.begin(), param->Voltage.end());
    for (const auto& [tenths, text] : typed) EXPECT_TRUE(stored.count(tenths)) << text << " not stored";
}

INSTANTIATE_TEST_SUITE_P(SamplesAndLanguages, VoltageNumbersTest,
                         ::testing::Combine(::testing::ValuesIn(kSamples), ::testing::ValuesIn(kMachineLanguages)),
                         [](const auto& info) {
                             return SampleName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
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
              "通道 0 的电压 17.9V 超出范围 18-43.5V，未发送！");
    logic.values.fill(43.6f);
    EXPECT_EQ(logic.OnSetVoltages(*param, standIn.board.get()),
              "通道 0 的电压 43.6V 超出范围 18-43.5V，未发送！");
    EXPECT_TRUE(standIn.sim->Frames(0).empty());
}

}  // namespace
