#pragma once

// Puts the Qt side of the platform layer in place for the life of the object:
// the calling thread becomes the UI thread whose waits pump Qt's events, and
// message boxes are shown with Qt, and the toolkit's own button captions
// come from the string table (see StandardButtonTexts). Create it on the UI
// thread after the QApplication; the language module installs its own text
// source (see LanguageModule).

#include <memory>

#include "platform/MessageBox.h"

namespace platform::qt {

class StandardButtonTexts;

class QtPlatform {
public:
    QtPlatform();
    ~QtPlatform();
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

private:
    MessageBoxHandler previousHandler_;
    std::unique_ptr<StandardButtonTexts> buttonTexts_;
};

}  // namespace platform::qt
