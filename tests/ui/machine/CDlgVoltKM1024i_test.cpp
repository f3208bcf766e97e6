#include "ui/machine/CDlgVoltKM1024i.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <map>

#include "MachineStandIn.h"
#include "platform/StringTable.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtTestApp.h"
#include "TestPaths.h"
#include "platform/qt/RefusalText.h"

namespace {

using Lines = std::vector<std::string>;

class CDlgVoltKM1024iTest : public MachineStandInTest {
protected:
    CDlgVoltKM1024iTest() { TwoKm1024iPairs(*param); }
    void Type(CDlgVoltKM1024i& d, const std::array<const char*, 6>& volts) {
        for (int i = 0; i < 6; ++i) d.m_set[i / 3][i % 3]->setText(volts[static_cast<std::size_t>(i)]);
    }
    // Every file of the program folder with its bytes.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(home.Path()))
            if (e.is_regular_file()) files[e.path().string()] = Slurp(e.path().string());
        return files;
    }
    void ChoosePair(CDlgVoltKM1024i& d, int pair) {
        d.m_pair->setCurrentIndex(pair);
        d.OnHeadPairChange();
    }
};

TEST_F(CDlgVoltKM1024iTest, OpensOnPairZeroAndAsksItsVoltages) {
    CDlgVoltKM1024i d(&frame);
    EXPECT_EQ(d.m_pair->count(), 2);
    EXPECT_EQ(Sent(), Lines{F("55 30 01 15 F0 00")});
    EXPECT_EQ(d.m_index->text(), "0");
    EXPECT_EQ(d.m_set[0][0]->text(), "12.0");
    EXPECT_EQ(d.m_set[1][2]->text(), "7.1");
    EXPECT_EQ(d.m_factor[0]->text(), "1.00");
    EXPECT_TRUE(d.m_factor[0]->isEnabled());
}

TEST_F(CDlgVoltKM1024iTest, AnOddChannelPutsTheSecondHeadLeftAndSendsItsBlock) {
    CDlgVoltKM1024i d(&frame);
    ChoosePair(d, 1);
    EXPECT_EQ(d.m_set[0][0]->text(), "12.3") << "head 3 on the left";
    EXPECT_EQ(d.m_index->text(), "2");
    Sent();
    Type(d, {"12.3", "8.0", "8.5", "13.0", "7.0", "7.5"});
    ASSERT_TRUE(d.OnApply());
    // Head unit 0x30, seven bytes: index 2, the right head's 130 70 75, then
    // the left head's 123 80 85; then the refresh's query of index 2.
    EXPECT_EQ(Sent(), (Lines{F("55 30 00 75 F0 02 82 46 4B 7B 50 55"), F("55 30 01 15 F0 02")}));
    EXPECT_EQ(d.m_current[0][0]->text(), "12.3");
    EXPECT_EQ(d.m_current[0][2]->text(), "8.5");
    EXPECT_EQ(d.m_current[1][1]->text(), "7.0");
    EXPECT_EQ(param->Voltage, (std::vector<int>{120, 121, 130, 123}));
    EXPECT_EQ(param->VoltageLowB, (std::vector<int>{70, 71, 75, 85}));
}

TEST_F(CDlgVoltKM1024iTest, CorrectionFactorsAndInkOffsets) {
    struct Case {
        int inkType;
        const char* factor;
        const char* vh2;
        const char* expected;  // the frame's byte 9: the left VH2 sent
    };
    const Case cases[] = {
        {0, "1.00", "12.3", "7B"},  // 123
        {0, "1.05", "12.3", "81"},  // trunc(129.15 + 0.5) = 129
        {1, "", "12.0", "7D"},      // (120 + 5) x 1.0 = 125
    };
    for (const Case& c : cases) {
        CDlgVoltKM1024i d(&frame);
        d.m_inkType->setCurrentIndex(c.inkType);
        d.OnInkTypeChange();
        EXPECT_EQ(d.m_factor[0]->isEnabled(), c.inkType == 0);
        if (c.inkType == 0) d.m_factor[0]->setText(c.factor);
        Type(d, {c.vh2, "8.0", "8.0", "12.0", "8.0", "8.0"});
        Sent();
        ASSERT_TRUE(d.OnApply());
        const Lines sent = Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].substr(27, 2), c.expected) << c.vh2 << " " << c.factor;
        EXPECT_EQ(param->InkType, c.inkType);
    }
    EXPECT_DOUBLE_EQ(param->VoltCorrectionValue[0], 1.05) << "ink type 1 leaves the factor";
}

// The model's ink names, kept in Chinese, show whole in the language in use.
TEST_F(CDlgVoltKM1024iTest, InkNamesShowInTheLanguageInUse) {
    param->InkTypeList = {"UV-LED软性墨水", "UV-LED硬性墨水"};
    platform::qt::LanguageModule english;
    ASSERT_TRUE(english.Load(std::string(stelmar_test::BinDir()) + "/StResEng_x64.qm"));
    CDlgVoltKM1024i d(&frame);
    ASSERT_EQ(d.m_inkType->count(), 3);
    EXPECT_EQ(d.m_inkType->itemText(1), "UV-LED flexible ink");
    EXPECT_EQ(d.m_inkType->itemText(2), "UV-LED rigid ink");
}

TEST_F(CDlgVoltKM1024iTest, AValueTheBoardCannotHoldRefusesTheWholeApply) {
    CDlgVoltKM1024i d(&frame);
    d.m_factor[0]->setText("1.05");
    Type(d, {"25.5", "8.0", "8.0", "12.0", "8.0", "8.0"});  // 268 tenths after correction
    Sent();
    d.OnOK();
    EXPECT_EQ(boxes, Lines{"电压超出范围(0-25.5V)！"});
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(param->Voltage[0], 120);
    EXPECT_NE(d.result(), QDialog::Accepted);
}

