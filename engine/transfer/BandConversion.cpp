/*
 * Turns one prepared band into output words in two stages. Convert picks the method for the output
 * width; that method calls each channel's transfer object with the pass number, then object 0 with
 * pass -1 to convert the whole band from the job's staging plane. The closing call must follow all
 * the placements, so worker threads are joined before it. FillTestData can then overwrite a
 * one-card 32-bit band. ConvertOlderBoardChannels stands apart: it passes no staging plane and
 * merges separate 16-bit buffers.
 */
#include "engine/transfer/BandConversion.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/CPrint.h"
#include "engine/transfer/CSpectroTransfer.h"
#include "platform/Clock.h"

namespace {

// Worker groups by channel count; any count not listed takes 2.
struct GroupCountRule {
    int channels;
    int groups;
};

constexpr GroupCountRule kGroupCounts[] = {{4, 4}, {5, 4}, {8, 4}, {10, 4}, {6, 3}};
constexpr int kDefaultGroups = 2;

// Period of the test data by head model; other models keep their band.
struct TestPeriod {
    std::string_view model;
    int period;
};

constexpr TestPeriod kTestPeriods[] = {
    {"Ricoh Gen5", 320}, {"Ricoh Gen6", 320}, {"Kyocera-KJ4A", 664},
    {"KM1024i", 512},    {"KM1024a", 512},
};

}  // namespace

int BandConversion::HeadGroupCount(int channels) {
    for (const GroupCountRule& rule : kGroupCounts)
        if (rule.channels == channels) return rule.groups;
    return kDefaultGroups;
}

std::pair<int, int> BandConversion::GroupRange(int g, int groups, int channels) {
    const int share = groups > 0 ? channels / groups : 0;
    // The last group also takes the remainder: 10 channels in 4 groups give 0-2, 2-4, 4-6 and
    // 6-10, ends exclusive. With fewer channels than groups the share is 0 and the last group
    // takes them all.
    if (g == groups - 1) return {g * share, channels};
    return {g * share, (g + 1) * share};
}

void BandConversion::Convert(int channels, int pass) {
    switch (m_job.m_pParam->OutputBitWidth) {
        case 16:
            ConvertBand16(channels, pass);
            break;
        case 24:
            ConvertBand24(channels, pass);
            break;
        case 32:
            ConvertBand32(channels, pass);
            break;
        case 48:
            ConvertBand48(channels, pass);
            break;
        case 64:
            ConvertBand64(channels, pass);
            break;
        default:
            break;
    }
}

void BandConversion::Place(int width, int i, int pass) {
    CPrint& job = m_job;
    // An index without a transfer object is skipped, so the closing call on object 0 does nothing
    // when the job has no objects.
    if (i < 0 || i >= static_cast<int>(job.m_pTransfers.size())) return;
    CDataTransfer& object = *job.m_pTransfers[static_cast<std::size_t>(i)];
    uint8_t* band = job.GetBand(job.m_nFillIndex);
    StagingPlane* stage = &job.m_staging;
    const int offset = job.m_nRemovedNozzles;
    switch (width) {
        case 16:
            object.ConvertWords16(reinterpret_cast<uint16_t*>(band), pass, stage, offset);
            break;
        case 24:
            object.ConvertWords24(band, pass, stage, offset);
            break;
        case 32:
            // With two cards a single call serves both bands, each with its own staging plane. A
            // card count other than 1 or 2 places nothing.
            if (job.m_pParam->OutputCardNum == 2)
                object.ConvertWords32Pair(reinterpret_cast<uint32_t*>(band),
                                          reinterpret_cast<uint32_t*>(job.GetCard2Band(job.m_nFillIndex)),
                                          pass, stage, &job.m_stagingCard2, offset);
            else if (job.m_pParam->OutputCardNum == 1)
                object.ConvertWords32(reinterpret_cast<uint32_t*>(band), pass, stage, offset);
            break;
        case 48:
            object.ConvertWords48(band, pass, stage, offset);
            break;
        case 64:
            object.ConvertWords64(reinterpret_cast<uint64_t*>(band), pass, stage, offset);
            break;
        default:
            break;
    }
}

void BandConversion::PlaceInGroups(int width, int channels, int pass) {
    const int groups = HeadGroupCount(channels);
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(groups));
    // Each group places its own channels; their heads drive their own data
    // bits, so no two groups write one staging row.
    for (int g = 0; g < groups; ++g) {
        const auto [first, end] = GroupRange(g, groups, channels);
        workers.emplace_back([this, width, pass, first = first, end = end] {
            for (int i = first; i < end; ++i) Place(width, i, pass);
        });
    }
    // Waits for every group, because the caller's closing call reads what all of them have placed.
    for (std::thread& worker : workers) worker.join();
}

void BandConversion::ConvertBand16(int channels, int pass) {
    for (int i = 0; i < channels; ++i) Place(16, i, pass);
    Place(16, 0, -1);
}

void BandConversion::ConvertBand24(int channels, int pass) {
    for (int i = 0; i < channels; ++i) Place(24, i, pass);
    Place(24, 0, -1);
}

