#include "platform/qt/WheelNeedsFocus.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

namespace platform::qt {

WheelNeedsFocus::WheelNeedsFocus() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
}

WheelNeedsFocus::~WheelNeedsFocus() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool WheelNeedsFocus::TakesWheel(const QWidget* widget) {
    if (!widget) return false;
    if (qobject_cast<const QScrollBar*>(widget)) return false;
    return qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QLineEdit*>(widget);
}

bool WheelNeedsFocus::HasFocus(const QWidget* field) {
    if (field->hasFocus()) return true;
    const QWidget* focus = QApplication::focusWidget();
    return focus && field->isAncestorOf(focus);
}

bool WheelNeedsFocus::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Polish:
            // Before the widget is first shown: the toolkit gives a widget of
            // this policy the focus as the wheel passes over it, before any
            // filter sees the wheel.
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->focusPolicy() == Qt::WheelFocus)
                widget->setFocusPolicy(Qt::StrongFocus);
            break;
        case QEvent::Wheel:
            // Refused here, the wheel goes on to the parents as one the field
            // did not take.
            if (auto* widget = qobject_cast<QWidget*>(watched); TakesWheel(widget) && !HasFocus(widget)) {
                event->ignore();
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform::qt
