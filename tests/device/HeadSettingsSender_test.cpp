// The head settings the board gets per head model and board type: heater
// channels, voltage channels and pairs, the KM1024i pair blocks with their
// ink corrections, and the older USB board's temperatures and tables.

#include "device/HeadSettingsSender.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordingDevice.h"
#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "platform/Clock.h"
#include "platform/TempProgramFolder.h"

namespace {

using Lines = std::vector<std::string>;

// Records as RecordingDevice does, and runs the hook once each command is
// down: what another thread may do between two of the sender's frames.
class HookedDevice : public RecordingDevice {
public:
    // Called after the command is recorded, on the sender's own thread and before the sender goes
    // on. An empty function means no hook.
    std::function<void(int code)> afterCommand;

    int SendCommand(int code, int p1, int p2, int p3, int p4, int p5) override {
        // Recording comes first, so a change made by the hook can affect only the commands that
        // follow this one.
        const int sent = RecordingDevice::SendCommand(code, p1, p2, p3, p4, p5);
        if (afterCommand) afterCommand(code);
        return sent;
    }
    int SendDataCommand(int code, const uint8_t* data, int size) override {
        const int sent = RecordingDevice::SendDataCommand(code, data, size);
        if (afterCommand) afterCommand(code);
        return sent;
    }
};

class HeadSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // A fresh store on the PCIe V3 board, no heater control, ink type 0.
    void Reset() {
        home.Write("stelmar.ini", "[SYSTEM]\r\n");
        CGlobalParam::DestroyInstance();
        // The pointer has to be fetched anew, because the instance it pointed to was destroyed one
        // line above.
        p = CGlobalParam::GetInstance();
        p->ClearLists();
        p->OutputInterface = "UV_PCIE_V3";
        p->UVLampCtrl = 0;
        p->IfTempCtrl = 0;
        p->InkType = 0;
    }
    void TearDown() override { CGlobalParam::DestroyInstance(); }

    // colours x groups heads, head g * colours + c is colour c of group g;
    // heater and voltage channel of head k is k.
    void Layout(int colours, int groups) {
        p->ColorNo = colours;
        p->GroupNo = groups;
        p->HeadArrayOrder.clear();
        p->JetTemp.clear();
        p->VoltBit.clear();
        for (int g = 0; g < groups; ++g) {
            for (int c = 0; c < colours; ++c) {
                p->HeadArrayOrder.push_back(std::to_string(c) + "," + std::to_string(g));
                p->JetTemp.push_back(g * colours + c);
                p->VoltBit.push_back(g * colours + c);
            }
        }
        // The lists were rebuilt directly, so lookups remembered from an earlier layout would
        // point at the wrong heads.
        p->InvalidateLookupCaches();
    }

    Lines Send() {
        // Drops the calls of the previous sending, so the returned lines belong to this one alone.
        // Data blocks show as a code with bytes in brackets, plain commands as a code with five
        // parameters.
        device.calls.clear();
        EXPECT_TRUE(HeadSettingsSender::SendHeadSettings(device));
        return Describe(device.calls);
    }

    TempProgramFolder home;
    platform::ScopedClockScale fast{200};
    CGlobalParam* p = nullptr;
    HookedDevice device;
};

TEST_F(HeadSettingsTest, KM1024iSendsOnePairBlockPerPairAndNoHeaters) {
    p->HeadManufacturer = "KM1024i";
    Layout(2, 1);
    p->Temperature = {40, 41};
    p->Voltage = {150, 160};
    p->VoltageLowA = {100, 110};
    p->VoltageLowB = {90, 95};
    p->VoltCorrectionValue = {1.0, 1.1};
    // The block holds the pair's index, then three voltages for each of its two heads. The second
    // head has the factor 1.1: 160 becomes 176, 110 becomes 121, and 95 gives 104.5, which goes
    // out as 105.
    EXPECT_EQ(Send(), (Lines{"3545 [0 150 100 90 176 121 105]", "836 -1 -1 -1 -1 0"}));

    // The heater commands come before the pair blocks, one per channel with its temperature.
    p->IfTempCtrl = 1;
    EXPECT_EQ(Send(), (Lines{"3542 0 40 -1 -1 0", "3542 1 41 -1 -1 0",
                             "3545 [0 150 100 90 176 121 105]", "836 -1 -1 -1 -1 0"}));
}

