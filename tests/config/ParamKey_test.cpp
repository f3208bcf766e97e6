// The key tables: the clamp rule on reading, the text forms on writing.
#include "config/ParamKey.h"

#include <gtest/gtest.h>

#include "StoreHome.h"
#include "config/CIniFile.h"

namespace {

// Runs a small key table through ReadParamKeys and WriteParamKeys and checks what lands in the
// store and in the file. A row ties a key name and section to a store member, with its range,
// defaults, separators or codec. Load writes [M] and [M_LIST], reads them through the table and
// returns the store; the write test goes the other way and then reads its own output into a new
// store. Some checks use row indexes and the written key order, so the order of kKeys matters.
constexpr KeySection P = KeySection::Printer;
constexpr KeySection L = KeySection::PrinterList;

// A derived step after the plain reading; writing keeps the plain form.
void ReadTwice(CCfgFile& file, const std::string& section, const ParamKey& key,
               CGlobalParam& store) {
    ReadParamKeyMember(file, section, key, store);
    // Works on the value the plain read has just stored, default included: Derived=4 gives 8, and
    // a missing key gives 3 * 2 = 6.
    store.OriginZ *= 2;
}
// The null entry leaves writing to the plain form, so an OriginZ of 5 is saved as Derived=5 and
// comes back as 10.
constexpr ParamKeyCodec kReadTwice{ReadTwice, nullptr};

// Members of the store borrowed for the test; the table is the test's own.
constexpr ParamKey kKeys[] = {
    IntKey("Range", P, &CGlobalParam::Origin, 1, 99, 1),
    IntKey("TwoDefaults", P, &CGlobalParam::OriginX, 0, 10, 5, -1),
    IntKeyNoRange("Free", P, &CGlobalParam::OriginY, 42),
    RealKey("Real", P, &CGlobalParam::OriginPos, 10.0, 20.0, 15.0),
    RealKeyNoRange("FreeReal", P, &CGlobalParam::OriginPosY).Fixed(2),
    TextKey("Text", P, &CGlobalParam::PrinterIni, "0"),
    ListKey("Names", L, &CGlobalParam::LanguageList, "CHS&ENG"),
    ListKey("Ints", L, &CGlobalParam::IsPrinted).JoinWith(","),
    ListKey("Reals", L, &CGlobalParam::HeadHoriPosList).Fixed(2),
    ListKey("Piped", L, &CGlobalParam::OilHeadsParam).SplitAt("|").JoinWith("|"),
    IntKey("Derived", P, &CGlobalParam::OriginZ, 0, 9, 3).WithCodec(kReadTwice),
};

class ParamKeyTest : public StoreHome {
protected:
    void SetUp() override {
        StoreHome::SetUp();
        // Has to be in place before a test first calls Store(), as the base SetUp has just
        // destroyed the previous store.
        home.Write("stelmar.ini", IniText({"[SYSTEM]"}));
    }

