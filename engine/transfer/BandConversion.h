#pragma once

// The conversion of a prepared band into the nozzle words of the board's
// output width: every transfer object places its channel (in index order,
// or spread over worker groups for 32 and 64 bits when FullCPUMode is 1),
// then object 0's closing call converts the whole band. The file jobs' pass
// loops call it once per pass.

#include <cstddef>
#include <cstdint>
#include <utility>

class CPrint;
class CSpectroTransfer;

class BandConversion {
public:
    // Milliseconds the print thread rests after a 32- or 64-bit conversion,
    // on the program's clock as its other rests are: a test that speeds the
    // clock up shortens this one with them.
    static constexpr int kPauseMs = 100;

    explicit BandConversion(CPrint& job) : m_job(job) {}

    // Converts pass `pass` of objects 0 .. channels - 1 by OutputBitWidth into
    // the band at the job's fill index; any other width converts nothing.
    void Convert(int channels, int pass);
    void ConvertBand16(int channels, int pass);
    void ConvertBand24(int channels, int pass);
    void ConvertBand32(int channels, int pass);
    void ConvertBand48(int channels, int pass);
    void ConvertBand64(int channels, int pass);

    // Worker groups of a conversion of `channels` objects, and the objects of
    // group g (first, end exclusive).
    static int HeadGroupCount(int channels);
    static std::pair<int, int> GroupRange(int g, int groups, int channels);

    // The 32-bit band's test data of the printer model file (TestDexDataList).
    void FillTestData();

    // Older boards: the 16-bit conversion of objects [first, end) split over
    // `threads` threads. Each thread converts into words of its own, which are
    // ORed into the band once all have finished, so no two threads ever write
    // one word.
    static void ConvertOlderBoardChannels(CSpectroTransfer* const* objects, int count, int pass,
                                          uint16_t* band, std::size_t units, int threads);

    int m_nPauseMs = kPauseMs;

private:
    // The width's placing call (pass >= 0) or closing call (pass -1) on object i.
    void Place(int width, int i, int pass);
    void PlaceInGroups(int width, int channels, int pass);

    CPrint& m_job;
};
