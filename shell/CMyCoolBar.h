#pragma once

// A docking bar of the main window: holds a print-setup pane, the splitter
// with the status view and the task list view, or the shortcut bar. Its
// sizing behaviour comes with the docking bar's own work.

#include <QDockWidget>

class CMyCoolBar : public QDockWidget {
    Q_OBJECT

public:
    // `windowId` is the bar's own id, the one the View menu's bar items
    // name (several bars may share it); `id` that of its content.
    CMyCoolBar(int windowId, int id, const QString& title, QWidget* parent);

    int Id() const { return m_nId; }
    int WindowId() const { return m_nWindowId; }
    // Puts the content into the bar; false when there is none.
    bool CreatePane(QWidget* content);

private:
    int m_nWindowId;
    int m_nId;
};