void BandConversion::ConvertBand48(int channels, int pass) {
    for (int i = 0; i < channels; ++i) Place(48, i, pass);
    Place(48, 0, -1);
}

void BandConversion::ConvertBand32(int channels, int pass) {
    const CGlobalParam& p = *m_job.m_pParam;
    const bool oneCard = p.OutputCardNum == 1;
    // Worker groups are used for one card only; with two cards the channels are placed in index
    // order on the calling thread.
    if (oneCard && p.FullCPUMode == 1) {
        PlaceInGroups(32, channels, pass);
    } else {
        for (int i = 0; i < channels; ++i) Place(32, i, pass);
    }
    Place(32, 0, -1);
    // Two-card jobs skip both the rest and the test data.
    if (!oneCard) return;
    platform::Clock::Sleep(m_nPauseMs);
    // Comes last because it replaces the band that the closing call has just written.
    FillTestData();
}

void BandConversion::ConvertBand64(int channels, int pass) {
    if (m_job.m_pParam->FullCPUMode == 1) {
        PlaceInGroups(64, channels, pass);
    } else {
        for (int i = 0; i < channels; ++i) Place(64, i, pass);
    }
    Place(64, 0, -1);
    platform::Clock::Sleep(m_nPauseMs);
}

// The list holds a switch (1 is on), a count, then the values to repeat. With {1, 3, 7, 9}, period
// 320, one bit per dot and IfAutoIncData not 1, words 0, 1 and 2 of each period become 7, 9, 7 and
// the other 317 stay zero.
void BandConversion::FillTestData() {
    const CGlobalParam& p = *m_job.m_pParam;
    const std::vector<int>& list = p.TestDexDataList;
    if (list.empty() || list[0] != 1) return;
    int period = 0;
    for (const TestPeriod& row : kTestPeriods)
        if (row.model == p.HeadManufacturer) period = row.period;
    // A head model without a period keeps its converted band.
    if (period == 0) return;
    uint8_t* band = m_job.GetBand(m_job.m_nFillIndex);
    const auto units = static_cast<std::size_t>(std::max(m_job.m_nBandUnits, 0));
    if (band == nullptr) return;
    // Clears the whole band first, since the loop skips the words past the count. A list of just
    // {1} therefore blanks the band.
    std::memset(band, 0, units * 4);
    const int n = static_cast<int>(list.size());
    const int count = n > 1 ? list[1] : 0;
    const bool twoBits = m_job.m_nBitsPerDot == 2;
    for (std::size_t u = 0; u < units; ++u) {
        uint32_t word = 0;
        if (twoBits) {
            // At two bits per dot each value fills two neighbouring words, so period and count
            // double: the example list gives 7, 7, 9, 9, 7, 7 and then zeros up to word 639.
            const int v = static_cast<int>(u % static_cast<std::size_t>(2 * period));
            if (v >= 2 * count) continue;
            word = p.IfAutoIncData == 1 ? static_cast<uint32_t>(v / 2)
                   : n > 2 ? static_cast<uint32_t>(list[static_cast<std::size_t>(2 + (v / 2) % (n - 2))])
                           : 0;
        } else {
            const int v = static_cast<int>(u % static_cast<std::size_t>(period));
            if (v >= count) continue;
            word = p.IfAutoIncData == 1 ? static_cast<uint32_t>(v)
                   : n > 2 ? static_cast<uint32_t>(list[static_cast<std::size_t>(2 + v % (n - 2))])
                           : 0;
        }
        std::memcpy(band + 4 * u, &word, sizeof word);
    }
}

void BandConversion::ConvertOlderBoardChannels(CSpectroTransfer* const* objects, int count,
                                               int pass, uint16_t* band, std::size_t units,
                                               int threads) {
    // No more threads than channels, and at least one even for a count of 0, so the size threads -
    // 1 below cannot go negative.
    threads = std::clamp(threads, 1, std::max(count, 1));
    if (threads == 1) {
        for (int i = 0; i < count; ++i) objects[i]->ConvertInto(band, units, pass);
        return;
    }
    // Thread 0 writes the band itself; every other thread its own words.
    std::vector<std::vector<uint16_t>> own(static_cast<std::size_t>(threads - 1));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        const auto [first, end] = GroupRange(t, threads, count);
        uint16_t* target = band;
        if (t > 0) {
            // The outer vector already has its final size, so this buffer stays in place while its
            // thread writes to it. It starts zeroed so that words its channels leave alone add
            // nothing to the merge.
            own[static_cast<std::size_t>(t - 1)].assign(units, 0);
            target = own[static_cast<std::size_t>(t - 1)].data();
        }
        workers.emplace_back([=] {
            for (int i = first; i < end; ++i) objects[i]->ConvertInto(target, units, pass);
        });
    }
    for (std::thread& worker : workers) worker.join();
    // Runs after the joins; OR only adds bits, so thread 0's dots in the band are kept.
    for (const std::vector<uint16_t>& words : own)
        for (std::size_t u = 0; u < units; ++u) band[u] |= words[u];
}
