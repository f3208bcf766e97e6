// The main frame's side of the jog: arrow keys from anywhere in the program
// (also while one of its dialogs has the focus) and the toolbar's jog buttons
// held down.

#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>

#include "shell/CMainFrame.h"
#include "shell/CTaskView.h"
#include "shell/FrameJog.h"
#include "shell/MainFrameCommandIds.h"

namespace {

// The window system's numbers of the arrow keys.
int ArrowKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left:
            return FrameJog::kKeyLeft;
        case Qt::Key_Up:
            return FrameJog::kKeyUp;
        case Qt::Key_Right:
            return FrameJog::kKeyRight;
        case Qt::Key_Down:
            return FrameJog::kKeyDown;
        default:
            return 0;
    }
}

}  // namespace

void CMainFrame::WireJogButtons() {
    qApp->installEventFilter(this);
    for (int id : {ID_JOG_UP, ID_JOG_DOWN, ID_JOG_LEFT, ID_JOG_RIGHT}) {
        auto* button = qobject_cast<QToolButton*>(m_toolBars[0]->widgetForAction(Action(id)));
        if (!button) continue;
        // The button's own click does nothing: the jog runs while it is held.
        // The button keeps the pointer while held, so a release over another
        // jog button still stops the running jog.
        connect(button, &QToolButton::pressed, this, [this, id] { m_pJog->OnButtonDown(id); });
        connect(button, &QToolButton::released, this, [this] { m_pJog->OnButtonUp(); });
    }
}

// Arrow keys reach the jog wherever the focus is; Qt repeats a held key as
// release and press pairs, which are not the operator's.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !m_pJog || m_bClosing)
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int arrow = ArrowKey(key->key());
    if (arrow == 0 || key->isAutoRepeat() || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    // Only the program's own windows jog: not while a modal box of another
    // kind (a file dialog) has the keyboard.
    auto* widget = static_cast<QWidget*>(watched);
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->inherits("QFileDialog"))
        return QMainWindow::eventFilter(watched, event);
    const bool jog = type == QEvent::KeyPress ? m_pJog->OnKeyDown(arrow) : m_pJog->OnKeyUp(arrow);
    // The main window's own controls do not also move their selection.
    if (jog && widget->window() == this) return true;
    return QMainWindow::eventFilter(watched, event);
}
