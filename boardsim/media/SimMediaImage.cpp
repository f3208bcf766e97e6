#include "boardsim/media/SimMediaImage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "boardsim/media/SimBitCount.h"
#include "boardsim/media/SimPassTracer.h"
#include "engine/transfer/PassInverse.h"

namespace boardsim {

namespace {

// The nozzle words of one pass as the board fires them: as many columns as
// the pass carries data for. A pass runs over the columns the program's
// window holds, which the heads' horizontal errors widen; the stand-in's own
// window (errors set aside) may be narrower. A backward pass starts with its
// last column, so reading it with the stand-in's column count would shift
// every head's dots by the difference.
NozzleWordLayout PassLayout(const NozzleWordLayout& own, std::size_t bytes) {
    const int positions = own.Positions();
    const std::size_t positionBytes = own.PositionBytes();
    if (positions <= 0 || positionBytes == 0 || bytes % positionBytes != 0) return own;
    NozzleWordLayout pass = own;
    pass.columns = static_cast<int>(bytes / positionBytes) * (own.columns / positions);
    return pass.Valid() && pass.BandBytes() == bytes ? pass : own;
}

}  // namespace

SimMediaImage::SimMediaImage(int channels, const SimJobShape& shape) : m_shape(shape) {
    // Each plane made on its own: copies of one blank plane would read it
    // once for every channel.
    m_planes.resize(static_cast<std::size_t>(std::max(channels, 0)));
    for (Plane& plane : m_planes)
        plane.resize(static_cast<std::size_t>(std::max(shape.rows, 0)) * std::max(shape.bytesPerRow, 0));
    m_inkedRows.assign(m_planes.size(), std::vector<uint8_t>(static_cast<std::size_t>(std::max(shape.rows, 0)), 0));
}

bool SimMediaImage::Dot(int channel, int row, int column) const {
    if (row < 0 || row >= m_shape.rows || column < 0 || column >= 8 * m_shape.bytesPerRow) return false;
    const uint8_t byte =
        m_planes[static_cast<std::size_t>(channel)][static_cast<std::size_t>(row) * m_shape.bytesPerRow + column / 8];
    return (byte >> (7 - column % 8)) & 1;
}

void SimMediaImage::SetDot(int channel, int row, int column) {
    if (row < 0 || row >= m_shape.rows || column < 0 || column >= 8 * m_shape.bytesPerRow) {
        ++m_outside;
        return;
    }
    uint8_t& byte =
        m_planes[static_cast<std::size_t>(channel)][static_cast<std::size_t>(row) * m_shape.bytesPerRow + column / 8];
    byte = static_cast<uint8_t>(byte | (0x80 >> (column % 8)));
    m_inkedRows[static_cast<std::size_t>(channel)][static_cast<std::size_t>(row)] = 1;
}

const uint8_t* SimMediaImage::Row(int channel, int row) const {
    return m_planes[static_cast<std::size_t>(channel)].data() + static_cast<std::size_t>(row) * m_shape.bytesPerRow;
}

int64_t SimMediaImage::Dots(int channel) const {
    const Plane& plane = m_planes[static_cast<std::size_t>(channel)];
    return CountBits(plane.data(), plane.size());
}

namespace {

std::vector<const SimPass*> Lent(const std::vector<SimPass>& passes) {
    std::vector<const SimPass*> lent;
    lent.reserve(passes.size());
    for (const SimPass& pass : passes) lent.push_back(&pass);
    return lent;
}

std::vector<int> AllChannels(const SimMediaJob& job) {
    std::vector<int> all(static_cast<std::size_t>(std::max(job.Channels(), 0)));
    for (std::size_t c = 0; c < all.size(); ++c) all[c] = static_cast<int>(c);
    return all;
}

}  // namespace

bool SimMediaImage::Compose(SimMediaJob& job, const std::vector<SimPass>& passes, int firstRows,
                            SimMediaImage* image, std::string* error) {
    return Compose(job, Lent(passes), firstRows, AllChannels(job), image, error);
}

bool SimMediaImage::Compose(SimMediaJob& job, const std::vector<SimPass>& passes, int firstRows,
                            const std::vector<int>& traced, SimMediaImage* image,
                            std::string* error) {
    return Compose(job, Lent(passes), firstRows, traced, image, error);
}

bool SimMediaImage::Compose(SimMediaJob& job, const std::vector<const SimPass*>& passes,
                            int firstRows, SimMediaImage* image, std::string* error) {
    return Compose(job, passes, firstRows, AllChannels(job), image, error);
}

bool SimMediaImage::Compose(SimMediaJob& job, const std::vector<const SimPass*>& passes,
                            int firstRows, const std::vector<int>& traced, SimMediaImage* image,
                            std::string* error) {
    if (!job.Error().empty()) {
        if (error != nullptr) *error = job.Error();
        return false;
    }
    const int channels = job.Channels();
    *image = SimMediaImage(channels, job.Shape());
    if (passes.empty()) return true;
    const int bandRows = job.BandRows();
    const int firstBit = job.ImageFirstBit();
    // A pass whose data the board let go (its kept-data budget) would leave
    // its rows blank, as if the program had sent nothing: refuse instead.
    for (const SimPass* lent : passes) {
        const SimPass& pass = *lent;
        for (int card = 0; card < 2; ++card) {
            const SimPassData& data = pass.data[static_cast<std::size_t>(card)];
            if (data.Size() == 0 || data.Kept()) continue;
            if (error != nullptr)
                *error = "Pass " + std::to_string(pass.index) + " printed " + std::to_string(data.Size()) +
                         " bytes of data on card " + std::to_string(card) +
                         " but the stand-in kept 0: raise its kept-data budget to rebuild the media.";
            return false;
        }
    }
    // Where the medium stands after feeds of these pulses: each feed less
    // what the medium slips (a feed of no step carries no correction).
    const double slip = job.FeedSlipPulses();
    const auto moved = [&](int64_t pulses, int feeds) {
        return job.RowsOfPulses(std::llround(static_cast<double>(pulses) - slip * feeds));
    };
    const int start = firstRows >= 0 ? firstRows
                                     : moved(passes.front()->feed, passes.front()->feed != 0) +
                                           job.FirstPassExtraRows();
    // Each channel's way back, made once for each direction and card (the
    // stand-in's job has no loader, so a channel's placing is the same for
    // every pass of a direction), with every traced channel's runs by plane
    // row, and the pass layout over the columns the channels were prepared
    // with.
    struct Way {
        std::unique_ptr<SimPassTracer> tracer;
        NozzleWordLayout layout;
    };
    std::vector<std::unique_ptr<PassInverse>> inverses;
    Way ways[2][2];
    const auto wayOf = [&](bool forward, int card) -> const Way& {
        Way& way = ways[forward ? 1 : 0][card];
        if (way.tracer) return way;
        std::vector<const PassInverse*> of(static_cast<std::size_t>(channels), nullptr);
        std::vector<int> rowOffsets(static_cast<std::size_t>(channels), 0);
        for (int c : traced) {
            if (c < 0 || c >= channels || of[static_cast<std::size_t>(c)] != nullptr) continue;
            inverses.push_back(job.InverseOf(c, forward, card));
            of[static_cast<std::size_t>(c)] = inverses.back().get();
            rowOffsets[static_cast<std::size_t>(c)] = job.RowOffset(c);
        }
        way.tracer = std::make_unique<SimPassTracer>(of, rowOffsets, firstBit);
        way.layout = job.LayoutOf(forward);
        return way;
    };
    int64_t fed = 0;
    int feeds = 0;
    for (const SimPass* lent : passes) {
        const SimPass& pass = *lent;
        // The encoder sends a forward pass with X move direction 0.
        const bool forward = pass.direction == 0;
        const int top = start + moved(fed, feeds) - bandRows;
        fed += pass.feed;
        if (pass.feed != 0) ++feeds;
        if (pass.travel == 0) continue;
        for (int card = 0; card < job.DataCards(); ++card) {
            const SimPassData& data = pass.data[static_cast<std::size_t>(card)];
            if (data.HeldBytes() == 0) continue;
            if (job.OlderBoard()) {
                const std::vector<uint8_t> words = data.Bytes();
                for (int c : traced)
                    if (c >= 0 && c < channels)
                        for (const PrintedHeadBit& b : job.TraceOlderBoard(c, forward, words))
                            image->SetDot(c, top + job.RowOffset(c) + b.row, b.column - firstBit);
                continue;
            }
            const Way& way = wayOf(forward, card);
            const NozzleWordLayout layout = PassLayout(way.layout, data.Size());
            // A pass shorter than its layout traces to nothing; of a longer
            // one the layout's band is traced.
            const std::size_t bandBytes = layout.BandBytes();
            if (data.Size() < bandBytes) continue;
            data.Sparse().ForEachStretch([&](uint64_t first, const uint8_t* bytes, std::size_t size) {
                if (first >= bandBytes) return;
                const auto count = std::min<std::size_t>(size, bandBytes - static_cast<std::size_t>(first));
                // Two bits a dot sit side by side in the row, as in the file.
                way.tracer->Trace(layout, bytes, count, static_cast<std::size_t>(first), top, image);
            });
        }
    }
    return true;
}

}  // namespace boardsim
