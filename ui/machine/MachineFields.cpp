#include "ui/machine/MachineFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "config/ModelKeys.h"
#include "device/CommandEncoder.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"

namespace machine_fields {

namespace {

constexpr int kStrEnterNumber = 61713;

QString Number(double value) { return QString::number(value, 'g', 12); }

bool Report(QLineEdit* edit, const std::string& text) {
    platform::MessageBox(text, std::string(), platform::MB_OK | platform::MB_ICONWARNING);
    edit->setFocus();
    edit->selectAll();
    return false;
}

bool ReportRange(QLineEdit* edit, Range range) {
    const QString text = QStringLiteral("Please enter a number from %1 to %2.")
                             .arg(Number(range.min), Number(range.max));
    return Report(edit, text.toStdString());
}

}  // namespace

QComboBox* Combo(QWidget* parent, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

QSpinBox* Spin(QWidget* parent, int min, int max, int step) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(min, max);
    spin->setSingleStep(1);
    spin->setAccelerated(step > 1);
    return spin;
}

void Row(QGridLayout* grid, int row, std::initializer_list<QWidget*> widgets) {
    int column = 0;
    for (QWidget* w : widgets) grid->addWidget(w, row, column++);
}

Range Range::And(Range other) const { return {std::max(min, other.min), std::min(max, other.max)}; }

Range AnyInt() { return {static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)}; }

Range KeyRange(const char* key) {
    const ParamKey* k = model_keys::Find(key);
    if (k == nullptr || !k->hasRange) return AnyInt();
    return {k->minimum, k->maximum};
}

Range FrameRange(int code, int param) {
    const std::optional<ParamLimits> limits = CommandEncoder::Limits(code, param);
    if (!limits) return AnyInt();
    return {static_cast<double>(limits->min), static_cast<double>(limits->max)};
}

bool EditInt(QLineEdit* edit, int* value, Range range) {
    int read = 0;
    if (!platform::qt::FieldBinder::ParseInt(edit->text(), &read))
        return Report(edit, platform::LoadStringRes(kStrEnterNumber));
    if (!range.Holds(read)) return ReportRange(edit, range);
    *value = read;
    return true;
}

bool EditDouble(QLineEdit* edit, double* value, Range range) {
    double read = 0;
    if (!platform::qt::FieldBinder::ParseDouble(edit->text(), &read) || !std::isfinite(read))
        return Report(edit, platform::LoadStringRes(kStrEnterNumber));
    if (!range.Holds(read)) return ReportRange(edit, range);
    *value = read;
    return true;
}

bool Refuse(QLineEdit* edit, Range range, double scale) {
    return ReportRange(edit, {range.min * scale, range.max * scale});
}

}  // namespace machine_fields
