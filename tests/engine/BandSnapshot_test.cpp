// The debug band snapshots: a band of nozzle words decoded back into the
// picture of the pass (colours, markers, head orders, sizes, file names),
// and the pass loop's save of the band just filled as a JPEG file.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "EngineTestSupport.h"
#include "engine/BandSnapshot.h"
#include "platform/ProgramFolder.h"

namespace {

using Member = BandSnapshot::Member;

struct Bgr {
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bgr& c) {
    return out << "(" << c.b << "," << c.g << "," << c.r << ")";
}

class BandSnapshotTest : public EngineTest {
protected:
    // channels heads in one group: head h is channel h, bit h.
    void Heads(int channels, int groups = 1) {
        param->ColorNo = channels;
        param->GroupNo = groups;
        param->HeadArrayOrder.clear();
        param->MergeBit.clear();
        param->HeadLevelList.clear();
        param->HeadPrintInkOrder.clear();
        for (int g = 0; g < groups; ++g)
            for (int ch = 0; ch < channels; ++ch) {
                param->HeadArrayOrder.push_back(std::to_string(ch) + "," + std::to_string(g));
                param->MergeBit.push_back(-1);
                param->MergeBit.push_back(g * channels + ch);
                param->HeadLevelList.push_back(0);
                param->HeadPrintInkOrder.push_back(g);
            }
        param->InvalidateLookupCaches();
    }

