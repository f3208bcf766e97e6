// One pass of the Kt nozzle check on the largest sample model (KM1024i,
// 8 colours x 2 groups x 1024 nozzles, 32-bit words, 720 dpi): clearing the
// band, drawing every channel's pattern (with its labels from the glyph
// files beside the program) and converting the band into nozzle words.
// Target: draw and convert under 20 ms a pass (the loop's own prescribed
// rests are not part of it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "BenchFrame.h"
#include "BenchModel.h"
#include "config/CGlobalParam.h"
#include "engine/PrintFrame.h"
#include "engine/TaskItem.h"
#include "engine/transfer/BandConversion.h"
#include "platform/ProgramFolder.h"
#include "testprint/CKtJetHoleTest.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintHost.h"

namespace {

using bench_print::BenchFrame;
using bench_print::kBenchModel;
using bench_print::SecondsSince;
using bench_print::Slurp;

// Stands in for the machine side of the test print: the calls to heads, fans, printer and operator
// do nothing, and Frame hands out the one member frame, so a pass can run with no device present.
class BenchHost : public TestPrintHost {
public:
    PrintFrame& Frame() override { return frame; }
    void SendHeadSettings() override {}
    void PrepareFans() override {}
    void ResetPrinter() override {}
    void SetReturnState(uint8_t, uint16_t) override {}
    // The bench draws passes only; no job is checked against the media.
    RangeVerdict CheckPrintRange(int, const TaskItem&) override { return RangeVerdict::Fits; }
    void ShowMessage(const std::string&, unsigned) override {}
    void StatusText(const std::string&) override {}
    BenchFrame frame;
};

// Makes the inherited AllocateBands callable from the benchmark, which runs the steps of a pass
// itself.
class BenchNozzleCheck : public CKtJetHoleTest {
public:
    using CKtJetHoleTest::CKtJetHoleTest;
    bool Allocate() { return AllocateBands(); }
};

// Builds a temporary program folder holding the sample model and a matching stelmar.ini, sets up
// one task on it, and then times clearing, drawing and converting separately for each pass. A
// failed set-up skips the benchmark but still reaches the clean-up at the end.
void BM_NozzleCheckPass(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stelmar-bench-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable string.
    const std::string home = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(home + "/cfg");
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the store is created.
    std::ofstream(home + "/cfg/" + kBenchModel, std::ios::binary)
        << Slurp(std::string(STELMAR_SOURCE_DIR) + "/resources/cfg/" + kBenchModel);
    std::ofstream(home + "/stelmar.ini", std::ios::binary)
        << "[SYSTEM]\r\nPrinterIni=" << kBenchModel << "\r\n";
    ::setenv("STELMAR_HOME", home.c_str(), 1);
    // Drops a store that an earlier benchmark may have filled; the next GetInstance then makes a
    // new one, after STELMAR_HOME names the folder above.
    CGlobalParam::DestroyInstance();
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.Strip = 0;
    {
        TaskItem task;
        task.m_strRipPath = home + "/test.prt";
        task.m_nPlanes = p.ColorNo;
        task.m_nPrintXDpi = p.CaliResolutionX;
        task.m_nPrintYDpi = p.PrinterResolution;
        task.m_nBitsPerDot = 1;
        task.m_nPassValue = 1;
        task.m_nVertCopies = 1;
        task.m_nHoriCopies = 1;
        task.m_bCut = 0;
        task.m_nSpeedIndex = 1;
        GlyphSet glyphs;
        BenchHost host;
        if (!glyphs.Load(platform::InstallFolder(), task.m_nPrintXDpi)) {
            state.SkipWithError(glyphs.Error().c_str());
        } else {
            BenchNozzleCheck test(&host, &task, 1.0, 0, &glyphs);
            // Read only after the test has been constructed with this task. At the one bit per dot
            // set above, a row of 100 bytes is 800 dots.
            task.m_nWidthDots = task.m_nBytesPerRow * 8;
            test.PreparePrint();
            test.InitTransfers(0.0);
            // The layout is judged first, so no bands are allocated for a layout that failed.
            if (!test.LayoutError().empty() || !test.Allocate()) {
                std::fprintf(stderr, "the nozzle check does not fit this machine: %s\n",
                             test.LayoutError().c_str());
                state.SkipWithError("the test does not fit this machine");
            } else {
                BandConversion conversion(test);
                // No rests between steps, which would otherwise count as conversion time.
                conversion.m_nPauseMs = 0;
                double clear = 0, draw = 0, convert = 0;
                int pass = 0;
                for (auto _ : state) {
                    auto t0 = std::chrono::steady_clock::now();
                    test.ClearBandBuffers();
                    clear += SecondsSince(t0);
                    t0 = std::chrono::steady_clock::now();
                    for (int c = 0; c < p.ColorNo; ++c) {
                        test.Channel(c).ClearRows();
                        test.DrawPassPattern(pass % 2, c);
                    }
                    // The row ranges are united once all channels have drawn, and before any of
                    // them prepares its band.
                    test.UniteFillRowRanges();
                    for (int c = 0; c < p.ColorNo; ++c) test.Channel(c).PrepareTestBand();
                    draw += SecondsSince(t0);
                    t0 = std::chrono::steady_clock::now();
                    conversion.Convert(p.ColorNo, pass % 2);
                    convert += SecondsSince(t0);
                    ++pass;
                }
                // The sums are in seconds: 0.08 over 8 passes gives 10 ms.
                state.counters["clear_ms"] = clear / pass * 1000;
                state.counters["draw_ms"] = draw / pass * 1000;
                state.counters["convert_ms"] = convert / pass * 1000;
                state.counters["pass_ms"] = (clear + draw + convert) / pass * 1000;
            }
        }
    }
    // The block above has ended, so the test, host and task are gone before the store is
    // destroyed.
    CGlobalParam::DestroyInstance();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

// Eight fixed iterations give four passes of each pattern, as the pass number alternates between 0
// and 1.
BENCHMARK(BM_NozzleCheckPass)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

}  // namespace
