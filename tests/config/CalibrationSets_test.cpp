// Named calibration sets in "Test/<printer>_CALI.ini": listing, loading,
// saving and deleting, the fill-up rules of a loaded set, and refused names.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "HeadCaliFixture.h"

namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

// Checks both sides of a set: the helpers open the ini file anew and read its raw text, while the
// store shows what loading made of it.
class CalibrationSetsTest : public HeadCaliTest {
protected:
    static constexpr const char* kFile = "Test/P_CALI.ini";

    // The lines are the whole content of the file; a second call in a test replaces what the first
    // one wrote.
    void WriteSets(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        home.Write(kFile, text);
    }
    // A missing key and a missing section both read as "", which the deletion tests use as the
    // sign that a set is gone.
    std::string SetValue(const std::string& set, const std::string& key) {
        CIniFile file(kFile);
        return file.GetString(set + "_TestParameters", key);
    }
    std::string ListValue() {
        CIniFile file(kFile);
        return file.GetString("CALISYS", "CaliList");
    }
    // Drops the result of LoadCaliList, since the list comes back empty when there is no file or
    // no name.
    Texts Names() {
        Texts names;
        store->LoadCaliList(names);
        return names;
    }
};

TEST_F(CalibrationSetsTest, NamesComeFromCaliListWithoutEmptyItems) {
    // A leftover entry shows that the caller's list is cleared even when the call fails.
    Texts names{"stale"};
    EXPECT_FALSE(store->LoadCaliList(names));  // no file yet
    EXPECT_TRUE(names.empty());
    WriteSets({"[CALISYS]", "CaliList=&PET&&Glass 5mm&"});
    EXPECT_TRUE(store->LoadCaliList(names));
    EXPECT_EQ(names, (Texts{"PET", "Glass 5mm"}));
    // A list of separators only holds no name, so it counts as a failure like a missing file.
    WriteSets({"[CALISYS]", "CaliList=&&"});
    EXPECT_FALSE(store->LoadCaliList(names));
}

TEST_F(CalibrationSetsTest, SavingAppendsNewNamesAndKeepsTheOrder) {
    SetCounts(1, 2);
    EXPECT_TRUE(store->SaveCaliSet("PET"));
    EXPECT_TRUE(store->SaveCaliSet("PVC"));
    EXPECT_TRUE(store->SaveCaliSet("PET"));  // already listed: list unchanged
    EXPECT_EQ(ListValue(), "PET&PVC");
    EXPECT_EQ(Names(), (Texts{"PET", "PVC"}));
    EXPECT_TRUE(std::filesystem::exists(home.PathOf(kFile)));
}

// An "&" parts lists or rows, a comma the values within one. Whole-bed steps get four decimals,
// but zero is written as a bare 0.
TEST_F(CalibrationSetsTest, ASetIsWrittenInItsOwnTextForms) {
    SetCounts(1, 2, 2, 1, 3);  // N = 2, C = 2, P = 3
    for (auto& list : store->HoriPositiveErr) list.clear();
    store->HoriPositiveErr[0] = {3, -1};
    store->HoriPositiveErr[1] = {0, 2};
    store->AjustForMmPerPulseY = -12;
    store->StepPass_FeatherLinesList = {0, 32, 64, 128, 255};
    store->StepPass = {10, 20};  // shorter than F x P: the rest is written as 0
    store->StepForWholeFlat = {0, 1.25, -2};
    store->VerErr = {4, -4};
    ASSERT_TRUE(store->SaveCaliSet("M"));
    EXPECT_EQ(SetValue("M", "AjustForMmPerPulseY"), "-12");
    // All 15 lists are written, the empty ones too, so there are 14 separators whatever C is.
    EXPECT_EQ(SetValue("M", "HoriPositiveErr"), "3,-1&0,2&&&&&&&&&&&&&");
    EXPECT_EQ(SetValue("M", "StepPass_FeatherLinesList"), "0&32&64&128&255");
    // Five feather lines by P = 3 give five rows of three; the two steps given fill the start of
    // the first row.
    EXPECT_EQ(SetValue("M", "StepPass"), "10,20,0&0,0,0&0,0,0&0,0,0&0,0,0");
    EXPECT_EQ(SetValue("M", "StepForWholeFlat"), "0&1.2500&-2.0000");
    EXPECT_EQ(SetValue("M", "VerErr"), "4&-4");
    // The section holds the 34 keys of a set and nothing of the model file.
    const std::string text = home.Read(kFile);
    EXPECT_NE(text.find("StepPassMicroRoller_CWKWC="), std::string::npos);
    // The line break in front keeps StepPass_FeatherLinesList, which belongs to a set, from
    // matching.
    EXPECT_EQ(text.find("\nFeatherLinesList="), std::string::npos);
    EXPECT_EQ(text.find("HoriTestHeightList"), std::string::npos);
}

