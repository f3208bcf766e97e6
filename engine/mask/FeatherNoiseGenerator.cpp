/*
 * Draws four random dot patterns at one byte per dot, stirs them, and packs each into a pair of
 * complementary planes. Generate runs the steps in a fixed order: keep the settings, fill the work
 * planes, swap neighbours, pack. The first pair is written across the full row at once; the later
 * patterns stay one pattern wide until LaidOut spreads them over their planes on request.
 * m_laidOut tells which of those planes match the latest patterns.
 */
#include "engine/mask/FeatherNoiseGenerator.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>
#include <utility>

#include "platform/Random.h"

namespace {

// Packing threads, and the fewest rows worth a thread of its own.
constexpr int kPackThreads = 4;
constexpr int kRowsPerPackThread = 32;

std::unique_ptr<FeatherNoiseGenerator>& Current() {
    static std::unique_ptr<FeatherNoiseGenerator> generator;
    return generator;
}

// The value a dot takes in a packed row of this depth; 0 for a depth the
// masks do not know.
unsigned DotValue(int bitsPerDot) {
    switch (bitsPerDot) {
        case 1:
            return 0x01;
        case 2:
            return 0x03;
        case 8:
            return 0xFF;
        default:
            return 0;
    }
}

// Fills `row` (bytes long) with the pattern repeated: whole copies, then
// the pattern's first bytes; a row shorter than the pattern takes its start.
void RepeatAcross(uint8_t* row, size_t bytes, const uint8_t* pattern, size_t patternBytes) {
    // The last copy is cut to what is left: a row of 300 bytes takes 128, 128 and 44 bytes of a
    // 128-byte pattern. patternBytes must be above 0, or the loop would not advance.
    for (size_t at = 0; at < bytes; at += patternBytes)
        std::memcpy(row + at, pattern, std::min(patternBytes, bytes - at));
}

// Packs one work row: its set dots into `set`, the others into `clear`, the
// first dot in the high bits.
void PackRow(const uint8_t* dots, int bitsPerDot, unsigned value, uint8_t* set, uint8_t* clear) {
    const size_t dotsPerByte = static_cast<size_t>(8 / bitsPerDot);
    const size_t bytes = static_cast<size_t>(FeatherNoiseGenerator::kWidth) / dotsPerByte;
    for (size_t b = 0; b < bytes; ++b) {
        unsigned on = 0;
        unsigned off = 0;
        // At 2 bits the dots 1, 0, 0, 1 give 0xC3 in `on` and 0x3C in `off`. A dot puts its bits
        // into just one of them, so the two bytes together fill 0xFF.
        for (size_t d = 0; d < dotsPerByte; ++d) {
            const bool dot = dots[b * dotsPerByte + d] != 0;
            on = (on << bitsPerDot) | (dot ? value : 0u);
            off = (off << bitsPerDot) | (dot ? 0u : value);
        }
        set[b] = static_cast<uint8_t>(on);
        clear[b] = static_cast<uint8_t>(off);
    }
}

}  // namespace

// The new generator is built while the old one is still held, so the memory of both is needed for
// a moment. Replacing the old one deletes it, and pointers got from it earlier then dangle.
FeatherNoiseGenerator* FeatherNoiseGenerator::Create(int rows, int bytesPerRow) {
    platform::SRand(static_cast<unsigned>(std::time(nullptr)));
    auto generator = std::make_unique<FeatherNoiseGenerator>(rows, bytesPerRow);
    Current() = generator->Allocated() ? std::move(generator) : nullptr;
    return Current().get();
}

void FeatherNoiseGenerator::Destroy() { Current().reset(); }

FeatherNoiseGenerator* FeatherNoiseGenerator::Instance() { return Current().get(); }

FeatherNoiseGenerator::FeatherNoiseGenerator(int rows, int bytesPerRow)
    : m_nRows(std::max(rows, 0)), m_nBytesPerRow(std::max(bytesPerRow, 0)) {
    // The first pair is what the masks of a job read; the other pairs are
    // laid out when first asked for.
    if (!m_planes[0].Allocate(PlaneBytes()) || !m_planes[1].Allocate(PlaneBytes())) {
        m_planes[0].Free();
        m_planes[1].Free();
        m_nRows = 0;
        m_nBytesPerRow = 0;
    }
}

size_t FeatherNoiseGenerator::PlaneBytes() const {
    return static_cast<size_t>(m_nRows) * static_cast<size_t>(m_nBytesPerRow);
}

bool FeatherNoiseGenerator::Allocated() const { return PlaneBytes() == 0 || !m_planes[1].Empty(); }

uint8_t* FeatherNoiseGenerator::Plane(int k) { return LaidOut(k); }

const uint8_t* FeatherNoiseGenerator::Plane(int k) const { return LaidOut(k); }

