#pragma once

// A print-setup pane of the main window's docking bars: the print-project
// presets.
// The main frame creates it in its bar; the pane's controls come with the
// print settings pages.

#include <QWidget>

class CPrintSetupPro : public QWidget {
    Q_OBJECT

public:
    // bar: the docking bar that holds the pane; owner: the main frame.
    CPrintSetupPro(QWidget* bar, QWidget* owner);

    QWidget* Owner() const { return m_pOwner; }

private:
    QWidget* m_pOwner;
};
