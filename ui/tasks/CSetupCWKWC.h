#pragma once

// The two-layer file dialog ("多层打印设置"): the task's job file as the
// bottom layer and a second job file of the same raster geometry as the top
// layer, for the white printing styles that print two images. OK checks the
// pair and stores it in the task.

#include <QDialog>
#include <string>

struct TaskItem;
class QLineEdit;

class CSetupCWKWC : public QDialog {
    Q_OBJECT

public:
    static constexpr int kUnusableFiles = 4165;

    CSetupCWKWC(TaskItem& task, QWidget* parent = nullptr);

    void OnInitDialog();
    int DoModal();

    // "浏览": the chosen file becomes the top layer.
    void OnBrowse();
    void OnOK();

    // Whether the two files can be printed as a pair: both open and hold a
    // header, with the same planes, bytes per row, rows and resolutions.
    // Gives the message to show when not.
    static bool CheckPair(const std::string& bottom, const std::string& top, std::string& message);

private:
    TaskItem& m_task;
    std::string m_strBottom;
    std::string m_strTop;
    QLineEdit* m_pBottom = nullptr;
    QLineEdit* m_pTop = nullptr;
};