// Const so that both forms of Plane can share it; the plane and its flag are mutable and filled
// here on demand. Calls that may lay out the same plane must not overlap, since each would write
// it.
uint8_t* FeatherNoiseGenerator::LaidOut(int k) const {
    if (k < 0 || k >= kPlanes) return nullptr;
    ZeroedBytes& plane = m_planes[static_cast<size_t>(k)];
    if (k < 2 || m_laidOut[static_cast<size_t>(k)]) return plane.Data();
    if (plane.Empty() && !plane.Allocate(PlaneBytes())) return nullptr;
    const std::vector<uint8_t>& pattern = m_patterns[static_cast<size_t>(k)];
    if (pattern.empty()) {
        // Without a pattern the plane must read as clear, but it may still hold dots laid out for
        // an earlier Generate.
        if (!plane.Empty()) std::memset(plane.Data(), 0, plane.Bytes());
    } else {
        // The depth is not kept, so the width of a pattern row is worked out from its size: 25600
        // bytes over 100 rows make 256 bytes, the 2-bit width.
        const size_t patternBytes = pattern.size() / static_cast<size_t>(m_nRows);
        const size_t rowBytes = static_cast<size_t>(m_nBytesPerRow);
        for (int i = 0; i < m_nRows; ++i)
            RepeatAcross(plane.Data() + static_cast<size_t>(i) * rowBytes, rowBytes,
                         pattern.data() + static_cast<size_t>(i) * patternBytes, patternBytes);
    }
    m_laidOut[static_cast<size_t>(k)] = true;
    return plane.Data();
}

uint8_t* FeatherNoiseGenerator::Row(int k, int row) {
    uint8_t* plane = Plane(k);
    if (plane == nullptr || row < 0 || row >= m_nRows) return nullptr;
    return plane + static_cast<size_t>(row) * static_cast<size_t>(m_nBytesPerRow);
}

bool FeatherNoiseGenerator::Generate(int bitsPerDot, int maskKind, float endDensity,
                                     float startDensity, int addScale, int noise, int blockX,
                                     int blockY) {
    // Kept before the filling because ApplyAddScale reads the scale from its member; a call that
    // returns false has replaced the settings too.
    m_fEndDensity = endDensity;
    m_fStartDensity = startDensity;
    m_nAddScale = addScale;
    m_nBlockX = blockX;
    m_nBlockY = blockY;
    // Every ramp runs from a first to a last row: one row has no ramp.
    if (m_nRows < 2) {
        ClearPlanes();
        return false;
    }
    WorkPlanes work;
    for (auto& plane : work) plane.assign(static_cast<size_t>(m_nRows) * kWidth, 0);
    switch (maskKind) {
        case 1:
            FillSpread(work);
            break;
        case 2:
            FillCosine(work);
            break;
        case 3:
            FillCubic(work);
            break;
        case 4:
            FillDithered(work);
            break;
        case 5:
            FillBlocks(work);
            break;
        default:
            FillLinear(work);
            break;
    }
    ApplyNoise(work, noise);
    PackMasks(work, bitsPerDot);
    return true;
}

void FeatherNoiseGenerator::ClearPlanes() {
    for (int k = 0; k < 2; ++k)
        if (!m_planes[static_cast<size_t>(k)].Empty())
            std::memset(m_planes[static_cast<size_t>(k)].Data(), 0, PlaneBytes());
    for (size_t k = 2; k < kPlanes; ++k) {
        m_patterns[k].clear();
        m_laidOut[k] = false;
    }
}

bool FeatherNoiseGenerator::Draw(int range, double p) {
    // The remainder runs from 0 to range: with range 99 and p 0.5 the draws 0 to 49 pass, 50 of
    // 100. range must not be -1, which would divide by zero.
    return platform::Rand() % (range + 1) <= range * p;
}

// A scale of 50 changes nothing. At 20 a set dot is cleared for draws below 30 of 150, one in
// five; at 80 a clear dot is set for draws below 30 of 50, three in five. A number is drawn only
// for a dot that could change, so the dots affect how far the random sequence moves on.
void FeatherNoiseGenerator::ApplyAddScale(uint8_t& dot) const {
    const int s = m_nAddScale;
    if (s < 50) {
        if (dot != 0 && platform::Rand() % 150 < 50 - s) dot = 0;
    } else if (s > 50) {
        if (dot == 0 && platform::Rand() % 50 < s - 50) dot = 1;
    }
}

// Swaps set dots of the first plane with a random neighbour, in all four planes alike, so each
// plane keeps its number of set dots. The scan works in place: a dot moved right or down is met
// again and may move further.
void FeatherNoiseGenerator::ApplyNoise(WorkPlanes& work, int noise) const {
    if (noise == 0) return;
    // The eight neighbours in the order the draw picks them.
    static constexpr int kRowStep[8] = {0, 0, -1, -1, -1, 1, 1, 1};
    static constexpr int kDotStep[8] = {-1, 1, -1, 0, 1, -1, 0, 1};
    // A larger noise moves fewer dots: at 8 every draw picks a neighbour, at 32 only one in four
    // does. The floor of 8 keeps all eight directions reachable and the divisor above 0.
    const int modulus = std::max(8, noise);
    for (int i = 0; i < m_nRows; ++i) {
        for (int k = 0; k < kWidth; ++k) {
            const size_t at = static_cast<size_t>(i) * kWidth + static_cast<size_t>(k);
            if (work[0][at] == 0) continue;
            const int d = platform::Rand() % modulus;
            if (d >= 8) continue;
            const int ni = i + kRowStep[d];
            const int nk = k + kDotStep[d];
            if (ni < 0 || ni >= m_nRows || nk < 0 || nk >= kWidth) continue;
            const size_t other = static_cast<size_t>(ni) * kWidth + static_cast<size_t>(nk);
            for (auto& plane : work) std::swap(plane[at], plane[other]);
        }
    }
}

