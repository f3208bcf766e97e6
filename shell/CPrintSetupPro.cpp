/*
 * The bar becomes the Qt parent; the owner is merely remembered.
 */
#include "shell/CPrintSetupPro.h"

CPrintSetupPro::CPrintSetupPro(QWidget* bar, QWidget* owner) : QWidget(bar), m_pOwner(owner) {
    setObjectName("CPrintSetupPro");
}
