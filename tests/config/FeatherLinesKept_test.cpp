// A model file whose feather lines its heads cannot hold (the heads changed
// to fewer nozzles, the lines kept): the load keeps the lines on the heads
// for printing, and the file keeps its own until the operator stores
// feather lines. Every save of the store that is no such store leaves the
// file's FeatherLinesList as it was; saves of nothing changed leave the
// whole file byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "StoreHome.h"
#include "TestPaths.h"
#include "TextFiles.h"
#include "config/CIniFile.h"
#include "platform/MessageBox.h"

namespace {

namespace fs = std::filesystem;

using Ints = std::vector<int>;

constexpr const char* kSample = "KM1024i_8C.ini";
constexpr const char* kModel = "cfg/KM1024i_8C.ini";
constexpr const char* kOther = "KM1024i_6C2W_VerOffset.ini";

// `key=` followed by anything up to the line's end, replaced by `key=value`.
void SetLine(std::string& text, const std::string& key, const std::string& value) {
    const std::string at = "\n" + key + "=";
    const std::size_t from = text.find(at);
    ASSERT_NE(from, std::string::npos) << key;
    const std::size_t start = from + at.size();
    text.replace(start, text.find_first_of("\r\n", start) - start, value);
}

// The value of a key in the file's text as it stands ("" when missing).
std::string LineValue(const std::string& text, const std::string& key) {
    const std::string at = "\n" + key + "=";
    const std::size_t from = text.find(at);
    if (from == std::string::npos) return "";
    const std::size_t start = from + at.size();
    return text.substr(start, text.find_first_of("\r\n", start) - start);
}

// The sample model as an operator changed it: heads of 128 nozzles (64
// feather lines each group, 128 over the two), feather lines as shipped.
class FeatherLinesKeptTest : public StoreHome {
protected:
    void SetUp() override {
        StoreHome::SetUp();
        previous = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                boxes.push_back(text);
                return platform::IDOK;
            });
        const fs::path samples = fs::path(stelmar_test::SourceDir()) / "resources/cfg";
        std::string text = stelmar_test::ReadFileBytes(samples / kSample);
        SetLine(text, "HeadHoleNo", "128");
        changed = text;
        home.Write(kModel, text);
        home.Write(std::string("cfg/") + kOther, stelmar_test::ReadFileBytes(samples / kOther));
        home.Write("stelmar.ini", IniText({"[SYSTEM]", "Language=0", "Printer=0",
                                           "PrinterIni=" + std::string(kSample)}));
    }
    void TearDown() override {
        StoreHome::TearDown();
        platform::SetMessageBoxHandler(previous);
    }
    void UseLines(const std::string& lines) {
        std::string text = changed;
        SetLine(text, "FeatherLinesList", lines);
        home.Write(kModel, text);
    }
    std::string Model() { return stelmar_test::ReadFileBytes(home.PathOf(kModel)); }

    platform::MessageBoxHandler previous;
    std::vector<std::string> boxes;
    std::string changed;  // the model file as the operator left it
};

TEST_F(FeatherLinesKeptTest, TheHeadsPrintWithTheKeptLinesWhileTheFileKeepsItsOwn) {
    const std::string before = Model();
    ASSERT_EQ(LineValue(before, "FeatherLinesList"), "0,512,512");
    CGlobalParam& s = Store();
    ASSERT_EQ(s.MaxFeatherLines(), 128);
    EXPECT_EQ(s.Feather.FeatherLinesList, (Ints{0, 128, 128, 0}));
    ASSERT_NE(s.FeatherLinesFileText(), nullptr);
    EXPECT_EQ(*s.FeatherLinesFileText(), "0,512,512");
    s.SaveParam();
    EXPECT_EQ(stelmar_test::ChangedLines(before, Model()), "") << "a save of nothing changed leaves the file byte for byte";
    EXPECT_EQ(s.Feather.FeatherLinesList, (Ints{0, 128, 128, 0})) << "the heads still print with the kept lines";
}

