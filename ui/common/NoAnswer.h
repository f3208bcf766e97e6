#pragma once

// What a dialog does when the board's answer to its query did not come.
// A wait that ends without an answer says so where the operator looks: a
// query the operator asked for with a button says it in the program's
// time-out box (or the dialog's own failure text, where it has one); a page
// that refreshes by itself says it in its status line, for as long as the
// board stays silent. A value that never came shows no number: its field
// reads Blank(), never a 0 that would pass for an answer.

#include <QString>

class QLabel;
class QWidget;

namespace no_answer {

// The text of a field whose value the board did not answer.
QString Blank();

// The program's time-out box ("超时！").
void Tell();

// The status line of a self-refreshing page: hidden while the board
// answers, reading that it does not while it does not.
QLabel* StatusLine(QWidget* parent);
void ShowStatus(QLabel* status, bool answered);
QString StatusText();

}  // namespace no_answer
