/*
 * Turns Ctrl with a listed key into a call on DialogFrame while the focus is in one dialog. The
 * object filters the whole application's events; eventFilter picks out the key presses of its
 * dialog and RunHotKey looks the key up in kHotKeys. The filter returns false on every path, so
 * the key travels on after its command has run.
 */
#include "ui/calibration/CaliHotKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "ui/common/DialogFrame.h"
#include "ui/common/DialogKeyForwarder.h"

namespace {

struct HotKey {
    int qtKey;
    void (DialogFrame::*run)();
};

constexpr HotKey kHotKeys[] = {
    {Qt::Key_P, &DialogFrame::OnPrintStart}, {Qt::Key_C, &DialogFrame::OnPrintCancel},
    {Qt::Key_R, &DialogFrame::OnPrintReset}, {Qt::Key_B, &DialogFrame::OnCleanReturn},
    {Qt::Key_L, &DialogFrame::OnFlashSpray},
};

}  // namespace

CaliHotKeys::CaliHotKeys(QWidget* dialog, DialogFrame* frame)
    : QObject(dialog), m_pDialog(dialog), m_pFrame(frame) {
    // The hot keys are looked at before the forwarder passes the key on.
    m_pForwarder = new DialogKeyForwarder(dialog, frame);
    // Qt asks the filter installed last first, so this call has to stay below the creation of the
    // forwarder.
    QCoreApplication::instance()->installEventFilter(this);
}

CaliHotKeys::~CaliHotKeys() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool CaliHotKeys::RunHotKey(DialogFrame& frame, int qtKey) {
    for (const HotKey& k : kHotKeys) {
        if (k.qtKey != qtKey) continue;
        (frame.*k.run)();
        return true;
    }
    return false;
}

bool CaliHotKeys::eventFilter(QObject* watched, QEvent* event) {
    if (!m_pFrame || event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_pDialog) return false;
    // A key climbs from the focus widget to its parents: act once.
    if (!widget->hasFocus() && !(widget == m_pDialog && !QApplication::focusWidget())) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only Ctrl is tested, so Ctrl+Shift+P starts a print as well.
    if (key->modifiers() & Qt::ControlModifier) RunHotKey(*m_pFrame, key->key());
    return false;
}
