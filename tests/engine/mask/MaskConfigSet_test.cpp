#include "engine/mask/MaskConfigSet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <utility>
#include <iterator>
#include <string>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/mask/CurrentMaskConfig.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/TempProgramFolder.h"
#include "TestPaths.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Message boxes noted instead of shown, while it lives.
struct BoxNotes {
    BoxNotes()
        : previous(platform::SetMessageBoxHandler(
              [this](const std::string& text, const std::string&, unsigned) {
                  texts.push_back(text);
                  return platform::IDOK;
              })) {}
    ~BoxNotes() { platform::SetMessageBoxHandler(previous); }
    std::vector<std::string> texts;
    platform::MessageBoxHandler previous;
};

class MaskConfigSetTest : public ::testing::Test {
protected:
    MaskConfigSetTest() {
        home.Write("stelmar.ini", Slurp(stelmar_test::SourceDir() + "/resources/default/stelmar.ini"));
        MaskConfigSet::DestroyInstance();
        CGlobalParam::DestroyInstance();
        store = CGlobalParam::GetInstance();
        store->HeadHoleNo = 512;
        store->GroupNo = 2;
        store->FeatherBoostMode = 3;
        store->SolidColorMode = 2;
        store->Feather.FeatherMode = 0;
        store->Feather.FeatherLinesList = {0, 16, 32};
        g_CurrentMaskConfig = CurrentMaskConfig{};
        SetLanguage("ENG");
    }
    ~MaskConfigSetTest() override {
        MaskConfigSet::DestroyInstance();
        CGlobalParam::DestroyInstance();
        platform::SetStringProvider({});
    }

    // The store's language and the texts of its module (none for Chinese):
    // the built-in presets' names as the English and Turkish modules give
    // them.
    void SetLanguage(const std::string& code) {
        store->LanguageList = {"CHS", "ENG", "TUR"};
        store->Language = code == "CHS" ? 0 : code == "ENG" ? 1 : 2;
        using Names = std::map<int, std::string>;
        static const Names english{{62466, "Noramal"}, {62467, "NoFeather"}, {62468, "PureColor"}};
        static const Names turkish{{62466, "Normal mod"}, {62467, "Geçişsiz mod"}, {62468, "Düz renk modu"}};
        if (code == "CHS") {
            platform::SetStringProvider({});
            return;
        }
        const Names& names = code == "ENG" ? english : turkish;
        platform::SetStringProvider([&names](int id) {
            const auto it = names.find(id);
            return it == names.end() ? platform::BuiltinString(id) : it->second;
        });
    }

    // A set read afresh from the program folder.
    static MaskConfigSet* Reload() {
        MaskConfigSet::DestroyInstance();
        return MaskConfigSet::GetInstance();
    }

    TempProgramFolder home;
    CGlobalParam* store = nullptr;
};

TEST_F(MaskConfigSetTest, WithoutTheFileTheThreeBuiltInPresetsExistAndTheFirstIsCurrent) {
    MaskConfigSet* set = MaskConfigSet::GetInstance();
    ASSERT_EQ(set->GetCount(), 3);
    // HeadHoleNo 512 x GroupNo 2 / 2 = 512 lines at most.
    EXPECT_EQ(set->GetConfig(0), (OneMaskConfig{"Noramal", 0, 100, 50, 4, 4, 8, 1, 3, 256, 2}));
    EXPECT_EQ(set->GetConfig(1), (OneMaskConfig{"NoFeather", 0, 100, 50, 0, 0, 8, 0, 0, 0, 0}));
    EXPECT_EQ(set->GetConfig(2), (OneMaskConfig{"PureColor", 5, 95, 50, 4, 4, 8, 1, 1, 128, 0}));

    // Preset 0 is the operator's own: its feather settings are the model's,
    // which the store keeps as its file holds them (mode 0, lines of mode 0).
    EXPECT_EQ(g_CurrentMaskConfig, (CurrentMaskConfig{0, 100, 50, 4, 4, 8, 0, 3, 0, 2}));
    EXPECT_EQ(store->Feather.FeatherMode, 0);
    EXPECT_EQ(store->Feather.FeatherLinesList, (std::vector<int>{0, 16, 32}));
    EXPECT_EQ(store->FeatherBoostMode, 3);
    EXPECT_EQ(store->SolidColorMode, 2);
    // Nothing is written until the presets are saved.
    EXPECT_FALSE(home.Exists("MaskDatas.ini"));
}

