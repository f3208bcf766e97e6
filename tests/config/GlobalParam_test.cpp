// The store's life, the system settings file, the printer choice and switch.
#include <gtest/gtest.h>

#include <filesystem>

#include "StoreHome.h"
#include "config/CIniFile.h"
#include "TestPaths.h"

namespace {

using Texts = std::vector<std::string>;

// Checks the life of the single store object, its system settings and its choice of printer. Files
// are written before the first Store call, because creating the object reads them; destroying the
// instance forces a fresh read. The system file names a model file, whose printer list then
// replaces the system file's own, and the printer position is checked against the list in effect.
// Saves are verified on disk, through CIniFile or as raw text, or by loading a new instance.
class GlobalParamTest : public StoreHome {};

TEST_F(GlobalParamTest, FirstCallCreatesTheTestFolderAndLoads) {
    home.Write("stelmar.ini", IniText({"[SYSTEM]", "Language=1", "[SYSTEM_LIST]",
                                       "LanguageList=CHS&ENG&TUR", "PrinterList=P1"}));
    CGlobalParam* store = CGlobalParam::GetInstance();
    EXPECT_TRUE(std::filesystem::is_directory(home.PathOf("Test")));
    EXPECT_EQ(store->TestFolder, home.PathOf("Test"));
    EXPECT_EQ(store->Language, 1);
    EXPECT_EQ(store->LanguageList, (Texts{"CHS", "ENG", "TUR"}));

    // A second call reads no file: the store answers even with the file gone.
    std::filesystem::remove(home.PathOf("stelmar.ini"));
    // A load at this point would end the program for want of the system file, so getting the
    // pointer back proves that none took place.
    EXPECT_EQ(CGlobalParam::GetInstance(), store);
}

// The folder is found without regard to case and used under the name it has on disk. Otherwise a
// case-sensitive file system would end up with two folders.
TEST_F(GlobalParamTest, AnExistingTestFolderOfAnyCaseIsUsed) {
    home.Write("test/old.log", "");
    home.Write("stelmar.ini", IniText({"[SYSTEM]"}));
    EXPECT_EQ(Store().TestFolder, home.PathOf("test"));
    EXPECT_FALSE(home.Exists("Test"));
}

// The exit happens in a child process, so the other tests go on; the pattern is matched against
// the child's error output. The threadsafe style starts the test program anew for that child
// instead of continuing from a forked copy.
TEST_F(GlobalParamTest, AMissingSystemFileEndsTheProgram) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(CGlobalParam::GetInstance(), ::testing::ExitedWithCode(kMissingConfigExitCode),
                "stelmar\\.ini");
}

// Position 3 has no entry in an empty list and becomes 0, and PrinterIni is the text 0 when no
// model file is chosen. Even position 0 is outside an empty list, so CurrentPrinterName must
// answer with an empty text.
TEST_F(GlobalParamTest, SystemFileWithoutListsOrModelFile) {
    home.Write("stelmar.ini", IniText({"[SYSTEM]", "Printer=3"}));
    CGlobalParam& store = Store();
    EXPECT_TRUE(store.LanguageList.empty());
    EXPECT_TRUE(store.PrinterList.empty());
    EXPECT_EQ(store.Printer, 0);
    EXPECT_EQ(store.PrinterIni, "0");
    EXPECT_EQ(store.CurrentPrinterName(), "");
}

