#include "platform/qt/QtPlatform.h"

#include <QCoreApplication>

#include "platform/WaitPumping.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/StandardButtonTexts.h"

namespace platform::qt {

QtPlatform::QtPlatform() {
    MarkUiThread();
    // Whatever is pending (input, timers, calls queued by threads, messages
    // from other processes), bounded so the wait rechecks its event soon.
    SetUiPump([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); });
    previousHandler_ = SetMessageBoxHandler(ShowQtMessageBox);
    buttonTexts_ = std::make_unique<StandardButtonTexts>();
}

QtPlatform::~QtPlatform() {
    buttonTexts_.reset();
    SetMessageBoxHandler(std::move(previousHandler_));
    SetUiPump({});
}

}  // namespace platform::qt
