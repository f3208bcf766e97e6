// What the operator reads of the machine: the status view's state line,
// large and coloured by state, whole in its narrow column in every language;
// the status bar's message pane following the state; and the running job's
// progress text whole in a field of its own at the window sizes the program
// runs at.

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <cmath>
#include <thread>

#include "MachineTestSupport.h"
#include "engine/PassControlRules.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/CStateView.h"
#include "shell/PrintRoadTasks.h"

namespace {

using stelmar_test::ProcessEventsUntil;

QString Str(int id) { return QString::fromStdString(platform::LoadStringRes(id)); }

constexpr int kStateFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
const QColor kField(220, 220, 220);

// Every text the state line shows.
constexpr uint16_t kStateTexts[] = {TXT_OFFLINE,     TXT_READY,       TXT_MOVING,     TXT_MEASURING,
                                    TXT_CLEANING,    TXT_FLASH,       TXT_PRINTING,   TXT_PAUSE,
                                    TXT_MAINTENANCE, TXT_POSITIONING, TXT_MOISTURIZE, TXT_SKIP_WHITE_CALC,
                                    TXT_WIPING};

double Luminance(const QColor& c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int PixelsOf(const QImage& image, const QRect& area, const QColor& colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb()) ++count;
    return count;
}

// The state line of the view as it is now: drawn whole inside the view, in
// its state's colour, and the short-lived line below it.
void ExpectStateLineReadable(CStateView& view) {
    const QString text = view.StateText();
    SCOPED_TRACE(text.toStdString() + " at " + std::to_string(view.width()));
    const QRect place = view.StateTextRect();
    const QRect used = QFontMetrics(view.StateFont()).boundingRect(place, kStateFlags, text);
    EXPECT_TRUE(place.contains(used)) << "the text leaves its place";
    EXPECT_TRUE(view.rect().contains(used)) << "the text leaves the view";
    EXPECT_GT(view.TransientTop(), place.bottom());
    const QImage image = view.grab().toImage();
    EXPECT_GT(PixelsOf(image, place, CStateView::StateColour(view.GetStateTextId())), 0)
        << "not drawn in its colour";
}

class StateViewTest : public ::testing::Test {
protected:
    StateViewTest() { view.resize(156, 180); }
    stelmar_test::ShellTestHome home;
    platform::qt::QtPlatform qt;
    CStateView view;
};

TEST_F(StateViewTest, EachStateHasAColourThatReadsOnTheField) {
    // The states an operator acts on differ from each other and from the
    // machine's other work.
    const uint16_t distinct[] = {TXT_READY, TXT_PRINTING, TXT_PAUSE, TXT_FLASH, TXT_OFFLINE, TXT_CLEANING};
    for (size_t i = 0; i < std::size(distinct); ++i)
        for (size_t j = i + 1; j < std::size(distinct); ++j)
            EXPECT_NE(CStateView::StateColour(distinct[i]), CStateView::StateColour(distinct[j]))
                << distinct[i] << " and " << distinct[j];
    for (uint16_t id : kStateTexts)
        EXPECT_GE(Contrast(CStateView::StateColour(id), kField), 4.5) << id;
    EXPECT_NE(CStateView::StateColour(TXT_PRINTING), CStateView::StateColour(TXT_READY));
}

TEST_F(StateViewTest, StateLineIsLargeColouredAndWholeInEveryLanguage) {
    view.show();
    const QFontMetrics viewFont(view.font());
    auto everyText = [&](const char* language) {
        SCOPED_TRACE(language);
        for (uint16_t id : kStateTexts) {
            view.SetStateText(id);
            ASSERT_EQ(view.StateText(), Str(id));
            ExpectStateLineReadable(view);
        }
        view.SetStateText(TXT_READY);
        EXPECT_GE(QFontMetrics(view.StateFont()).height(), viewFont.height() * 3 / 2)
            << "a short state is drawn large";
        EXPECT_TRUE(view.StateFont().bold());
    };
    everyText("Chinese");
    platform::qt::LanguageModule english;
    ASSERT_TRUE(english.Load(home.Home() + "/StResEng_x64.qm"));
    everyText("English");
    english.Unload();
    platform::qt::LanguageModule turkish;
    ASSERT_TRUE(turkish.Load(home.Home() + "/StResTur_x64.qm"));
    everyText("Turkish");
    // The longest text wraps in the narrow column rather than leaving it.
    view.SetStateText(TXT_SKIP_WHITE_CALC);
    EXPECT_GT(view.StateTextRect().height(), QFontMetrics(view.StateFont()).height());
}

// The main window on a fake board, as the operator sees it.
class StateDisplayFrameTest : public ::testing::Test {
protected:
    StateDisplayFrameTest() {
        ResetProcessState();
        param = CGlobalParam::GetInstance();
        param->OutputInterface = "UV_PCIE_V3";
        param->OfflineDebugMode = 0;
        param->Intercommunication = 1;
        param->UVLampCtrl = 0;
        param->PowerOnFlash = 0;
        param->IfQueryMainTankInkLevel = 0;
        param->IfQuerySystemAlarm = 0;
        frame = std::make_unique<CMainFrame>();
        frame->SetDeviceFactory([this] {
            auto fake = std::make_unique<FakeBoard>();
            board = fake.get();
            return fake;
        });
        EXPECT_EQ(frame->OnCreate(), 0);
        frame->show();
        board->Queue(4011);
        EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MessageField()->text() == Str(TXT_READY); }));
    }
    ~StateDisplayFrameTest() override {
        frame.reset();
        ResetProcessState();
    }

    // The print job's way: its pass-control thread hands the text to the
    // task list.
    void FeedProgress(const std::string& text) {
        std::thread job([&] { frame->PrintTasks()->SetRemainingTimeCell(text); });
        job.join();
    }

    platform::ScopedClockScale fast{50};
    stelmar_test::ShellTestHome home;
    platform::qt::QtPlatform qt;
    CGlobalParam* param = nullptr;
    std::unique_ptr<CMainFrame> frame;
    FakeBoard* board = nullptr;
};

