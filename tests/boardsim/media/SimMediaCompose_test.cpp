// The media composed from passes: every traced channel's dots land where its
// own way back from the nozzle words (PassInverse, one channel at a time)
// puts them, pass by pass and in either direction, whatever the other
// channels' bits in the same words; a channel not traced stays blank.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boardsim/SimBoardModel.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"
#include "config/CGlobalParam.h"
#include "engine/transfer/PassInverse.h"
#include "EightColourModelFixture.h"

namespace {

using boardsim::SimJobShape;
using boardsim::SimMediaImage;
using boardsim::SimMediaJob;
using boardsim::SimPass;

class SimMediaComposeTest : public EightColourModelTest {
protected:
    // Passes of scattered set bytes over every channel's slots (about one
    // byte in 64), each as long as its direction's band, fed `rows` rows
    // apart, forward and backward by turns.
    std::vector<SimPass> ScatteredPasses(SimMediaJob& job, int count, int rows) {
        const int64_t pulses = PulsesOfRows(job, rows);
        std::vector<SimPass> passes;
        uint32_t seed = 11;
        for (int i = 0; i < count; ++i) {
            SimPass pass;
            pass.index = i;
            pass.direction = i % 2;
            pass.travel = 1000;
            pass.feed = i == 0 ? 0 : static_cast<int32_t>(pulses);
            job.InverseOf(0, pass.direction == 0);  // the columns of the direction
            std::vector<uint8_t> data(job.LayoutOf(pass.direction == 0).BandBytes(), 0);
            for (std::size_t at = seed % 61; at < data.size(); at += 1 + seed % 127) {
                seed = seed * 1103515245u + 12345u;
                data[at] = static_cast<uint8_t>(seed >> 16 | 1);
            }
            pass.data[0].Append(data.data(), data.size());
            passes.push_back(std::move(pass));
        }
        return passes;
    }

    static int64_t PulsesOfRows(const SimMediaJob& job, int rows) {
        int64_t pulses = 0;
        while (job.RowsOfPulses(pulses) < rows) ++pulses;
        return pulses;
    }

    // The media as each channel's own way back places the passes' bits: one
    // image a channel, so that each keeps its own dots outside the job.
    static std::vector<SimMediaImage> ChannelByChannel(SimMediaJob& job, const std::vector<SimPass>& passes) {
        std::vector<SimMediaImage> images;
        for (int c = 0; c < job.Channels(); ++c) images.emplace_back(job.Channels(), job.Shape());
        int64_t fed = 0;
        for (const SimPass& pass : passes) {
            const bool forward = pass.direction == 0;
            const int top = job.BandRows() + job.RowsOfPulses(fed) - job.BandRows();
            fed += pass.feed;
            const std::vector<uint8_t> bytes = pass.data[0].Bytes();
            job.InverseOf(0, forward);  // the columns of the direction
            for (int c = 0; c < job.Channels(); ++c) {
                const std::unique_ptr<PassInverse> inverse = job.InverseOf(c, forward);
                for (const PrintedHeadBit& b : inverse->Trace(job.LayoutOf(forward), bytes.data(), bytes.size()))
                    images[static_cast<std::size_t>(c)].SetDot(c, top + job.RowOffset(c) + b.row,
                                                               b.column - job.ImageFirstBit());
            }
        }
        return images;
    }

    // The traced channels' planes and dots outside the job as the reference
    // has them, the other channels blank.
    static void ExpectSameMedia(const SimMediaImage& got, const std::vector<SimMediaImage>& reference,
                                const std::vector<int>& traced) {
        ASSERT_EQ(static_cast<std::size_t>(got.Channels()), reference.size());
        int64_t outside = 0;
        for (int c = 0; c < got.Channels(); ++c) {
            if (std::find(traced.begin(), traced.end(), c) == traced.end()) {
                EXPECT_EQ(got.Dots(c), 0) << "channel " << c << " is not traced";
                continue;
            }
            const SimMediaImage& want = reference[static_cast<std::size_t>(c)];
            const SimJobShape& shape = want.Shape();
            outside += want.Outside();
            int differentRows = 0;
            for (int r = 0; r < shape.rows; ++r)
                if (!std::equal(got.Row(c, r), got.Row(c, r) + shape.bytesPerRow, want.Row(c, r)) &&
                    differentRows++ == 0)
                    ADD_FAILURE() << "channel " << c << " differs first in media row " << r;
            EXPECT_EQ(differentRows, 0) << "channel " << c;
            EXPECT_GT(got.Dots(c), 0) << "channel " << c;
            EXPECT_EQ(got.Dots(c), want.Dots(c)) << "channel " << c;
        }
        EXPECT_EQ(got.Outside(), outside);
    }

};

TEST_F(SimMediaComposeTest, EveryChannelsDotsLandWhereItsOwnWayBackPutsThem) {
    SimMediaJob job(*param, {720, 720, 1, 8, 40, 1});
    ASSERT_EQ(job.Error(), "");
    const int band = job.BandRows();
    SimMediaJob media(*param, {720, 720, 1, 8, 40, 3 * band});
    // Forward, backward and forward again: the second forward pass takes the
    // way back made for the first.
    const std::vector<SimPass> passes = ScatteredPasses(media, 3, band / 2);
    std::vector<int> every;
    for (int channel = 0; channel < media.Channels(); ++channel) every.push_back(channel);
    const std::vector<SimMediaImage> reference = ChannelByChannel(media, passes);

    struct Case {
        const char* name;
        std::vector<int> traced;
        std::vector<int> valid;
    };
    const Case cases[] = {
        {"every channel", every, every},
        {"two channels", {6, 1}, {6, 1}},
        {"one channel named twice and one past the last", {3, 3, 8}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimMediaImage image;
        std::string error;
        ASSERT_TRUE(SimMediaImage::Compose(media, passes, band, c.traced, &image, &error)) << error;
        ExpectSameMedia(image, reference, c.valid);
    }
}

}  // namespace
