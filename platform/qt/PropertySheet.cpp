#include "platform/qt/PropertySheet.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/PropertyPage.h"

namespace platform::qt {

namespace {

// What a window manager's frame adds around a window not yet shown.
constexpr QMargins kFrameGuess{4, 30, 4, 4};

// Holds one page; it asks for the whole page, and scrolls it when the screen
// gives less.
class PageScroller : public QScrollArea {
public:
    PageScroller(PropertyPage* page, QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(page);
    }
    QSize sizeHint() const override {
        const QWidget* page = widget();
        if (!page) return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return page->sizeHint().expandedTo(page->minimumSizeHint()) + QSize(frame, frame);
    }
};

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

QRect PropertySheet::FitOnScreen(QSize wanted, const QRect& over, const QRect& available,
                                 const QMargins& frame) {
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    QRect placed(QPoint(0, 0), wanted.boundedTo(room));
    placed.moveCenter(over.isValid() ? over.center() : available.center());
    placed.moveTo(Clamp(placed.x(), available.left() + frame.left(),
                        available.right() + 1 - frame.right() - placed.width()),
                  Clamp(placed.y(), available.top() + frame.top(),
                        available.bottom() + 1 - frame.bottom() - placed.height()));
    return placed;
}

PropertySheet::PropertySheet(const QString& title, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
    m_pTabs = new QTabWidget(this);
    m_pButtons = new QDialogButtonBox(this);
    // The toolkit's own buttons: their captions follow the language in use.
    m_pOk = m_pButtons->addButton(QDialogButtonBox::Ok);
    m_pCancel = m_pButtons->addButton(QDialogButtonBox::Cancel);
    m_pApply = m_pButtons->addButton(QDialogButtonBox::Apply);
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
    for (int i = 0; i < GetPageCount(); ++i) {
        PropertyPage* page = GetPage(i);
        page->m_pSheet = nullptr;
        if (!page->property("stelmarOwnedBySheet").toBool()) TakePage(i);
    }
}

void PropertySheet::AddPage(PropertyPage* page) {
    if (!page || GetPageIndex(page) >= 0) return;
    const bool owned = page->parent() == this;
    page->m_pSheet = this;
    m_pages.push_back(page);
    m_bSwitching = true;
    m_pTabs->addTab(new PageScroller(page, m_pTabs), page->Caption());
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
    QWidget* scroller = m_pTabs->widget(index);
    TakePage(index);
    m_bSwitching = true;
    m_pTabs->removeTab(index);
    m_bSwitching = false;
    m_pages.erase(m_pages.begin() + index);
    disconnect(page, nullptr, this, nullptr);
    page->m_pSheet = nullptr;
    // A page the sheet owns stays its hidden child until the sheet goes.
    page->setParent(page->property("stelmarOwnedBySheet").toBool() ? this : nullptr);
    page->hide();
    delete scroller;
    if (m_nCurrent > index) --m_nCurrent;
    if (wasCurrent) {
        m_nCurrent = -1;
        if (m_bInitDone && !m_pages.empty()) SetActivePage(std::min(index, GetPageCount() - 1));
    }
    UpdateApplyButton();
}

// Out of its scroll area, with no parent.
void PropertySheet::TakePage(int index) {
    if (auto* scroller = qobject_cast<QScrollArea*>(m_pTabs->widget(index))) scroller->takeWidget();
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
    const bool first = !page->IsCreated();
    page->EnsureCreated();
    page->OnSetActive();
    // What the page shows on its first showing is what it loaded.
    if (first) page->RememberShownValues();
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

// Placed once, before its first showing: the size of its largest page, centred
// on the window it belongs to, within the screen.
void PropertySheet::setVisible(bool visible) {
    if (visible && !m_bPlaced && !isVisible()) {
        m_bPlaced = true;
        PlaceOnScreen();
    }
    QDialog::setVisible(visible);
}

void PropertySheet::PlaceOnScreen() {
    for (PropertyPage* page : m_pages) page->EnsureControls();
    if (layout()) layout()->activate();
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect over = owner && owner->isVisible() ? owner->frameGeometry() : QRect();
    setGeometry(FitOnScreen(sizeHint().expandedTo(minimumSizeHint()), over,
                            screen->availableGeometry(), kFrameGuess));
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

// A page never shown, or shown and left as it was, stores nothing; Apply
// stores only the pages that marked themselves modified.
std::vector<int> PropertySheet::PagesToStore(bool modifiedOnly) {
    std::vector<int> pages;
    for (int i = 0; i < GetPageCount(); ++i) {
        PropertyPage* page = GetPage(i);
        if (!page->IsCreated() || (modifiedOnly && !page->IsModified())) continue;
        if (!page->HasChanges()) {
            page->SetModified(false);
            continue;
        }
        pages.push_back(i);
    }
    return pages;
}

// All or none: every page that would store is read before any stores; the
// first that refuses becomes active, and nothing is stored. A page counts as
// stored only once every page has: a press refused part way leaves each page
// to store again, and nothing for the opener to save.
bool PropertySheet::ApplyPages(bool modifiedOnly) {
    const std::vector<int> pages = PagesToStore(modifiedOnly);
    for (int i : pages)
        if (!GetPage(i)->CheckValues()) {
            SetActivePage(i);
            return false;
        }
    for (int i : pages)
        if (!GetPage(i)->OnApply()) {
            SetActivePage(i);
            return false;
        }
    for (int i : pages) {
        GetPage(i)->RememberShownValues();
        GetPage(i)->SetModified(false);
    }
    if (!pages.empty()) m_bStored = true;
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

bool PropertySheet::AnyModified() const {
    return std::any_of(m_pages.begin(), m_pages.end(), [](const PropertyPage* p) { return p->IsModified(); });
}

bool PropertySheet::ApplyTyped() { return !isVisible() || !AnyModified() || PressApply(); }

void PropertySheet::UpdateApplyButton() { m_pApply->setEnabled(AnyModified()); }

}  // namespace platform::qt
