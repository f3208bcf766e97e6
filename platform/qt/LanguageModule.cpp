/*
 * Makes a translation file the source of the program's texts: string ids go through a provider
 * callback, tr() texts through installed translators. Load proves the new file readable before it
 * drops the old module. Unload takes back the callback and each installation before it frees the
 * translators, and the destructor relies on it because the callback holds a pointer to this
 * object.
 */
#include "platform/qt/LanguageModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

#include "platform/StringTable.h"

namespace platform::qt {

LanguageModule::~LanguageModule() { Unload(); }

bool LanguageModule::Load(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile()) return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file)) return false;
    Unload();
    // Installed first, so that the module, installed after it, is asked first.
    auto toolkit = std::make_unique<QTranslator>();
    if (!translator->language().isEmpty() &&
        toolkit->load(QLocale(translator->language()), "qtbase", "_",
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        toolkit_ = std::move(toolkit);
        if (QCoreApplication::instance()) QCoreApplication::installTranslator(toolkit_.get());
    }
    translator_ = std::move(translator);
    path_ = path;
    if (QCoreApplication::instance()) QCoreApplication::installTranslator(translator_.get());
    SetStringProvider([this](int id) {
        if (auto text = String(id)) return *text;
        return BuiltinString(id);
    });
    return true;
}

void LanguageModule::Unload() {
    // An object that never loaded a module leaves a provider set by another one in place.
    if (!translator_) return;
    SetStringProvider({});
    if (QCoreApplication::instance()) QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
    if (toolkit_ && QCoreApplication::instance()) QCoreApplication::removeTranslator(toolkit_.get());
    toolkit_.reset();
    path_.clear();
}

std::optional<std::string> LanguageModule::String(int id) const {
    if (!translator_) return std::nullopt;
    const QByteArray source = QByteArray::number(id);
    QString text = translator_->translate(kStringContext, source.constData());
    // An empty translation counts as a lacking one, so the provider falls back to the built-in
    // text.
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

}  // namespace platform::qt
