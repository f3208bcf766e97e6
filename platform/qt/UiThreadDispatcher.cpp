/*
 * Builds a pair of callbacks that look up the application object at each call and capture nothing,
 * so neither holds a dangling pointer after it is destroyed.
 */
#include "platform/qt/UiThreadDispatcher.h"

#include <QCoreApplication>
#include <QThread>

#include "platform/qt/QueuedCall.h"

namespace platform::qt {

WindowRegistryEntry::Dispatcher UiThreadDispatcher() {
    WindowRegistryEntry::Dispatcher dispatcher;
    dispatcher.post = [](std::function<void()> work) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        platform::qt::PostQueued(app, std::move(work));
    };
    dispatcher.onOwnerThread = [] {
        QCoreApplication* app = QCoreApplication::instance();
        // Without an application object the answer is false on every thread.
        return app && QThread::currentThread() == app->thread();
    };
    return dispatcher;
}

}  // namespace platform::qt
