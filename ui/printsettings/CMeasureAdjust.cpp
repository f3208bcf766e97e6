#include "ui/printsettings/CMeasureAdjust.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

#include "config/CGlobalParam.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "ui/printsettings/OriginRules.h"

namespace {
constexpr int kStrOutOfRange = 26;
}

CMeasureAdjust::CMeasureAdjust(int slot, QWidget* parent)
    : QDialog(parent),
      m_nSlot(slot),
      m_pParam(CGlobalParam::GetInstance()),
      m_pLeft(new QLineEdit(this)),
      m_pRight(new QLineEdit(this)) {
    setWindowTitle(tr("修正"));
    m_pLeft->setObjectName("left");
    m_pRight->setObjectName("right");
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("左修正"), m_pLeft);
    layout->addRow(tr("右修正"), m_pRight);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOkButton(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_pLeft->setText(QString::number(OriginRules::AdjustLeft(*m_pParam, m_nSlot)));
    m_pRight->setText(QString::number(OriginRules::AdjustRight(*m_pParam, m_nSlot)));
}

// Fields that are no number count as outside the range.
void CMeasureAdjust::OnOkButton() {
    int left = 0;
    int right = 0;
    const bool parsed = platform::qt::FieldBinder::ParseInt(m_pLeft->text(), &left) &&
                        platform::qt::FieldBinder::ParseInt(m_pRight->text(), &right);
    if (!parsed || left < -kLimit || left > kLimit || right < -kLimit || right > kLimit) {
        platform::MessageBox(platform::LoadStringRes(kStrOutOfRange));
        left = 0;
        right = 0;
        m_pLeft->setText("0");
        m_pRight->setText("0");
    }
    OriginRules::SetAdjust(*m_pParam, m_nSlot, left, right);
    m_pParam->SaveParam();
    accept();
}
