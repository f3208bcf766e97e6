// Head-row composition on plain inputs: a band of known bytes, the channel
// map and the store's white settings; and once through the loader.

#include "engine/load/HeadRowComposer.h"

#include <set>
#include <string>
#include <vector>

#include "LoadTestSupport.h"

namespace {

// Composes from a band in memory, without a file or loader. Tests change param, source or target,
// call Compose and compare bytes of out with the Pixel values that SetBand stored.
class ComposeTest : public LoadTest {
protected:
    ComposeTest() {
        param->ColorNo = 4;
        param->WhiteColorNo = 0;
        param->IfPrintWhite = 0;
        param->WhiteHeadDataSource = 0;
        param->PrintHeadRowWCVMode = 0;
        param->PrintHeadRowCWCMode = 0;
        param->VerOffset.clear();
        param->WhiteInkThickness = 0;
        param->OilInkThickness = 0;
        param->OilHeadIndexList.clear();
        param->bCheckALL = param->bCheckK = param->bCheckC = param->bCheckM = 0;
        param->bCheckY = param->bCheckLC = param->bCheckLM = 0;
        param->WhiteRowMode = 0;
        SetBand(4, 10, 3);
    }

    // Refills the band and also resets source, target and out, so changes such as a cut or
    // fillRows must be made after it. Planes lie one after another within each line.
    void SetBand(int planes, int bytesPerRow, int lines) {
        band.resize(static_cast<size_t>(planes * bytesPerRow * lines));
        for (int k = 0; k < lines; ++k)
            for (int p = 0; p < planes; ++p)
                for (int b = 0; b < bytesPerRow; ++b) band[Index(k, p, b, planes, bytesPerRow)] = Pixel(0, k, p, b);
        source = {};
        source.band = band.data();
        source.planes = planes;
        source.bytesPerRow = bytesPerRow;
        source.usedWidth = bytesPerRow * 8;
        source.capacityLines = 30;
        source.channelOrder = kChannelPlaneOrder.data();
        // 0x77 marks bytes no composition has written, which tells an untouched byte from one
        // cleared to 0.
        out.assign(static_cast<size_t>(lines), std::vector<uint8_t>(300, 0x77));
        rows.clear();
        // The row pointers are taken after out has its final size; resizing out later would leave
        // them dangling.
        for (auto& row : out) rows.push_back(row.data());
        target = {rows.data(), 0, lines, 4, 0};
    }
    static size_t Index(int k, int p, int b, int planes, int bytesPerRow) {
        return static_cast<size_t>((k * planes + p) * bytesPerRow + b);
    }
    void Compose(int channel, CopyLayout layout = {}, int mirror = 0, bool force = false) {
        HeadRowComposer(param).Compose(source, target, channel, layout, mirror, force);
    }

