// The driver job settings window on its own (offscreen), and the main frame
// taking a job from the real plug-in through the window registry.

#include "shell/CRipSetDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "MachineTestSupport.h"
#include "platform/Clock.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "plugin/TestPRINTER.h"
#include "shell/CMainFrame.h"
#include "shell/DriverJobGlobals.h"

namespace {

using stelmar_test::ProcessEventsUntil;

RipFileHeader Header(int usedWidth, int rows, int xDpi, int yDpi, int planes = 4) {
    RipFileHeader h;
    h.usedWidth = usedWidth;
    h.bytesPerRow = (usedWidth + 7) / 8;
    h.rows = rows;
    h.xDpi = xDpi;
    h.yDpi = yDpi;
    h.planes = planes;
    h.bitsPerDot = 1;
    return h;
}

// The texts of the window's labels the operator sees.
std::vector<std::string> ShownTexts(QWidget* dialog) {
    std::vector<std::string> texts;
    for (auto* label : dialog->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty()) texts.push_back(label->text().toStdString());
    return texts;
}

bool AnyHas(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos) return true;
    return false;
}

QPushButton* Button(QWidget* dialog, const QString& text) {
    for (auto* b : dialog->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// A queue job of one block, sent through the plug-in on a thread of its own
// as the print queue sends it: Ended() once the plug-in's steps returned,
// Started() whether the program took the job's start.
class OneBlockQueueJob {
public:
    explicit OneBlockQueueJob(std::vector<uint8_t> block) : m_block(std::move(block)), m_plugin(Options()) {
        m_steps = std::async(std::launch::async, [this] {
            if (m_plugin.StartDoc() != 1) return false;
            m_plugin.WriteBlock(m_block.data(), static_cast<uint32_t>(m_block.size()));
            m_plugin.EndDoc();
            return true;
        });
    }
    bool Ended() const { return m_steps.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }
    bool Started() { return m_steps.get(); }

private:
    static TestPRINTER::Options Options() {
        TestPRINTER::Options options;
        options.findWindowFor = std::chrono::seconds(5);
        return options;
    }
    std::vector<uint8_t> m_block;
    TestPRINTER m_plugin;
    std::future<bool> m_steps;  // last: its end is waited for before the plug-in goes
};

class RipSetDlgTest : public ::testing::Test {
protected:
    RipSetDlgTest() {
        store = CGlobalParam::GetInstance();
        store->PrintTypeDisplayList = {"360*720 4Pass", "720*720 8Pass", "720*1440 16Pass"};
        store->SpeedDisplayList = {"Low", "Mid", "High"};
        store->DirectionList = {"Bi", "Uni"};
        store->PrinterResolution = 180;
        store->RealPrinterResolution = 180;
        store->Speed = 2;
        store->Direction = 1;
        store->PrintTypeID = 0;
        g_nDriverJobDialogState = -1;
        g_nDriverJobPrintType = g_nDriverJobSpeed = g_nDriverJobDirection = -7;
    }
    stelmar_test::ShellTestHome home;
    CGlobalParam* store = nullptr;
};

TEST_F(RipSetDlgTest, FirstShowSizesTheJobAndFillsTheListsOnce) {
    g_driverJobHeader = Header(7087, 1800, 720, 720);
    CRipSetDlg dialog(nullptr, *store);
    dialog.show();
    // 7087 dots at 720 dpi: 250 mm; 1800 rows at 4 x 180 rows per inch: 63.5 mm.
    EXPECT_EQ(dialog.SizeText(), "250 * 64");
    EXPECT_EQ(dialog.PrintModeBox()->count(), 3);
    EXPECT_EQ(dialog.SpeedBox()->count(), 3);
    EXPECT_EQ(dialog.DirectionBox()->count(), 2);
    EXPECT_EQ(dialog.PrintModeBox()->currentIndex(), -1);
    dialog.hide();
    dialog.show();  // a second job: the lists are not filled again
    EXPECT_EQ(dialog.PrintModeBox()->count(), 3);
}

TEST_F(RipSetDlgTest, ConfirmHandsOverTheFramesSelections) {
    const RipFileHeader job = Header(1440, 720, 720, 1440, 5);
    g_driverJobHeader = job;
    CRipSetDlg dialog(nullptr, *store);
    dialog.FillFromJob(job);
    dialog.show();
    EXPECT_EQ(dialog.ResolutionText(), "720 * 1440");
    EXPECT_EQ(dialog.ColoursText(), "5");
    // The mode of the job's resolution when the model has one, else the
    // store's; the job's own size whichever it is: 1440 dots at 720 dpi, 720
    // rows at 1440 (50.8 * 12.7 mm).
    const int found = store->FindPrintModeByResolution(720, 1440);
    const int mode = found == -1 ? store->PrintTypeID : found;
    EXPECT_EQ(dialog.PrintModeBox()->currentIndex(), mode);
    EXPECT_EQ(dialog.SizeText(), "51 * 13");
    EXPECT_EQ(dialog.SpeedBox()->currentIndex(), 2);
    EXPECT_EQ(dialog.DirectionBox()->currentIndex(), 1);
    Button(&dialog, "确定")->click();
    EXPECT_EQ(g_nDriverJobDialogState, 1);
    EXPECT_EQ(g_nDriverJobPrintType, mode);
    EXPECT_EQ(g_nDriverJobSpeed, 2);
    EXPECT_EQ(g_nDriverJobDirection, 1);
    EXPECT_FALSE(dialog.isVisible());
}

// The size shown is the job's own, not that of its dots laid at the mode
// the window proposes: an A6 page (148 x 105 mm) at 1200 dpi and at 180 dpi,
// which no mode of this model prints; and a job of a mode's resolution
// whose lines the heads lay, sized as they lay them.
TEST_F(RipSetDlgTest, TheSizeIsTheJobsOwnWhateverModeIsProposed) {
    store->PrinterResolution = 360;
    store->RealPrinterResolution = 360;
    const struct {
        int dots, rows, dpi;
        const char* first;  // the first show, before the frame's filling
        const char* filled;
    } jobs[] = {
        {6992, 4961, 1200, "148 * 105", "148 * 105"},
        {1049, 744, 180, "148 * 105", "148 * 105"},  // lines of half the heads' pitch
        {4196, 2976, 720, "148 * 105", "148 * 105"},
    };
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.dpi);
        const RipFileHeader header = Header(job.dots, job.rows, job.dpi, job.dpi);
        g_driverJobHeader = header;
        CRipSetDlg dialog(nullptr, *store);
        dialog.show();
        EXPECT_EQ(dialog.SizeText().toStdString(), job.first);
        dialog.FillFromJob(header);
        EXPECT_EQ(dialog.SizeText().toStdString(), job.filled);
        dialog.hide();
    }
}

