#pragma once

// The shortcut bar: folders of large buttons (print, tests, machine) at the
// side of the main window. A click on an item or on a folder goes to the
// main frame as a shortcut notification: 1 item clicked (the item's index),
// 5 folder changed (the folder's index).

#include <QIcon>
#include <QStringList>
#include <QWidget>
#include <vector>

class QToolBox;

class COutlookBar : public QWidget {
    Q_OBJECT

public:
    enum Notification : int { kItemClicked = 1, kFolderChanged = 5 };

    explicit COutlookBar(QWidget* parent = nullptr);

    // Folder texts: the title first, then the item texts.
    void SetFolders(const std::vector<QStringList>& folders);
    // New texts for the folders and items there are (another language);
    // the open folder stays open.
    void SetTexts(const std::vector<QStringList>& folders);
    // Item pictures, folder by folder in the order of the texts; items
    // beyond the lists keep none.
    void SetIcons(const std::vector<std::vector<QIcon>>& folders);
    int FolderCount() const;
    QStringList FolderItems(int folder) const;
    // Clicks the item as the operator would.
    void ClickItem(int folder, int item);

signals:
    void Notify(int notification, int index);

private:
    QToolBox* m_pBox;
    std::vector<QStringList> m_folders;
};