// Nothing of the previous set survives: a key the set lacks gives zeros or defaults, not the old
// value. Horizontal tables end with C lists of N values and empty lists behind them, step tables
// with 5 x 3 = 15 values, whole-bed steps with 80.
TEST_F(CalibrationSetsTest, LoadingASetReplacesEveryCalibrationValueAndFillsItUp) {
    SetCounts(1, 2, 1, 1, 3);  // N = 2, C = 1, P = 3
    store->HeadHoleNo = 512;   // base 16
    WriteSets({"[CALISYS]", "CaliList=A", "[A_TestParameters]", "HoriPositiveErr=5",
               "StepPass=10,20", "StepForWholeFlat=1&2&3", "VerErr=7"});
    // List 3 lies beyond C = 1, so loading must empty it rather than fill it with zeros.
    store->HoriNagetiveErr[3] = {9, 9};  // a value of the previous set
    store->StepPassMicro = {1, 1, 1};
    store->AjustForMmPerPulseY = 5;
    ASSERT_TRUE(store->LoadCaliSet("A"));
    EXPECT_EQ(store->HoriPositiveErr[0], (Ints{5, 0}));
    EXPECT_EQ(store->HoriNagetiveErr[0], (Ints{0, 0}));
    for (int k = 1; k < 15; ++k) EXPECT_TRUE(store->HoriNagetiveErr[k].empty()) << k;
    EXPECT_EQ(store->HoriPositiveErr02_2bit[0], (Ints{0, 0}));
    EXPECT_EQ(store->AjustForMmPerPulseY, 0);
    // The default rows from base 16: 0, 2 x 16, 4 x 16, 8 x 16 and 16 x 16 - 1.
    EXPECT_EQ(store->StepPass_FeatherLinesList, (Ints{0, 32, 64, 128, 255}));
    ASSERT_EQ(store->StepPass.size(), 15u);
    EXPECT_EQ(store->StepPass[1], 20);
    EXPECT_EQ(store->StepPassMicro, Ints(15, 0));
    ASSERT_EQ(store->StepForWholeFlat.size(), 80u);
    EXPECT_EQ(store->StepForWholeFlat[2], 3.0);
    EXPECT_EQ(store->StepForWholeFlat[79], 0.0);
    EXPECT_EQ(store->VerErr, (Ints{7, 0}));
    EXPECT_TRUE(boxes.empty());
}

