#pragma once

// The boxes of a print's final steps as the main-window tests play them. A
// print of the V3 board lowers the UV lamps once the machine shows ready
// again; when the board leaves the lamp query unanswered (its reply lost)
// the print thread asks the lamp box (string 11) and waits for the answer,
// still in its final steps.
//
// - HeldLampBox (its own header): the box is asked for and held on the
//   print thread until released, showing nothing.
// - RealLampBox: the box as the program shows a worker's box, a real Qt box
//   on the user-interface thread running the window's events in its own
//   loop until OK is pressed. Act() runs a step of the test inside that loop
//   once the box shows, then presses OK. A lamp box of the print's start (a
//   loaded machine's stand-in answered its lamp query too late) is not the
//   one: given which is, the others are closed with OK as they come.
// - FreezeWatch ends the test program when a call never returns.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Event.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"
#include "platform/qt/QtMessageBox.h"
#include "HeldLampBox.h"

namespace print_road_test {

inline bool IsLampBox(const std::string& text) {
    return text == platform::LoadStringRes(kStrLampStatusBox);
}

class RealLampBox {
public:
    RealLampBox() {
        previous_ = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string& caption, unsigned flags) {
                if (!IsLampBox(text)) return previous_(text, caption, flags);
                ++shown_;
                return platform::qt::ShowQtMessageBox(text, caption, flags);
            });
        QObject::connect(&hand_, &QTimer::timeout, [this] { Poll(); });
    }
    ~RealLampBox() {
        hand_.stop();
        platform::SetMessageBoxHandler(previous_);
    }
    // Once the box shows (the first for which `theOne` holds, else the
    // first): act inside its loop, then press OK. Every lamp box is closed
    // with OK, so that no later one waits for a hand that never comes.
    void Act(std::function<void(QMessageBox&)> act, std::function<bool()> theOne = {}) {
        act_ = std::move(act);
        theOne_ = std::move(theOne);
        hand_.start(10);
    }
    // The lamp boxes shown so far.
    int Shown() const { return shown_; }
    bool Done() const { return done_; }

    // The lamp box on the screen; null while none shows.
    static QMessageBox* Open() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible() && IsLampBox(box->text().toStdString())) return box;
        }
        return nullptr;
    }

private:
    void Poll() {
        QMessageBox* box = Open();
        if (!box) return;
        if (!done_ && (!theOne_ || theOne_())) {
            // The step may run the events: no poll meanwhile.
            hand_.stop();
            if (act_) act_(*box);
            done_ = true;
            hand_.start(10);
        }
        box->button(QMessageBox::Ok)->click();
    }

    platform::MessageBoxHandler previous_;
    QTimer hand_;
    std::function<void(QMessageBox&)> act_;
    std::function<bool()> theOne_;
    std::atomic<int> shown_{0};
    bool done_ = false;
};

class FreezeWatch {
public:
    FreezeWatch(const char* what, std::chrono::seconds bound)
        : thread_([this, what, bound] {
              std::unique_lock lock(mutex_);
              if (!cv_.wait_for(lock, bound, [this] { return done_; })) {
                  std::fprintf(stderr, "FAILED: %s did not return: the window froze\n", what);
                  std::_Exit(1);
              }
          }) {}
    ~FreezeWatch() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace print_road_test
