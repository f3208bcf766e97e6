// The double-sided set-up dialog and the fine adjustment window, headless.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TestPaths.h"
#include "engine/load/RipFileHeader.h"
#include "platform/Event.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/LanguageModule.h"
#include "ui/printsettings/PrintSettingsTestSupport.h"
#include "ui/tasks/CDbPrintingAdjust.h"
#include "ui/tasks/CDbSidePrintSetupDlg.h"

namespace {

using namespace stelmar_test;

// Fixture for the set-up dialog: it writes a source job, collects the paths the dialog hands to
// its callback and records the message boxes.
class DoubleSideSetupTest : public StoreTest {
protected:
    // At 127 dpi a millimetre is exactly 5 dots, which keeps the expected sizes whole: a mark
    // height of 4 gives 20 rows. The name is fixed, so a second call overwrites the first source.
    std::string WriteSource(int planes) {
        RipFileHeader h;
        h.xDpi = 127;
        h.yDpi = 127;
        h.bytesPerRow = 4;
        h.rows = 30;
        h.usedWidth = 32;
        h.planes = planes;
        h.bitsPerDot = 1;
        std::vector<uint8_t> bytes(48 + 30 * planes * 4, 0x5A);
        h.ToBytes(bytes.data());
        const std::string path = home.Home() + "/job.prt";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Takes text rather than numbers so that a case can also type something that is not a number.
    void Fill(CDbSidePrintSetupDlg& d, const char* height, const char* width, const char* count) {
        d.findChild<QLineEdit*>("height")->setText(height);
        d.findChild<QLineEdit*>("blockWidth")->setText(width);
        d.findChild<QLineEdit*>("count")->setText(count);
    }
    // The spy is attached before the click so that no signal is missed. wait() runs the event loop
    // for up to 10 seconds and needs the signal to come after click() has returned. A failed build
    // also has to send BuildFinished, with false, or the wait itself fails.
    bool CreateAndWait(CDbSidePrintSetupDlg& d) {
        QSignalSpy finished(&d, &CDbSidePrintSetupDlg::BuildFinished);
        d.findChild<QPushButton*>("create")->click();
        EXPECT_TRUE(finished.wait(10000));
        return finished.count() == 1 && finished.at(0).at(0).toBool();
    }
    RecordedBoxes boxes;
    std::vector<std::string> added;
};

TEST_F(DoubleSideSetupTest, CreateFilesAddsFrontThenRearAndStoresTheRegion) {
    const std::string source = WriteSource(4);
    CDbSidePrintSetupDlg dialog(param, source, [this](const std::string& p) { added.push_back(p); });
    dialog.OnInitDialog();
    Fill(dialog, "4", "7", "2");
    ASSERT_TRUE(CreateAndWait(dialog));
    const std::string front = home.Home() + "/job_front.prt";
    const std::string rear = home.Home() + "/job_rear.prt";
    // The order matters: the front file is handed over before the rear one.
    EXPECT_EQ(added, (std::vector<std::string>{front, rear}));
    // 2 blocks of 20 rows and 30 picture rows of 4 planes x 20 bytes.
    EXPECT_EQ(std::filesystem::file_size(rear), 48u + 70u * 80u);
    EXPECT_EQ(dialog.findChild<QLabel*>("status")->text(), "正在生成背面prt文件... 100%");
    EXPECT_EQ(param->DBPrtMPHeight, 4);
    EXPECT_EQ(param->DBPrtMPSideExtend, 7);
    EXPECT_EQ(param->DBPrtMPCount, 2);
    // Again on the same source: replaced, and both added again.
    Fill(dialog, "4", "7", "1");
    ASSERT_TRUE(CreateAndWait(dialog));
    EXPECT_EQ(added.size(), 4u);
    // One block instead of two: 20 + 30 = 50 rows of 80 bytes. The smaller size shows that the
    // file was replaced, not appended to or left alone.
    EXPECT_EQ(std::filesystem::file_size(rear), 48u + 50u * 80u);
    EXPECT_TRUE(boxes.texts.empty());
}

// The box says why in the language in use.
TEST_F(DoubleSideSetupTest, AFailedBuildSaysWhyAndAddsNothing) {
    // The marks go to the black plane, the fourth in the file, so three planes are one too few.
    const std::string three = WriteSource(3);
    const std::string gone = home.Home() + "/gone.prt";
    const struct {
        // A reference into the locals above, which outlive the table.
        const std::string& source;
        std::string chinese, english, turkish;
    } cases[] = {
        {three, "未能生成双面打印文件。\n源文件的颜色平面少于4个；标记要印在黑色平面上。",
         "The double-sided files were not created.\nThe source file has fewer than 4 planes; the marks go to the "
         "black plane.",
         "Çift taraflı dosyalar oluşturulamadı.\nKaynak dosyada 4'ten az renk düzlemi var; işaretler siyah düzleme "
         "basılır."},
        {gone, "未能生成双面打印文件。\nRIP文件“" + gone + "”：文件不存在",
         "The double-sided files were not created.\nRIP file \"" + gone + "\": the file does not exist",
         "Çift taraflı dosyalar oluşturulamadı.\nRIP dosyası \"" + gone + "\": dosya yok"},
    };
    for (const auto& c : cases) {
        const struct {
            const char* module;  // none: the built-in Chinese
            const std::string& box;
        } languages[] = {{"", c.chinese}, {"StResEng_x64.qm", c.english}, {"StResTur_x64.qm", c.turkish}};
        for (const auto& l : languages) {
            SCOPED_TRACE(c.source + " " + l.module);
            // Lives as long as the dialog of this round, so the captions and the message come from
            // the same module. With an empty module name nothing is loaded and the built-in texts
            // are used.
            platform::qt::LanguageModule language;
            if (*l.module != '\0') {
                ASSERT_TRUE(language.Load(BinDir() + "/" + l.module));
            }
            boxes.texts.clear();
            CDbSidePrintSetupDlg dialog(param, c.source, [this](const std::string& p) { added.push_back(p); });
            dialog.OnInitDialog();
            Fill(dialog, "4", "7", "2");
            EXPECT_FALSE(CreateAndWait(dialog));
            // Unlike the boxes, this list is not cleared between rounds, so it covers the earlier
            // rounds as well.
            EXPECT_TRUE(added.empty());
            EXPECT_EQ(boxes.texts, std::vector<std::string>{l.box});
            // A failed build must leave no rear file behind.
            EXPECT_FALSE(std::filesystem::exists(home.Home() + "/job_rear.prt"));
        }
    }
}

TEST_F(DoubleSideSetupTest, OkStoresAndSavesCancelDoesNot) {
    param->DBPrtMPHeight = 10;
    {
        // An empty source and an empty callback: the dialog then serves for editing the three
        // values alone.
        CDbSidePrintSetupDlg dialog(param, "", {});
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.findChild<QLineEdit*>("height")->text(), "10");
        Fill(dialog, "12", "x", "3");
        // Without a source the click starts no build and stores nothing either, so the height
        // stays 10 although the box says 12. With a source, Create does store the values.
        dialog.findChild<QPushButton*>("create")->click();  // no input: nothing
        EXPECT_FALSE(dialog.Building());
        EXPECT_EQ(param->DBPrtMPHeight, 10);
        dialog.findChild<QPushButton*>("cancel")->click();
        EXPECT_EQ(param->DBPrtMPHeight, 10);
    }
    {
        CDbSidePrintSetupDlg dialog(param, "", {});
        dialog.OnInitDialog();
        Fill(dialog, "12", "x", "3");
        dialog.findChild<QPushButton*>("ok")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(param->DBPrtMPSideExtend, 0);  // not a number: 0
    // The parameters are dropped and loaded afresh, so the values below come from the file and not
    // from memory. The old param pointer is dead between these two lines.
    CGlobalParam::DestroyInstance();
    param = CGlobalParam::GetInstance();
    EXPECT_EQ(param->DBPrtMPHeight, 12);  // kept in the model file
    EXPECT_EQ(param->DBPrtMPCount, 3);
}

class AdjustTest : public StoreTest {
protected:
    // Presses an arrow the given number of times; each press moves the pending value by the step
    // chosen at that moment.
    void Click(CDbPrintingAdjust& d, const char* name, int times = 1) {
        for (int i = 0; i < times; ++i) d.findChild<QToolButton*>(name)->click();
    }
};

TEST_F(AdjustTest, StepsArrowsAndApply) {
    // Offsets are held in thousandths of the unit shown: 1000 reads as "1.00" and the step "0.5"
    // is 500.
    param->DbPrtShiftLR = 1000;
    param->DbPrtShiftUpDown = 0;
    param->DbPrtRotateLUp = 0;
    param->DbPrtRotateRUp = 0;
    CDbPrintingAdjust adjust(param);
    adjust.OnInitDialog();
    EXPECT_EQ(adjust.findChild<QComboBox*>("step")->currentText(), "0.5");
    EXPECT_EQ(adjust.Step(), 500);
    EXPECT_EQ(adjust.findChild<QLabel*>("shiftStatus")->text(), "X 1.00     Y 0.00");
    adjust.findChild<QComboBox*>("step")->setCurrentIndex(3);  // 0.05
    // Three presses of 50 make 150, shown as 0.15. This is a pending change; the stored offset
    // stays as it is until Apply.
    Click(adjust, "xUp", 3);
    EXPECT_EQ(adjust.findChild<QLineEdit*>("xEdit")->text(), "0.15");
    adjust.findChild<QComboBox*>("step")->setCurrentIndex(1);  // 0.5
    // Changing the step keeps what is already pending, so the axes can be moved by different steps
    // before one Apply: L 500, R 2 x 100 = 200, Y -100.
    Click(adjust, "lUp");
    adjust.findChild<QComboBox*>("step")->setCurrentIndex(2);  // 0.1
    Click(adjust, "rUp", 2);
    Click(adjust, "yDown");
    adjust.findChild<QLineEdit*>("yEdit")->setText("9");  // typed text is not read
    adjust.findChild<QPushButton*>("apply")->click();
    // Apply adds the pending change to the stored offset: 1000 + 150 = 1150.
    EXPECT_EQ(param->DbPrtShiftLR, 1150);
    EXPECT_EQ(param->DbPrtShiftUpDown, -100);
    EXPECT_EQ(param->DbPrtRotateLUp, 500);
    EXPECT_EQ(param->DbPrtRotateRUp, 200);
    // The _Real values split the turn from the lift. The 200 that both sides share is taken off
    // each, leaving L 300 and R 0, and goes into the vertical shift: -100 + 200 = 100.
    EXPECT_EQ(param->DbPrtRotateLUp_Real, 300);
    EXPECT_EQ(param->DbPrtRotateRUp_Real, 0);
    EXPECT_EQ(param->DbPrtShiftUpDown_Real, 100);
    EXPECT_EQ(param->DbPrtShiftLR_Real, 1150);
    EXPECT_EQ(adjust.findChild<QLabel*>("shiftStatus")->text(), "X 1.15     Y -0.10");
    EXPECT_EQ(adjust.findChild<QLabel*>("rotateStatus")->text(), "L 0.50     R 0.20");
    // Apply clears the pending values, so pressing it again would not add the same change twice.
    EXPECT_EQ(adjust.findChild<QLineEdit*>("xEdit")->text(), "0.00");
    EXPECT_EQ(adjust.Position(CDbPrintingAdjust::kX), 0);
}

TEST_F(AdjustTest, APrintResetReachesTheWindowFromAnotherThread) {
    param->DbPrtShiftLR = 2000;
    CDbPrintingAdjust adjust(param);
    adjust.OnInitDialog();
    // Changes the stored offsets; the window's text is brought up to date by the RefreshOffsets()
    // call in the thread below.
    param->ResetDbPrtShift();
    // The resetting thread lives on while the window shows the offsets, as
    // a print's does: its end tells nothing of what the window's thread read.
    platform::Event shown;
    std::thread reset([&adjust, &shown] {
        adjust.RefreshOffsets();
        shown.Wait();
    });
    QLabel* status = adjust.findChild<QLabel*>("shiftStatus");
    // Events have to run on this thread for the label to change. The result is kept rather than
    // asserted here, because leaving the test with the thread still joinable would end the whole
    // program.
    const bool reached = ProcessEventsUntil([&] { return status->text() == "X 0.00     Y 0.00"; });
    // Must come before join(): the thread waits for this event, so the other order would hang.
    shown.Set();
    reset.join();
    EXPECT_TRUE(reached) << status->text().toStdString();
}

}  // namespace

#include "ui/tasks/TaskDialogOpeners.h"

namespace {

// Exit merely hides the window, and the next open returns the same pointer.
// CloseDoubleSideAdjust() makes the opener forget it, so `first` is not used after that call.
TEST_F(AdjustTest, TheAdjustmentWindowIsMadeOnceAndShownAgain) {
    CDbPrintingAdjust* first = task_dialogs::OpenDoubleSideAdjust(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    first->findChild<QPushButton*>("exit")->click();
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(task_dialogs::OpenDoubleSideAdjust(nullptr), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(task_dialogs::DoubleSideAdjust(), first);
    task_dialogs::CloseDoubleSideAdjust();
    EXPECT_EQ(task_dialogs::DoubleSideAdjust(), nullptr);
    EXPECT_EQ(task_dialogs::OpenLaminationPrint(nullptr, {}, nullptr), 0);  // no task: nothing opens
}

}  // namespace