// A value out of range or not a number becomes 0, not the nearest limit: FullCPUMode=3 gives 0
// although 1 is allowed. The valid keys in between keep their values.
TEST_F(GlobalParamTest, SystemKeysAreKeptInTheirRanges) {
    home.Write("stelmar.ini",
               IniText({"[SYSTEM]", "Language=1000", "Printer=-1", "IsDebug=2", "IsZoom=1",
                        "IsAutoMaskGen=-1", "OfflineDebugMode=1", "IsMakeLog=x", "VersionSwitch=1",
                        "IfShowMotinCtrl=1", "Turkey=1", "PreviewDir=1", "FullCPUMode=3",
                        "PrinterIni=", "[SYSTEM_LIST]", "PrinterList=A&B"}));
    const CGlobalParam& s = Store();
    EXPECT_EQ(s.Language, 0);
    EXPECT_EQ(s.Printer, 0);
    EXPECT_EQ(s.IsDebug, 0);
    EXPECT_EQ(s.IsZoom, 1);
    EXPECT_EQ(s.IsAutoMaskGen, 0);
    EXPECT_EQ(s.OfflineDebugMode, 1);
    EXPECT_EQ(s.IsMakeLog, 0);
    EXPECT_EQ(s.VersionSwitch, 1);
    EXPECT_EQ(s.IfShowMotinCtrl, 1);
    EXPECT_EQ(s.Turkey, 1);
    EXPECT_EQ(s.PreviewDir, 1);
    EXPECT_EQ(s.FullCPUMode, 0);
    EXPECT_EQ(s.PrinterIni, "0");
}

