/*
 * Collects pending changes for four axes in whole micrometres and adds them to the store when
 * applied. The constructor only builds and connects the widgets; OnInitDialog must run before use
 * to fill the step list and zero the edits. Arrow clicks go through OnDeltaPos, which uses the
 * step chosen in OnStepChanged. OnApply then updates the stored totals and their derived values
 * under the write lock, shows the totals and clears the pending changes.
 */
#include "ui/tasks/CDbPrintingAdjust.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

#include "config/CGlobalParam.h"
#include "config/DbPrtShift.h"
#include "config/StoreLock.h"
#include "platform/qt/QueuedCall.h"

namespace {

struct StepEntry {
    const char* text;
    int micrometres;
};
// The text is in millimetres, the value in micrometres. OnInitDialog fills the list in this order
// and OnStepChanged uses the list's index here, so the order of both must agree; index 1 (0.5 mm)
// is the starting step.
constexpr StepEntry kSteps[] = {{"1", 1000}, {"0.5", 500}, {"0.1", 100}, {"0.05", 50}, {"0.01", 10}};

// Indexed by Axis, so the order must follow that enum. The letters also form the object names,
// such as "xEdit" and "lUp".
const char* const kAxisNames[4] = {"x", "y", "l", "r"};

}  // namespace

CDbPrintingAdjust::CDbPrintingAdjust(CGlobalParam* param, QWidget* parent) : QDialog(parent), m_pParam(param) {
    setWindowTitle(tr("调整"));
    auto* grid = new QGridLayout(this);
    // The row is only the place in the grid; edits are stored by axis, which is why Y can stand
    // above X. The click handlers copy axis because they outlive this call.
    auto axisRow = [this](QGridLayout* box, int row, Axis axis, const QString& label, QWidget* owner) {
        box->addWidget(new QLabel(label, owner), row, 0);
        m_pEdit[axis] = new QLineEdit(owner);
        m_pEdit[axis]->setObjectName(QString(kAxisNames[axis]) + "Edit");
        m_pEdit[axis]->setReadOnly(true);
        box->addWidget(m_pEdit[axis], row, 1);
        auto* up = new QToolButton(owner);
        up->setObjectName(QString(kAxisNames[axis]) + "Up");
        up->setArrowType(axis == kX ? Qt::RightArrow : Qt::UpArrow);
        auto* down = new QToolButton(owner);
        down->setObjectName(QString(kAxisNames[axis]) + "Down");
        down->setArrowType(axis == kX ? Qt::LeftArrow : Qt::DownArrow);
        box->addWidget(down, row, 2);
        box->addWidget(up, row, 3);
        connect(up, &QToolButton::clicked, this, [this, axis] { OnDeltaPos(axis, 1); });
        connect(down, &QToolButton::clicked, this, [this, axis] { OnDeltaPos(axis, -1); });
    };
    auto* shift = new QGroupBox(tr("X/Y 移动 (mm)"), this);
    auto* shiftGrid = new QGridLayout(shift);
    axisRow(shiftGrid, 0, kY, "Y", shift);
    axisRow(shiftGrid, 1, kX, "X", shift);
    shiftGrid->addWidget(new QLabel(tr("X/Y 移动状态:"), shift), 2, 0);
    m_pShiftStatus = new QLabel(shift);
    m_pShiftStatus->setObjectName("shiftStatus");
    shiftGrid->addWidget(m_pShiftStatus, 2, 1, 1, 3);
    grid->addWidget(shift, 0, 0, 1, 2);

    auto* rotate = new QGroupBox(tr("L/R 旋转 (mm)"), this);
    auto* rotateGrid = new QGridLayout(rotate);
    axisRow(rotateGrid, 0, kL, tr("左侧向上(顺时针):"), rotate);
    axisRow(rotateGrid, 1, kR, tr("右侧向上(逆时针):"), rotate);
    rotateGrid->addWidget(new QLabel(tr("L/R 移动状态:"), rotate), 2, 0);
    m_pRotateStatus = new QLabel(rotate);
    m_pRotateStatus->setObjectName("rotateStatus");
    rotateGrid->addWidget(m_pRotateStatus, 2, 1, 1, 3);
    grid->addWidget(rotate, 1, 0, 1, 2);

    grid->addWidget(new QLabel(tr("变化尺度"), this), 2, 0);
    m_pStep = new QComboBox(this);
    m_pStep->setObjectName("step");
    grid->addWidget(m_pStep, 2, 1);
    auto* apply = new QPushButton(tr("应用"), this);
    apply->setObjectName("apply");
    auto* exit = new QPushButton(tr("退出"), this);
    exit->setObjectName("exit");
    grid->addWidget(apply, 3, 0);
    grid->addWidget(exit, 3, 1);
    connect(apply, &QPushButton::clicked, this, &CDbPrintingAdjust::OnApply);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pStep, &QComboBox::currentIndexChanged, this, &CDbPrintingAdjust::OnStepChanged);
}

