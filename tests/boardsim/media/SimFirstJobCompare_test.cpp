// The README's first job: the sample job printed on the default model as a
// fresh program folder has it (its heads' calibration, its feed corrections,
// its feathering and blank skipping), opened as File > Open makes its task;
// the stand-in's "image compare" of that print answers OK. The program and
// the stand-in are two processes: the program prints with its chosen mask
// preset laid over the model (as the main window has it), the stand-in
// rebuilds with the store it reads from the program folder.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "boardsim/media/SimMediaCommands.h"
#include "boardsim/media/SimProgramMachine.h"
#include "engine/mask/MaskConfigSet.h"
#include "jobs/FilePrintFixture.h"
#include "jobs/RipPreviewInfo.h"
#include "tasks/TaskRows.h"
#include "TestPaths.h"

namespace {

constexpr const char* kDefaultModel = "KM1024i_8C.ini";

// A value of the model file as shipped ("Key=value" in its sections).
int ShippedValue(const std::string& key, const std::string& model = kDefaultModel) {
    std::ifstream in(std::string(stelmar_test::SourceDir() + "/resources/cfg/") + model);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + "=", 0) == 0) return std::stoi(line.substr(key.size() + 1));
    ADD_FAILURE() << key << " is not in " << model;
    return 0;
}

class SimFirstJobCompare : public FilePrintTest {
protected:
    ~SimFirstJobCompare() override { MaskConfigSet::DestroyInstance(); }
    // The task File > Open makes of the job file.
    void OpenTask(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        uint8_t head[RipFileHeader::kSize] = {};
        ASSERT_TRUE(in.read(reinterpret_cast<char*>(head), sizeof head)) << path;
        const RipFileHeader h = RipFileHeader::FromBytes(head);
        RipPreviewInfo info;
        info.planes = h.planes;
        info.usedWidth = h.usedWidth;
        info.rows = h.rows;
        info.bytesPerRow = h.bytesPerRow;
        info.xDpi = h.xDpi;
        info.yDpi = h.yDpi;
        info.bitsPerDot = std::max(h.BitsPerDot(), 1);
        info.ripPath = path;
        task = *TaskRows::MakeFileTask(info, *param, {});
        view.running = &task;
        board->SetHeadType(task.m_nBitsPerDot);
    }
    // The model as shipped: what the fixture switches off for its small
    // jobs comes back (the job steps by the feathered rows and skips its
    // blank passes), and the main window's value pane applies its mask
    // preset before any print.
    CGlobalParam& LoadAsShipped(const std::string& model, const std::vector<KeyEdit>& edits = {}) {
        CGlobalParam& p = Load(model, true, edits);
        p.Feather.FeatherMode = ShippedValue("FeatherMode", model);
        p.IgnoreBlank = ShippedValue("IgnoreBlank", model);
        p.PassCoverNum = ShippedValue("PassCoverNum", model);
        p.InvalidateLookupCaches();
        MaskConfigSet::GetInstance();
        return p;
    }
    // Prints the opened task; the stand-in, reading the program folder for
    // itself (nothing reads the program's store any more), compares.
    std::string PrintAndCompare(const std::string& path, bool ownStore) {
        auto job = MakeJob();
        EXPECT_TRUE(GuardedPrint(*job));
        EXPECT_EQ(model->ShortPassCount(), 0u);
        reader.reset();
        EXPECT_TRUE(boardsim::SimProgramMachine().Reload().has_value());
        return boardsim::RunMediaCommand(*model, {"compare", path}, ownStore);
    }
};

TEST_F(SimFirstJobCompare, TheSampleJobOnTheDefaultModelComparesEqual) {
    LoadAsShipped(kDefaultModel);
    const std::string path = stelmar_test::BinDir() + "/jobs/Sample.prt";
    OpenTask(path);
    const std::string answer = PrintAndCompare(path, false);
    EXPECT_EQ(answer.rfind("OK equal", 0), 0u) << answer;
}

