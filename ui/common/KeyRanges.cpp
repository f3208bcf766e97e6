/*
 * Looks a key up in the configuration tables and puts its range and kind on a dialog field. An
 * unknown key is not an error: it counts as an integer key with the full int range.
 */
#include "ui/common/KeyRanges.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "config/HeadCaliKeys.h"
#include "config/ModelKeys.h"
#include "config/SystemKeys.h"
#include "platform/qt/TypedSpinBox.h"

namespace key_ranges {

namespace {

// The tables are searched in this order, so a name present in two of them takes the earlier entry.
const ParamKey* Find(const char* key) {
    if (const ParamKey* k = model_keys::Find(key)) return k;
    if (const ParamKey* k = head_cali_keys::FindModelKey(key)) return k;
    return FindParamKey(SystemReadKeys(), key);
}

// A range that does not reach past an int, so that a spin box can hold it.
int IntEnd(double end) {
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined.
    const Range any = platform::qt::FieldBinder::AnyInt();
    return static_cast<int>(std::clamp(end, any.min, any.max));
}

}  // namespace

Range KeyRange(const char* key) {
    const ParamKey* k = Find(key);
    if (k == nullptr || !k->hasRange) return platform::qt::FieldBinder::AnyInt();
    return {k->minimum, k->maximum};
}

Kind KeyKind(const char* key) {
    const ParamKey* k = Find(key);
    if (k == nullptr) return Kind::Int;
    const bool real = std::holds_alternative<RealMember>(k->member) ||
                      std::holds_alternative<RealListMember>(k->member);
    return real ? Kind::Double : Kind::Int;
}

void KeyField(QLineEdit* edit, const char* key, Range within) {
    platform::qt::FieldBinder::SetRange(edit, KeyRange(key).And(within), KeyKind(key));
}

void KeyField(platform::qt::TypedSpinBox* spin, const char* key, Range within) {
    const Range range = KeyRange(key).And(within);
    // The ends are rounded inwards so that no offered integer lies outside the range: 0.5 to 9.7
    // becomes 1 to 9.
    spin->setRange(IntEnd(std::ceil(range.min)), IntEnd(std::floor(range.max)));
}

}  // namespace key_ranges
