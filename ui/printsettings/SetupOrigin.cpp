/*
 * Converts the print origin between the store, which measures from the machine's zero, and the
 * fields, which measure from the locating pins when these are in use. Load subtracts the pins'
 * place and Apply adds it back, while the range functions move the limits by the same amount.
 * Neither Load nor Apply calls Cut3, so cutting to three decimals is up to the caller.
 */
#include "ui/printsettings/SetupOrigin.h"

#include <algorithm>
#include <cmath>

#include "config/CGlobalParam.h"
#include "ui/common/KeyRanges.h"

namespace {

// The key's range as a field shows it: moved by the pins' place.
SetupOrigin::Range ShownKeyRange(const char* key, double shift) {
    const SetupOrigin::Range range = key_ranges::KeyRange(key);
    return {range.min - shift, range.max - shift};
}

}  // namespace

SetupOrigin::Range SetupOrigin::XRange(const CGlobalParam& p, bool pins) {
    const double shift = pins ? p.XLocatPins : 0.0;
    // With MaxOrigin 50, MaxPrintWidth 1000 and pins at 20 the field takes 30 to 1030, which Apply
    // turns back into 50 to 1050.
    const Range area{std::max(p.MaxOrigin, 0) - shift, static_cast<double>(p.MaxOrigin) + p.MaxPrintWidth - shift};
    return area.And(ShownKeyRange("OriginPos", shift));
}

SetupOrigin::Range SetupOrigin::YRange(const CGlobalParam& p, bool pins) {
    const double shift = pins ? p.YLocatPins : 0.0;
    const Range key = ShownKeyRange("OriginPosY", shift);
    // A shown value of -shift is 0 in the store, so the lower limit keeps the stored Y from going
    // negative.
    Range range = key.And({-shift, key.max});
    // The table's travel is measured from its home, pins or none.
    if (p.PrintVer == 5) range = range.And({0.0, static_cast<double>(p.MaxVerticalLength)});
    return range;
}

// The ranges are worked out at the time of the call, so a change of the pins setting or the print
// area needs a new call.
void SetupOrigin::DeclareFields(const CGlobalParam& p, bool pins, QLineEdit* x, QLineEdit* y) {
    using platform::qt::FieldBinder;
    FieldBinder::SetRange(x, XRange(p, pins), FieldBinder::Kind::Double);
    FieldBinder::SetRange(y, YRange(p, pins), FieldBinder::Kind::Double);
}

SetupOrigin::Values SetupOrigin::Load(const CGlobalParam& p) {
    Values v;
    const bool pins = p.IfUseLocatPins == 1;
    v.x = pins ? p.OriginPos - p.XLocatPins : p.OriginPos;
    v.y = pins ? p.OriginPosY - p.YLocatPins : p.OriginPosY;
    if (p.PrintVer == 5) {
        v.checkX = p.OriginX;
        v.checkY = p.OriginY;
    } else {
        v.checkX = p.Origin;
        v.checkY = p.OriginY;
    }
    return v;
}

// In double, so the stored value is the three-decimal number itself.
double SetupOrigin::Cut3(double value) { return std::trunc((value + 0.00005) * 1000.0) / 1000.0; }

SetupOrigin::Result SetupOrigin::Apply(CGlobalParam& p, const Values& values) {
    const bool pins = p.IfUseLocatPins == 1;
    const double x = values.x + (pins ? p.XLocatPins : 0.0);
    const double y = values.y + (pins ? p.YLocatPins : 0.0);
    if (x < p.MaxOrigin || x > p.MaxOrigin + p.MaxPrintWidth || x < 0 || y < 0) return Result::OutOfRange;
    const bool vertical = p.PrintVer == 5;
    // The table's travel is checked on the value as shown, without the pins' shift, to match
    // YRange.
    if (vertical && (values.y < 0 || values.y > p.MaxVerticalLength)) return Result::OutOfRange;
    p.OriginPos = x;
    p.Origin = values.checkX;
    p.OriginX = values.checkX;
    if (vertical) {
        p.OriginPosY = y;
        p.OriginY = values.checkY;
    } else {
        // Other machines keep their stored OriginPosY and have the Y check cleared.
        p.OriginY = 0;
    }
    // Origin is 1 when either check is set. Without a vertical table OriginY is 0 by now, so
    // Origin follows checkX alone, and Load can read it back from there.
    p.Origin = p.OriginX != 0 || p.OriginY != 0 ? 1 : 0;
    return Result::Stored;
}
