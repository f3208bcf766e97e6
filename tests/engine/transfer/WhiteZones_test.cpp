// White-print zones, zone rows and feather windows. The zone machine is the
// KM512 sample (six channels, two groups, ink orders 0 and 1, one level) with
// 510 or 511 nozzles: position p = 2V + group.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "TransferTestSupport.h"

namespace {

using Ranges = std::vector<std::pair<int, int>>;  // [from, to)

// Ranges are half-open, so with {0, 204} position 203 is inside and 204 is not. An empty list
// holds no position.
bool InRanges(const Ranges& ranges, int p) {
    for (const auto& [from, to] : ranges)
        if (p >= from && p < to) return true;
    return false;
}

// A zone is tested by sweeping the whole column against a list of expected ranges, so a nozzle
// wrongly let in fails just as one wrongly left out.
class ZoneTest : public TransferTest {
protected:
    // The settings must be in place before Build, which derives the transfers from them. Load
    // destroys the settings object and creates a new one, so a reference kept from an earlier call
    // is dead afterwards. Build reuses a job that still exists; a test that calls this twice
    // resets the job in between.
    CGlobalParam& Machine(int style, int nozzles, int rowMode = 0) {
        CGlobalParam& p = Load("KM512_UVUSB.ini");
        p.HeadHoleNo = nozzles;
        p.WhiteColorNo = 2;
        p.IfPrintWhite = 1;
        p.WhiteHeadPrintStyle = style;
        p.WhiteRowMode = rowMode;
        SetTask(720, 720);
        Build();
        return p;
    }
    // Every position of the column, by the test of channel c.
    void ExpectZone(int channel, const std::function<bool(CDataTransfer&, int, int)>& test,
                    const Ranges& inside, const char* what) {
        // Both groups of each V are visited, so the positions run through 0 to 2 x nozzles - 1
        // without a gap: 510 nozzles give 0 to 1019.
        CDataTransfer& t = Transfer(channel);
        const int nozzles = t.m_nHeadNozzles;
        for (int g = 0; g < 2; ++g)
            for (int V = 0; V < nozzles; ++V) {
                const int p = 2 * V + g;
                // The expected ranges are written in positions, so the transfer's own numbering
                // has to agree with 2V + g before the zone result means anything. A mismatch
                // leaves this helper at once, but not the test that called it.
                ASSERT_EQ(t.NozzlePosition(V, g), p);
                EXPECT_EQ(test(t, V, g), InRanges(inside, p))
                    << what << " channel " << channel << " p " << p;
            }
    }
};

// Column 1020, F 204: channel 0 prints 0-203, 408-611 and 816-1019; channel 1
// 0-203 and 816-1019; the white channels 204-407 and 612-815.
TEST_F(ZoneTest, StyleFiveSplitsTheColumnIntoFifths) {
    Machine(5, 510);
    // The last two arguments are the kind (0 colour, 1 white) and the "always" flag, which lifts
    // the zone limit for white further down.
    const auto colour = [](CDataTransfer& t, int V, int g) {
        return t.IsNozzleInStyle5Zone(V, g, 0, 0);
    };
    const auto white = [](CDataTransfer& t, int V, int g) {
        return t.IsNozzleInStyle5Zone(V, g, 1, 0);
    };
    ExpectZone(0, colour, {{0, 204}, {408, 612}, {816, 1020}}, "colour");
    ExpectZone(1, colour, {{0, 204}, {816, 1020}}, "colour");
    ExpectZone(4, white, {{204, 408}, {612, 816}}, "white");
    ExpectZone(5, white, {{204, 408}, {612, 816}}, "white");
    const auto always = [](CDataTransfer& t, int V, int g) {
        return t.IsNozzleInStyle5Zone(V, g, 1, 1);
    };
    ExpectZone(4, always, {{0, 1020}}, "always");

    // The second colour layer is read from the end zone, channel 0's middle
    // zone from the third set; white nozzles always read the main rows.
    CDataTransfer& t0 = Transfer(0);
    // Channel 1 has no middle zone in style 5, so it gets no third row set; only channel 0 does.
    CDataTransfer& t1 = Transfer(1);
    ASSERT_NE(t0.m_ppRowsThird, nullptr);
    EXPECT_EQ(t1.m_ppRowsThird, nullptr);
    EXPECT_EQ(t0.SelectZoneRow(7, 100, 0, 0, 0), t0.m_ppRows[7]);        // p 200
    EXPECT_EQ(t0.SelectZoneRow(7, 204, 0, 0, 0), t0.m_ppRowsThird[7]);   // p 408
    EXPECT_EQ(t0.SelectZoneRow(7, 408, 0, 0, 0), t0.m_ppRowsSecond[7]);  // p 816
    // Position 408 is in the middle fifth, which channel 1 does not print. The selection still
    // answers with the main rows instead of null, so a non-null row is no proof that the nozzle
    // prints.
    EXPECT_EQ(t1.SelectZoneRow(7, 204, 0, 0, 2), t1.m_ppRows[7]);
    EXPECT_EQ(t1.SelectZoneRow(7, 408, 0, 0, 2), t1.m_ppRowsSecond[7]);
    EXPECT_EQ(Transfer(4).SelectZoneRow(7, 408, 0, 1, 8), Transfer(4).m_ppRows[7]);
}

// Column 1022, T 340, remainder 2: the top two positions lie outside; with
// white rows the thirds start at 2 and the bottom two lie outside.
TEST_F(ZoneTest, StyleFourThirdsMoveUpByTheRemainderWithWhiteRows) {
    const auto colour = [](CDataTransfer& t, int V, int g) {
        return t.IsNozzleInStyle4Zone(V, g, 0, 0);
    };
    const auto white = [](CDataTransfer& t, int V, int g) {
        return t.IsNozzleInStyle4Zone(V, g, 1, 0);
    };
    Machine(4, 511);
    // 1022 = 3 x 340 + 2, so the upper colour third ends at 1020 and positions 1020 and 1021
    // belong to no zone.
    ExpectZone(0, colour, {{0, 340}, {680, 1020}}, "colour");
    ExpectZone(4, white, {{340, 680}}, "white");
    // The row set changes exactly at the start of the upper third: 680 reads the second set, while
    // 679, a white position, still reads the main one.
    EXPECT_EQ(Transfer(0).SelectZoneRow(3, 340, 0, 0, 0), Transfer(0).m_ppRowsSecond[3]);  // p 680
    EXPECT_EQ(Transfer(0).SelectZoneRow(3, 339, 1, 0, 1), Transfer(0).m_ppRows[3]);        // p 679
    // White has a single zone in style 4, so it needs no second row set.
    EXPECT_EQ(Transfer(4).m_ppRowsSecond, nullptr);
    // Without the reset, Build would set up the transfers again on the job made for the earlier
    // settings.
    job.reset();
    Machine(4, 511, 1);
    ExpectZone(0, colour, {{2, 342}, {682, 1022}}, "colour, white rows");
    ExpectZone(4, white, {{342, 682}}, "white, white rows");
    // The switch to the second set moves with the zones: V 340 of group 1 is 681 and stays on the
    // main rows, V 341 of group 0 is 682 and changes.
    EXPECT_EQ(Transfer(0).SelectZoneRow(3, 340, 1, 0, 1), Transfer(0).m_ppRows[3]);        // p 681
    EXPECT_EQ(Transfer(0).SelectZoneRow(3, 341, 0, 0, 0), Transfer(0).m_ppRowsSecond[3]);  // p 682
}

// Column 1020: style 6 by kind (T 340), style 7 by kind (Q 255), the halves.
TEST_F(ZoneTest, StylesSixSevenAndHalvesByKind) {
    Machine(6, 510);
    for (int kind = 0; kind < 3; ++kind) {
        // Indexed by kind: colour has the middle third, white the first and oil the last.
        const Ranges zones[] = {{{340, 680}}, {{0, 340}}, {{680, 1020}}};
        ExpectZone(
            0,
            [kind](CDataTransfer& t, int V, int g) {
                return t.IsNozzleInStyle6Zone(V, g, kind, 0);
            },
            zones[kind], "style 6");
    }
    job.reset();
    Machine(7, 510);
    // Colour has two separate quarters, the first and the third, so it needs the second row set
    // checked below; white and oil have one quarter each.
    const Ranges seven[] = {{{0, 255}, {510, 765}}, {{255, 510}}, {{765, 1020}}};
    for (int kind = 0; kind < 3; ++kind)
        ExpectZone(
            0,
            [kind](CDataTransfer& t, int V, int g) {
                return t.IsNozzleInStyle7Zone(V, g, kind, 0);
            },
            seven[kind], "style 7");
    // "Always" forces only the oil kind.
    ExpectZone(
        0, [](CDataTransfer& t, int V, int g) { return t.IsNozzleInStyle7Zone(V, g, 0, 1); },
        seven[0], "style 7 colour, always");
    ExpectZone(
        0, [](CDataTransfer& t, int V, int g) { return t.IsNozzleInStyle7Zone(V, g, 2, 1); },
        {{0, 1020}}, "style 7 oil, always");
    EXPECT_EQ(Transfer(0).SelectZoneRow(1, 255, 0, 0, 0), Transfer(0).m_ppRowsSecond[1]);  // p 510

    // Halves count without the ink order: p0 = 2V.
    job.reset();
    Machine(2, 510);
    // Both groups change halves at the same V: V 254 gives p0 508 and V 255 gives 510. The ranges
    // can therefore still be written in p, where V 254 of group 1 is 509.
    ExpectZone(
        0, [](CDataTransfer& t, int V, int g) { return t.IsNozzleInHalfZone(V, g, 1); }, {{0, 510}},
        "half, want 1");
    ExpectZone(
        0, [](CDataTransfer& t, int V, int g) { return t.IsNozzleInHalfZone(V, g, 0); },
        {{510, 1020}}, "half, want 0");
    EXPECT_EQ(Transfer(0).m_ppRowsSecond, nullptr);
    job.reset();
    Machine(2, 510, 1);
    ExpectZone(
        0, [](CDataTransfer& t, int V, int g) { return t.IsNozzleInHalfZone(V, g, 1); },
        {{510, 1020}}, "half with white rows");
}

// V 0, 204 and 408 are positions 0, 408 and 816, which under style 5 read three different row sets
// on channel 0. With white printing off they all read the main one. A row index equal to the
// band's row count is already past the end and gives null.
TEST_F(ZoneTest, WithoutWhitePrintingEveryNozzleReadsTheMainRows) {
    CGlobalParam& p = Machine(5, 510);
    job.reset();
    p.IfPrintWhite = 0;
    Build();
    CDataTransfer& t = Transfer(0);
    EXPECT_EQ(t.m_ppRowsSecond, nullptr);
    for (int V : {0, 204, 408}) EXPECT_EQ(t.SelectZoneRow(5, V, 0, 0, 0), t.m_ppRows[5]);
    EXPECT_EQ(t.SelectZoneRow(t.m_nBandRows, 0, 0, 0, 0), nullptr);
}

// Feather windows on the KM1024i sample: column 2048, T 682, F 409, Q 512,
// remainder of the thirds 2; w 32 and overlap u 1000 set on the job.
struct WindowCase {
    const char* what;
    int ifPrintWhite, style, cwc, rowMode, channel;
    // Set A opens at each zone's start and B lies the overlap further on: a zone at 818 gives
    // [818, 850) and [1818, 1850). B is expected uncut even where it passes the column's 2048
    // positions, as at 2636. In the cwc case B instead closes with its third: 682 - 32 = 650.
    std::vector<int> a, b;  // start, end pairs
    std::vector<int> c, d;
};

// Interleaving lets one comparison check starts and ends together. The ends must be at least as
// many as the starts.
std::vector<int> Pairs(const std::vector<int>& starts, const std::vector<int>& ends) {
    std::vector<int> out;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        out.push_back(starts[k]);
        out.push_back(ends[k]);
    }
    return out;
}

