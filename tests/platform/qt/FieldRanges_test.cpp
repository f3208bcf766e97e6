// The one range rule of typed fields: a numeric field carries its range from
// the moment it is made, and its reader refuses anything but a number within
// it with the range in the message, leaving the value as it was.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/TypedSpinBox.h"

namespace {

using platform::qt::FieldBinder;
using platform::qt::TypedSpinBox;
using Lines = std::vector<std::string>;

class FieldRangesTest : public ::testing::Test {
protected:
    FieldRangesTest() {
        previous = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                boxes.push_back(text);
                return platform::IDOK;
            });
    }
    ~FieldRangesTest() override { platform::SetMessageBoxHandler(previous); }

    // "Please enter a number from <low> to <high>.", and the same for a
    // field of whole numbers; these fields have no caption to name.
    static std::string InRange(const char* low, const char* high) {
        return QString::fromStdString(platform::LoadStringRes(62412)).arg(low, high).toStdString();
    }
    static std::string WholeInRange(const char* low, const char* high) {
        return QString::fromStdString(platform::LoadStringRes(62444)).arg(low, high).toStdString();
    }

    Lines boxes;
    platform::MessageBoxHandler previous;
};

TEST_F(FieldRangesTest, AFieldsRangeAndKindAreFoundOnTheWidget) {
    QLineEdit text;
    EXPECT_FALSE(FieldBinder::RangeOf(&text).has_value()) << "an edit of text takes no number";
    EXPECT_FALSE(FieldBinder::KindOf(&text).has_value());

    QLineEdit length;
    FieldBinder::SetRange(&length, {0, 9999}, FieldBinder::Kind::Double);
    ASSERT_TRUE(FieldBinder::RangeOf(&length).has_value());
    EXPECT_EQ(FieldBinder::RangeOf(&length)->min, 0);
    EXPECT_EQ(FieldBinder::RangeOf(&length)->max, 9999);
    EXPECT_EQ(FieldBinder::KindOf(&length), FieldBinder::Kind::Double);

    TypedSpinBox spin;
    spin.setRange(0, 80);
    EXPECT_EQ(FieldBinder::RangeOf(&spin)->max, 80);
    EXPECT_EQ(FieldBinder::KindOf(&spin), FieldBinder::Kind::Int);

    // Binding declares the edit, narrowing what it was declared with.
    QLineEdit bound;
    QLineEdit narrowed;
    FieldBinder::SetRange(&narrowed, {0, 255});
    int a = 0;
    int b = 0;
    FieldBinder binder;
    binder.Bind(&bound, &a, {1, 10});
    binder.Bind(&narrowed, &b);
    EXPECT_EQ(FieldBinder::RangeOf(&bound)->min, 1);
    EXPECT_EQ(FieldBinder::KindOf(&bound), FieldBinder::Kind::Int);
    EXPECT_EQ(FieldBinder::RangeOf(&narrowed)->max, 255)
        << "a bind without a range keeps the edit's";
}

// Text, an empty field, a number below or above the range, a fraction in a
// field of whole numbers and a number beyond an int: each is refused with the
// range, the value kept.
TEST_F(FieldRangesTest, ARangedFieldRefusesEverythingButANumberWithinWithTheRange) {
    struct Case {
        const char* typed;
        bool taken;
        double value;
    };
    const Case cases[] = {{"abc", false, 0},  {"", false, 0},    {"-1", false, 0},
                          {"81", false, 0},   {"2.5", false, 0}, {"99999999999", false, 0},
                          {" 80 ", true, 80}, {"0", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        QLineEdit edit(c.typed);
        FieldBinder::SetRange(&edit, {0, 80});
        int value = 7;
        EXPECT_EQ(FieldBinder::ReadInt(&edit, &value), c.taken);
        EXPECT_EQ(value, c.taken ? static_cast<int>(c.value) : 7);
        EXPECT_EQ(boxes, c.taken ? Lines{} : Lines{WholeInRange("0", "80")});
    }
    for (const Case& c :
         {Case{"abc", false, 0}, Case{"", false, 0}, Case{"-0.01", false, 0},
          Case{"25.51", false, 0}, Case{"inf", false, 0}, Case{"25.5", true, 25.5}}) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        QLineEdit edit(c.typed);
        FieldBinder::SetRange(&edit, {0, 25.5}, FieldBinder::Kind::Double);
        double value = 7;
        EXPECT_EQ(FieldBinder::ReadDouble(&edit, &value), c.taken);
        EXPECT_EQ(value, c.taken ? c.value : 7);
        EXPECT_EQ(boxes, c.taken ? Lines{} : Lines{InRange("0", "25.5")});
    }
}

