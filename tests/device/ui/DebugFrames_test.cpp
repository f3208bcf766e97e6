// The frames of the PCIe debug dialog: built from the five frame edits, the
// loop frames with their counters, the print start and end frames, the
// readings of the text fields, and the command files of fifteen numbers a
// line. Expected bytes are worked by hand; the CRC is worked bit by bit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/FrameHex.h"
#include "device/ui/CommandFileParser.h"
#include "device/ui/DebugFrameBuilder.h"
#include "platform/TempProgramFolder.h"

namespace {

std::string Text(const DeviceCommandFrame& frame) { return ToHex(frame, 16); }

TEST(DebugFrameBuilderTest, TheFiveEditsMakeAFrame) {
    struct Case {
        DebugFrameFields fields;
        const char* leading;
    };
    const Case cases[] = {
        // Board command 914 to the main controller.
        {{"20", "f0", "392", "0", "0"}, "55 20 92 03 F0"},
        // Only 11 bits of the number are kept; bit 11 stays 0.
        {{"20", "f0", "FFFF", "0", ""}, "55 20 FF 07 F0"},
        // DLC 2 takes two of three tokens.
        {{"20", "f0", "100", "2", "1 2 3"}, "55 20 00 21 F0 01 02"},
        // DLC 4 with one token leaves the other three 0.
        {{"11", "f0", "343", "4", "  a5  "}, "55 11 43 43 F0 A5"},
        // DLC 15 with fifteen tokens takes ten.
        {{"20", "f0", "1", "f", "1 2 3 4 5 6 7 8 9 a b c d e f"},
         "55 20 01 F0 F0 01 02 03 04 05 06 07 08 09 0A"},
        // C-style fields: blanks, 0x, a sign, text that is no number.
        {{" 0x2A", "zz", "0x10g", "-1", "0x1F 1ff"}, "55 2A 10 F0 00 1F FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(DebugFrameBuilder::Build(c.fields)), Sealed(c.leading)) << c.leading;
}

TEST(DebugFrameBuilderTest, LoopFramesCarryTheirCounterAndANewCrc) {
    DeviceCommandFrame frame =
        DebugFrameBuilder::Build({"20", "f0", "392", "a", "1 2 3 4 5 6 7 8 9 a"});
    DebugFrameBuilder::StampLoopFrame(frame, false, 0x1234, 0x77);
    EXPECT_EQ(Text(frame), Sealed("55 20 92 A3 F0 01 02 03 04 05 06 07 08 34 12"));

    DeviceCommandFrame counter = DebugFrameBuilder::IncValFrame();
    EXPECT_EQ(ToHex(counter, 15), ToHex(Hex("55 10 10 81 F0"), 15));
    DebugFrameBuilder::StampLoopFrame(counter, true, 0x0102, 0x02);
    EXPECT_EQ(Text(counter), Sealed("55 10 10 81 F0 02 02 02 02 02 02 02 02 02 01"));
}

TEST(DebugFrameBuilderTest, PrintStartAndEndFramesHaveNoParameters) {
    EXPECT_EQ(Text(DebugFrameBuilder::Plain(0x11, 912)), Sealed("55 11 90 03 F0"));
    EXPECT_EQ(Text(DebugFrameBuilder::Plain(0x20, 914)), Sealed("55 20 92 03 F0"));
}

TEST(DebugFrameBuilderTest, FieldsReadAsTheCRuntimeReadsThem) {
    struct Case {
        const char* text;
        int base;
        uint32_t value;
    };
    const Case unsignedCases[] = {
        {"  12abc", 10, 12},
        {"", 10, 0},
        {"abc", 10, 0},
        {"-5", 10, 0xFFFFFFFB},
        {"99999999999", 10, 0xFFFFFFFF},
        {"+7", 10, 7},
        {"0x", 16, 0},
        {"0xZ", 16, 0},
        {"0X1f", 16, 0x1F},
        {"1234567890", 16, 0xFFFFFFFF},
        {"300", 10, 300},
    };
    for (const Case& c : unsignedCases)
        EXPECT_EQ(DebugFrameBuilder::ParseUnsigned(c.text, c.base), c.value) << c.text;
    EXPECT_EQ(DebugFrameBuilder::ParseSigned("-99999999999"), INT32_MIN);
    EXPECT_EQ(DebugFrameBuilder::ParseSigned("99999999999"), INT32_MAX);
    EXPECT_EQ(DebugFrameBuilder::ParseSigned(" -12x"), -12);
    EXPECT_EQ(DebugFrameBuilder::ParseHexToken("FF"), 0xFFu);
    EXPECT_EQ(DebugFrameBuilder::ParseHexToken("g1"), 0x01u);
    EXPECT_EQ(DebugFrameBuilder::SplitBlanks("  a  b\tc "),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(DebugFrameBuilder::SplitBlanks("   ").empty());
}

TEST(CommandFileParserTest, LinesOfFifteenNumbersBecomeFrames) {
    struct Case {
        const char* line;
        const char* leading;  // null: the line is passed over
    };
    const Case cases[] = {
        {"55 20 92 03 f0 00 00 00 00 00 00 00 00 00 00", "55 20 92 03 F0"},
        {"0x55 0X20 92 03 F0 1 2 3 4 5 6 7 8 9 a\r",
         "55 20 92 03 F0 01 02 03 04 05 06 07 08 09 0A"},
        // Numbers past the fifteenth are ignored; each keeps its low byte.
        {"55 20 92 03 F0 1 2 3 4 5 6 7 8 9 a b c", "55 20 92 03 F0 01 02 03 04 05 06 07 08 09 0A"},
        {"155 320 92 3 F0 0 0 0 0 0 0 0 0 0 0", "55 20 92 03 F0"},
        // Fewer numbers: the rest stays 0; reading stops at a character
        // that is no number.
        {"55    20     92     03    F0", "55 20 92 03 F0"},
        {"55,20,92,03,f0,00,00,00", "55"},
        // Too short once the line end is gone, or no number at all.
        {"55 20 92 03 F0\r", nullptr},
        {"55 20 92", nullptr},
        {"; a comment line of text", nullptr},
    };
    for (const Case& c : cases) {
        DeviceCommandFrame frame{};
        const bool parsed = CommandFileParser::ParseLine(c.line, frame);
        EXPECT_EQ(parsed, c.leading != nullptr) << c.line;
        if (parsed && c.leading) {
            EXPECT_EQ(Text(frame), Sealed(c.leading)) << c.line;
        }
    }
}

TEST(CommandFileParserTest, AFileKeepsTheOrderOfItsLines) {
    TempProgramFolder home;
    const std::string path = home.Write("cmds.txt",
                                        "55 11 90 03 F0 00 00 00 00 00 00 00 00 00 00\r\n"
                                        "short\r\n"
                                        "55 20 90 03 F0 00 00 00 00 00 00 00 00 00 00\r\n"
                                        "55 30 90 03 F0 00 00 00 00 00 00 00 00 00 00");
    std::vector<DeviceCommandFrame> frames;
    ASSERT_TRUE(CommandFileParser::Load(path, frames));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(Text(frames[0]), Sealed("55 11 90 03 F0"));
    EXPECT_EQ(Text(frames[1]), Sealed("55 20 90 03 F0"));
    EXPECT_EQ(Text(frames[2]), Sealed("55 30 90 03 F0"));

    frames.clear();
    EXPECT_FALSE(CommandFileParser::Load(home.PathOf("missing.txt"), frames));
    EXPECT_TRUE(frames.empty());
}

}  // namespace
