/*
 * Builds one tool box page for each folder, with a button for each text after the title, and turns
 * the box's and buttons' signals into the single Notify signal. SetFolders makes the pages anew;
 * SetTexts and SetIcons then change them in place, matching by position and stopping at the
 * shorter side. The texts are also kept in m_folders, which FolderItems reads, so the two have to
 * change together.
 */
#include "shell/COutlookBar.h"

#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/CSkinMaker.h"

COutlookBar::COutlookBar(QWidget* parent) : QWidget(parent), m_pBox(new QToolBox(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pBox);
    setStyleSheet("background-color: #808080;");
    // The pressed and the open folder's buttons in the program's orange.
    m_pBox->setStyleSheet(CSkinMaker(palette()).FolderStyleSheet());
    connect(m_pBox, &QToolBox::currentChanged, this,
            [this](int index) { emit Notify(kFolderChanged, index); });
}

void COutlookBar::SetFolders(const std::vector<QStringList>& folders) {
    // Removing and adding pages moves the box's current index; unblocked, each move would go out
    // as a folder change nobody made.
    const QSignalBlocker block(m_pBox);
    while (m_pBox->count() > 0) {
        QWidget* page = m_pBox->widget(0);
        m_pBox->removeItem(0);
        // removeItem only takes the page out of the box; deleting it also ends its buttons and
        // their connections.
        delete page;
    }
    m_folders = folders;
    for (const QStringList& folder : m_folders) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        for (int i = 1; i < folder.size(); ++i) {
            auto* button = new QToolButton(page);
            button->setText(folder[i]);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // Texts count from the title, items from 0: in {"Print", "A", "B"} the button "B" has
            // i = 2 and reports item 1.
            const int item = i - 1;
            connect(button, &QToolButton::clicked, this,
                    [this, item] { emit Notify(kItemClicked, item); });
            layout->addWidget(button);
        }
        layout->addStretch(1);
        m_pBox->addItem(page, folder.value(0));
    }
}

void COutlookBar::SetTexts(const std::vector<QStringList>& folders) {
    for (int f = 0; f < m_pBox->count() && f < static_cast<int>(folders.size()); ++f) {
        const QStringList& texts = folders[static_cast<size_t>(f)];
        QStringList& kept = m_folders[static_cast<size_t>(f)];
        if (!texts.isEmpty()) {
            m_pBox->setItemText(f, texts[0]);
            kept[0] = texts[0];
        }
        // The buttons come in the order SetFolders created them, so button i belongs to text i +
        // 1.
        const auto buttons =
            m_pBox->widget(f)->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < buttons.size() && i + 1 < texts.size(); ++i) {
            buttons[i]->setText(texts[i + 1]);
            if (i + 1 < kept.size()) kept[i + 1] = texts[i + 1];
        }
    }
}

void COutlookBar::SetIcons(const std::vector<std::vector<QIcon>>& folders) {
    for (int f = 0; f < m_pBox->count() && f < static_cast<int>(folders.size()); ++f) {
        const std::vector<QIcon>& icons = folders[static_cast<size_t>(f)];
        // The first icon goes to the folder's own heading, as the first text does.
        if (!icons.empty()) m_pBox->setItemIcon(f, icons[0]);
        const auto buttons =
            m_pBox->widget(f)->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < buttons.size() && i + 1 < static_cast<int>(icons.size()); ++i) {
            buttons[i]->setIcon(icons[static_cast<size_t>(i) + 1]);
            buttons[i]->setIconSize(QSize(32, 32));
        }
    }
}

int COutlookBar::FolderCount() const { return m_pBox->count(); }

QStringList COutlookBar::FolderItems(int folder) const {
    if (folder < 0 || folder >= static_cast<int>(m_folders.size())) return {};
    return m_folders[static_cast<size_t>(folder)].mid(1);
}

void COutlookBar::ClickItem(int folder, int item) {
    // Opening another folder sends kFolderChanged before the click sends kItemClicked; if the
    // folder is already open, only the click is reported.
    m_pBox->setCurrentIndex(folder);
    QWidget* page = m_pBox->widget(folder);
    if (!page) return;
    const auto buttons = page->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    if (item >= 0 && item < buttons.size()) buttons[item]->click();
}
