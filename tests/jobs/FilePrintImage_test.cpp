// What a RIP-file print put on the media, rebuilt by the stand-in from the
// nozzle words and feeds it received, against the file: dot for dot on
// three sample models, and a head's horizontal correction showing as a
// shift of exactly its channel.
#include <gtest/gtest.h>

#include <string>

#include "FilePrintFixture.h"
#include <png.h>

#include <cstdio>

#include "boardsim/media/SimMediaCommands.h"
#include "boardsim/media/SimMediaCompare.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"

namespace {

using boardsim::SimMediaCompare;
using boardsim::SimMediaImage;
using boardsim::SimMediaJob;

class FilePrintImage : public FilePrintTest {
protected:
    // Prints the raster and rebuilds the media.
    SimMediaImage PrintAndRebuild(const RipRaster& raster) {
        SetTask(raster);
        auto job = MakeJob();
        EXPECT_TRUE(GuardedPrint(*job));
        SimMediaJob media(*param, {raster.xDpi, raster.yDpi, raster.bitsPerDot, raster.planes,
                                   raster.bytesPerRow, raster.rows});
        EXPECT_TRUE(media.Error().empty()) << media.Error();
        SimMediaImage image;
        std::string error;
        EXPECT_TRUE(SimMediaImage::Compose(media, model->Passes(), -1, &image, &error)) << error;
        colourChannels = media.ColourChannels();
        return image;
    }
    int colourChannels = 0;
};

// The picture's size and the grey value (0 or 1) of one pixel, read back
// with libpng.
struct PngDot {
    png_uint_32 width = 0, height = 0;
    int value = -1;
};
PngDot ReadPngDot(const std::string& path, int row, int column) {
    PngDot d;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return d;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_read_info(png, info);
        d.width = png_get_image_width(png, info);
        d.height = png_get_image_height(png, info);
        std::vector<png_byte> line(png_get_rowbytes(png, info));
        for (int y = 0; y <= row && y < static_cast<int>(d.height); ++y) png_read_row(png, line.data(), nullptr);
        d.value = (line[static_cast<std::size_t>(column / 8)] >> (7 - column % 8)) & 1;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return d;
}

TEST_F(FilePrintImage, Km1024iOneBitEqualsTheFile) {
    Load("KM1024i_8C.ini");
    RipRaster raster = MakeRaster(param->ColorNo, 600, 40, 1);
    const SimMediaImage image = PrintAndRebuild(raster);
    const auto result = SimMediaCompare::WithFile(image, task.m_strRipPath, colourChannels);
    EXPECT_TRUE(result.Equal()) << result.Text();
    EXPECT_GT(result.fileDots, 0);

    // The control commands say the same, and a file one dot off differs there.
    const std::string reply = boardsim::RunMediaCommand(*model, {"compare", task.m_strRipPath});
    EXPECT_EQ(reply.rfind("OK equal", 0), 0u) << reply;
    raster.At(300, ChannelPlane(2), 10) ^= 0x10;  // column 83 of channel 2
    raster.Write(home.PathOf("other.prt"));
    const std::string other = boardsim::RunMediaCommand(*model, {"compare", home.PathOf("other.prt")});
    EXPECT_EQ(other.rfind("ERR channel 2: ", 0), 0u) << other;
    EXPECT_NE(other.find("row 300 column 83"), std::string::npos) << other;

    // One picture per channel: a printed dot is black (0).
    const std::string folder = home.PathOf("pictures");
    std::filesystem::create_directories(folder);
    const std::string saved = boardsim::RunMediaCommand(*model, {"save", task.m_strRipPath, folder});
    EXPECT_EQ(saved.rfind("OK", 0), 0u) << saved;
    for (int c = 0; c < colourChannels; ++c) {
        int row = -1, column = -1;
        for (int y = 0; y < raster.rows && row < 0; ++y)
            for (int x = 0; x < 320; ++x)
                if (image.Dot(c, y, x)) {
                    row = y;
                    column = x;
                    break;
                }
        ASSERT_GE(row, 0);
        const std::string path = folder + "/channel" + std::to_string(c) + ".png";
        const PngDot dot = ReadPngDot(path, row, column);
        EXPECT_EQ(dot.width, 320u) << path;
        EXPECT_EQ(dot.height, 600u) << path;
        EXPECT_EQ(dot.value, 0) << path;
        EXPECT_EQ(ReadPngDot(path, row, column + 1).value, image.Dot(c, row, column + 1) ? 0 : 1);
    }
    EXPECT_EQ(boardsim::RunMediaCommand(*model, {"clear"}), "OK cleared");
    EXPECT_EQ(model->PassCount(), 0u);
}

TEST_F(FilePrintImage, Km1024iTwoBitEqualsTheFile) {
    Load("KM1024i_8C.ini");
    const RipRaster raster = MakeRaster(param->ColorNo, 500, 40, 2);
    const SimMediaImage image = PrintAndRebuild(raster);
    const auto result = SimMediaCompare::WithFile(image, task.m_strRipPath, colourChannels);
    EXPECT_TRUE(result.Equal()) << result.Text();
    EXPECT_GT(result.fileDots, 0);
}

TEST_F(FilePrintImage, RicohGen5OnTwoCardsAt64BitsEqualsTheFile) {
    Load("RicohGen5_CMYK2WV.ini");
    RipRaster raster = MakeRaster(param->ColorNo, 700, 40, 1);
    raster.xDpi = 600;
    raster.yDpi = 1200;
    const SimMediaImage image = PrintAndRebuild(raster);
    const auto result = SimMediaCompare::WithFile(image, task.m_strRipPath, colourChannels);
    EXPECT_TRUE(result.Equal()) << result.Text();
    EXPECT_GT(result.fileDots, 0);
}

// A head whose dots land 3 columns off: the program moves its channel's data
// by 3 columns to make up for it, and the stand-in's heads, which sit where
// the model puts them, show that channel (and only it) shifted by 3.
TEST_F(FilePrintImage, AHorizontalCorrectionShiftsExactlyItsChannel) {
    Load("KM1024i_8C.ini");
    const int head = param->FindHeadIndex(1, 0);
    const int head2 = param->FindHeadIndex(1, 1);
    ASSERT_GE(head, 0);
    for (auto* tables : {&param->HoriPositiveErr, &param->HoriNagetiveErr})
        for (auto& table : *tables) {
            if (head < static_cast<int>(table.size())) table[static_cast<std::size_t>(head)] = 3;
            if (head2 >= 0 && head2 < static_cast<int>(table.size())) table[static_cast<std::size_t>(head2)] = 3;
        }
    param->InvalidateLookupCaches();
    const RipRaster raster = MakeRaster(param->ColorNo, 600, 40, 1);
    const SimMediaImage image = PrintAndRebuild(raster);
    const auto result = SimMediaCompare::WithFile(image, task.m_strRipPath, colourChannels);
    ASSERT_TRUE(result.opened) << result.error;
    for (const auto& d : result.channels) {
        if (d.channel == 1) continue;
        EXPECT_EQ(d.missing + d.extra, 0) << "channel " << d.channel;
    }
    EXPECT_GT(result.channels[1].missing, 0);
    // Channel 1 is the file's plane moved by exactly 3 columns to the right.
    constexpr int kShift = 3;
    RipRaster file = raster;
    const int plane = ChannelPlane(1);
    int64_t off = 0, checked = 0;
    for (int y = 0; y < raster.rows; ++y)
        for (int x = 16; x < 8 * raster.bytesPerRow - 16; ++x) {
            const bool f = (file.At(y, plane, x / 8) >> (7 - x % 8)) & 1;
            off += f != image.Dot(1, y, x + kShift);
            ++checked;
        }
    EXPECT_EQ(off, 0) << "of " << checked;

}

}  // namespace
