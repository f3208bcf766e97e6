/*
 * Sends key events to widgets and compares what a recording frame receives through the forwarder.
 * One test types into a field of the watched dialog, the other into a field of a different window.
 * The frame is declared before the dialog in both, so it outlives the dialog whose keys are passed
 * to it.
 */
#include "ui/common/DialogKeyForwarder.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <utility>
#include <vector>

#include "platform/qt/QtTestApp.h"
#include "ui/common/DialogFrame.h"

namespace {

// Records the keys the frame is given.
class KeyFrame : public DialogFrame {
public:
    std::vector<std::pair<char, int>> keys;  // 'd'own or 'u'p, key code

    QWidget* Window() override { return nullptr; }
    CVornDeviceInterface* Device() override { return nullptr; }
    uint8_t MachineState() const override { return 2; }
    void SetMachineState(uint8_t) override {}
    bool TryEnterOperation(uint8_t) override { return true; }
    // Keeps the direction and the key code and drops the other two arguments, so the tests compare
    // order and codes alone.
    void OnKeyDown(int key, int, unsigned) override { keys.emplace_back('d', key); }
    void OnKeyUp(int key, int, unsigned) override { keys.emplace_back('u', key); }
    void OnPrintStart() override {}
    void OnPrintCancel() override {}
    void OnPrintReset() override {}
    void OnCleanReturn() override {}
    void OnFlashSpray() override {}
    platform::qt::PropertySheet* SetupSheet() override { return nullptr; }
    platform::qt::PropertySheet* SystemSheet() override { return nullptr; }
    void RecreatePanes(bool) override {}
};

// The cursor starts at 2, behind "ab". If the field also got the Left key, the cursor would go to
// 1 and X would give "axb"; since it does not, the text is "abx" and the cursor ends at 3.
TEST(DialogKeyForwarderTest, KeysReachTheFrameOnceAndArrowsStayOutOfTheDialog) {
    KeyFrame frame;
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    new DialogKeyForwarder(&dialog, &frame);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    edit->setText("ab");
    edit->setCursorPosition(2);

    QTest::keyPress(edit, Qt::Key_Left);
    QTest::keyRelease(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_X);

    EXPECT_EQ(edit->cursorPosition(), 3);  // the arrow did not move the cursor
    EXPECT_EQ(edit->text(), "abx");
    // 0x25 is the Windows virtual key code for Left, not Qt's own value, so the frame gets
    // translated codes. Comparing the whole list also catches a key reported twice.
    const std::vector<std::pair<char, int>> expected = {
        {'d', 0x25}, {'u', 0x25}, {'d', 'X'}, {'u', 'X'}};
    EXPECT_EQ(frame.keys, expected);
}

// Left is used because the test above shows it being forwarded, so an empty list here comes from
// the window and not from the key.
TEST(DialogKeyForwarderTest, KeysOfOtherWindowsAreNotForwarded) {
    KeyFrame frame;
    QDialog dialog, other;
    auto* edit = new QLineEdit(&other);
    new DialogKeyForwarder(&dialog, &frame);
    other.show();
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_TRUE(frame.keys.empty());
}

}  // namespace
