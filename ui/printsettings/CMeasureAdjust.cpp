#include "ui/printsettings/CMeasureAdjust.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "config/CGlobalParam.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/TypedSpinBox.h"
#include "ui/printsettings/OriginRules.h"

namespace {

// An edit with its up-down arrows within -50..50; what is typed shows as
// typed, and OK refuses a number beyond the range.
platform::qt::TypedSpinBox* SpinField(QWidget* parent, const char* name, int value) {
    auto* spin = new platform::qt::TypedSpinBox(parent);
    spin->setRange(-CMeasureAdjust::kLimit, CMeasureAdjust::kLimit);
    spin->setValue(value);
    QLineEdit* edit = spin->findChild<QLineEdit*>();
    edit->setObjectName(name);
    edit->setText(
        QString::number(value));  // a stored value beyond the arrows' range shows as it is
    return spin;
}

}  // namespace

CMeasureAdjust::CMeasureAdjust(int slot, QWidget* parent)
    : QDialog(parent),
      m_nSlot(slot),
      m_pParam(CGlobalParam::GetInstance()) {
    setWindowTitle(tr("修正"));
    auto* layout = new QFormLayout(this);
    m_pLeft = SpinField(this, "left", OriginRules::AdjustLeft(*m_pParam, m_nSlot));
    m_pRight = SpinField(this, "right", OriginRules::AdjustRight(*m_pParam, m_nSlot));
    layout->addRow(tr("左修正"), m_pLeft);
    layout->addRow(tr("右修正"), m_pRight);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOkButton(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// A field that holds no number within -50..50 is refused with the range:
// the dialog stays open and the slot keeps its corrections.
void CMeasureAdjust::OnOkButton() {
    int left = 0;
    int right = 0;
    if (!platform::qt::FieldBinder::ReadSpin(m_pLeft, &left) ||
        !platform::qt::FieldBinder::ReadSpin(m_pRight, &right))
        return;
    OriginRules::SetAdjust(*m_pParam, m_nSlot, left, right);
    m_pParam->SaveParam();
    accept();
}
