#pragma once

// Puts the Qt side of the platform layer in place for the life of the object:
// the calling thread becomes the UI thread whose waits pump Qt's events, and
// message boxes are shown with Qt, and the toolkit's own button captions
// come from the string table (see StandardButtonTexts), and the wheel turns
// only a field the operator gave the focus (see WheelNeedsFocus), and numbers are
// written with a point whatever the machine's locale. Create it on the UI
// thread after the QApplication; the language module installs its own text
// source (see LanguageModule).

#include <memory>
#include <string>

#include "platform/MessageBox.h"

namespace platform::qt {

class StandardButtonTexts;
class WheelNeedsFocus;

class QtPlatform {
public:
    QtPlatform();
    ~QtPlatform();
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

private:
    MessageBoxHandler previousHandler_;
    std::unique_ptr<StandardButtonTexts> buttonTexts_;
    std::unique_ptr<WheelNeedsFocus> wheel_;
    std::string previousNumeric_;
};

}  // namespace platform::qt
