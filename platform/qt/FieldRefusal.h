#pragma once

// How a typed value a field's reader refuses is told to the operator, the
// one way for every field of every window: the field is first brought into
// view (the page of its sheet, the tab it sits on and any tab or stack
// around it made current, a scroll area scrolled to it), given the focus
// and its text selected; only then does the box say why, naming the field
// by the caption the operator reads beside it and what it takes: a whole
// number or a number, and the range where the field has one worth naming.
//
// A field's caption is, first, one given to it (SetCaption: a field whose
// caption is not a label beside it, such as a cell of a grid named by its
// row and its column); else the label whose buddy it is; else the label
// just before it in its layout (its form row, the cell to its left in a
// grid, the item before it in a box; a field that leads a row of its own
// takes the label before that row).

#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace platform::qt {

class FieldRefusal {
public:
    // What a field takes, as the box words it.
    enum class Takes { Whole, Number };
    struct Bounds {
        double min;
        double max;
    };

    // The caption the operator reads for the field, without its mnemonic
    // mark and ending colon; empty when it has none.
    static QString Caption(const QWidget* field);
    static void SetCaption(QWidget* field, const QString& caption);
    // The field was given its caption (SetCaption).
    static bool HasGivenCaption(const QWidget* field);

    // The text of the refusal, in the language in use.
    static std::string Text(const QString& caption, Takes takes, std::optional<Bounds> bounds);

    // Brings the field into view, gives it the focus and selects its text.
    static void Reveal(QWidget* field);

    // Reveals the field, then tells the operator what it takes. Gives false,
    // so that a reader can return it.
    static bool Refuse(QWidget* field, Takes takes, std::optional<Bounds> bounds);
};

}  // namespace platform::qt
