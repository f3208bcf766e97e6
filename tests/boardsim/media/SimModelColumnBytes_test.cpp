// The column bytes the stand-in program gives its cards when it is not told:
// one word of the board's width per nozzle slot of the program folder's
// printer model, none while the folder holds no configuration.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "boardsim/media/SimMediaCommands.h"
#include "config/CGlobalParam.h"
#include "platform/TempProgramFolder.h"

namespace {

struct ModelCase {
    const char* file;
    uint32_t columnBytes;  // (nozzles + blank slots) x board word bytes
};

class SimModelColumnBytesTest : public ::testing::TestWithParam<ModelCase> {
protected:
    SimModelColumnBytesTest() { CGlobalParam::DestroyInstance(); }
    ~SimModelColumnBytesTest() override { CGlobalParam::DestroyInstance(); }
    TempProgramFolder home;
};

TEST_P(SimModelColumnBytesTest, ComeFromTheModelOfTheProgramFolder) {
    const std::string file = GetParam().file;
    std::ifstream in(std::string(STELMAR_SOURCE_DIR "/resources/cfg/") + file, std::ios::binary);
    home.Write("cfg/" + file, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    home.Write("stelmar.ini", "[SYSTEM]\r\nPrinterIni=" + file + "\r\n");
    EXPECT_EQ(boardsim::ModelColumnBytes(), GetParam().columnBytes);
}

INSTANTIATE_TEST_SUITE_P(Models, SimModelColumnBytesTest,
                         ::testing::Values(ModelCase{"KM1024i_8C.ini", 1024 * 4},
                                           ModelCase{"Polaris512_CMYKW.ini", 256 * 2},
                                           ModelCase{"RicohGen5_CMYK2WV.ini", 1280 * 8},
                                           ModelCase{"KyoceraKJ4A_CMYK.ini", 1328 * 4}));

TEST(SimModelColumnBytes, NoneBeforeTheProgramHasSetUpItsFolder) {
    CGlobalParam::DestroyInstance();
    TempProgramFolder home;
    EXPECT_EQ(boardsim::ModelColumnBytes(), 0u);
    // Nothing was made in the folder meanwhile.
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
    CGlobalParam::DestroyInstance();
}

}  // namespace
