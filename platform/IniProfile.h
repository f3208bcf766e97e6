#pragma once

// INI files with the semantics the program's configuration files were always
// read and written with:
// - section and key names match without regard to ASCII case and to the
//   blanks at their ends ("MergeBit " finds "MergeBit");
// - the first section and the first key of a name win;
// - a value is the text after "=" without its end blanks, one pair of
//   enclosing quotes removed; lines starting with ";" are comments;
// - a write replaces the value of an existing key in place (keeping the key's
//   stored spelling), appends a missing key at the end of its section and a
//   missing section at the end of the file, and creates a missing file;
// - a write without a key erases the section, one without a value the key.
//
// Unlike the old profile functions, values are never cut, and every write
// goes to a temporary file that is renamed over the old one, so a file is
// never left half written. Files are written as CRLF text; their bytes are
// kept as they are (UTF-8). Writers in one process are serialised; readers
// always see a whole file. A parsed copy of each file is kept only while the
// file on disk is the same (device, inode, size, modification time), so two
// users of one file, in this process or another, see each other's writes.
//
// Each call here is one read and one replace of the file, not flushed to
// disk; a run of writes that belongs together (a save) goes through IniEdit,
// which replaces the file once and flushes it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The value of the key, or nothing when the file, the section or the key is
// missing.
std::optional<std::string> ReadIniValue(const std::string& path, std::string_view section,
                                        std::string_view key);

// Sets the key to the value. False when the file cannot be written, or when a
// name or the value holds a line break (it would change the file's structure),
// a section name holds "]", or a key is empty or holds "=".
bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value);

// Removes the key (every line of it in every section of the name), or every
// section of the name with its keys. True when the file holds neither
// afterwards (also when it did not before).
bool EraseIniKey(const std::string& path, std::string_view section, std::string_view key);
bool EraseIniSection(const std::string& path, std::string_view section);

// Section names in file order, and the key names of a section in order.
std::vector<std::string> ReadIniSectionNames(const std::string& path);
std::vector<std::string> ReadIniKeyNames(const std::string& path, std::string_view section);

}  // namespace platform
