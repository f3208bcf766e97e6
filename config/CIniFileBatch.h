#pragma once

// A configuration file written by one save: read once, every write made on
// the text in memory, and the file replaced once by Commit (a temporary file
// flushed to disk and renamed over it). A crash during a save leaves the old
// file or the new one, never a mix, and a save of several hundred keys costs
// one write of the file instead of one per key. Reads see this object's own
// writes. The same text forms as CIniFile.

#include <string>
#include <string_view>

#include "config/CCfgFile.h"
#include "config/CIniFile.h"
#include "platform/IniEdit.h"

class CIniFileBatch : public CCfgFile {
public:
    explicit CIniFileBatch(std::string_view name,
                           CIniFile::IfMissing ifMissing = CIniFile::IfMissing::Exit);
    // Commits what is still pending.
    ~CIniFileBatch() override;
    CIniFileBatch(const CIniFileBatch&) = delete;
    CIniFileBatch& operator=(const CIniFileBatch&) = delete;

    std::string GetString(std::string_view section, std::string_view key) override;
    int GetInt(std::string_view section, std::string_view key, int defaultValue) override;
    double GetDouble(std::string_view section, std::string_view key) override;
    bool WriteDouble(std::string_view section, std::string_view key, double value,
                     int digits) override;
    bool WriteInt(std::string_view section, std::string_view key, int value) override;
    bool WriteString(std::string_view section, std::string_view key,
                     std::string_view value) override;

    bool EraseSection(std::string_view section);

    // Writes the file when the writes changed it; false when it could not be
    // written.
    bool Commit();

    const std::string& FilePath() const { return m_edit.Path(); }

private:
    platform::IniEdit m_edit;
};