TEST_F(HeadSettingsTest, KM1024iOddChannelPutsTheSecondHeadFirst) {
    p->HeadManufacturer = "KM1024i";
    Layout(2, 1);
    // Head 0 sits on channel 5 and head 1 on channel 4. Channels 4 and 5 form pair 2, and the head
    // on the even channel comes first in the block, so head 1's 160, 110, 95 lead.
    p->VoltBit = {5, 4};
    p->Voltage = {150, 160};
    p->VoltageLowA = {100, 110};
    p->VoltageLowB = {90, 95};
    p->VoltCorrectionValue = {1.0, 1.0};
    EXPECT_EQ(Send(), (Lines{"3545 [2 160 110 95 150 100 90]", "836 -1 -1 -1 -1 0"}));
}

TEST_F(HeadSettingsTest, KM1024iInkTypeOffsetsAndFactorsCarryOver) {
    p->HeadManufacturer = "KM1024i";
    Layout(4, 1);
    p->Voltage = {150, 150, 150, 150};
    p->VoltageLowA = {100, 100, 100, 100};
    p->VoltageLowB = {90, 90, 90, 90};
    p->VoltCorrectionValue = {1, 1, 1, 1};
    p->InkType = 1;
    // Ink type 1 uses entry 0 of the list: a factor for each of the four colours, then two offsets
    // in tens of units. The 0.5 adds 5 to the main voltage, 150 to 155, and the -0.2 takes 2 off
    // both low ones, 100 to 98 and 90 to 88.
    p->VCVForInkList[0] = {1.0, 1.0, 1.0, 1.0, 0.5, -0.2};
    EXPECT_EQ(Send(), (Lines{"3545 [0 155 98 88 155 98 88]", "3545 [1 155 98 88 155 98 88]",
                             "836 -1 -1 -1 -1 0"}));

    // Only colour 0 has a factor: the second pair keeps the first pair's.
    p->InkType = 2;
    // The factor 1.1 turns 150, 100 and 90 into 165, 110 and 99. The entry ends after colour 0, so
    // there are no offsets, and colours 1 to 3 go on with the last factor found.
    p->VCVForInkList[1] = {1.1};
    EXPECT_EQ(Send(), (Lines{"3545 [0 165 110 99 165 110 99]", "3545 [1 165 110 99 165 110 99]",
                             "836 -1 -1 -1 -1 0"}));
}

TEST_F(HeadSettingsTest, KM1024iSkipsPairsWithoutVoltageChannel) {
    p->HeadManufacturer = "KM1024i";
    Layout(2, 2);
    // Channels 2 and 3 make pair 1, so the block keeps index 1 although it is the only one sent.
    // The index follows from the channel and not from the count of blocks.
    p->VoltBit = {-1, -1, 2, 3};
    p->Voltage = {1, 2, 3, 4};
    p->VoltageLowA = {5, 6, 7, 8};
    p->VoltageLowB = {9, 10, 11, 12};
    p->VoltCorrectionValue = {1, 1, 1, 1};
    EXPECT_EQ(Send(), (Lines{"3545 [1 3 7 11 4 8 12]", "836 -1 -1 -1 -1 0"}));
}

TEST_F(HeadSettingsTest, RicohGetsHeatersButNoVoltages) {
    p->HeadManufacturer = "Ricoh Gen6";
    // IfTempCtrl is still 0 from the reset, so UVLampCtrl alone is enough to get the heaters sent.
    // Head 1 has temperature 0 and therefore no command.
    p->UVLampCtrl = 1;
    Layout(2, 1);
    p->Temperature = {35, 0};
    p->Voltage = {150, 150};
    EXPECT_EQ(Send(), (Lines{"3542 0 35 -1 -1 0", "836 -1 -1 -1 -1 0"}));
}

TEST_F(HeadSettingsTest, PairedModelsSendPairsFromTheEvenChannel) {
    p->HeadManufacturer = "KM512";
    Layout(2, 1);
    // The even channel decides for the pair. With 150 there the pair goes out, its zero partner
    // included; with 0 there nothing is sent, even though the odd channel has 150.
    p->Voltage = {150, 0};
    EXPECT_EQ(Send(), (Lines{"3545 0 150 0 -1 0", "836 -1 -1 -1 -1 0"}));
    p->Voltage = {0, 150};
    EXPECT_EQ(Send(), (Lines{"836 -1 -1 -1 -1 0"}));
}

TEST_F(HeadSettingsTest, OtherModelsSendEveryChannel) {
    p->HeadManufacturer = "Polaris512";
    Layout(3, 1);
    // Here each channel stands alone: the zero on channel 1 leaves out that channel and no other.
    p->Voltage = {120, 0, 130};
    EXPECT_EQ(Send(), (Lines{"3545 0 120 -1 -1 0", "3545 2 130 -1 -1 0", "836 -1 -1 -1 -1 0"}));
}