    // A band of columns x R units of the width, all clear.
    std::vector<uint8_t> Band(int unitBytes, int columns) {
        return std::vector<uint8_t>(static_cast<std::size_t>(columns * Slots() * unitBytes), 0);
    }
    int Slots() const { return param->HeadHoleNo + param->PreBlankHoleNo + param->PostBlankHoleNo; }
    static void SetBit(std::vector<uint8_t>& band, int unitBytes, int unit, int bit) {
        band[static_cast<std::size_t>(unit * unitBytes + bit / 8)] |= static_cast<uint8_t>(1U << (bit % 8));
    }
    static Bgr Pixel(const BandSnapshot& s, int y, int x) {
        const uint8_t* p = &s.Pixels()[(static_cast<std::size_t>(y) * s.Width() + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

TEST_F(BandSnapshotTest, PictureSizeAndAnEmptyBandIsWhite) {
    Heads(4, 2);
    const auto band = Band(4, 13);
    BandSnapshot s(*param, Member::W32, {band.data(), band.size()}, {}, 13 * Slots(), 4, 1);
    EXPECT_EQ(s.Height(), 2 * 8) << "GroupNo x slots";
    EXPECT_EQ(s.Width(), 16) << "13 columns raised to a multiple of 8";
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) ASSERT_EQ(Pixel(s, y, x), (Bgr{255, 255, 255}));
}

struct ChannelCase {
    Member member;
    int unitBytes;
    int channels;
    int white;
    int bit;
    Bgr expected;
};

TEST_F(BandSnapshotTest, ChannelColours) {
    param->HeadManufacturer = "SG1024-2C";  // nozzle order as it stands
    const ChannelCase cases[] = {
        {Member::W32, 4, 4, 0, 0, {0, 0, 0}},          // black
        {Member::W32, 4, 4, 0, 1, {255, 255, 0}},      // cyan
        {Member::W32, 4, 4, 0, 2, {255, 0, 255}},      // magenta
        {Member::W32, 4, 4, 0, 3, {0, 255, 255}},      // yellow
        {Member::W24, 3, 6, 0, 4, {255, 255, 127}},    // light cyan: 128 added to cyan
        {Member::W16, 2, 6, 0, 4, {255, 255, 0}},      // the 16-bit member: full level
        {Member::W48, 6, 7, 1, 6, {192, 192, 192}},    // white marker
        {Member::W64, 8, 8, 0, 5, {128, 128, 128}},    // the palette
        {Member::W32EightColor, 4, 8, 0, 7, {0, 153, 255}},
        {Member::W32, 4, 6, 2, 4, {192, 0, 192}},      // purple white of set B
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.bit);
        Heads(c.channels);
        param->WhiteColorNo = c.white;
        auto band = Band(c.unitBytes, 2);
        SetBit(band, c.unitBytes, Slots() + 3, c.bit);  // column 1, slot 3
        BandSnapshot s(*param, c.member, {band.data(), band.size()}, {}, 2 * Slots(), c.channels, 1);
        EXPECT_EQ(Pixel(s, 3, 1), c.expected);
        EXPECT_EQ(Pixel(s, 3, 0), (Bgr{255, 255, 255}));
    }
}

TEST_F(BandSnapshotTest, HeadOrderAndMissingHead) {
    Heads(1, 2);
    param->HeadManufacturer = "KM512";
    auto band = Band(3, 1);
    // Group 1 is the channel's second head: bit 1; its order is reversed in odd groups.
    SetBit(band, 3, 0, 1);
    BandSnapshot s(*param, Member::W24, {band.data(), band.size()}, {}, Slots(), 1, 1);
    // Group 1, nozzle row R-1 reads slot 0: y = row x groups + group.
    EXPECT_EQ(Pixel(s, (Slots() - 1) * 2 + 1, 0), (Bgr{0, 0, 0}));
    EXPECT_EQ(Pixel(s, 1, 0), (Bgr{255, 255, 255}));

    // A head the list does not hold never marks a pixel.
    param->MergeBit = {-1, -1, -1, 1};
    param->HeadArrayOrder = {"0,0", "5,1"};
    param->InvalidateLookupCaches();
    BandSnapshot none(*param, Member::W24, {band.data(), band.size()}, {}, Slots(), 1, 1);
    for (int y = 0; y < none.Height(); ++y) EXPECT_EQ(Pixel(none, y, 0), (Bgr{255, 255, 255})) << y;
}

TEST_F(BandSnapshotTest, ABandShorterThanItsColumnsReadsUnset) {
    Heads(4);
    param->HeadManufacturer = "SG1024-2C";
    std::vector<uint8_t> band(10, 0xFF);  // far less than 4 columns of 8 units
    BandSnapshot s(*param, Member::W32, {band.data(), band.size()}, {}, 4 * Slots(), 4, 1);
    EXPECT_EQ(Pixel(s, 0, 0), (Bgr{0, 0, 0}));
    EXPECT_EQ(Pixel(s, 0, 3), (Bgr{255, 255, 255}));
}

TEST_F(BandSnapshotTest, FileNamesAndMemberChoice) {
    EXPECT_EQ(BandSnapshot::FileName("/p", Member::W24, 3), "/p/GRF/TestSnapOutput_24bit_03.jpg");
    EXPECT_EQ(BandSnapshot::FileName("/p", Member::W48, 123), "/p/GRF/TestSnapOutput_48bit_123.jpg");
    EXPECT_EQ(BandSnapshot::FileName("/p", Member::W32Grey, 7), "/p/GRF/TestSnapOutput07.jpg");
    param->OutputBitWidth = 32;
    param->HeadManufacturer = "Kyocera-KJ4A";
    EXPECT_EQ(BandSnapshot::Choose(*param, 1), Member::W32Grey);
    param->HeadManufacturer = "Ricoh Gen5";
    EXPECT_EQ(BandSnapshot::Choose(*param, 2), Member::W32Grey);
    param->ColorNo = 8;
    param->WhiteColorNo = 0;
    EXPECT_EQ(BandSnapshot::Choose(*param, 1), Member::W32EightColor);
    param->ColorNo = 4;
    param->OutputCardNum = 2;
    EXPECT_EQ(BandSnapshot::Choose(*param, 1), Member::W32Card2);
    param->OutputCardNum = 1;
    EXPECT_EQ(BandSnapshot::Choose(*param, 1), Member::W32);
    param->OutputBitWidth = 24;
    EXPECT_EQ(BandSnapshot::Choose(*param, 1), Member::W24);
}

// The JPEG's frame header: height and width.
std::pair<int, int> JpegSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 2; i + 8 < data.size(); ++i)
        if (static_cast<uint8_t>(data[i]) == 0xFF && static_cast<uint8_t>(data[i + 1]) == 0xC0) {
            auto at = [&](std::size_t k) { return static_cast<uint8_t>(data[k]); };
            return {at(i + 5) << 8 | at(i + 6), at(i + 7) << 8 | at(i + 8)};
        }
    return {0, 0};
}

TEST_F(BandSnapshotTest, PassLoopSavesTheBandAsAPicture) {
    Heads(1);
    param->IsMakeLog = 1;
    KnownBandJob job = MakeJob(1);
    ASSERT_TRUE(job.m_band[0].Allocate(static_cast<std::size_t>(20 * Slots() * 4), true));
    job.m_nFillIndex = 0;
    job.GetBand(0)[0] = 1;
    job.SaveBandSnapshot(3, 20 * Slots());
    const std::string file = platform::ProgramFolder() + "/GRF/TestSnapOutput03.jpg";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(JpegSize(file), std::make_pair(8, 24));
    // Off: nothing.
    param->IsMakeLog = 0;
    job.SaveBandSnapshot(4, 20 * Slots());
    EXPECT_FALSE(std::filesystem::exists(platform::ProgramFolder() + "/GRF/TestSnapOutput04.jpg"));
}

}  // namespace