TEST_F(TransferTest, FeatherWindowsFollowTheZones) {
    // C and D work with half the width and half the overlap, from the middle of the column: 2048 /
    // 2 = 1024, 16 wide, and 1024 + 500 = 1524.
    const std::vector<int> c = {1024, 1040}, d = {1524, 1540};
    const WindowCase cases[] = {
        {"plain", 0, 0, 0, 0, 0, {0, 32}, {1000, 1032}, c, d},
        {"white style 1", 1, 1, 0, 0, 6, {0, 32}, {1000, 1032}, c, d},
        {"cwc", 0, 0, 1, 0, 0, {0, 32, 1364, 1396}, {650, 682, 2014, 2046}, c, d},
        {"style 2 colour", 1, 2, 0, 0, 0, {0, 32}, {1000, 1032}, {}, {}},
        {"style 2 white", 1, 2, 0, 0, 6, {1024, 1056}, {2024, 2056}, {}, {}},
        {"style 2 colour, rows", 1, 2, 0, 1, 0, {1024, 1056}, {2024, 2056}, {}, {}},
        {"style 3 colour", 1, 3, 0, 0, 0, {1024, 1056}, {2024, 2056}, {}, {}},
        {"style 4 colour", 1, 4, 0, 0, 0, {0, 32, 1364, 1396}, {1000, 1032, 2364, 2396}, {}, {}},
        {"style 4 white, rows", 1, 4, 0, 1, 6, {684, 716}, {1684, 1716}, {}, {}},
        {"style 5 channel 0",
         1,
         5,
         0,
         0,
         0,
         {0, 32, 1636, 1668, 818, 850},
         {1000, 1032, 2636, 2668, 1818, 1850},
         {},
         {}},
        {"style 5 white, rows",
         1,
         5,
         0,
         1,
         7,
         {412, 444, 1230, 1262},
         {1412, 1444, 2230, 2262},
         {},
         {}},
        {"style 6 colour", 1, 6, 0, 0, 0, {682, 714}, {1682, 1714}, {}, {}},
        {"style 6 oil", 1, 6, 0, 0, 7, {1364, 1396}, {2364, 2396}, {}, {}},
        {"style 6 white", 1, 6, 0, 0, 6, {0, 32}, {1000, 1032}, {}, {}},
        {"style 7 colour, rows",
         1,
         7,
         0,
         1,
         0,
         {512, 544, 1536, 1568},
         {1512, 1544, 2536, 2568},
         {},
         {}},
        {"style 7 oil", 1, 7, 0, 0, 7, {1536, 1568}, {2536, 2568}, {}, {}},
        {"style 7 oil, rows", 1, 7, 0, 1, 7, {0, 32}, {1000, 1032}, {}, {}},
        {"style 7 white, rows", 1, 7, 0, 1, 6, {1024, 1056}, {2024, 2056}, {}, {}},
        {"unknown style", 1, 9, 0, 0, 0, {}, {}, {}, {}},
    };
    for (const WindowCase& w : cases) {
        job.reset();
        featherSet = false;
        CGlobalParam& p = Load("KM1024i_8C.ini");
        p.IfPrintWhite = w.ifPrintWhite;
        p.WhiteHeadPrintStyle = w.style;
        p.PrintHeadRowCWCMode = w.cwc;
        p.WhiteRowMode = w.rowMode;
        p.OilHeadIndexList = {1};  // channel 7
        SetTask(720, 720);
        // This has to come before Build, which switches feathering off on a job whose feather was
        // not set. The feather belongs to the job, so each case sets it anew after the reset.
        SetFeather(32, 1000);
        Build();
        CDataTransfer& t = Transfer(w.channel);
        EXPECT_EQ(Pairs(t.m_FeatherStartA, t.m_FeatherEndA), w.a) << w.what;
        EXPECT_EQ(Pairs(t.m_FeatherStartB, t.m_FeatherEndB), w.b) << w.what;
        EXPECT_EQ(Pairs(t.m_FeatherStartC, t.m_FeatherEndC), w.c) << w.what;
        EXPECT_EQ(Pairs(t.m_FeatherStartD, t.m_FeatherEndD), w.d) << w.what;
    }
}

