/*
 * Builds the dialogs' input controls and reads them back, leaving the checks and messages to
 * FieldBinder. A range given to an edit when it is created is the one the short readers test
 * against later; the longer overloads take a further range at read time. A false result means the
 * caller has to stop.
 */
#include "ui/machine/MachineFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

#include "device/CommandEncoder.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/TypedSpinBox.h"

namespace machine_fields {

QComboBox* Combo(QWidget* parent, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

platform::qt::TypedSpinBox* Spin(QWidget* parent, int min, int max, int step) {
    auto* spin = new platform::qt::TypedSpinBox(parent);
    spin->setRange(min, max);
    spin->setSingleStep(1);
    // A step above 1 only switches on Qt's acceleration for a held arrow; a single click still
    // moves by 1, so every number in the range can be reached.
    spin->setAccelerated(step > 1);
    return spin;
}

QLineEdit* IntEdit(QWidget* parent, Range range) {
    auto* edit = new QLineEdit(parent);
    platform::qt::FieldBinder::SetRange(edit, range, platform::qt::FieldBinder::Kind::Int);
    return edit;
}

QLineEdit* DoubleEdit(QWidget* parent, Range range) {
    auto* edit = new QLineEdit(parent);
    platform::qt::FieldBinder::SetRange(edit, range, platform::qt::FieldBinder::Kind::Double);
    return edit;
}

QLineEdit* KeyEdit(QWidget* parent, const char* key, Range within) {
    auto* edit = new QLineEdit(parent);
    key_ranges::KeyField(edit, key, within);
    return edit;
}

void Row(QGridLayout* grid, int row, std::initializer_list<QWidget*> widgets) {
    int column = 0;
    for (QWidget* w : widgets) grid->addWidget(w, row, column++);
}

// Command parameters without limits of their own fall back to any int, so the edit still refuses
// what an int cannot hold.
Range FrameRange(int code, int param) {
    const std::optional<ParamLimits> limits = CommandEncoder::Limits(code, param);
    if (!limits) return AnyInt();
    return {static_cast<double>(limits->min), static_cast<double>(limits->max)};
}

bool EditInt(QLineEdit* edit, int* value) {
    return platform::qt::FieldBinder::ReadInt(edit, value);
}

bool EditDouble(QLineEdit* edit, double* value) {
    return platform::qt::FieldBinder::ReadDouble(edit, value);
}

bool EditInt(QLineEdit* edit, int* value, Range range) {
    return platform::qt::FieldBinder::ReadInt(edit, value, range);
}

bool EditDouble(QLineEdit* edit, double* value, Range range) {
    return platform::qt::FieldBinder::ReadDouble(edit, value, range);
}

bool ReadSpin(platform::qt::TypedSpinBox* spin, int* value) {
    return platform::qt::FieldBinder::ReadSpin(spin, value);
}

bool SpinsHold(std::initializer_list<platform::qt::TypedSpinBox*> spins) {
    // The numbers read are dropped; only whether each read succeeds counts.
    int value = 0;
    for (platform::qt::TypedSpinBox* spin : spins)
        if (!ReadSpin(spin, &value)) return false;
    return true;
}

// Both ends are scaled to the edit's unit before they are shown: a frame range of 0 to 1000 with
// scale 0.1 reads 0 to 100.
bool Refuse(QLineEdit* edit, Range range, double scale) {
    return platform::qt::FieldBinder::RefuseRange(edit, {range.min * scale, range.max * scale});
}

}  // namespace machine_fields
