#pragma once

// The group task properties window ("列表任务"): the members of the selected
// group task in a grid, one row per member. The operator reorders them,
// chooses each member's print type, speed and direction, types its copies,
// and rebuilds the group's composite preview. Every change goes at once
// into the view's member list and the group file. Modeless; the task list
// view makes it once and tells it which task to show.

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class CGlobalParam;
class DialogFrame;
class MultipleTaskHost;
class QPushButton;
class QTableWidget;
class QTimer;
struct TaskItem;

class CMultipleTaskDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kColumns = 11;

    CMultipleTaskDlg(DialogFrame* frame, MultipleTaskHost* host, CGlobalParam* param, QWidget* parent = nullptr);

    void OnInitDialog();
    void SetupHeaders();
    bool SetupColWidth(int width);
    void ShowTask(TaskItem* task);

    // Grid rows are 1-based (row 0 is the header).
    void OnGridClick(int row, int column);
    void OnCellChoice(int row, int column, const QString& text);
    void OnMoveUp();
    void OnMoveDown();
    void OnSave();
    void OnThumbnailsDone();
    void OnDeactivated();
    void OnTimer();
    void ReadAllRows();

    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    int MemberCount() const { return static_cast<int>(m_members.size()); }
    int SelectedRow() const { return m_nSelRow; }
    // The grid's cell (row, column) takes typed text (column 8, or 9 on ZRN).
    bool CellEditable(int row, int column) const;

    // The size of one copy in millimetres, "%d * %d"; precise: after a
    // print type was chosen (the 362 / 725 dpi rule). A member its mode does
    // not print shows the job's own size (TaskRows::CopySizeMm).
    static QString CopySize(TaskItem& member, const CGlobalParam& param, bool precise);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FillRow(int row, TaskItem& member, bool preciseSize = false);
    void NumberRows();
    void SaveMembers();
    // Typed copies within the range become the member's; others are told
    // (added to faults) and the cell shows the member's copies again.
    void TakeCopies(int row, int column, int32_t& copies, std::string& faults);
    void ClearSelection();
    void UpdateMoveButtons();
    void ClearComboCell();
    bool GroupIsRunning() const;
    void Move(int step);
    QStringList ListFor(int column) const;

    DialogFrame* m_pFrame;
    MultipleTaskHost* m_pHost;
    CGlobalParam* m_pParam;
    TaskItem* m_pGroup = nullptr;
    std::vector<TaskItem*> m_members;
    int m_nSelRow = -1;
    int m_nSelColumn = -1;
    int m_nComboRow = -1;
    int m_nComboColumn = -1;
    QTableWidget* m_pGrid = nullptr;
    QPushButton* m_pUp = nullptr;
    QPushButton* m_pDown = nullptr;
    QPushButton* m_pSave = nullptr;
    QTimer* m_pTimer = nullptr;
};
