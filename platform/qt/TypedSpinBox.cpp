#include "platform/qt/TypedSpinBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/qt/FieldBinder.h"

namespace platform::qt {

TypedSpinBox::TypedSpinBox(QWidget* parent) : QSpinBox(parent) {
    // A spin box fills its text only when its value changes or it is first
    // shown; the reader reads the text, so it shows the value from the start.
    lineEdit()->setText(textFromValue(value()));
    // The spin box itself tells of a new text only once it holds a number
    // within the range. The windows that offer their Apply on a change must
    // hear of every change: a box rubbed out or typed beyond its range would
    // leave Apply off, and the refusal would never be reached.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (HoldsRefusable()) emit textChanged(text);
    });
}

// The box's text is read by the one reader of typed numbers, not by the
// spin box's own locale rules, which would take "1,5" as 15 or "0,500" as 500
// (a comma read as a group separator). A whole number stands; a decimal or a
// sign alone is kept as typed for the reader to refuse with the range;
// anything else is no key of a number.
QValidator::State TypedSpinBox::validate(QString& input, int& pos) const {
    Q_UNUSED(pos);
    const QString text = input.trimmed();
    int typed = 0;
    if (FieldBinder::ParseInt(text, &typed))
        return typed >= minimum() && typed <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    double decimal = 0;
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("+") ||
        FieldBinder::ParseDouble(text, &decimal))
        return QValidator::Intermediate;
    return QValidator::Invalid;
}

bool TypedSpinBox::HoldsRefusable() const {
    int typed = 0;
    return !FieldBinder::ParseInt(cleanText(), &typed) || typed < minimum() || typed > maximum();
}

void TypedSpinBox::keyPressEvent(QKeyEvent* event) {
    // Enter goes on to the dialog's default button, whose reader refuses the
    // number, instead of putting the last value back.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && HoldsRefusable()) {
        event->ignore();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void TypedSpinBox::focusOutEvent(QFocusEvent* event) {
    // The spin box's own handling would put the last value back unseen; the
    // text stays as typed for the reader to refuse.
    if (HoldsRefusable()) {
        QWidget::focusOutEvent(event);
        return;
    }
    QSpinBox::focusOutEvent(event);
}

// A plain spin box steps from its last good value, or not at all, while its
// text says something else: the operator would see the arrows do nothing, or
// a number unlike the one typed.
void TypedSpinBox::stepBy(int steps) {
    if (HoldsRefusable()) {
        // The box takes the button's or the key's release: without it the
        // press would go on stepping, each step another box.
        EndPress();
        int read = 0;
        FieldBinder::ReadSpin(this, &read);
        return;
    }
    QSpinBox::stepBy(steps);
}

void TypedSpinBox::EndPress() {
    QMouseEvent buttonUp(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
    QSpinBox::mouseReleaseEvent(&buttonUp);
    QKeyEvent keyUp(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier);
    QSpinBox::keyReleaseEvent(&keyUp);
}

QAbstractSpinBox::StepEnabled TypedSpinBox::stepEnabled() const {
    if (HoldsRefusable() && !isReadOnly()) return StepUpEnabled | StepDownEnabled;
    return QSpinBox::stepEnabled();
}

}  // namespace platform::qt
