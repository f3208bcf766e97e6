#pragma once

// Texts of the user interface by id. The built-in table is Chinese; the Qt
// side installs a provider that looks texts up in the chosen language module
// and falls back to the built-in table.

#include <functional>
#include <initializer_list>
#include <span>
#include <string>

namespace platform {

struct StringEntry {
    int id;
    const char* text;
};

using StringProvider = std::function<std::string(int id)>;

// The text of the id from the current provider; empty when it has none.
std::string LoadStringRes(int id);

// The text with "%1" .. "%9" replaced by the arguments in one pass (an
// argument's own "%n" stays as it is; a number without an argument too).
std::string FillTextArgs(const std::string& text, std::initializer_list<std::string> args);
std::string FillTextArgs(const std::string& text, std::span<const std::string> args);

// Installs a provider (an empty one restores the built-in table) and gives the
// previous one back.
StringProvider SetStringProvider(StringProvider provider);

// The built-in table, sorted by id, and its lookup (empty when missing).
std::span<const StringEntry> BuiltinStringTable();
std::string BuiltinString(int id);

}  // namespace platform
