// The one reader of typed numbers, as operators write numbers in each of the
// program's languages: a comma is a decimal mark like the point, a number is
// never read with group separators, and anything else is no number, which a
// ranged field refuses with its range. Whatever language the program shows
// and whatever locale the machine runs in, a text reads the same.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <clocale>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/RefusalText.h"
#include "platform/qt/TypedSpinBox.h"

namespace {

using platform::qt::FieldBinder;
using platform::qt::TypedSpinBox;

// The program's languages: the built-in Chinese and the two modules, each
// with the locale such a machine runs in.
struct Language {
    const char* module;  // empty: built in
    QLocale::Language language;
    QLocale::Territory territory;
    const char* cLocale;
    const char* whole;  // how a refusal says "a whole number"
};
const Language kLanguages[] = {
    {"", QLocale::Chinese, QLocale::China, "zh_CN.UTF-8", "整数"},
    {"StResEng_x64.qm", QLocale::English, QLocale::UnitedStates, "en_US.UTF-8", "whole number"},
    {"StResTur_x64.qm", QLocale::Turkish, QLocale::Turkey, "tr_TR.UTF-8", "tam sayı"},
};

// One language in use for a scope: its module, Qt's default locale and the C
// library's numeric locale, all put back after.
class LanguageInUse {
public:
    explicit LanguageInUse(const Language& l) : m_qt(QLocale()) {
        if (*l.module) m_loaded = m_module.Load(stelmar_test::BinDir() + "/" + l.module);
        QLocale::setDefault(QLocale(l.language, l.territory));
        if (const char* c = std::setlocale(LC_NUMERIC, nullptr)) m_c = c;
        std::setlocale(LC_NUMERIC, l.cLocale);
    }
    ~LanguageInUse() {
        QLocale::setDefault(m_qt);
        std::setlocale(LC_NUMERIC, m_c.c_str());
    }
    bool Ready(const Language& l) const { return !*l.module || m_loaded; }

private:
    platform::qt::LanguageModule m_module;
    bool m_loaded = false;
    QLocale m_qt;
    std::string m_c = "C";
};

struct Case {
    const char* text;
    std::optional<double> asDouble;  // none: no number
    std::optional<int> asInt;        // none: no whole number
};

// Inputs x what they read as; the same in every language.
const Case kCases[] = {
    {"12.5", 12.5, std::nullopt},
    {"12,5", 12.5, std::nullopt},
    {"1,5", 1.5, std::nullopt},
    {"0,500", 0.5, std::nullopt},
    {"0.500", 0.5, std::nullopt},
    {"1,250", 1.25, std::nullopt},
    {"0,002", 0.002, std::nullopt},
    {"40,5", 40.5, std::nullopt},
    {",5", 0.5, std::nullopt},
    {"5,", 5, std::nullopt},
    {"-0,25", -0.25, std::nullopt},
    {"+3", 3, 3},
    {"-3", -3, -3},
    {" 42 ", 42, 42},
    {"\t7\t", 7, 7},
    {"007", 7, 7},
    {"1e3", 1000, std::nullopt},
    {"1,5e-3", 0.0015, std::nullopt},
    {"2.5E2", 250, std::nullopt},
    // Group separators, two marks: no number.
    {"1.250,5", std::nullopt, std::nullopt},
    {"1,250.5", std::nullopt, std::nullopt},
    {"1,250,000", std::nullopt, std::nullopt},
    {"1.250.000", std::nullopt, std::nullopt},
    {"1 250", std::nullopt, std::nullopt},
    {"1\u00a0250", std::nullopt, std::nullopt},
    {"1'250", std::nullopt, std::nullopt},
    // Signs, exponents and marks alone or misplaced.
    {"", std::nullopt, std::nullopt},
    {"   ", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {",", std::nullopt, std::nullopt},
    {".", std::nullopt, std::nullopt},
    {"--1", std::nullopt, std::nullopt},
    {"- 1", std::nullopt, std::nullopt},
    {"1e", std::nullopt, std::nullopt},
    {"e3", std::nullopt, std::nullopt},
    {"1e999", std::nullopt, std::nullopt},
    // Text.
    {"abc", std::nullopt, std::nullopt},
    {"12a", std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt},
    {"１２", std::nullopt, std::nullopt},
    // Beyond an int.
    {"2147483647", 2147483647.0, 2147483647},
    {"2147483648", 2147483648.0, std::nullopt},
};

class NumberReaderTest : public ::testing::Test {
protected:
    NumberReaderTest() {
        previous = platform::SetMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
            boxes.push_back(text);
            return platform::IDOK;
        });
    }
    ~NumberReaderTest() override { platform::SetMessageBoxHandler(previous); }

    std::vector<std::string> boxes;
    platform::MessageBoxHandler previous;
};