// The name must equal one found in cfg, so a path leading out of the folder is refused even though
// its file exists. The position is checked after the list is settled: 2 fits the system file's own
// three printers, while 5 is past the two of b.ini.
TEST_F(GlobalParamTest, ModelFileIsChosenOnlyByItsExactName) {
    home.Write("cfg/a.ini", IniText({"[SYSTEM_LIST]", "PrinterList=FromModel"}));
    home.Write("cfg/b.ini", IniText({"[SYSTEM_LIST]", "PrinterList=B1&B2"}));
    home.Write("cfg/readme.txt", "");
    const struct {
        const char* printerIni;
        const char* printer;
        const char* expectedIni;
        Texts expectedList;
        int expectedPrinter;
    } cases[] = {
        {"A.ini", "0", "0", {"Own1", "Own2", "Own3"}, 0},  // differs in case from a.ini
        {"b.ini", "1", "b.ini", {"B1", "B2"}, 1},
        {"b.ini", "5", "b.ini", {"B1", "B2"}, 0},  // beyond the list: position 0
        {"gone.ini", "2", "0", {"Own1", "Own2", "Own3"}, 2},
        {"..\\stelmar.ini", "0", "0", {"Own1", "Own2", "Own3"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printerIni);
        home.Write("stelmar.ini", IniText({"[SYSTEM]", std::string("PrinterIni=") + c.printerIni,
                                           std::string("Printer=") + c.printer, "[SYSTEM_LIST]",
                                           "PrinterList=Own1&Own2&Own3"}));
        // Without this the next Store call would answer with the object of the case before.
        CGlobalParam::DestroyInstance();
        const CGlobalParam& s = Store();
        EXPECT_EQ(s.ModelFileNames, (Texts{"a.ini", "b.ini"}));
        EXPECT_EQ(s.PrinterIni, c.expectedIni);
        EXPECT_EQ(s.PrinterList, c.expectedList);
        EXPECT_EQ(s.Printer, c.expectedPrinter);
    }
}

// Position 5 of three printers and the missing model file are both corrected to 0 in memory, while
// the file keeps its text until a save.
TEST_F(GlobalParamTest, CorrectedChoiceReachesTheFileWithTheNextSave) {
    home.Write("stelmar.ini", IniText({"[SYSTEM]", "PrinterIni=gone.ini", "Printer=5", "IsDebug=1",
                                       "[SYSTEM_LIST]", "PrinterList=P1&P2&P3"}));
    CGlobalParam& s = Store();
    // Loading alone changes nothing on disk.
    EXPECT_NE(home.Read("stelmar.ini").find("Printer=5"), std::string::npos);
    // The system file keeps these two widths under different key names, LineWidthHori and
    // LineWidthVer.
    s.CaliLineWidthHori = 2;
    s.CaliLineWidthVer = 3;
    EXPECT_TRUE(s.SaveParam());
    CIniFile file("stelmar.ini");
    const struct {
        const char* key;
        const char* value;
    } expected[] = {
        {"Language", "0"},         {"Printer", "0"},       {"PrinterIni", "0"},
        {"IsDebug", "1"},          {"IsZoom", "0"},        {"IsAutoMaskGen", "0"},
        {"OfflineDebugMode", "0"}, {"IsMakeLog", "0"},     {"VersionSwitch", "0"},
        {"IfShowMotinCtrl", "0"},  {"Turkey", "0"},        {"PreviewDir", "0"},
        {"FullCPUMode", "0"},      {"LineWidthHori", "2"}, {"LineWidthVer", "3"},
    };
    for (const auto& e : expected) EXPECT_EQ(file.GetString("SYSTEM", e.key), e.value) << e.key;
    // The lists come with the installation and are never written.
    EXPECT_EQ(file.GetString("SYSTEM_LIST", "PrinterList"), "P1&P2&P3");
}

// The instance is destroyed in between, so the values can come only from the file. Position 1
// survives because the list has two printers.
TEST_F(GlobalParamTest, SystemSettingsSurviveASaveAndLoad) {
    home.Write("stelmar.ini", IniText({"[SYSTEM]", "[SYSTEM_LIST]", "PrinterList=P1&P2"}));
    CGlobalParam& s = Store();
    s.Language = 2;
    s.Printer = 1;
    s.IsDebug = 1;
    s.OfflineDebugMode = 1;
    s.Turkey = 1;
    s.FullCPUMode = 1;
    EXPECT_TRUE(s.SaveSystemParam());
    CGlobalParam::DestroyInstance();
    const CGlobalParam& loaded = Store();
    EXPECT_EQ(loaded.Language, 2);
    EXPECT_EQ(loaded.Printer, 1);
    EXPECT_EQ(loaded.IsDebug, 1);
    EXPECT_EQ(loaded.OfflineDebugMode, 1);
    EXPECT_EQ(loaded.Turkey, 1);
    EXPECT_EQ(loaded.FullCPUMode, 1);
    EXPECT_EQ(loaded.CurrentPrinterName(), "P2");
}

// Store has already loaded once, so three loads in all must leave each entry in the lists just
// once.
TEST_F(GlobalParamTest, ReloadRefillsListsInsteadOfAppending) {
    home.Write("stelmar.ini",
               IniText({"[SYSTEM]", "[SYSTEM_LIST]", "LanguageList=CHS&ENG", "PrinterList=P1"}));
    CGlobalParam& s = Store();
    s.LoadParam();
    s.LoadParam();
    EXPECT_EQ(s.LanguageList, (Texts{"CHS", "ENG"}));
    EXPECT_EQ(s.PrinterList, (Texts{"P1"}));
    s.ClearLists();
    EXPECT_TRUE(s.LanguageList.empty());
    EXPECT_TRUE(s.PrinterList.empty());
    EXPECT_TRUE(s.ModelFileNames.empty());
}

// Scalars go to the section named after the printer and lists to that name with _LIST. Doubles get
// four decimals, while ints such as OriginY are written plain.
TEST_F(GlobalParamTest, OriginChoicesAreWrittenToThePrintersSections) {
    home.Write("cfg/m.ini", IniText({"[SYSTEM_LIST]", "PrinterList=P1", "[P1]", "FeatherMode=2"}));
    home.Write("stelmar.ini", IniText({"[SYSTEM]", "PrinterIni=m.ini"}));
    CGlobalParam& s = Store();
    s.OriginPos = 12.5;
    s.OriginPosY = -3;
    s.Feather.FeatherMode = 1;
    s.IfPrintWhite = 1;
    s.IsPrinted = {1, 0, 1};
    s.ZRNBeforePrintLengthRev = 0.25;
    s.OriginY = 7;
    EXPECT_TRUE(s.SaveOriginParams());
    CIniFile model("\\cfg\\m.ini");
    EXPECT_EQ(model.GetString("P1", "OriginPos"), "12.5000");
    EXPECT_EQ(model.GetString("P1", "OriginPosY"), "-3.0000");
    EXPECT_EQ(model.GetString("P1", "FeatherMode"), "1");  // replaced, not added twice
    EXPECT_EQ(model.GetString("P1", "IfPrintWhite"), "1");
    EXPECT_EQ(model.GetString("P1_LIST", "IsPrinted"), "1&0&1");
    EXPECT_EQ(model.GetString("P1", "ZRNBeforePrintLengthRev"), "0.2500");
    EXPECT_EQ(model.GetString("P1", "OriginY"), "7");
    // The raw text is searched because reading one value by its key would not reveal a second
    // line.
    EXPECT_EQ(home.Read("cfg/m.ini").find("feathermode"), std::string::npos);
    for (const char* key :
         {"FeatherBoostMode", "WhiteHeadPrintStyle", "CWCModeStyle", "CarriageSetPos",
          "ZRNBeforePrintLength", "TightenPaperLength", "Origin", "OriginX"}) {
        EXPECT_TRUE(model.HasKey("P1", key)) << key;
    }

    // An empty list writes an empty value.
    s.IsPrinted.clear();
    // The CIniFile opened before this save must answer with the new value.
    s.SaveOriginParams();
    EXPECT_TRUE(model.HasKey("P1_LIST", "IsPrinted"));
    EXPECT_EQ(model.GetString("P1_LIST", "IsPrinted"), "");
}

// With no printer there is no section name for the origin keys. They are left out, yet the call
// still writes the system keys and reports success.
TEST_F(GlobalParamTest, WithoutAPrinterOnlyTheSystemKeysAreWritten) {
    home.Write("stelmar.ini", IniText({"[SYSTEM]", "Language=1"}));
    CGlobalParam& s = Store();
    s.Language = 2;
    EXPECT_TRUE(s.SaveOriginParams());
    EXPECT_EQ(CIniFile("stelmar.ini").GetInt("SYSTEM", "Language", 0), 2);
    EXPECT_EQ(home.Read("stelmar.ini").find("OriginPos"), std::string::npos);
}

// Runs on the shipped files, so it fails when the default system file names a model file that cfg
// does not hold: the load would then set PrinterIni to 0.
TEST_F(GlobalParamTest, BundledConfigurationSelectsAnExistingModel) {
    const std::filesystem::path resources = std::filesystem::path(stelmar_test::SourceDir()) / "resources";
    std::filesystem::copy(resources / "default", home.Path());
    std::filesystem::copy(resources / "cfg", home.PathOf("cfg"));
    const CGlobalParam& s = Store();
    EXPECT_EQ(s.LanguageList, (Texts{"CHS", "ENG", "TUR"}));
    EXPECT_NE(s.PrinterIni, "0");
    EXPECT_EQ(CIniFile("stelmar.ini").GetString("SYSTEM", "PrinterIni"), s.PrinterIni);
    EXPECT_FALSE(s.CurrentPrinterName().empty());
}

// Spreads printers over the system file and two model files. Twin stands in both model files with
// different colour counts, so a test can tell which of the two was taken.
class PrinterChoiceTest : public StoreHome {
protected:
    // The base class must run first, since the files below go into the home folder it provides.
    void SetUp() override {
        StoreHome::SetUp();
        home.Write("stelmar.ini",
                   IniText({"[SYSTEM]", "PrinterIni=0", "Printer=0", "[SYSTEM_LIST]",
                            "PrinterList=X2000&-X&ABC", "[X2000]", "ColorNo=8", "WhiteColorNo=2",
                            "GroupNo=2", "WhiteHeadNo=4", "[-X]", "ColorNo=8", "GroupNo=1",
                            "HeadManufacturer=KM", "[ABC]", "ColorNo=10", "WhiteColorNo=2",
                            "PrinterSeries=Own", "OneDropVol=6pl"}));
        home.Write("cfg/a.ini",
                   IniText({"[SYSTEM_LIST]", "PrinterList=Twin&A_1", "[Twin]", "ColorNo=10",
                            "GroupNo=3", "[A_1]", "ColorNo=6", "WhiteColorNo=1"}));
        home.Write("cfg/b.ini",
                   IniText({"[SYSTEM_LIST]", "PrinterList=Twin", "[Twin]", "ColorNo=4"}));
    }
};

// Heads are ColorNo x GroupNo: 8 x 2 = 16, and 0 without a GroupNo. White colours count as one, so
// 8 with 2 white gives 8 - 2 + 1 = 7; without white, 10 gives 11 while 8 and 4 stay. A series not
// given comes from the name, X from X2000 and A from A_1. Positions start again at 0 in each file,
// and a name found twice is listed twice.
TEST_F(PrinterChoiceTest, ListsEveryPrinterOfEveryFile) {
    std::vector<PrinterModelInfo> entries;
    EXPECT_TRUE(Store().LoadPrinterList(entries));
    const struct {
        const char* name;
        const char* series;
        const char* maker;
        const char* drop;
        int colours;
        int heads;
        int white;
        const char* file;
        int position;
    } expected[] = {
        {"X2000", "X", "N/A", "N/A", 7, 16, 4, "0", 0},
        {"-X", "", "KM", "N/A", 8, 8, 0, "0", 1},
        {"ABC", "Own", "N/A", "6pl", 9, 0, 0, "0", 2},
        {"Twin", "", "N/A", "N/A", 11, 30, 0, "a.ini", 0},
        {"A_1", "A", "N/A", "N/A", 6, 0, 0, "a.ini", 1},
        {"Twin", "", "N/A", "N/A", 4, 0, 0, "b.ini", 0},
    };
    // A wrong count must stop the test here, because the loop indexes expected by the position in
    // entries.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        const PrinterModelInfo& e = entries[i];
        SCOPED_TRACE(e.PrinterName);
        EXPECT_EQ(e.PrinterName, expected[i].name);
        EXPECT_EQ(e.PrinterSeries, expected[i].series);
        EXPECT_EQ(e.HeadManufacturer, expected[i].maker);
        EXPECT_EQ(e.OneDropVol, expected[i].drop);
        EXPECT_EQ(e.ColorCount, expected[i].colours);
        EXPECT_EQ(e.HeadCount, expected[i].heads);
        EXPECT_EQ(e.WhiteHeadNo, expected[i].white);
        EXPECT_EQ(e.ModelFile, expected[i].file);
        EXPECT_EQ(e.Position, expected[i].position);
    }
}

