#pragma once

// The sheet of the main frame's two settings commands: the "SYSTEM" sheet
// and the print "Setup" sheet. Its buttons speak the store's language,
// whatever language module is loaded.

#include "platform/qt/PropertySheet.h"

class CGlobalParam;

class CSetupPropertySheet : public platform::qt::PropertySheet {
    Q_OBJECT

public:
    explicit CSetupPropertySheet(CGlobalParam* param, const QString& title = QString(),
                                 QWidget* parent = nullptr);

    bool OnInitDialog() override;

private:
    CGlobalParam* m_pParam;
};
