#include "ui/common/KeyRanges.h"

#include "config/ModelKeys.h"

namespace key_ranges {

platform::qt::FieldBinder::Range KeyRange(const char* key) {
    const ParamKey* k = model_keys::Find(key);
    if (k == nullptr || !k->hasRange) return platform::qt::FieldBinder::AnyInt();
    return {k->minimum, k->maximum};
}

}  // namespace key_ranges
