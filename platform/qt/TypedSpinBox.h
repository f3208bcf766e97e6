#pragma once

// A spin box that shows whatever whole number is typed into it, also one
// beyond its range: a plain spin box drops the key that would leave its range
// ("200" in a box of 0..127 stays "20") or quietly puts its last value back
// when it loses the focus, and the number read would then differ from the
// one typed. Its reader (FieldBinder::ReadSpin) refuses such a number with
// the range instead. The arrows keep to the range and step from the number
// shown; with a text the reader refuses (a decimal, a number beyond the
// range, nothing) there is no number to step from, and an arrow, a wheel
// turn or a paging key tells the operator at once what the field takes, as
// OK would. Every change of the text is told by textChanged, also one to a
// text the reader will refuse.

#include <QSpinBox>

namespace platform::qt {

class TypedSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit TypedSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    StepEnabled stepEnabled() const override;

private:
    // The text is no whole number within the range.
    bool HoldsRefusable() const;
    // Ends a press of an arrow button or key, and the stepping it repeats.
    void EndPress();
};

}  // namespace platform::qt
