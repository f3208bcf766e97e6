#include "ui/common/CSetupPropertySheet.h"

#include <QPushButton>

#include "config/CGlobalParam.h"
#include "config/ValueHelpers.h"

CSetupPropertySheet::CSetupPropertySheet(CGlobalParam* param, const QString& title, QWidget* parent)
    : PropertySheet(title, parent), m_pParam(param) {}

bool CSetupPropertySheet::OnInitDialog() {
    PropertySheet::OnInitDialog();
    const bool chinese =
        m_pParam && FindStringIndex(m_pParam->LanguageList, "CHS") == m_pParam->Language;
    OkButton()->setText(chinese ? "确定" : "OK");
    CancelButton()->setText(chinese ? "取消" : "Cancel");
    ApplyButton()->setText(chinese ? "应用" : "Apply");
    return true;
}
