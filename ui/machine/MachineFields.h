#pragma once

// Small helpers the machine dialogs build their controls and read their
// edits with. An edit is read as the dialogs' field exchange reads it: the
// whole text (blanks around it allowed) must be one number in the C locale.
// A text that is not shows "Please enter a number." (string 61713), a number
// outside the field's range is refused with the range; either way the edit
// gets the focus, the value is left as it was and the reader gives false, so
// that the caller stops before anything is sent or stored. The rule is the
// field exchange's own (FieldBinder); the ranges of the store's keys and of
// the frames' fields are added here.

#include <QStringList>
#include <initializer_list>

#include "platform/qt/FieldBinder.h"
#include "ui/common/KeyRanges.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace platform::qt {
class TypedSpinBox;
}

namespace machine_fields {

// The values a field may take, both ends included.
using Range = platform::qt::FieldBinder::Range;

// Any number an int holds.
inline Range AnyInt() { return platform::qt::FieldBinder::AnyInt(); }
// The range the store keeps the model key of that name in (AnyInt() for a
// key without one).
inline Range KeyRange(const char* key) { return key_ranges::KeyRange(key); }
// What parameter `param` (1 to 5) of command `code` carries in its frame
// (AnyInt() when the frame does not write it as a number of its own).
Range FrameRange(int code, int param);

QComboBox* Combo(QWidget* parent, const QStringList& items);
// A spin box with its range; step is the step of a held arrow. It shows a
// number typed beyond its range as typed; read it with ReadSpin.
platform::qt::TypedSpinBox* Spin(QWidget* parent, int min, int max, int step);
// A numeric edit with its kind and range (see FieldBinder::SetRange).
QLineEdit* IntEdit(QWidget* parent, Range range);
QLineEdit* DoubleEdit(QWidget* parent, Range range);
// An edit of the store's key, with the key's kind and range narrowed by
// `within`.
QLineEdit* KeyEdit(QWidget* parent, const char* key, Range within = AnyInt());
// Puts the widgets into one row of the grid, from column 0.
void Row(QGridLayout* grid, int row, std::initializer_list<QWidget*> widgets);

// The edit's number within its declared range.
bool EditInt(QLineEdit* edit, int* value);
bool EditDouble(QLineEdit* edit, double* value);
// The same within a range known only now, narrowed by the declared one.
bool EditInt(QLineEdit* edit, int* value, Range range);
bool EditDouble(QLineEdit* edit, double* value, Range range);
// A spin box's shown number within its range.
bool ReadSpin(platform::qt::TypedSpinBox* spin, int* value);
// Every spin box shows a number within its range; false after the first
// refused one's message. Read before anything the spin boxes feed is sent.
bool SpinsHold(std::initializer_list<platform::qt::TypedSpinBox*> spins);

// Refuses a value computed from the edit (a conversion to the frame's
// unit) that falls outside the range: the range is shown in the edit's own
// unit, `scale` edit units a frame unit.
bool Refuse(QLineEdit* edit, Range range, double scale = 1.0);

}  // namespace machine_fields
