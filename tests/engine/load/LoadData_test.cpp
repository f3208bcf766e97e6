// The line loader's blank-margin window and its row helpers.

#include <string>
#include <vector>

#include "LoadTestSupport.h"

namespace {

class LoadDataTest : public LoadTest {
protected:
    // Each line is 2 planes of 16 bytes, 32 bytes in all, and the loader's bands hold 4 lines. A
    // margin is counted in bytes of a plane row, so 16 is the value for no ink at all.
    std::unique_ptr<CLoadFromDefault> Loader(int ignoreBlank) {
        RipShape shape;
        shape.planes = 2;
        shape.bytesPerRow = 16;
        return std::make_unique<CLoadFromDefault>(param, Rip("m.prt", shape), 4, ignoreBlank, 0, task);
    }
};

// The left margin is the lowest inked byte of all plane rows, the right one 15 minus the highest.
// Ink at bytes 7 and 8 of different rows gives 7 and 15 - 8 = 7; the Kyocera head lowers both to
// 6.
struct MarginCase {
    const char* name;
    int strip, stripPos, blankJump;
    const char* head;
    std::vector<std::pair<int, int>> inked;  // (plane row, byte) set to 0x40
    int left, right;
};

TEST_F(LoadDataTest, MarginsOfABand) {
    // With Strip 1, StripPos picks the edge whose margin is forced to 0: 1 the right, 0 the left,
    // and 2 both, even on a blank band. BlankJumpMode 1 gives 0 and 0 as soon as a band holds any
    // ink.
    const MarginCase cases[] = {
        {"blank band", 0, 0, 0, "KM1024i", {}, 16, 16},
        {"first byte of a plane row", 0, 0, 0, "KM1024i", {{3, 0}}, 0, 15},
        {"ink at bytes 7 and 8", 0, 0, 0, "KM1024i", {{0, 7}, {2, 8}}, 7, 7},
        {"Kyocera rounds down to even", 0, 0, 0, "Kyocera-KJ4A", {{0, 7}, {2, 8}}, 6, 6},
        {"only blank bands skipped", 0, 0, 1, "KM1024i", {{0, 7}, {2, 8}}, 0, 0},
        {"only blank bands skipped, blank", 0, 0, 1, "KM1024i", {}, 16, 16},
        {"strip on the right", 1, 1, 0, "KM1024i", {{1, 5}}, 5, 0},
        {"strip on the right, blank", 1, 1, 0, "KM1024i", {}, 16, 16},
        {"strip on the left", 1, 0, 0, "KM1024i", {{1, 5}}, 0, 10},
        {"strip elsewhere", 1, 2, 0, "KM1024i", {}, 0, 0},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.name);
        param->Strip = c.strip;
        param->StripPos = c.stripPos;
        param->BlankJumpMode = c.blankJump;
        param->HeadManufacturer = c.head;
        auto loader = Loader(1);
        // One lead entry and no tail: the minimum below is then that of the scanned band alone.
        loader->InitMarginQueue(1, 0);
        std::vector<uint8_t> band(4 * 16, 0);  // 2 lines of 2 planes
        for (auto [row, byte] : c.inked) band[static_cast<size_t>(row * 16 + byte)] = 0x40;
        loader->ScanBlankMargins(band.data(), static_cast<int64_t>(band.size()));
        // -1 is no possible margin, so an output left unset fails the checks.
        int left = -1, right = -1;
        loader->GetMinMargins(&left, &right);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

TEST_F(LoadDataTest, WindowOfLeadAndTail) {
    auto loader = Loader(1);
    // 3 lead and 2 tail entries, blank until bands are pushed. A push adds at the back and drops
    // the oldest entry, so the size stays 5.
    loader->InitMarginQueue(3, 2);
    ASSERT_EQ(loader->m_marginWindow.size(), 5u);
    EXPECT_TRUE(loader->IsLeadBlank());
    EXPECT_TRUE(loader->IsNextLeadBlank());
    loader->PushMargins(2, 3);
    loader->PushMargins(4, 1);
    EXPECT_EQ(loader->m_marginWindow.size(), 5u);
    // The window is now blank, blank, blank, (2,3), (4,1). The lead is the oldest three entries;
    // the next lead, one entry further on, already takes in (2,3).
    EXPECT_TRUE(loader->IsLeadBlank());
    EXPECT_FALSE(loader->IsNextLeadBlank());
    int left, right;
    loader->GetMinMargins(&left, &right);
    // Each side has its own minimum, so 2 and 1 come from different bands.
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 1);
    loader->PushMargins(9, 9);
    EXPECT_FALSE(loader->IsLeadBlank());
    EXPECT_FALSE(loader->IsNextLeadBlank());
}

TEST_F(LoadDataTest, LoadsPushTheirMarginsUnlessBlankSkippingIsOff) {
    auto loader = Loader(1);
    loader->InitMarginQueue(1, 1);
    EXPECT_EQ(loader->LoadPassLines(4, 0), 4);
    EXPECT_EQ(loader->m_marginWindow.back().left, 0);  // every byte of the file is inked

    auto off = Loader(0);
    // With blank skipping off the lead and tail counts are ignored, and the minimum falls back to
    // the full row width on both sides.
    off->InitMarginQueue(3, 2);
    EXPECT_TRUE(off->m_marginWindow.empty());
    EXPECT_EQ(off->LoadPassLines(4, 0), 4);
    EXPECT_TRUE(off->m_marginWindow.empty());
    int left, right;
    off->GetMinMargins(&left, &right);
    EXPECT_EQ(left, 16);
    EXPECT_EQ(right, 16);
}

TEST_F(LoadDataTest, MirrorRule) {
    // The flag alone decides, except that it is inverted when all three settings are 1.
    // WhiteRowMode 2 does not invert it.
    struct Case {
        int whiteRowMode, support, inUse, flag;
        bool mirrored;
    } const cases[] = {
        {0, 0, 0, 1, true},  {0, 0, 0, 0, false}, {1, 1, 1, 1, false}, {1, 1, 1, 0, true},
        {1, 1, 0, 1, true},  {1, 0, 1, 0, false}, {2, 1, 1, 2, true},
    };
    // One loader serves all cases because IsMirrored reads the settings at each call.
    auto loader = Loader(0);
    for (const Case& c : cases) {
        param->WhiteRowMode = c.whiteRowMode;
        param->MultiOriginIfSupport = c.support;
        param->MultioriginIfInUse = c.inUse;
        EXPECT_EQ(loader->IsMirrored(c.flag), c.mirrored)
            << c.whiteRowMode << c.support << c.inUse << c.flag;
    }
}

TEST_F(LoadDataTest, MirroredRowsReverseBytesAndBits) {
    auto loader = Loader(0);
    const uint8_t two[] = {0x01, 0x80};
    uint8_t out[3] = {};
    loader->CopyRow(two, out, 2, 1);
    EXPECT_EQ(out[0], 0x01);
    EXPECT_EQ(out[1], 0x80);
    // An odd length has a middle byte that stays in place but still has its bits reversed: 0xF0
    // becomes 0x0F, while 0x12 moves to the end as 0x48.
    const uint8_t three[] = {0x12, 0xF0, 0x03};
    loader->CopyRow(three, out, 3, 1);
    EXPECT_EQ(out[0], 0xC0);
    EXPECT_EQ(out[1], 0x0F);
    EXPECT_EQ(out[2], 0x48);
    loader->CopyRow(three, out, 3, 0);
    EXPECT_EQ(out[0], 0x12);
    // 0x10 | 0x80 = 0x90: dots already in the destination survive.
    uint8_t dest[] = {0x01, 0x10};
    CLoadData::OrRow(dest, two, 2);
    EXPECT_EQ(dest[0], 0x01);
    EXPECT_EQ(dest[1], 0x90);
}

}  // namespace
