#pragma once

// What the operator can change in a window: the input controls of a widget
// tree and what each shows, as text. Nothing changes unless the operator
// changed it: a page or a dialog remembers what its controls showed once it
// was loaded, and stores only when one of them now shows something else.
//
// Every kind of input control is read: edits, spin boxes, combo boxes (the
// choice and the items), sliders and dials, check and radio boxes (any
// checkable button, and checkable group boxes), text areas, and views whose
// cells the operator edits or ticks. A control is read whole: the edit
// inside a spin box or a combo box, the scroll bars and headers of a view
// are parts of their control, not controls of their own; the widgets a view
// shows in its cells are.
//
// Widgets that hold no value the operator sets are not controls: buttons
// that act, labels and links, tab bars, scroll bars, read-only edits and
// views, containers. A widget that takes the keyboard focus but is none of
// the kinds above is an input this rule cannot read; Unreadable names it, so
// that a test finds it, instead of its changes being lost without a word.
//
// A window marks the inputs OK does not store: those that choose what the
// window shows (a filter of a list, the entry a page shows) and those whose
// value goes with one of its actions (the name "Add" gives a new entry, a
// command a button sends, a test print's options). They are not controls:
// changing one is no change OK would store.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform::qt {

class ShownValues {
public:
    // What an input control shows, as text; a null string for a widget that
    // holds no value the operator sets.
    static QString Read(const QWidget* control);
    // The input controls of the tree below root, each once, whole (see
    // above); windows of their own (dialogs made as children) are left out.
    static QList<QWidget*> Controls(const QWidget* root);
    // The widgets below root that take input but whose value Read cannot read.
    static QList<QWidget*> Unreadable(const QWidget* root);
    // The inputs below root OK does not store (see above), and the mark
    // that makes one.
    static QList<QWidget*> NotStored(const QWidget* root);
    static void MarkNotStored(QWidget* input);

    // Takes what the controls below root show now as what was loaded.
    void Remember(const QWidget* root);
    void Forget() { m_shown.clear(); }
    // The control shows something other than what was loaded; a control made
    // after the loading counts as changed.
    bool Changed(const QWidget* control) const;
    bool AnyChanged(const QWidget* root) const;

private:
    QHash<const QWidget*, QString> m_shown;
};

}  // namespace platform::qt
