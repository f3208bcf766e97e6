#include "platform/qt/WheelNeedsFocus.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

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

bool WheelNeedsFocus::Chosen(const QWidget* field) const {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !IsMarked(focus)) return false;
    return field == focus || field->isAncestorOf(focus);
}

bool WheelNeedsFocus::IsMarked(const QWidget* widget) const {
    return std::any_of(m_chosen.begin(), m_chosen.end(),
                       [widget](const QPointer<QWidget>& chosen) { return chosen == widget; });
}

void WheelNeedsFocus::Unmark(const QWidget* widget) {
    std::erase_if(m_chosen, [widget](const QPointer<QWidget>& chosen) { return !chosen || chosen == widget; });
}

void WheelNeedsFocus::ForgetOthers(const QWidget* widget) {
    // One a window: the focus moved to this widget, whatever was chosen
    // there before is not any more.
    const QWidget* window = widget->window();
    std::erase_if(m_chosen, [widget, window](const QPointer<QWidget>& chosen) {
        return !chosen || (chosen != widget && chosen->window() == window);
    });
}

void WheelNeedsFocus::Mark(QWidget* widget) {
    ForgetOthers(widget);
    if (!IsMarked(widget)) m_chosen.emplace_back(widget);
}

namespace {

// The widget hands its focus on to the other one (or is it).
bool WheelFocusGoesTo(const QWidget* from, const QWidget* to) {
    for (const QWidget* w = from; w; w = w->focusProxy())
        if (w == to) return true;
    return false;
}

}  // namespace

void WheelNeedsFocus::Pressed(const QWidget* widget) {
    QWidget* focus = QApplication::focusWidget();
    // Only the field itself: a press a field left to its parents (on the
    // window's empty space) chooses nothing.
    if (focus && (WheelFocusGoesTo(widget, focus) || WheelFocusGoesTo(focus, widget))) Mark(focus);
}

void WheelNeedsFocus::FocusIn(QWidget* widget, const QFocusEvent& event) {
    ForgetOthers(widget);
    switch (event.reason()) {
        case Qt::MouseFocusReason:
            // The toolkit gives a widget of the wheel's policy the focus, as
            // a click's, when the wheel passes over it: no button down, it
            // was the wheel.
            if (widget->focusPolicy() == Qt::WheelFocus && QGuiApplication::mouseButtons() == Qt::NoButton) {
                Unmark(widget);
                break;
            }
            [[fallthrough]];
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            Mark(widget);
            break;
        case Qt::PopupFocusReason:
        case Qt::ActiveWindowFocusReason:
            // Back from a popup or another window: chosen as it was before.
            break;
        default:
            Unmark(widget);
            break;
    }
}

void WheelNeedsFocus::FocusOut(QWidget* widget, const QFocusEvent& event) {
    // Lent to a popup (a combo box's list, which then gives its own view the
    // focus as the program's) or another window, the focus comes back to the
    // same field.
    if (event.reason() == Qt::PopupFocusReason || event.reason() == Qt::ActiveWindowFocusReason) return;
    if (QApplication::activePopupWidget()) return;
    Unmark(widget);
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
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (auto* widget = qobject_cast<QWidget*>(watched)) Pressed(widget);
            break;
        case QEvent::FocusIn:
            if (auto* widget = qobject_cast<QWidget*>(watched))
                FocusIn(widget, *static_cast<QFocusEvent*>(event));
            break;
        case QEvent::FocusOut:
            if (auto* widget = qobject_cast<QWidget*>(watched))
                FocusOut(widget, *static_cast<QFocusEvent*>(event));
            break;
        case QEvent::Wheel:
            // Refused here, the wheel goes on to the parents as one the field
            // did not take.
            if (auto* widget = qobject_cast<QWidget*>(watched); TakesWheel(widget) && !Chosen(widget)) {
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
