// Saving the printer model file: which keys each saver writes, where, in
// which order and in which text form, and the values a save computes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ModelFixture.h"

namespace {

using Texts = std::vector<std::string>;

// Each test loads a small model into the store, may change some members, runs savers and judges
// the result mainly by the written file. SaveInto turns a Saver value into the matching call of
// the store and hands back its result. KeysOf scans the raw text for the key names of a section in
// file order, while Out looks up one value through CIniFile. The in-place test saves into the
// loaded model file itself instead of cfg/out.ini.
class ModelSaveTest : public ModelFileTest {
protected:
    enum class Saver { Printer, Hardware, List };

    // Saves into a new file "cfg/out.ini"; gives the saver's result.
    bool SaveInto(CGlobalParam& store, Saver saver) {
        // Create matters only while the file is missing. An existing cfg/out.ini keeps its keys,
        // so savers run one after another fill the same file, and a test that counts keys must
        // empty it in between.
        CIniFile out("cfg/out.ini", CIniFile::IfMissing::Create);
        switch (saver) {
            case Saver::Printer:
                return store.SavePrinterParam(out);
            case Saver::Hardware:
                return store.SaveHardwareParam(out);
            case Saver::List:
                return store.SaveListParam(out);
        }
        // No enumerator gets here; the line gives the function a result on the path after the
        // switch.
        return false;
    }

    // The keys of a section of "cfg/out.ini" as they stand in the text.
    Texts KeysOf(const std::string& section) {
        std::istringstream text(home.Read("cfg/out.ini"));
        Texts keys;
        std::string line;
        bool inside = false;
        while (std::getline(text, line)) {
            // getline cuts at the line feed only, so a CRLF line still ends in a carriage return.
            // Left in place, it would keep "[P]" from ever matching below.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line.front() == '[') {
                // The whole line must match, so "[P_LIST]" does not count as section P, and the
                // next header of another section ends the collecting.
                inside = line == "[" + section + "]";
            } else if (inside && line.find('=') != std::string::npos) {
                // Cuts at the first equals sign, so a value may contain further ones.
                keys.push_back(line.substr(0, line.find('=')));
            }
        }
        return keys;
    }

    std::string Out(const std::string& section, const std::string& key) {
        CIniFile out("cfg/out.ini");
        return out.GetString(section, key);
    }
};

TEST_F(ModelSaveTest, EachSaverWritesItsOwnKeysInItsOrder) {
    CGlobalParam& store = Load({});
    ASSERT_TRUE(SaveInto(store, Saver::Printer));
    const Texts printer = KeysOf("P");
    const Texts list = KeysOf("P_LIST");
    // ASSERT and not EXPECT, because the indexes below run up to 316 and 42 and would read past
    // the end of shorter lists.
    ASSERT_EQ(printer.size(), 317u);
    ASSERT_EQ(list.size(), 43u);
    // Fixed positions pin the order without listing all the names. A key added to a saver changes
    // the count and moves every index after it.
    EXPECT_EQ(printer[0], "Mask2TimesThickness");
    EXPECT_EQ(printer[116], "OriginPos");
    EXPECT_EQ(printer[153], "IfPrintWhite");
    EXPECT_EQ(printer[301], "CaliLineWidthVer");
    EXPECT_EQ(printer[302], "WhiteStepCheckType");
    EXPECT_EQ(printer[316], "NewTestPicNotUse");
    EXPECT_EQ(list[0], "TightenPaperList");
    EXPECT_EQ(list[17], "Temperature");
    EXPECT_EQ(list[42], "TaskGapHoriList");

    // The printer and hardware savers share section [P]; without emptying the file the 33 hardware
    // keys would be counted together with the printer keys.
    home.Write("cfg/out.ini", "");
    ASSERT_TRUE(SaveInto(store, Saver::Hardware));
    const Texts hardware = KeysOf("P");
    ASSERT_EQ(hardware.size(), 33u);
    EXPECT_EQ(hardware.front(), "PrintVer");
    EXPECT_EQ(hardware[6], "OutputInterface");
    EXPECT_EQ(hardware.back(), "UVVersion");
    EXPECT_TRUE(KeysOf("P_LIST").empty());

    home.Write("cfg/out.ini", "");
    ASSERT_TRUE(SaveInto(store, Saver::List));
    const Texts lists = KeysOf("P_LIST");
    ASSERT_EQ(lists.size(), 32u);
    EXPECT_EQ(lists.front(), "PaperPosList");
    EXPECT_EQ(lists[5], "ResolutionList");
    EXPECT_EQ(lists[6], "SpeedList");
    // The 1-bit speed lists are written under the spelling they have always had.
    EXPECT_EQ(lists[23], "ToTalSpeedList");
    EXPECT_EQ(lists.back(), "VerOffset");
    EXPECT_TRUE(KeysOf("P").empty());
}

