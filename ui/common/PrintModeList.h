#pragma once

// A list box of print modes: it offers the modes the heads lay (a mode Print
// would refuse is never offered), each item carrying its mode's index in
// the store's lists, so that a choice maps back to the mode whatever the
// items left out before it.

#include <QString>
#include <QStringList>

class CGlobalParam;
class QComboBox;

namespace PrintModeList {

// Fills the box with the offered modes' names as shown and selects the
// item of mode (none when that mode is not offered), all without signals.
void Fill(QComboBox* box, const CGlobalParam& param, int mode);
// Selects the item of mode; none when it is not offered.
void Select(QComboBox* box, int mode);
// The mode of the selected item; -1 when none is selected.
int Selected(const QComboBox* box);

// The offered modes' names as shown, for lists made by name (grid cells).
QStringList ShownNames(const CGlobalParam& param);
// The offered mode whose shown name is the text (the last such one with
// last set); -1 when none is.
int ModeOfShown(const CGlobalParam& param, const QString& shown, bool last);

}  // namespace PrintModeList
