#pragma once

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

#include "ui/common/CSetupPropertySheet.h"

namespace stelmar_test {

// Runs `act` on the settings sheet as soon as it shows, while the command
// that opened it waits in the sheet's modal loop.
class SheetWatcher : public QObject {
public:
    explicit SheetWatcher(std::function<void(CSetupPropertySheet&)> act) : m_act(std::move(act)) {
        qApp->installEventFilter(this);
    }
    ~SheetWatcher() override { qApp->removeEventFilter(this); }
    int seen = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* sheet = qobject_cast<CSetupPropertySheet*>(watched);
        if (sheet && event->type() == QEvent::Show) {
            ++seen;
            QMetaObject::invokeMethod(
                this, [this, sheet] { m_act(*sheet); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void(CSetupPropertySheet&)> m_act;
};

}  // namespace stelmar_test
