// The round trip of a pass: every channel's band rows filled with random
// bits, placed into the staging plane and transposed into nozzle words by
// the real code, then traced back through the nozzle-word inverse and the
// pass inverse. The bits the band carries must be exactly the inked bits the
// nozzles read, in both directions, on every sample model.
//
// Not carried, and so left out of the comparison: a staggered nozzle's run
// starts u plane columns in, and the band carries the pass's n columns only,
// so the last u bits of that run (columns n .. n + u - 1 of the plane) are
// not sent; the head margins keep them blank in a real band. In interleave
// passes the other parity's columns are not sent either.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "TransferTestSupport.h"
#include "engine/PrintState.h"
#include "engine/transfer/CKonicaTransfer.h"
#include "engine/transfer/HeadModelTables.h"
#include "engine/transfer/NozzleWordInverse.h"
#include "engine/transfer/NozzleWordLayout.h"
#include <cctype>

#include "engine/transfer/PassInverse.h"
#include "engine/transfer/StagingPlane.h"
#include "engine/transfer/StagingTranspose.h"

namespace {

struct ModelCase {
    const char* file;
    int xDpi, yDpi;
    const char* model = nullptr;  // replaces HeadManufacturer when set
};

// The sample models at a resolution each prints, and the four-row stagger
// of "SG1024-2C" on the 1024-nozzle layout.
constexpr ModelCase kModels[] = {
    {"KM1024i_8C.ini", 720, 720},     {"KM512_UVUSB.ini", 720, 720},
    {"KyoceraKJ4A_CMYK.ini", 600, 1200}, {"Polaris512_CMYKW.ini", 400, 800},
    {"RicohGen5_CMYK2WV.ini", 600, 1200}, {"KM1024i_8C.ini", 720, 720, "SG1024-2C"},
};

struct PassCase {
    int bits;
    bool forward;
    bool interleave;
    int parity;
};

constexpr PassCase kPasses[] = {
    {1, true, false, 0},
    {2, false, false, 0},
    {1, false, true, 1},
    {2, true, true, 0},
};

// The band of every model and pass kind, kept for the program's run: a
// band of the models whose heads stand far apart is tens of megabytes, and
// a fresh one for each pass faulted in every page anew.
std::vector<uint8_t>& KeptBand() {
    static std::vector<uint8_t> band;
    return band;
}

// The set bits of a band. Most of its words are blank: they are skipped
// whole.
std::size_t SetBits(const uint8_t* bytes, std::size_t count) {
    std::size_t bits = 0;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        if (word != 0) bits += static_cast<std::size_t>(std::popcount(word));
    }
    for (; i < count; ++i) bits += static_cast<std::size_t>(std::popcount(bytes[i]));
    return bits;
}

bool Bit(const unsigned char* row, int bit) { return (row[bit / 8] >> (7 - bit % 8)) & 1; }

// A source bit as one key: channel, band row, bit.
uint64_t Key(int channel, int row, int bit) {
    return (uint64_t(channel) << 56) | (uint64_t(row) << 32) | uint32_t(bit);
}

class PassRoundTripTest : public TransferTest, public ::testing::WithParamInterface<ModelCase> {
protected:
    // The job of a model for one pass kind: masks, feather, white checks,
    // shrink and calibration errors off; every channel prepared for pass 0.
    void Prepare(const ModelCase& m, const PassCase& c) {
        job.reset();
        CGlobalParam& p = Load(m.file);
        // The older boards send rows, not nozzle words: their head geometry
        // goes through the staging form here.
        p.PrintVer = std::max(p.PrintVer, 3);
        if (m.model != nullptr) p.HeadManufacturer = m.model;
        p.NumOfWhiteInUse = p.WhiteColorNo;
        p.IfPrintWhite = 0;
        p.WhiteShrinkLeft = p.WhiteShrinkRight = 0;
        p.OfflineDebugMode = 0;
        SetTask(m.xDpi, m.yDpi, c.bits);
        task.m_nBytesPerRow = 40;  // a narrow image keeps the bands small
        task.m_nWidthDots = 320 / c.bits;
        task.m_nModeValue = 0;  // no masks
        task.m_nInterpIndex = c.interleave ? 1 : 0;
        Build();
        ASSERT_TRUE(Job().AllocateBandsForTest());
        channels = static_cast<int>(Job().m_pTransfers.size());
        for (int ch = 0; ch < channels; ++ch) {
            CDataTransfer& t = Transfer(ch);
            t.m_nDirection = c.forward ? 1 : 0;
            t.m_nUsedWidth = 0;
            t.PrepareBand(0, 0, 0);
        }
    }

