// Model files full of garbage: every key of the model file holds a random
// number, text or list. Loading must give a usable store (every index within
// its list, per-head lists bounded), and after one save the file must be
// stable: loading and saving it again changes nothing.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "StoreHome.h"
#include "config/CIniFile.h"
#include "config/HeadCaliKeys.h"
#include "config/ModelKeys.h"

namespace {

// Feeds the loader a model file in which the keys of the model and head calibration tables hold
// random text, then checks that the resulting store can be used and saved. The keys are gathered
// from both sets of tables, Garbage makes one value for each, and the test writes them into the
// section the key names. The first save turns the garbage into the form the store accepts; that
// file is loaded into a new store and saved again, and the two saved files must be equal.
std::vector<const ParamKey*> AllModelKeys() {
    std::vector<const ParamKey*> keys;
    for (auto table : {model_keys::PrintModeKeys(), model_keys::MachineKeys(),
                       model_keys::LayoutKeys(), model_keys::OptionKeys()}) {
        for (const ParamKey& key : table) keys.push_back(&key);
    }
    using namespace head_cali_keys;
    for (auto table : {HeadListKeys(), MergeBitKeys(), MediaKeys(), InkKeys(), CaliScalarKeys(),
                       WorkingHoriKeys(), HoriTestHeightKeys(), StoredHoriKeys(), VerKeys(),
                       StepRowKeys(), StepKeys(), WholeFlatKeys(), WhiteStepCheckKeys(),
                       WhiteStepKeys(), BidiKeys(), FeatherKeys(), TestPicKeys()}) {
        for (const ParamKey& key : table) keys.push_back(&key);
    }
    return keys;
}

// Makes the random values, from one generator started with the test's seed. A failing seed can
// therefore be run again with the same sequence, as long as the order of the draws is not changed.
class Garbage {
public:
    explicit Garbage(unsigned seed) : random_(seed) {}

    std::string Value() {
        // A few long lists; the per-head and calibration lists must bound them.
        if (Pick(60) == 0) return List(Pick(2000));
        switch (Pick(5)) {
            case 0:
                return Number();
            case 1:
                return Number() + Pick({"", ".5", "e9", "x", "*", ",", "-"});
            case 2:
                return Pick({"",
                             " ",
                             "nan",
                             "inf",
                             "-inf",
                             "1e308",
                             "-1e308",
                             "-0",
                             "2147483648",
                             "-2147483649",
                             "99999999999999999999",
                             "&&",
                             ",,&,",
                             "*",
                             "1*",
                             "*2",
                             "||",
                             "a,b&c",
                             "abc",
                             "0x10"});
            case 3:
                return List(Pick(40));
            default:
                return Text();
        }
    }

private:
    // Gives 0 to count - 1, so count must be at least 1. List(Pick(40)) may thus ask for no items
    // and return an empty value.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    std::string Pick(std::initializer_list<const char*> texts) {
        return *(texts.begin() + Pick(static_cast<int>(texts.size())));
    }
    std::string Number() {
        switch (Pick(4)) {
            case 0:
                return std::to_string(Pick(20) - 5);
            case 1:
                return std::to_string(
                    std::uniform_int_distribution<int>(INT32_MIN, INT32_MAX)(random_));
            case 2:
                return std::to_string(Pick(2000) - 1000) + "." + std::to_string(Pick(10000));
            default:
                return std::to_string(Pick(100000000));
        }
    }
    std::string List(int items) {
        std::string text;
        for (int i = 0; i < items; ++i) {
            // One list in four starts with a separator, which puts an empty item in front; doubled
            // separators do the same in the middle.
            if (i > 0 || Pick(4) == 0) text += Pick({",", "&", "&&", ",,", "|", "*"});
            text += Pick(5) == 0 ? Pick({"", "x", "-", "1*2", " 7"}) : Number();
        }
        return text;
    }
    std::string Text() {
        std::string text;
        const int length = Pick(60);
        // The characters run from the space (32) to "~" (126), so a value cannot contain a line
        // break and spill into the next key.
        for (int i = 0; i < length; ++i) text += static_cast<char>(' ' + Pick(95));
        return text;
    }

    std::mt19937 random_;
};

class ModelFuzzTest : public StoreHome, public ::testing::WithParamInterface<unsigned> {
protected:
    // Writes through the three savers into one file, so that the result can be loaded as a whole
    // model file again.
    void SaveAll(const std::string& name) {
        CIniFile out(name, CIniFile::IfMissing::Create);
        Store().SavePrinterParam(out);
        Store().SaveHardwareParam(out);
        Store().SaveListParam(out);
    }
};

TEST_P(ModelFuzzTest, GarbageLoadsIntoAUsableStoreAndSavesStably) {
    Garbage garbage(GetParam());
    std::string printer = "[P]\r\n";
    std::string list = "[P_LIST]\r\n";
    for (const ParamKey* key : AllModelKeys()) {
        (key->section == KeySection::PrinterList ? list : printer) +=
            std::string(key->name) + "=" + garbage.Value() + "\r\n";
    }
    home.Write("cfg/m.ini", "[SYSTEM_LIST]\r\nPrinterList=P\r\n" + printer + list);
    home.Write("stelmar.ini", IniText({"[SYSTEM]", "PrinterIni=m.ini"}));

    const CGlobalParam& s = Store();
    // An empty list has no valid index, so it is accepted with any; the sign is checked separately
    // below, because the cast would turn a negative index into a huge one.
    EXPECT_TRUE(s.ResolutionList.empty() ||
                static_cast<size_t>(s.Resolution) < s.ResolutionList.size());
    EXPECT_EQ(s.Resolution < 0, false);
    EXPECT_TRUE(s.PrintTypeParamList.empty() ||
                static_cast<size_t>(s.PrintTypeID) < s.PrintTypeParamList.size());
    EXPECT_GE(s.PrintTypeID, 0);
    // A voltage list is either absent or holds one value per head, however long the garbage list
    // was.
    const size_t heads = static_cast<size_t>(head_cali_keys::HeadCount(s));
    for (const auto* voltages : {&s.Voltage, &s.VoltageLowA, &s.VoltageLowB}) {
        EXPECT_TRUE(voltages->empty() || voltages->size() == heads);
    }
    EXPECT_LE(s.PreBlankHoleNo, s.HeadHoleNo);
    EXPECT_LE(s.NumOfWhiteInUse, s.WhiteColorNo);

    SaveAll("once.ini");
    // The printer list is put in front again, since the loader finds printer P through it.
    home.Write("cfg/m.ini", "[SYSTEM_LIST]\r\nPrinterList=P\r\n" + home.Read("once.ini"));
    // Without this the second save would write the store already in memory and not test loading at
    // all.
    CGlobalParam::DestroyInstance();
    SaveAll("twice.ini");
    EXPECT_EQ(home.Read("twice.ini"), home.Read("once.ini"));
}

// Each seed runs as a test of its own with its own garbage file.
INSTANTIATE_TEST_SUITE_P(Seeds, ModelFuzzTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
