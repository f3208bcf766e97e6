/*
 * Checks that the name prompt leaves its text in g_strInputConfirmText whichever button closes it,
 * so callers must go by the result of DoModal, and that preset names with control characters are
 * refused.
 */
#include "ui/printsettings/CDialogInputConfirm.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include "device/DeviceGlobals.h"
#include "platform/qt/QtTestApp.h"
#include "ui/printsettings/PresetName.h"

namespace {

TEST(CDialogInputConfirmTest, BothButtonsLeaveTheTextAndTheRunTellsWhichClosedIt) {
    struct Case {
        bool ok;
        const char* typed;
        int result;
    };
    for (const Case& c : {Case{true, nullptr, QDialog::Accepted}, Case{false, "abc", QDialog::Rejected},
                          Case{true, "50% 名", QDialog::Accepted}}) {
        // A leftover value, so a run that failed to write the text would show.
        g_strInputConfirmText = "old";
        CDialogInputConfirm dialog("设置名称", "4");
        EXPECT_EQ(dialog.Edit()->text(), "4");
        // DoModal blocks until the dialog closes, so the typing and the button are queued first
        // and run inside its event loop.
        QTimer::singleShot(0, &dialog, [&] {
            if (c.typed) dialog.Edit()->setText(QString::fromUtf8(c.typed));
            if (c.ok)
                dialog.OnOK();
            else
                dialog.OnCancel();
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(g_strInputConfirmText, c.typed ? c.typed : "4");
    }
}

TEST(PresetNameTest, ControlCharactersAreRefused) {
    EXPECT_TRUE(preset_name::IsAcceptable("Glass 50%"));
    EXPECT_TRUE(preset_name::IsAcceptable("羽化 2"));
    EXPECT_TRUE(preset_name::IsAcceptable(""));
    EXPECT_FALSE(preset_name::IsAcceptable("a\nb"));
    EXPECT_FALSE(preset_name::IsAcceptable("a\rb"));
    EXPECT_FALSE(preset_name::IsAcceptable("tab\t"));
    // DEL, 0x7F, is a control character above the printable ones, so a check for codes below 0x20
    // alone would miss it.
    EXPECT_FALSE(preset_name::IsAcceptable(std::string("x\x7f")));
}

}  // namespace