// The base of the default rows grows with groups and holes: 512 holes in one group give 16, 1024
// in each of two groups give 64, hence 128, 256, 512 and 1023. Given values replace the defaults
// from the front, so "40,80" leaves 64, 128 and 255 in place, and a sixth value is kept.
TEST_F(CalibrationSetsTest, StepRowsOfASetAreFilledUpFromTheHeadsAndFeatherLine) {
    const struct {
        int groups;
        int holes;
        int featherMode;
        const char* given;
        Ints rows;
    } cases[] = {
        {1, 512, 0, nullptr, {0, 32, 64, 128, 255}},
        {2, 1024, 0, nullptr, {0, 128, 256, 512, 1023}},
        {1, 512, 0, "40,80", {40, 80, 64, 128, 255}},
        {1, 512, 2, nullptr, {96, 32, 64, 128, 255}},  // entry 0: the current feather line
        {1, 512, 0, "1&2&3&4&5&6", {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SetCounts(c.groups, 1);
        store->HeadHoleNo = c.holes;
        store->Feather.FeatherMode = c.featherMode;
        // FeatherMode picks from this list: mode 2 gives the 96 of entry 0, mode 0 gives 0.
        store->Feather.FeatherLinesList = {0, 48, 96, 0};
        // HoriPositiveErr must be there, or the set would be refused before its step rows are
        // filled.
        std::vector<std::string> lines = {"[CALISYS]", "CaliList=A", "[A_TestParameters]",
                                          "HoriPositiveErr=1"};
        // With no given text the key is left out altogether, not written empty.
        if (c.given) lines.push_back(std::string("StepPass_FeatherLinesList=") + c.given);
        WriteSets(lines);
        ASSERT_TRUE(store->LoadCaliSet("A"));
        EXPECT_EQ(store->StepPass_FeatherLinesList, c.rows) << c.groups << " " << c.holes;
    }
}

// The eight values are dealt out N = 2 at a time, so the file's two groups of four become lists 0
// to 3. A set saved with other head counts is thus regrouped by the current ones.
TEST_F(CalibrationSetsTest, HorizontalValuesAreReadAsOneSequenceWhateverTheirGrouping) {
    SetCounts(1, 2, 2, 2);  // N = 2, C = 4
    WriteSets({"[CALISYS]", "CaliList=A", "[A_TestParameters]",
               "HoriPositiveErr=1,2,3,4&5,6,7,8&&&&&&&&&&&&&"});
    ASSERT_TRUE(store->LoadCaliSet("A"));
    EXPECT_EQ(store->HoriPositiveErr[0], (Ints{1, 2}));
    EXPECT_EQ(store->HoriPositiveErr[1], (Ints{3, 4}));
    EXPECT_EQ(store->HoriPositiveErr[2], (Ints{5, 6}));
    EXPECT_EQ(store->HoriPositiveErr[3], (Ints{7, 8}));
    EXPECT_TRUE(store->HoriPositiveErr[4].empty());

    WriteSets({"[CALISYS]", "CaliList=A", "[A_TestParameters]", "HoriPositiveErr=&&&"});
    ASSERT_TRUE(store->LoadCaliSet("A"));  // only separators: still a value, all zeros
    EXPECT_EQ(store->HoriPositiveErr[3], (Ints{0, 0}));
}

// HoriPositiveErr is looked for before anything is changed, so VerErr keeps its values. Only a
// listed set without that key brings a message; an unlisted name just returns false.
TEST_F(CalibrationSetsTest, SetsThatCannotBeLoadedLeaveTheStoreAsItWas) {
    SetCounts(1, 2);
    WriteSets({"[CALISYS]", "CaliList=Glass", "[Glass_TestParameters]", "HoriNagetiveErr=1,2",
               "[glass2_TestParameters]", "HoriPositiveErr=1"});
    store->VerErr = {3, 3};
    EXPECT_FALSE(store->LoadCaliSet("glass"));   // listed names compare exactly
    EXPECT_FALSE(store->LoadCaliSet("glass2"));  // a section without a listed name
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(store->LoadCaliSet("Glass"));  // no HoriPositiveErr
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "导入校准参数失败：指定的参数文件无有效参数！");
    EXPECT_EQ(store->VerErr, (Ints{3, 3}));
}

TEST_F(CalibrationSetsTest, SaveThenLoadGivesBackTheSet) {
    SetCounts(2, 2, 2, 2, 3);  // N = 4, C = 4, P = 3
    store->HeadHoleNo = 256;
    store->LoadCalibrationLists(Model({}, {"HoriPositiveErr01_2bit=1,2,3,4,5,6,7,8,9",
                                           "StepPass_FeatherLinesList=0,10,20,30,40",
                                           "StepPassRoller_CW=5,4,3,2,1", "VerErr=1&-1"}),
                                "P");
    // List 2 lies within C = 4; values in a list from 4 on would not come back from a load.
    store->HoriNagetiveErr[2] = {-4, -3, -2, -1};
    store->AjustForMmPerPulseY = 17;
    const CGlobalParam& s = *store;
    // The lambda reads the store at the time of the call, and make_tuple copies the tables, so the
    // saved tuple does not follow the changes made below.
    const auto snapshot = [&s] {
        return std::make_tuple(s.HoriPositiveErr, s.HoriNagetiveErr, s.HoriPositiveErr01_2bit,
                               s.StepPass_FeatherLinesList, s.StepPassRoller_CW, s.StepPass,
                               s.StepForWholeFlat, s.VerErr, s.AjustForMmPerPulseY);
    };
    store->StepForWholeFlat.resize(80);  // a set keeps 80 whole-bed steps
    const auto saved = snapshot();
    ASSERT_TRUE(store->SaveCaliSet("Round"));
    // Changed after saving, so that the comparison at the end can only hold if loading really
    // brings the values back.
    store->HoriNagetiveErr[2] = {0, 0, 0, 0};
    store->StepPassRoller_CW.assign(15, 9);
    store->AjustForMmPerPulseY = 0;
    ASSERT_TRUE(store->LoadCaliSet("Round"));
    EXPECT_EQ(snapshot(), saved);
}

// 15 x 32 values of five characters, with a separator between them, make 2879 characters. A cut at
// 2047 would lose the last lists, which is why list 14 is the one compared.
TEST_F(CalibrationSetsTest, ValuesLongerThanAnOldProfileBufferAreKeptWhole) {
    SetCounts(4, 8, 5, 3);  // 32 heads, 15 combinations
    for (int k = 0; k < 15; ++k) {
        store->HoriPositiveErr[k].assign(32, -1000 - k);
    }
    ASSERT_TRUE(store->SaveCaliSet("Big"));
    ASSERT_GT(SetValue("Big", "HoriPositiveErr").size(), 2047u);
    for (auto& list : store->HoriPositiveErr) list.clear();
    ASSERT_TRUE(store->LoadCaliSet("Big"));
    EXPECT_EQ(store->HoriPositiveErr[14], Ints(32, -1014));
}

TEST_F(CalibrationSetsTest, DeletingRemovesTheNameAndTheSection) {
    SetCounts(1, 1);
    store->SaveCaliSet("A");
    store->SaveCaliSet("B");
    EXPECT_TRUE(store->DeleteCaliSet("A"));
    EXPECT_EQ(ListValue(), "B");
    EXPECT_EQ(SetValue("A", "HoriPositiveErr"), "");
    EXPECT_FALSE(store->LoadCaliSet("A"));
    // A name that is not listed still has its section erased.
    WriteSets({"[CALISYS]", "CaliList=B", "[X_TestParameters]", "HoriPositiveErr=1"});
    EXPECT_TRUE(store->DeleteCaliSet("X"));
    EXPECT_EQ(ListValue(), "B");
    EXPECT_EQ(home.Read(kFile).find("X_TestParameters"), std::string::npos);
}

// Deleting has nothing to remove but still succeeds, and it creates the file.
TEST_F(CalibrationSetsTest, DeletingWithoutAFileLeavesAnEmptyList) {
    EXPECT_TRUE(store->DeleteCaliSet("A"));
    EXPECT_TRUE(home.Exists(kFile));
    EXPECT_EQ(ListValue(), "");
}

// An "&" would split the name in CaliList; brackets, "=", ";", line breaks and end blanks have a
// meaning of their own in ini text. A refused call must leave the file exactly as it was, hence
// the saved set and the comparison.
TEST_F(CalibrationSetsTest, NamesThatWouldBreakTheFileAreRefused) {
    SetCounts(1, 1);
    store->SaveCaliSet("Good");
    const std::string before = home.Read(kFile);
    for (const char* name : {"", "a&b", "[x", "x]", "k=v", "a;b", "tab\there", "line\nbreak",
                             " lead", "trail ", "\x7f"}) {
        boxes.clear();
        EXPECT_NE(CGlobalParam::CaliSetNameError(name), "") << name;
        EXPECT_FALSE(store->SaveCaliSet(name)) << name;
        EXPECT_FALSE(store->DeleteCaliSet(name)) << name;
        EXPECT_FALSE(store->LoadCaliSet(name)) << name;
        EXPECT_EQ(boxes.size(), 2u) << name;  // save and delete tell why
    }
    EXPECT_EQ(home.Read(kFile), before);
    // Blanks within a name, letters beyond ASCII, dots and round brackets are all allowed.
    for (const char* name : {"PET 0.5mm", "玻璃-3", "a_b.c(2)"}) {
        EXPECT_EQ(CGlobalParam::CaliSetNameError(name), "") << name;
    }
}

// Sets named by hand or by an older program: every listed name loads, saves
// and deletes, whatever the name check would say of it as a new name.
TEST_F(CalibrationSetsTest, EveryListedSetWorksWhateverItsName) {
    SetCounts(1, 2);
    const Texts odd = {"a;b", " lead", "trail ", "k=v", "tab\there", "[x"};
    std::string list;
    // The empty second line holds the place of CaliList, which is filled in once the loop has
    // joined the names.
    std::vector<std::string> lines = {"[CALISYS]", ""};
    for (std::size_t i = 0; i < odd.size(); ++i) {
        list += odd[i] + "&";
        lines.push_back("[" + odd[i] + "_TestParameters]");
        // The first value is the name's position plus 1, so loading the section of another name
        // would show.
        lines.push_back("HoriPositiveErr=" + std::to_string(i + 1) + ",7");
    }
    lines[1] = "CaliList=" + list;
    WriteSets(lines);
    for (std::size_t i = 0; i < odd.size(); ++i) {
        SCOPED_TRACE(odd[i]);
        // Makes sure the name would be refused as a new one; only its place in the list lets the
        // calls below through.
        ASSERT_NE(CGlobalParam::CaliSetNameError(odd[i]), "");
        store->HoriPositiveErr[0].clear();
        ASSERT_TRUE(store->LoadCaliSet(odd[i]));
        EXPECT_EQ(store->HoriPositiveErr[0], (Ints{static_cast<int>(i) + 1, 7}));
        // Saved again under its own name, it keeps its place and its section.
        store->HoriPositiveErr[0] = {9, 9};
        ASSERT_TRUE(store->SaveCaliSet(odd[i]));
        EXPECT_EQ(SetValue(odd[i], "HoriPositiveErr"), "9,9&&&&&&&&&&&&&&");
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Names(), odd);
    for (const std::string& name : odd) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(store->DeleteCaliSet(name));
        EXPECT_EQ(SetValue(name, "HoriPositiveErr"), "");
        EXPECT_FALSE(store->LoadCaliSet(name));
    }
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(boxes.empty());
    // A new set still needs a sound name.
    EXPECT_FALSE(store->SaveCaliSet("a;b"));
    // The same name worked above while it was listed. Its deletion took that away, so now the name
    // check applies and brings the message.
    EXPECT_EQ(boxes.size(), 1u);
}