// Heads whose physical pitch is not the nominal one ("RealPrinterResolution"
// of a model whose heads were measured at 728.5 lines an inch for their 720):
// the program feeds the media the length of the job's rows at that pitch,
// and the stand-in, reading the same model, lays the rows a feed moves at
// the same pitch, so the media equals the file (laid at the nominal pitch,
// every pass after the first landed short of its rows, the further down the
// job the more).
TEST_F(SimFirstJobCompare, HeadsOfAnotherPhysicalPitchThanTheNominalOneCompareEqual) {
    CGlobalParam& p = LoadAsShipped(kDefaultModel, {{"RealPrinterResolution", "728.5000"}});
    ASSERT_EQ(p.RealPrinterResolution, 728.5);
    ASSERT_EQ(p.PrinterResolution, 720);
    const std::string path = stelmar_test::BinDir() + "/jobs/Sample.prt";
    OpenTask(path);
    ASSERT_GT(task.m_nPassValue, 1);
    const std::string answer = PrintAndCompare(path, true);
    EXPECT_EQ(answer.rfind("OK equal", 0), 0u) << answer;
}

// A model calibrated for two-bit jobs ("BitsPerPixel=2": its working
// horizontal tables, as the file loads them, are the two-bit ones) prints a
// one-bit job: the print thread works with the one-bit tables. The stand-in,
// reading the folder for itself, rebuilds with the tables of the job's dot
// depth too.
TEST_F(SimFirstJobCompare, AOneBitJobOnAModelCalibratedForTwoBitsComparesEqual) {
    const std::string kyocera = "KyoceraKJ4A_CMYK.ini";
    CGlobalParam& p = LoadAsShipped(kyocera);
    ASSERT_EQ(p.BitsPerPixel, 2);
    const std::string path = stelmar_test::BinDir() + "/jobs/SampleCMYK600.prt";
    OpenTask(path);
    ASSERT_EQ(task.m_nBitsPerDot, 1);
    // As the print thread does before the job.
    p.SelectHoriErrTables(task.m_nBitsPerDot);
    const std::string answer = PrintAndCompare(path, true);
    EXPECT_EQ(answer.rfind("OK equal", 0), 0u) << answer;
}

// A print mode of two passes and two interlaced rows a nozzle row (the
// Polaris model's "400x800 2PASS"): the job's step table opens with a step
// of one row more than the next, so that the first pass holds a row more
// than the first feed moves. The stand-in places the first pass by the rows
// the job loads before it, not by the first feed, and the media equals the
// file (placed by the first feed it came out a row too high: every dot
// missing and as many foreign).
TEST_F(SimFirstJobCompare, AJobWhoseFirstStepIsNotItsFirstFeedComparesEqual) {
    CGlobalParam& p = LoadAsShipped("Polaris512_CMYKW.ini");
    RipRaster r;
    r.planes = p.ColorNo - p.WhiteColorNo;
    r.rows = 64;
    r.bytesPerRow = 16;
    r.xDpi = 400;
    r.yDpi = 800;
    r.bytes.assign(static_cast<std::size_t>(r.planes) * r.rows * r.bytesPerRow, 0);
    for (int row = 0; row < r.rows; ++row)
        for (int plane = 0; plane < r.planes; ++plane)
            for (int b = 2; b < r.bytesPerRow - 2; ++b)
                r.At(row, plane, b) = static_cast<uint8_t>((row * 7 + plane * 13 + b * 29) % 11 == 0 ? 0xA5 : 0);
    const std::string path = home.PathOf("interlaced.prt");
    r.Write(path);
    OpenTask(path);
    ASSERT_EQ(task.m_nPassValue, 2);
    ASSERT_EQ(task.m_nPrintYDpi / p.PrinterResolution, 2);
    const std::string answer = PrintAndCompare(path, true);
    EXPECT_EQ(answer.rfind("OK equal", 0), 0u) << answer;
}

}  // namespace