TEST_F(RipSetDlgTest, CloseBoxAndCancelAnswerCancelledAndLeaveTheBoxesUnread) {
    const RipFileHeader job = Header(800, 100, 720, 720);
    g_driverJobHeader = job;
    CRipSetDlg dialog(nullptr, *store);
    dialog.FillFromJob(job);
    dialog.show();
    dialog.SpeedBox()->setCurrentIndex(0);
    dialog.close();  // the close box
    EXPECT_EQ(g_nDriverJobDialogState, 0);
    EXPECT_EQ(g_nDriverJobSpeed, -7);
    EXPECT_FALSE(dialog.isVisible());
    const int before = store->PrintTypeID;
    dialog.show();
    g_nDriverJobDialogState = -1;
    Button(&dialog, "取消")->click();
    EXPECT_EQ(g_nDriverJobDialogState, 0);
    const int found = store->FindPrintModeByResolution(720, 720);
    EXPECT_EQ(store->PrintTypeID, found == -1 ? before : found);
}

// The two-card Ricoh model's heads lay 1200 lines an inch: its first print
// mode names 600, which Print refuses, and the window does not offer it. A
// job is given the mode its resolution prints in (the store's when that one
// does, else the first that does), and OK hands over that mode, whatever
// was left out before it; a job no mode prints is offered none, and the
// window says so with the resolutions the heads print.
TEST_F(RipSetDlgTest, OnlyTheModesTheHeadsLayAreOfferedAndTheJobsResolutionPicksOne) {
    store->PrinterResolution = 1200;
    store->ResolutionList = {"600*600", "600*1200", "1200*1200", "1200*1200"};
    store->PrintTypeDisplayList = {"600x600 2PASS", "600x1200 3PASS", "1200x1200 6PASS", "1200x1200 8PASS"};
    store->PrintTypeParamList = {"0,1,0", "1,2,0", "2,3,0", "3,4,0"};
    store->InvalidateLookupCaches();
    const struct {
        int store, xDpi, yDpi, mode;
    } cases[] = {
        {0, 600, 1200, 1},
        {2, 1200, 1200, 2},
        {3, 1200, 1200, 3},  // the store's, though an earlier one prints it too
        {1, 1200, 1200, 2},
        {2, 600, 600, -1},   // none prints it: none offered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.xDpi) + "x" + std::to_string(c.yDpi));
        store->PrintTypeID = c.store;
        const RipFileHeader job = Header(1200, 100, c.xDpi, c.yDpi);
        g_driverJobHeader = job;
        CRipSetDlg dialog(nullptr, *store);
        dialog.FillFromJob(job);
        dialog.show();
        QStringList offered;
        for (int i = 0; i < dialog.PrintModeBox()->count(); ++i) offered << dialog.PrintModeBox()->itemText(i);
        EXPECT_EQ(offered, (QStringList{"600x1200 3PASS", "1200x1200 6PASS", "1200x1200 8PASS"}));
        auto* note = dialog.findChild<QLabel*>("noModeNote");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->isVisible(), c.mode < 0);
        if (c.mode < 0) {
            EXPECT_EQ(dialog.PrintModeBox()->currentText(), "");
            EXPECT_NE(note->text().indexOf("（600 * 600）"), -1) << note->text().toStdString();
            EXPECT_TRUE(note->text().endsWith("：600 * 1200, 1200 * 1200。")) << note->text().toStdString();
        }
        Button(&dialog, "确定")->click();
        EXPECT_EQ(g_nDriverJobPrintType, c.mode);
    }
}