// Every road of the store that writes the model file, with nothing stored by
// the operator: the file's FeatherLinesList keeps its text. Roads that change
// another key (a toolbar box, a calibration save) change that key alone.
TEST_F(FeatherLinesKeptTest, EverySaveRoadLeavesTheFilesOwnLines) {
    struct Road {
        const char* name;
        std::function<void(CGlobalParam&)> run;
        std::vector<std::pair<std::string, std::string>> changed;  // key, value written
    };
    const Road roads[] = {
        // Toolbar boxes, carriage height, stations, language, hot folder,
        // driver jobs, machine and calibration dialogs, the status thread.
        {"SaveParam", [](CGlobalParam& s) { s.SaveParam(); }, {}},
        // Flatbed and roll boxes, the settings sheets after a store.
        {"SaveBoardParam and SaveParam",
         [](CGlobalParam& s) {
             s.SaveBoardParam();
             s.SaveParam();
         },
         {}},
        // The value pane and the print setup's control pane.
        {"SaveOriginParams", [](CGlobalParam& s) { s.SaveOriginParams(); }, {}},
        // A test print: the white style cleared around the pattern.
        {"test print",
         [](CGlobalParam& s) {
             const int style = s.WhiteHeadPrintStyle;
             s.WhiteHeadPrintStyle = 0;
             s.SaveParam();
             s.WhiteHeadPrintStyle = style;
             s.SaveParam();
         },
         {}},
        // A dialog closed: the store read again and saved.
        {"reload then SaveParam",
         [](CGlobalParam& s) {
             s.ClearLists();
             s.LoadParam();
             s.SaveParam();
         },
         {}},
        // The calibration workbench's save into a set and into the model file.
        {"SaveCaliSet then SaveParam",
         [](CGlobalParam& s) {
             s.SaveCaliSet("PET");
             s.SaveParam();
         },
         {}},
        {"colour bar box",
         [](CGlobalParam& s) {
             s.Strip = s.Strip == 0 ? 1 : 0;
             s.SaveParam();
         },
         {{"Strip", ""}}},
        {"feather mode of the value pane",
         [](CGlobalParam& s) {
             s.Feather.FeatherMode = 2;
             s.SaveOriginParams();
         },
         {{"FeatherMode", "2"}}},
        // Another model chosen: the model in use is saved first.
        {"SwitchPrinterModel", [](CGlobalParam& s) { ASSERT_TRUE(s.SwitchPrinterModel("ST2513-KM1024i-VO")); }, {}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        CGlobalParam::DestroyInstance();
        home.Write("stelmar.ini", IniText({"[SYSTEM]", "Language=0", "Printer=0",
                                           "PrinterIni=" + std::string(kSample)}));
        home.Write(kModel, changed);
        std::string expected = changed;
        CGlobalParam& s = Store();
        ASSERT_EQ(s.Feather.FeatherLinesList, (Ints{0, 128, 128, 0}));
        for (const auto& [key, value] : road.changed) {
            const std::string now = LineValue(expected, key);
            SetLine(expected, key, value.empty() ? (now == "0" ? "1" : "0") : value);
        }
        road.run(s);
        const std::string after = Model();
        EXPECT_EQ(LineValue(after, "FeatherLinesList"), "0,512,512");
        EXPECT_EQ(stelmar_test::ChangedLines(expected, after), "");
    }
}

// The lines the heads hold are written once they are stored: by the operator
// as the page shows them, or changed by another road (a preset, a print
// project). A fourth entry off the heads goes back as the file has it.
TEST_F(FeatherLinesKeptTest, StoredLinesAreWrittenAsTheStoreHoldsThem) {
    struct Case {
        const char* file;
        std::function<void(CGlobalParam&)> store;
        const char* written;
    };
    const Case cases[] = {
        {"0,512,512", [](CGlobalParam& s) { s.FeatherLinesStored(); }, "0,128,128"},
        {"0,512,512", [](CGlobalParam& s) { s.Feather.FeatherLinesList[1] = 100; }, "0,100,128"},
        {"0,512,512",
         [](CGlobalParam& s) {
             s.FeatherLinesStored();
             s.Feather.FeatherLinesList[1] = 100;
         },
         "0,100,128"},
        {"0,64,64,129", [](CGlobalParam&) {}, "0,64,64,129"},
        {"0,64,64,129", [](CGlobalParam& s) { s.FeatherLinesStored(); }, "0,64,64"},
        // Lines the heads hold are written as the store holds them, as ever.
        {"0,100,50", [](CGlobalParam&) {}, "0,100,50"},
        {"0,100,50", [](CGlobalParam& s) { s.Feather.FeatherLinesList[2] = 60; }, "0,100,60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.written);
        CGlobalParam::DestroyInstance();
        UseLines(c.file);
        CGlobalParam& s = Store();
        c.store(s);
        s.SaveParam();
        EXPECT_EQ(LineValue(Model(), "FeatherLinesList"), c.written);
    }
}

}  // namespace