TEST_F(TransferTest, WithoutFeatheringThereAreNoWindows) {
    Load("KM1024i_8C.ini");
    SetTask(720, 720);
    CDataTransfer& t = Build();
    EXPECT_TRUE(t.m_FeatherStartA.empty());
    EXPECT_TRUE(t.m_FeatherStartC.empty());
    unsigned char row[4000];
    std::fill(std::begin(row), std::end(row), 0xFF);
    // An all-zero mask would clear every image byte it is ANDed into, so a surviving 0xFF shows
    // that no mask was applied. Position 0 is used because it lies in window A once feathering is
    // on.
    const unsigned char mask[4] = {0, 0, 0, 0};
    const unsigned char* rows[64] = {};
    for (auto& r : rows) r = mask;
    FeatherMaskSets sets;
    sets.rowBytes = 4;
    sets.set1 = rows;
    sets.set2 = rows;
    t.ApplyFeatherMask(0, 0, row, 0, sets);
    EXPECT_EQ(row[t.m_nImageStart], 0xFF);
}

// Channel 0, group 0: p = 2V. V 3 (p 6) lies in window A [0, 32) and takes
// row 6 of set 1; V 510 (p 1020) lies in B [1000, 1032) and takes row 20 of
// set 2. With the solid-colour mode 1 on channel 2 the mask starts 40 bytes
// in, or n / 4 = 1 byte when the row is shorter.
TEST_F(TransferTest, FeatherMaskingAndsTheWindowRowIntoTheImage) {
    CGlobalParam& p = Load("KM1024i_8C.ini");
    SetTask(720, 720);
    SetFeather(32, 1000);
    Build();
    unsigned char one[4] = {0x0F, 0xF0, 0x3C, 0x81};
    unsigned char two[4] = {0x11, 0x22, 0x44, 0x88};
    unsigned char full[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    const unsigned char* set1[32];
    const unsigned char* set2[32];
    // The other rows are all ones and change nothing when ANDed, so picking a wrong row or the
    // wrong set leaves 0xFF and fails the comparison.
    for (int k = 0; k < 32; ++k) set1[k] = set2[k] = full;
    set1[6] = one;
    set2[20] = two;
    FeatherMaskSets sets;
    sets.rowBytes = 4;
    sets.set1 = set1;
    sets.set2 = set2;
    for (int channel : {0, 2}) {
        CDataTransfer& t = Transfer(channel);
        const int h = p.FindHeadIndex(channel, 0);
        std::vector<unsigned char> row(static_cast<std::size_t>(t.m_nRowBytes), 0xFF);
        const auto image = row.begin() + t.m_nImageStart;
        t.ApplyFeatherMask(0, 3, row.data(), h, sets);
        EXPECT_EQ(std::vector<unsigned char>(image, image + 4),
                  std::vector<unsigned char>(one, one + 4));
        // The mask covers its 4 bytes from the image start on; the bytes on either side must stay
        // as they were.
        EXPECT_EQ(row[static_cast<std::size_t>(t.m_nImageStart - 1)], 0xFF);
        EXPECT_EQ(row[static_cast<std::size_t>(t.m_nImageStart + 4)], 0xFF);
        std::fill(row.begin(), row.end(), 0xFF);
        p.SolidColorMode = channel == 2 ? 1 : 0;
        t.ApplyFeatherMask(0, 510, row.data(), h, sets);
        // Starting one byte in, the mask wraps round: image byte i takes mask byte (i + 1) mod 4,
        // so the last image byte gets 0x11, the first of the mask.
        const std::vector<unsigned char> expected =
            channel == 2 ? std::vector<unsigned char>{0x22, 0x44, 0x88, 0x11}
                         : std::vector<unsigned char>{0x11, 0x22, 0x44, 0x88};
        EXPECT_EQ(std::vector<unsigned char>(image, image + 4), expected) << channel;
        // The settings are shared by all channels, so the mode goes back to 0 before the next
        // channel's first masking.
        p.SolidColorMode = 0;
    }
}

}  // namespace