TEST_F(RipSetDlgTest, NoSelectionHandsOverMinusOne) {
    g_driverJobHeader = Header(800, 100, 720, 720);
    CRipSetDlg dialog(nullptr, *store);
    dialog.show();
    Button(&dialog, "确定")->click();
    EXPECT_EQ(g_nDriverJobPrintType, -1);
    EXPECT_EQ(g_nDriverJobSpeed, -1);
    EXPECT_EQ(g_nDriverJobDirection, -1);
}

class FrameDriverJobTest : public ::testing::Test {
protected:
    FrameDriverJobTest() {
        ResetProcessState();
        param = CGlobalParam::GetInstance();
        param->Intercommunication = 0;
        param->IgnoreBlank = 1;
        frame = std::make_unique<CMainFrame>();
        frame->SetDeviceFactory([] { return std::make_unique<FakeBoard>(); });
        frame->setWindowTitle(" Stelmar for test");
    }
    ~FrameDriverJobTest() override {
        frame.reset();
        ResetProcessState();
    }
    stelmar_test::ShellTestHome home;
    platform::qt::QtPlatform qt;
    CGlobalParam* param = nullptr;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameDriverJobTest, JobFromThePlugInShowsTheWindowAndIsRefusedWithoutADriverPrint) {
    ASSERT_EQ(frame->OnCreate(), 0);
    frame->show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->RegistryEntry() &&
                                                frame->RegistryEntry()->Title() == " Stelmar for test"; }));
    std::vector<uint8_t> block(48 + 100, 0);
    Header(800, 1, 720, 720, 1).ToBytes(block.data());
    TestPRINTER::Options options;
    options.findWindowFor = std::chrono::seconds(5);
    TestPRINTER plugin(options);
    auto queue = std::async(std::launch::async, [&] {
        if (plugin.StartDoc() != 1) return -1;
        const int written = plugin.WriteBlock(block.data(), static_cast<uint32_t>(block.size()));
        EXPECT_EQ(plugin.EndDoc(), 0) << "a refused job is no success";
        return written;
    });
    // The operator answers while the frame waits for the answer (inside the
    // plug-in's step, pumping): a timer stands in for the operator.
    CRipSetDlg* dialog = nullptr;
    QString resolutionShown;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        dialog = frame->findChild<CRipSetDlg*>();
        if (!dialog || !dialog->isVisible()) return;
        operatorHand.stop();
        resolutionShown = dialog->ResolutionText();
        Button(dialog, "确定")->click();
    });
    operatorHand.start(20);
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return queue.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
    }, 20000));
    EXPECT_EQ(queue.get(), 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(resolutionShown, "720 * 720");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_NE(plugin.LastError().find("refused"), std::string::npos) << plugin.LastError();
    // Confirmed, but refused before anything printed: skip white stays as
    // the operator had it.
    EXPECT_EQ(param->IgnoreBlank, 1);
    EXPECT_FALSE(frame->Machine().IsDriverJobActive());
    // Told in the built-in language.
    EXPECT_TRUE(frame->statusBar()->currentMessage().startsWith(QString::fromUtf8("打印队列作业：打印启动拒绝了该作业")))
        << frame->statusBar()->currentMessage().toStdString();
}

