#pragma once

// The mouse wheel turned over a widget as the window system's wheel reaches
// it: sent to the widget under the pointer (the widget's centre), then on up
// its parents until one takes it, the window's edge or a parent that keeps
// the mouse to itself ending the way. The events are the toolkit's own, and
// its application-wide filters see each of them.

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace stelmar_test {

// One notch is 120; positive turns away from the operator (up a page).
inline void WheelOver(QWidget* widget, int notches) {
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, widget->rect().center());
    QWidget* under = window->childAt(inWindow);
    for (QWidget* w = under ? under : window; w; w = w->parentWidget()) {
        const QPointF at = w->mapFrom(window, inWindow);
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        const bool handled = QCoreApplication::sendEvent(w, &event);
        if (handled && event.isAccepted()) break;
        if (w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation)) break;
    }
    QCoreApplication::processEvents();
}

}  // namespace stelmar_test
