/*
 * Reads and writes one configuration file by section and key. The constructor settles the full
 * path once, and each later call hands that path to the platform's INI functions, so no file
 * content is kept in the object. The typed getters and setters convert numbers to or from text and
 * go through GetString and WriteString. GetString turns an absent key into empty text; HasKey is
 * the way to tell the two apart.
 */
#include "config/CIniFile.h"

#include <cstdlib>

#include "platform/IniProfile.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

namespace {

constexpr int kIdsConfigMissing = 40;

// std::exit does not unwind the stack, so destructors of the callers' local objects do not run.
[[noreturn]] void ExitConfigMissing(const std::string& path) {
    platform::MessageBox(platform::LoadStringRes(kIdsConfigMissing) + "\n" + path, "Stelmar",
                         platform::MB_OK | platform::MB_ICONERROR);
    std::exit(kMissingConfigExitCode);
}

}  // namespace

CIniFile::CIniFile(std::string_view name, IfMissing ifMissing)
    : m_strFilePath(ResolvePath(name, ifMissing)),
      m_strProgramFolder(platform::ProgramFolder() + "/") {}

std::string CIniFile::ResolvePath(std::string_view name, IfMissing ifMissing) {
    std::string path = platform::ProgramPath(name);
    if (ifMissing == IfMissing::Exit && !platform::PathExists(path)) ExitConfigMissing(path);
    return path;
}

std::string CIniFile::GetString(std::string_view section, std::string_view key) {
    return platform::ReadIniValue(m_strFilePath, section, key).value_or(std::string());
}

// The default stands in for an absent key or an empty value only; any other text goes to the
// parser, even if it holds no number.
int CIniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) {
    const std::string text = GetString(section, key);
    if (text.empty()) return defaultValue;
    return platform::ParseIntPrefix(text);
}

double CIniFile::GetDouble(std::string_view section, std::string_view key) {
    return platform::ParseDoublePrefix(GetString(section, key));
}

bool CIniFile::WriteDouble(std::string_view section, std::string_view key, double value,
                           int digits) {
    // Any digits value other than 2 gives four decimals: 1.5 is written as 1.50 or as 1.5000.
    return WriteString(section, key, platform::FormatFixed(value, digits == 2 ? 2 : 4));
}

bool CIniFile::WriteInt(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, platform::FormatInt(value));
}

bool CIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    return platform::WriteIniValue(m_strFilePath, section, key, value);
}

bool CIniFile::HasKey(std::string_view section, std::string_view key) {
    return platform::ReadIniValue(m_strFilePath, section, key).has_value();
}

bool CIniFile::EraseKey(std::string_view section, std::string_view key) {
    return platform::EraseIniKey(m_strFilePath, section, key);
}

bool CIniFile::EraseSection(std::string_view section) {
    return platform::EraseIniSection(m_strFilePath, section);
}
