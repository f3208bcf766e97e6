/*
 * Reads a target height from an edit, first against the store's range and later against the lift's
 * travel as well.
 */
#include "ui/printsettings/LiftHeightField.h"

#include "platform/qt/FieldBinder.h"
#include "ui/common/KeyRanges.h"

namespace lift_height_field {

namespace {

platform::qt::FieldBinder::Range StoreRange() { return key_ranges::KeyRange("CarriageSetPos"); }

}  // namespace

bool Read(QLineEdit* edit, double* mm) {
    return platform::qt::FieldBinder::ReadDouble(edit, mm, StoreRange());
}

std::function<bool(double travelMm)> WithinTravel(QLineEdit* edit) {
    // The edit is read again when the move calls this, so it must outlive the returned function.
    return [edit](double travelMm) {
        double mm = 0;
        return platform::qt::FieldBinder::ReadDouble(edit, &mm, StoreRange().And({0.0, travelMm}));
    };
}

}  // namespace lift_height_field
