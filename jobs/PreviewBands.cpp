/*
 * Builds both preview pictures in parallel while file reading stays on the calling thread. Render
 * starts the workers, reads the tail rows and starts their thread, then reads band after band and
 * releases the workers through one start event each. The workers count themselves off under a
 * mutex, and the last one signals the band done. Rows are written without a lock, because each
 * picture row belongs to one thread.
 */
#include "jobs/PreviewBands.h"

#include <thread>

#include "jobs/CRipRead.h"
#include "platform/ThreadPriority.h"

namespace {

constexpr int kBandRows = RipPreviewScale::kBandRows;
// The division has to come out even, or the last rows of a band would be rendered by no worker;
// here 4 / 4 gives each worker one row.
constexpr int kRowsPerWorker = kBandRows / PreviewBands::kWorkers;

// Joins the workers however the reading ends; a reading that ends early
// releases the workers still waiting for a band.
class WorkerGuard {
public:
    WorkerGuard(std::vector<std::thread>& threads, std::atomic<bool>& abandoned,
                platform::Event* starts, int count)
        : m_threads(threads), m_abandoned(abandoned), m_starts(starts), m_count(count) {}
    // The flag is set before the events, so a worker woken by them sees it and returns. Joining is
    // needed on each path, since destroying a joinable std::thread ends the program.
    ~WorkerGuard() {
        if (!m_done) {
            m_abandoned = true;
            for (int i = 0; i < m_count; ++i) m_starts[i].Set();
        }
        Join();
    }
    // Every band was handed out: waits for the workers to render it.
    void Finish() {
        m_done = true;
        Join();
    }

private:
    std::vector<std::thread>& m_threads;
    std::atomic<bool>& m_abandoned;
    platform::Event* m_starts;
    int m_count;
    bool m_done = false;

    void Join() {
        for (std::thread& t : m_threads) {
            if (t.joinable()) t.join();
        }
    }
};

}  // namespace

// An output of 10 rows gives 2 whole bands and 2 tail rows. m_tailRows is computed from m_bands
// and the buffers from m_sourceBytes, so those members must stay declared in this order.
PreviewBands::PreviewBands(const CRipRead& reader, const RipFileHeader& header,
                           const RipPreviewScale& scale, bool whiteLayer, bool whiteOfColours)
    : m_reader(reader),
      m_scale(scale),
      m_renderer(scale, header.planes, header.bytesPerRow, whiteLayer, whiteOfColours),
      m_sourceBytes(static_cast<size_t>(scale.rowsSampled) * static_cast<size_t>(header.LineBytes())),
      m_bands(scale.outHeight / kBandRows),
      m_tailRows(scale.outHeight - m_bands * kBandRows) {
    m_pictures.colour = PreviewImage(scale.outWidth, scale.outHeight);
    m_pictures.white = PreviewImage(scale.outWidth, scale.outHeight);
    for (auto& band : m_band) band.assign(kBandRows * m_sourceBytes, 0);
    m_tail.assign(static_cast<size_t>(m_tailRows) * m_sourceBytes, 0);
}

// Converts preview rows to file rows: with ys = 5, the band at preview row 8 starts at file row 40
// and spans 20 rows.
void PreviewBands::ReadRows(std::vector<uint8_t>& buffer, int firstRow, int rows) const {
    m_reader.ReadBand(buffer.data(), int64_t{firstRow} * m_scale.ys, rows * m_scale.ys,
                      m_scale.rowsSampled, m_scale.ys);
}

void PreviewBands::RenderRow(const uint8_t* source, int row, std::vector<double>& scratch) {
    m_renderer.RenderColour(source, m_pictures.colour.Pixel(0, row), scratch);
    m_renderer.RenderWhite(source, m_pictures.white.Pixel(0, row), scratch);
}

void PreviewBands::BandWorker(int index) {
    platform::SetCurrentThreadPriority(platform::ThreadPriority::BelowNormal);
    std::vector<double> scratch;
    for (int band = 0; band < m_bands; ++band) {
        m_start[index].Wait();
        // A wake-up can also mean that reading ended early, in which case the buffer may not hold
        // this band.
        if (m_abandoned) return;
        const uint8_t* buffer = m_band[band % 2].data();
        for (int j = index * kRowsPerWorker; j < (index + 1) * kRowsPerWorker; ++j) {
            RenderRow(buffer + static_cast<size_t>(j) * m_sourceBytes, band * kBandRows + j, scratch);
        }
        std::lock_guard lock(m_counterMutex);
        // The last worker resets the count before signalling, so the next band starts counting
        // from 0.
        if (++m_finished == kWorkers) {
            m_finished = 0;
            m_bandDone.Set();
        }
    }
}

void PreviewBands::TailWorker() {
    platform::SetCurrentThreadPriority(platform::ThreadPriority::BelowNormal);
    std::vector<double> scratch;
    for (int j = 0; j < m_tailRows; ++j) {
        RenderRow(m_tail.data() + static_cast<size_t>(j) * m_sourceBytes, m_bands * kBandRows + j,
                  scratch);
    }
}

// Good for one call per object, because the pictures are moved out at the end.
PreviewPictures PreviewBands::Render() {
    std::vector<std::thread> threads;
    WorkerGuard guard(threads, m_abandoned, m_start, kWorkers);
    for (int i = 0; i < kWorkers; ++i) threads.emplace_back(&PreviewBands::BandWorker, this, i);

    ReadRows(m_tail, m_bands * kBandRows, m_tailRows);
    threads.emplace_back(&PreviewBands::TailWorker, this);

    for (int j = 0; j < m_bands; ++j) {
        ReadRows(m_band[j % 2], j * kBandRows, kBandRows);
        // Band j may start once band j - 1 is done, which also frees the other buffer for the next
        // read: after band 0 finishes, band 2 can overwrite buffer 0.
        if (j > 0) m_bandDone.Wait();
        for (platform::Event& start : m_start) start.Set();
        if (m_progress) m_progress(j + 1, m_bands);
    }
    // Nothing waits on m_bandDone for the last band; joining the threads covers it and the tail,
    // so the pictures are complete before the move.
    guard.Finish();
    return std::move(m_pictures);
}
