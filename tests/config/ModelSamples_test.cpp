// The sample model files shipped in resources/cfg: each loads into a store a
// machine of its kind can print with, and load, save, load gives back the
// same file byte for byte and the same store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "StoreHome.h"
#include "config/CIniFile.h"
#include "config/HeadCaliKeys.h"
#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> SampleFiles() {
    std::vector<std::string> names;
    for (const auto& entry :
         fs::directory_iterator(fs::path(stelmar_test::SourceDir()) / "resources/cfg")) {
        if (entry.path().extension() == ".ini") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SampleModelTest : public StoreHome, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        StoreHome::SetUp();
        original = ReadFile(fs::path(stelmar_test::SourceDir()) / "resources/cfg" / GetParam());
        home.Write("cfg/" + GetParam(), original);
        home.Write("stelmar.ini", IniText({"[SYSTEM]", "PrinterIni=" + GetParam()}));
    }

    // Every key of every saver, written into the model file itself.
    void SaveAll(CGlobalParam& store) {
        CIniFile model("cfg/" + GetParam());
        EXPECT_TRUE(store.SavePrinterParam(model));
        EXPECT_TRUE(store.SaveHardwareParam(model));
        EXPECT_TRUE(store.SaveListParam(model));
    }

    std::string original;
};

TEST_P(SampleModelTest, SavingWhatWasLoadedGivesBackTheSameFileAndStore) {
    ASSERT_FALSE(Store().CurrentPrinterName().empty());
    SaveAll(Store());
    // No value changed and no key was missing (a missing key would be added).
    EXPECT_EQ(home.Read("cfg/" + GetParam()), original);

    // The store loaded again saves the same values.
    CGlobalParam::DestroyInstance();
    SaveAll(Store());
    EXPECT_EQ(home.Read("cfg/" + GetParam()), original);
}

TEST_P(SampleModelTest, DescribesAMachineThatCanPrint) {
    CGlobalParam& s = Store();
    const size_t heads = static_cast<size_t>(head_cali_keys::HeadCount(s));
    ASSERT_GT(heads, 0u);
    EXPECT_EQ(heads, static_cast<size_t>(s.GroupNo * s.ColorNo));
    EXPECT_GT(s.HeadHoleNo, 0);
    EXPECT_GT(s.PrinterResolution, 0);
    EXPECT_GT(s.RealPrinterResolution, 0.0);
    EXPECT_GT(s.MmPerPulseX, 0.0);
    EXPECT_GT(s.MmPerPulseY, 0.0);
    EXPECT_GT(s.ResolutionX, 0);
    EXPECT_GT(s.ResolutionY, 0);
    EXPECT_FALSE(s.SpeedList.empty());
    EXPECT_NE(s.HeadManufacturer, "N/A");
    const std::set<std::string> boards = {"UV_PCIE_V3", "UV_USB", "UV_USB_V3"};
    EXPECT_TRUE(boards.count(s.OutputInterface)) << s.OutputInterface;

    // Every print mode names a listed resolution and pass value whose total
    // pass count is offered.
    for (size_t mode = 0; mode < s.PrintTypeParamList.size(); ++mode) {
        int resolution = -1, pass = -1, third = -1;
        ASSERT_TRUE(s.ParsePrintModeEntry(static_cast<int>(mode), resolution, pass, third));
        ASSERT_LT(static_cast<size_t>(resolution), s.ResolutionList.size());
        ASSERT_LT(static_cast<size_t>(pass), s.PassList.size());
        const int total = s.GetTotalPassIndex(static_cast<int>(mode));
        const int y = std::stoi(s.ResolutionList[static_cast<size_t>(resolution)].substr(
            s.ResolutionList[static_cast<size_t>(resolution)].find('*') + 1));
        const int expected = std::stoi(s.PassList[static_cast<size_t>(pass)]) *
                             static_cast<int>(static_cast<double>(y) / s.PrinterResolution + 0.5);
        EXPECT_EQ(std::stoi(s.ToTalPassList[static_cast<size_t>(total)]), expected) << mode;
    }
    EXPECT_EQ(s.TotalSpeedList.size(), s.HoriPrintResolutionList.size());
    EXPECT_LE(s.SpeedDisplayList.size() * s.HoriPrintResolutionList.size(), 15u);

    // Every colour of every group has its head, with its lists.
    for (int colour = 0; colour < s.ColorNo; ++colour) {
        for (int group = 0; group < s.GroupNo; ++group) {
            EXPECT_GE(s.FindHeadIndex(colour, group), 0) << colour << "," << group;
        }
    }
    EXPECT_EQ(s.HeadArrayOrder.size(), heads);
    EXPECT_EQ(s.MergeBit.size(), 2 * heads);
    EXPECT_EQ(s.HeadHoriPosList.size(), heads);
    EXPECT_EQ(s.HeadPrintInkOrder.size(), heads);
    EXPECT_EQ(s.IsPrinted.size(), heads);
    EXPECT_EQ(s.JetTemp.size(), heads);
    EXPECT_EQ(s.VoltBit.size(), heads);
    const int dataBits = s.OutputCardNum == 2 ? 64 : std::min(s.OutputBitWidth, 32);
    std::set<int> ownBits;
    for (size_t h = 0; h < heads; ++h) {
        const int bit = s.MergeBit[2 * h + 1];
        EXPECT_TRUE(bit >= 0 && bit < dataBits) << "head " << h << " bit " << bit;
        EXPECT_TRUE(ownBits.insert(bit).second) << "head " << h << " shares bit " << bit;
    }

    // The calibration values are there for every head and combination in use.
    const size_t combinations = s.SpeedDisplayList.size() * s.HoriPrintResolutionList.size();
    for (size_t k = 0; k < combinations; ++k) {
        EXPECT_EQ(s.HoriPositiveErr[k].size(), heads);
        EXPECT_EQ(s.HoriNagetiveErr[k].size(), heads);
    }
    EXPECT_EQ(s.StepPass.size(), s.StepPass_FeatherLinesList.size() * s.ToTalPassList.size());
}