TEST_F(ModelSaveTest, ValuesAreWrittenInTheFormTheLoaderReads) {
    CGlobalParam& store = Load(
        {"OriginPosZ=12.34567", "OriginPosZ02=0", "WhiteShrinkLeft=1.5", "AdjustLeft=-5",
         "TypesetStyle=-1", "OutputInterface=UV_PCIE_V3"},
        {"StripWidthList=5,-3", "ResolutionList=720*600&1440*1200", "TotalSpeedList=3,2&5",
         "HoriPrintResolutionList=720&1440", "PrintTypeParamList=1,0,0", "InkLevelValidList="});
    // Set on the store because the loaded lines leave them out; MmPerPulseY stays unset to show
    // the bare zero beside 0.0254000000.
    store.MmPerPulseX = 0.0254;
    store.RealPrinterResolution = 720;
    ASSERT_TRUE(SaveInto(store, Saver::Printer));
    ASSERT_TRUE(SaveInto(store, Saver::Hardware));
    ASSERT_TRUE(SaveInto(store, Saver::List));

    // 12.34567 is rounded to four decimals, 12.3457. OriginPosZ02 keeps its decimals at zero,
    // while WhiteShrinkRight is a bare 0.
    const std::pair<const char*, const char*> printerValues[] = {
        {"OriginPosZ", "12.3457"},
        {"OriginPosZ02", "0.0000"},
        {"WhiteShrinkLeft", "1.50"},
        {"WhiteShrinkRight", "0"},
        {"AdjustLeft", "-5"},
        {"TypesetStyle", "-1"},
        {"MmPerPulseX", "0.0254000000"},
        {"MmPerPulseY", "0"},
        {"RealPrinterResolution", "720.0000"},
        {"OutputInterface", "UV_PCIE_V3"},
        {"AutoDetectFilePrintPath", "C:\\"},
        {"PurgeAlternation", "0"},
    };
    for (const auto& [key, value] : printerValues) EXPECT_EQ(Out("P", key), value) << key;

    // The written separator need not be the one that was read: StripWidthList comes in as 5,-3 and
    // goes out as 5&-3, but the comma in TotalSpeedList=3,2&5 is kept.
    const std::pair<const char*, const char*> listValues[] = {
        {"StripWidthList", "5&-3"},  {"ResolutionList", "720*600&1440*1200"},
        {"TotalSpeedList", "3,2&5"}, {"SpeedList", "5"},
        {"InkLevelValidList", ""},
    };
    for (const auto& [key, value] : listValues) EXPECT_EQ(Out("P_LIST", key), value) << key;
    // Looks at the raw text, since an empty list must still leave its key on a line of its own
    // with nothing after the equals sign.
    EXPECT_NE(home.Read("cfg/out.ini").find("\r\nInkLevelValidList=\r\n"), std::string::npos);
}

