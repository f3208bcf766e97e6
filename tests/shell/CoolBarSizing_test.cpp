// The docking bar's sizes: by its content, where it docks, and afloat.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QSplitter>

#include "platform/qt/QtPlatform.h"
#include "shell/CMyCoolBar.h"
#include "shell/COutlookBar.h"

namespace {

class CoolBarSizingTest : public ::testing::Test {
protected:
    platform::qt::QtPlatform qt;
    // Parent of the bars the tests create with new, so it deletes them. It is declared after qt
    // and is thus destroyed before it.
    QMainWindow window;
};

TEST_F(CoolBarSizingTest, SizesFollowTheContent) {
    auto* pane = new CMyCoolBar(36, 20002, "Task22", &window);
    ASSERT_TRUE(pane->CreatePane(new QWidget));
    // The content's type decides the kind: a plain QWidget gives kSetupPanes here, the QSplitter
    // below gives kSplitter.
    EXPECT_EQ(pane->Kind(), CMyCoolBar::kSetupPanes);
    EXPECT_EQ(pane->VerticalSize(), QSize(180, 200));
    EXPECT_EQ(pane->MinimumSize(), QSize(50, 50));

    auto* task = new CMyCoolBar(38, 39, "Task", &window);
    ASSERT_TRUE(task->CreatePane(new QSplitter));
    EXPECT_EQ(task->Kind(), CMyCoolBar::kSplitter);
    EXPECT_EQ(task->HorizontalSize().height(), 209);
    EXPECT_EQ(task->VerticalSize().width(), 509);
    EXPECT_EQ(task->FloatingSize(), QSize(680, 280));

    auto* shortcut = new CMyCoolBar(36, 37, "Shortcut", &window);
    ASSERT_TRUE(shortcut->CreatePane(new COutlookBar));
    EXPECT_EQ(shortcut->FloatingSize(), QSize(220, 380));
    // Null content is refused even on a bar that already has a pane.
    EXPECT_FALSE(shortcut->CreatePane(nullptr));
}

TEST_F(CoolBarSizingTest, DockedDepthAndFloatingSize) {
    auto* bar = new CMyCoolBar(36, 20002, "Task22", &window);
    ASSERT_TRUE(bar->CreatePane(new QWidget));
    window.addDockWidget(Qt::LeftDockWidgetArea, bar);
    window.resize(800, 600);
    window.show();
    // Docked at the left, the bar hints the 180 width that VerticalSize gives for the same content
    // in the test above.
    EXPECT_EQ(bar->sizeHint().width(), 180);
    bar->setFloating(true);
    // Lets the change to floating and its resize take effect before the sizes are read.
    QApplication::processEvents();
    EXPECT_EQ(bar->sizeHint(), QSize(250, 400));
    EXPECT_EQ(bar->size(), QSize(250, 400));
}

}  // namespace