void CDbPrintingAdjust::OnInitDialog() {
    for (int a = 0; a < 4; ++a) {
        m_nPos[a] = 0;
        m_pEdit[a]->setText(QString::asprintf("%.2lf", 0.0));
    }
    // Clearing and filling change the current index, which would call OnStepChanged for each
    // intermediate state.
    m_pStep->blockSignals(true);
    m_pStep->clear();
    for (const StepEntry& entry : kSteps) m_pStep->addItem(entry.text);
    m_pStep->blockSignals(false);
    m_pStep->setCurrentIndex(1);
    OnStepChanged(1);
    ShowOffsets();
}

void CDbPrintingAdjust::ShowCentred() {
    if (QWidget* anchor = parentWidget()) {
        // Half the window's size is taken from the parent's centre to get the top left corner: a
        // centre of (500, 400) and a window of 200 by 100 give (401, 351), as rect().center() is
        // (99, 49).
        move(anchor->geometry().center() - rect().center());
    } else if (QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
}

void CDbPrintingAdjust::OnStepChanged(int index) {
    // An emptied list reports index -1, which falls back to 1 mm instead of reading outside the
    // table.
    m_nStep = index >= 0 && index < static_cast<int>(std::size(kSteps)) ? kSteps[index].micrometres : 1000;
}

void CDbPrintingAdjust::OnDeltaPos(Axis axis, int delta) {
    const int change = delta >= 1 ? m_nStep : -m_nStep;
    // Whole micrometres add up without rounding errors: three clicks up at 50 give 150, shown as
    // 0.15. The pending change stops at 1000 mm either way.
    m_nPos[axis] = std::clamp(m_nPos[axis] + change, -kLimit, kLimit);
    m_pEdit[axis]->setText(QString::asprintf("%.2lf", m_nPos[axis] / 1000.0));
}

void CDbPrintingAdjust::OnApply() {
    CGlobalParam& p = *m_pParam;
    {
        // Totals and derived values change under one lock, so a reader holding the store lock does
        // not meet new totals with old derived values. The block ends it before ShowOffsets reads
        // the store again.
        const auto write = StoreLock::Write();
        p.DbPrtShiftLR += m_nPos[kX];
        p.DbPrtShiftUpDown += m_nPos[kY];
        p.DbPrtRotateLUp += m_nPos[kL];
        p.DbPrtRotateRUp += m_nPos[kR];
        // The right side's lift is moved into the vertical shift, and the left side keeps the
        // difference. Totals of L 300, R 100 and Y 50 give a left rotation of 200, a right one of
        // 0 and a shift of 150.
        p.DbPrtRotateRUp_Real = 0;
        p.DbPrtRotateLUp_Real = p.DbPrtRotateLUp - p.DbPrtRotateRUp;
        p.DbPrtShiftUpDown_Real = p.DbPrtRotateRUp + p.DbPrtShiftUpDown;
        p.DbPrtShiftLR_Real = p.DbPrtShiftLR;
    }
    ShowOffsets();
    for (int a = 0; a < 4; ++a) {
        // The change is in the store now; left pending, it would be added again by the next click
        // on apply.
        m_nPos[a] = 0;
        m_pEdit[a]->setText("0.00");
    }
}

void CDbPrintingAdjust::ShowOffsets() {
    // A print's start clears the values on its own thread meanwhile.
    const DbPrtShift s = DbPrtShift::Of(*m_pParam);
    // These are the stored totals, not the pending changes in the edits; 1250 micrometres show as
    // 1.25.
    m_pShiftStatus->setText(
        QString::asprintf("X %.2lf     Y %.2lf", s.shiftLR / 1000.0, s.shiftUpDown / 1000.0));
    m_pRotateStatus->setText(
        QString::asprintf("L %.2lf     R %.2lf", s.rotateLUp / 1000.0, s.rotateRUp / 1000.0));
}

// Only the two status labels are renewed, so changes still pending in the edits survive a reset of
// the store.
void CDbPrintingAdjust::RefreshOffsets() {
    // Dropped unrun when the window is gone by then.
    platform::qt::PostQueued(this, [this] { ShowOffsets(); });
}