    // Loads the model section lines through the table.
    CGlobalParam& Load(std::initializer_list<std::string> printer,
                       std::initializer_list<std::string> list) {
        std::string text =
            IniText({"[M]"}) + IniText(printer) + IniText({"[M_LIST]"}) + IniText(list);
        home.Write("m.ini", text);
        CIniFile file("m.ini");
        // Only the base name M is passed; rows of section L are looked up in M_LIST.
        ReadParamKeys(file, kKeys, Store(), "M");
        return Store();
    }
};

TEST_F(ParamKeyTest, MissingKeysTakeTheirDefaults) {
    const CGlobalParam& s = Load({}, {});
    EXPECT_EQ(s.Origin, 1);
    EXPECT_EQ(s.OriginX, 5);  // the missing-key default
    EXPECT_EQ(s.OriginY, 42);
    EXPECT_DOUBLE_EQ(s.OriginPos, 15.0);  // read as 0.0, out of range
    EXPECT_DOUBLE_EQ(s.OriginPosY, 0.0);
    EXPECT_EQ(s.PrinterIni, "0");
    EXPECT_EQ(s.LanguageList, (std::vector<std::string>{"CHS", "ENG"}));
    EXPECT_TRUE(s.IsPrinted.empty());
    EXPECT_EQ(s.OriginZ, 6);
}

TEST_F(ParamKeyTest, OutOfRangeTakesTheDefaultNotTheBound) {
    // 150 lies above 99 and gives the default 1, not 99; the lower-case "range" still finds its
    // row. An empty Text or Names counts like a missing one and takes the default.
    const CGlobalParam& s =
        Load({"range=150", "TwoDefaults=11", "Free=-7", "Real=20.5", "FreeReal=-1e9", "Text="},
             {"Names=", "Ints=1,x&-3"});
    EXPECT_EQ(s.Origin, 1);
    EXPECT_EQ(s.OriginX, -1);  // the out-of-range default
    EXPECT_EQ(s.OriginY, -7);
    EXPECT_DOUBLE_EQ(s.OriginPos, 15.0);
    EXPECT_DOUBLE_EQ(s.OriginPosY, -1e9);
    EXPECT_EQ(s.PrinterIni, "0");
    EXPECT_EQ(s.LanguageList, (std::vector<std::string>{"CHS", "ENG"}));
    // The text 1,x&-3 is split at both the comma and "&", and the entry x, which is no number,
    // becomes 0.
    EXPECT_EQ(s.IsPrinted, (std::vector<int>{1, 0, -3}));
}

TEST_F(ParamKeyTest, ValuesInRangeAreKept) {
    // Both ends of a range belong to it: 99, 0 and 10 are kept as they are.
    const CGlobalParam& s =
        Load({"Range=99", "TwoDefaults=0", "Real=10", "Text=a.ini", "Derived=4"},
             {"Names=A", "Reals=1.5,2&-0.25", "Piped=a,1|b&2"});
    EXPECT_EQ(s.Origin, 99);
    EXPECT_EQ(s.OriginX, 0);
    EXPECT_DOUBLE_EQ(s.OriginPos, 10.0);
    EXPECT_EQ(s.PrinterIni, "a.ini");
    EXPECT_EQ(s.HeadHoriPosList, (std::vector<double>{1.5, 2.0, -0.25}));
    // SplitAt("|") replaces the usual separators, so the comma and "&" remain inside the entries.
    EXPECT_EQ(s.OilHeadsParam, (std::vector<std::string>{"a,1", "b&2"}));
    EXPECT_EQ(s.OriginZ, 8);
}

TEST_F(ParamKeyTest, WritesTheTextTheReaderReadsBack) {
    CGlobalParam& s = Store();
    s.Origin = 7;
    s.OriginX = -2;
    s.OriginY = 0;
    s.OriginPos = 12.34567;
    s.OriginPosY = 0.0;
    s.PrinterIni = "b.ini";
    s.LanguageList = {"CHS", "TUR"};
    s.IsPrinted = {1, -1};
    s.HeadHoriPosList = {0.0, 1.005, -2.5};
    s.OilHeadsParam = {"a,1", "b&2"};
    s.OriginZ = 5;
    home.Write("m.ini", "");
    CIniFile file("m.ini");
    EXPECT_TRUE(WriteParamKeys(file, kKeys, s, "M"));
    // Keys follow table order within each section, so Derived, the last row, still comes before
    // [M_LIST]. 1.005 is written as 1.00 because the nearest double lies slightly below it.
    EXPECT_EQ(home.Read("m.ini"),
              IniText({"[M]", "Range=7", "TwoDefaults=-2", "Free=0", "Real=12.3457", "FreeReal=0",
                       "Text=b.ini", "Derived=5", "", "[M_LIST]", "Names=CHS&TUR", "Ints=1,-1",
                       "Reals=0&1.00&-2.50", "Piped=a,1|b&2"}));
    // Read back: values are written as held and read by the clamp rule.
    CGlobalParam::DestroyInstance();
    // From here on s refers to the destroyed store and must not be used; Store() gives the new
    // one.
    CIniFile again("m.ini");
    ReadParamKeys(again, kKeys, Store(), "M");
    EXPECT_EQ(Store().OriginX, -1);  // -2 lies outside 0..10
    EXPECT_DOUBLE_EQ(Store().OriginPos, 12.3457);
    EXPECT_EQ(Store().OilHeadsParam, (std::vector<std::string>{"a,1", "b&2"}));
    EXPECT_EQ(Store().OriginZ, 10);
}

TEST(ParamKey, FindsKeysIgnoringCaseAndBlanks) {
    // The trailing blank is part of the test. Comparing addresses shows that the row of the table
    // itself is returned, not a copy.
    EXPECT_EQ(FindParamKey(kKeys, "range "), &kKeys[0]);
    EXPECT_EQ(FindParamKey(kKeys, "PIPED"), &kKeys[9]);
    EXPECT_EQ(FindParamKey(kKeys, "Nope"), nullptr);
    EXPECT_EQ(ParamKeySectionName(KeySection::System, "M"), "SYSTEM");
    EXPECT_EQ(ParamKeySectionName(KeySection::PrinterList, "M"), "M_LIST");
    // Names, a list of strings, splits at "&" only, so its entries may hold commas; Ints, a list
    // of numbers, splits at either character, although it is joined with a comma.
    EXPECT_STREQ(ParamKeySplitSet(kKeys[6]), "&");
    EXPECT_STREQ(ParamKeySplitSet(kKeys[7]), ",&");
}

}  // namespace
