#pragma once

// Work handed to the thread of a Qt object through its event queue (a
// queued call). Qt orders the hand-over with locks of its own: the call runs
// after everything the posting thread did before it, and it is freed on
// whichever thread lets it go last. Qt is not built with ThreadSanitizer, so
// it cannot see those locks; the work tells it of the hand-over itself (at
// no cost in other builds): posted, run and freed in that order.

#include <QMetaObject>
#include <QObject>
#include <type_traits>
#include <utility>

namespace platform::qt {

// The hand-over as ThreadSanitizer takes it; nothing in other builds.
void HandOver(const void* key);
void TakeOver(const void* key);

template <typename Work>
class QueuedWork {
public:
    explicit QueuedWork(Work work) : work_(std::move(work)) { HandOver(this); }
    // Qt moves the work into the call it queues: that copy is the one posted.
    QueuedWork(QueuedWork&& other) noexcept(std::is_nothrow_move_constructible_v<Work>)
        : work_(std::move(other.work_)) {
        HandOver(this);
    }
    QueuedWork(const QueuedWork&) = delete;
    QueuedWork& operator=(const QueuedWork&) = delete;
    QueuedWork& operator=(QueuedWork&&) = delete;
    // The posting thread may free it after the call ran.
    ~QueuedWork() { TakeOver(this); }

    void operator()() {
        TakeOver(this);
        work_();
        HandOver(this);
    }

private:
    Work work_;
};

// Runs work on the context object's thread, after the events queued before
// it; dropped unrun when the context is gone by then.
template <typename Work>
void PostQueued(QObject* context, Work&& work) {
    QMetaObject::invokeMethod(context, QueuedWork<std::decay_t<Work>>(std::forward<Work>(work)),
                              Qt::QueuedConnection);
}

// Runs work on the context object's thread and waits until it has run (the
// context must live on another thread); what the work wrote is the caller's
// to read after.
template <typename Work>
void RunQueuedAndWait(QObject* context, Work&& work) {
    const char ran = 0;
    QMetaObject::invokeMethod(context, QueuedWork([&work, &ran] {
                                  work();
                                  HandOver(&ran);
                              }),
                              Qt::BlockingQueuedConnection);
    TakeOver(&ran);
}

}  // namespace platform::qt