// A print with the shipped settings asks nothing: the lamps clear the print
// within the travel, and the toolbar's two boxes that exclude each other are
// not both ticked.
TEST_P(SampleModelTest, ShippedSettingsPassThePrintChecks) {
    CGlobalParam& s = Store();
    EXPECT_EQ(s.CheckUvLampOffPosition(), 1)
        << "lamp " << s.UVlampWidth << " plate " << s.UVPlateWidth << " margins "
        << s.UVMarginLeft << "/" << s.UVMarginRight << " extension " << s.UVLampExtendDis;
    EXPECT_FALSE(s.AutoFlash == 1 && s.AutoMoisturize == 1);
}

// The X origin lies in the print range [MaxOrigin, MaxOrigin + MaxPrintWidth]
// that every origin check tests, and leaves the acceleration run before it on
// the table: the X origin the store loaded (the flat or roller origin on a
// roller-flat machine, both of which the operator may switch to) and, for a
// model that prints from where the carriage stands, the carriage at home.
TEST_P(SampleModelTest, ItsOriginLiesInsideTheAllowedRange) {
    const CGlobalParam& s = Store();
    const double lo = s.MaxOrigin;
    const double hi = lo + s.MaxPrintWidth;
    const double run = s.HeadToSensorDist + s.MaxAccDist;
    std::vector<std::pair<std::string, double>> origins = {{"OriginPos", s.OriginPos}};
    if (s.RollerFlatIfInstall == 1) {
        origins.emplace_back("RollerFlat_FlatOriginPosX", s.RollerFlat_FlatOriginPosX);
        origins.emplace_back("RollerFlat_RollerOriginPosX", s.RollerFlat_RollerOriginPosX);
    }
    if (s.Origin != 1) origins.emplace_back("carriage at home", s.SensorToUvDist);
    EXPECT_LT(lo, hi);
    for (const auto& [name, x] : origins) {
        EXPECT_GE(x, lo) << name;
        EXPECT_LE(x, hi) << name;
        EXPECT_GE(x - run, 0.0) << name;
    }
    EXPECT_GE(lo, run);  // the load would raise it otherwise, and the save change the file
}

// The print setup pane shows the origin switch as its X box, the origin page
// the X and Y switches: the sample ticks the same boxes on both, so that
// storing either gives back what the other showed.
TEST_P(SampleModelTest, ItsOriginSwitchAgreesWithTheAxisSwitches) {
    const CGlobalParam& s = Store();
    const int yAxis = s.PrintVer == 5 ? s.OriginY : 0;
    EXPECT_EQ(s.OriginY, yAxis) << "only a vertical-origin model has a Y switch";
    if (s.OriginPrintStyle == 1) {
        EXPECT_EQ(s.Origin, 1) << "a media origin is always an origin print";
        return;
    }
    EXPECT_EQ(s.Origin, s.OriginX != 0 || yAxis != 0 ? 1 : 0)
        << "Origin=" << s.Origin << " OriginX=" << s.OriginX << " OriginY=" << s.OriginY;
}

// A machine with the roller-and-table unit runs printer version 5 on the
// table and 4 on the roller: the main window sets the version so once the
// board answers and saves it. The sample ships the version its mode gives,
// so that a save after the connection (any settings sheet's OK or Cancel)
// leaves its file as shipped.
TEST_P(SampleModelTest, ItsPrinterVersionIsTheOneItsRollerModeGives) {
    const CGlobalParam& s = Store();
    if (s.RollerFlatIfInstall != 1) return;
    EXPECT_EQ(s.PrintVer, s.RollerFlatMode == 0 ? 5 : 4);
}

