/*
 * Passes blocks from the shared view to the job's sink, piece by piece through a buffer of its
 * own. OpenSharedMemory comes first: it sets the sink, buffer and view that sending needs. The
 * abort flag is read once per block, before its first piece.
 */
#include "engine/DriverJobInput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/SharedMemory.h"
#include "platform/WaitPumping.h"

namespace {
constexpr const char* kSharedMemoryName = "mySharedMemory";
}

DriverJobInput::DriverJobInput(const std::atomic<int>* abortFlag) : m_pAbort(abortFlag) {}

// Defined here because the unique_ptr's deleter needs the complete SharedMemory, which the header
// only declares.
DriverJobInput::~DriverJobInput() = default;

bool DriverJobInput::OpenSharedMemory(DriverStreamSink* sink, int* error) {
    m_nPieceBytes = kPieceBytes;
    m_pCopyBuffer.assign(static_cast<size_t>(m_nPieceBytes), 0);
    m_pRingBuffer = sink;
    if (m_pRingBuffer) m_pRingBuffer->Reset();
    m_pSharedView = platform::SharedMemory::OpenReadOnly(kSharedMemoryName, error);
    return m_pSharedView != nullptr;
}

uint64_t DriverJobInput::ViewBytes() const { return m_pSharedView ? m_pSharedView->Size() : 0; }

bool DriverJobInput::SendSharedMemoryData(DriverJobInput* job, uint64_t n, uint64_t from) {
    if (job == nullptr || (job->m_pAbort && job->m_pAbort->load() != 0)) return false;
    if (!job->m_pSharedView || !job->m_pRingBuffer) return false;
    n = std::min<uint64_t>(n, job->m_pSharedView->Size());
    // Keeps the unsigned n - from below from wrapping: from 50 with n 30 leaves 0 bytes and one
    // empty write.
    from = std::min(from, n);
    const uint8_t* view = job->m_pSharedView->View() + from;
    n -= from;
    job->m_nLastSent = n;
    const uint64_t piece = static_cast<uint64_t>(job->m_nPieceBytes);
    // Whole pieces, then the rest (which may be empty, as a block of whole
    // pieces ends with an empty write).
    uint64_t at = 0;
    for (;;) {
        const uint64_t k = std::min(piece, n - at);
        std::memcpy(job->m_pCopyBuffer.data(), view + at, k);
        if (!job->m_pRingBuffer->IsEmpty()) platform::PumpUi();
        job->m_pRingBuffer->Write(job->m_pCopyBuffer.data(), static_cast<int>(k));
        at += k;
        // 5 MiB goes as 2, 2 and 1; 4 MiB as 2, 2 and 0.
        if (k < piece) break;
    }
    return true;
}