// The presets are shared by the models of the program folder: preset 0 last
// written under another model (more lines than this one holds, another
// mode) leaves this model's feather settings as they are, and the pages show
// this model's own for it. Another preset reaches the store, and the pages,
// where this model holds its values, and leaves the model's own elsewhere.
TEST_F(MaskConfigSetTest, APresetReachesTheStoreOnlyWhereThisModelHoldsIt) {
    {
        MaskConfigSet* other = MaskConfigSet::GetInstance();
        ASSERT_TRUE(other->SetConfig(0, OneMaskConfig{"Noramal", 0, 100, 50, 4, 4, 8, 2, 1, 500, 1}));
        ASSERT_TRUE(other->SetConfig(2, OneMaskConfig{"PureColor", 5, 95, 50, 4, 4, 8, 1, 1, 400, 0}));
        ASSERT_TRUE(other->AddConfig(OneMaskConfig{"Odd", 1, 90, 50, 4, 4, 8, 7, 12, 20, 11}));
        ASSERT_TRUE(other->SaveAll());
    }
    // This model: 256 x 1 / 2 = 128 lines at most, feathering mode 1 with 64.
    store->HeadHoleNo = 256;
    store->GroupNo = 1;
    store->Feather.FeatherMode = 1;
    store->Feather.FeatherLinesList = {0, 64, 64};
    store->FeatherBoostMode = 2;
    store->SolidColorMode = 3;
    MaskConfigSet* set = Reload();
    ASSERT_EQ(set->GetConfig(0).nFeatherLine, 500) << "the file keeps what this model cannot hold";

    EXPECT_EQ(store->Feather.FeatherMode, 1);
    EXPECT_EQ(store->Feather.FeatherLinesList, (std::vector<int>{0, 64, 64}));
    EXPECT_EQ(store->FeatherBoostMode, 2);
    EXPECT_EQ(store->SolidColorMode, 3);
    EXPECT_EQ(set->ShownConfig(0), (OneMaskConfig{"Noramal", 0, 100, 50, 4, 4, 8, 1, 2, 64, 3}));

    // Preset 2's 400 lines are more than this model holds.
    EXPECT_EQ(set->ShownConfig(2), (OneMaskConfig{"PureColor", 5, 95, 50, 4, 4, 8, 1, 1, 64, 0}));
    set->ApplyConfig(2);
    EXPECT_EQ(store->Feather.FeatherLinesList, (std::vector<int>{0, 64, 64}));
    EXPECT_EQ(store->FeatherBoostMode, 1);
    EXPECT_EQ(g_CurrentMaskConfig.nMaskKind, 5);
    EXPECT_EQ(g_CurrentMaskConfig.nFeatherLine, 64);
    // The feather mode, the boost and the solid-colour mode beyond their
    // keys' ranges keep the model's own (not what preset 2 made of them);
    // the lines it holds are taken.
    set->ApplyConfig(3);
    EXPECT_EQ(store->Feather.FeatherMode, 1);
    EXPECT_EQ(store->FeatherBoostMode, 2);
    EXPECT_EQ(store->SolidColorMode, 3);
    EXPECT_EQ(store->Feather.FeatherLinesList, (std::vector<int>{20, 20, 20}));
    // Preset 0 chosen again: the model's own feathering, all of it, whatever
    // the shared file keeps under preset 0.
    set->ApplyConfig(0);
    EXPECT_EQ(store->Feather.FeatherMode, 1);
    EXPECT_EQ(store->FeatherBoostMode, 2);
    EXPECT_EQ(store->Feather.FeatherLinesList, (std::vector<int>{0, 64, 64}));
    EXPECT_EQ(store->SolidColorMode, 3);
    EXPECT_EQ(store->FeatheringToSave(), nullptr);
    EXPECT_NE(Slurp(home.PathOf("MaskDatas.ini")).find("500"), std::string::npos)
        << "applying writes nothing: the file keeps what this model cannot hold";
}

