#include "ui/machine/CDlgInkLevelSetup.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "LateAnswer.h"
#include "MachineStandIn.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceMessageCode.h"
#include "device/RecordingDevice.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/RefusalText.h"
#include "ui/machine/InkAlarms.h"

namespace {

using Lines = std::vector<std::string>;

class RecordedAlarms : public InkAlarms {
public:
    uint8_t SourceByte() const override { return source; }
    bool Flag(int kind) const override { return flags[static_cast<std::size_t>(kind - 1)]; }
    void ClearFlag(int kind) override { flags[static_cast<std::size_t>(kind - 1)] = false; }
    void Reset() override {
        flags = {false, false, false, false};
        ++resets;
    }
    uint8_t source = 0x41;
    std::array<bool, 4> flags{false, false, false, false};
    int resets = 0;
};

// Ink path frames go to unit 0x40: the parameter read (1361, three bytes:
// index), the write (1360: index, value low first) and the alarm clear
// (1374: source byte, 4, kind, 0, 0).
class CDlgInkLevelSetupTest : public MachineStandInTest {
protected:
    CDlgInkLevelSetupTest() {
        param->IfQueryMainTankInkLevel = 1;
        param->InkLevelValidList = {"K", "W", "X"};
        param->InkLevelBitList = {0, 6, 9};
        param->PreviewDir = 1;
    }
    static Lines Reads() {
        Lines l;
        for (int i = 0; i < 8; ++i) l.push_back(F("55 40 51 35 F0 0" + std::to_string(i)));
        return l;
    }
    RecordedAlarms alarms;
};

TEST_F(CDlgInkLevelSetupTest, OpensWithTheStoreAndTheBoardsParameters) {
    CDlgInkLevelSetup d(&frame, &alarms);
    EXPECT_EQ(Sent(), Reads());
    EXPECT_TRUE(d.m_showLevels->isChecked());
    EXPECT_TRUE(d.m_channel[0]->isChecked());
    EXPECT_TRUE(d.m_channel[6]->isChecked());
    EXPECT_FALSE(d.m_channel[1]->isChecked());
    EXPECT_TRUE(d.m_previewReversed->isChecked());
    EXPECT_EQ(d.m_current[3]->text(), "0");
    EXPECT_EQ(d.m_edit[3]->text(), "0");
    EXPECT_TRUE(d.m_edit[3]->isEnabled());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CDlgInkLevelSetupTest, WritesRaiseValuesToTheRowsLowestAndReadBack) {
    CDlgInkLevelSetup d(&frame, &alarms);
    Sent();
    const char* typed[8] = {"0", "30", "12", "0", "5", "6", "65535", "8"};
    for (int i = 0; i < 8; ++i) d.m_edit[i]->setText(typed[i]);
    d.m_write->click();
    EXPECT_EQ(Sent(), (Lines{F("55 40 50 35 F0 00 00 00"), F("55 40 50 35 F0 01 1E 00"),
                             F("55 40 50 35 F0 02 0C 00"), F("55 40 50 35 F0 03 01 00"),
                             F("55 40 50 35 F0 04 05 00"), F("55 40 50 35 F0 05 06 00"),
                             F("55 40 50 35 F0 06 FF FF"), F("55 40 50 35 F0 07 08 00")}));
    EXPECT_EQ(d.m_edit[0]->text(), "0");
    EXPECT_EQ(d.m_edit[3]->text(), "1");
    EXPECT_EQ(d.m_edit[6]->text(), "65535");
    d.ReadInkParameters(false);
    EXPECT_EQ(d.m_current[1]->text(), "30");
    EXPECT_EQ(d.m_current[3]->text(), "1");
    EXPECT_EQ(d.m_current[6]->text(), "65535");
    EXPECT_TRUE(boxes.empty());
}

// A number the board's 16 bits cannot hold is refused with the range, by
// Write and by OK alike: nothing is written, nothing stored, the dialog stays
// open and the typed text stays for mending.
TEST_F(CDlgInkLevelSetupTest, NumbersBeyondTheBoardsSixteenBitsAreRefusedWithTheRange) {
    CDlgInkLevelSetup d(&frame, &alarms);
    Sent();
    d.m_previewReversed->setChecked(false);
    const struct {
        int row;
        const char* typed;
        QPushButton* button;
    } cases[] = {
        {6, "70000", d.m_write}, {0, "-5", d.m_write}, {6, "70000", d.m_ok}, {3, "-1", d.m_ok}};
    for (const auto& c : cases) {
        for (int i = 0; i < 8; ++i) d.m_edit[i]->setText("5");
        d.m_edit[c.row]->setText(c.typed);
        boxes.clear();
        c.button->click();
        EXPECT_EQ(boxes, Lines{stelmar_test::Refusal(d.m_edit[c.row], "0", "65535")}) << c.typed;
        EXPECT_EQ(Sent(), Lines{}) << c.typed;
        EXPECT_EQ(d.m_edit[c.row]->text(), c.typed);
        EXPECT_NE(d.result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(param->PreviewDir, 1) << c.typed;
    }
}

TEST_F(CDlgInkLevelSetupTest, ABoardThatAnswersNothingDisablesEveryRowAndSaysSoOnce) {
    sim->SetSilent(true);
    platform::ScopedClockScale fast(100);
    CDlgInkLevelSetup d(&frame, &alarms);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(d.m_current[i]->text(), "-");
        EXPECT_FALSE(d.m_edit[i]->isEnabled());
    }
    EXPECT_EQ(boxes, Lines{platform::LoadStringRes(62028)});
    Sent();
    d.OnOK();
    EXPECT_EQ(Sent(), Lines{}) << "rows without an answer are not written";
}

// A board that answers every parameter but the first: that row shows no
// number, and the dialog says that an answer did not come, though the last
// one did.
class AllButFirstInkParameter : public RecordingDevice {
public:
    int SendCommand(int code, int p1, int p2, int p3, int p4, int p5) override {
        RecordingDevice::SendCommand(code, p1, p2, p3, p4, p5);
        if (code == CMD_INK_PARAM_READ && p1 != 0) ReplyWait::Post(MSG_INK_PARAM, g_deviceReply);
        return 16;
    }
};

TEST_F(CDlgInkLevelSetupTest, ARowTheBoardLeavesUnansweredIsSaidThoughTheLastWasAnswered) {
    platform::ScopedClockScale fast(100);
    AllButFirstInkParameter partly;
    frame.device = &partly;
    CDlgInkLevelSetup d(&frame, &alarms);
    EXPECT_EQ(d.m_current[0]->text(), "-");
    EXPECT_FALSE(d.m_edit[0]->isEnabled());
    EXPECT_EQ(d.m_current[7]->text(), "0");
    EXPECT_EQ(boxes, Lines{platform::LoadStringRes(62028)});
}

TEST_F(CDlgInkLevelSetupTest, OkStoresTheTickedChannelsInTableOrder) {
    CDlgInkLevelSetup d(&frame, &alarms);
    for (QCheckBox* c : d.m_channel) c->setChecked(false);
    d.m_channel[8]->setChecked(true);
    d.m_previewReversed->setChecked(false);
    d.OnOK();
    EXPECT_EQ(param->InkLevelValidList, Lines{"F"});
    EXPECT_EQ(param->InkLevelBitList, std::vector<int>{8});
    EXPECT_EQ(param->PreviewDir, 0);
    EXPECT_EQ(param->IfQueryMainTankInkLevel, 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(CDlgInkLevelSetupTest, LevelCheckEnablesTheEightInkChannels) {
    CDlgInkLevelSetup d(&frame, &alarms);
    d.m_showLevels->setChecked(false);
    EXPECT_FALSE(d.m_channel[0]->isEnabled());
    EXPECT_FALSE(d.m_channel[7]->isEnabled());
    EXPECT_TRUE(d.m_channel[8]->isEnabled()) << "the cleaning fluid stays";
}

TEST_F(CDlgInkLevelSetupTest, ClearSendsEachSetKindAndResetsTheRecord) {
    CDlgInkLevelSetup d(&frame, &alarms);
    Sent();
    alarms.flags = {true, false, false, true};
    d.ClearInkErrors();
    EXPECT_EQ(Sent(), (Lines{F("55 40 5E 55 F0 41 04 01 00 00"), F("55 40 5E 55 F0 41 04 04 00 00")}));
    EXPECT_EQ(alarms.resets, 1);
    EXPECT_TRUE(boxes.empty());

    d.ClearInkErrors();
    EXPECT_EQ(Sent(), Lines{}) << "no flag: nothing sent";
    EXPECT_EQ(alarms.resets, 2);
}

TEST_F(CDlgInkLevelSetupTest, AClearWithoutAnswerKeepsItsFlag) {
    CDlgInkLevelSetup d(&frame, &alarms);
    sim->SetSilent(true);
    platform::ScopedClockScale fast(100);
    alarms.flags = {false, true, true, false};
    d.ClearInkErrors();
    EXPECT_EQ(boxes, Lines{platform::LoadStringRes(62028)});
    EXPECT_EQ(alarms.flags, (std::array<bool, 4>{false, true, true, false}));
    EXPECT_EQ(alarms.resets, 0);
}

// Each ink path value shown is its own read's answer: a late answer to
// another query (the lamp's) comes before each, the read's only after it.
// A read that took the first for its own would show the value read before.
class InkLateAnswerBoard : public RecordingDevice {
public:
    int SendCommand(int code, int p1, int p2, int p3, int p4, int p5) override {
        RecordingDevice::SendCommand(code, p1, p2, p3, p4, p5);
        if (code == CMD_INK_PARAM_READ) {
            const int value = 100 + p1;
            answers.Answer(MSG_LAMP_STATUS, MSG_INK_PARAM, [value] {
                g_deviceReply.inkParamReply[1] = static_cast<uint8_t>(value);
                g_deviceReply.inkParamReply[2] = 0;
            });
        }
        return 16;
    }
    stelmar_test::LateAnswers answers;
};

class InkLevelLateAnswerTest : public MachineTestBase {
protected:
    InkLevelLateAnswerTest() { frame.device = &late; }
    ~InkLevelLateAnswerTest() override { late.answers.Join(); }
    InkLateAnswerBoard late;
    RecordedAlarms alarms;
};

TEST_F(InkLevelLateAnswerTest, EachValueIsItsOwnReadsAnswer) {
    CDlgInkLevelSetup d(&frame, &alarms);
    late.answers.Join();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(d.m_current[i]->text().toStdString(), std::to_string(100 + i)) << i;
        EXPECT_TRUE(d.m_edit[i]->isEnabled()) << i;
    }
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