TEST_F(HeadSettingsTest, HeaterTableOfWhiteAndOilLayouts) {
    Layout(6, 1);
    // Six colours but seven temperatures: the last one, 50, lies past the colours and is used only
    // in the second half of the test.
    p->Temperature = {30, 31, 32, 33, 34, 35, 50};
    p->WhiteColorNo = 2;
    p->OilColorNo = 1;
    HeadSettingsSender::HeaterTable t = HeadSettingsSender::BuildHeaterTable(HeadSettingsSender::Settings::Of(*p));
    EXPECT_EQ((std::vector<int>(t.begin(), t.begin() + 7)),
              (std::vector<int>{30, 31, 32, 33, 34, 35, 0}));
    p->OilColorNo = 0;
    t = HeadSettingsSender::BuildHeaterTable(HeadSettingsSender::Settings::Of(*p));
    // Without an oil colour the two white colours, 4 and 5, both take the extra temperature 50
    // instead of their own 34 and 35. Channel 6 stays 0 in both cases, as no head uses it.
    EXPECT_EQ((std::vector<int>(t.begin(), t.begin() + 7)),
              (std::vector<int>{30, 31, 32, 33, 50, 50, 0}));
}

TEST_F(HeadSettingsTest, LaterHeadOnAChannelWinsAndBadChannelsAreSkipped) {
    Layout(2, 2);
    p->Temperature = {30, 31};
    p->JetTemp = {3, 40, -1, 3};  // heads: c0g0, c1g0, c0g1, c1g1
    const HeadSettingsSender::HeaterTable t = HeadSettingsSender::BuildHeaterTable(HeadSettingsSender::Settings::Of(*p));
    EXPECT_EQ(t[3], 31) << "colour 1 comes after colour 0";
    // Counts the filled entries: channel 40 lies outside the table and -1 means no channel, so
    // only entry 3 may be set.
    int set = 0;
    for (uint8_t b : t) set += b != 0;
    EXPECT_EQ(set, 1);
}

TEST_F(HeadSettingsTest, OlderUsbBoardTemperaturesAndFlash) {
    p->OutputInterface = "UV_USB";
    p->FlashFrequency = 20;
    p->FlashIntensity = 3;
    Layout(5, 1);
    p->Temperature = {30, 31, 32, 33, 34, 35};
    p->PrintVer = 2;
    // PrintVer 2 sends six temperatures under the codes 3034 to 3039, though the layout has five
    // colours. The flash command ends the sending; intensity 3 goes out as 70, and the next test
    // shows 0 going out as 100.
    EXPECT_EQ(Send(), (Lines{"3034 30 -1 -1 -1 0", "3035 31 -1 -1 -1 0", "3036 32 -1 -1 -1 0",
                             "3037 33 -1 -1 -1 0", "3038 34 -1 -1 -1 0", "3039 35 -1 -1 -1 0",
                             "3048 20 70 -1 -1 0"}));
    p->PrintVer = 3;
    p->HeadManufacturer = "Polaris512";
    p->UsbChannelsMode = 0;
    // With PrintVer 3, this model and channel mode 0, only the first four temperatures are sent.
    EXPECT_EQ(Send(), (Lines{"3034 30 -1 -1 -1 0", "3035 31 -1 -1 -1 0", "3036 32 -1 -1 -1 0",
                             "3037 33 -1 -1 -1 0", "3048 20 70 -1 -1 0"}));
}

TEST_F(HeadSettingsTest, OlderUsbBoardTables) {
    p->OutputInterface = "UV_USB";
    p->PrintVer = 3;
    p->HeadManufacturer = "KM512";
    p->UVLampCtrl = 1;
    p->FlashFrequency = 5;
    p->FlashIntensity = 0;
    Layout(2, 1);
    p->Temperature = {30, 31};
    // 300 is 0x12C, so the byte in the table is 0x2C, which is 44.
    p->Voltage = {300, 120};  // the table keeps the low byte
    // Fills each table up to 32 bytes after the two values in use.
    const std::string zeros30 = " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0]";
    EXPECT_EQ(Send(),
              (Lines{"3084 [30 31" + zeros30, "3062 [44 120" + zeros30, "3048 5 100 -1 -1 0"}));
    // Only the temperature table depends on the lamp setting here; the voltage table and the flash
    // command still go out.
    p->UVLampCtrl = 0;
    EXPECT_EQ(Send(), (Lines{"3062 [44 120" + zeros30, "3048 5 100 -1 -1 0"}));
}

