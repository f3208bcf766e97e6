/*
 * Pins down the text helpers with tables of input and expected result. The number readers take the
 * longest leading number and give 0 when there is none, so trailing text is no error. One test
 * changes process-wide locales and must put them back, or tests run later would inherit a comma as
 * decimal point.
 */
#include "platform/TextUtil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>
#include <sstream>

namespace {

TEST(TextUtil, IntegersReadAsAtolDoes) {
    // Reading stops at the first character that cannot continue a whole number: "12.9" gives 12,
    // "0x10" gives 0, and "- 3" gives 0 because a blank parts sign and digit. Values beyond an int
    // are clamped to its limits, not wrapped.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42},
        {"  -17abc", -17},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {"0x10", 0},
        {"12.9", 12},
        {"- 3", 0},
        {"99999999999", std::numeric_limits<int>::max()},
        {"-99999999999", std::numeric_limits<int>::min()},
        {"-2147483648", std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ParseIntPrefix(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(TextUtil, RealsReadAsAtofDoes) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12.5mm", 12.5}, {" -0.25", -0.25}, {"+3", 3.0},  {"1e3x", 1000.0}, {".5", 0.5},
        {"abc", 0.0},     {"", 0.0},         {"1,5", 1.0}, {"--1", 0.0},     {"1e-400", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(platform::ParseDoublePrefix(c.text), c.expected) << '"' << c.text << '"';
    }
    // Overflow gives infinity, while the underflowing "1e-400" in the table gives 0.
    EXPECT_EQ(platform::ParseDoublePrefix("1e400"), std::numeric_limits<double>::infinity());
}

// A locale whose decimal point is a comma, as German or Turkish users have.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(TextUtil, NumbersIgnoreTheUsersLocale) {
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    // The C runtime's locale as well, where the machine has one with a comma.
    const std::string cPrevious = std::setlocale(LC_ALL, nullptr);
    // Stops at the first locale installed; with none, only the C++ locale has the comma.
    for (const char* name : {"de_DE.UTF-8", "tr_TR.UTF-8", "de_DE.utf8", "tr_TR.utf8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) break;
    }
    EXPECT_EQ(platform::FormatFixed(1.5, 4), "1.5000");
    EXPECT_EQ(platform::FormatFixed(-1234.5, 2), "-1234.50");
    EXPECT_EQ(platform::FormatInt(-1234567), "-1234567");
    EXPECT_DOUBLE_EQ(platform::ParseDoublePrefix("12.75"), 12.75);
    // Restored from a string copy, since later setlocale calls may overwrite the buffer the name
    // came in.
    std::setlocale(LC_ALL, cPrevious.c_str());
    std::locale::global(previous);
}

TEST(TextUtil, CaseAndBlanks) {
    EXPECT_TRUE(platform::EqualsNoCase("FeatherMode", "feathermode"));
    EXPECT_FALSE(platform::EqualsNoCase("Feather", "Feathers"));
    // Bytes of multi-byte characters are never folded.
    EXPECT_FALSE(platform::EqualsNoCase("\xC3\x84", "\xC3\xA4"));
    EXPECT_EQ(platform::TrimBlanks(" \t MergeBit \t"), "MergeBit");
    EXPECT_EQ(platform::TrimBlanks("   "), "");
}

}  // namespace