// The UV lamp control dialog keeps the lamp extension in fine-tune steps of
// 25 (steps = extension / 25, stored back as steps x 25): a shipped value it
// keeps is not changed by the first geometry apply of an operator who
// changed nothing there.
TEST_P(SampleModelTest, ItsLampExtensionIsOneTheLampDialogKeeps) {
    const CGlobalParam& s = Store();
    EXPECT_EQ(s.UVLampExtendDis % 25, 0) << s.UVLampExtendDis;
}

// The resolution and the pass the print setup stores with the print mode
// are the ones the mode's entry names: an OK that leaves the print mode as
// it was changes neither.
TEST_P(SampleModelTest, ItsResolutionAndPassAreThoseOfItsPrintMode) {
    CGlobalParam& s = Store();
    int resolution = -1, pass = -1, third = 0;
    ASSERT_TRUE(s.ParsePrintModeEntry(s.PrintTypeID, resolution, pass, third)) << s.PrintTypeID;
    EXPECT_EQ(s.Resolution, resolution) << "print mode " << s.PrintTypeID;
    EXPECT_EQ(s.PassID, pass) << "print mode " << s.PrintTypeID;
}

INSTANTIATE_TEST_SUITE_P(
    Resources, SampleModelTest, ::testing::ValuesIn(SampleFiles()), [](const auto& info) {
        std::string name = info.param.substr(0, info.param.find('.'));
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// The families the program is delivered for are all among the samples.
TEST(SampleModels, CoverTheBoardAndHeadFamilies) {
    struct Model {
        std::string head, board;
        int bits, cards, colours, white;
    };
    std::vector<Model> models;
    TempProgramFolder home;
    for (const std::string& name : SampleFiles()) {
        home.Write("cfg/" + name, ReadFile(fs::path(stelmar_test::SourceDir()) / "resources/cfg" / name));
        CIniFile file("cfg/" + name);
        const std::string printer = file.GetString("SYSTEM_LIST", "PrinterList");
        models.push_back(
            {file.GetString(printer, "HeadManufacturer"),
             file.GetString(printer, "OutputInterface"), file.GetInt(printer, "OutputBitWidth", 0),
             file.GetInt(printer, "OutputCardNum", 0), file.GetInt(printer, "ColorNo", 0),
             file.GetInt(printer, "WhiteColorNo", 0)});
    }
    auto has = [&](auto pred) { return std::any_of(models.begin(), models.end(), pred); };
    EXPECT_TRUE(has([](const Model& m) {
        return m.head == "KM1024i" && m.board == "UV_PCIE_V3" && m.bits == 32 && m.cards == 1 &&
               m.colours == 8;
    }));
    EXPECT_TRUE(has([](const Model& m) {
        return m.head == "Ricoh Gen5" && m.board == "UV_PCIE_V3" && m.bits == 64 && m.cards == 2 &&
               m.colours == 7 && m.white == 3;
    }));
    EXPECT_TRUE(has([](const Model& m) { return m.head == "Kyocera-KJ4A"; }));
    EXPECT_TRUE(has([](const Model& m) { return m.head == "Polaris512"; }));
    EXPECT_TRUE(has([](const Model& m) { return m.board == "UV_USB"; }));
}

}  // namespace

namespace {

// A switch to a printer of another sample file saves the one in use, which
// then stands unchanged, and loads the chosen one.
TEST(SampleModels, SwitchingTheModelReloadsTheStoreFromTheChosenFile) {
    CGlobalParam::DestroyInstance();
    TempProgramFolder home;
    for (const std::string& name : SampleFiles()) {
        home.Write("cfg/" + name, ReadFile(fs::path(stelmar_test::SourceDir()) / "resources/cfg" / name));
    }
    home.Write("stelmar.ini", IniText({"[SYSTEM]", "PrinterIni=KM1024i_8C.ini"}));
    CGlobalParam& store = *CGlobalParam::GetInstance();
    ASSERT_EQ(store.HeadManufacturer, "KM1024i");

    ASSERT_TRUE(store.SwitchPrinterModel("ZRN1800-KJ4A"));
    EXPECT_EQ(store.PrinterIni, "KyoceraKJ4A_CMYK.ini");
    EXPECT_EQ(store.HeadManufacturer, "Kyocera-KJ4A");
    EXPECT_EQ(store.PrinterSeries, "ZRN");
    EXPECT_EQ(store.ColorNo, 4);
    EXPECT_EQ(store.HeadArrayOrder.size(), 8u);
    EXPECT_EQ(home.Read("cfg/KM1024i_8C.ini"),
              ReadFile(fs::path(stelmar_test::SourceDir()) / "resources/cfg/KM1024i_8C.ini"));
    CIniFile system("stelmar.ini");
    EXPECT_EQ(system.GetString("SYSTEM", "PrinterIni"), "KyoceraKJ4A_CMYK.ini");
    CGlobalParam::DestroyInstance();
}

}  // namespace
