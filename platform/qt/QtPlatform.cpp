#include "platform/qt/QtPlatform.h"

#include <QCoreApplication>
#include <clocale>

#include "platform/WaitPumping.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/StandardButtonTexts.h"
#include "platform/qt/WheelNeedsFocus.h"

namespace platform::qt {

QtPlatform::QtPlatform() {
    MarkUiThread();
    // The application object took the machine's locale for the C library,
    // whose numbers (printf, strtod) would then read and write "12,5" on a
    // Turkish or German machine: the program writes every number with a
    // point in every language, in its windows as in its files, and reads
    // either mark where an operator types.
    if (const char* numeric = std::setlocale(LC_NUMERIC, nullptr)) previousNumeric_ = numeric;
    std::setlocale(LC_NUMERIC, "C");
    // Whatever is pending (input, timers, calls queued by threads, messages
    // from other processes), bounded so the wait rechecks its event soon.
    SetUiPump([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); });
    previousHandler_ = SetMessageBoxHandler(ShowQtMessageBox);
    buttonTexts_ = std::make_unique<StandardButtonTexts>();
    wheel_ = std::make_unique<WheelNeedsFocus>();
}

QtPlatform::~QtPlatform() {
    wheel_.reset();
    buttonTexts_.reset();
    SetMessageBoxHandler(std::move(previousHandler_));
    SetUiPump({});
    if (!previousNumeric_.empty()) std::setlocale(LC_NUMERIC, previousNumeric_.c_str());
}

}  // namespace platform::qt
