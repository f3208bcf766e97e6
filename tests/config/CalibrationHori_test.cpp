// Switching the working horizontal tables between their stored copies, and
// the calibration packet of the legacy USB board (bytes worked by hand).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "HeadCaliFixture.h"

namespace {

using Ints = std::vector<int>;
using Bytes = std::vector<uint8_t>;

// Every list of every table is {base + k} for list k, so a copy's origin shows.
HoriErrTable Marked(int base, int heads = 2) {
    // The table has 15 lists, and the size of each is the head count. Marked(200)[3] is {203,
    // 203}: the hundreds name the copy, the last digit the list.
    HoriErrTable table;
    for (int k = 0; k < 15; ++k) table[k].assign(static_cast<size_t>(heads), base + k);
    return table;
}

// Gives the working pair and the six stored pairs different bases, so that one entry of list 3
// tells which pair a value came from.
class CalibrationHoriTest : public HeadCaliTest {
protected:
    void SetUp() override {
        HeadCaliTest::SetUp();
        // N = 2 heads, as many as Marked puts in a list, and C = 15 combinations, one for each
        // list of a table.
        SetCounts(1, 2, 15, 1);
        CGlobalParam& s = *store;
        // Working pair: list 3 reads 3 and -97. The 1-bit pairs below have bases under 1000 in
        // size, the 2-bit pairs above, so a copy of the wrong depth cannot pass for the right one.
        s.HoriPositiveErr = Marked(0);
        s.HoriNagetiveErr = Marked(-100);
        s.HoriPositiveErr01 = Marked(100);
        s.HoriNagetiveErr01 = Marked(-200);
        s.HoriPositiveErr02 = Marked(200);
        s.HoriNagetiveErr02 = Marked(-300);
        s.HoriPositiveErr03 = Marked(300);
        s.HoriNagetiveErr03 = Marked(-400);
        s.HoriPositiveErr01_2bit = Marked(1100);
        s.HoriNagetiveErr01_2bit = Marked(-1200);
        s.HoriPositiveErr02_2bit = Marked(1200);
        s.HoriNagetiveErr02_2bit = Marked(-1300);
        s.HoriPositiveErr03_2bit = Marked(1300);
        s.HoriNagetiveErr03_2bit = Marked(-1400);
    }

