// The machine the stand-in program plays, read from the program folder's
// printer model: one word of the board's width per nozzle slot of a pass
// column (the Kyocera head's two halves share a word), the program's longest
// pass time-out, and the carriage encoder's counts per motor pulse; nothing
// while the folder holds no configuration. The folder is read afresh each
// time, so a model switched meanwhile is the one played.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "boardsim/media/SimMediaCommands.h"
#include "boardsim/media/SimProgramMachine.h"
#include "config/CGlobalParam.h"
#include "platform/TempProgramFolder.h"
#include "TestPaths.h"

namespace {

struct ModelCase {
    const char* file;
    uint32_t columnBytes;  // nozzle slots of a board word x its bytes
};

class SimProgramMachineTest : public ::testing::TestWithParam<ModelCase> {
protected:
    SimProgramMachineTest() { CGlobalParam::DestroyInstance(); }
    ~SimProgramMachineTest() override { CGlobalParam::DestroyInstance(); }
    void Use(const std::string& file) {
        std::ifstream in(std::string(stelmar_test::SourceDir() + "/resources/cfg/") + file, std::ios::binary);
        home.Write("cfg/" + file,
                   std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        home.Write("stelmar.ini", "[SYSTEM]\r\nPrinterIni=" + file + "\r\n");
    }
    TempProgramFolder home;
    boardsim::SimProgramMachine machine;
};

TEST_P(SimProgramMachineTest, ComesFromTheModelOfTheProgramFolder) {
    Use(GetParam().file);
    const auto m = machine.Reload();
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->columnBytes, GetParam().columnBytes);
    // The store's data time-outs (narrowed as the board object does): the
    // longer one bounds the wait for a pass's data.
    const CGlobalParam& p = *CGlobalParam::GetInstance();
    const int expected = std::max(std::clamp(p.DataTimeoutUnbidi, 100000, 150000),
                                  std::clamp(p.DataTimeoutBidi, 80000, 120000));
    EXPECT_EQ(m->passTimeout.count(), expected);
}

INSTANTIATE_TEST_SUITE_P(Models, SimProgramMachineTest,
                         ::testing::Values(ModelCase{"KM1024i_8C.ini", 1024 * 4},
                                           ModelCase{"Polaris512_CMYKW.ini", 256 * 2},
                                           ModelCase{"RicohGen5_CMYK2WV.ini", 1280 * 8},
                                           ModelCase{"KyoceraKJ4A_CMYK.ini", 664 * 4}));

// The X calibration reads the counter as encoder counts, 4 a raster line:
// with RasterRes 720 and a true pulse of 0.0105833 mm a pulse is 1.2 counts,
// so that a correct pulse size calibrates to itself.
TEST_F(SimProgramMachineTest, TheEncoderCountsFourARasterLine) {
    Use("KM1024i_8C.ini");
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.RasterRes = 720;
    p.MmPerPulseX = 0.0105833333;
    EXPECT_NEAR(boardsim::SimProgramMachine::Of(p).encoderCountsPerPulse, 1.2, 1e-6);
    // The calibration's own example: a machine whose pulse is truly
    // 0.01016 mm, calibrated from 0.01 mm, runs 50000 pulses for 500 mm and
    // counts 12000 (508 mm).
    p.RasterRes = 150;
    p.MmPerPulseX = 0.01016;
    EXPECT_NEAR(50000 * boardsim::SimProgramMachine::Of(p).encoderCountsPerPulse, 12000, 1e-6);
}

TEST(SimProgramMachine, ReadsAModelSwitchedSinceTheLastRead) {
    CGlobalParam::DestroyInstance();
    TempProgramFolder home;
    boardsim::SimProgramMachine machine;
    EXPECT_FALSE(machine.Reload().has_value()) << "the program has not set up its folder";
    // Nothing was made in the folder meanwhile.
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
    for (const auto& [file, bytes] : {std::pair{"KM1024i_8C.ini", 4096u}, {"Polaris512_CMYKW.ini", 512u}}) {
        std::ifstream in(std::string(stelmar_test::SourceDir() + "/resources/cfg/") + file, std::ios::binary);
        home.Write(std::string("cfg/") + file,
                   std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        home.Write("stelmar.ini", std::string("[SYSTEM]\r\nPrinterIni=") + file + "\r\n");
        const auto m = machine.Reload();
        ASSERT_TRUE(m.has_value()) << file;
        EXPECT_EQ(m->columnBytes, bytes) << file;
    }
    CGlobalParam::DestroyInstance();
}

// The control client sends the paths of an image command as the caller
// means them, from its own folder.
TEST(SimProgramMachine, ImageCommandPathsAreTheCallers) {
    using boardsim::ResolveCallerPaths;
    EXPECT_EQ(ResolveCallerPaths("image compare jobs/Sample.prt", "/home/a/clone"),
              "image compare /home/a/clone/jobs/Sample.prt");
    EXPECT_EQ(ResolveCallerPaths("image compare ../x.prt 12", "/home/a/clone"),
              "image compare /home/a/x.prt 12");
    EXPECT_EQ(ResolveCallerPaths("image save job.prt out 3", "/w"), "image save /w/job.prt /w/out 3");
    EXPECT_EQ(ResolveCallerPaths("image save 720x720:1277 out", "/w"), "image save 720x720:1277 /w/out");
    EXPECT_EQ(ResolveCallerPaths("image compare /abs/job.prt", "/w"), "image compare /abs/job.prt");
    EXPECT_EQ(ResolveCallerPaths("key pause", "/w"), "key pause");
    EXPECT_EQ(ResolveCallerPaths("image clear", "/w"), "image clear");
}

}  // namespace