// A queue job's window, as the plug-in's job start shows it on the main
// window, sizes the job at its own resolution, whatever mode it proposes: an
// A6 page (148 x 105 mm) at 1200 dpi and at 180 dpi, neither of which a mode
// of the model prints. The operator cancels each.
TEST_F(FrameDriverJobTest, TheWindowShowsAQueueJobsOwnSize) {
    ASSERT_EQ(frame->OnCreate(), 0);
    frame->show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->RegistryEntry() &&
                                                frame->RegistryEntry()->Title() == " Stelmar for test"; }));
    const int planes = param->ColorNo - param->WhiteColorNo;
    const struct {
        int dpi, dots, rows;
        const char* size;
    } jobs[] = {{1200, 6992, 4961, "148 * 105"}, {180, 1049, 744, "148 * 105"}};
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.dpi);
        ASSERT_EQ(param->FindPrintModeByResolution(job.dpi, job.dpi), -1);
        const RipFileHeader header = Header(job.dots, job.rows, job.dpi, job.dpi, planes);
        std::vector<uint8_t> block(48 + static_cast<std::size_t>(header.bytesPerRow) * planes, 0);
        header.ToBytes(block.data());
        OneBlockQueueJob queue(std::move(block));
        QString sizeShown, modeShown, noteShown;
        std::vector<std::string> shown;
        QTimer operatorHand;
        QObject::connect(&operatorHand, &QTimer::timeout, [&] {
            CRipSetDlg* dialog = frame->findChild<CRipSetDlg*>();
            if (!dialog || !dialog->isVisible()) return;
            operatorHand.stop();
            sizeShown = dialog->SizeText();
            modeShown = dialog->PrintModeBox()->currentText();
            if (auto* note = dialog->findChild<QLabel*>("noModeNote"); note && note->isVisible())
                noteShown = note->text();
            shown = ShownTexts(dialog);
            Button(dialog, "取消")->click();
        });
        operatorHand.start(20);
        ASSERT_TRUE(ProcessEventsUntil([&] { return queue.Ended(); }, 20000));
        EXPECT_TRUE(queue.Started());
        EXPECT_EQ(sizeShown.toStdString(), job.size);
        // No mode proposed: the window says at once that none prints the
        // job, and at which resolutions to send it.
        EXPECT_EQ(modeShown.toStdString(), "");
        const std::string dpi = std::to_string(job.dpi) + " * " + std::to_string(job.dpi);
        EXPECT_NE(noteShown.toStdString().find("（" + dpi + "）"), std::string::npos) << noteShown.toStdString();
        EXPECT_NE(noteShown.toStdString().find("720 * 720"), std::string::npos) << noteShown.toStdString();
        // Nothing will print: the window says nothing of what printing brings.
        EXPECT_FALSE(AnyHas(shown, "跳白")) << "skip-white printing is said to be switched off";
        EXPECT_FALSE(AnyHas(shown, "“取消”也会打印")) << "Cancel is said to print the job";
    }
}

