// Named calibration sets of the current printer: "Test/<printer>_CALI.ini"
// with the set names in [CALISYS] CaliList and one "<set>_TestParameters"
// section per set.
#include <algorithm>

#include "config/CGlobalParam.h"
#include "config/CIniFile.h"
#include "config/CIniFileBatch.h"
#include "config/HeadCaliKeys.h"
#include "config/StoreLock.h"
#include "config/ValueHelpers.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

namespace keys = head_cali_keys;

namespace {

constexpr char kCaliSection[] = "CALISYS";
constexpr char kCaliListKey[] = "CaliList";
constexpr char kSetSectionSuffix[] = "_TestParameters";
constexpr char kFileSuffix[] = "_CALI.ini";

constexpr int kIdsCaliSetEmpty = 162;

constexpr int kIdsBadSetName = 62410;
constexpr int kIdsSetNameCase = 62411;

std::string SetSection(const std::string& name) { return name + kSetSectionSuffix; }

std::vector<std::string> ReadNames(CCfgFile& file) {
    std::vector<std::string> names;
    SplitString(names, file.GetString(kCaliSection, kCaliListKey), "&");
    return names;
}

// A value loses its end blanks and one pair of enclosing quotes when read: a
// listed name at either end of the list keeps them in a pair of quotes.
std::string ProtectEnds(const std::string& text) {
    if (text.empty()) return text;
    const char first = text.front();
    const bool quoted = text.size() >= 2 && (first == '"' || first == '\'') && text.back() == first;
    if (!quoted && !platform::IsBlank(first) && !platform::IsBlank(text.back())) return text;
    return '"' + text + '"';
}

void WriteNames(CCfgFile& file, const std::vector<std::string>& names) {
    file.WriteString(kCaliSection, kCaliListKey, ProtectEnds(JoinStrings(names, "&")));
}

void Tell(const std::string& text) {
    platform::MessageBox(text, std::string(), platform::MB_OK | platform::MB_ICONWARNING);
}

// Sections are found without regard to case and to blanks at their ends,
// names in CaliList exactly: two listed names can share one section.
bool ListsSameSection(const std::vector<std::string>& names, const std::string& name) {
    const std::string section = SetSection(name);
    return std::any_of(names.begin(), names.end(), [&section](const auto& n) {
        return platform::EqualsNoCase(platform::TrimBlanks(SetSection(n)),
                                      platform::TrimBlanks(section));
    });
}

// Sets that a hand-edited file or an older program listed may bear names the
// name check refuses; they are used as they are, as long as a section of the
// name can be written at all.
bool SectionCanHold(const std::string& name) {
    return name.find_first_of("]\r\n") == std::string::npos;
}

// A name may be given to a new set when it is sound; the operator is told
// what is wrong with it.
bool CanNameNewSet(const std::string& name) {
    const std::string error = CGlobalParam::CaliSetNameError(name);
    if (!error.empty()) Tell(error);
    return error.empty();
}

}  // namespace

std::string CGlobalParam::CaliSetNameError(const std::string& name) {
    if (name.empty() || platform::IsBlank(name.front()) || platform::IsBlank(name.back())) {
        return platform::LoadStringRes(kIdsBadSetName);
    }
    // Each of these would change how the INI file or CaliList reads the name.
    const auto bad = [](unsigned char c) {
        return c < 0x20 || c == 0x7F || c == '&' || c == '[' || c == ']' || c == '=' || c == ';';
    };
    if (std::any_of(name.begin(), name.end(), bad)) return platform::LoadStringRes(kIdsBadSetName);
    return std::string();
}

std::string CGlobalParam::CaliSetFileName() const {
    std::string printer = CurrentPrinterName();
    std::erase_if(printer, [](char c) { return c == '/' || c == '\\'; });
    if (printer.empty()) return std::string();
    return "Test/" + printer + kFileSuffix;
}

bool CGlobalParam::LoadCaliList(std::vector<std::string>& names) {
    names.clear();
    const std::string fileName = CaliSetFileName();
    if (fileName.empty()) return false;
    CIniFile file(fileName, CIniFile::IfMissing::Create);
    names = ReadNames(file);
    return !names.empty();
}

bool CGlobalParam::LoadCaliSet(const std::string& name) {
    const std::string fileName = CaliSetFileName();
    if (fileName.empty()) return false;
    CIniFile file(fileName, CIniFile::IfMissing::Create);
    // Only a listed set is loaded, whatever its name holds.
    if (FindStringIndex(ReadNames(file), name) < 0) return false;

    const std::string section = SetSection(name);
    if (file.GetString(section, "HoriPositiveErr").empty()) {
        platform::MessageBox(platform::LoadStringRes(kIdsCaliSetEmpty), std::string(),
                             platform::MB_OK);
        return false;
    }
    // The print threads copy the calibration meanwhile.
    const auto write = StoreLock::Write();
    keys::ClearCalibrationValues(*this);
    ReadParamKeys(file, keys::CaliSetKeys(), *this, section);
    return true;
}

bool CGlobalParam::SaveCaliSet(const std::string& name) {
    const std::string fileName = CaliSetFileName();
    if (fileName.empty()) return false;
    CIniFileBatch file(fileName, CIniFile::IfMissing::Create);
    std::vector<std::string> names = ReadNames(file);
    if (FindStringIndex(names, name) >= 0) {
        if (!SectionCanHold(name)) {
            Tell(platform::LoadStringRes(kIdsBadSetName));
            return false;
        }
    } else {
        if (!CanNameNewSet(name)) return false;
        // Two such names would share one section.
        if (ListsSameSection(names, name)) {
            Tell(platform::LoadStringRes(kIdsSetNameCase));
            return false;
        }
        names.push_back(name);
    }
    WriteNames(file, names);
    {
        const auto read = StoreLock::Read();
        WriteParamKeys(file, keys::CaliSetKeys(), *this, SetSection(name));
    }
    file.Commit();
    return true;
}

bool CGlobalParam::DeleteCaliSet(const std::string& name) {
    const std::string fileName = CaliSetFileName();
    if (fileName.empty()) return false;
    CIniFileBatch file(fileName, CIniFile::IfMissing::Create);
    std::vector<std::string> names = ReadNames(file);
    // A name that is not listed only erases a section: it must be one a set
    // could have been given.
    if (FindStringIndex(names, name) < 0 && !CanNameNewSet(name)) return false;
    std::erase(names, name);
    WriteNames(file, names);
    // The section of a set still listed under a name of the same section is
    // that set's.
    if (!ListsSameSection(names, name)) file.EraseSection(SetSection(name));
    file.Commit();
    return true;
}
