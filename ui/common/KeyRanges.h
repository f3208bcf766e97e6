#pragma once

// The range the store keeps a model key in, as the dialogs' fields check a
// typed value against it before it is stored or sent.

#include "platform/qt/FieldBinder.h"

namespace key_ranges {

// The key's range; any number an int holds for a key without one.
platform::qt::FieldBinder::Range KeyRange(const char* key);

}  // namespace key_ranges
