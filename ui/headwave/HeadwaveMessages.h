#pragma once

// How the head and waveform dialogs tell the operator: a message box, and the
// module's texts with a file's path for their %1.

#include <QString>
#include <string>

#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"

namespace headwave {

inline void Show(const std::string& text) { platform::MessageBox(text); }

inline std::string WithPath(const QString& format, const std::string& path) {
    return format.arg(QString::fromStdString(path)).toStdString();
}

inline std::string OpenFileError(const std::string& path) {
    return WithPath(QString::fromStdString(platform::LoadStringRes(platform::text::kOpenFileError)), path);
}

}  // namespace headwave