TEST_F(HeadSettingsTest, OtherBoardTypesGetNothing) {
    p->OutputInterface = "UV_NONE";
    Layout(2, 1);
    p->Voltage = {150, 150};
    // Not even the closing 836 is sent, which the PCIe board gets even when there is no voltage to
    // send.
    EXPECT_EQ(Send(), Lines{});
}

// The operator stores a dialog (or switches the model) while the status
// thread hands the head settings to the board: the store changes under its
// write lock between two of the sender's commands. What goes out is the state
// the sending began with, whole: never the first heads' voltages beside the
// next state's last ones.
TEST_F(HeadSettingsTest, AStoreChangedBetweenTheCommandsLeavesTheSettingsOneState) {
    struct Case {
        const char* name;
        // Fills the store with the state in which the sending begins.
        std::function<void(CGlobalParam&)> before;
        int changeAfter;  // the change comes once the first command of this code went out
        std::function<void(CGlobalParam&)> change;
    };
    // Layout writes through p and the rest through q, so the lambda works only when it is given
    // the fixture's own store.
    const auto km1024i = [this](CGlobalParam& q) {
        q.HeadManufacturer = "KM1024i";
        q.IfTempCtrl = 1;
        Layout(4, 1);
        q.Temperature = {40, 41, 42, 43};
        q.Voltage = {150, 151, 152, 153};
        q.VoltageLowA = {100, 101, 102, 103};
        q.VoltageLowB = {90, 91, 92, 93};
        q.VoltCorrectionValue = {1, 1, 1, 1};
    };
    const auto perChannel = [this](CGlobalParam& q) {
        q.HeadManufacturer = "Polaris512";
        q.UVLampCtrl = 1;
        Layout(3, 1);
        q.Temperature = {30, 31, 32};
        q.Voltage = {120, 121, 122};
    };
    const auto olderUsb = [this](CGlobalParam& q) {
        q.OutputInterface = "UV_USB";
        q.PrintVer = 2;
        q.FlashFrequency = 20;
        q.FlashIntensity = 3;
        Layout(4, 1);
        q.Temperature = {30, 31, 32, 33};
    };
    const Case cases[] = {
        {"KM1024i, after the first heater", km1024i, 3542,
         [](CGlobalParam& q) {
             q.Temperature = {50, 51, 52, 53};
             q.Voltage = {160, 161, 162, 163};
             // The ink type and its factors change along with the voltages, so a sender that read
             // any of them late would produce different pair blocks.
             q.InkType = 1;
             q.VCVForInkList[0] = {1.1, 1.1, 1.1, 1.1, 0.5, 0.5};
         }},
        {"KM1024i, after the first pair", km1024i, 3545,
         [](CGlobalParam& q) {
             q.Voltage = {160, 161, 162, 163};
             q.VoltCorrectionValue = {1.2, 1.2, 1.2, 1.2};
         }},
        {"per channel, after the first heater", perChannel, 3542,
         [](CGlobalParam& q) {
             q.Temperature = {35, 36, 37};
             q.Voltage = {130, 131, 132};
             // Switching the model would also switch from single channels to pairs in the middle
             // of a sending.
             q.HeadManufacturer = "KM512";
         }},
        {"per channel, after the first voltage", perChannel, 3545,
         [](CGlobalParam& q) {
             q.Voltage = {130, 131, 132};
             q.VoltBit = {2, 1, 0};
         }},
        {"older USB board, after the first temperature", olderUsb, 3034,
         [](CGlobalParam& q) {
             q.Temperature = {40, 41, 42, 43};
             q.FlashFrequency = 9;
             // The version decides between temperatures one by one and the other forms, so a late
             // look at it would change the commands themselves and not just their values.
             q.PrintVer = 3;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(*p);
        // No hook is set yet, so this is the undisturbed sending that the disturbed one has to
        // match line for line.
        const Lines whole = Send();
        // There must be commands left after the one that triggers the change, or the comparison
        // below would prove nothing.
        ASSERT_GT(whole.size(), 2u);

        bool changed = false;
        device.afterCommand = [&](int code) {
            // The same code is sent several times in one run; the flag lets the change happen only
            // after the first.
            if (changed || code != c.changeAfter) return;
            changed = true;
            const auto write = StoreLock::Write();
            c.change(*p);
            p->InvalidateLookupCaches();
        };
        EXPECT_EQ(Send(), whole);
        // The hook refers to variables of this loop round, so it must be removed before they go
        // out of scope, and the next sending has to run without it.
        device.afterCommand = {};
        // Without this check a code that is never sent would let the comparison pass with no
        // change made at all.
        EXPECT_TRUE(changed);
        EXPECT_NE(Send(), whole) << "the change shows in the next sending";

        Reset();
    }
}

}  // namespace