void FeatherNoiseGenerator::PackMasks(const WorkPlanes& work, int bitsPerDot) {
    const unsigned value = DotValue(bitsPerDot);
    if (value == 0) {
        ClearPlanes();
        return;
    }
    // The first pair spans the whole row; its rows are packed on a few
    // threads at once when there are many (no random numbers are drawn here).
    const int threads = std::clamp(m_nRows / kRowsPerPackThread, 1, kPackThreads);
    // 100 rows give 3 threads and a share of 33: rows 0 to 32 stay on the calling thread, 33 to 65
    // and 66 to 99 go to helpers, the last taking the remainder. The ranges do not overlap, so no
    // lock is needed.
    const int share = m_nRows / threads;
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(&FeatherNoiseGenerator::PackFirstMask, this, std::cref(work),
                             bitsPerDot, i * share, i == threads - 1 ? m_nRows : (i + 1) * share);
    PackFirstMask(work, bitsPerDot, 0, threads == 1 ? m_nRows : share);
    // The helpers read `work` by reference, and it belongs to Generate, so they must end before
    // this returns.
    for (std::thread& helper : helpers) helper.join();
    for (int t = 2; t <= kPatterns; ++t) PackMask(work, bitsPerDot, t);
}

void FeatherNoiseGenerator::PackMask(const WorkPlanes& work, int bitsPerDot, int t) {
    if (t < 1 || t > kPatterns) return;
    if (DotValue(bitsPerDot) == 0) {
        // An unknown depth packs nothing: both planes of the pattern are clear.
        const size_t setPlane = static_cast<size_t>(2 * t - 2);
        for (size_t k = setPlane; k < setPlane + 2; ++k) {
            if (k < 2) {
                if (!m_planes[k].Empty()) std::memset(m_planes[k].Data(), 0, m_planes[k].Bytes());
            } else {
                m_patterns[k].clear();
                m_laidOut[k] = false;
            }
        }
    } else if (t == 1) {
        PackFirstMask(work, bitsPerDot, 0, m_nRows);
    } else {
        PackPattern(work, bitsPerDot, t);
    }
}

// May run on several threads at once: the pattern buffers are local, and only rows firstRow to
// endRow - 1 of the planes are written.
void FeatherNoiseGenerator::PackFirstMask(const WorkPlanes& work, int bitsPerDot, int firstRow,
                                          int endRow) {
    uint8_t* setPlane = m_planes[0].Data();
    uint8_t* clearPlane = m_planes[1].Data();
    if (setPlane == nullptr || clearPlane == nullptr) return;
    const unsigned value = DotValue(bitsPerDot);
    const size_t patternBytes = static_cast<size_t>(kWidth) * static_cast<size_t>(bitsPerDot) / 8;
    std::vector<uint8_t> set(patternBytes);
    std::vector<uint8_t> clear(patternBytes);
    const size_t rowBytes = static_cast<size_t>(m_nBytesPerRow);
    for (int i = firstRow; i < endRow; ++i) {
        PackRow(work[0].data() + static_cast<size_t>(i) * kWidth, bitsPerDot, value, set.data(),
                clear.data());
        const size_t offset = static_cast<size_t>(i) * rowBytes;
        RepeatAcross(setPlane + offset, rowBytes, set.data(), patternBytes);
        RepeatAcross(clearPlane + offset, rowBytes, clear.data(), patternBytes);
    }
}

void FeatherNoiseGenerator::PackPattern(const WorkPlanes& work, int bitsPerDot, int t) {
    const unsigned value = DotValue(bitsPerDot);
    const size_t patternBytes = static_cast<size_t>(kWidth) * static_cast<size_t>(bitsPerDot) / 8;
    // Patterns count from 1: t 3 fills entries 4 and 5 from work plane 2.
    const size_t setPlane = static_cast<size_t>(2 * t - 2);
    std::vector<uint8_t>& set = m_patterns[setPlane];
    std::vector<uint8_t>& clear = m_patterns[setPlane + 1];
    set.assign(static_cast<size_t>(m_nRows) * patternBytes, 0);
    clear.assign(static_cast<size_t>(m_nRows) * patternBytes, 0);
    for (int i = 0; i < m_nRows; ++i) {
        const size_t at = static_cast<size_t>(i) * patternBytes;
        PackRow(work[static_cast<size_t>(t - 1)].data() + static_cast<size_t>(i) * kWidth,
                bitsPerDot, value, set.data() + at, clear.data() + at);
    }
    // A plane laid out earlier still holds the old dots; the cleared flag makes the next Plane
    // call lay it out again.
    m_laidOut[setPlane] = false;
    m_laidOut[setPlane + 1] = false;
}
