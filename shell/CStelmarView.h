#pragma once

// The preview view: the main window's central area, where the selected
// task's preview, the print progress, the printer's status and the ink
// levels are drawn. The drawing comes with the preview view itself.

#include <QWidget>

class CStelmarView : public QWidget {
    Q_OBJECT

public:
    explicit CStelmarView(QWidget* parent = nullptr);
};
