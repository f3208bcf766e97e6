#pragma once

// The captions of the toolkit's own buttons (a dialog's OK and Cancel, a
// sheet's Apply, a message box's Yes and No) in the language in use: the
// toolkit asks its translators for them in English, and this one answers
// with the string table's text, which the language module gives (Chinese
// when none is loaded). Installed for its life as the application's
// translator of last resort; the buttons made after it, and those of every
// button box when the language changes, take its captions.

#include <QTranslator>

namespace platform::qt {

class StandardButtonTexts : public QTranslator {
public:
    StandardButtonTexts();
    ~StandardButtonTexts() override;
    StandardButtonTexts(const StandardButtonTexts&) = delete;
    StandardButtonTexts& operator=(const StandardButtonTexts&) = delete;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

    // The string-table id of the toolkit's caption, 0 for one it has none of.
    static int StringId(const char* sourceText);
};

}  // namespace platform::qt
