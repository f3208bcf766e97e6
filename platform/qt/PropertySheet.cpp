#include "platform/qt/PropertySheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/PropertyPage.h"

namespace platform::qt {

PropertySheet::PropertySheet(const QString& title, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
    m_pTabs = new QTabWidget(this);
    m_pButtons = new QDialogButtonBox(this);
    m_pOk = m_pButtons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    m_pCancel = m_pButtons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    m_pApply = m_pButtons->addButton(tr("应用(&A)"), QDialogButtonBox::ApplyRole);
    m_pApply->setEnabled(false);
    m_pOk->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(m_pButtons);
    connect(m_pOk, &QPushButton::clicked, this, [this] { PressOK(); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { PressCancel(); });
    connect(m_pApply, &QPushButton::clicked, this, [this] { PressApply(); });
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int index) { OnTabChanged(index); });
}

PropertySheet::~PropertySheet() {
    // Pages made by the caller (often on its stack) outlive the sheet's
    // widgets: hand them back before the tab widget would delete them.
    for (PropertyPage* page : m_pages) {
        page->m_pSheet = nullptr;
        if (!page->property("stelmarOwnedBySheet").toBool()) page->setParent(nullptr);
    }
}

void PropertySheet::AddPage(PropertyPage* page) {
    if (!page || GetPageIndex(page) >= 0) return;
    const bool owned = page->parent() == this;
    page->m_pSheet = this;
    m_pages.push_back(page);
    m_bSwitching = true;
    m_pTabs->addTab(page, page->Caption());
    m_bSwitching = false;
    // The tab widget reparents the page; keep the sheet the owner only of
    // pages it was given as their parent.
    if (owned) page->setProperty("stelmarOwnedBySheet", true);
    connect(page, &PropertyPage::ModifiedChanged, this, [this] { UpdateApplyButton(); });
    connect(page, &PropertyPage::CaptionChanged, this, [this, page](const QString& caption) {
        const int index = GetPageIndex(page);
        if (index >= 0) m_pTabs->setTabText(index, caption);
    });
    if (m_bInitDone && m_nCurrent < 0) SetActivePage(0);
}

void PropertySheet::RemovePage(PropertyPage* page) { RemovePage(GetPageIndex(page)); }

void PropertySheet::RemovePage(int index) {
    PropertyPage* page = GetPage(index);
    if (!page) return;
    const bool wasCurrent = index == m_nCurrent;
    m_bSwitching = true;
    m_pTabs->removeTab(index);
    m_bSwitching = false;
    m_pages.erase(m_pages.begin() + index);
    disconnect(page, nullptr, this, nullptr);
    page->m_pSheet = nullptr;
    if (!page->property("stelmarOwnedBySheet").toBool()) page->setParent(nullptr);
    if (m_nCurrent > index) --m_nCurrent;
    if (wasCurrent) {
        m_nCurrent = -1;
        if (m_bInitDone && !m_pages.empty()) SetActivePage(std::min(index, GetPageCount() - 1));
    }
    UpdateApplyButton();
}

PropertyPage* PropertySheet::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount()) return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

int PropertySheet::GetPageIndex(const PropertyPage* page) const {
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

int PropertySheet::GetActiveIndex() const { return m_bInitDone ? m_nCurrent : m_nStartPage; }

bool PropertySheet::SetActivePage(int index) {
    PropertyPage* page = GetPage(index);
    if (!page) return false;
    if (!m_bInitDone) {
        m_nStartPage = index;
        return true;
    }
    if (PropertyPage* leaving = GetPage(m_nCurrent); leaving && leaving != page) {
        if (!leaving->OnKillActive()) return false;
    }
    m_nCurrent = index;
    m_bSwitching = true;
    m_pTabs->setCurrentIndex(index);
    m_bSwitching = false;
    page->EnsureCreated();
    page->OnSetActive();
    return true;
}

void PropertySheet::OnTabChanged(int index) {
    if (m_bSwitching || !m_bInitDone || index == m_nCurrent) return;
    const int previous = m_nCurrent;
    if (!SetActivePage(index)) {
        // The leaving page refused: the tab goes back to it.
        m_bSwitching = true;
        m_pTabs->setCurrentIndex(previous);
        m_bSwitching = false;
    }
}

void PropertySheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_bInitDone) return;
    m_bInitDone = true;
    OnInitDialog();
    if (!m_pages.empty()) {
        const int start = GetPage(m_nStartPage) ? m_nStartPage : 0;
        m_nCurrent = -1;
        SetActivePage(start);
    }
}

int PropertySheet::DoModal() { return exec(); }

bool PropertySheet::ApplyPages(bool modifiedOnly) {
    for (int i = 0; i < GetPageCount(); ++i) {
        PropertyPage* page = GetPage(i);
        if (!page->IsCreated() || (modifiedOnly && !page->IsModified())) continue;
        if (!page->OnApply()) {
            SetActivePage(i);
            return false;
        }
        page->SetModified(false);
    }
    return true;
}

bool PropertySheet::PressOK() {
    if (PropertyPage* active = GetPage(m_nCurrent); active && !active->OnKillActive()) return false;
    if (!ApplyPages(false)) return false;
    for (PropertyPage* page : m_pages)
        if (page->IsCreated()) page->OnOK();
    QDialog::accept();
    return true;
}

void PropertySheet::PressCancel() {
    for (PropertyPage* page : m_pages)
        if (page->IsCreated()) page->OnCancel();
    QDialog::reject();
}

void PropertySheet::reject() { PressCancel(); }

bool PropertySheet::PressApply() {
    if (PropertyPage* active = GetPage(m_nCurrent); active && !active->OnKillActive()) return false;
    const bool done = ApplyPages(true);
    UpdateApplyButton();
    return done;
}

void PropertySheet::UpdateApplyButton() {
    const bool any = std::any_of(m_pages.begin(), m_pages.end(),
                                 [](const PropertyPage* p) { return p->IsModified(); });
    m_pApply->setEnabled(any);
}

}  // namespace platform::qt
