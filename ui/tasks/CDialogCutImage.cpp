/*
 * Shows a task's preview, lets the user drag a rectangle over it and turns that rectangle into a
 * print request. The mouse goes from PreviewArea to the OnLButton and OnMouseMove handlers, OnCut
 * makes the drag the selection, and OnPrint files it with CutPrintRegion before starting the
 * frame's print. The selection lives in CutSelection::Remembered(), outside the dialog, so a cut
 * can outlast it. OnInitDialog must have loaded the preview first, since the other steps measure
 * against its size. A self-renewing timer greys the buttons while the machine prints.
 */
#include "ui/tasks/CDialogCutImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "config/CGlobalParam.h"
#include "config/ValueHelpers.h"
#include "platform/MessageBox.h"
#include "platform/qt/PreviewPicture.h"
#include "tasks/CutPrintRegion.h"
#include "tasks/TaskRows.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/DialogKeyForwarder.h"
#include "ui/tasks/CutSelection.h"

namespace {

// Machine states in which the machine prints: printing, pause asked, paused.
bool Printing(uint8_t state) { return state == 10 || state == 11 || state == 22; }

}  // namespace

// The preview frame: shows the selection's part of the preview and the
// rectangle being dragged, and hands the mouse to the dialog in its own pixels.
class CDialogCutImage::PreviewArea : public QWidget {
public:
    // Mouse tracking delivers moves with no button held as well, so OnMouseMove must test for a
    // drag itself.
    explicit PreviewArea(CDialogCutImage* dialog) : QWidget(dialog), m_pDialog(dialog) {
        setObjectName("preview");
        setFixedSize(kPreviewWidth, kPreviewHeight);
        setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) m_pDialog->OnLButtonDown(e->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) m_pDialog->OnLButtonUp(e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override { m_pDialog->OnMouseMove(e->position().toPoint()); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QImage& preview = m_pDialog->Preview();
        if (preview.isNull()) return;
        const CutSelection& s = CutSelection::Remembered();
        // QImage::copy gives a separate image, so the red rectangle drawn below does not mark the
        // stored preview.
        QImage copy = preview.copy(s.left, s.top, s.width, s.height);
        // The rectangle follows the cursor during a drag and stays at the release point
        // afterwards, until the selection is cut or the drag is dropped.
        if (m_pDialog->m_bDragging || (m_pDialog->m_bDragDone && !s.cut)) {
            QPainter onCopy(&copy);
            onCopy.setPen(QColor(255, 50, 50));
            const QPoint end = m_pDialog->m_bDragging ? m_pDialog->m_cursor : m_pDialog->m_dragEnd;
            // A drag up or to the left gives a rectangle of negative size; normalized() turns it
            // round before drawing.
            onCopy.drawRect(QRect(m_pDialog->m_dragStart, end).normalized());
        }
        painter.drawImage(0, 0, copy);
    }

private:
    CDialogCutImage* m_pDialog;
};

// The copy sizes are worked out once from the task as passed in, and the dialog keeps its own task
// object for the rest of its life.
CDialogCutImage::CDialogCutImage(DialogFrame* frame, CGlobalParam* param, const TaskItem& task,
                                 QWidget* parent)
    : QDialog(parent), m_pFrame(frame), m_pParam(param), m_nWidthMm(CopyWidthMm(task, *param)),
      m_nHeightMm(CopyHeightMm(task, *param)) {
    m_task.Assign(task);
    setWindowTitle(tr("裁切打印"));
    auto* layout = new QHBoxLayout(this);
    m_pArea = new PreviewArea(this);
    layout->addWidget(m_pArea);
    auto* side = new QVBoxLayout;
    m_pInfo = new QLabel(this);
    m_pInfo->setObjectName("info");
    m_pPrint = new QPushButton(tr("打印"), this);
    m_pPrint->setObjectName("print");
    m_pCut = new QPushButton(tr("剪切"), this);
    m_pCut->setObjectName("cut");
    m_pWhole = new QPushButton(tr("原图"), this);
    m_pWhole->setObjectName("whole");
    side->addWidget(m_pInfo);
    side->addStretch();
    side->addWidget(m_pCut);
    side->addWidget(m_pWhole);
    side->addWidget(m_pPrint);
    layout->addLayout(side);
    connect(m_pPrint, &QPushButton::clicked, this, &CDialogCutImage::OnPrint);
    connect(m_pCut, &QPushButton::clicked, this, &CDialogCutImage::OnCut);
    connect(m_pWhole, &QPushButton::clicked, this, &CDialogCutImage::OnWhole);
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &CDialogCutImage::OnTimer);
    if (frame) new DialogKeyForwarder(this, frame);  // the dialog owns it
}

