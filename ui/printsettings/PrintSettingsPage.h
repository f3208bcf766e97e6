#pragma once

// What the pages of the print "Setup" sheet share: the main frame, the jog
// keys handed to it while the sheet has the focus, and the record of the
// page the sheet opens on next time.

#include <functional>

#include "platform/qt/PropertyPage.h"

class DialogFrame;

class PrintSettingsPage : public platform::qt::PropertyPage {
    Q_OBJECT

public:
    PrintSettingsPage(const QString& caption, DialogFrame* frame, QWidget* parent = nullptr);

    // Where the sheet's active page index goes when a page is stored (the
    // document's Setup start page).
    void SetStartPageRecorder(std::function<void(int)> recorder) {
        m_recordStartPage = std::move(recorder);
    }

    // A printer switch on the common page: the page lets go of the store
    // before it is reloaded, and shows the new model's values afterwards.
    // Pages that show nothing of the model keep the defaults.
    virtual void OnPrinterChanging() {}
    virtual void OnPrinterChanged() {}

    DialogFrame* Frame() const { return m_pFrame; }

protected:
    bool OnSetActive() override;
    void RecordStartPage();

private:
    DialogFrame* m_pFrame;
    std::function<void(int)> m_recordStartPage;
};
