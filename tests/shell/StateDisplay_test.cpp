// What the operator reads of the machine: the status view's state line,
// large and coloured by state, whole in its narrow column in every language;
// the status bar's message pane following the state through a print; and the
// running job's progress text whole in a field of its own at the window
// sizes the program runs at.

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <cmath>
#include <thread>

#include "FramePrintFixture.h"
#include "engine/PassControlRules.h"
#include "platform/StringTable.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/CStateView.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadTasks.h"
#include "shell/PrintThreads.h"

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

// The main window printing a task on the board stand-in, as the operator
// sees it.
using StateDisplayFrameTest = print_road_test::FramePrintFixture;

// The progress field holds its whole text on one line inside the bar.
bool ProgressFits(CMainFrame& frame) {
    QLabel* field = frame.ProgressField();
    const QFontMetrics metrics = field->fontMetrics();
    const QRect room = field->contentsRect();
    const QRect inBar(field->mapTo(frame.statusBar(), QPoint(0, 0)), field->size());
    return room.width() >= metrics.horizontalAdvance(field->text()) && room.height() >= metrics.height() &&
           !field->wordWrap() && frame.statusBar()->rect().contains(inBar);
}

TEST_F(StateDisplayFrameTest, StateAndProgressFollowAPrint) {
    const QSize small(1366, 768 - 40), large(1600, 1000 - 40);
    frame->show();
    frame->resize(small);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->size() == small; }));
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MessageField()->text() == Str(TXT_READY); }));
    EXPECT_FALSE(frame->ProgressField()->isVisible()) << "no job, no progress";
    const std::string path = home.Home() + "/job.prt";
    print_road_test::WriteJobFile(path, param->ColorNo - param->WhiteColorNo, 60, 1200, 720, 720);
    ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
    frame->m_pTaskView->SelectTaskRow(1);

    QStringList progress;
    int cut = 0;
    bool paneSaidPrinting = false, fieldInPrintingColour = false;
    frame->OnPrintStart();
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            paneSaidPrinting |= frame->MessageField()->text() == Str(TXT_PRINTING);
            fieldInPrintingColour |= frame->StateField()->text() == Str(TXT_PRINTING) &&
                                     frame->StateField()->palette().color(QPalette::WindowText) ==
                                         CStateView::StateColour(TXT_PRINTING);
            const QString shown = frame->ProgressField()->text();
            if (frame->ProgressField()->isVisible() && (progress.isEmpty() || progress.back() != shown)) {
                progress << shown;
                if (!ProgressFits(*frame)) ++cut;
            }
            return !frame->Road()->Threads().Running();
        },
        60000));
    frame->Road()->Threads().Join();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000));
    EXPECT_TRUE(paneSaidPrinting) << "the message pane said " << frame->MessageField()->text().toStdString();
    EXPECT_TRUE(fieldInPrintingColour);
    ASSERT_FALSE(progress.isEmpty()) << "the job's progress never showed";
    for (const QString& text : progress) EXPECT_TRUE(text.contains("sqm/h")) << text.toStdString();
    EXPECT_EQ(cut, 0) << "a progress text was cut";
    // The job's end empties its text.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !frame->ProgressField()->isVisible(); }));
    EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MessageField()->text() == Str(TXT_READY); }));
    ExpectStateLineReadable(*frame->m_pStateView);

    // The longest text a job makes, as the job hands it over, at the larger
    // screen too.
    const std::string longest = ProgressText(99 * 3600 + 59 * 60 + 59, 9999, 10000, 9999.99, 9999.99);
    for (const QSize size : {small, large}) {
        SCOPED_TRACE(std::to_string(size.width()));
        frame->resize(size);
        ASSERT_TRUE(ProcessEventsUntil([&] { return frame->size() == size; }));
        std::thread job([&] { frame->PrintTasks()->SetRemainingTimeCell(longest); });
        job.join();
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return frame->ProgressField()->isVisible() && frame->ProgressField()->text().toStdString() == longest;
        }));
        QApplication::processEvents();
        EXPECT_TRUE(ProgressFits(*frame));
        ExpectStateLineReadable(*frame->m_pStateView);
    }

    // A menu prompt covers the message pane while the pointer is on it.
    QStatusTipEvent tip(QStringLiteral("打开文件"));
    QApplication::sendEvent(frame.get(), &tip);
    EXPECT_FALSE(frame->MessageField()->isVisible());
    EXPECT_TRUE(frame->StateField()->isVisible());
    QStatusTipEvent gone{QString()};
    QApplication::sendEvent(frame.get(), &gone);
    EXPECT_TRUE(frame->MessageField()->isVisible());
}

}  // namespace
