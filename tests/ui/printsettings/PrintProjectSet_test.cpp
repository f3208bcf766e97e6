/*
 * Runs the set of print projects against a real PrintSetProjects.ini in the test's own program
 * folder, checking how it loads, renumbers and saves projects and what applying one does to the
 * store. Instance reads the file when it makes the set, so a test writes the file before that
 * call. A later change to the file shows only after the set has been released or its store
 * destroyed.
 */
#include "ui/printsettings/PrintProjectSet.h"

#include <fstream>
#include <vector>

#include "PrintSettingsTestSupport.h"
#include "platform/IniProfile.h"
#include "platform/ProgramFolder.h"

namespace {

using stelmar_test::StoreTest;

class PrintProjectSetTest : public StoreTest {
protected:
    // The set and the lamp mode sender are static and would carry over into the next test. One
    // test's sender captures a local vector by reference, which no longer exists by now.
    ~PrintProjectSetTest() override {
        PrintProjectSet::ReleaseInstance();
        PrintProjectSet::SetLampModeSender({});
    }

    void WriteFile(const std::string& text) {
        std::ofstream(platform::ProgramPath("PrintSetProjects.ini")) << text;
    }
    std::string Read(const std::string& key) {
        return platform::ReadIniValue(platform::ProgramPath("PrintSetProjects.ini"), "SetProject", key)
            .value_or("<none>");
    }
};

// The count says 2 while three projects are written, and the default 7 lies beyond both. Loading
// must stop before Ghost and pull the default back to the last index, 1.
constexpr char kThreeProjects[] =
    "[SetProject]\r\nTotalProjectNum=2\r\nDefaultProjectNum=7\r\n"
    "Name0=Fast\r\nUVlight0=1\r\nPrintResolution0=2\r\nWetherSingleWay0=1\r\nWetherNegtive0=0\r\n"
    "PrintSpeed0=1\r\nWetherFeather0=1\r\nFeatherLineNum0=100\r\nPrintWhite0=1\r\n"
    "WhiteDataSource0=1\r\nWhitePrintMode0=3\r\n"
    "Name1=Fine\r\nUVlight1=x\r\nPrintSpeed1=2\r\n"
    "Name2=Ghost\r\nPrintSpeed2=9\r\n";

TEST_F(PrintProjectSetTest, LoadsTheCountedProjectsAndLimitsTheDefault) {
    WriteFile(kThreeProjects);
    PrintProjectSet* set = PrintProjectSet::Instance();
    ASSERT_EQ(set->GetCount(), 2);
    const OnePrintSet first = set->GetProject(0);
    EXPECT_EQ(first.Name, "Fast");
    EXPECT_EQ(first.UVlight, 1);
    EXPECT_EQ(first.FeatherLineNum, 100);
    EXPECT_EQ(first.WhitePrintMode, 3);
    EXPECT_EQ(set->GetProject(1).UVlight, 0);  // not a number
    EXPECT_EQ(set->GetProject(1).PrintSpeed, 2);
    EXPECT_EQ(set->GetDefaultProject(), 1);
    std::string name = "keep";
    // Index 5 is outside the list, so the caller's string keeps what it held.
    set->GetProjectName(5, name);
    EXPECT_EQ(name, "keep");

    // The second project moves to index 0 after the first removal, so the same call empties the
    // list; an empty list has the default -1.
    set->RemoveProject(0);
    set->RemoveProject(0);
    EXPECT_EQ(set->GetDefaultProject(), -1);
}

TEST_F(PrintProjectSetTest, RemovingRenumbersTheKeysAndLeavesTheOldOnes) {
    WriteFile(
        "[SetProject]\r\nTotalProjectNum=3\r\nName0=A\r\nName1=B\r\nPrintSpeed1=1\r\n"
        "Name2=C\r\nPrintSpeed2=2\r\n");
    PrintProjectSet* set = PrintProjectSet::Instance();
    set->RemoveProject(0);
    // B moves from index 1 to 0 and takes its speed 1 along; C moves from 2 to 1.
    ASSERT_TRUE(set->Save());
    EXPECT_EQ(Read("TotalProjectNum"), "2");
    EXPECT_EQ(Read("Name0"), "B");
    EXPECT_EQ(Read("PrintSpeed0"), "1");
    EXPECT_EQ(Read("Name1"), "C");
    // The file above had no such key: saving writes the field even when it was never loaded, here
    // as 0.
    EXPECT_EQ(Read("WhitePrintMode1"), "0");
    EXPECT_EQ(Read("Name2"), "C");  // beyond the count, ignored on loading
    // Forces a fresh read, which shows that the leftover Name2 does not bring a third project
    // back.
    PrintProjectSet::ReleaseInstance();
    EXPECT_EQ(PrintProjectSet::Instance()->GetCount(), 2);
}

// The set is made from the store and its program folder: it ends with the
// store, so that a store read again (another program folder) gets a set read
// again, and the set never writes into a store that is gone.
TEST_F(PrintProjectSetTest, TheSetEndsWithTheStoreItWasMadeFrom) {
    WriteFile(kThreeProjects);
    ASSERT_EQ(PrintProjectSet::Instance()->GetCount(), 2);
    WriteFile("[SetProject]\r\nTotalProjectNum=1\r\nName0=Only\r\nPrintSpeed0=2\r\n");
    // Ends the set as well, so the next Instance reads the one-project file. The fixture's pointer
    // must be fetched again, since the old store is gone.
    CGlobalParam::DestroyInstance();
    param = CGlobalParam::GetInstance();
    PrintProjectSet* set = PrintProjectSet::Instance();
    ASSERT_EQ(set->GetCount(), 1);
    set->ApplyProject(0);
    EXPECT_EQ(param->Speed, 2);
}

TEST_F(PrintProjectSetTest, ApplyingSetsTheStoreSendsTheLampModeAndSaves) {
    WriteFile(kThreeProjects);
    std::vector<int> sent;
    PrintProjectSet::SetLampModeSender([&](int mode) { sent.push_back(mode); });
    // With 180 holes and one group the limit is 90 lines, so the project's 100 are cut to 90.
    // Entry 0 of the list stays 0.
    param->HeadHoleNo = 180;
    param->GroupNo = 1;
    param->Feather.FeatherLinesList = {0, 7, 8, 9};
    PrintProjectSet* set = PrintProjectSet::Instance();
    set->ApplyProject(0);
    EXPECT_EQ(sent, std::vector<int>{1});
    EXPECT_EQ(param->UvLightDoor, 1);
    EXPECT_EQ(param->PrintTypeID, 2);
    EXPECT_EQ(param->Direction, 1);
    EXPECT_EQ(param->Speed, 1);
    EXPECT_EQ(param->Feather.FeatherMode, 1);
    // The count, kept to the heads' half, is the operator's own preset's,
    // every feathering mode's, as a page stores it.
    EXPECT_EQ(param->Feather.FeatherLinesList, (std::vector<int>{0, 90, 90, 90}));
    EXPECT_EQ(param->IfPrintWhite, 1);
    EXPECT_EQ(param->WhiteHeadDataSource, 1);
    EXPECT_EQ(param->WhiteHeadPrintStyle, 3);
    CGlobalParam::DestroyInstance();
    param = CGlobalParam::GetInstance();
    EXPECT_EQ(param->Speed, 1);  // saved

    // The set ended with the store it was made from.
    set = PrintProjectSet::Instance();
    // Two projects have the indexes 0 and 1, so 2 is just past the end; neither call may send a
    // lamp mode.
    set->ApplyProject(2);
    set->ApplyProject(-1);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(PrintProjectSetTest, AFeatherModeOutsideItsRangeLeavesTheFeatheringAlone) {
    PrintProjectSet* set = PrintProjectSet::Instance();
    OnePrintSet wild;
    wild.Name = "wild";
    // The list below has entries for modes 0 to 3 only. Mode 7 skips the feathering, its line
    // count 5 included, while the speed is still applied.
    wild.WetherFeather = 7;
    wild.FeatherLineNum = 5;
    wild.PrintSpeed = 2;
    ASSERT_TRUE(set->AddProject(wild));
    param->Feather.FeatherMode = 1;
    param->Feather.FeatherLinesList = {0, 1, 2, 3};
    set->ApplyProject(0);
    EXPECT_EQ(param->Feather.FeatherLinesList, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(param->Feather.FeatherMode, 1);
    EXPECT_EQ(param->Speed, 2);
}

TEST_F(PrintProjectSetTest, OutsideTheListTheCurrentSettingsAreTheProject) {
    param->PrintTypeID = 3;
    param->Speed = 1;
    param->Feather.FeatherMode = 2;
    // The list is indexed by the feather mode, so mode 2 gives the project 6 lines.
    param->Feather.FeatherLinesList = {0, 4, 6, 8};
    param->UvLightDoor = 5;
    const OnePrintSet current = PrintProjectSet::Instance()->GetProject(-1);
    EXPECT_EQ(current.Name, "");
    EXPECT_EQ(current.UVlight, 0);
    EXPECT_EQ(current.PrintResolution, 3);
    EXPECT_EQ(current.PrintSpeed, 1);
    EXPECT_EQ(current.FeatherLineNum, 6);
}

TEST_F(PrintProjectSetTest, NamesWithControlCharactersAreRefused) {
    PrintProjectSet* set = PrintProjectSet::Instance();
    OnePrintSet bad;
    // The INI file keeps one key to a line, so a line break inside a name would split its entry.
    bad.Name = "two\nlines";
    EXPECT_FALSE(set->AddProject(bad));
    bad.Name = "ok";
    ASSERT_TRUE(set->AddProject(bad));
    bad.Name = "x\r";
    EXPECT_FALSE(set->SetProject(0, bad));
    EXPECT_EQ(set->GetProject(0).Name, "ok");
    EXPECT_FALSE(set->SetProject(1, bad));
}

}  // namespace
