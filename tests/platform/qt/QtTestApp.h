#pragma once

// One QApplication for a whole test program, made before the first test and
// removed after the last. Include this header in every test file that needs
// widgets; the tests run offscreen (QT_QPA_PLATFORM is set by CTest).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/HangGuard.h"

namespace stelmar_test {

class QtTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "stelmar-tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const kQtTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

// How often a wait looks again at what another thread may have changed.
inline constexpr int kWaitTickMs = 4;

// Runs the event loop until `done` holds or the time is up (see WaitBound);
// gives `done`.
inline bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    const qint64 bound = WaitBound(std::chrono::milliseconds(timeoutMs)).count();
    QElapsedTimer timer;
    timer.start();
    // What `done` watches often changes on another thread, which posts no
    // event here: a short tick wakes the wait to look again. Between ticks
    // the thread sleeps; spinning on the events would take a core from the
    // print threads and the stand-in the test waits for, and so would a tick
    // much shorter than this one (many a `done` reads a file or the store).
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(kWaitTickMs);
    while (!done()) {
        if (timer.elapsed() > bound) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Delivers every event posted to this (the user-interface) thread so far,
// and those they post in turn, until none is left. A worker that updates a
// cell, the status bar or a count posts the update before it ends; a wait on
// its end (a thread no longer running, a client done, the machine ready) can
// see the end before the event loop has run those posts, so a test drains
// the queue before it reads what they write. Waits for nothing: what is
// posted later belongs to a later event.
inline void DrainUiQueue() {
    class Delivered : public QObject {
    public:
        bool eventFilter(QObject*, QEvent*) override {
            ++count;
            return false;
        }
        int count = 0;
    } delivered;
    QCoreApplication::instance()->installEventFilter(&delivered);
    do {
        delivered.count = 0;
        QCoreApplication::sendPostedEvents();
    } while (delivered.count > 0);
    QCoreApplication::instance()->removeEventFilter(&delivered);
}

// What the next message box showed, and the button the test pressed.
struct SeenBox {
    QString text;
    QString title;
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool onUiThread = false;
    int width = 0;  // as shown
};

// The message box on the screen: the modal one, else one that belongs to no
// window (a worker thread's); null while none shows.
inline QMessageBox* ShownMessageBox() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return box;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible() && !box->parentWidget()) return box;
    }
    return nullptr;
}

// A box's button by what it answers ("OK", "Cancel", "Yes", "No"), whatever
// the language in use captions it; a button of the box's own by its text.
inline QString ButtonName(const QMessageBox* box, QAbstractButton* button) {
    switch (box->standardButton(button)) {
        case QMessageBox::Ok:
            return QStringLiteral("OK");
        case QMessageBox::Cancel:
            return QStringLiteral("Cancel");
        case QMessageBox::Yes:
            return QStringLiteral("Yes");
        case QMessageBox::No:
            return QStringLiteral("No");
        default:
            return button->text().remove('&');
    }
}

// Waits for the next modal message box, notes what it shows and presses the
// button of the given name.
inline void AnswerNextBox(SeenBox& seen, const QString& press) {
    QTimer::singleShot(20, [&seen, press] {
        QMessageBox* box = ShownMessageBox();
        if (!box) {
            AnswerNextBox(seen, press);
            return;
        }
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.width = box->width();
        seen.onUiThread = box->thread() == QCoreApplication::instance()->thread();
        if (box->defaultButton()) seen.defaultButton = ButtonName(box, box->defaultButton());
        for (QAbstractButton* b : box->buttons()) seen.buttons << ButtonName(box, b);
        for (QAbstractButton* b : box->buttons())
            if (ButtonName(box, b) == press) b->click();
    });
}

}  // namespace stelmar_test
