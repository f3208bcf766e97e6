#pragma once

// The cut print dialog ("裁切打印"): the task's preview, a rectangle dragged
// over it, the size of the cut in millimetres with the copies, and "打印",
// which hands the rectangle to the main frame's print start as the cut
// request (CutPrintRegion). The dialog stays open while the machine prints;
// its buttons are greyed then.

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>

#include "engine/TaskItem.h"

class CGlobalParam;
class DialogFrame;
class QLabel;
class QPushButton;
class QTimer;

class CDialogCutImage : public QDialog {
    Q_OBJECT

public:
    static constexpr int kPreviewWidth = 550;
    static constexpr int kPreviewHeight = 350;

    CDialogCutImage(DialogFrame* frame, CGlobalParam* param, const TaskItem& task, QWidget* parent = nullptr);
    ~CDialogCutImage() override;

    // False after "no Image" (the dialog then closes, Rejected).
    bool OnInitDialog();
    int DoModal();

    // Drags in preview pixels (the preview widget calls these).
    void OnLButtonDown(const QPoint& at);
    void OnLButtonUp(const QPoint& at);
    void OnMouseMove(const QPoint& at);

    void OnCut();    // "剪切"
    void OnWhole();  // "原图"
    void OnPrint();  // "打印"
    void OnTimer();

    // Width and height of one copy in millimetres, as the task list shows
    // them (TaskRows::CopySizeMm).
    static int CopyWidthMm(const TaskItem& task, const CGlobalParam& param);
    static int CopyHeightMm(const TaskItem& task, const CGlobalParam& param);
    // Several copies may not be cut while the white underlay or reverse
    // printing is on.
    static bool WhiteBackOrReverse(const CGlobalParam& param);

    QString InfoText() const;
    const QImage& Preview() const { return m_preview; }
    bool Dragging() const { return m_bDragging; }
    QPoint DragStart() const { return m_dragStart; }
    QPoint DragEnd() const { return m_dragEnd; }

private:
    class PreviewArea;
    void UpdateInfo();

    DialogFrame* m_pFrame;
    CGlobalParam* m_pParam;
    TaskItem m_task;
    int m_nWidthMm;
    int m_nHeightMm;
    QImage m_preview;
    bool m_bDragging = false;
    bool m_bDragDone = false;
    QPoint m_dragStart;
    QPoint m_dragEnd;
    QPoint m_cursor;
    PreviewArea* m_pArea = nullptr;
    QLabel* m_pInfo = nullptr;
    QPushButton* m_pPrint = nullptr;
    QPushButton* m_pCut = nullptr;
    QPushButton* m_pWhole = nullptr;
    QTimer* m_pTimer = nullptr;
};