    std::vector<uint8_t> band;
    ComposeSource source;
    std::vector<std::vector<uint8_t>> out;
    std::vector<uint8_t*> rows;
    ComposeTarget target;
};

TEST_F(ComposeTest, ColourChannelsReadTheirPlanes) {
    SetBand(5, 10, 3);
    param->ColorNo = 6;
    for (auto [channel, plane] : {std::pair{0, 3}, {1, 2}, {3, 0}, {4, 4}}) {
        Compose(channel);
        for (int k = 0; k < 3; ++k) {
            // The ten bytes land at 4-13, so bytes 3 and 14 show that nothing spills over on
            // either side.
            EXPECT_EQ(out[k][3], 0x77);
            for (int b = 0; b < 10; ++b) ASSERT_EQ(out[k][4 + b], Pixel(0, k, plane, b)) << channel;
            EXPECT_EQ(out[k][14], 0x77);
        }
    }
    // Channel 5 has no plane in a 5-plane file: blank, never another plane.
    Compose(5);
    // A channel within planes + 4 but without a plane is cleared to 0, not left as it was, so the
    // previous channel's bytes do not stay.
    for (int b = 0; b < 10; ++b) EXPECT_EQ(out[1][4 + b], 0);
    // Beyond planes + 4, or more lines than the buffer: nothing written.
    out[0][4] = 0x77;
    Compose(10);
    EXPECT_EQ(out[0][4], 0x77);
    // One more than capacityLines. The refusal must come before the first write, as rows holds
    // just three pointers.
    target.lineCount = 31;
    Compose(0);
    EXPECT_EQ(out[0][4], 0x77);
}

TEST_F(ComposeTest, CutWindowAndMirror) {
    SetBand(4, 100, 1);
    source.cutOn = 1;
    source.cutStartByte = 10;
    source.cutEndByte = 19;
    Compose(0);
    for (int b = 0; b < 10; ++b) EXPECT_EQ(out[0][4 + b], Pixel(0, 0, 3, 10 + b));
    EXPECT_EQ(out[0][14], 0x77);
    // The row is mirrored whole and the window moves with it: in 100 bytes, source bytes 10-19 end
    // up at 99 - 19 = 80 to 99 - 10 = 89.
    Compose(0, {}, 1);  // mirrored: bytes 80-89 of the mirrored row
    uint8_t mirrored[100];
    HeadRowComposer::MirrorBytes(&band[Index(0, 3, 0, 4, 100)], mirrored, 100);
    for (int b = 0; b < 10; ++b) EXPECT_EQ(out[0][4 + b], mirrored[80 + b]);
    source.cutEndByte = 500;  // a cut beyond the row stops at its end
    Compose(0);
    EXPECT_EQ(out[0][4 + 89], Pixel(0, 0, 3, 99));
    EXPECT_EQ(out[0][4 + 90], 0x77);
}

TEST_F(ComposeTest, CopiesWithOffsetsAndWithAGap) {
    const int offsets[] = {5, 7};
    // An offset counts from the end of the copy before it: the first copy takes 5-14, the second
    // starts at 15 + 7 = 22.
    Compose(0, {CopyLayout::Offsets, 2, offsets, 0});
    EXPECT_EQ(out[0][4 + 4], 0x77);
    EXPECT_EQ(out[0][4 + 5], Pixel(0, 0, 3, 0));
    EXPECT_EQ(out[0][4 + 14], Pixel(0, 0, 3, 9));
    EXPECT_EQ(out[0][4 + 15], 0x77);
    EXPECT_EQ(out[0][4 + 22], Pixel(0, 0, 3, 0));
    EXPECT_EQ(out[0][4 + 31], Pixel(0, 0, 3, 9));
    SetBand(4, 10, 3);
    source.cutOn = 1;  // the gap form takes whole rows
    source.cutStartByte = 2;
    source.cutEndByte = 3;
    // Each copy starts 10 + 6 = 16 bytes after the last, so the cut to bytes 2-3 has no effect on
    // the spacing.
    Compose(1, {CopyLayout::Gap, 3, nullptr, 6});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(out[2][4 + i * 16], Pixel(0, 2, 2, 0)) << i;
        EXPECT_EQ(out[2][4 + i * 16 + 9], Pixel(0, 2, 2, 9)) << i;
    }
    EXPECT_EQ(out[2][4 + 10], 0x77);
}

TEST_F(ComposeTest, WhiteChannelsStayEmptyWithoutWhitePrinting) {
    param->ColorNo = 5;
    param->WhiteColorNo = 1;
    SetBand(5, 10, 3);
    Compose(4);
    // A white channel that is not printed is left untouched, not cleared.
    EXPECT_EQ(out[0][4], 0x77);
    Compose(0, {}, 0, true);  // forcing white means nothing for one file
    EXPECT_EQ(out[0][4], Pixel(0, 0, 3, 0));
}

