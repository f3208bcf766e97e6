#pragma once

// The range the store keeps a key in (config/: the model file's key tables,
// the calibration and list keys, the [SYSTEM] keys), as the dialogs' fields take it: a field
// bound to a key declares the key's range on its widget, so that a typed
// value outside it is refused before it is stored or sent, with the range
// in the message, and anything walking the dialog finds the range on the
// field (FieldBinder::RangeOf).

#include "platform/qt/FieldBinder.h"

class QLineEdit;

namespace platform::qt {
class TypedSpinBox;
}

namespace key_ranges {

using Range = platform::qt::FieldBinder::Range;
using Kind = platform::qt::FieldBinder::Kind;

// The key's range (a list's: the range of its items); any number an int
// holds for a key without one.
Range KeyRange(const char* key);
// Whole numbers for an integer key or list, any number for a real one.
Kind KeyKind(const char* key);

// Declares the edit a field of the key: the key's kind and range, narrowed
// by `within` (what the frame carries, or the Part's own field range).
void KeyField(QLineEdit* edit, const char* key, Range within = platform::qt::FieldBinder::AnyInt());
// Gives the spin box the key's range, narrowed by `within`.
void KeyField(platform::qt::TypedSpinBox* spin, const char* key,
              Range within = platform::qt::FieldBinder::AnyInt());

}  // namespace key_ranges
