// The ink-supply alarm record: packets in, flags, channel masks and the one
// text of the most important alarm.

#include "shell/InkAlarmState.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/qt/LanguageModule.h"
#include "TestPaths.h"

namespace {

// Feeds four-byte packets to an InkAlarmState and checks the flags, the channel masks and the text
// built from them. Apply passes packets to Update in order, and Text asks FormatText for the alarm
// that ranks highest, in the language UseModule last chose. The state keeps what earlier packets
// set, so a test that runs several cases resets it between them. The last test covers the shared
// record behind GetInkAlarmState.
class InkAlarmStateTest : public ::testing::Test {
protected:
    void Apply(std::initializer_list<std::initializer_list<uint8_t>> packets) {
        for (auto p : packets) {
            // Missing bytes count as zero. A packet may have at most four, since the copy doesn't
            // check the array's end.
            uint8_t bytes[4] = {};
            std::copy(p.begin(), p.end(), bytes);
            state.Update(bytes);
        }
    }
    // The texts in the language of the module (Chinese without one).
    void UseModule(const std::string& module) {
        if (module.empty())
            language.Unload();
        else
            ASSERT_TRUE(language.Load(stelmar_test::BinDir() + "/" + module));
    }
    std::string Text() {
        // The filler shows that FormatText empties the string when there is no alarm, rather than
        // leaving it alone.
        std::string text = "stale";
        state.FormatText(text);
        return text;
    }
    void SetUp() override { UseModule("StResEng_x64.qm"); }
    InkAlarmState state;
    platform::qt::LanguageModule language;
};

TEST_F(InkAlarmStateTest, PumpMaskGainsAndLosesChannels) {
    // The first packet sets bits 0x05, K and M. In the second, 0x80 in the third byte means clear,
    // so 0x01 takes K away and 0x04, M, stays.
    Apply({{9, 4, 1, 0x05}, {9, 4, 0x81, 0x01}});
    EXPECT_EQ(state.mainPumpMask, 0x04);
    EXPECT_TRUE(state.AnyPumpOvertime());
    EXPECT_EQ(Text(), "Main ink pump overtime  M");
    EXPECT_EQ(state.lastInkByte0, 9);
    EXPECT_EQ(state.inkPacketSeen, 1);

    Apply({{0, 4, 0x81, 0x04}});
    EXPECT_EQ(state.mainPumpMask, 0);
    EXPECT_FALSE(state.AnyPumpOvertime());
    EXPECT_EQ(Text(), "");
}

// The waste tank outranks a pump, and the main pump the secondary one, even when the lower alarm
// arrived first or last. In the varnish case 0x80 is in the fourth byte, where it is channel V and
// not the clear bit.
TEST_F(InkAlarmStateTest, TextsByPriorityAndLanguage) {
    const struct {
        const char* name;
        std::initializer_list<std::initializer_list<uint8_t>> packets;
        const char* english;
        const char* chinese;
        const char* turkish;
    } cases[] = {
        {"varnish channel",
         {{0, 4, 1, 0x80}},
         "Main ink pump overtime  V",
         "主墨泵工作超时 V",
         "Ana mürekkep pompası zaman aşımı  V"},
        {"all channels",
         {{0, 4, 2, 0xFF}},
         "Secondary ink pump overtime  K C M Y LC LM W V",
         "副墨盒循环墨泵工作超时  K C M Y LC LM W V",
         "İkincil mürekkep pompası zaman aşımı  K C M Y LC LM W V"},
        {"waste tank first",
         {{0, 4, 1, 0x01}, {0, 2, 4, 0}},
         "Waste Liquid Tank is Full!",
         "废液罐已满",
         "Atık sıvı tankı dolu!"},
        {"waste tank cleared", {{0, 2, 4, 0}, {0, 2, 0x84, 0}}, "", "", ""},
        {"main before secondary",
         {{0, 4, 2, 0x01}, {0, 4, 1, 0x02}},
         "Main ink pump overtime  C",
         "主墨泵工作超时 C",
         "Ana mürekkep pompası zaman aşımı  C"},
        {"sensor open",
         {{0, 4, 3, 77}},
         "Temperature Sensor Open Circuit ",
         "加热温度传感器开路",
         "Isıtma sıcaklık sensörü açık devre"},
        {"sensor short",
         {{0, 4, 4, 5}},
         "Temperature Sensor Short Circuit",
         "加热温度传感器短路",
         "Isıtma sıcaklık sensörü kısa devre"},
        {"other kinds", {{0, 3, 1, 0xFF}, {0, 4, 9, 0xFF}}, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.Reset();
        Apply(c.packets);
        // The languages change with no new packet between them, so the text must be looked up at
        // each formatting, not kept from the update.
        UseModule("StResEng_x64.qm");
        EXPECT_EQ(Text(), c.english);
        UseModule("StResTur_x64.qm");
        EXPECT_EQ(Text(), c.turkish);
        UseModule("");
        EXPECT_EQ(Text(), c.chinese);
    }
}

TEST_F(InkAlarmStateTest, SensorFlagsStayUntilReset) {
    // The sensor packets carry a value, 77 and 5, where the pumps have a mask. Clearing every
    // channel of both pumps leaves the sensor flags set.
    Apply({{0, 4, 3, 77}, {0, 4, 4, 5}, {0, 4, 0x81, 0xFF}, {0, 4, 0x82, 0xFF}});
    EXPECT_EQ(state.sensorOpenCircuit, 1);
    EXPECT_EQ(state.sensorShortCircuit, 1);
    EXPECT_EQ(state.openCircuitValue, 77);
    EXPECT_EQ(state.shortCircuitValue, 5);
    state.Reset();
    EXPECT_EQ(state.sensorOpenCircuit, 0);
    EXPECT_EQ(state.sensorShortCircuit, 0);
    EXPECT_EQ(Text(), "");
}

TEST(InkAlarmRecordTest, OneRecordUntilFreed) {
    InkAlarmState* first = GetInkAlarmState();
    first->wasteTankFull = 1;
    EXPECT_EQ(GetInkAlarmState(), first);
    // The pointer first is dead from here on, so the record is fetched again.
    FreeInkAlarmState();
    EXPECT_EQ(GetInkAlarmState()->wasteTankFull, 0) << "a new record starts cleared";
    FreeInkAlarmState();
}

}  // namespace
