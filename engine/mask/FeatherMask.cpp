/*
 * Holds the mask planes of a print job and fills them for the random feather. Build has Init drop
 * what was held and make the shared generator anew, seeds the random numbers, lets the generator
 * draw its pattern, and then draws the other sets asked for. Sets A and B are borrowed pointers
 * into the generator, so they live only as long as it does. The draws share one random sequence on
 * the calling thread, so reordering them changes the masks a given seed produces.
 */
#include "engine/mask/FeatherMask.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "config/TestLog.h"
#include "engine/mask/FeatherMarks.h"
#include "engine/mask/FeatherNoiseGenerator.h"
#include "platform/Random.h"

namespace {

// Both factors are widened before the multiplication, so a large plane can't overflow int.
size_t PlaneBytes(int rows, int bytesPerRow) {
    return static_cast<size_t>(rows) * static_cast<size_t>(bytesPerRow);
}

void LogBuildTime(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "Feather build time: %.3f sec", seconds);
    WriteTestLog("passtime.txt", text, false);
}

}  // namespace

FeatherMask::~FeatherMask() { Free(); }

bool FeatherMask::Init(int rows, int bytesPerRow, bool extraSets, bool halfSets, bool cwcSets) {
    Free();
    m_nRows = rows < 0 ? 0 : rows;
    m_nBytesPerRow = bytesPerRow < 0 ? 0 : bytesPerRow;
    m_bExtraSets = extraSets ? 1 : 0;
    FeatherNoiseGenerator::Destroy();
    FeatherNoiseGenerator* generator = FeatherNoiseGenerator::Create(m_nRows, m_nBytesPerRow);
    bool ok = generator != nullptr;
    if (ok) {
        m_pSetA = generator->Plane(0);
        m_pSetB = generator->Plane(1);
    }
    const size_t bytes = PlaneBytes(m_nRows, m_nBytesPerRow);
    if (ok && cwcSets)
        for (ZeroedBytes& set : m_cwc) ok = ok && set.Allocate(bytes);
    // An odd row count rounds down: 5 overlap rows give half sets of 2 rows.
    if (ok && halfSets) {
        const size_t half = PlaneBytes(m_nRows / 2, m_nBytesPerRow);
        ok = m_halfA.Allocate(half) && m_halfB.Allocate(half);
    }
    if (ok && extraSets) {
        m_extra.resize(static_cast<size_t>(kExtraGroups) * kExtraSetsPerGroup);
        for (ZeroedBytes& set : m_extra) ok = ok && set.Allocate(bytes);
    }
    // After the first failure the later allocations are skipped, and Free drops those that
    // succeeded.
    if (!ok) Free();
    return ok;
}

void FeatherMask::Free() {
    m_extra.clear();
    m_halfA.Free();
    m_halfB.Free();
    for (ZeroedBytes& set : m_cwc) set.Free();
    // Cleared along with the generator that owns the memory, so SetA and SetB give null afterwards
    // instead of a dangling row.
    m_pSetA = nullptr;
    m_pSetB = nullptr;
    FeatherNoiseGenerator::Destroy();
    m_nBuilt = 0;
}

bool FeatherMask::Build(int rows, int bytesPerRow, bool extraSets, int bitsPerPixel, bool halfSets,
                        int kind, const FeatherBuildOptions& options) {
    if (!Init(rows, bytesPerRow, extraSets, halfSets, options.cwcSets)) return false;
    // Kept in a variable because BuildThreaded derives the seeds of its workers from the same
    // number.
    const unsigned seed = options.seed.value_or(static_cast<unsigned>(std::time(nullptr)));
    platform::SRand(seed);
    const auto started = std::chrono::steady_clock::now();

    const CurrentMaskConfig& p = options.preset;
    // The two densities handed over add up to 1: a start percent of 30 passes 0.3 and 0.7.
    const float end = static_cast<float>(p.nStartPercent) / 100.0f;
    FeatherNoiseGenerator* generator = FeatherNoiseGenerator::Instance();
    const bool twoBits = bitsPerPixel == 2;
    const bool generated = generator->Generate(twoBits ? 2 : bitsPerPixel, p.nMaskKind, end,
                                               1.0f - end, p.nAddScale, p.nNiose, p.nBigX, p.nBigY);
    // Two-bit builds draw these sets for kind 0 alone. With kind 1 the first half set is filled
    // below, and with other kinds both stay as Init allocated them.
    const bool sharedSets = !twoBits || kind == 0;
    if (sharedSets && options.cwcSets) BuildCwcSets(bitsPerPixel, !twoBits);
    if (halfSets && sharedSets) {
        if (options.fullCpu) {
            BuildThreaded(m_nRows, m_nBytesPerRow, m_halfA.Data(), m_halfB.Data(), bitsPerPixel,
                          seed);
        } else {
            BuildHalfSets(m_nRows, m_nBytesPerRow, m_halfA.Data(), m_halfB.Data(), bitsPerPixel);
        }
    } else if (halfSets && kind == 1) {
        // Two-bit kind 1: the first half set prints every dot.
        if (!m_halfA.Empty()) std::memset(m_halfA.Data(), 0xFF, m_halfA.Bytes());
    }

    if (options.logBuildTime) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        LogBuildTime(took.count());
    }
    // A failed pattern is acted on only here, after the other sets are drawn and the time is
    // logged; Free then drops those sets too.
    if (!generated) {
        Free();
        return false;
    }
    m_nBuilt = 1;
    return true;
}

void FeatherMask::BuildCwcSets(int bitsPerPixel, bool redrawRepeats) {
    const FeatherMarks marks(bitsPerPixel);
    const int columns = 8 * m_nBytesPerRow;
    int previous = -1;
    for (int x = 0; x < columns; x += marks.step) {
        const size_t byte = static_cast<size_t>(x / 8);
        for (int j = 0; j < m_nRows; ++j) {
            int r = platform::Rand();
            // Redraws once at most, so equal neighbouring draws become rarer but can still occur.
            if (redrawRepeats && r == previous) r = platform::Rand();
            previous = r;
            uint8_t* set[kCwcSets];
            for (int k = 0; k < kCwcSets; ++k) set[k] = Cwc(k, j) + byte;
            // Sets 2 and 4 take the dot, or sets 1 and 3.
            const bool second = j < r % (m_nRows + 1);
            // With 4 rows the remainder runs from 0 to 4, so row 0 goes to the second set for four
            // remainders in five and row 3 for one. The next line repeats the decision for sets 3
            // and 4.
            marks.Mark(second ? *set[1] : *set[0], second ? *set[0] : *set[1]);
            marks.Mark(second ? *set[3] : *set[2], second ? *set[2] : *set[3]);
        }
    }
}

uint8_t* FeatherMask::Cwc(int k, int row) {
    if (k < 0 || k >= kCwcSets) return nullptr;
    return RowOf(m_cwc[static_cast<size_t>(k)].Data(), m_nRows, row);
}

uint8_t* FeatherMask::Extra(int group, int set, int row) {
    if (m_extra.empty() || group < 0 || group >= kExtraGroups || set < 0 ||
        set >= kExtraSetsPerGroup)
        return nullptr;
    // The groups lie one after another in a flat list: group 2, set 3 is entry 23.
    return RowOf(m_extra[static_cast<size_t>(group * kExtraSetsPerGroup + set)].Data(), m_nRows,
                 row);
}

uint8_t* FeatherMask::RowOf(uint8_t* plane, int rows, int row) const {
    if (plane == nullptr || row < 0 || row >= rows) return nullptr;
    return plane + static_cast<size_t>(row) * static_cast<size_t>(m_nBytesPerRow);
}
