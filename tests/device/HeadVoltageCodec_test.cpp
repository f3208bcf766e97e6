#include "device/HeadVoltageCodec.h"

#include <gtest/gtest.h>

namespace {

// Each head kind's window, and every voltage in it encoded into its frame
// byte and decoded back: the byte carries the whole window exactly.
TEST(HeadVoltageCodecTest, EveryVoltageOfAHeadsWindowComesBackFromItsByte) {
    const struct {
        const char* what;
        HeadKind head;
        int minVolts;
        int maxVolts;
        VoltageWindow window;
    } cases[] = {
        {"Kyocera 18-28 V", HeadKind::Kyocera, 18, 28, {180, 435}},
        {"Kyocera without a range", HeadKind::Kyocera, 0, 0, {240, 495}},
        {"Kyocera 0-20 V", HeadKind::Kyocera, 0, 20, {0, 255}},
        {"KM1024i", HeadKind::KM1024i, 15, 26, {0, 255}},
        {"KM512i", HeadKind::KM512i, 15, 26, {0, 255}},
        {"Ricoh Gen5", HeadKind::RicohGen5, 15, 25, {0, 255}},
        {"Ricoh Gen6", HeadKind::RicohGen6, 15, 25, {0, 255}},
        {"other heads", HeadKind::Other, 18, 25, {0, 255}},
    };
    for (const auto& c : cases) {
        const VoltageWindow w = HeadVoltageCodec::Window(c.head, c.minVolts, c.maxVolts);
        EXPECT_EQ(w.low, c.window.low) << c.what;
        EXPECT_EQ(w.high, c.window.high) << c.what;
        for (int tenths = w.low; tenths <= w.high; ++tenths) {
            const int byte = HeadVoltageCodec::EncodeByte(c.head, tenths);
            ASSERT_GE(byte, 0) << c.what;
            ASSERT_LE(byte, 255) << c.what;
            ASSERT_EQ(HeadVoltageCodec::DecodeByte(c.head, byte, w), tenths) << c.what << " " << tenths;
        }
        EXPECT_FALSE(w.Holds(w.low - 1)) << c.what;
        EXPECT_FALSE(w.Holds(w.high + 1)) << c.what;
    }
}

// The Kyocera byte is the tenths plus 16, wrapped at 256: 21.8 V goes out as
// 234 and 28.0 V as 40, and both read back as sent.
TEST(HeadVoltageCodecTest, KyoceraBytesWrapBothWays) {
    const VoltageWindow w = HeadVoltageCodec::Window(HeadKind::Kyocera, 18, 28);
    const struct {
        int tenths;
        int byte;
    } cases[] = {{180, 196}, {218, 234}, {239, 255}, {240, 0}, {256, 16}, {280, 40}};
    for (const auto& c : cases) {
        EXPECT_EQ(HeadVoltageCodec::EncodeByte(HeadKind::Kyocera, c.tenths), c.byte) << c.tenths;
        EXPECT_EQ(HeadVoltageCodec::DecodeByte(HeadKind::Kyocera, c.byte, w), c.tenths) << c.tenths;
    }
}

}  // namespace