// Names at the ends of the list keep their end blanks and quotes when the
// list is written again.
TEST_F(CalibrationSetsTest, TheListKeepsTheNamesAtItsEndsWhole) {
    SetCounts(1, 1);
    for (const Texts& names : {Texts{" lead", "trail "}, Texts{"\"q", "q\""}, Texts{"'x'"}}) {
        SCOPED_TRACE(names.front());
        home.Write(kFile, "");
        std::string list;
        for (const std::string& name : names) list += name + "&";
        // The outer quotes protect the value: reading takes off one pair of them and leaves the
        // blanks and quotes inside. The "&" behind the last name only adds an empty item, which is
        // dropped.
        WriteSets({"[CALISYS]", "CaliList=\"" + list + "\""});
        ASSERT_EQ(Names(), names);
        // Saving a listed name takes the list through a read and a write; a blank or quote lost
        // there would change the names read next.
        ASSERT_TRUE(store->SaveCaliSet(names.back()));
        EXPECT_EQ(Names(), names);
        EXPECT_TRUE(store->LoadCaliSet(names.back()));
    }
    EXPECT_TRUE(boxes.empty());
}

// Names that differ only in blanks at the start name one section: deleting
// one keeps the section of the other.
TEST_F(CalibrationSetsTest, ListedNamesOfOneSectionKeepItForTheOther) {
    SetCounts(1, 1);
    WriteSets({"[CALISYS]", "CaliList=PET& PET", "[PET_TestParameters]", "HoriPositiveErr=4"});
    // Both names lead to the section PET, because blanks at the start of a section name are
    // ignored. Only the list entry may go while "PET" still needs the section.
    ASSERT_TRUE(store->DeleteCaliSet(" PET"));
    EXPECT_EQ(ListValue(), "PET");
    EXPECT_EQ(SetValue("PET", "HoriPositiveErr"), "4");
}

