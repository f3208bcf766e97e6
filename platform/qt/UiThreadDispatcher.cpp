#include "platform/qt/UiThreadDispatcher.h"

#include <QCoreApplication>
#include <QThread>

namespace platform::qt {

WindowRegistryEntry::Dispatcher UiThreadDispatcher() {
    WindowRegistryEntry::Dispatcher dispatcher;
    dispatcher.post = [](std::function<void()> work) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
    };
    dispatcher.onOwnerThread = [] {
        QCoreApplication* app = QCoreApplication::instance();
        return app && QThread::currentThread() == app->thread();
    };
    return dispatcher;
}

}  // namespace platform::qt
