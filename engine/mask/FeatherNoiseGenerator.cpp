#include "engine/mask/FeatherNoiseGenerator.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

#include "platform/Random.h"

namespace {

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
void RepeatAcross(uint8_t* row, size_t bytes, const std::vector<uint8_t>& pattern) {
    for (size_t at = 0; at < bytes; at += pattern.size())
        std::memcpy(row + at, pattern.data(), std::min(pattern.size(), bytes - at));
}

}  // namespace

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
    const size_t bytes = static_cast<size_t>(m_nRows) * static_cast<size_t>(m_nBytesPerRow);
    for (ZeroedBytes& plane : m_planes) {
        if (!plane.Allocate(bytes)) {
            for (ZeroedBytes& p : m_planes) p.Free();
            m_nRows = 0;
            m_nBytesPerRow = 0;
            return;
        }
    }
}

bool FeatherNoiseGenerator::Allocated() const {
    return m_nRows == 0 || m_nBytesPerRow == 0 || !m_planes[kPlanes - 1].Empty();
}

uint8_t* FeatherNoiseGenerator::Plane(int k) {
    if (k < 0 || k >= kPlanes) return nullptr;
    return m_planes[static_cast<size_t>(k)].Data();
}

const uint8_t* FeatherNoiseGenerator::Plane(int k) const {
    if (k < 0 || k >= kPlanes) return nullptr;
    return m_planes[static_cast<size_t>(k)].Data();
}

uint8_t* FeatherNoiseGenerator::Row(int k, int row) {
    uint8_t* plane = Plane(k);
    if (plane == nullptr || row < 0 || row >= m_nRows) return nullptr;
    return plane + static_cast<size_t>(row) * static_cast<size_t>(m_nBytesPerRow);
}

bool FeatherNoiseGenerator::Generate(int bitsPerDot, int maskKind, float endDensity,
                                     float startDensity, int addScale, int noise, int blockX,
                                     int blockY) {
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
            FillRamp(work, 2);
            break;
        case 3:
            FillRamp(work, 3);
            break;
        case 4:
            FillDithered(work);
            break;
        case 5:
            FillBlocks(work);
            break;
        default:
            FillRamp(work, 0);
            break;
    }
    ApplyNoise(work, noise);
    for (int t = 1; t <= kPatterns; ++t) PackMask(work, bitsPerDot, t);
    return true;
}

void FeatherNoiseGenerator::ClearPlanes() {
    for (ZeroedBytes& plane : m_planes)
        if (!plane.Empty()) std::memset(plane.Data(), 0, plane.Bytes());
}

bool FeatherNoiseGenerator::Draw(int range, double p) {
    return platform::Rand() % (range + 1) <= range * p;
}

void FeatherNoiseGenerator::ApplyAddScale(uint8_t& dot) const {
    const int s = m_nAddScale;
    if (s < 50) {
        if (dot != 0 && platform::Rand() % 150 < 50 - s) dot = 0;
    } else if (s > 50) {
        if (dot == 0 && platform::Rand() % 50 < s - 50) dot = 1;
    }
}

void FeatherNoiseGenerator::ApplyNoise(WorkPlanes& work, int noise) const {
    if (noise == 0) return;
    // The eight neighbours in the order the draw picks them.
    static constexpr int kRowStep[8] = {0, 0, -1, -1, -1, 1, 1, 1};
    static constexpr int kDotStep[8] = {-1, 1, -1, 0, 1, -1, 0, 1};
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

void FeatherNoiseGenerator::PackMask(const WorkPlanes& work, int bitsPerDot, int t) {
    uint8_t* setPlane = Plane(2 * t - 2);
    uint8_t* clearPlane = Plane(2 * t - 1);
    if (setPlane == nullptr || clearPlane == nullptr) return;
    const size_t bytes = static_cast<size_t>(m_nRows) * static_cast<size_t>(m_nBytesPerRow);
    const unsigned value = DotValue(bitsPerDot);
    if (value == 0) {
        std::memset(setPlane, 0, bytes);
        std::memset(clearPlane, 0, bytes);
        return;
    }
    const size_t patternBytes = static_cast<size_t>(kWidth) * static_cast<size_t>(bitsPerDot) / 8;
    std::vector<uint8_t> setPattern(patternBytes);
    std::vector<uint8_t> clearPattern(patternBytes);
    const auto& dots = work[static_cast<size_t>(t - 1)];
    const int dotsPerByte = 8 / bitsPerDot;
    for (int i = 0; i < m_nRows; ++i) {
        const uint8_t* row = dots.data() + static_cast<size_t>(i) * kWidth;
        for (size_t b = 0; b < patternBytes; ++b) {
            unsigned set = 0;
            unsigned clear = 0;
            for (int d = 0; d < dotsPerByte; ++d) {
                const bool on =
                    row[b * static_cast<size_t>(dotsPerByte) + static_cast<size_t>(d)] != 0;
                set = (set << bitsPerDot) | (on ? value : 0u);
                clear = (clear << bitsPerDot) | (on ? 0u : value);
            }
            setPattern[b] = static_cast<uint8_t>(set);
            clearPattern[b] = static_cast<uint8_t>(clear);
        }
        const size_t offset = static_cast<size_t>(i) * static_cast<size_t>(m_nBytesPerRow);
        RepeatAcross(setPlane + offset, static_cast<size_t>(m_nBytesPerRow), setPattern);
        RepeatAcross(clearPlane + offset, static_cast<size_t>(m_nBytesPerRow), clearPattern);
    }
}
