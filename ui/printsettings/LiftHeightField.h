#pragma once

// The target height edits of the print setup panes, read as the carriage
// lift dialog reads its own: a height the store cannot keep is refused
// before anything is sent, and one beyond the lift's travel (known from the
// lift position the move asks first) before the move is sent; either way
// with the range in the message.

#include <functional>

class QLineEdit;

namespace lift_height_field {

// The edit's height within the store's range.
bool Read(QLineEdit* edit, double* mm);
// The check a move makes once it knows the lift's travel in mm.
std::function<bool(double travelMm)> WithinTravel(QLineEdit* edit);

}  // namespace lift_height_field
