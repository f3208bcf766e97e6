#include "platform/qt/QtMessageBox.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QThread>

#include "platform/MessageBox.h"
#include "platform/WaitPumping.h"
#include "platform/qt/QueuedCall.h"

namespace platform::qt {
namespace {

struct ButtonSet {
    unsigned buttons;  // MB_OK, MB_OKCANCEL, ...
    QMessageBox::StandardButton order[3];
};

// In the order the buttons stand in the box; MB_DEFBUTTON2/3 pick by position.
constexpr ButtonSet kButtonSets[] = {
    {MB_OK, {QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::NoButton}},
    {MB_OKCANCEL, {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::NoButton}},
    {MB_YESNOCANCEL, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}},
    {MB_YESNO, {QMessageBox::Yes, QMessageBox::No, QMessageBox::NoButton}},
};

const ButtonSet& ButtonsOf(unsigned flags) {
    for (const auto& set : kButtonSets)
        if (set.buttons == (flags & MB_BUTTONMASK)) return set;
    return kButtonSets[0];
}

QMessageBox::Icon IconOf(unsigned flags) {
    switch (flags & MB_ICONMASK) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

int AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        case QMessageBox::Cancel:
            return IDCANCEL;
        default:
            return IDOK;
    }
}

// Room a title bar takes beside its text: the window icon and the close,
// minimise and maximise buttons of the usual window managers.
constexpr int kTitleBarChrome = 140;

// A box of no window: it stays above the others and blocks none; its own
// loop runs until a button (or its close box) ends it.
void RunUnowned(QMessageBox& box) {
    box.setWindowModality(Qt::NonModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    box.raise();
    box.activateWindow();
    loop.exec(QEventLoop::DialogExec);
}

int ShowOnThisThread(const std::string& text, const std::string& caption, unsigned flags) {
    // The box's loop runs the window's events: they run nested in it.
    const UiNestingScope nested(UiNesting::Box);
    const ButtonSet& set = ButtonsOf(flags);
    const bool unowned = (flags & MB_UNOWNED) != 0;
    QMessageBox box(
        IconOf(flags),
        caption.empty() ? QApplication::applicationName() : QString::fromStdString(caption),
        QString::fromStdString(text), QMessageBox::NoButton,
        unowned ? nullptr : QApplication::activeWindow());
    int count = 0;
    for (auto button : set.order)
        if (button != QMessageBox::NoButton) {
            box.addButton(button);
            ++count;
        }
    int defaultIndex = (flags & MB_DEFMASK) == MB_DEFBUTTON3   ? 2
                       : (flags & MB_DEFMASK) == MB_DEFBUTTON2 ? 1
                                                               : 0;
    if (defaultIndex >= count) defaultIndex = 0;
    box.setDefaultButton(set.order[defaultIndex]);
    FitTitle(box);
    if (unowned)
        RunUnowned(box);
    else
        box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) return DefaultAnswer(flags);
    return AnswerOf(box.standardButton(clicked));
}

}  // namespace

// A message box sizes itself by its text alone and ignores a minimum width;
// a spacer across its grid holds it open.
void FitTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarChrome;
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(width - margins.left() - margins.right(), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

int ShowQtMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return DefaultAnswer(flags);
    if (QThread::currentThread() == app->thread()) return ShowOnThisThread(text, caption, flags);
    // A worker's box has no owner window: the main window is not blocked by
    // it (it still takes a close request, and its commands check for
    // themselves whether they may run while a box is open).
    int answer = DefaultAnswer(flags);
    RunQueuedAndWait(app, [&] { answer = ShowOnThisThread(text, caption, flags | MB_UNOWNED); });
    return answer;
}

}  // namespace platform::qt