TEST_F(StateDisplayFrameTest, MessagePaneAndStateFieldFollowTheState) {
    EXPECT_EQ(frame->StateField()->palette().color(QPalette::WindowText), CStateView::StateColour(TXT_READY));
    std::thread worker([&] { frame->TryEnterOperation(OP_PRINT); });
    worker.join();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MessageField()->text() == Str(TXT_PRINTING); }))
        << "the pane says " << frame->MessageField()->text().toStdString() << " while printing";
    EXPECT_EQ(frame->StateField()->text(), Str(TXT_PRINTING));
    EXPECT_EQ(frame->StateField()->palette().color(QPalette::WindowText),
              CStateView::StateColour(TXT_PRINTING));
    EXPECT_EQ(frame->m_pStateView->GetStateTextId(), TXT_PRINTING);

    // A menu prompt covers the pane for as long as the pointer is on it.
    QStatusTipEvent tip(QStringLiteral("打开文件"));
    QApplication::sendEvent(frame.get(), &tip);
    EXPECT_FALSE(frame->MessageField()->isVisible());
    QStatusTipEvent gone{QString()};
    QApplication::sendEvent(frame.get(), &gone);
    EXPECT_TRUE(frame->MessageField()->isVisible());
    EXPECT_EQ(frame->MessageField()->text(), Str(TXT_PRINTING));
}

TEST_F(StateDisplayFrameTest, JobProgressShowsWholeAtBothScreenSizes) {
    EXPECT_FALSE(frame->ProgressField()->isVisible()) << "no job, no progress";
    const std::string text = ProgressText(3 * 3600 + 25 * 60 + 7, 123, 4567, 1234.5, 98.76);
    const QString shown = QString::fromStdString(text);
    FeedProgress(text);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->ProgressField()->text() == shown; }));
    for (const QSize size : {QSize(1600, 1000 - 40), QSize(1366, 768 - 40)}) {
        SCOPED_TRACE(std::to_string(size.width()));
        frame->resize(size);
        ASSERT_TRUE(ProcessEventsUntil([&] { return frame->size() == size; }));
        QApplication::processEvents();
        QLabel* field = frame->ProgressField();
        ASSERT_TRUE(field->isVisible());
        const QFontMetrics metrics = field->fontMetrics();
        const QRect room = field->contentsRect();
        EXPECT_GE(room.width(), metrics.horizontalAdvance(shown)) << "the progress is cut";
        EXPECT_GE(room.height(), metrics.height());
        EXPECT_FALSE(field->wordWrap()) << "one line, never a cut second one";
        const QRect inBar(field->mapTo(frame->statusBar(), QPoint(0, 0)), field->size());
        EXPECT_TRUE(frame->statusBar()->rect().contains(inBar)) << "the field leaves the bar";
        EXPECT_TRUE(frame->StateField()->isVisible());
        ExpectStateLineReadable(*frame->m_pStateView);
    }
    // The job's end empties its text.
    FeedProgress("");
    ASSERT_TRUE(ProcessEventsUntil([&] { return !frame->ProgressField()->isVisible(); }));
}

}  // namespace
