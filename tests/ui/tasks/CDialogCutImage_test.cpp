// The cut print dialog headless: a preview file, a drag, "剪切", "打印", and the
// cut request and print start the frame gets.

#include "ui/tasks/CDialogCutImage.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/qt/LanguageModule.h"
#include "tasks/CutPrintRegion.h"
#include "ui/printsettings/PrintSettingsTestSupport.h"
#include "ui/tasks/CutSelection.h"
#include "TestPaths.h"

namespace {

using namespace stelmar_test;

class PrintStartFrame : public FakeDialogFrame {
public:
    int printStarts = 0;
    void OnPrintStart() override { ++printStarts; }
};

class CutDialogTest : public StoreTest {
protected:
    CutDialogTest() {
        param->LanguageList = {"CHS", "ENG", "TUR"};
        param->Language = 0;
        param->PrinterResolution = 360;
        param->RealPrinterResolution = 360.0;
        param->IfPrintWhite = 0;
        param->PrintVer = 0;
        param->PrinterSeries = "X";
        CutSelection::Remembered() = CutSelection{};
        previewPath = home.Home() + "/job.jpg";
        QImage image(1100, 700, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.save(QString::fromStdString(home.Home() + "/job_Original.jpg"));
        task.m_strPreviewPath = previewPath;
        task.m_nPrintXDpi = task.m_nFileXDpi = 360;
        task.m_nPrintYDpi = task.m_nFileYDpi = 720;
        task.m_nWidthDots = 7087;  // 500.0 mm at 360 dpi
        task.m_nRows = 14174;      // 500.0 mm at 2 x 360 rows per inch
        task.m_nHoriCopies = 3;
        task.m_nVertCopies = 1;
    }
    QString Info(CDialogCutImage& d) { return d.findChild<QLabel*>("info")->text(); }
    QWidget* Area(CDialogCutImage& d) { return d.findChild<QWidget*>("preview"); }
    void Drag(CDialogCutImage& d, QPoint from, QPoint to) {
        QTest::mousePress(Area(d), Qt::LeftButton, {}, from);
        QTest::mouseRelease(Area(d), Qt::LeftButton, {}, to);
    }

    PrintStartFrame frame;
    RecordedBoxes boxes;
    TaskItem task;
    std::string previewPath;
};

TEST_F(CutDialogTest, ADragCutAndPrintHandsTheRegionToThePrintStart) {
    CDialogCutImage dialog(&frame, param, task);
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.Preview().size(), QSize(550, 350));
    EXPECT_EQ(Info(dialog), "未裁切\n水平份数:3\n竖直份数:1\n");
    // From the lower right to the upper left: the same as the opposite drag.
    Drag(dialog, QPoint(220, 210), QPoint(110, 70));
    dialog.findChild<QPushButton*>("cut")->click();
    const CutSelection& s = CutSelection::Remembered();
    EXPECT_EQ((std::vector<int>{s.left, s.top, s.width, s.height}), (std::vector<int>{110, 70, 110, 140}));
    // 500 mm x 110 / 550 = 100 mm; 500 x 140 / 350 = 200 mm; 3 copies wide.
    EXPECT_EQ(Info(dialog), "裁切尺寸(毫米)\n宽度:100\n长度:200\n水平份数:3\n竖直份数:1\n打印总宽:300\n打印总长:200");
    dialog.findChild<QPushButton*>("print")->click();
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(frame.printStarts, 1);
    ASSERT_TRUE(CutPrintRegion::Instance().IsSet());
    const auto r = CutPrintRegion::Instance().Region();
    const auto expected = CutPrintRegion::FromSelection(110, 70, 110, 140, 550, 350);
    EXPECT_FLOAT_EQ(r.xFrom, expected.xFrom);
    EXPECT_FLOAT_EQ(r.yTo, expected.yTo);

    // Opened again for the same preview, the cut is still there; the request is not.
    CDialogCutImage again(&frame, param, task);
    ASSERT_TRUE(again.OnInitDialog());
    EXPECT_FALSE(CutPrintRegion::Instance().IsSet());
    EXPECT_TRUE(CutSelection::Remembered().cut);
    again.findChild<QPushButton*>("whole")->click();
    EXPECT_FALSE(CutSelection::Remembered().cut);
    EXPECT_EQ(CutSelection::Remembered().width, 550);
}

TEST_F(CutDialogTest, RefusalsPrintNothing) {
    CDialogCutImage dialog(&frame, param, task);
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.findChild<QPushButton*>("print")->click();  // no cut yet
    // A drag starting left of and above the preview keeps only its inside part.
    Drag(dialog, QPoint(-40, -20), QPoint(100, 50));
    dialog.findChild<QPushButton*>("cut")->click();
    const CutSelection& s = CutSelection::Remembered();
    EXPECT_EQ((std::vector<int>{s.left, s.top, s.width, s.height}), (std::vector<int>{0, 0, 100, 50}));
    // Three copies wide with the white underlay: refused.
    param->IfPrintWhite = 1;
    param->WhiteHeadVerPos = 2;
    param->WhiteHeadPrintStyle = 1;
    dialog.findChild<QPushButton*>("print")->click();
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], "剪切信息错误");
    EXPECT_EQ(boxes.texts[1], "不支持白色打底及反向的多份剪切打印");
    EXPECT_EQ(frame.printStarts, 0);
    EXPECT_FALSE(CutPrintRegion::Instance().IsSet());
    // One copy each way: the white underlay does not block it.
    task.m_nHoriCopies = 1;
    CDialogCutImage single(&frame, param, task);
    ASSERT_TRUE(single.OnInitDialog());
    single.findChild<QPushButton*>("print")->click();
    EXPECT_EQ(frame.printStarts, 1);
}

