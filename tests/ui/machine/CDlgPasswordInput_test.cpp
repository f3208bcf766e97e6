#include "ui/machine/CDlgPasswordInput.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include "platform/TempProgramFolder.h"
#include "platform/qt/QtTestApp.h"
#include "ui/machine/ServicePassword.h"

namespace {

// Runs the prompt as an operator would: types the text and presses OK (or
// Cancel), then gives what the caller reads.
bool Prompt(const QString& typed, bool cancel = false) {
    CDlgPasswordInput dialog;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.PasswordEdit()->setText(typed);
        if (cancel)
            dialog.reject();
        else
            dialog.OnOK();
    });
    dialog.DoModal();
    return dialog.IsAccepted();
}

TEST(CDlgPasswordInputTest, AcceptsExactlyTheFirstLineOfThePasswordFile) {
    struct Case {
        const char* file;  // nullptr: no file
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {"Vorn2024\r\n", "Vorn2024", true},
        {"Vorn2024\r\n", "Vorn2024 ", false},
        {"Vorn2024\r\n", "vorn2024", false},
        {"Vorn2024\r\n", "Vorn2024\r\n", false},
        {"Vorn2024\n", "Vorn2024", true},
        {"Vorn2024", "Vorn2024", true},
        {"Vorn2024\r\nsecond\r\n", "second", false},
        {"Vorn2024\r\nsecond\r\n", "Vorn2024", true},
        {" spaced \r\n", " spaced ", true},
        {"", "", true},
        {"", "x", false},
        {"\r\n", "", true},
        {"密码\r\n", "密码", true},
        {nullptr, "", false},
        {nullptr, "Vorn2024", false},
    };
    for (const Case& c : cases) {
        TempProgramFolder home;
        if (c.file) home.Write("stelmar.apw", c.file);
        EXPECT_EQ(Prompt(QString::fromUtf8(c.typed)), c.accepted)
            << "file " << (c.file ? c.file : "(none)") << " typed [" << c.typed << "]";
    }
}

TEST(CDlgPasswordInputTest, CancelNeverAccepts) {
    TempProgramFolder home;
    home.Write("stelmar.apw", "Vorn2024\r\n");
    EXPECT_FALSE(Prompt("Vorn2024", true));
}

// The file is read once, when the prompt is made: a change made while it is
// open counts from the next prompt on.
TEST(CDlgPasswordInputTest, ReadsThePasswordFileOncePerPrompt) {
    TempProgramFolder home;
    home.Write("stelmar.apw", "old\r\n");
    CDlgPasswordInput dialog;
    EXPECT_TRUE(dialog.IsFileRead());
    home.Write("stelmar.apw", "new\r\n");
    dialog.PasswordEdit()->setText("old");
    dialog.OnOK();
    EXPECT_TRUE(dialog.IsAccepted());
    // The typed text does not stay in the field.
    EXPECT_TRUE(dialog.PasswordEdit()->text().isEmpty());
    EXPECT_TRUE(Prompt("new"));
    EXPECT_FALSE(Prompt("old"));
}

TEST(CDlgPasswordInputTest, TheFieldHidesWhatIsTyped) {
    TempProgramFolder home;
    CDlgPasswordInput dialog;
    EXPECT_EQ(dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(dialog.IsFileRead());
}

TEST(ServicePasswordTest, ConstantTimeEqualsComparesWholeTexts) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"", "", true},       {"a", "a", true}, {"abc", "abd", false}, {"abc", "ab", false},
        {"ab", "abc", false}, {"", "a", false}, {"abc", "Abc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServicePassword::ConstantTimeEquals(c.a, c.b), c.equal) << c.a << " / " << c.b;
    // A text that is equal up to a zero byte is still a different length.
    EXPECT_FALSE(ServicePassword::ConstantTimeEquals(std::string_view("a\0", 2), "a"));
}

TEST(ServicePasswordTest, NothingMatchesWithoutAReadFile) {
    ServicePassword password;
    EXPECT_FALSE(password.Matches(""));
    TempProgramFolder home;
    EXPECT_FALSE(password.Load(home.PathOf("stelmar.apw")));
    EXPECT_FALSE(password.Matches(""));
    home.Write("stelmar.apw", "pw\r\n");
    EXPECT_TRUE(password.Load(home.PathOf("stelmar.apw")));
    EXPECT_TRUE(password.Matches("pw"));
    password.Clear();
    EXPECT_FALSE(password.Matches("pw"));
}

}  // namespace
