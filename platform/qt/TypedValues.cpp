#include "platform/qt/TypedValues.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace platform::qt {

bool ApplyTypedValues() {
    // Taken first: a refusal's box runs the window's events, and a holder
    // may go meanwhile.
    std::vector<std::pair<QPointer<QWidget>, TypedValueHolder*>> holders;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* holder = dynamic_cast<TypedValueHolder*>(widget)) holders.emplace_back(widget, holder);
    for (const auto& [widget, holder] : holders)
        if (widget && !holder->ApplyTyped()) return false;
    return true;
}

}  // namespace platform::qt
