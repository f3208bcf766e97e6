/*
 * Shows a group of stored media settings in a form built by the constructor and writes them back
 * together on OK. The four numbers pass through int members that the field binder ties to their
 * edits, while check boxes, lists and radio buttons are read straight from the widgets. Standard
 * and custom placement share one stored number, TypesetStyle, whose sign tells which of them is in
 * force. Cancel leaves the store as it was.
 */
#include "ui/printsettings/CEdgeSetting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "ui/common/KeyRanges.h"
#include "ui/printsettings/FormBuilder.h"

CEdgeSetting::CEdgeSetting(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("料宽设置"));
    auto* g = new QGridLayout(this);
    m_pLimit = form::Check(this, "mediaLimit", tr("是否进行超宽限制"));
    g->addWidget(m_pLimit, 0, 0, 1, 2);
    auto* refuse = form::Edit(this, "refuseWidth");
    form::Row(g, tr("当图像超宽值大于(mm)时拒绝打印"), refuse);
    m_pOverWidth = form::Combo(this, "overWidth", {tr("居左"), tr("居中"), tr("居右")});
    form::Row(g, tr("超宽打印时按照"), m_pOverWidth);
    m_pSlope = form::Check(this, "slope", tr("是否进行介质倾斜检测"));
    g->addWidget(m_pSlope, g->rowCount(), 0, 1, 2);
    auto* slopeRefuse = form::Edit(this, "slopeRefuse");
    auto* slopeLength = form::Edit(this, "slopeLength");
    form::Row(g, tr("当介质倾斜值大于(mm)时提示"), slopeRefuse);
    form::Row(g, tr("检测跨度为(mm)"), slopeLength);
    m_pTypeset = form::Check(this, "typeset", tr("是否进行排版设定"));
    g->addWidget(m_pTypeset, g->rowCount(), 0, 1, 2);
    m_pStandard = new QRadioButton(tr("标准"), this);
    m_pStandard->setObjectName("standard");
    m_pCustom = new QRadioButton(tr("自定义"), this);
    m_pCustom->setObjectName("custom");
    m_pPlacement = form::Combo(this, "placement", {tr("居左"), tr("居中"), tr("居右")});
    m_pRightMargin = form::Edit(this, "rightMargin");
    // Taken once, before the widgets go in: adding to a new row raises the count, and the standard
    // button and its list would land on different rows.
    const int row = g->rowCount();
    g->addWidget(m_pStandard, row, 0);
    g->addWidget(m_pPlacement, row, 1);
    g->addWidget(m_pCustom, row + 1, 0);
    form::Row(g, tr("右侧页边距(mm)"), m_pRightMargin);
    m_pAutoEdge = form::Check(this, "autoEdge", tr("打印前是否自动测料"));
    g->addWidget(m_pAutoEdge, g->rowCount(), 0, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    g->addWidget(buttons, g->rowCount(), 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pStandard, &QRadioButton::clicked, this, [this] { OnStandard(); });
    connect(m_pCustom, &QRadioButton::clicked, this, [this] { OnCustom(); });

    using key_ranges::KeyRange;
    m_fields.Bind(refuse, &m_nRefuseWidth, KeyRange("EdgeRefuseWidth"));
    m_fields.Bind(slopeRefuse, &m_nSlopeRefuse, KeyRange("SlopeRefuseWidth"));
    m_fields.Bind(slopeLength, &m_nSlopeLength, KeyRange("SlopeLength"));
    m_fields.Bind(m_pRightMargin, &m_nRightMargin, KeyRange("CustomRigthMargin"));
    const CGlobalParam& p = *CGlobalParam::GetInstance();
    m_pLimit->setChecked(p.MediaLimit != 0);
    m_pSlope->setChecked(p.IfSlope != 0);
    m_pTypeset->setChecked(p.IfTypeset != 0);
    m_pAutoEdge->setChecked(p.AutoEdgeBeforePrint != 0);
    // A negative TypesetStyle means custom placement; 0, 1 and 2 are positions in the placement
    // list. With 1 stored, standard is checked, the list shows the centre item and the margin edit
    // is greyed.
    const bool custom = p.TypesetStyle < 0;
    m_pCustom->setChecked(custom);
    m_pStandard->setChecked(!custom);
    m_pPlacement->setEnabled(!custom);
    m_pRightMargin->setEnabled(custom);
    if (!custom) form::Select(m_pPlacement, p.TypesetStyle);
    m_nRefuseWidth = p.EdgeRefuseWidth;
    m_nSlopeRefuse = p.SlopeRefuseWidth;
    m_nSlopeLength = p.SlopeLength;
    m_nRightMargin = p.CustomRigthMargin;
    form::Select(m_pOverWidth, p.OverWidthPrintStyle);
    // The four members have to hold the stored values by now; an earlier call would show the zeros
    // they start with.
    m_fields.Load();
    m_pLimit->setFocus();
}

// Puts the placement back to the first item whatever was selected before, even when standard was
// already checked, since a click on a checked radio button is signalled too.
void CEdgeSetting::OnStandard() {
    m_pPlacement->setEnabled(true);
    m_pPlacement->setCurrentIndex(0);
    m_pRightMargin->setEnabled(false);
}

void CEdgeSetting::OnCustom() {
    m_pPlacement->setEnabled(false);
    m_pRightMargin->setEnabled(true);
}

void CEdgeSetting::OnOK() {
    // A refused number leaves the dialog open with the store untouched, as nothing has been
    // written yet.
    if (!m_fields.Store()) return;
    CGlobalParam& p = *CGlobalParam::GetInstance();
    {
        // The block ends the lock's life before SaveParam runs, so the lock covers just the
        // assignments.
        const auto write = StoreLock::Write();
        p.MediaLimit = m_pLimit->isChecked() ? 1 : 0;
        p.EdgeRefuseWidth = m_nRefuseWidth;
        if (m_pOverWidth->currentIndex() >= 0) p.OverWidthPrintStyle = m_pOverWidth->currentIndex();
        p.IfSlope = m_pSlope->isChecked() ? 1 : 0;
        p.SlopeRefuseWidth = m_nSlopeRefuse;
        p.SlopeLength = m_nSlopeLength;
        p.IfTypeset = m_pTypeset->isChecked() ? 1 : 0;
        // Custom is stored as -1, so the list position is not kept beside it. For standard, max
        // turns the -1 of an empty selection into 0, because a negative number would be read back
        // as custom.
        p.TypesetStyle = m_pStandard->isChecked() ? std::max(0, m_pPlacement->currentIndex()) : -1;
        p.CustomRigthMargin = m_nRightMargin;
        p.AutoEdgeBeforePrint = m_pAutoEdge->isChecked() ? 1 : 0;
    }
    p.SaveParam();
    accept();
}