TEST_F(ComposeTest, WhiteFromTheFileThinnedToItsDensity) {
    param->ColorNo = 5;
    param->WhiteColorNo = 1;
    param->IfPrintWhite = 1;
    param->WhiteHeadDataSource = 1;
    SetBand(5, 10, 3);
    Compose(4);  // thickness 0: the plane unchanged
    for (int b = 0; b < 10; ++b) EXPECT_EQ(out[1][4 + b], Pixel(0, 1, 4, b));
    param->WhiteInkThickness = 2;
    Compose(4);
    // Each mask keeps one pair of a byte's four bit pairs. The test does not predict which mask a
    // byte gets, so it accepts a match with any of the four.
    const std::set<uint8_t> density = {0xC0, 0x0C, 0x30, 0x03};
    for (int k = 0; k < 3; ++k) {
        for (int b = 0; b < 10; ++b) {
            const uint8_t src = Pixel(0, k, 4, b);
            bool fits = false;
            for (uint8_t d : density) fits |= out[k][4 + b] == (src & d);
            EXPECT_TRUE(fits) << k << " " << b;
        }
    }
    // WhiteInkThickness is still 2, so an unchanged byte shows that an oil head goes by
    // OilInkThickness instead.
    param->OilHeadIndexList = {0};  // channel 4 is white channel 0: an oil head
    param->OilInkThickness = 9;      // outside the table: unchanged
    Compose(4);
    EXPECT_EQ(out[2][4 + 3], Pixel(0, 2, 4, 3));
}

TEST_F(ComposeTest, WhiteSourcePlaneByHeadRowLayout) {
    // The first three fields choose the head-row layout, the next three the machine and file, and
    // the last two are the channel asked for and the plane expected.
    struct Case {
        int wcv, cwc, verOffset, white, colours, planes, channel, plane;
    } const cases[] = {
        {1, 0, 0, 2, 6, 6, 4, 4}, {1, 0, 0, 2, 8, 8, 7, 7}, {1, 0, 0, 4, 8, 8, 6, 5},
        {1, 0, 0, 4, 10, 8, 9, 7}, {1, 1, 0, 4, 8, 6, 5, 4},
        {0, 1, 0, 2, 6, 5, 5, 4}, {0, 1, 0, 2, 6, 6, 5, 5}, {0, 1, 0, 2, 6, 7, 5, 5},
        {0, 1, 0, 2, 8, 7, 7, 6}, {0, 1, 0, 4, 8, 5, 7, 4}, {0, 1, 0, 4, 8, 6, 6, 5},
        {0, 1, 0, 4, 10, 7, 9, 6}, {0, 1, 0, 4, 10, 8, 8, 7},
        {0, 0, 1, 2, 6, 6, 5, 5}, {0, 0, 1, 4, 8, 8, 6, 6},
        {0, 0, 0, 2, 6, 6, 5, 5}, {0, 0, 0, 2, 8, 8, 6, 6},
        {0, 0, 0, 2, 6, 5, 5, 4},  // no row names one: the plane after the colours
        {0, 1, 0, 4, 10, 6, 9, 6}, // no row, and the file lacks plane 6: none
        {0, 1, 0, 2, 6, 5, 7, 7},  // the other-planes row: its own plane, not in the file
    };
    for (const Case& c : cases) {
        param->PrintHeadRowWCVMode = c.wcv;
        param->PrintHeadRowCWCMode = c.cwc;
        param->VerOffset = c.verOffset ? std::vector<int>{0, 2} : std::vector<int>{};
        param->WhiteColorNo = c.white;
        param->ColorNo = c.colours;
        // A plane the file lacks must come back as -1: plane 6 of a 6-plane file, whose planes are
        // 0-5, is one.
        const int want = c.plane < c.planes ? c.plane : -1;
        EXPECT_EQ(HeadRowComposer(param).WhiteSourcePlane(c.channel, c.planes), want)
            << c.wcv << c.cwc << c.verOffset << " W" << c.white << " C" << c.colours << " P"
            << c.planes << " ch" << c.channel;
    }
}

TEST_F(ComposeTest, RandomWhitePatternWithPaddingCleared) {
    param->ColorNo = 5;
    param->WhiteColorNo = 1;
    param->IfPrintWhite = 1;
    param->WhiteInkThickness = 2;
    SetBand(5, 10, 3);
    source.usedWidth = 74;  // 6 bits of padding
    // The third line lies beyond fillRows: its copies are cleared to 0 instead of getting the
    // pattern.
    target.fillRows = 2;
    const int offsets[] = {1, 1};
    Compose(4, {CopyLayout::Offsets, 2, offsets, 0});
    const std::set<uint8_t> density = {0xC0, 0x0C, 0x30, 0x03};
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 2; ++i) {
            const int start = 4 + 1 + i * 11;
            for (int b = 0; b < 9; ++b) EXPECT_EQ(density.count(out[k][start + b]), 1u);
            EXPECT_EQ(out[k][start + 9] & 0x3F, 0);
        }
    }
    // The copies cover bytes 5-14 and 16-25. Byte 15, at b = 10, is the second copy's offset and
    // stays unwritten.
    for (int b = 0; b < 21; ++b) EXPECT_EQ(out[2][5 + b], b == 10 ? 0x77 : 0) << b;
    param->WhiteInkThickness = 0;
    Compose(4);  // outside the table: full
    EXPECT_EQ(out[0][4], 0xFF);
    EXPECT_EQ(out[0][13], 0xFF);
}

