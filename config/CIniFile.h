#pragma once

// A configuration file in the program folder, read and written key by key.
// Every operation goes to the file itself, so two CIniFile objects on one file
// see each other's writes. Numbers are written and read with "." as the
// decimal point whatever the user's locale.

#include <string>
#include <string_view>

#include "config/CCfgFile.h"

// Exit code of the program when a configuration file it needs is missing.
constexpr int kMissingConfigExitCode = 2;

class CIniFile : public CCfgFile {
public:
    enum class IfMissing {
        Exit,    // tell the operator (string 40) and end the program
        Create,  // the file appears with the first write
    };

    // name: relative to the program folder ("stelmar.ini", "\cfg\A.ini");
    // resolved without regard to letter case.
    explicit CIniFile(std::string_view name, IfMissing ifMissing = IfMissing::Exit);

    std::string GetString(std::string_view section, std::string_view key) override;
    int GetInt(std::string_view section, std::string_view key, int defaultValue) override;
    double GetDouble(std::string_view section, std::string_view key) override;
    bool WriteDouble(std::string_view section, std::string_view key, double value,
                     int digits) override;
    bool WriteInt(std::string_view section, std::string_view key, int value) override;
    bool WriteString(std::string_view section, std::string_view key,
                     std::string_view value) override;

    // True when the key is present (its value may be empty).
    bool HasKey(std::string_view section, std::string_view key);
    bool EraseKey(std::string_view section, std::string_view key);
    bool EraseSection(std::string_view section);

    // The full path of a configuration file by its name, as the constructor
    // finds it; a missing file that must exist tells the operator and ends
    // the program.
    static std::string ResolvePath(std::string_view name, IfMissing ifMissing);

    const std::string& FilePath() const { return m_strFilePath; }
    // The program folder with a trailing "/".
    const std::string& ProgramFolder() const { return m_strProgramFolder; }

private:
    std::string m_strFilePath;
    std::string m_strProgramFolder;
};