// The argument is a position in the list in effect. The new choice is in the system file at once,
// without a separate save.
TEST_F(PrinterChoiceTest, SwitchWithinTheModelFile) {
    CGlobalParam& s = Store();
    EXPECT_TRUE(s.SwitchPrinter(2));
    EXPECT_EQ(s.CurrentPrinterName(), "ABC");
    EXPECT_EQ(CIniFile("stelmar.ini").GetInt("SYSTEM", "Printer", -1), 2);
}

// The search by name covers the other model files too and stops at a.ini, before b.ini. Model
// file, position and printer list change together, since a position means nothing without its
// list.
TEST_F(PrinterChoiceTest, SwitchToAPrinterOfAnotherModelFile) {
    CGlobalParam& s = Store();
    // The first printer of the name wins.
    EXPECT_TRUE(s.SwitchPrinterModel("Twin"));
    EXPECT_EQ(s.PrinterIni, "a.ini");
    EXPECT_EQ(s.Printer, 0);
    EXPECT_EQ(s.PrinterList, (Texts{"Twin", "A_1"}));
    CIniFile system("stelmar.ini");
    EXPECT_EQ(system.GetString("SYSTEM", "PrinterIni"), "a.ini");
    EXPECT_EQ(system.GetInt("SYSTEM", "Printer", -1), 0);

    EXPECT_TRUE(s.SwitchPrinterModel("A_1"));
    EXPECT_EQ(s.CurrentPrinterName(), "A_1");
    // An unknown name is refused and leaves both the printer and the model file as they were.
    EXPECT_FALSE(s.SwitchPrinterModel("Nobody"));
    EXPECT_EQ(s.CurrentPrinterName(), "A_1");
    EXPECT_EQ(s.PrinterIni, "a.ini");
}

}  // namespace