// A preset other than the first rules the feathering the prints use, not
// the model's: the saves write the model's own, a load (a model switch, a
// sheet read again) gives the preset the model loaded as the start did, and
// the first preset brings the model's own back.
TEST_F(MaskConfigSetTest, AnotherPresetRulesThePrintsWhileTheModelFileKeepsItsOwnFeathering) {
    home.Write("cfg/KM1024i_8C.ini", Slurp(stelmar_test::SourceDir() + "/resources/cfg/KM1024i_8C.ini"));
    store->ClearLists();
    ASSERT_TRUE(store->LoadParam());
    const auto keys = [this] {
        std::string text = Slurp(home.PathOf("cfg/KM1024i_8C.ini")), found;
        for (const char* key : {"FeatherMode=", "FeatherBoostMode=", "FeatherLinesList=", "SolidColorMode="}) {
            const std::size_t at = text.find(std::string("\n") + key);
            found += at == std::string::npos ? std::string("-") : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
            found += ' ';
        }
        return found;
    };
    ASSERT_TRUE(store->SaveParam());
    const std::string own = keys();
    ASSERT_EQ(own.find('-'), std::string::npos) << own;
    store->ClearLists();
    ASSERT_TRUE(store->LoadParam());
    const std::vector<int> ownLines = store->Feather.FeatherLinesList;
    const int ownBoost = store->FeatherBoostMode;

    MaskConfigSet* set = MaskConfigSet::GetInstance();
    ASSERT_TRUE(set->SetDefaultIndex(2));
    set->ApplyConfig(2);  // PureColor: mode 1, boost 1, a quarter of the most lines
    EXPECT_EQ(store->FeatherBoostMode, 1);
    EXPECT_EQ(store->Feather.FeatherMode, 1);
    ASSERT_TRUE(store->SaveParam());
    EXPECT_EQ(keys(), own);

    store->ClearLists();
    ASSERT_TRUE(store->LoadParam());
    EXPECT_EQ(store->FeatherBoostMode, 1) << "the preset in use rules the model loaded again";
    EXPECT_EQ(store->Feather.FeatherMode, 1);
    ASSERT_TRUE(store->SaveParam());
    EXPECT_EQ(keys(), own);

    set->ApplyConfig(0);
    EXPECT_EQ(store->Feather.FeatherLinesList, ownLines);
    EXPECT_EQ(store->FeatherBoostMode, ownBoost);
    EXPECT_EQ(store->FeatheringToSave(), nullptr);
}

// The set is made from the store and its program folder: it ends with the
// store, so that the next store (another program folder) gets a set read
// from its own folder and no set holds a store that is gone.
TEST_F(MaskConfigSetTest, TheSetEndsWithTheStoreItWasMadeFrom) {
    MaskConfigSet* set = MaskConfigSet::GetInstance();
    ASSERT_TRUE(set->AddConfig(OneMaskConfig{"Glass 2", 4, 80, 62, 8, 2, 16, 2, 1, 100, 3}));
    ASSERT_TRUE(set->SaveAll());
    ASSERT_EQ(set->GetCount(), 4);

    TempProgramFolder other;
    other.Write("stelmar.ini", Slurp(stelmar_test::SourceDir() + "/resources/default/stelmar.ini"));
    CGlobalParam::DestroyInstance();
    store = CGlobalParam::GetInstance();
    MaskConfigSet* next = MaskConfigSet::GetInstance();
    EXPECT_EQ(next->GetCount(), 3);
    EXPECT_FALSE(other.Exists("MaskDatas.ini"));
}

TEST_F(MaskConfigSetTest, BuiltInNamesFollowTheLanguage) {
    SetLanguage("CHS");
    MaskConfigSet* set = MaskConfigSet::GetInstance();
    std::string names[3];
    for (int i = 0; i < 3; ++i) set->GetConfigName(i, names[i]);
    EXPECT_EQ(names[0], "常规模式");
    EXPECT_EQ(names[1], "无羽化模式");
    EXPECT_EQ(names[2], "色块模式");
    // The preset lists take the names as one list, in the same order.
    const std::vector<std::string> all = set->Names();
    ASSERT_EQ(all.size(), static_cast<size_t>(set->GetCount()));
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 3),
              (std::vector<std::string>{names[0], names[1], names[2]}));
}

