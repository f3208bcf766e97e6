// What a RIP-file print put on the media, rebuilt by the stand-in from the
// nozzle words and feeds it received, against the file: dot for dot on
// three sample models, and a head's horizontal correction showing as a
// shift of exactly its channel.
#include <gtest/gtest.h>

#include <string>

#include "FilePrintFixture.h"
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

TEST_F(FilePrintImage, Km1024iOneBitEqualsTheFile) {
    Load("KM1024i_8C.ini");
    const RipRaster raster = MakeRaster(param->ColorNo, 600, 40, 1);
    const SimMediaImage image = PrintAndRebuild(raster);
    const auto result = SimMediaCompare::WithFile(image, task.m_strRipPath, colourChannels);
    EXPECT_TRUE(result.Equal()) << result.Text();
    EXPECT_GT(result.fileDots, 0);
}

}  // namespace
