// Values the model file loader derives from other keys, worked by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "config/HeadCaliKeys.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

// Checks the values the loader works out from several keys together, where a plain range rule
// cannot give the answer. A test hands lines for [P] and [P_LIST] to Load, which writes the model
// file, destroys the current store and loads a new one; the test then compares fields of the store
// it gets back. The returned reference belongs to the current store, so a test finishes with one
// result before it calls Load again. The last tests cover the two forms of channel entries and the
// warnings held back during the first load.
TEST_F(ModelFileTest, CurrentResolutionIndexesTheResolutionList) {
    const struct {
        const char* list;
        const char* resolution;
        int index, x, y;
    } cases[] = {
        {"720*600&720*1200&1440*1200", "Resolution=5", 0, 720, 600},
        {"720*600&720*1200&1440*1200", "Resolution=2", 2, 1440, 1200},
        {"720*600&720*1200&1440*1200", "Resolution=3", 0, 720, 600},
        {"720*600&720*1200&1440*1200", "Resolution=-1", 0, 720, 600},
        {"600", "Resolution=0", 0, 0, 600},
        {"", "Resolution=1", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // An index equal to the list length is already outside: with three entries, 2 selects
        // 1440*1200, while 3 falls back to entry 0 and not to the last one. A lone "600" without
        // "*" leaves X at 0 and becomes Y.
        const CGlobalParam& s = Load({c.resolution}, {std::string("ResolutionList=") + c.list});
        EXPECT_EQ(s.Resolution, c.index) << c.list << " " << c.resolution;
        EXPECT_EQ(s.ResolutionX, c.x) << c.list << " " << c.resolution;
        EXPECT_EQ(s.ResolutionY, c.y) << c.list << " " << c.resolution;
    }
}

// With three modes, 7 becomes 2, the last index. The huge id gives 0 and not 2, so lowering to the
// last mode alone would not pass; a negative id ends at 0 as well.
TEST_F(ModelFileTest, PrintModeIsLoweredToTheLastMode) {
    const struct {
        const char* modes;
        const char* id;
        int expected;
    } cases[] = {
        {"0,0,0&1,1,0&2,2,0", "PrintTypeID=7", 2},
        {"0,0,0&1,1,0&2,2,0", "PrintTypeID=100000000", 0},
        {"0,0,0&1,1,0&2,2,0", "PrintTypeID=-3", 0},
        {"0,0,0&1,1,0&2,2,0", "PrintTypeID=1", 1},
        // Without any print mode there is no last one: the first.
        {"", "PrintTypeID=4", 0},
    };
    for (const auto& c : cases) {
        const CGlobalParam& s = Load({c.id}, {std::string("PrintTypeParamList=") + c.modes});
        EXPECT_EQ(s.PrintTypeID, c.expected) << c.modes << " " << c.id;
    }
}

// The first field of the selected mode leads to the group of speeds: mode 1 is "1,1,0" and takes
// the second group, "5,4,1", while mode 0 takes "3,2". With BitsPerPixel=2 the second group comes
// from TotalSpeedListFor2Bits instead, which gives "7,8".
TEST_F(ModelFileTest, SpeedChoicesFollowThePrintMode) {
    const Texts lists = {"ResolutionList=720*600&1440*1200", "HoriPrintResolutionList=720&1440",
                         "TotalSpeedList=3,2&5,4,1", "TotalSpeedListFor2Bits=6&7,8",
                         "PrintTypeParamList=0,0,0&1,1,0&5,0,0&,,"};
    const struct {
        Texts printer;
        Texts expected;
    } cases[] = {
        {{"PrintTypeID=1"}, {"5", "4", "1"}},
        {{"PrintTypeID=1", "BitsPerPixel=2"}, {"7", "8"}},
        {{"PrintTypeID=0"}, {"3", "2"}},
        // A mode whose resolution is not listed, and an empty mode, leave no choices.
        {{"PrintTypeID=2"}, {}},
        {{"PrintTypeID=3"}, {}},
    };
    for (const auto& c : cases) {
        const CGlobalParam& s = Load(c.printer, lists);
        EXPECT_EQ(s.SpeedList, c.expected) << c.printer.front();
    }
}

// The file says 7, yet the store holds 0: the value of this key does not reach the store.
TEST_F(ModelFileTest, PurgeAlternationAlwaysStartsAtZero) {
    EXPECT_EQ(Load({"PurgeAlternation=7"}).PurgeAlternation, 0);
}

// Generation 3 gives 1 even though the key says 0. Generation 4 keeps a 0 or 1 from the file, and
// the out-of-range 2 becomes 0.
TEST_F(ModelFileTest, OddBoardGenerationsControlTheLamps) {
    EXPECT_EQ(Load({"PrintVer=3", "UVLampCtrl=0"}).UVLampCtrl, 1);
    EXPECT_EQ(Load({"PrintVer=4", "UVLampCtrl=0"}).UVLampCtrl, 0);
    EXPECT_EQ(Load({"PrintVer=4", "UVLampCtrl=1"}).UVLampCtrl, 1);
    EXPECT_EQ(Load({"PrintVer=4", "UVLampCtrl=2"}).UVLampCtrl, 0);
}

TEST_F(ModelFileTest, BlankAndAdjustNozzlesAreBoundedByTheHead) {
    // The blank counts are limited by HeadHoleNo (256), the adjust count by HeadHoleNo x GroupNo
    // (256 x 4 = 1024). A value beyond its limit becomes 0; it is not lowered to the limit, so
    // 1025 does not turn into 1024.
    const CGlobalParam& over = Load({"HeadHoleNo=256", "GroupNo=4", "PreBlankHoleNo=300",
                                     "PostBlankHoleNo=-1", "AdjustHoleNo=1025"});
    EXPECT_EQ(over.PreBlankHoleNo, 0);
    EXPECT_EQ(over.PostBlankHoleNo, 0);
    EXPECT_EQ(over.AdjustHoleNo, 0);

    // Both limits are inclusive: 256 and 1024 are kept as they stand.
    const CGlobalParam& at = Load({"HeadHoleNo=256", "GroupNo=4", "PreBlankHoleNo=256",
                                   "PostBlankHoleNo=8", "AdjustHoleNo=1024"});
    EXPECT_EQ(at.PreBlankHoleNo, 256);
    EXPECT_EQ(at.PostBlankHoleNo, 8);
    EXPECT_EQ(at.AdjustHoleNo, 1024);

    // A product beyond the integers does not wrap into a negative bound.
    EXPECT_EQ(
        Load({"HeadHoleNo=99999999", "GroupNo=99999999", "AdjustHoleNo=2000000000"}).AdjustHoleNo,
        2000000000);
}

TEST_F(ModelFileTest, HeadTextsTakeTheirDefaults) {
    const struct {
        const char* printer;
        const char* series;
    } cases[] = {{"ZRN1800-UV", "ZRN"}, {"GYV_2", "GYV"}, {"3200", ""}, {"ABC", ""}};
    for (const auto& c : cases) {
        // Load cannot be used here because it names the printer "P", and the default series is
        // taken from the printer name. The leading letters count only when something else follows
        // them: "GYV_2" gives "GYV", but "ABC" gives an empty series.
        home.Write("stelmar.ini", IniText({"[SYSTEM]", "PrinterIni=m.ini"}));
        home.Write("cfg/m.ini", IniText({"[SYSTEM_LIST]", std::string("PrinterList=") + c.printer,
                                         std::string("[") + c.printer + "]", "PrinterSeries="}));
        // The old store has to go after the files are written, so that Store() loads the new
        // printer.
        CGlobalParam::DestroyInstance();
        EXPECT_EQ(Store().PrinterSeries, c.series) << c.printer;
    }
    EXPECT_EQ(Load({"PrinterSeries=TVQ"}).PrinterSeries, "TVQ");
}

TEST_F(ModelFileTest, PassCoveringIsItsOwnKeyOnlyWhileWhiteIsPrinted) {
    const Texts keys = {"WhiteColorNo=2", "PassCoverNumForColor=3", "PassCoverNum=5"};
    Texts white = keys;
    white.push_back("IfPrintWhite=1");
    // Without IfPrintWhite the colour key wins and gives 3; with it PassCoverNum's own 5 is used.
    // The values 0 and 150 are out of range and give 1.
    EXPECT_EQ(Load(keys).PassCoverNum, 3);
    EXPECT_EQ(Load(white).PassCoverNum, 5);
    EXPECT_EQ(Load({"WhiteColorNo=2", "IfPrintWhite=1", "PassCoverNum=0"}).PassCoverNum, 1);
    EXPECT_EQ(Load({"WhiteColorNo=2", "IfPrintWhite=1", "PassCoverNum=150"}).PassCoverNum, 1);
}

TEST_F(ModelFileTest, WithoutWhiteChannelsNothingWhiteIsPrinted) {
    // With no white channels the load switches IfPrintWhite off and clears the white values,
    // although the file sets them. PassCoverNum still comes out as 5 because it is worked out
    // before the switch-off; moving that step later in the load would change it.
    const CGlobalParam& none = Load({"WhiteColorNo=0", "IfPrintWhite=1", "WhiteHeadVerPos=30",
                                     "PassCoverNum=5", "NumOfWhiteInUse=4"});
    EXPECT_EQ(none.IfPrintWhite, 0);
    EXPECT_EQ(none.WhiteHeadVerPos, 0);
    EXPECT_EQ(none.NumOfWhiteInUse, 0);
    // Read while white printing was still on.
    EXPECT_EQ(none.PassCoverNum, 5);

    // The number in use is lowered to the channels present, 4 to 2. The head position keeps -9999,
    // but -10000 is out of range and becomes 0.
    const CGlobalParam& two =
        Load({"WhiteColorNo=2", "NumOfWhiteInUse=4", "WhiteHeadVerPos=-9999"});
    EXPECT_EQ(two.NumOfWhiteInUse, 2);
    EXPECT_EQ(two.WhiteHeadVerPos, -9999);
    EXPECT_EQ(Load({"WhiteColorNo=2", "WhiteHeadVerPos=-10000"}).WhiteHeadVerPos, 0);
}

// PrintHeadRowCWCMode=1 clears the WCV mode and sets the style to 4, whatever CWCModeStyle or
// WhiteHeadPrintStyle say. Reverse printing comes on in the one case that has WCV mode 1, white
// printing on and style 1; turning white off or using WCV mode 2 ends it.
TEST_F(ModelFileTest, HeadRowModesAndReversePrinting) {
    const struct {
        Texts keys;
        int wcv, style, reverse;
    } cases[] = {
        {{"PrintHeadRowCWCMode=1", "PrintHeadRowWCVMode=1", "IfPrintWhite=1",
          "WhiteHeadPrintStyle=1"},
         0,
         4,
         0},
        {{"PrintHeadRowCWCMode=0", "PrintHeadRowWCVMode=1", "IfPrintWhite=1",
          "WhiteHeadPrintStyle=1"},
         1,
         1,
         1},
        {{"PrintHeadRowWCVMode=1", "IfPrintWhite=0", "WhiteHeadPrintStyle=1"}, 1, 1, 0},
        {{"PrintHeadRowWCVMode=2", "IfPrintWhite=1", "WhiteHeadPrintStyle=1"}, 2, 1, 0},
        {{"PrintHeadRowCWCMode=1", "CWCModeStyle=7", "WhiteHeadPrintStyle=2"}, 0, 4, 0},
    };
    for (const auto& c : cases) {
        Texts keys = c.keys;
        // One white channel is needed in these cases, since a count of 0 would switch IfPrintWhite
        // off and hide the rule under test.
        keys.push_back("WhiteColorNo=1");
        const CGlobalParam& s = Load(keys);
        EXPECT_EQ(s.PrintHeadRowWCVMode, c.wcv) << c.keys.front();
        EXPECT_EQ(s.WhiteHeadPrintStyle, c.style) << c.keys.front();
        EXPECT_EQ(s.IsReversePrint, c.reverse) << c.keys.front();
        EXPECT_EQ(s.WhiteRowMode, c.reverse) << c.keys.front();
    }
}

// The smallest allowed value is HeadToSensorDist + MaxAccDist, here 300 + 50 = 350. So 100 is
// raised to 350 and 500 stays; with neither distance given, -5 becomes 0.
TEST_F(ModelFileTest, LargestOriginLeavesRoomForSensorAndAcceleration) {
    EXPECT_EQ(Load({"MaxOrigin=100", "HeadToSensorDist=300", "MaxAccDist=50"}).MaxOrigin, 350);
    EXPECT_EQ(Load({"MaxOrigin=500", "HeadToSensorDist=300", "MaxAccDist=50"}).MaxOrigin, 500);
    EXPECT_EQ(Load({"MaxOrigin=-5"}).MaxOrigin, 0);
}

// Style 0 reads OriginPos, style 1 reads MediaPos and style 2 gives 0. An installed roller flat
// replaces only the style 0 source, with the flat position in mode 0 (40) and the roller position
// in mode 1 (60); under style 1 the 7.25 of MediaPos stands.
TEST_F(ModelFileTest, OriginPositionComesFromTheKeyItsStyleNames) {
    const struct {
        Texts keys;
        double origin;
    } cases[] = {
        {{"OriginPrintStyle=0", "OriginPos=12.5", "MediaPos=99"}, 12.5},
        {{"OriginPrintStyle=0", "OriginPos=-1"}, 0.0},
        {{"OriginPrintStyle=1", "OriginPos=12.5", "MediaPos=123.5"}, 123.5},
        {{"OriginPrintStyle=1", "MediaPos=-2"}, 0.0},
        {{"OriginPrintStyle=2", "OriginPos=12.5", "MediaPos=123.5"}, 0.0},
        {{"OriginPrintStyle=0", "OriginPos=12.5", "RollerFlatIfInstall=1", "RollerFlatMode=0",
          "RollerFlat_FlatOriginPosX=40", "RollerFlat_RollerOriginPosX=60"},
         40.0},
        {{"OriginPrintStyle=0", "OriginPos=12.5", "RollerFlatIfInstall=1", "RollerFlatMode=1",
          "RollerFlat_FlatOriginPosX=40", "RollerFlat_RollerOriginPosX=60"},
         60.0},
        {{"OriginPrintStyle=1", "MediaPos=7.25", "RollerFlatIfInstall=1",
          "RollerFlat_FlatOriginPosX=40"},
         7.25},
    };
    for (const auto& c : cases) {
        // The message uses the second key, so a case must list at least two.
        EXPECT_DOUBLE_EQ(Load(c.keys).OriginPos, c.origin) << c.keys[1];
    }
    // The integer media position keeps its own reading of the key.
    EXPECT_EQ(Load({"OriginPrintStyle=1", "MediaPos=123.5"}).MediaPos, 123);
}

TEST_F(ModelFileTest, JetVoltagesHoldOneValuePerHeadFromGenerationThreeOn) {
    const Texts printer = {"PrintVer=3", "GroupNo=2", "ColorNo=2", "MinJetVoltageVal=12",
                           "MaxJetVoltageVal=30"};
    // Two groups of two colours make four heads. A shorter list is filled with 0 and a longer one
    // cut after the fourth value. VoltBit is not a per-head list: it keeps the length it has in
    // the file and splits at both "," and "&".
    const CGlobalParam& s = Load(printer, {"Voltage=120&125", "VoltageLowA=1&2&3&4&5&6",
                                           "VoltageLowB=7,8&9", "VoltBit=3,2&1"});
    EXPECT_EQ(s.Voltage, (Ints{120, 125, 0, 0}));
    EXPECT_EQ(s.VoltageLowA, (Ints{1, 2, 3, 4}));
    // Split at "&" only: "7,8" is one item.
    EXPECT_EQ(s.VoltageLowB, (Ints{7, 9, 0, 0}));
    EXPECT_EQ(s.VoltBit, (Ints{3, 2, 1}));
    EXPECT_EQ(s.MinJetVoltageVal, 12);
    EXPECT_EQ(s.MaxJetVoltageVal, 30);

    // Before generation 3 the voltage lists stay empty and the minimum becomes 0 even though the
    // file gives both; VoltBit is still read.
    const CGlobalParam& older =
        Load({"PrintVer=2", "GroupNo=2", "ColorNo=2", "MinJetVoltageVal=12"},
             {"Voltage=120&125", "VoltBit=3"});
    EXPECT_TRUE(older.Voltage.empty());
    EXPECT_TRUE(older.VoltageLowA.empty());
    EXPECT_TRUE(older.VoltageLowB.empty());
    EXPECT_EQ(older.MinJetVoltageVal, 0);
    EXPECT_EQ(older.VoltBit, (Ints{3}));
}

// The huge counts must end at kMaxHeads instead of asking for a list of their product. With no
// colours there are no heads, so the two values in the file are dropped.
TEST_F(ModelFileTest, VoltageListsAreBoundedByTheHeadCount) {
    EXPECT_EQ(Load({"GroupNo=99999999", "ColorNo=99999999", "PrintVer=3"}, {"Voltage=1&2"})
                  .Voltage.size(),
              static_cast<size_t>(head_cali_keys::kMaxHeads));
    EXPECT_TRUE(Load({"GroupNo=4", "ColorNo=0", "PrintVer=3"}, {"Voltage=1&2"}).Voltage.empty());
}

TEST_F(ModelFileTest, ListsReadWithThePrintModes) {
    // An empty item between two "&" is dropped from a text list, so four fields give three names.
    // In a number list "x" keeps its place and reads as 0.
    const CGlobalParam& s =
        Load({}, {"StripPosList=左&右&&两边", "StripWidthList=5,10&x&-3", "OriginPrintStyleList=A",
                  "InkLevelValidList=K&C&F", "InkLevelBitList=0&1&7", "TestDexDataList=1,16,255"});
    EXPECT_EQ(s.StripPosList, (Texts{"左", "右", "两边"}));
    EXPECT_EQ(s.StripWidthList, (Ints{5, 10, 0, -3}));
    EXPECT_EQ(s.OriginPrintStyleList, (Texts{"A"}));
    EXPECT_EQ(s.InkLevelValidList, (Texts{"K", "C", "F"}));
    EXPECT_EQ(s.InkLevelBitList, (Ints{0, 1, 7}));
    EXPECT_EQ(s.TestDexDataList, (Ints{1, 16, 255}));
}

TEST_F(ModelFileTest, ChannelEntriesBetweenNameAndIndexForm) {
    // Indexes count from 0, with white after the five colours. Names match in either letter case,
    // and an unknown name becomes 16. In the other direction the number is read up to the first
    // character that is not a digit ("2x" gives 2), an entry without a comma counts as channel K,
    // and an index past the channels shows "?".
    CGlobalParam& s = Load({"ColorNo=6", "WhiteColorNo=1"});
    // Colour channels K, C, M, Y, Gr; white W.
    EXPECT_EQ(s.ChannelEntryNameToIndex("gr,2"), "4,2");
    EXPECT_EQ(s.ChannelEntryNameToIndex("Gr,2"), "4,2");
    EXPECT_EQ(s.ChannelEntryNameToIndex("XX,1"), "16,1");
    EXPECT_EQ(s.ChannelEntryNameToIndex("w,1,a"), "5,1,A");
    EXPECT_EQ(s.ChannelEntryIndexToName("4,01"), "Gr,1");
    EXPECT_EQ(s.ChannelEntryIndexToName("5,2x"), "W,2");
    EXPECT_EQ(s.ChannelEntryIndexToName("3"), "K,3");
    EXPECT_EQ(s.ChannelEntryIndexToName("7,1"), "?,1");
}

// The lines of "param.log" (every day's file of the folder "Test").
std::string ParamLog(const std::string& home) {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(home + "/Test")) {
        const std::string name = entry.path().filename().string();
        // The length test must come first: for a shorter name size() - 9 would wrap around and
        // compare would throw.
        if (name.size() < 9 || name.compare(name.size() - 9, 9, "param.log") != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        all += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
}

// A model file whose heads were changed to fewer nozzles but whose feather
// lines were kept: an entry beyond the rows the heads hold (HeadHoleNo x
// GroupNo / 2) is kept at the nearest end of that range as the file is read,
// and the operator is told the key, the entry, its value and the range,
// rather than every print being refused later. The store's first load comes
// before the language is known: "param.log" has the line at once, the box
// waits until the program shows the held warnings, and comes once; a later
// load tells at once.
TEST_F(ModelFileTest, FeatherLinesBeyondTheHeadsRowsAreKeptOnTheHeads) {
    std::vector<std::string> boxes;
    // The handler writes into the local "boxes", so the previous one must be put back before this
    // test returns.
    const platform::MessageBoxHandler previous = platform::SetMessageBoxHandler(
        [&boxes](const std::string& text, const std::string&, unsigned) {
            boxes.push_back(text);
            return platform::IDOK;
        });
    // GroupNo is 2 in these cases, so the number of rows equals HeadHoleNo: 128 x 2 / 2 = 128. The
    // value 128 itself is allowed, 129 is not. The three values of a shorter list come back as
    // four, the last being 0.
    const struct {
        const char* nozzles;
        const char* lines;
        Ints kept;
        Texts told;  // entry, value, most, kept (and a second entry of that value)
    } cases[] = {
        {"HeadHoleNo=128", "FeatherLinesList=0,512,100", {0, 128, 100, 0}, {"1", "512", "128", "128"}},
        {"HeadHoleNo=1024", "FeatherLinesList=0,512,100", {0, 512, 100, 0}, {}},
        {"HeadHoleNo=128", "FeatherLinesList=0,-5,128", {0, 0, 128, 0}, {"1", "-5", "128", "0"}},
        {"HeadHoleNo=128", "FeatherLinesList=0,64,64,129", {0, 64, 64, 128}, {"3", "129", "128", "128"}},
        // Two entries off the heads: one message tells both.
        {"HeadHoleNo=128", "FeatherLinesList=0,512,512", {0, 128, 128, 0}, {"1", "512", "128", "128", "2"}},
    };
    for (const auto& c : cases) {
        boxes.clear();
        CGlobalParam& s = Load({c.nozzles, "GroupNo=2", "ColorNo=4"}, {c.lines});
        EXPECT_EQ(s.Feather.FeatherLinesList, c.kept) << c.nozzles << " " << c.lines;
        EXPECT_TRUE(boxes.empty()) << "nothing is shown before the language is known: " << c.lines;
        s.ShowHeldLoadNotes();
        if (c.told.empty()) {
            EXPECT_TRUE(boxes.empty()) << c.lines;
            continue;
        }
        // The expected text is built from the same string resource as the program's message, so
        // the test does not depend on its wording. The entry number counts from 0: in "0,512,100"
        // the 512 is entry 1.
        const auto note = [&](const std::string& entry) {
            return platform::FillTextArgs(platform::LoadStringRes(62563),
                                          {"FeatherLinesList", entry, c.told[1], c.told[2], c.told[3]});
        };
        std::string told = note(c.told[0]);
        if (c.told.size() > 4) told += "\n" + note(c.told[4]);
        EXPECT_EQ(boxes, Texts{told}) << c.nozzles << " " << c.lines;
        EXPECT_NE(ParamLog(home.Path()).find(note(c.told[0])), std::string::npos) << "logged at load";
        s.ShowHeldLoadNotes();
        EXPECT_EQ(boxes.size(), 1u) << "told once";
        // This reloads the same store without destroying it. The held warnings have been shown by
        // now, so the second box must appear without another ShowHeldLoadNotes.
        s.LoadParam();
        EXPECT_EQ(boxes, (Texts{told, told})) << "a later load tells at once";
    }
    platform::SetMessageBoxHandler(previous);
}

}  // namespace