TEST_F(ComposeTest, WhiteUnderChosenColours) {
    param->ColorNo = 5;
    param->WhiteColorNo = 1;
    param->IfPrintWhite = 1;
    param->bCheckK = 1;
    param->bCheckY = 1;
    param->bCheckLC = 1;  // a four-colour model has no light cyan: dropped
    SetBand(5, 10, 3);
    // Composing ORs the chosen planes into plane 3 of the band itself, so the expected values need
    // a copy taken before.
    const std::vector<uint8_t> original = band;
    Compose(4);
    EXPECT_EQ(param->bCheckLC, 0);
    for (int k = 0; k < 3; ++k) {
        for (int b = 0; b < 10; ++b) {
            const uint8_t want = original[Index(k, 3, b, 5, 10)] | original[Index(k, 0, b, 5, 10)];
            EXPECT_EQ(out[k][4 + b], want);
            EXPECT_EQ(band[Index(k, 3, b, 5, 10)], want);  // made in the band itself
        }
    }
    param->bCheckK = param->bCheckY = 0;
    param->bCheckALL = 1;  // "all" alone: every colour plane
    // Plane 3 still holds the merged result of the last call; the band must be filled afresh.
    SetBand(5, 10, 3);
    Compose(4);
    const uint8_t all = Pixel(0, 1, 0, 2) | Pixel(0, 1, 1, 2) | Pixel(0, 1, 2, 2) | Pixel(0, 1, 3, 2);
    EXPECT_EQ(out[1][4 + 2], all);
}

TEST_F(ComposeTest, SideBySideFilesHonourForcedWhite) {
    param->ColorNo = 5;
    param->WhiteColorNo = 1;
    param->IfPrintWhite = 1;
    param->WhiteHeadDataSource = 1;
    SetBand(5, 10, 3);
    source.sideBySide = true;
    // With sideBySide set, force turns even colour channel 0 to the white plane; without force it
    // reads plane 3 as usual.
    Compose(0, {}, 0, true);  // white from plane C - W = 4
    EXPECT_EQ(out[0][4], Pixel(0, 0, 4, 0));
    Compose(0);
    EXPECT_EQ(out[0][4], Pixel(0, 0, 3, 0));
}

// Composition runs one load behind: after two loads it reads rows 0-2, after the third rows 3-5. A
// single load more or less changes the band that is composed.
TEST_F(ComposeTest, TheLoaderComposesTheBandBeforeItsLastLoad) {
    RipShape shape;
    shape.bytesPerRow = 10;
    CLoadFromDefault loader(param, Rip("a.prt", shape), 3, 0, 0, task);
    loader.LoadPassLines(3, 0);
    loader.LoadPassLines(3, 0);
    loader.ComposeHeadRowsSimple(rows.data(), 0, 3, 4, 1, 0, 0, 0, false);
    EXPECT_EQ(out[2][4], Pixel(0, 2, 2, 0));  // the first band
    const int offsets[] = {0, 2};
    loader.LoadPassLines(3, 0);
    loader.ComposeHeadRows(rows.data(), 0, 3, 4, 1, 2, offsets, 0, 0, 0, false);
    EXPECT_EQ(out[0][4 + 12], Pixel(0, 3, 2, 0));  // the second band, second copy
    // Here copies are set by a gap: the second starts at 10 + 1 = 11, and channel 3 reads plane 0.
    loader.ComposeHeadRowsAlt(rows.data(), 0, 3, 4, 3, 2, 1, 0, 0, 0, false);
    EXPECT_EQ(out[0][4 + 11], Pixel(0, 3, 0, 0));
}

}  // namespace
