#include "platform/qt/StandardButtonTexts.h"

#include <QCoreApplication>
#include <cstring>

#include "platform/StringTable.h"

namespace platform::qt {

namespace {

// The toolkit asks for its button captions in this context.
constexpr const char* kToolkitContext = "QPlatformTheme";

// The toolkit's English caption and the string table's id of the caption
// the program shows.
struct ButtonText {
    const char* toolkit;
    int id;
};

constexpr ButtonText kButtonTexts[] = {
    {"OK", 62460}, {"Cancel", 62461}, {"Apply", 62462}, {"&Yes", 62463}, {"&No", 62464}, {"Close", 62465},
};

}  // namespace

StandardButtonTexts::StandardButtonTexts() {
    // Installed first, asked last: a module that words the toolkit's
    // captions itself keeps its word.
    if (QCoreApplication::instance()) QCoreApplication::installTranslator(this);
}

StandardButtonTexts::~StandardButtonTexts() {
    if (QCoreApplication::instance()) QCoreApplication::removeTranslator(this);
}

int StandardButtonTexts::StringId(const char* sourceText) {
    if (!sourceText) return 0;
    for (const ButtonText& text : kButtonTexts)
        if (std::strcmp(text.toolkit, sourceText) == 0) return text.id;
    return 0;
}

QString StandardButtonTexts::translate(const char* context, const char* sourceText, const char*, int) const {
    if (!context || std::strcmp(context, kToolkitContext) != 0) return QString();
    const int id = StringId(sourceText);
    // The string table reads the module's own translator, never the
    // application's chain that this translator belongs to.
    return id ? QString::fromStdString(LoadStringRes(id)) : QString();
}

}  // namespace platform::qt
