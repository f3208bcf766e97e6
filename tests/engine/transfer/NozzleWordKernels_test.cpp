// Every kernel against the plain one on random planes, for every word width,
// direction and form; worker splits of odd slot counts; the inverse round
// trip; what the converter refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "NozzleWordTestSupport.h"
#include "engine/transfer/HeadModelTables.h"
#include "engine/transfer/NozzleWordInverse.h"

namespace {

struct FormCase {
    int bits;
    NozzleUnitForm form;
};

std::vector<NozzleWordLayout> AllLayouts(int slots, int columns) {
    std::vector<NozzleWordLayout> out;
    for (int w : {16, 24, 32, 48, 64}) {
        std::vector<FormCase> forms = {{1, NozzleUnitForm::Single}, {2, NozzleUnitForm::Single}};
        if (w == 32 || w == 64) forms.push_back({2, NozzleUnitForm::Pair});
        for (const FormCase& f : forms)
            for (bool reverse : {false, true})
                for (int interleave : {-1, 0, 1}) {
                    NozzleWordLayout l;
                    l.wordBits = w;
                    l.slotCount = slots;
                    l.columns = columns;
                    l.bitsPerDot = f.bits;
                    l.form = f.form;
                    l.reverse = reverse;
                    l.interleave = interleave >= 0;
                    l.parity = interleave > 0 ? 1 : 0;
                    out.push_back(l);
                }
    }
    return out;
}

std::string Describe(const NozzleWordLayout& l) {
    return "W" + std::to_string(l.wordBits) + " S" + std::to_string(l.slotCount) + " n" +
           std::to_string(l.columns) + " bits" + std::to_string(l.bitsPerDot) +
           (l.form == NozzleUnitForm::Pair ? " pair" : " single") + (l.reverse ? " rev" : " fwd") +
           (l.interleave ? " interleave" + std::to_string(l.parity) : "");
}

// The plane as the band should carry it: carried columns of the rows read.
TestPlane Carried(const NozzleWordLayout& l, const TestPlane& plane) {
    TestPlane out(plane.rows, plane.columns, plane.pitch);
    for (std::size_t r = 0; r < l.PlaneRows(); ++r)
        for (int x = 0; x < l.columns; ++x)
            if (plane.Get(r, x) && IsColumnCarried(l, x)) out.Set(r, x);
    return out;
}

TEST(NozzleWordKernels, EveryKernelMatchesThePlainOneOnRandomPlanes) {
    // 37 slots (odd, tiles end mid-run), 200 columns (a partial tile of
    // bytes), a padded pitch.
    const int slots = 37, columns = 200;
    for (const NozzleWordLayout& l : AllLayouts(slots, columns)) {
        SCOPED_TRACE(Describe(l));
        TestPlane plane(l.PlaneRows(), columns, PaddedStagingPitch(columns / 8));
        plane.Randomize(static_cast<unsigned>(l.wordBits * 7 + l.bitsPerDot));
        const std::vector<uint8_t> scalar = Convert(l, plane, TransposeKernel::Scalar, 1);
        // Every byte of the band written, nothing past it.
        EXPECT_TRUE(std::all_of(scalar.end() - kGuardBytes, scalar.end(),
                                [](uint8_t b) { return b == kGuard; }));
        TestPlane decoded(plane.rows, columns, plane.pitch);
        ASSERT_TRUE(DecodeNozzleWords(l, scalar.data(), l.BandBytes(), decoded.bytes.data(),
                                      decoded.pitch, decoded.bytes.size()));
        EXPECT_EQ(decoded.bytes, Carried(l, plane).bytes);
        for (TransposeKernel k : AllKernels()) {
            if (!NozzleWordConverter::KernelAvailable(k)) continue;
            SCOPED_TRACE(NozzleWordConverter::KernelName(k));
            EXPECT_EQ(Convert(l, plane, k, 3), scalar);
        }
    }
}

TEST(NozzleWordKernels, BigTilesWithStreamedRunsMatchThePlainOne) {
    // 80 slots of W 32: whole 64-group runs plus a tail; 1024 columns.
    for (int w : {32, 64, 24}) {
        NozzleWordLayout l;
        l.wordBits = w;
        l.slotCount = 80;
        l.columns = 1024;
        l.bitsPerDot = w == 24 ? 1 : 2;
        l.form = w == 24 ? NozzleUnitForm::Single : NozzleUnitForm::Pair;
        SCOPED_TRACE(Describe(l));
        TestPlane plane(l.PlaneRows(), l.columns, PaddedStagingPitch(l.columns / 8));
        plane.Randomize(99);
        const std::vector<uint8_t> scalar = Convert(l, plane, TransposeKernel::Scalar, 1);
        for (TransposeKernel k : AllKernels()) {
            if (!NozzleWordConverter::KernelAvailable(k)) continue;
            EXPECT_EQ(Convert(l, plane, k, 2), scalar) << NozzleWordConverter::KernelName(k);
        }
    }
}

// Rows longer than one cache line: the kernels take a line of every row at
// a time, so a band crosses two whole lines and a last one of 36 bytes (not
// a multiple of 8), and its positions follow on from line to line in every
// form, direction and interleave parity.
TEST(NozzleWordKernels, RowsOfSeveralCacheLinesMatchThePlainOne) {
    const int slots = 37, columns = 8 * (64 + 64 + 36);
    for (const NozzleWordLayout& l : AllLayouts(slots, columns)) {
        SCOPED_TRACE(Describe(l));
        TestPlane plane(l.PlaneRows(), columns, PaddedStagingPitch(columns / 8));
        plane.Randomize(static_cast<unsigned>(l.wordBits * 13 + l.bitsPerDot + (l.reverse ? 5 : 0)));
        const std::vector<uint8_t> scalar = Convert(l, plane, TransposeKernel::Scalar, 1);
        TestPlane decoded(plane.rows, columns, plane.pitch);
        ASSERT_TRUE(DecodeNozzleWords(l, scalar.data(), l.BandBytes(), decoded.bytes.data(),
                                      decoded.pitch, decoded.bytes.size()));
        EXPECT_EQ(decoded.bytes, Carried(l, plane).bytes);
        for (TransposeKernel k : AllKernels()) {
            if (!NozzleWordConverter::KernelAvailable(k)) continue;
            SCOPED_TRACE(NozzleWordConverter::KernelName(k));
            EXPECT_EQ(Convert(l, plane, k, 2), scalar);
        }
    }
}

// Odd slot counts split between workers on whole slots: the band is the
// same whatever the number of workers, also with more workers than slots.
TEST(NozzleWordKernels, OddSlotCountsSplitOnWholeSlots) {
    for (int w : {16, 24, 48, 32}) {
        for (int slots : {1, 3, 5, 7}) {
            NozzleWordLayout l;
            l.wordBits = w;
            l.slotCount = slots;
            l.columns = 64;
            TestPlane plane(l.PlaneRows(), l.columns);
            plane.Randomize(static_cast<unsigned>(slots));
            const std::vector<uint8_t> one = Convert(l, plane, TransposeKernel::Scalar, 1);
            for (int workers : {2, 4, 9})
                EXPECT_EQ(Convert(l, plane, NozzleWordConverter::BestKernel(), workers), one)
                    << "W" << w << " S" << slots << " workers " << workers;
        }
    }
    EXPECT_EQ(NozzleWordConverter::DefaultWorkers(16), 2);
    EXPECT_EQ(NozzleWordConverter::DefaultWorkers(24), 2);
    EXPECT_EQ(NozzleWordConverter::DefaultWorkers(48), 2);
    EXPECT_EQ(NozzleWordConverter::DefaultWorkers(32), 4);
    EXPECT_EQ(NozzleWordConverter::DefaultWorkers(64), 4);
}

TEST(NozzleWordKernels, InverseListsEveryPrintedBitWithItsSource) {
    NozzleWordLayout l;
    l.wordBits = 24;
    l.slotCount = 3;
    l.columns = 16;
    l.reverse = true;
    TestPlane plane(l.PlaneRows(), l.columns);
    plane.Set(2 * 24 + 17, 4);  // slot 2, data bit 17, column 4
    plane.Set(0, 15);
    const std::vector<uint8_t> band = Convert(l, plane, TransposeKernel::Scalar, 1);
    const std::vector<PrintedNozzleBit> bits =
        ListPrintedNozzleBits(l, band.data(), l.BandBytes());
    ASSERT_EQ(bits.size(), 2u);
    EXPECT_EQ(bits[0].position, 0);
    EXPECT_EQ(bits[0].column, 15);
    EXPECT_EQ(bits[0].slot, 0);
    EXPECT_EQ(bits[0].dataBit, 0);
    EXPECT_EQ(bits[1].position, 11);
    EXPECT_EQ(bits[1].unit, 2);
    EXPECT_EQ(bits[1].column, 4);
    EXPECT_EQ(bits[1].slot, 2);
    EXPECT_EQ(bits[1].dataBit, 17);
    EXPECT_TRUE(ListPrintedNozzleBits(l, band.data(), l.BandBytes() - 1).empty());
}

// The round trip on the layouts of the sample printer models.
TEST(NozzleWordKernels, RoundTripOnTheSampleModels) {
    struct Model {
        const char* head;
        int wordBits;
        int nozzles;
    };
    const Model models[] = {{"KM1024i", 32, 1024},     {"KM512", 16, 512},
                            {"Kyocera-KJ4A", 32, 1328}, {"Polaris512", 16, 256},
                            {"Ricoh Gen5", 64, 1280}};
    for (const Model& m : models) {
        for (int bits : {1, 2}) {
            NozzleWordLayout l;
            l.wordBits = m.wordBits;
            l.slotCount = SlotsPerPosition(m.head, m.nozzles, m.wordBits);
            l.columns = 48;
            l.bitsPerDot = bits;
            l.form = ChooseNozzleUnitForm(m.wordBits, bits, 1);
            l.reverse = bits == 2;
            SCOPED_TRACE(std::string(m.head) + " " + Describe(l));
            TestPlane plane(l.PlaneRows(), l.columns, 7);
            plane.Randomize(static_cast<unsigned>(m.nozzles + bits));
            const std::vector<uint8_t> band =
                Convert(l, plane, NozzleWordConverter::BestKernel(), 0);
            TestPlane decoded(plane.rows, l.columns, plane.pitch);
            ASSERT_TRUE(DecodeNozzleWords(l, band.data(), l.BandBytes(), decoded.bytes.data(),
                                          decoded.pitch, decoded.bytes.size()));
            EXPECT_EQ(decoded.bytes, plane.bytes);
        }
    }
}

// "Kyocera-KJ4A" at W 32 and 64 shares a unit between its two nozzle halves:
// half the slots per position, and the band is half of S x columns units at
// both widths. Nozzle f = 700 lands in slot 36 on the head's bit + 1.
TEST(NozzleWordKernels, KyoceraHalvesTheSlotsAtBothWideWidths) {
    for (int w : {32, 64}) {
        NozzleWordLayout l;
        l.wordBits = w;
        l.slotCount = SlotsPerPosition("Kyocera-KJ4A", 1328, w);
        l.columns = 16;
        EXPECT_EQ(l.slotCount, 664);
        EXPECT_EQ(l.BandBytes(), 1328u / 2 * 16 * static_cast<unsigned>(w / 8));
        const NozzleSlot slot = StagingSlot("Kyocera-KJ4A", 700, 0, w);
        const int headBit = 4;
        // The job's plane holds all 1328 slots' rows; only the first half is read.
        TestPlane plane(1328u * static_cast<unsigned>(w), l.columns);
        plane.Set(static_cast<std::size_t>(slot.slot * w + headBit + slot.bitOffset), 3);
        const std::vector<uint8_t> band = Convert(l, plane, NozzleWordConverter::BestKernel(), 0);
        const auto bits = ListPrintedNozzleBits(l, band.data(), l.BandBytes());
        ASSERT_EQ(bits.size(), 1u);
        EXPECT_EQ(bits[0].slot, 36);
        EXPECT_EQ(bits[0].dataBit, headBit + 1);
        EXPECT_EQ(bits[0].position, 3);
        EXPECT_TRUE(std::all_of(band.end() - kGuardBytes, band.end(),
                                [](uint8_t b) { return b == kGuard; }));
    }
    EXPECT_EQ(SlotsPerPosition("Kyocera-KJ4A", 1328, 16), 1328);
}

TEST(NozzleWordKernels, RefusesWhatItCannotConvertAndLeavesTheBand) {
    NozzleWordLayout l;
    l.wordBits = 32;
    l.slotCount = 4;
    l.columns = 16;
    TestPlane plane(l.PlaneRows(), l.columns);
    plane.Randomize(5);
    std::vector<uint8_t> band = GuardedBand(l);
    const std::vector<uint8_t> untouched = band;
    const NozzleWordConverter converter(2);

    NozzleWordJob job = JobFor(l, plane, band);
    job.stage = nullptr;
    EXPECT_FALSE(converter.Convert(job));
    job = JobFor(l, plane, band);
    job.bandBytes = l.BandBytes() - 1;
    EXPECT_FALSE(converter.Convert(job));
    job = JobFor(l, plane, band);
    job.stageBytes = plane.bytes.size() - 1;
    EXPECT_FALSE(converter.Convert(job));
    job = JobFor(l, plane, band);
    job.layout.columns = 12;  // not whole bytes
    EXPECT_FALSE(converter.Convert(job));
    job = JobFor(l, plane, band);
    job.layout.form = NozzleUnitForm::Pair;  // pairs need 2-bit dots
    EXPECT_FALSE(converter.Convert(job));
    job = JobFor(l, plane, band);
    job.layout.wordBits = 40;
    EXPECT_FALSE(converter.Convert(job));
    EXPECT_EQ(band, untouched);

    NozzleWordJob good = JobFor(l, plane, band), bad = good;
    bad.stage = nullptr;
    EXPECT_FALSE(converter.ConvertCards(good, bad));
    EXPECT_EQ(band, untouched);
    EXPECT_TRUE(converter.Convert(good));
    EXPECT_NE(band, untouched);
}

TEST(NozzleWordKernels, PaddedPitchIsAnOddNumberOfCacheLines) {
    EXPECT_EQ(PaddedStagingPitch(2048), 2112u);
    EXPECT_EQ(PaddedStagingPitch(2112), 2112u);
    EXPECT_EQ(PaddedStagingPitch(2113), 2240u);
    EXPECT_EQ(PaddedStagingPitch(1), 64u);
    EXPECT_EQ(PaddedStagingPitch(0), 0u);
}

}  // namespace
