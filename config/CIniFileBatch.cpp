/*
 * Offers the same typed access as CIniFile, but on an IniEdit object that holds the changes until
 * Commit. Number access goes through GetString and WriteString, so those two hold the only reads
 * and writes of values.
 */
#include "config/CIniFileBatch.h"

#include "platform/TextUtil.h"

CIniFileBatch::CIniFileBatch(std::string_view name, CIniFile::IfMissing ifMissing)
    : m_edit(CIniFile::ResolvePath(name, ifMissing)) {}

// The result of this Commit is lost, so a caller that must know whether the file was written calls
// Commit itself first.
CIniFileBatch::~CIniFileBatch() { Commit(); }

std::string CIniFileBatch::GetString(std::string_view section, std::string_view key) {
    return m_edit.Read(section, key).value_or(std::string());
}

int CIniFileBatch::GetInt(std::string_view section, std::string_view key, int defaultValue) {
    const std::string text = GetString(section, key);
    if (text.empty()) return defaultValue;
    return platform::ParseIntPrefix(text);
}

double CIniFileBatch::GetDouble(std::string_view section, std::string_view key) {
    return platform::ParseDoublePrefix(GetString(section, key));
}

bool CIniFileBatch::WriteDouble(std::string_view section, std::string_view key, double value,
                                int digits) {
    return WriteString(section, key, platform::FormatFixed(value, digits == 2 ? 2 : 4));
}

bool CIniFileBatch::WriteInt(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, platform::FormatInt(value));
}

bool CIniFileBatch::WriteString(std::string_view section, std::string_view key,
                                std::string_view value) {
    return m_edit.Write(section, key, value);
}

// Returns true whether or not the section existed; a failure to write the file shows only in
// Commit.
bool CIniFileBatch::EraseSection(std::string_view section) {
    m_edit.EraseSection(section);
    return true;
}

bool CIniFileBatch::Commit() { return m_edit.Commit(); }