CDialogCutImage::~CDialogCutImage() = default;

namespace {

// Narrows a 64-bit length to int: a negative one becomes 0, one beyond the int range becomes the
// largest int.
int ClampedMm(int64_t mm) {
    return static_cast<int>(std::clamp<int64_t>(mm, 0, std::numeric_limits<int>::max()));
}

}  // namespace

int CDialogCutImage::CopyWidthMm(const TaskItem& task, const CGlobalParam& param) {
    return ClampedMm(TaskRows::CopySizeMm(task, param).first);
}

int CDialogCutImage::CopyHeightMm(const TaskItem& task, const CGlobalParam& param) {
    return ClampedMm(TaskRows::CopySizeMm(task, param).second);
}

// The first matching case decides alone. With IfPrintWhite 1, WhiteHeadVerPos -5 and
// WhiteHeadPrintStyle 1 the first line returns false, and ForcePrintYDir is not looked at even for
// PrintVer 5.
bool CDialogCutImage::WhiteBackOrReverse(const CGlobalParam& p) {
    if (p.IfPrintWhite == 1 && p.WhiteHeadVerPos != 0) return p.WhiteHeadPrintStyle == 1 && p.WhiteHeadVerPos > 0;
    if (p.IfPrintWhite == 1 && p.PrintHeadRowWCVMode == 1) return p.WhiteHeadPrintStyle == 1;
    if (p.PrintVer == 5 || p.PrinterSeries == "ZRN") return p.ForcePrintYDir != 0;
    return false;
}

bool CDialogCutImage::OnInitDialog() {
    // Drops a cut request left from before, so that opening the dialog starts without one.
    CutPrintRegion::Instance().Clear();
    const std::string& path = m_task.m_strPreviewPath;
    // Swaps the last four characters for the new ending: "job.jpg" becomes "job_Original.jpg". A
    // path shorter than four characters is used as it stands, as substr would otherwise get a
    // wrapped length.
    const std::string original = path.size() >= 4 ? path.substr(0, path.size() - 4) + "_Original.jpg" : path;
    // The original has a pixel for every dot of the job when the previews
    // are not zoomed: it is decoded straight at about the frame's size.
    const platform::qt::PreviewPicture picture = platform::qt::PreviewPicture::Load(
        QString::fromStdString(original), QSize(kPreviewWidth, kPreviewHeight));
    if (!picture.IsLoaded()) {
        platform::MessageBox((tr("无图像") + QLatin1Char('\n') + picture.FailureText()).toStdString());
        return false;
    }
    const QSize size = picture.FileSize();
    // The larger ratio makes the whole picture fit. A file of 3300 by 1400 gives max(6, 4) = 6, so
    // the preview is 550 by 233; a file smaller than the frame gives a ratio below 1 and is
    // enlarged.
    const double s = std::max(static_cast<double>(size.width()) / kPreviewWidth,
                              static_cast<double>(size.height()) / kPreviewHeight);
    const int W = static_cast<int>(size.width() / s);
    const int H = static_cast<int>(size.height() / s);
    // Filtered, so that a halftoned job shows its tones rather than its screen.
    m_preview = picture.Image().scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    CutSelection& selection = CutSelection::Remembered();
    // An earlier cut is kept only for the same path at the same preview size, because its numbers
    // are in preview pixels. Anything else starts again with the whole picture.
    const bool same = selection.previewPath == path && selection.cut && selection.previewWidth == W &&
                      selection.previewHeight == H;
    if (!same) selection.Whole(W, H);
    selection.previewPath = path;
    selection.previewWidth = W;
    selection.previewHeight = H;
    m_pArea->update();
    UpdateInfo();
    m_pTimer->start(200);
    return true;
}

int CDialogCutImage::DoModal() {
    if (!OnInitDialog()) return QDialog::Rejected;
    return exec();
}