// A voltage typed as a text, as nothing, or beyond the byte of tenths the
// set block carries (0-25.5 V), and a correction factor beyond what lets a
// voltage into that byte (0-255), are refused with the range by Apply and by
// OK: the typed text stays, the dialog stays open, nothing goes to the board
// and nothing is stored or saved.
TEST_F(CDlgVoltKM1024iTest, AFieldBeyondWhatTheBlockCarriesIsRefusedWithTheRange) {
    param->SaveParam();
    param->SaveBoardParam();
    const std::map<std::string, std::string> files = Folder();
    const std::vector<int> voltages = param->Voltage;
    const std::vector<int> lowA = param->VoltageLowA;
    const std::vector<int> lowB = param->VoltageLowB;
    const std::vector<double> factors = param->VoltCorrectionValue;
    struct Case {
        int column;
        int channel;  // -1: the column's correction factor
        const char* typed;
        const char* high;
    };
    const Case cases[] = {
        {0, CDlgVoltKM1024i::kVH2, "abc", "25.5"},
        {1, CDlgVoltKM1024i::kVH1B, "", "25.5"},
        {0, CDlgVoltKM1024i::kVH1A, "-0.1", "25.5"},
        {1, CDlgVoltKM1024i::kVH2, "25.6", "25.5"},
        {0, CDlgVoltKM1024i::kVH1B, "99999", "25.5"},
        {0, -1, "abc", "255"},
        {1, -1, "-1", "255"},
        {0, -1, "256", "255"},
    };
    for (const Case& c : cases) {
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(c.typed) + (ok ? " OK" : " Apply"));
            CDlgVoltKM1024i d(&frame);
            QLineEdit* edit = c.channel < 0 ? d.m_factor[c.column] : d.m_set[c.column][c.channel];
            edit->setFocus();
            edit->selectAll();
            if (*c.typed == '\0')
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClicks(edit, c.typed);
            Sent();
            boxes.clear();
            (ok ? d.m_ok : d.m_apply)->click();
            EXPECT_EQ(boxes, Lines{stelmar_test::Refusal(edit, "0", c.high)});
            EXPECT_EQ(edit->text(), c.typed);
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_EQ(Sent(), Lines{});
            EXPECT_EQ(param->Voltage, voltages);
            EXPECT_EQ(param->VoltageLowA, lowA);
            EXPECT_EQ(param->VoltageLowB, lowB);
            EXPECT_EQ(param->VoltCorrectionValue, factors);
            EXPECT_EQ(Folder(), files);
        }
    }
}

TEST_F(CDlgVoltKM1024iTest, ArrowsStopAtZeroAndAtTheBoardsLimit) {
    CDlgVoltKM1024i d(&frame);
    d.m_set[0][0]->setText("0.0");
    d.OnVoltageSpin(0, 0, 1);
    EXPECT_EQ(d.m_set[0][0]->text(), "0.0");
    d.OnVoltageSpin(0, 0, -1);
    EXPECT_EQ(d.m_set[0][0]->text(), "0.1");
    d.m_set[1][1]->setText("25.5");
    d.OnVoltageSpin(1, 1, 0);
    EXPECT_EQ(d.m_set[1][1]->text(), "25.5");
}

TEST_F(CDlgVoltKM1024iTest, FourChannelHeadsSendFiveBytesOnOk) {
    param->HeadManufacturer = "KM1024a";
    param->InkType = 0;
    CDlgVoltKM1024i d(&frame);
    EXPECT_TRUE(d.m_set[0][2]->isHidden());
    EXPECT_EQ(d.m_setLabel[0][0]->text(), "LB");
    EXPECT_EQ(d.m_setLabel[1][1]->text(), "RA");
    Sent();
    Type(d, {"12.0", "8.0", "", "13.0", "9.0", ""});
    d.OnOK();
    EXPECT_EQ(Sent(), Lines{F("55 30 00 55 F0 00 78 50 82 5A")}) << "no refresh after";
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(param->VoltageLowA[1], 90);
}

TEST_F(CDlgVoltKM1024iTest, WhiteLayoutListsFourPairsLess) {
    param->ColorNo = 10;
    param->WhiteColorNo = 4;
    param->GroupNo = 4;
    param->WhiteHeadVerPos = 1;
    param->HeadArrayOrder.assign(24, "0,0");
    CDlgVoltKM1024i d(&frame);
    EXPECT_EQ(d.m_pair->count(), 8);
    EXPECT_EQ(d.m_pair->itemText(7), "7");
}

TEST_F(CDlgVoltKM1024iTest, APairWithoutChannelIsStoredButNotSent) {
    param->VoltBit = {-1, -1, 5, 4};
    CDlgVoltKM1024i d(&frame);
    EXPECT_EQ(d.m_index->text(), "");
    Type(d, {"11.0", "8.0", "8.0", "12.0", "8.0", "8.0"});
    Sent();
    ASSERT_TRUE(d.OnApply());
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(param->Voltage[0], 110);
}

TEST_F(CDlgVoltKM1024iTest, TheSecondCardsIndexesAskCardOne) {
    frame.device = &board;
    param->OutputCardNum = 2;
    param->VoltBit = {33, 32, 5, 4};  // index 16
    CDlgVoltKM1024i d(&frame);
    EXPECT_EQ(board.Lines(), Lines{"3546 16 0 0 0 1"});
}

}  // namespace
