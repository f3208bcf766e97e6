/*
 * Edits the stored X and Y of the locating pins. The constructor fills both fields from
 * CGlobalParam and remembers them; OnOK compares against that snapshot, and only after a change
 * parses, limits, stores and saves.
 */
#include "ui/machine/CLocatPinsOrigin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "ui/machine/MachineFields.h"

CLocatPinsOrigin::CLocatPinsOrigin(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("定位销原点"));
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    m_x = new QLineEdit(this);
    m_y = new QLineEdit(this);
    machine_fields::Row(g, 0, {new QLabel(tr("X："), this), m_x});
    machine_fields::Row(g, 1, {new QLabel(tr("Y："), this), m_y});
    root->addLayout(g);
    auto* bottom = new QHBoxLayout;
    auto* ok = new QPushButton(tr("确定"), this);
    auto* cancel = new QPushButton(tr("取消"), this);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    root->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    CGlobalParam& p = *CGlobalParam::GetInstance();
    m_x->setText(QString::asprintf("%f", p.XLocatPins));
    m_y->setText(QString::asprintf("%f", p.YLocatPins));
    // The zero enters the shared parameters as soon as the dialog opens, so cancelling does not
    // bring the former Y back.
    if (p.PrintVer % 2 == 0) {
        m_y->setEnabled(false);
        {
            const auto write = StoreLock::Write();
            p.YLocatPins = 0;
        }
        m_y->setText(QStringLiteral("0"));
    }
    // Must follow the last setText, or the loaded values themselves would count as a change.
    m_loaded.Remember(this);
}

// OK with the fields as they were opened stores nothing: the pins stay
// where they are, also below the origin limit.
void CLocatPinsOrigin::OnOK() {
    if (!m_loaded.AnyChanged(this)) {
        accept();
        return;
    }
    CGlobalParam& p = *CGlobalParam::GetInstance();
    double x = p.XLocatPins;
    double y = p.YLocatPins;
    // Both fields are read before the store is touched, so one bad entry leaves both stored values
    // alone.
    if (!machine_fields::EditDouble(m_x, &x) || !machine_fields::EditDouble(m_y, &y)) return;
    // MaxOrigin acts as the lower bound of X: with a limit of 10, 4 becomes 10 and 15 stays.
    if (x < p.MaxOrigin) x = p.MaxOrigin;
    {
        const auto write = StoreLock::Write();
        p.XLocatPins = x;
        p.YLocatPins = y;
    }
    p.SaveParam();
    accept();
}
