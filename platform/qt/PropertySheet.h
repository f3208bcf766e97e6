#pragma once

// A tabbed sheet of PropertyPages with OK, Cancel and Apply, standing in for
// the framework's property sheet. Pages are created on first activation. OK
// validates the active page, then lets every created page whose controls the
// operator changed store its values, all or none: every such page is read
// first (PropertyPage::CheckValues), and the first that refuses becomes
// active with nothing stored and the sheet open; Cancel tells every created
// page; Apply stores those of them that marked themselves modified, all or
// none as well, and stays open. A page never shown, or left as it was
// loaded, stores nothing; AnyPageStored tells the sheet's opener whether
// there is anything to save once the sheet has closed: what an OK or Apply
// stored whole, never what a refused one began. The sheet does not own its pages unless they
// are its children. It opens at the size of its largest page, centred on
// the window it belongs to and within the screen; a page larger than the
// screen allows scrolls.

#include <QDialog>
#include <vector>

#include "platform/qt/TypedValues.h"

class QDialogButtonBox;
class QPushButton;
class QTabWidget;

namespace platform::qt {

class PropertyPage;

class PropertySheet : public QDialog, public TypedValueHolder {
    Q_OBJECT

public:
    explicit PropertySheet(const QString& title, QWidget* parent = nullptr);
    ~PropertySheet() override;

    void AddPage(PropertyPage* page);
    void RemovePage(PropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    PropertyPage* GetPage(int index) const;
    int GetPageIndex(const PropertyPage* page) const;
    int GetActiveIndex() const;
    PropertyPage* GetActivePage() const { return GetPage(GetActiveIndex()); }
    // The start page before the run, or a switch during it (the leaving page
    // may refuse); false when refused or out of range.
    bool SetActivePage(int index);
    bool SetActivePage(PropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

    // Runs the sheet modally: QDialog::Accepted after OK, Rejected otherwise.
    virtual int DoModal();
    virtual bool OnInitDialog() { return true; }

    // The buttons' actions, callable by tests.
    bool PressOK();
    void PressCancel();
    bool PressApply();
    // An operator's start while the sheet is open applies what its pages
    // hold changed, as Apply would.
    bool ApplyTyped() override;

    // A page stored its controls during this run (OK, or Apply before the
    // sheet was closed by any button).
    bool AnyPageStored() const { return m_bStored; }

    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* CancelButton() const { return m_pCancel; }
    QPushButton* ApplyButton() const { return m_pApply; }

    // The client area of a window that wants the given size, centred over
    // the given rectangle (or the available area when it is empty), as
    // large as the available area allows with the frame around it, and
    // moved inside it.
    static QRect FitOnScreen(QSize wanted, const QRect& over, const QRect& available,
                             const QMargins& frame);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void OnTabChanged(int index);
    void PlaceOnScreen();
    void TakePage(int index);
    void UpdateApplyButton();
    bool AnyModified() const;
    std::vector<int> PagesToStore(bool modifiedOnly);
    bool ApplyPages(bool modifiedOnly);

    QTabWidget* m_pTabs = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    QPushButton* m_pApply = nullptr;
    std::vector<PropertyPage*> m_pages;
    int m_nStartPage = 0;
    int m_nCurrent = -1;
    bool m_bInitDone = false;
    bool m_bSwitching = false;
    bool m_bPlaced = false;
    bool m_bStored = false;
};

}  // namespace platform::qt