// A field that takes any int says only that it wants a whole number; a range
// known at the read narrows the declared one.
TEST_F(FieldRangesTest, AnUnrangedFieldAsksForANumberAndAReadRangeNarrows) {
    QLineEdit edit("abc");
    int value = 3;
    EXPECT_FALSE(FieldBinder::ReadInt(&edit, &value));
    EXPECT_EQ(boxes, Lines{platform::LoadStringRes(62445)});
    boxes.clear();
    FieldBinder::SetRange(&edit, {0, 100});
    edit.setText("60");
    EXPECT_TRUE(FieldBinder::ReadInt(&edit, &value, {50, 500}));
    EXPECT_EQ(value, 60);
    edit.setText("120");
    EXPECT_FALSE(FieldBinder::ReadInt(&edit, &value, {50, 500}));
    EXPECT_EQ(boxes, Lines{WholeInRange("50", "100")});
    EXPECT_EQ(value, 60);
}

// Typed key by key, as the operator types: a plain spin box drops the key
// that leaves its range and shows another number; the typed one shows what
// was typed and its reader refuses it with the range.
TEST_F(FieldRangesTest, ATypedSpinBoxShowsWhatWasTypedAndRefusesItWithTheRange) {
    QSpinBox plain;
    plain.setRange(0, 80);
    plain.selectAll();
    QTest::keyClicks(&plain, "200");
    EXPECT_EQ(plain.text(), "20") << "what the plain kind does";

    TypedSpinBox spin;
    spin.setRange(0, 80);
    spin.setValue(45);
    for (const char* typed : {"200", "-5", "81"}) {
        SCOPED_TRACE(typed);
        boxes.clear();
        spin.selectAll();
        QTest::keyClicks(&spin, typed);
        EXPECT_EQ(spin.text(), typed);
        int value = 45;
        EXPECT_FALSE(FieldBinder::ReadSpin(&spin, &value));
        EXPECT_EQ(value, 45);
        EXPECT_EQ(boxes, Lines{WholeInRange("0", "80")});
    }
    spin.selectAll();
    QTest::keyClick(&spin, Qt::Key_Delete);
    EXPECT_EQ(spin.text(), "");
    int value = 45;
    EXPECT_FALSE(FieldBinder::ReadSpin(&spin, &value)) << "an empty box";
    spin.selectAll();
    QTest::keyClicks(&spin, "80");
    EXPECT_TRUE(FieldBinder::ReadSpin(&spin, &value));
    EXPECT_EQ(value, 80);
}

// Every change of a typed spin box's text is told, also one to a text its
// reader will refuse (rubbed out, a sign alone, beyond the range): a window
// offers its Apply on that signal, and Apply is where the refusal is said.
TEST_F(FieldRangesTest, ATypedSpinBoxTellsOfEveryChangeOfItsText) {
    TypedSpinBox spin;
    spin.setRange(0, 80);
    spin.setValue(45);
    Lines told;
    QObject::connect(&spin, &TypedSpinBox::textChanged,
                     [&told](const QString& text) { told.push_back(text.toStdString()); });
    struct Case {
        const char* why;
        Qt::Key key;
        const char* typed;
        Lines expected;
    };
    const Case cases[] = {
        {"rubbed out", Qt::Key_Backspace, "", {""}},
        {"deleted", Qt::Key_Delete, "", {""}},
        {"beyond the range", Qt::Key_Delete, "81", {"", "8", "81"}},
        {"a sign alone, then below the range", Qt::Key_Delete, "-5", {"", "-", "-5"}},
        {"within the range", Qt::Key_Delete, "12", {"", "1", "12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        spin.setValue(45);
        told.clear();
        spin.selectAll();
        QTest::keyClick(&spin, c.key);
        QTest::keyClicks(&spin, c.typed);
        EXPECT_EQ(told, c.expected);
    }
}

}  // namespace
