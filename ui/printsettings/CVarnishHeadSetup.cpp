/*
 * Edits the varnish settings held in the shared store. The constructor builds the controls and
 * fills them from the store; OnOK writes the choices back under the write lock and then saves,
 * while Cancel drops them. The four group boxes stand for entries 0 to 3 of the stored list, and
 * the density combo's index is one below the stored thickness.
 */
#include "ui/printsettings/CVarnishHeadSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "ui/printsettings/FormBuilder.h"

namespace {
constexpr int kDefaultThickness = 8;
}

CVarnishHeadSetup::CVarnishHeadSetup(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("光油设置"));
    CGlobalParam& p = *CGlobalParam::GetInstance();
    auto* layout = new QGridLayout(this);
    QGridLayout* g = nullptr;
    auto* groups = form::Box(this, tr("选择白色喷头中哪几组是光油"), &g);
    const char* names[4] = {"group1", "group2", "group3", "group4"};
    for (int i = 0; i < 4; ++i) {
        m_pGroup[i] = form::Check(this, names[i], tr("%1号").arg(i + 1));
        g->addWidget(m_pGroup[i], 0, i);
    }
    layout->addWidget(groups, 0, 0, 1, 2);
    m_pDensity = form::Combo(this, "density", form::Numbers(1, 8));
    m_pMode = form::Combo(this, "mode", {tr("默认"), tr("全喷头出墨")});
    form::Row(layout, tr("打印浓度"), m_pDensity);
    form::Row(layout, tr("打印模式"), m_pMode);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons, layout->rowCount(), 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Zero counts as not set and would select index -1 below. The default goes into the store as
    // the dialog opens, so Cancel does not take it back.
    if (p.OilInkThickness == 0) {
        const auto write = StoreLock::Write();
        p.OilInkThickness = kDefaultThickness;
    }
    form::Select(m_pDensity, p.OilInkThickness - 1);
    form::Select(m_pMode, p.OilInkPrintMode);
    for (int group : p.OilHeadIndexList)
        if (group >= 0 && group < 4) m_pGroup[group]->setChecked(true);
}

void CVarnishHeadSetup::OnOK() {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    {
        const auto write = StoreLock::Write();
        if (m_pDensity->currentIndex() >= 0) p.OilInkThickness = m_pDensity->currentIndex() + 1;
        if (m_pMode->currentIndex() >= 0) p.OilInkPrintMode = m_pMode->currentIndex();
        // The list is rebuilt in ascending order: boxes 1 and 3 ticked give {0, 2}. Entries
        // outside 0 to 3 have no box and are dropped here.
        p.OilHeadIndexList.clear();
        for (int i = 0; i < 4; ++i)
            if (m_pGroup[i]->isChecked()) p.OilHeadIndexList.push_back(i);
    }
    p.SaveParam();
    p.SaveBoardParam();
    accept();
}
