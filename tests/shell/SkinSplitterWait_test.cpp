// The wait window's bar and background, the skin colours and gradients of
// the shortcut bar's folder buttons, and the flat two-view splitter.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "platform/qt/QtPlatform.h"
#include "shell/COutlookSplitterWnd.h"
#include "shell/CRunWaitWnd.h"
#include "shell/CSkinMaker.h"

namespace {

// Each test calls the drawing or colour code directly and compares rectangles, colours or single
// pixels exactly, so integer rounding is part of what is held fixed. The fixture carries no
// expectations of its own; every test builds its own window, image or skin.
class SkinSplitterWaitTest : public ::testing::Test {
protected:
    // Outlives the widgets and images, which are locals of the test bodies and so are destroyed
    // before the fixture's members.
    platform::qt::QtPlatform qt;
};

TEST_F(SkinSplitterWaitTest, WaitWindowBarStaysTenPixelsBeforeTheRightEdge) {
    CRunWaitWnd wait;
    ASSERT_TRUE(wait.Create(400, 20));
    EXPECT_EQ(wait.BarTop(), 5);
    wait.m_dStep = 50;
    for (int i = 0; i < 10; ++i) wait.StepProgress();
    const std::vector<QRect>& pieces = wait.Pieces();
    ASSERT_EQ(pieces.size(), 10u);
    // With a step of 50 the pieces are 51 wide and overlap by one pixel: piece 6 covers 310 to
    // 360. QRect::right() is the last column inside, hence the + 1.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pieces[i].left(), 10 + 50 * i) << i;
        EXPECT_EQ(pieces[i].right() + 1, 10 + 50 * i + 51) << i;
    }
    // Piece 7 would start at 360 and end past the bar's limit, so it is moved back to 340 at full
    // width; later steps stay there too.
    for (int i = 7; i < 10; ++i) {
        EXPECT_EQ(pieces[i].left(), 340) << i;
        EXPECT_EQ(pieces[i].right() + 1, 391) << i;
    }
    for (const QRect& piece : pieces) {
        EXPECT_EQ(piece.top(), 5);
        EXPECT_EQ(piece.bottom() + 1, 15);
    }
}

TEST_F(SkinSplitterWaitTest, WaitWindowBackgroundRunsFromWhiteToBlueGrey) {
    CRunWaitWnd wait;
    ASSERT_TRUE(wait.Create(200, 70));
    const QImage image = wait.Background();
    // Inside the edges: row 2 is colour 0, the last row inside colour 62.
    EXPECT_EQ(QColor(image.pixel(100, 4)), QColor(255, 255, 255));
    // Integer division gives 65 * 63 / 66 = 62, hence the colour (235, 235, 243). Row 4 above gets
    // index 1, which the divisions by 3 and 5 still leave white.
    const int i = (67 - 2) * 63 / 66;
    EXPECT_EQ(QColor(image.pixel(100, 67)), QColor(255 - i / 3, 255 - i / 3, 255 - i / 5));
    EXPECT_EQ(QColor(image.pixel(1, 35)), QColor(250, 196, 88)) << "the left edge";
}

TEST_F(SkinSplitterWaitTest, ColourArithmetic) {
    // The blue sum is 127.5 and is cut to 127, not rounded.
    EXPECT_EQ(CSkinMaker::Blend(QColor(200, 100, 0), 0.5, QColor(100, 100, 255), 0.5), QColor(150, 100, 127));
    // The weights add up to 1.1, so the sum of 280.5 must be capped at 255.
    EXPECT_EQ(CSkinMaker::Blend(QColor(255, 255, 255), 0.9, QColor(255, 255, 255), 0.2), QColor(255, 255, 255));
    EXPECT_EQ(CSkinMaker::Offset(QColor(250, 10, 5), 38), QColor(255, 48, 43));
    // Red is 5 - 9 = -4, whose low eight bits are 252; only sums above 255 are capped.
    EXPECT_EQ(CSkinMaker::Offset(QColor(5, 10, 20), -9), QColor(252, 1, 11)) << "a negative sum keeps its low bits";
    EXPECT_EQ(CSkinMaker::Inverse(QColor(0, 55, 255)), QColor(255, 200, 0));
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::Button, QColor(212, 208, 200));
    const CSkinMaker skin(palette);
    EXPECT_EQ(skin.FolderLight(), QColor(248, 248, 247));
    EXPECT_EQ(CSkinMaker::FolderOrange(), QColor(247, 192, 91));
}

TEST_F(SkinSplitterWaitTest, LineByLineGradientOfAFolderButton) {
    const CSkinMaker skin(QPalette(), false);
    QImage image(100, 20, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; black makes a line left undrawn fail the comparison.
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        skin.FourCornerGradient(painter, QRect(0, 0, 100, 20), QColor(248, 247, 246), QColor(248, 247, 246),
                                CSkinMaker::FolderOrange(), CSkinMaker::FolderOrange());
    }
    // Twenty horizontal lines, line i at start + (end - start) x i / 20.
    for (int y = 0; y < 20; ++y) {
        // Division truncates toward zero, so red stays 248 throughout. Row 10 is (248, 220, 169),
        // and row 19 is (248, 195, 99), one step short of the end colour.
        const QColor want(248 + (247 - 248) * y / 20, 247 + (192 - 247) * y / 20, 246 + (91 - 246) * y / 20);
        EXPECT_EQ(QColor(image.pixel(0, y)), want) << y;
        EXPECT_EQ(QColor(image.pixel(99, y)), want) << y;
    }
    // Narrower than high: columns from the top-left to the top-right colour.
    QImage tall(4, 30, QImage::Format_RGB32);
    {
        QPainter painter(&tall);
        skin.FourCornerGradient(painter, QRect(0, 0, 4, 30), QColor(0, 0, 0), QColor(100, 200, 40),
                                QColor(1, 1, 1), QColor(1, 1, 1));
    }
    // Column 2 of 4 is halfway between the top colours, even in the bottom row: the two lower
    // corner colours play no part here.
    EXPECT_EQ(QColor(tall.pixel(2, 29)), QColor(50, 100, 20));
}

TEST_F(SkinSplitterWaitTest, SmoothGradientReachesItsCorners) {
    const CSkinMaker skin(QPalette(), true);
    QImage image(50, 10, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        skin.FourCornerGradient(painter, image.rect(), QColor(238, 149, 21), QColor(238, 149, 21),
                                QColor(248, 247, 246), QColor(248, 247, 246));
    }
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(238, 149, 21));
    // Unlike the line by line gradient, the last pixel has the end colour exactly.
    EXPECT_EQ(QColor(image.pixel(49, 9)), QColor(248, 247, 246));
}

TEST_F(SkinSplitterWaitTest, SplitterIsDrawnFlatWithASunkenLine) {
    COutlookSplitterWnd splitter;
    // The splitter becomes the parent of both views and deletes them with itself.
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.resize(200, 80);
    const QImage image = splitter.grab().toImage();
    EXPECT_EQ(image.pixel(0, 40), splitter.Face().rgb()) << "the outer border";
    EXPECT_EQ(image.pixel(1, 40), splitter.Shadow().rgb()) << "sunken: shadow at the left";
    EXPECT_EQ(image.pixel(100, 1), splitter.Shadow().rgb()) << "and at the top";
}

}  // namespace