// A switch of the language shows the built-in presets' names in the new one;
// the operator's own presets keep theirs, and the file keeps the keys.
TEST_F(MaskConfigSetTest, BuiltInNamesFollowASwitchOfTheLanguage) {
    MaskConfigSet* set = MaskConfigSet::GetInstance();
    ASSERT_TRUE(set->AddConfig(OneMaskConfig{"Glass 2", 4, 80, 62, 8, 2, 16, 2, 1, 100, 3}));
    ASSERT_EQ(set->Names(), (std::vector<std::string>{"Noramal", "NoFeather", "PureColor", "Glass 2"}));
    for (const auto& [code, names] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"TUR", {"Normal mod", "Geçişsiz mod", "Düz renk modu", "Glass 2"}},
             {"CHS", {"常规模式", "无羽化模式", "色块模式", "Glass 2"}},
             {"ENG", {"Noramal", "NoFeather", "PureColor", "Glass 2"}},
         }) {
        SCOPED_TRACE(code);
        set->RenameAround([&, code = code] { SetLanguage(code); });
        EXPECT_EQ(set->Names(), names);
        ASSERT_TRUE(set->SaveAll());
        EXPECT_NE(home.Read("MaskDatas.ini").find("Name2=default__________99999999999993\r\n"), std::string::npos);
    }
}

TEST_F(MaskConfigSetTest, SmallHeadSetsCapThePureColourFeatherLinesAtAQuarter) {
    store->HeadHoleNo = 128;
    store->GroupNo = 1;  // 64 lines at most
    MaskConfigSet* set = MaskConfigSet::GetInstance();
    EXPECT_EQ(set->GetConfig(0).nFeatherLine, 32);
    EXPECT_EQ(set->GetConfig(2).nFeatherLine, 16);
}