TEST_F(NumberReaderTest, ATextReadsAsTheOperatorMeansItInEveryLanguage) {
    for (const Language& l : kLanguages) {
        LanguageInUse language(l);
        ASSERT_TRUE(language.Ready(l)) << l.module;
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(l.cLocale) + " \"" + c.text + "\"");
            double d = -99;
            EXPECT_EQ(FieldBinder::ParseDouble(QString::fromUtf8(c.text), &d), c.asDouble.has_value());
            if (c.asDouble) {
                EXPECT_DOUBLE_EQ(d, *c.asDouble);
            } else {
                EXPECT_EQ(d, -99) << "a refused text leaves the value";
            }
            int n = -99;
            EXPECT_EQ(FieldBinder::ParseInt(QString::fromUtf8(c.text), &n), c.asInt.has_value());
            EXPECT_EQ(n, c.asInt.value_or(-99));
        }
    }
}

// Through a ranged field, as OK reads it: a decimal is stored as the
// operator meant it or refused with the range in the language in use; a
// decimal mark in a field of whole numbers is refused with the range; never
// a thousandfold value.
TEST_F(NumberReaderTest, ARangedFieldStoresTheDecimalMeantOrRefusesWithTheRange) {
    struct Typed {
        const char* text;
        double range[2];
        FieldBinder::Kind kind;
        std::optional<double> stored;
    };
    const Typed typed[] = {
        {"0,002", {0.0001, 1}, FieldBinder::Kind::Double, 0.002},
        {"0,500", {0, 100}, FieldBinder::Kind::Double, 0.5},
        {"1,250", {0, 100}, FieldBinder::Kind::Double, 1.25},
        {"40,5", {0, 100}, FieldBinder::Kind::Double, 40.5},
        {"1.250,5", {0, 10000}, FieldBinder::Kind::Double, std::nullopt},
        {"1,5", {0, 80}, FieldBinder::Kind::Int, std::nullopt},
        {"0,500", {0, 1000}, FieldBinder::Kind::Int, std::nullopt},
        {"1.0", {0, 80}, FieldBinder::Kind::Int, std::nullopt},
        {"200", {0, 80}, FieldBinder::Kind::Int, std::nullopt},
        {"45", {0, 80}, FieldBinder::Kind::Int, 45},
    };
    for (const Language& l : kLanguages) {
        LanguageInUse language(l);
        ASSERT_TRUE(language.Ready(l)) << l.module;
        for (const Typed& t : typed) {
            SCOPED_TRACE(std::string(l.cLocale) + " \"" + t.text + "\"");
            boxes.clear();
            QLineEdit edit;
            const FieldBinder::Range range{t.range[0], t.range[1]};
            FieldBinder::SetRange(&edit, range, t.kind);
            edit.setText(QString::fromUtf8(t.text));
            double value = -1;
            bool read = false;
            if (t.kind == FieldBinder::Kind::Int) {
                int n = -1;
                read = FieldBinder::ReadInt(&edit, &n);
                value = n;
            } else {
                read = FieldBinder::ReadDouble(&edit, &value);
            }
            EXPECT_EQ(read, t.stored.has_value());
            if (t.stored) {
                EXPECT_DOUBLE_EQ(value, *t.stored);
                EXPECT_TRUE(boxes.empty());
            } else {
                EXPECT_EQ(value, -1);
                // "a whole number" for a field of whole numbers, else "a number".
                const std::string told = stelmar_test::Refusal(&edit, QString::number(t.range[0], 'g', 12),
                                                               QString::number(t.range[1], 'g', 12));
                EXPECT_EQ(boxes, std::vector<std::string>{told});
                const bool saysWhole = told.find(l.whole) != std::string::npos;
                EXPECT_EQ(saysWhole, t.kind == FieldBinder::Kind::Int) << told;
            }
        }
    }
}

// A spin box takes keys by the same reader: "1,5" or "0,500" typed into a
// box of whole numbers is kept as typed and refused with the range, never
// read as 15 or 500 by the spin box's own locale rules.
TEST_F(NumberReaderTest, ASpinBoxKeepsADecimalAsTypedForTheReaderToRefuse) {
    for (const Language& l : kLanguages) {
        LanguageInUse language(l);
        for (const char* text : {"1,5", "0,500", "1.5", "1,000"}) {
            SCOPED_TRACE(std::string(l.cLocale) + " \"" + text + "\"");
            boxes.clear();
            TypedSpinBox spin;
            spin.setLocale(QLocale());
            spin.setRange(0, 1000);
            spin.setValue(7);
            spin.show();
            spin.selectAll();
            QTest::keyClicks(&spin, QString::fromUtf8(text));
            EXPECT_EQ(spin.cleanText(), QString::fromUtf8(text));
            int value = -1;
            EXPECT_FALSE(FieldBinder::ReadSpin(&spin, &value));
            EXPECT_EQ(value, -1);
            EXPECT_EQ(boxes.size(), 1u);
        }
    }
}

}  // namespace
