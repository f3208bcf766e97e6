#pragma once

// The band pipeline of one preview: the calling thread reads band j into one
// of two band buffers while four workers render band j - 1 from the other,
// each worker its own rows of the band; a tail worker renders the rows after
// the last whole band from a buffer of their own at the same time.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/load/RipFileHeader.h"
#include "jobs/PreviewImage.h"
#include "jobs/PreviewRenderer.h"
#include "jobs/RipPreviewScale.h"
#include "platform/Event.h"

class CRipRead;

struct PreviewPictures {
    PreviewImage colour;
    PreviewImage white;
};

class PreviewBands {
public:
    static constexpr int kWorkers = 4;

    // Allocates the pictures and buffers (std::bad_alloc when they do not fit).
    PreviewBands(const CRipRead& reader, const RipFileHeader& header,
                 const RipPreviewScale& scale, bool whiteLayer, bool whiteOfColours);

    void SetProgress(std::function<void(int, int)> progress) { m_progress = std::move(progress); }

    // Reads and renders every row; the pictures are then whole.
    PreviewPictures Render();

private:
    void BandWorker(int index);
    void TailWorker();
    void RenderRow(const uint8_t* source, int row, std::vector<double>& scratch);
    void ReadRows(std::vector<uint8_t>& buffer, int firstRow, int rows) const;

    const CRipRead& m_reader;
    const RipPreviewScale m_scale;
    const PreviewRenderer m_renderer;
    const size_t m_sourceBytes;  // the sampled file rows of one preview row
    const int m_bands;           // whole bands
    const int m_tailRows;
    PreviewPictures m_pictures;
    std::vector<uint8_t> m_band[2];
    std::vector<uint8_t> m_tail;
    platform::Event m_start[kWorkers];
    platform::Event m_bandDone;
    std::mutex m_counterMutex;
    int m_finished = 0;           // workers done with the current band
    std::atomic<bool> m_abandoned{false};
    std::function<void(int, int)> m_progress;
};