TEST_F(ModelSaveTest, WhiteIsNotSavedForAMachineWithoutWhiteChannels) {
    CGlobalParam& store =
        Load({"WhiteColorNo=2", "IfPrintWhite=1", "PassCoverNumForColor=3", "PassCoverNum=5"});
    ASSERT_TRUE(SaveInto(store, Saver::Printer));
    EXPECT_EQ(Out("P", "IfPrintWhite"), "1");
    EXPECT_EQ(Out("P", "PassCoverNum"), "5");

    // Without white channels the save changes IfPrintWhite in the store as well as in the file.
    // PassCoverNum differs: the file gets the 3 of PassCoverNumForColor, and the store keeps its
    // 5.
    store.WhiteColorNo = 0;
    ASSERT_TRUE(SaveInto(store, Saver::Printer));
    EXPECT_EQ(Out("P", "IfPrintWhite"), "0");
    EXPECT_EQ(store.IfPrintWhite, 0);
    EXPECT_EQ(Out("P", "PassCoverNum"), "3");
    EXPECT_EQ(store.PassCoverNum, 5);
}

TEST_F(ModelSaveTest, TheOriginOfTheRollerOrTableInUseFollowsTheOrigin) {
    // With RollerFlatMode=1 the roller is in use, so the save copies OriginPos into the roller's
    // origin, in the store too, and leaves the table's 20 alone.
    CGlobalParam& store = Load({"RollerFlatIfInstall=1", "RollerFlatMode=1",
                                "RollerFlat_RollerOriginPosX=10", "RollerFlat_FlatOriginPosX=20"});
    store.OriginPos = 250.5;
    ASSERT_TRUE(SaveInto(store, Saver::Printer));
    EXPECT_EQ(Out("P", "OriginPos"), "250.5000");
    EXPECT_EQ(Out("P", "RollerFlat_RollerOriginPosX"), "250.5000");
    EXPECT_EQ(Out("P", "RollerFlat_FlatOriginPosX"), "20.0000");
    EXPECT_DOUBLE_EQ(store.RollerFlat_RollerOriginPosX, 250.5);

    // With the unit not installed nothing follows any more: OriginPos is now 99, but the roller
    // origin keeps the 250.5 that the first save put into the store.
    store.RollerFlatIfInstall = 0;
    store.OriginPos = 99;
    ASSERT_TRUE(SaveInto(store, Saver::Printer));
    EXPECT_EQ(Out("P", "RollerFlat_RollerOriginPosX"), "250.5000");
}

TEST_F(ModelSaveTest, SavedKeysReplaceTheirValuesInPlace) {
    // Unknown is a key the savers do not write, so it must survive. TotalSpeedList is spelled here
    // unlike the saver's ToTalSpeedList, so the save has to find the existing line regardless of
    // case and keep its spelling.
    CGlobalParam& store = Load({"Speed=3", "Unknown=kept"}, {"TotalSpeedList=9"});
    store.Speed = 4;
    CIniFile model("cfg/m.ini");
    ASSERT_TRUE(store.SavePrinterParam(model));
    ASSERT_TRUE(store.SaveListParam(model));
    const std::string text = home.Read("cfg/m.ini");
    // Matching three lines in a row proves that Speed changed where it stood and that new keys did
    // not land between it and Unknown.
    EXPECT_NE(text.find("[P]\r\nSpeed=4\r\nUnknown=kept\r\n"), std::string::npos);
    // One key whatever the letter case of its name.
    EXPECT_NE(text.find("TotalSpeedList=9"), std::string::npos);
    EXPECT_EQ(text.find("ToTalSpeedList"), std::string::npos);
}

TEST_F(ModelSaveTest, NothingIsWrittenWithoutAPrinter) {
    CGlobalParam& store = Load({});
    // An index with no printer behind it, so there is no name to form the sections from; each
    // saver must return false.
    store.Printer = 3;
    home.Write("cfg/out.ini", "");
    EXPECT_FALSE(SaveInto(store, Saver::Printer));
    EXPECT_FALSE(SaveInto(store, Saver::Hardware));
    EXPECT_FALSE(SaveInto(store, Saver::List));
    // The file must stay empty to the byte, without even a section header.
    EXPECT_EQ(home.Read("cfg/out.ini"), "");
}

}  // namespace