    // Random rows, about one bit in 256 inked: sparse enough that a bit
    // traced to a wrong source almost never finds ink there.
    void FillRows(unsigned seed) {
        std::mt19937_64 rng(seed);
        for (int ch = 0; ch < channels; ++ch) {
            CDataTransfer& t = Transfer(ch);
            for (int r = 0; r < t.m_nBandRows; ++r) {
                uint64_t word = 0;
                for (int b = 0; b < t.m_nRowBytes; ++b) {
                    if (b % 8 == 0) word = rng() & rng() & rng() & rng() & rng() & rng() & rng() & rng();
                    t.m_ppRows[r][b] = static_cast<unsigned char>(word >> (8 * (b % 8)));
                }
            }
        }
    }

    NozzleWordLayout LayoutOf(const CDataTransfer& t, const PassCase& c) const {
        const CGlobalParam& p = *t.m_pParam;
        const int W = p.OutputBitWidth;
        const int slots = p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo;
        return {W,
                SlotsPerPosition(t.m_strHeadModel, slots, W),
                t.m_nPrintColumns,
                c.bits,
                ChooseNozzleUnitForm(W, c.bits, 1),
                !c.forward,
                c.interleave,
                c.parity};
    }

    int channels = 0;
};

// One model per test, so that each runs within the test run's time limit on
// a small machine.
TEST_P(PassRoundTripTest, NozzleWordsTraceBackToTheInkedBandBits) {
    const ModelCase& m = GetParam();
    {
        for (const PassCase& c : kPasses) {
            SCOPED_TRACE(std::string(m.file) + (m.model ? std::string(" as ") + m.model : "") + " bits " + std::to_string(c.bits) +
                         (c.forward ? " forward" : " reverse") +
                         (c.interleave ? " interleave " + std::to_string(c.parity) : ""));
            Prepare(m, c);
            if (HasFatalFailure()) return;
            FillRows(static_cast<unsigned>(c.bits * 7 + c.forward * 3 + c.parity));
            GeometryJob& j = Job();
            StagingPlane& plane = j.m_staging;
            for (int ch = 0; ch < channels; ++ch)
                static_cast<CKonicaTransfer&>(Transfer(ch)).ConvertHeadRows(plane, 0, 0);

            const NozzleWordLayout layout = LayoutOf(Transfer(0), c);
            ASSERT_TRUE(layout.Valid());
            ASSERT_GT(layout.columns, 0);
            std::vector<uint8_t>& band = KeptBand();
            band.assign(layout.BandBytes() + 64, 0xA5);
            g_nInterleavePass = c.parity;
            const bool converted = TransposeStagingPlane(Transfer(0), plane, band.data(), band.size());
            g_nInterleavePass = 0;
            ASSERT_TRUE(converted);

            // Printed -> inked: every set bit of the band belongs to exactly
            // one channel's nozzle and came from an inked bit of its row.
            std::vector<uint64_t> printed;
            std::size_t owned = 0;
            std::vector<PassInverse> inverses;
            for (int ch = 0; ch < channels; ++ch) {
                CDataTransfer& t = Transfer(ch);
                ASSERT_EQ(t.m_nPrintColumns, layout.columns);
                inverses.emplace_back(t, 0, plane.RowBytes());
                EXPECT_EQ(inverses.back().SharedPlaneRows(), 0);
                int blank = 0;
                for (const PrintedHeadBit& b : inverses.back().Trace(layout, band.data(), band.size())) {
                    if (!Bit(t.m_ppRows[b.row], b.column) && blank++ == 0)
                        ADD_FAILURE() << "channel " << ch << " group " << b.group << " nozzle "
                                      << b.nozzle << " printed row " << b.row << " bit " << b.column
                                      << ", which is not inked";
                    printed.push_back(Key(ch, b.row, b.column));
                    ++owned;
                }
                EXPECT_EQ(blank, 0) << "channel " << ch;
            }
            const std::size_t all = SetBits(band.data(), layout.BandBytes());
            EXPECT_EQ(owned, all) << "band bits no nozzle of any channel explains";
            ASSERT_GT(all, 0u);
            for (std::size_t i = layout.BandBytes(); i < band.size(); ++i)
                ASSERT_EQ(band[i], 0xA5) << "written past the band";

            // Inked -> printed: every inked bit a nozzle reads in a carried
            // column is in the band. Each plane row has one channel.
            std::vector<uint64_t> inked;
            std::vector<int> rowOwner(layout.PlaneRows(), -1);
            std::size_t tail = 0;
            for (int ch = 0; ch < channels; ++ch) {
                CDataTransfer& t = Transfer(ch);
                ASSERT_FALSE(inverses[static_cast<std::size_t>(ch)].Runs().empty()) << ch;
                for (const NozzleRun& run : inverses[static_cast<std::size_t>(ch)].Runs()) {
                    ASSERT_LT(static_cast<std::size_t>(run.planeRow), rowOwner.size());
                    EXPECT_EQ(rowOwner[static_cast<std::size_t>(run.planeRow)], -1)
                        << "plane row " << run.planeRow << " written by two channels";
                    rowOwner[static_cast<std::size_t>(run.planeRow)] = ch;
                    tail += static_cast<std::size_t>(
                        std::max(run.planeFirst + run.count - layout.columns, 0));
                    const unsigned char* source = t.m_ppRows[run.sourceRow];
                    for (int k = 0; k < run.count; ++k) {
                        const int bit = run.sourceFirst + k;
                        if (bit % 8 == 0 && k + 8 <= run.count && source[bit / 8] == 0) {
                            k += 7;  // a blank byte
                            continue;
                        }
                        if (Bit(source, bit) && IsColumnCarried(layout, run.planeFirst + k))
                            inked.push_back(Key(ch, run.sourceRow, bit));
                    }
                }
            }
            std::sort(printed.begin(), printed.end());
            std::sort(inked.begin(), inked.end());
            EXPECT_TRUE(std::adjacent_find(inked.begin(), inked.end()) == inked.end())
                << "two nozzles read one bit";
            EXPECT_EQ(printed.size(), inked.size());
            EXPECT_TRUE(printed == inked);
            // Only staggered models leave a tail uncarried.
            const std::string& model = Transfer(0).m_strHeadModel;
            if (model != "KM1024i" && model != "Polaris512" && model != "SG1024-2C") {
                EXPECT_EQ(tail, 0u);
            }
        }
    }
}

// The band's bit count against a count bit by bit: lengths and starts off
// the word, a set bit at each end, blank words between.
TEST(PassRoundTripBandBits, CountsEveryBitOfTheBand) {
    std::vector<uint8_t> bytes(45, 0);
    bytes[1] = 0x80;
    bytes[7] = 0xFF;
    bytes[8] = 0x01;
    bytes[30] = 0x5A;
    bytes[44] = 0x03;
    for (std::size_t first : {0u, 1u, 3u, 8u})
        for (std::size_t end : {first, first + 5, std::size_t{16}, std::size_t{37}, std::size_t{44}, std::size_t{45}}) {
            if (end < first) continue;
            std::size_t expected = 0;
            for (std::size_t i = first; i < end; ++i)
                for (int b = 0; b < 8; ++b) expected += (bytes[i] >> b) & 1;
            EXPECT_EQ(SetBits(bytes.data() + first, end - first), expected) << first << ".." << end;
        }
}

INSTANTIATE_TEST_SUITE_P(SampleModels, PassRoundTripTest, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<ModelCase>& info) {
                             std::string name = info.param.model ? info.param.model : info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
