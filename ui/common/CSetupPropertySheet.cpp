/*
 * Passes title and parent to the base sheet and keeps the parameter pointer.
 */
#include "ui/common/CSetupPropertySheet.h"

CSetupPropertySheet::CSetupPropertySheet(CGlobalParam* param, const QString& title, QWidget* parent)
    : PropertySheet(title, parent), m_pParam(param) {}
