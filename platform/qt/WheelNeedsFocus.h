#pragma once

// The mouse wheel scrolls what is under the pointer; it changes a field only
// when the field has the keyboard focus (a click or the Tab key gave it), as
// in other desktop programs. A pane or a page that scrolls otherwise stops
// under the pointer at the first combo box or spin box it meets and turns
// it: a stored value changed without the operator meaning it.
//
// Installed for its life as an application-wide event filter: a wheel sent
// to a field without the focus is left to the field's parents (the scroll
// area under it scrolls on), and no widget takes the focus from the wheel
// (a field the wheel gave the focus would take the wheel at once).

#include <QObject>

class QWidget;

namespace platform::qt {

class WheelNeedsFocus : public QObject {
public:
    WheelNeedsFocus();
    ~WheelNeedsFocus() override;
    WheelNeedsFocus(const WheelNeedsFocus&) = delete;
    WheelNeedsFocus& operator=(const WheelNeedsFocus&) = delete;

    // A field whose value the wheel steps: spin boxes, combo boxes, sliders
    // and dials (a scroll bar scrolls), and edits (some step on the wheel).
    static bool TakesWheel(const QWidget* widget);
    // The field, or a part of it, has the keyboard focus.
    static bool HasFocus(const QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform::qt
