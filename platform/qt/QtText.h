#pragma once

// The program's texts as Qt strings: a string table text by its id, and a
// UTF-8 text.

#include <QString>
#include <string>

#include "platform/StringTable.h"

namespace platform::qt {

inline QString Res(int id) { return QString::fromStdString(platform::LoadStringRes(id)); }
inline QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace platform::qt