void CDialogCutImage::OnLButtonDown(const QPoint& at) {
    // Drag points are taken as preview pixels, which holds while the whole picture is shown. A cut
    // part is painted from the frame's corner, so no drag starts on it.
    if (CutSelection::Remembered().cut) return;
    m_dragStart = at;
    m_cursor = at;
    m_bDragDone = false;
    m_bDragging = true;
}

void CDialogCutImage::OnLButtonUp(const QPoint& at) {
    // A release without a drag under way, such as one after a refused press, must not overwrite
    // m_dragEnd.
    if (!m_bDragging) return;
    m_bDragging = false;
    m_bDragDone = true;
    m_dragEnd = at;
    m_pArea->update();
}

void CDialogCutImage::OnMouseMove(const QPoint& at) {
    m_cursor = at;
    if (m_bDragging) m_pArea->update();
}

void CDialogCutImage::OnCut() {
    CutSelection& selection = CutSelection::Remembered();
    if (selection.cut) return;
    // The drag state is cleared so that paintEvent stops drawing the rectangle; the two drag
    // points stay valid for the call below.
    m_bDragging = false;
    m_bDragDone = false;
    selection.CutFromDrag(m_dragStart.x(), m_dragStart.y(), m_dragEnd.x(), m_dragEnd.y(), m_preview.width(),
                          m_preview.height());
    UpdateInfo();
    m_pArea->update();
}

void CDialogCutImage::OnWhole() {
    m_bDragging = false;
    m_bDragDone = false;
    CutSelection::Remembered().Whole(m_preview.width(), m_preview.height());
    m_pArea->update();
    UpdateInfo();
}

void CDialogCutImage::OnPrint() {
    const CutSelection& s = CutSelection::Remembered();
    const int W = m_preview.width();
    const int H = m_preview.height();
    if (!s.Valid(W, H)) {
        platform::MessageBox(tr("剪切信息错误").toStdString());
        return;
    }
    // Either copy count above 1 is enough to refuse when WhiteBackOrReverse holds; a single copy
    // passes.
    if ((m_task.m_nHoriCopies > 1 || m_task.m_nVertCopies > 1) && WhiteBackOrReverse(*m_pParam)) {
        platform::MessageBox(tr("不支持白色打底及反向的多份剪切打印").toStdString(), std::string(),
                             platform::MB_ICONINFORMATION);
        return;
    }
    // The request is filed before the print starts, so that it is already there when the frame
    // begins. Without a frame it is filed and nothing starts.
    CutPrintRegion::Instance().Request(CutPrintRegion::FromSelection(s.left, s.top, s.width, s.height, W, H));
    if (m_pFrame) m_pFrame->OnPrintStart();
}

// The single-shot timer is set again at the end, so each tick comes 50 ms after the last one
// finished. With no frame the buttons stay enabled.
void CDialogCutImage::OnTimer() {
    if (m_bDragging) m_pArea->repaint();
    const bool enable = !(m_pFrame && Printing(m_pFrame->MachineState()));
    for (QPushButton* button : {m_pPrint, m_pCut, m_pWhole}) button->setEnabled(enable);
    m_pTimer->start(50);
}

QString CDialogCutImage::InfoText() const { return m_pInfo->text(); }

void CDialogCutImage::UpdateInfo() {
    const CutSelection& s = CutSelection::Remembered();
    const int hori = m_task.m_nHoriCopies;
    const int vert = m_task.m_nVertCopies;
    if (!s.cut) {
        m_pInfo->setText(tr("未裁切\n水平份数:%1\n竖直份数:%2\n").arg(hori).arg(vert));
        return;
    }
    // At least 1, so that a missing preview cannot cause a division by zero.
    const int W = std::max(1, m_preview.width());
    const int H = std::max(1, m_preview.height());
    const int width = static_cast<int>(static_cast<float>(m_nWidthMm) * static_cast<float>(s.width) / static_cast<float>(W));
    // Whole millimetres, rounded down: a copy of 300 mm with 100 of 350 rows selected gives 85.
    // The totals multiply that rounded value, so three vertical copies show 255.
    const int height = m_nHeightMm * s.height / H;
    m_pInfo->setText(tr("裁切尺寸(毫米)\n宽度:%1\n长度:%2\n水平份数:%3\n竖直份数:%4\n打印总宽:%5\n打印总长:%6")
                         .arg(width)
                         .arg(height)
                         .arg(hori)
                         .arg(vert)
                         .arg(hori * width)
                         .arg(vert * height));
}
