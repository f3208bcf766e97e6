/*
 * Tests how the machine dialogs turn the text of an edit field into a number, and which limits
 * apply to it. A read either succeeds and sets the value, or shows one message and leaves the
 * value alone, so each case checks the result, the value and the noted boxes together. The last
 * test checks the limits derived from a command's field widths and how they combine with a store
 * key's range.
 */
#include "ui/machine/MachineFields.h"

#include <QLineEdit>

#include "MachineFakes.h"
#include "device/DeviceCommandCode.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"

namespace {

using Lines = std::vector<std::string>;
using machine_fields::Range;

// The edit stands alone without a caption, so the messages carry no field name.
class MachineFieldsTest : public MachineTestBase {
protected:
    QLineEdit edit;
};

// Read as the field exchange reads: the whole text is one number; anything
// else is reported and leaves the value as it was.
TEST_F(MachineFieldsTest, EditsAreReadWholeOrRefusedWithTheirMessage) {
    // A field of no caption that takes any number, or a whole one.
    const std::string number = platform::LoadStringRes(61713);
    const std::string whole = "请输入一个整数。";
    // Spaces around a number are allowed, but not inside it. A comma counts as the decimal sign,
    // so "1,5" is 1.5, while a point and a comma together are refused.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"12", true, 12},      {" -7 ", true, -7},   {"2.5", true, 2.5},  {"1e3", true, 1000},
                 {"abc", false, 0},     {"", false, 0},       {"12abc", false, 0}, {"1,5", true, 1.5},
                 {"1.250,5", false, 0}, {"1 250", false, 0},
                 {"nan", false, 0},     {"inf", false, 0},    {"0x10", false, 0}};
    for (const auto& c : cases) {
        boxes.clear();
        edit.setText(c.text);
        // 99 is no case's result, so finding it afterwards proves that a refusal wrote nothing.
        double value = 99;
        EXPECT_EQ(machine_fields::EditDouble(&edit, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 99) << c.text;
        EXPECT_EQ(boxes, c.ok ? Lines{} : Lines{number}) << c.text;
    }
    // Two fractions, a number above the int limit of 2147483647, and a plain word all get the same
    // message.
    for (const char* text : {"2.5", "2,5", "3000000000", "abc"}) {
        boxes.clear();
        edit.setText(text);
        int value = 99;
        EXPECT_FALSE(machine_fields::EditInt(&edit, &value)) << text;
        EXPECT_EQ(value, 99) << text;
        EXPECT_EQ(boxes, Lines{whole}) << text;
    }
}

TEST_F(MachineFieldsTest, ARangeRefusesWithItsEnds) {
    // Both ends belong to the range; 0 and 65536 are the nearest numbers outside it.
    const Range range{1, 65535};
    const struct {
        const char* text;
        bool ok;
    } cases[] = {{"1", true}, {"65535", true}, {"0", false}, {"65536", false}, {"-1", false}};
    for (const auto& c : cases) {
        boxes.clear();
        edit.setText(c.text);
        int value = 7;
        EXPECT_EQ(machine_fields::EditInt(&edit, &value, range), c.ok) << c.text;
        EXPECT_EQ(boxes, c.ok ? Lines{} : Lines{"请输入一个从 1 到 65535 的整数。"}) << c.text;
        if (!c.ok) {
            EXPECT_EQ(value, 7) << c.text;
        }
    }
}

// The frames' field widths: a byte, 16 bits, 32 bits, the accessory row.
TEST_F(MachineFieldsTest, FrameRangesFollowTheFieldWidths) {
    // The lamp delay is symmetric: 8388607 is 2^23 - 1, and the lower end is its negative, not one
    // below.
    const struct {
        int code;
        int param;
        double min;
        double max;
    } cases[] = {{CMD_CLEAN_SETTING, 1, 0, 255},         {CMD_CLEAN_SETTING, 2, 0, 65535},
                 {CMD_LIFT_MOVE, 1, -2147483648.0, 2147483647.0},
                 {CMD_ACCESSORY_PARAM, 3, 0, 65535},      {CMD_LAMP_DELAY, 3, -8388607, 8388607}};
    for (const auto& c : cases) {
        const Range r = machine_fields::FrameRange(c.code, c.param);
        EXPECT_EQ(r.min, c.min) << c.code << " p" << c.param;
        EXPECT_EQ(r.max, c.max) << c.code << " p" << c.param;
    }
    // And keeps the overlap of two ranges, so the upper end cannot exceed the 16 bits of the frame
    // field.
    EXPECT_EQ(machine_fields::KeyRange("TolvFWFlushTime").And(machine_fields::FrameRange(CMD_CLEAN_SETTING, 2)).max,
              65535);
}

}  // namespace