// A queue job the model prints comes while a modal settings sheet is open,
// which blocks its window: the status bar says that a queue job waits, and
// its window, once the sheet is closed, says beside its buttons that Cancel
// prints the job too, and that printing it switches skip-white printing
// off. Once the window is answered the status bar no longer says the job
// waits.
TEST_F(FrameDriverJobTest, AQueueJobBehindAModalSheetIsToldAndItsWindowSaysCancelPrints) {
    ASSERT_EQ(frame->OnCreate(), 0);
    frame->show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->RegistryEntry() &&
                                                frame->RegistryEntry()->Title() == " Stelmar for test"; }));
    QDialog sheet(frame.get());
    sheet.setWindowModality(Qt::ApplicationModal);
    sheet.show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return QApplication::activeModalWidget() == &sheet; }));

    std::vector<uint8_t> block(48 + 100, 0);
    Header(800, 1, 720, 720, 1).ToBytes(block.data());
    ASSERT_NE(param->FindPrintModeByResolution(720, 720), -1);
    OneBlockQueueJob queue(std::move(block));
    const std::string waits = QCoreApplication::translate("CRipSetDlg", CRipSetDlg::kWaitsBehindModal).toStdString();
    std::string toldWhileBlocked;
    std::vector<std::string> shown;
    QString cancelRow;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        CRipSetDlg* dialog = frame->findChild<CRipSetDlg*>();
        if (!dialog || !dialog->isVisible()) return;
        operatorHand.stop();
        toldWhileBlocked = frame->statusBar()->currentMessage().toStdString();
        sheet.close();
        shown = ShownTexts(dialog);
        // The note stands in the row of the buttons.
        if (auto* note = dialog->findChild<QLabel*>("cancelNote"); note && note->isVisible()) {
            const QPushButton* cancel = Button(dialog, "取消");
            const QRect noteAt(note->mapTo(dialog, QPoint(0, 0)), note->size());
            const QRect cancelAt(cancel->mapTo(dialog, QPoint(0, 0)), cancel->size());
            if (noteAt.bottom() >= cancelAt.top() && noteAt.top() <= cancelAt.bottom())
                cancelRow = note->text();
        }
        Button(dialog, "取消")->click();
    });
    operatorHand.start(20);
    ASSERT_TRUE(ProcessEventsUntil([&] { return queue.Ended(); }, 20000));
    EXPECT_TRUE(queue.Started());
    EXPECT_EQ(toldWhileBlocked, waits);
    EXPECT_TRUE(AnyHas(shown, "跳白")) << "printing the job switches skip-white printing off";
    EXPECT_NE(cancelRow.toStdString().find("“取消”也会打印此作业"), std::string::npos)
        << "beside the buttons: \"" << cancelRow.toStdString() << "\"";
    EXPECT_NE(frame->statusBar()->currentMessage().toStdString(), waits) << "the job no longer waits";
}

}  // namespace
