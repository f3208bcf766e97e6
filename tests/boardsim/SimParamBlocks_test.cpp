// The older board's parameter blocks as the controller takes them: the
// prefix byte picks the command (0xFC read, 0xFD write), the block follows
// as its values.

#include <gtest/gtest.h>

#include <vector>

#include "boardsim/SimLegacyOpcodes.h"

namespace {

using boardsim::LegacyFramesFor;
using boardsim::SimFrame;

TEST(SimParamBlocksTest, PrefixedBlocksBecomeCommands1010And1012) {
    const std::vector<uint8_t> read = {0xFC, 0x30, 0x05};
    const auto r = LegacyFramesFor(read.data(), read.size());
    ASSERT_EQ(r.size(), 1u);
    const SimFrame expectRead = {0x55, 0x20, 0xF2, 0x23, 0xF0, 0x30, 0x05};
    EXPECT_EQ(r[0], expectRead);

    const std::vector<uint8_t> write = {0xFD, 0x11, 0xE8, 0x03, 0xD0, 0x07};
    const auto w = LegacyFramesFor(write.data(), write.size());
    ASSERT_EQ(w.size(), 1u);
    const SimFrame expectWrite = {0x55, 0x20, 0xF4, 0x53, 0xF0, 0x11, 0xE8, 0x03, 0xD0, 0x07};
    EXPECT_EQ(w[0], expectWrite);
}

TEST(SimParamBlocksTest, APrefixWithoutABlockOrWithTooLongABlockIsNoCommand) {
    const std::vector<uint8_t> alone = {0xFC};
    EXPECT_TRUE(LegacyFramesFor(alone.data(), alone.size()).empty());
    std::vector<uint8_t> longBlock(12, 0x01);
    longBlock[0] = 0xFD;
    EXPECT_TRUE(LegacyFramesFor(longBlock.data(), longBlock.size()).empty());
    EXPECT_TRUE(LegacyFramesFor(nullptr, 3).empty());
}

}  // namespace