TEST_F(MaskConfigSetTest, SavedPresetsLoadAgainUnchanged) {
    MaskConfigSet* set = MaskConfigSet::GetInstance();
    const OneMaskConfig own{"Glass 2", 4, 80, 62, 8, 2, 16, 2, 1, 100, 3};
    ASSERT_TRUE(set->AddConfig(own));
    const OneMaskConfig negative{"", -1, -5, -7, -2, -3, -4, -6, -8, 0, -9};
    ASSERT_TRUE(set->AddConfig(negative));
    ASSERT_TRUE(set->SaveAll());
    ASSERT_TRUE(set->SetDefaultIndex(3));
    std::vector<OneMaskConfig> builtIn;
    for (int i = 0; i < 3; ++i) builtIn.push_back(set->GetConfig(i));

    MaskConfigSet* again = Reload();
    ASSERT_EQ(again->GetCount(), 5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(again->GetConfig(i), builtIn[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(again->GetConfig(3), own);
    EXPECT_EQ(again->GetConfig(4), negative);
    EXPECT_EQ(again->GetDefaultIndex(), 3);
    EXPECT_EQ(g_CurrentMaskConfig, CurrentMaskConfig::From(own));

    // The built-in names are stored by their keys, whatever the language.
    const std::string file = home.Read("MaskDatas.ini");
    EXPECT_NE(file.find("Name1=default__________99999999999992\r\n"), std::string::npos);
    EXPECT_NE(file.find("TotalMaskNum=5\r\n"), std::string::npos);
    EXPECT_NE(file.find("nAddScale3=62\r\n"), std::string::npos);
}

TEST_F(MaskConfigSetTest, StoredBuiltInKeysShowInTheLanguageOfTheDay) {
    home.Write("MaskDatas.ini",
               "[SetMask]\r\nTotalMaskNum=2\r\nName0=default__________99999999999992\r\n"
               "Name1=Noramal\r\n");
    SetLanguage("CHS");
    MaskConfigSet* set = MaskConfigSet::GetInstance();
    std::string name;
    set->GetConfigName(0, name);
    EXPECT_EQ(name, "无羽化模式");
    // A stored display name of another language stays as it is.
    set->GetConfigName(1, name);
    EXPECT_EQ(name, "Noramal");
}

TEST_F(MaskConfigSetTest, NumbersAreReadAsTheFileWritesThem) {
    home.Write("MaskDatas.ini",
               "[SetMask]\r\nTotalMaskNum=3\r\nDefaultMaskNum=7\r\n"
               "Name0=a\r\nnAddScale0=62.7\r\nnMaskKind0=3x\r\nnBigX0=wide\r\n"
               "Name1=b\r\n"
               "Name2=c\r\nnMaskKind2=5\r\nnFeatherMode2=2\r\nnFeatherLine2=40\r\n");
    MaskConfigSet* set = MaskConfigSet::GetInstance();
    ASSERT_EQ(set->GetCount(), 3);
    EXPECT_EQ(set->GetConfig(0).nAddScale, 62);  // cut, not rounded
    EXPECT_EQ(set->GetConfig(0).nMaskKind, 3);   // as much number as there is
    EXPECT_EQ(set->GetConfig(0).nBigX, 0);       // no number at all
    EXPECT_EQ(set->GetConfig(1).nAddScale, 50);  // a missing key
    EXPECT_EQ(set->GetConfig(1).nStartPercent, 0);
    // DefaultMaskNum 7 with three presets applies the last one.
    EXPECT_EQ(set->GetDefaultIndex(), 2);
    EXPECT_EQ(g_CurrentMaskConfig.nMaskKind, 5);
    EXPECT_EQ(store->Feather.FeatherMode, 2);
    EXPECT_EQ(store->Feather.FeatherLinesList, (std::vector<int>{40, 40, 40}));
}

TEST_F(MaskConfigSetTest, TheCountIsTakenOnlyAsFarAsTheFileHoldsPresets) {
    BoxNotes notes;
    std::vector<std::string>& boxes = notes.texts;
    // Presets 0 to 2 by their names and numbers, and keys that carry no preset index.
    const std::string three =
        "Name0=a\r\nName1=b\r\nnMaskKind1=4\r\nnSCMode2=1\r\n"
        "Name007=x\r\nnBigX=3\r\nNameless9=y\r\nnBigY99999999999=1\r\n";
    const struct {
        const char* total;
        std::string keys;
        int count;             // presets read
        const char* reported;  // part of the report, nullptr for none
    } cases[] = {
        {"2000000000", three, 3, "TotalMaskNum=2000000000，但文件中只有预设0到2；其余1999999997个未读取"},
        {"2147483647", three, 3, "其余2147483644个未读取"},
        {"5", three, 3, "TotalMaskNum=5，但文件中只有预设0到2"},
        {"3", three, 3, nullptr},
        {"2", three, 2, nullptr},  // keys beyond the count are not read, as always
        // Keys past a preset the file does not hold: the file is not the
        // program's writing, and none of it is taken.
        {"9", "Name0=a\r\n nFeatherLine4 =7\r\n", 3,
         "已被忽略：其中有预设4的键，却没有预设1。使用内置预设。"},
        // No preset at all: the built-in ones.
        {"2000000000", "Name007=x\r\n", 3, "但文件中没有任何预设：使用内置预设"},
        {"0", three, 3, nullptr},
    };
    for (const auto& c : cases) {
        boxes.clear();
        home.Write("MaskDatas.ini",
                   std::string("[SetMask]\r\nTotalMaskNum=") + c.total + "\r\n" + c.keys);
        MaskConfigSet* set = Reload();
        EXPECT_EQ(set->GetCount(), c.count) << c.total << " " << c.keys;
        if (!c.reported) {
            EXPECT_TRUE(set->LoadReport().empty()) << set->LoadReport();
            EXPECT_TRUE(boxes.empty()) << c.total;
            continue;
        }
        EXPECT_NE(set->LoadReport().find(c.reported), std::string::npos) << set->LoadReport();
        EXPECT_NE(set->LoadReport().find("MaskDatas.ini"), std::string::npos);
        EXPECT_EQ(boxes, std::vector<std::string>{set->LoadReport()}) << "told once, at start";
    }
    // The presets held are read whole.
    home.Write("MaskDatas.ini", "[SetMask]\r\nTotalMaskNum=2000000000\r\n" + three);
    MaskConfigSet* set = Reload();
    ASSERT_EQ(set->GetCount(), 3);
    EXPECT_EQ(set->GetConfig(1).Name, "b");
    EXPECT_EQ(set->GetConfig(1).nMaskKind, 4);
    EXPECT_EQ(set->GetConfig(2).nSCMode, 1);
}

// Presets 0 to count - 1 as the program writes them.
std::string WrittenPresets(int count) {
    std::string keys = "[SetMask]\r\nTotalMaskNum=" + std::to_string(count) + "\r\n";
    for (int i = 0; i < count; ++i)
        keys += "Name" + std::to_string(i) + "=p" + std::to_string(i) + "\r\nnBigX" +
                std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    return keys;
}

TEST_F(MaskConfigSetTest, ADamagedFileIsIgnoredAtStartAndTheBuiltInPresetsAreUsed) {
    BoxNotes notes;
    const struct {
        std::string file;
        const char* why;
    } cases[] = {
        // One key of a far preset: the count would be that index plus one.
        {"[SetMask]\r\nTotalMaskNum=2000000000\r\nnBigX1999999999=4\r\n",
         "其中有预设1999999999的键，却没有预设0"},
        {"[SetMask]\r\nTotalMaskNum=2000000000\r\nName0=a\r\nName1=b\r\nnBigX1999999999=4\r\n",
         "其中有预设1999999999的键，却没有预设2"},
        // More presets than the lists keep.
        {WrittenPresets(MaskConfigSet::kMostPresets + 1),
         "其中有257个预设，超过预设列表所能容纳的256个"},
    };
    for (const auto& c : cases) {
        notes.texts.clear();
        home.Write("MaskDatas.ini", c.file);
        MaskConfigSet* set = Reload();
        ASSERT_EQ(set->GetCount(), 3) << c.why;
        EXPECT_EQ(set->Names(), (std::vector<std::string>{"Noramal", "NoFeather", "PureColor"}));
        // Preset 0 with the model's own feathering, as the store holds it.
        EXPECT_EQ(g_CurrentMaskConfig, (CurrentMaskConfig{0, 100, 50, 4, 4, 8, 0, 3, 0, 2}));
        EXPECT_EQ(set->FilePath(), home.PathOf("MaskDatas.ini"));
        // In the built-in language: the test's modules give only the presets' names.
        const std::string expected = "“" + set->FilePath() + "”已被忽略：" + c.why + "。使用内置预设。";
        EXPECT_EQ(set->LoadReport(), expected);
        EXPECT_EQ(notes.texts, std::vector<std::string>{expected}) << "told once, at start";
    }
    // As many presets as the lists keep are read whole.
    notes.texts.clear();
    home.Write("MaskDatas.ini", WrittenPresets(MaskConfigSet::kMostPresets));
    MaskConfigSet* set = Reload();
    ASSERT_EQ(set->GetCount(), MaskConfigSet::kMostPresets);
    EXPECT_EQ(set->GetConfig(255).Name, "p255");
    EXPECT_EQ(set->GetConfig(255).nBigX, 255);
    EXPECT_TRUE(notes.texts.empty());
    // The set never grows past what it reads back.
    OneMaskConfig more = set->GetConfig(0);
    more.Name = "more";
    EXPECT_FALSE(set->AddConfig(more));
    EXPECT_FALSE(set->SetAtGrow(MaskConfigSet::kMostPresets, more));
    EXPECT_EQ(set->GetCount(), MaskConfigSet::kMostPresets);
}

TEST_F(MaskConfigSetTest, FeatherLinesAreKeptWithinHalfTheNozzles) {
    store->HeadHoleNo = 512;
    store->GroupNo = 1;
    MaskConfigSet* set = MaskConfigSet::GetInstance();
    OneMaskConfig preset = set->GetConfig(1);
    preset.nFeatherLine = 500;
    ASSERT_TRUE(set->SetConfig(1, preset));
    EXPECT_EQ(set->GetConfig(1).nFeatherLine, 256);
    preset.nFeatherLine = -3;
    ASSERT_TRUE(set->SetConfig(1, preset));
    EXPECT_EQ(set->GetConfig(1).nFeatherLine, 0);
    EXPECT_FALSE(set->SetConfig(3, preset));
    EXPECT_FALSE(set->SetConfig(-1, preset));
}

TEST_F(MaskConfigSetTest, OutsideTheSetTheBlankPresetIsGivenAndNothingChanges) {
    MaskConfigSet* set = MaskConfigSet::GetInstance();
    const OneMaskConfig blank{"", 0, 100, 50, 4, 4, 8, 0, 0, 0, 0};
    EXPECT_EQ(set->GetConfig(3), blank);
    EXPECT_EQ(set->GetConfig(-1), blank);
    std::string name = "kept";
    set->GetConfigName(9, name);
    EXPECT_EQ(name, "kept");

    const CurrentMaskConfig before = g_CurrentMaskConfig;
    set->ApplyConfig(3);
    EXPECT_EQ(g_CurrentMaskConfig, before);
    set->RemoveConfig(5);
    EXPECT_EQ(set->GetCount(), 3);
}

TEST_F(MaskConfigSetTest, PresetsCanBeRemovedAndPlacedBeyondTheEnd) {
    MaskConfigSet* set = MaskConfigSet::GetInstance();
    set->RemoveConfig(0);
    ASSERT_EQ(set->GetCount(), 2);
    EXPECT_EQ(set->GetConfig(0).Name, "NoFeather");
    ASSERT_TRUE(set->SetAtGrow(4, OneMaskConfig{"far", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_EQ(set->GetCount(), 5);
    EXPECT_EQ(set->GetConfig(3), OneMaskConfig{});
    EXPECT_EQ(set->GetConfig(4).nSCMode, 10);
    EXPECT_FALSE(set->SetAtGrow(-1, OneMaskConfig{}));
}

struct NameCase {
    const char* name;
    bool storable;
};

class MaskPresetNameTest : public MaskConfigSetTest,
                           public ::testing::WithParamInterface<NameCase> {};

TEST_P(MaskPresetNameTest, NamesTheFileCannotGiveBackAreRefused) {
    MaskConfigSet* set = MaskConfigSet::GetInstance();
    OneMaskConfig preset = set->GetConfig(0);
    preset.Name = GetParam().name;
    const bool storable = GetParam().storable;
    EXPECT_EQ(MaskConfigSet::IsStorableName(preset.Name), storable);
    EXPECT_EQ(set->AddConfig(preset), storable);
    EXPECT_EQ(set->SetConfig(0, preset), storable);
    EXPECT_EQ(set->SetAtGrow(7, preset), storable);
    if (!storable) {
        EXPECT_EQ(set->GetCount(), 3);
        EXPECT_EQ(set->GetConfig(0).Name, "Noramal");
        return;
    }
    ASSERT_TRUE(set->SaveAll());
    MaskConfigSet* again = Reload();
    ASSERT_EQ(again->GetCount(), 8);
    EXPECT_EQ(again->GetConfig(3).Name, preset.Name);
    EXPECT_EQ(again->GetConfig(7).Name, preset.Name);
}

INSTANTIATE_TEST_SUITE_P(
    Names, MaskPresetNameTest,
    ::testing::Values(NameCase{"Glass fine", true}, NameCase{"玻璃 2", true},
                      NameCase{"a;b#c", true}, NameCase{"\"half", true},
                      NameCase{"two\nlines", false}, NameCase{"ret\rurn", false},
                      NameCase{"[SetMask]", false}, NameCase{"a]b", false}, NameCase{"k=v", false},
                      NameCase{" lead", false}, NameCase{"trail\t", false},
                      NameCase{"\"quoted\"", false}, NameCase{"'quoted'", false}));

}  // namespace
