#pragma once

// A language module: the English or Turkish user-interface texts, a Qt
// translation file ("StResEng_x64.qm", "StResTur_x64.qm") beside the program.
// Chinese is built in and needs no module.
//
// While a module is loaded it is the source of every text the program asks
// for:
//   - string-table texts by id (platform::LoadStringRes): the module holds
//     them in the context "StringTable" with the id in decimal as the source
//     text, e.g. context "StringTable", source "40" -> the English text of
//     string 40. An id the module lacks falls back to the built-in text.
//   - texts written in the code in Chinese through tr(): the module is
//     installed as the application's translator, so they come out translated.
//   - the toolkit's own texts (the file dialog's captions and buttons, the
//     standard buttons): the system's translation of them into the module's
//     language is installed beside it, where the system has one; the
//     module's own texts win where both have one.
// Unloading (or destroying the module) makes the built-in texts current again.

#include <QTranslator>
#include <memory>
#include <optional>
#include <string>

namespace platform::qt {

class LanguageModule {
public:
    static constexpr const char* kStringContext = "StringTable";

    LanguageModule() = default;
    ~LanguageModule();
    LanguageModule(const LanguageModule&) = delete;
    LanguageModule& operator=(const LanguageModule&) = delete;

    // Loads the file and makes it current, replacing a module loaded before;
    // false (the previous state kept) when the file is missing or not a
    // translation file.
    bool Load(const std::string& path);
    void Unload();
    bool IsLoaded() const { return translator_ != nullptr; }
    const std::string& Path() const { return path_; }

    // The module's text of a string-table id, if it has one.
    std::optional<std::string> String(int id) const;

private:
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<QTranslator> toolkit_;
    std::string path_;
};

}  // namespace platform::qt
