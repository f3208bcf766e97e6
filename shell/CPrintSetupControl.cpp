/*
 * Makes the pane a child of its bar and remembers the owner.
 */
#include "shell/CPrintSetupControl.h"

CPrintSetupControl::CPrintSetupControl(QWidget* bar, QWidget* owner)
    : QWidget(bar), m_pOwner(owner) {
    setObjectName("CPrintSetupControl");
}
