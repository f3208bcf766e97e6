// Named calibration sets of the current printer: "Test/<printer>_CALI.ini"
// with the set names in [CALISYS] CaliList and one "<set>_TestParameters"
// section per set.
#include <algorithm>

#include "config/CGlobalParam.h"
#include "config/CIniFile.h"
#include "config/HeadCaliKeys.h"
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

constexpr char kBadNameText[] =
    "校准参数名称无效：名称不能为空，首尾不能有空格，不能含有 & [ ] = ; 或控制字符。\n"
    "Invalid calibration set name: it must not be empty, begin or end with a blank, or "
    "contain & [ ] = ; or control characters.";
constexpr char kNameCaseText[] =
    "已有仅大小写不同的同名校准参数。\n"
    "A calibration set of the same name in other letter case exists already.";

std::string SetSection(const std::string& name) { return name + kSetSectionSuffix; }

std::vector<std::string> ReadNames(CIniFile& file) {
    std::vector<std::string> names;
    SplitString(names, file.GetString(kCaliSection, kCaliListKey), "&");
    return names;
}

void WriteNames(CIniFile& file, const std::vector<std::string>& names) {
    file.WriteString(kCaliSection, kCaliListKey, JoinStrings(names, "&"));
}

void Tell(const std::string& text) {
    platform::MessageBox(text, std::string(), platform::MB_OK | platform::MB_ICONWARNING);
}

// Sections are found without regard to case, names in CaliList exactly.
bool ListsOtherCase(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(),
                       [&name](const auto& n) { return platform::EqualsNoCase(n, name); });
}

// A set can be written when there is a file for it and its name is sound;
// the operator is told what is wrong with a name.
bool CanWriteSet(const std::string& fileName, const std::string& name) {
    if (fileName.empty()) return false;
    const std::string error = CGlobalParam::CaliSetNameError(name);
    if (!error.empty()) Tell(error);
    return error.empty();
}

}  // namespace

std::string CGlobalParam::CaliSetNameError(const std::string& name) {
    if (name.empty() || platform::IsBlank(name.front()) || platform::IsBlank(name.back())) {
        return kBadNameText;
    }
    // Each of these would change how the INI file or CaliList reads the name.
    const auto bad = [](unsigned char c) {
        return c < 0x20 || c == 0x7F || c == '&' || c == '[' || c == ']' || c == '=' || c == ';';
    };
    if (std::any_of(name.begin(), name.end(), bad)) return kBadNameText;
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
    if (fileName.empty() || !CaliSetNameError(name).empty()) return false;
    CIniFile file(fileName, CIniFile::IfMissing::Create);
    if (FindStringIndex(ReadNames(file), name) < 0) return false;

    const std::string section = SetSection(name);
    if (file.GetString(section, "HoriPositiveErr").empty()) {
        platform::MessageBox(platform::LoadStringRes(kIdsCaliSetEmpty), std::string(),
                             platform::MB_OK);
        return false;
    }
    keys::ClearCalibrationValues(*this);
    ReadParamKeys(file, keys::CaliSetKeys(), *this, section);
    return true;
}

bool CGlobalParam::SaveCaliSet(const std::string& name) {
    const std::string fileName = CaliSetFileName();
    if (!CanWriteSet(fileName, name)) return false;
    CIniFile file(fileName, CIniFile::IfMissing::Create);
    std::vector<std::string> names = ReadNames(file);
    if (FindStringIndex(names, name) < 0) {
        // Two such names would share one section.
        if (ListsOtherCase(names, name)) {
            Tell(kNameCaseText);
            return false;
        }
        names.push_back(name);
    }
    WriteNames(file, names);
    WriteParamKeys(file, keys::CaliSetKeys(), *this, SetSection(name));
    return true;
}

bool CGlobalParam::DeleteCaliSet(const std::string& name) {
    const std::string fileName = CaliSetFileName();
    if (!CanWriteSet(fileName, name)) return false;
    CIniFile file(fileName, CIniFile::IfMissing::Create);
    std::vector<std::string> names = ReadNames(file);
    std::erase(names, name);
    WriteNames(file, names);
    // The section of a set still listed in other letter case is that set's.
    if (!ListsOtherCase(names, name)) file.EraseSection(SetSection(name));
    return true;
}