    // Entry 0 of list 3 of the working pair.
    std::pair<int, int> Working() const {
        return {store->HoriPositiveErr[3][0], store->HoriNagetiveErr[3][0]};
    }
};

TEST_F(CalibrationHoriTest, SelectingCopiesThePairOfDotDepthAndTestHeight) {
    // Test heights 0, 1 and 2 stand for the pairs 01, 02 and 03. For {1, 1, 1} that is the 1-bit
    // pair 02, whose list 3 holds 200 + 3 and -300 + 3.
    const struct {
        int dotDepth;
        int bitsPerPixel;
        int height;
        std::pair<int, int> working;
    } cases[] = {
        {1, 1, 1, {203, -297}},     // HoriPositiveErr02, HoriNagetiveErr02
        {0, 2, 2, {303, -397}},     // 0 is 1-bit too, whatever BitsPerPixel says
        {2, 1, 0, {3, -97}},        // 2-bit asked, BitsPerPixel 1: unchanged
        {-1, 2, 0, {1103, -1197}},  // a test without a dot depth: BitsPerPixel's pair
        {2, 2, 2, {1303, -1397}},  {1, 1, 3, {3, -97}},  // no such test height
        {1, 1, -1, {3, -97}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dotDepth << " " << c.bitsPerPixel << " " << c.height);
        // Set back for each case: those that expect {3, -97} show that nothing was copied, which
        // the values left by the case before would hide.
        store->HoriPositiveErr = Marked(0);
        store->HoriNagetiveErr = Marked(-100);
        store->BitsPerPixel = c.bitsPerPixel;
        store->HoriTestHeightIndex = c.height;
        store->SelectHoriErrTables(c.dotDepth);
        EXPECT_EQ(Working(), c.working);
    }
}

// Storing takes no dot depth: BitsPerPixel and the test height alone choose the pair.
TEST_F(CalibrationHoriTest, StoringWritesOnlyThePairOfTheCurrentSettings) {
    store->BitsPerPixel = 2;
    store->HoriTestHeightIndex = 2;
    store->StoreHoriErrTables();
    EXPECT_EQ(store->HoriPositiveErr03_2bit[3], (Ints{3, 3}));
    EXPECT_EQ(store->HoriNagetiveErr03_2bit[3], (Ints{-97, -97}));
    // The neighbours keep their marks: the other height of the same depth here, the same height of
    // the other depth below.
    EXPECT_EQ(store->HoriPositiveErr02_2bit[3], (Ints{1203, 1203}));
    EXPECT_EQ(store->HoriPositiveErr03[3], (Ints{303, 303}));
    store->SelectHoriErrTables(2);
    EXPECT_EQ(Working(), std::make_pair(3, -97));

    store->BitsPerPixel = 3;  // no pair for this depth
    // A new mark, so that a write would show: list 3 of the working table now holds 53, yet the
    // 2-bit pair 03 keeps the 3 stored above and the 1-bit pair 01 its 103.
    store->HoriPositiveErr = Marked(50);
    store->StoreHoriErrTables();
    EXPECT_EQ(store->HoriPositiveErr03_2bit[3], (Ints{3, 3}));
    EXPECT_EQ(store->HoriPositiveErr01[3], (Ints{103, 103}));
}

// The length of the working forward list sets how many heads are copied, for the reverse list too.
// List 4 therefore keeps -96 instead of taking -196, and in list 5 only head 0 of the reverse list
// changes, from -95 to -195.
TEST_F(CalibrationHoriTest, AnEmptyWorkingForwardListSkipsBothDirections) {
    store->HoriPositiveErr[4].clear();
    store->HoriPositiveErr[5] = {7};  // one entry: only head 0 is copied
    store->BitsPerPixel = 1;
    store->HoriTestHeightIndex = 0;
    store->SelectHoriErrTables(1);
    EXPECT_TRUE(store->HoriPositiveErr[4].empty());
    EXPECT_EQ(store->HoriNagetiveErr[4], (Ints{-96, -96}));
    EXPECT_EQ(store->HoriPositiveErr[5], (Ints{105}));
    EXPECT_EQ(store->HoriNagetiveErr[5], (Ints{-195, -95}));
}

// A copy also ends where its source ends: head 1 keeps the working 3 behind the stored 9, and the
// cleared reverse list changes nothing.
TEST_F(CalibrationHoriTest, ShortStoredListsAreCopiedAsFarAsTheyGo) {
    store->HoriPositiveErr02[3] = {9};
    store->HoriNagetiveErr02[3].clear();
    store->BitsPerPixel = 1;
    store->HoriTestHeightIndex = 1;
    store->SelectHoriErrTables(1);
    EXPECT_EQ(store->HoriPositiveErr[3], (Ints{9, 3}));
    EXPECT_EQ(store->HoriNagetiveErr[3], (Ints{-97, -97}));
    // On the way back the stored list is the limit: the working {9, 3} writes its 9, but the list
    // does not grow to two entries.
    store->StoreHoriErrTables();
    EXPECT_EQ(store->HoriPositiveErr02[3], (Ints{9}));
    EXPECT_TRUE(store->HoriNagetiveErr02[3].empty());
}

// Starts without the marked tables; each test sets its own counts and the values it packs.
class CalibrationPacketTest : public HeadCaliTest {};

// A value's place is head x C + combination, with N x C = 48 added for the forward half; head 1,
// combination 2 is byte 8 and byte 56. The step rows follow at 96 and 101.
TEST_F(CalibrationPacketTest, PacketHoldsReverseThenForwardByHeadThenTwoFeedRows) {
    SetCounts(1, 8, 3, 2, 5);  // N = 8, C = 6, P = 5: 2 x (48 + 5) = 106 bytes
    for (int k = 0; k < 6; ++k) {
        store->HoriNagetiveErr[k].clear();
        store->HoriPositiveErr[k].clear();
        for (int i = 0; i < 8; ++i) {
            store->HoriNagetiveErr[k].push_back(10 * i + k);  // head i, combination k
            store->HoriPositiveErr[k].push_back(-(10 * i + k));
        }
    }
    // Only the first P = 5 steps belong in the packet; the two 99s behind them must not appear.
    store->StepPass = {1, 2, 3, 4, 5, 99, 99};
    // Each value is sent as its low byte: 300 is 0x12C and leaves 0x2C, 256 leaves 0x00, and -3
    // becomes 0xFD.
    store->StepPassMicro = {-3, 300, 127, -128, 256};
    std::array<uint8_t, 510> buffer{};
    buffer.fill(0xEE);
    // Goes in as the room in the buffer and comes back as the length of the packet.
    int size = static_cast<int>(buffer.size());
    ASSERT_TRUE(store->PackCaliData(buffer.data(), size));
    ASSERT_EQ(size, 106);
    EXPECT_EQ(buffer[0], 0);      // head 0, combination 0
    EXPECT_EQ(buffer[5], 5);      // head 0, combination 5
    EXPECT_EQ(buffer[8], 12);     // head 1, combination 2
    EXPECT_EQ(buffer[47], 75);    // head 7, combination 5
    EXPECT_EQ(buffer[48], 0);     // forward: head 0, combination 0
    EXPECT_EQ(buffer[56], 0xF4);  // forward head 1, combination 2: -12
    EXPECT_EQ(buffer[95], 0xB5);  // forward head 7, combination 5: -75
    EXPECT_EQ(Bytes(buffer.begin() + 96, buffer.begin() + 101), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(Bytes(buffer.begin() + 101, buffer.begin() + 106),
              (Bytes{0xFD, 0x2C, 0x7F, 0x80, 0x00}));
    EXPECT_EQ(buffer[106], 0xEE);  // nothing written behind the packet
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CalibrationPacketTest, APacketLongerThanTheBufferIsRefused) {
    // 2 x (16 x 15 + 16) = 512, two bytes more than the buffer holds.
    SetCounts(2, 8, 5, 3, 16);  // N = 16, C = 15, P = 16: 512 bytes
    std::array<uint8_t, 510> buffer{};
    int size = 510;
    EXPECT_FALSE(store->PackCaliData(buffer.data(), size));
    // A refusal leaves both the size and the buffer untouched, so the caller must go by the return
    // value; the user gets one message.
    EXPECT_EQ(size, 510);
    EXPECT_EQ(buffer, (std::array<uint8_t, 510>{}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "校准参数超长，保存失败！");
}

TEST_F(CalibrationPacketTest, MissingEntriesArePackedAsZero) {
    SetCounts(1, 2, 1, 1, 2);  // N = 2, C = 1, P = 2: 2 x (2 + 2) = 8 bytes
    for (auto& list : store->HoriNagetiveErr) list.clear();
    for (auto& list : store->HoriPositiveErr) list.clear();
    store->HoriNagetiveErr[0] = {-1};
    store->StepPass.clear();
    store->StepPassMicro = {4};
    std::array<uint8_t, 10> buffer{};
    buffer.fill(0xEE);
    int size = 10;
    ASSERT_TRUE(store->PackCaliData(buffer.data(), size));
    EXPECT_EQ(size, 8);
    // Two bytes for each part: reverse {-1, missing}, forward and StepPass wholly missing,
    // StepPassMicro {4, missing}. The ninth byte still has the fill value, so packing stopped at
    // the reported size.
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 9), (Bytes{0xFF, 0, 0, 0, 0, 0, 4, 0, 0xEE}));
}

}  // namespace
