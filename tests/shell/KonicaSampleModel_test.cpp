// The sample model of the Konica test family: its nozzle, tilt and head
// arrangement checks go to the Konica factory, which the program knows.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "config/CGlobalParam.h"
#include "platform/TempProgramFolder.h"
#include "shell/TestFamilyChoice.h"
#include "testprint/TestFactoryRegistry.h"
#include "TestPaths.h"

namespace {

TEST(KonicaSampleModel, ChecksOfTheSampleModelPrintWithTheKonicaFamily) {
    TempProgramFolder home;
    const std::string file = "Polaris512_CMYK4G.ini";
    std::ifstream in(stelmar_test::SourceDir() + "/resources/cfg/" + file, std::ios::binary);
    home.Write("cfg/" + file,
               std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    home.Write("stelmar.ini", "[SYSTEM]\r\nPrinterIni=" + file + "\r\n");
    CGlobalParam::DestroyInstance();
    CGlobalParam& p = *CGlobalParam::GetInstance();
    EXPECT_EQ(p.ColorNo, 4);
    EXPECT_EQ(p.GroupNo, 4);
    EXPECT_EQ(p.GetMaxHeadLevel(), 1);
    const TestLayout layout = TestLayout::FromStore(p);
    for (int type : {5, 6, 9}) {
        const TestFamily family = TestFamilyChoice::Choose(type, layout);
        EXPECT_EQ(family, TestFamily::Konica) << type;
        EXPECT_TRUE(TestFactoryRegistry::Knows(TestFamilyChoice::Name(family))) << type;
    }
    CGlobalParam::DestroyInstance();
}

}  // namespace
