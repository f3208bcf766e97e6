#pragma once

// The mouse wheel scrolls what is under the pointer; it changes a field only
// when the operator chose the field: a click or the Tab key (or Shift+Tab)
// gave it the keyboard focus (or a click landed on it while it held the
// focus), and it still holds it. A pane or a page that
// scrolls otherwise stops under the pointer at the first combo box or spin
// box it meets and turns it: a stored value changed without the operator
// meaning it. Focus the toolkit moves by itself (a dialog's opening, a tab
// switch, a page's first field, the program's own setFocus) chooses
// nothing; focus that only leaves for a popup or another window and comes
// back (a combo's list, a message box) keeps the field chosen.
//
// Installed for its life as an application-wide event filter: a wheel sent
// to a field the operator did not choose is left to the field's parents
// (the scroll area under it scrolls on), and no widget takes the focus from
// the wheel (a field the wheel gave the focus would take the wheel at once).

#include <QObject>
#include <QPointer>
#include <vector>

class QFocusEvent;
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
    // The field, or a part of it, has the keyboard focus, and the operator
    // gave it that focus.
    bool Chosen(const QWidget* field) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusIn(QWidget* widget, const QFocusEvent& event);
    void FocusOut(QWidget* widget, const QFocusEvent& event);
    // A click on the field that already has the focus (the toolkit gave it)
    // chooses it as a click that gives the focus does.
    void Pressed(const QWidget* widget);
    bool IsMarked(const QWidget* widget) const;
    void ForgetOthers(const QWidget* widget);
    void Mark(QWidget* widget);
    void Unmark(const QWidget* widget);

    // The widgets a click or Tab gave the focus, each while it holds it (or
    // lent it to a popup or another window): at most one a window.
    std::vector<QPointer<QWidget>> m_chosen;
};

}  // namespace platform::qt
