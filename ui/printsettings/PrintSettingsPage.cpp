/*
 * Gives a sheet's window its key forwarder when a page becomes active, and reports the active
 * page's index to the recorder.
 */
#include "ui/printsettings/PrintSettingsPage.h"

#include "platform/qt/PropertySheet.h"
#include "ui/common/DialogKeyForwarder.h"

PrintSettingsPage::PrintSettingsPage(const QString& caption, DialogFrame* frame, QWidget* parent)
    : PropertyPage(caption, parent), m_pFrame(frame) {}

// One forwarder per window: the pages of one sheet share theirs.
bool PrintSettingsPage::OnSetActive() {
    QWidget* top = window();
    // Without a frame or window no mark is set, so a later activation tries again.
    if (m_pFrame && top && !top->property("stelmarKeysForwarded").toBool()) {
        top->setProperty("stelmarKeysForwarded", true);
        new DialogKeyForwarder(top, m_pFrame);
    }
    return PropertyPage::OnSetActive();
}

void PrintSettingsPage::RecordStartPage() {
    if (m_recordStartPage && GetParentSheet()) m_recordStartPage(GetParentSheet()->GetActiveIndex());
}
