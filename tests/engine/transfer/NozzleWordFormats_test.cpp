// Nozzle words worked by hand: one plane bit, where it lands in the band for
// every word width, direction and form, with every kernel.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "NozzleWordTestSupport.h"

namespace {

struct OneBitCase {
    const char* name;
    int wordBits;
    int slotCount;
    int columns;
    int slot;
    int dataBit;
    int column;
    bool reverse;
    // Where the bit must land: band position, byte within the position, value.
    int position;
    int byteInPosition;
    uint8_t value;
};

// byte = slot x W/8 + bit/8, value 1 << bit%8; reverse: position n - 1 - x.
constexpr OneBitCase kOneBit[] = {
    {"W16 bit0 col0 fwd", 16, 2, 16, 0, 0, 0, false, 0, 0, 0x01},
    {"W16 bit0 col0 rev", 16, 2, 16, 0, 0, 0, true, 15, 0, 0x01},
    {"W16 slot1 bit9 col3", 16, 2, 16, 1, 9, 3, false, 3, 3, 0x02},
    {"W24 bit16 col5 fwd", 24, 2, 16, 0, 16, 5, false, 5, 2, 0x01},
    {"W24 bit16 col5 rev", 24, 2, 16, 0, 16, 5, true, 10, 2, 0x01},
    {"W24 slot1 bit23 col8", 24, 2, 16, 1, 23, 8, false, 8, 5, 0x80},
    {"W32 slot2 bit31 col7 fwd", 32, 3, 16, 2, 31, 7, false, 7, 11, 0x80},
    {"W32 slot2 bit31 col7 rev", 32, 3, 16, 2, 31, 7, true, 8, 11, 0x80},
    {"W48 slot1 bit40 col9 fwd", 48, 2, 16, 1, 40, 9, false, 9, 11, 0x01},
    {"W48 slot1 bit40 col9 rev", 48, 2, 16, 1, 40, 9, true, 6, 11, 0x01},
    {"W48 bit33 col0", 48, 1, 8, 0, 33, 0, false, 0, 4, 0x02},
    {"W64 slot1 bit63 col15 fwd", 64, 2, 16, 1, 63, 15, false, 15, 15, 0x80},
    {"W64 slot1 bit63 col15 rev", 64, 2, 16, 1, 63, 15, true, 0, 15, 0x80},
    {"W64 bit32 col1", 64, 2, 16, 0, 32, 1, false, 1, 4, 0x01},
};

TEST(NozzleWordFormats, OneBitLandsWhereWorkedByHand) {
    for (const OneBitCase& c : kOneBit) {
        NozzleWordLayout l;
        l.wordBits = c.wordBits;
        l.slotCount = c.slotCount;
        l.columns = c.columns;
        l.reverse = c.reverse;
        TestPlane plane(l.PlaneRows(), c.columns, 3);
        plane.Set(static_cast<std::size_t>(c.slot * c.wordBits + c.dataBit), c.column);
        for (TransposeKernel k : AllKernels()) {
            if (!NozzleWordConverter::KernelAvailable(k)) continue;
            SCOPED_TRACE(std::string(c.name) + " " + NozzleWordConverter::KernelName(k));
            const std::vector<uint8_t> band = Convert(l, plane, k, 1);
            std::vector<uint8_t> want = GuardedBand(l);
            std::fill(want.begin(), want.begin() + static_cast<long>(l.BandBytes()), 0);
            want[static_cast<std::size_t>(c.position) * l.PositionBytes() +
                 static_cast<std::size_t>(c.byteInPosition)] = c.value;
            EXPECT_EQ(band, want);
        }
    }
}

// Set bits of a band as (position, byte, value) triples, for short checks.
struct SetByte {
    int position;
    int byte;
    uint8_t value;
    bool operator==(const SetByte&) const = default;
};

std::vector<SetByte> SetBytes(const NozzleWordLayout& l, const std::vector<uint8_t>& band) {
    std::vector<SetByte> out;
    for (std::size_t i = 0; i < l.BandBytes(); ++i)
        if (band[i] != 0)
            out.push_back({static_cast<int>(i / l.PositionBytes()),
                           static_cast<int>(i % l.PositionBytes()), band[i]});
    return out;
}

std::vector<SetByte> BandOf(const NozzleWordLayout& l, const std::vector<int>& columns) {
    TestPlane plane(l.PlaneRows(), l.columns);
    for (int x : columns) plane.Set(0, x);  // slot 0, data bit 0
    const std::vector<uint8_t> band = Convert(l, plane, NozzleWordConverter::BestKernel(), 1);
    const std::vector<uint8_t> scalar = Convert(l, plane, TransposeKernel::Scalar, 1);
    EXPECT_EQ(band, scalar);
    return SetBytes(l, band);
}

NozzleWordLayout Layout(int w, int bits, NozzleUnitForm form, int columns, bool reverse = false,
                        bool interleave = false, int parity = 0) {
    NozzleWordLayout l;
    l.wordBits = w;
    l.slotCount = 1;
    l.columns = columns;
    l.bitsPerDot = bits;
    l.form = form;
    l.reverse = reverse;
    l.interleave = interleave;
    l.parity = parity;
    return l;
}

TEST(NozzleWordFormats, PairFormPutsLowBitInUnit2sAndHighBitInUnit2sPlus1) {
    // Pixel 0 of value 1 (low-order bit only: column 1), pixel 1 of value 2
    // (column 2), pixel 2 of value 3 (columns 4 and 5).
    const NozzleWordLayout l = Layout(32, 2, NozzleUnitForm::Pair, 16);
    EXPECT_EQ(l.Positions(), 8);
    EXPECT_EQ(l.PositionBytes(), 8u);
    EXPECT_EQ(BandOf(l, {1, 2, 4, 5}),
              (std::vector<SetByte>{{0, 0, 1}, {1, 4, 1}, {2, 0, 1}, {2, 4, 1}}));
    const NozzleWordLayout l64 = Layout(64, 2, NozzleUnitForm::Pair, 16);
    EXPECT_EQ(BandOf(l64, {1, 2}), (std::vector<SetByte>{{0, 0, 1}, {1, 8, 1}}));
}

TEST(NozzleWordFormats, InterleaveOneBitTakesTheColumnsOfThePassParity) {
    // Odd pass: columns 1, 3, 5, 7 become positions 0..3; even columns vanish.
    const NozzleWordLayout l = Layout(16, 1, NozzleUnitForm::Single, 8, false, true, 1);
    EXPECT_EQ(l.Positions(), 4);
    EXPECT_EQ(BandOf(l, {0, 1, 2, 7}), (std::vector<SetByte>{{0, 0, 1}, {3, 0, 1}}));
}

TEST(NozzleWordFormats, InterleaveTwoBitSingleTakesWholePixels) {
    // Even pass: bits 7, 6, 3, 2 (columns 0, 1, 4, 5); odd: 5, 4, 1, 0.
    const NozzleWordLayout even = Layout(24, 2, NozzleUnitForm::Single, 8, false, true, 0);
    EXPECT_EQ(BandOf(even, {0, 1, 2, 3, 5}),
              (std::vector<SetByte>{{0, 0, 1}, {1, 0, 1}, {3, 0, 1}}));
    const NozzleWordLayout odd = Layout(24, 2, NozzleUnitForm::Single, 8, false, true, 1);
    EXPECT_EQ(BandOf(odd, {0, 2, 7}), (std::vector<SetByte>{{0, 0, 1}, {3, 0, 1}}));
}

TEST(NozzleWordFormats, PairInterleaveTakesPixelsOfTheParity) {
    // Odd pass: pixels 1 and 3 of each byte; pixel 3 is columns 6 (high) and 7,
    // pixel 5 columns 10 and 11 (low).
    const NozzleWordLayout l = Layout(32, 2, NozzleUnitForm::Pair, 16, false, true, 1);
    EXPECT_EQ(l.Positions(), 4);
    EXPECT_EQ(BandOf(l, {0, 1, 6, 11}), (std::vector<SetByte>{{1, 4, 1}, {2, 0, 1}}));
}

// Reverse passes run over the positions the band has: the last carried
// column (pixel) goes to position 0, units keep their slot order.
TEST(NozzleWordFormats, ReverseRunsOverThePositionsOfTheBand) {
    const NozzleWordLayout oneBit = Layout(16, 1, NozzleUnitForm::Single, 16, true, true, 0);
    EXPECT_EQ(oneBit.Positions(), 8);
    EXPECT_EQ(BandOf(oneBit, {14, 0}), (std::vector<SetByte>{{0, 0, 1}, {7, 0, 1}}));

    const NozzleWordLayout pair = Layout(32, 2, NozzleUnitForm::Pair, 16, true, true, 1);
    // Pixel 7 (columns 14, 15) first, pixel 1 last; low bit still in unit 0.
    EXPECT_EQ(BandOf(pair, {15, 2}), (std::vector<SetByte>{{0, 0, 1}, {3, 4, 1}}));

    const NozzleWordLayout plain = Layout(32, 2, NozzleUnitForm::Pair, 16, true);
    EXPECT_EQ(BandOf(plain, {1}), (std::vector<SetByte>{{7, 0, 1}}));
}

// Two cards with 2-bit dots send single bits; an interleave pass carries
// both bits of its pixels, never half a pixel.
TEST(NozzleWordFormats, TwoCardsSendWholePixelsPerInterleavePass) {
    EXPECT_EQ(ChooseNozzleUnitForm(32, 2, 2), NozzleUnitForm::Single);
    EXPECT_EQ(ChooseNozzleUnitForm(32, 2, 1), NozzleUnitForm::Pair);
    EXPECT_EQ(ChooseNozzleUnitForm(64, 2, 1), NozzleUnitForm::Pair);
    EXPECT_EQ(ChooseNozzleUnitForm(16, 2, 1), NozzleUnitForm::Single);
    EXPECT_EQ(ChooseNozzleUnitForm(32, 1, 1), NozzleUnitForm::Single);

    NozzleWordLayout l = Layout(32, 2, ChooseNozzleUnitForm(32, 2, 2), 8, false, true, 0);
    // Pixel 0 = 3 (columns 0, 1), pixel 1 = 3 (columns 2, 3).
    TestPlane card0(l.PlaneRows(), 8), card1(l.PlaneRows(), 8);
    for (int x : {0, 1, 2, 3}) card0.Set(0, x);
    card1.Set(32 * 0 + 5, 1);
    std::vector<uint8_t> band0 = GuardedBand(l), band1 = GuardedBand(l);
    ASSERT_TRUE(NozzleWordConverter(1).ConvertCards(JobFor(l, card0, band0), JobFor(l, card1, band1)));
    EXPECT_EQ(SetBytes(l, band0), (std::vector<SetByte>{{0, 0, 1}, {1, 0, 1}}));
    EXPECT_EQ(SetBytes(l, band1), (std::vector<SetByte>{{1, 0, 0x20}}));
}

}  // namespace