// The ini file finds sections without regard to case, while the list compares names exactly.
// Saving "GLASS" would therefore overwrite the values of "Glass", so it is refused with a message.
TEST_F(CalibrationSetsTest, NamesDifferingOnlyInCaseNeverShareASection) {
    SetCounts(1, 1);
    store->HoriPositiveErr[0] = {4};
    store->SaveCaliSet("Glass");
    boxes.clear();
    EXPECT_FALSE(store->SaveCaliSet("GLASS"));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(ListValue(), "Glass");
    // Deleting the other spelling keeps the listed set's values.
    EXPECT_TRUE(store->DeleteCaliSet("glass"));
    EXPECT_EQ(ListValue(), "Glass");
    EXPECT_EQ(SetValue("Glass", "HoriPositiveErr"), "4&&&&&&&&&&&&&&");
}

TEST_F(CalibrationSetsTest, PrinterNamesLoseTheirPathSeparators) {
    home.Write("stelmar.ini",
               IniText({"[SYSTEM]", "PrinterIni=0", "[SYSTEM_LIST]", "PrinterList=../x/y\\z"}));
    store->LoadParam();
    // Both kinds of slash are dropped and the dots stay: "../x/y\z" becomes "..xyz", one file name
    // within Test instead of a path leading out of it.
    EXPECT_EQ(store->CaliSetFileName(), "Test/..xyz_CALI.ini");
    store->SaveCaliSet("A");
    EXPECT_TRUE(home.Exists("Test/..xyz_CALI.ini"));

    home.Write("stelmar.ini", IniText({"[SYSTEM]", "PrinterIni=0"}));
    // Without a printer the file name is empty, and listing, saving and deleting each return
    // false.
    store->LoadParam();  // no printer: no file to work on
    EXPECT_EQ(store->CaliSetFileName(), "");
    Texts names;
    EXPECT_FALSE(store->LoadCaliList(names));
    EXPECT_FALSE(store->SaveCaliSet("A"));
    EXPECT_FALSE(store->DeleteCaliSet("A"));
}

}  // namespace
