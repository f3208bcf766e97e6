#include "ui/printsettings/CMeasureAdjust.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "config/CGlobalParam.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "ui/printsettings/OriginRules.h"

namespace {

constexpr int kStrOutOfRange = 26;

// An edit with its up-down arrows: the arrows step within -50..50, while the
// edit takes any text, which OK checks.
QSpinBox* SpinField(QWidget* parent, const char* name, int value, QLineEdit** edit) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(-CMeasureAdjust::kLimit, CMeasureAdjust::kLimit);
    spin->setValue(value);
    *edit = spin->findChild<QLineEdit*>();
    (*edit)->setObjectName(name);
    (*edit)->setText(QString::number(value));  // a stored value beyond the arrows' range shows as it is
    return spin;
}

}  // namespace

CMeasureAdjust::CMeasureAdjust(int slot, QWidget* parent)
    : QDialog(parent),
      m_nSlot(slot),
      m_pParam(CGlobalParam::GetInstance()) {
    setWindowTitle(tr("修正"));
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("左修正"),
                   SpinField(this, "left", OriginRules::AdjustLeft(*m_pParam, m_nSlot), &m_pLeft));
    layout->addRow(tr("右修正"),
                   SpinField(this, "right", OriginRules::AdjustRight(*m_pParam, m_nSlot), &m_pRight));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOkButton(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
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