// The information and the refusals come from the language module in use,
// the English as it always read.
TEST_F(CutDialogTest, TextsInTheLanguageInUse) {
    const struct {
        const char* module;
        int language;
        const char* uncut;
        const char* cut;
        const char* wrong;
        const char* white;
    } cases[] = {
        {"StResEng_x64.qm", 1, "No Cut Info\nHoriCopies:3\nVertiCopies:1\n",
         "CutSize(mm)\nWidth:100\nHeight:200\nHoriCopies:3\nVertiCopies:1\nTotalWidth:300\nTotalHeight:200",
         "Cut info is wrong", "White back and Reverse with muti cut copies is not support"},
        {"StResTur_x64.qm", 2, "Kesim yok\nYatay kopya:3\nDikey kopya:1\n",
         "Kesim boyutu(mm)\nGenişlik:100\nUzunluk:200\nYatay kopya:3\nDikey kopya:1\nToplam genişlik:300\n"
         "Toplam uzunluk:200",
         "Kesim bilgisi hatalı", "Beyaz zemin ve ters baskı, çok kopyalı kesim baskısında desteklenmez"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        platform::qt::LanguageModule language;
        ASSERT_TRUE(language.Load(BinDir() + "/" + c.module));
        param->Language = c.language;
        param->IfPrintWhite = 0;
        CutSelection::Remembered() = CutSelection{};
        boxes.texts.clear();
        CDialogCutImage dialog(&frame, param, task);
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(Info(dialog).toStdString(), c.uncut);
        dialog.findChild<QPushButton*>("print")->click();  // no cut yet
        Drag(dialog, QPoint(110, 70), QPoint(220, 210));
        dialog.findChild<QPushButton*>("cut")->click();
        EXPECT_EQ(Info(dialog).toStdString(), c.cut);
        param->IfPrintWhite = 1;
        param->WhiteHeadVerPos = 2;
        param->WhiteHeadPrintStyle = 1;
        dialog.findChild<QPushButton*>("print")->click();
        EXPECT_EQ(boxes.texts, (std::vector<std::string>{c.wrong, c.white}));
    }
    EXPECT_EQ(frame.printStarts, 0);
}

// Without zoom the original has a pixel for every dot: 6000 x 6000 is more
// than the decoder takes whole.
TEST_F(CutDialogTest, AnOriginalOfAnyPreviewSizeIsShownInTheFrame) {
    QImage image(6000, 6000, QImage::Format_RGB888);
    image.fill(QColor(40, 40, 40));
    ASSERT_TRUE(image.save(QString::fromStdString(home.Home() + "/job_Original.jpg"), "JPG"));
    CDialogCutImage dialog(&frame, param, task);
    ASSERT_TRUE(dialog.OnInitDialog()) << (boxes.texts.empty() ? "" : boxes.texts[0]);
    EXPECT_EQ(dialog.Preview().size(), QSize(350, 350));
    EXPECT_NEAR(qGray(dialog.Preview().pixel(175, 175)), 40, 3);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(CutDialogTest, NoImageAndButtonsGreyedWhilePrinting) {
    TaskItem none = task;
    none.m_strPreviewPath = home.Home() + "/missing.jpg";
    CDialogCutImage missing(&frame, param, none);
    EXPECT_EQ(missing.DoModal(), QDialog::Rejected);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0],
              "无图像\n文件未找到！请重新加载。\n\"" + home.Home() + "/missing_Original.jpg\"");

    CDialogCutImage dialog(&frame, param, task);
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.show();
    frame.state = 10;
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.findChild<QPushButton*>("print")->isEnabled(), 1000);
    EXPECT_FALSE(dialog.findChild<QPushButton*>("cut")->isEnabled());
    frame.state = 2;
    QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<QPushButton*>("whole")->isEnabled(), 1000);
}

// The size of one copy is the task list's: as the heads lay it, or the
// job's own when its print mode does not print it.
TEST_F(CutDialogTest, CopySizeInMillimetres) {
    TaskItem t;
    t.m_nPrintXDpi = t.m_nFileXDpi = 725;
    t.m_nPrintYDpi = t.m_nFileYDpi = 720;
    t.m_nWidthDots = 14286;  // 14286 / 725.7143 x 25.4 = 500.0
    t.m_nRows = 14174;       // 500.0 mm at 2 x 360 rows per inch
    EXPECT_EQ(CDialogCutImage::CopyWidthMm(t, *param), 500);
    EXPECT_EQ(CDialogCutImage::CopyHeightMm(t, *param), 500);
    t.m_nPrintXDpi = t.m_nFileXDpi = 360;
    t.m_nWidthDots = 3600;  // 3600 / 360.0000001 x 25.4 = 253.99...: to the nearest millimetre
    EXPECT_EQ(CDialogCutImage::CopyWidthMm(t, *param), 254);
    // Ripped at 180 * 180, given a mode of 360 * 720: its own 508 * 1000
    // (507.99999997 * 1000.05).
    t.m_nFileXDpi = 180;
    t.m_nFileYDpi = 180;
    t.m_nRows = 7087;
    EXPECT_EQ(CDialogCutImage::CopyWidthMm(t, *param), 508);
    EXPECT_EQ(CDialogCutImage::CopyHeightMm(t, *param), 1000);
}

}  // namespace
