/*
 * Watches the events of the whole application, picks the key events of widgets in the dialog's own
 * window, translates them to key codes and reports each to the frame once. Only the arrows are
 * consumed; other keys also go on to the focused widget.
 */
#include "ui/common/DialogKeyForwarder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "ui/common/DialogFrame.h"

namespace {

struct KeyPair {
    int qtKey;
    int virtualKey;
};

constexpr KeyPair kKeys[] = {
    {Qt::Key_Left, 0x25},  {Qt::Key_Up, 0x26},     {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},  {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22},
    {Qt::Key_Home, 0x24},  {Qt::Key_End, 0x23},    {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11}, {Qt::Key_Escape, 0x1B}, {Qt::Key_Space, 0x20},
};

// Left, up, right and down are the consecutive codes 0x25 to 0x28.
bool IsArrow(int virtualKey) { return virtualKey >= 0x25 && virtualKey <= 0x28; }

}  // namespace

// The dialog is the QObject parent and so deletes the forwarder. The application object must exist
// by now, as the filter is installed on it.
DialogKeyForwarder::DialogKeyForwarder(QWidget* dialog, DialogFrame* frame)
    : QObject(dialog), m_pDialog(dialog), m_pFrame(frame) {
    QCoreApplication::instance()->installEventFilter(this);
}

DialogKeyForwarder::~DialogKeyForwarder() {
    // The application object may already be gone at shutdown.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

int DialogKeyForwarder::VirtualKey(int qtKey) {
    for (const KeyPair& pair : kKeys)
        if (pair.qtKey == qtKey) return pair.virtualKey;
    // Qt numbers these keys by their ASCII characters, so Key_A is already 0x41.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    return 0;
}

bool DialogKeyForwarder::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (!m_pFrame || (type != QEvent::KeyPress && type != QEvent::KeyRelease)) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A child dialog is a window of its own, so its keys are not forwarded from here.
    if (!widget || widget->window() != m_pDialog) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = VirtualKey(key->key());
    if (code == 0) return false;
    // A key event goes to the focus widget first; one it leaves unused
    // climbs to the parents and passes here again: act on the first delivery.
    const bool first = widget->hasFocus() || (widget == m_pDialog && !QApplication::focusWidget());
    if (!first) return false;
    const int repeat = key->isAutoRepeat() ? 1 : 0;
    if (type == QEvent::KeyPress)
        m_pFrame->OnKeyDown(code, repeat, 0);
    else
        m_pFrame->OnKeyUp(code, repeat, 0);
    // Returning true stops the event, so an arrow that jogs cannot also move the focus or change a
    // field.
    return IsArrow(code);
}
