#pragma once

// The sheet of the main frame's two settings commands: the "SYSTEM" sheet
// and the print "Setup" sheet. Its OK, Cancel and Apply are the sheet's
// own, in the language in use as every button of the toolkit's is.

#include "platform/qt/PropertySheet.h"

class CGlobalParam;

class CSetupPropertySheet : public platform::qt::PropertySheet {
    Q_OBJECT

public:
    explicit CSetupPropertySheet(CGlobalParam* param, const QString& title = QString(),
                                 QWidget* parent = nullptr);

private:
    CGlobalParam* m_pParam;
};
