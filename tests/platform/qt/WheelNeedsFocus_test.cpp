// Which focus lets the wheel turn a field: the focus the toolkit gives (a
// window's opening, the program's own setFocus) does not; a click, Tab or
// Shift+Tab does, and so does a click on a field that already had the
// toolkit's focus; the choice lasts while the field holds the focus, across
// another window that borrows it, and ends when the focus moves on.

#include "platform/qt/WheelNeedsFocus.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/qt/QtTestApp.h"
#include "platform/qt/WheelOver.h"

namespace {

using stelmar_test::WheelOver;

class WheelNeedsFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        for (QSpinBox*& spin : spins) {
            spin = new QSpinBox(&window);
            spin->setRange(0, 100);
            spin->setValue(50);
            layout->addWidget(spin);
        }
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
    }

    // The wheel turned the field one notch up.
    bool Turns(QSpinBox* spin) {
        const int before = spin->value();
        WheelOver(spin, 1);
        const bool turned = spin->value() != before;
        spin->setValue(before);
        return turned;
    }

    platform::qt::WheelNeedsFocus wheel;
    QWidget window;
    QSpinBox* spins[3] = {};
};

TEST_F(WheelNeedsFocusTest, OnlyAClickOrTabChoosesAFieldAndTheChoiceLastsWhileItHoldsTheFocus) {
    QSpinBox* first = spins[0];
    QSpinBox* second = spins[1];
    // The opening gave the first field the focus.
    ASSERT_TRUE(first->hasFocus());
    EXPECT_FALSE(Turns(first)) << "the window's opening chose it";
    second->setFocus();
    ASSERT_TRUE(second->hasFocus());
    EXPECT_FALSE(Turns(second)) << "the program's own setFocus chose it";

    // Tab and Shift+Tab choose the field they reach.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(spins[2]->hasFocus());
    EXPECT_TRUE(Turns(spins[2]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_TRUE(Turns(second));
    EXPECT_FALSE(Turns(spins[2])) << "the field Tab left";

    // A click on a field without the focus, and on one the toolkit focused.
    QTest::mouseClick(first, Qt::LeftButton);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_TRUE(Turns(first));
    second->setFocus();
    EXPECT_FALSE(Turns(second));
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(Turns(second));

    // Another window borrows the focus and gives it back: still chosen.
    {
        QDialog other;
        auto* layout = new QVBoxLayout(&other);
        layout->addWidget(new QSpinBox(&other));
        other.show();
        other.activateWindow();
        QCoreApplication::processEvents();
        ASSERT_FALSE(second->hasFocus());
    }
    window.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(second->hasFocus());
    EXPECT_TRUE(Turns(second)) << "the focus came back from another window";

    // The focus moved on by the program: the choice ended with it.
    first->setFocus();
    second->setFocus();
    EXPECT_FALSE(Turns(second));
}

}  // namespace
