/*
 * Keeps the print projects in a vector and moves them between that list, the INI file and the
 * current settings. Instance builds the single object and loads it on first use; later edits stay
 * in memory until Save writes the list under numbered keys. ApplyProject passes the UV mode to the
 * installed sender, copies the numbers into CGlobalParam under the write lock, then hands over the
 * feathering and saves. A project number outside the list leaves both the list and the settings
 * alone.
 */
#include "ui/printsettings/PrintProjectSet.h"

#include <cstdlib>
#include <memory>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "engine/mask/MaskConfigSet.h"
#include "platform/IniEdit.h"
#include "platform/IniProfile.h"
#include "platform/ProgramFolder.h"
#include "ui/printsettings/PresetName.h"

namespace {

constexpr char kSection[] = "SetProject";

std::unique_ptr<PrintProjectSet>& Slot() {
    static std::unique_ptr<PrintProjectSet> instance;
    return instance;
}

// Held apart from the instance, so a sender can be installed before the set exists and stays
// installed after ReleaseInstance.
PrintProjectSet::LampModeSender& Sender() {
    static PrintProjectSet::LampModeSender sender;
    return sender;
}

// The ten numbers of a project in the order of the file.
struct NumberKey {
    const char* name;
    int32_t OnePrintSet::*field;
};
// Load and Save both walk this table, so a new number needs one row here. The names are the keys
// in existing files: after a change of spelling the old values would read as 0.
constexpr NumberKey kNumberKeys[] = {
    {"UVlight", &OnePrintSet::UVlight},
    {"PrintResolution", &OnePrintSet::PrintResolution},
    {"WetherSingleWay", &OnePrintSet::WetherSingleWay},
    {"WetherNegtive", &OnePrintSet::WetherNegtive},
    {"PrintSpeed", &OnePrintSet::PrintSpeed},
    {"WetherFeather", &OnePrintSet::WetherFeather},
    {"FeatherLineNum", &OnePrintSet::FeatherLineNum},
    {"PrintWhite", &OnePrintSet::PrintWhite},
    {"WhiteDataSource", &OnePrintSet::WhiteDataSource},
    {"WhitePrintMode", &OnePrintSet::WhitePrintMode},
};

// A decimal number as the old conversion read it: leading digits, else 0.
int ToInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

// The number counts from 0 and follows the name directly: the first project's speed is
// "PrintSpeed0".
std::string Key(const char* name, int n) { return name + std::to_string(n); }

}  // namespace

PrintProjectSet::PrintProjectSet()
    : m_strPath(platform::ProgramPath("PrintSetProjects.ini")),
      m_pParam(CGlobalParam::GetInstance()) {}

PrintProjectSet* PrintProjectSet::Instance() {
    auto& slot = Slot();
    if (!slot) {
        // The constructor is private, so std::make_unique could not call it.
        slot.reset(new PrintProjectSet());
        slot->Load();
        CGlobalParam::EndWithStore(&PrintProjectSet::ReleaseInstance);
    }
    return slot.get();
}

// Pointers from Instance are dead after this. The next Instance call reads the file again, so
// changes that were not saved are lost.
void PrintProjectSet::ReleaseInstance() { Slot().reset(); }

void PrintProjectSet::SetLampModeSender(LampModeSender sender) { Sender() = std::move(sender); }

void PrintProjectSet::Load() {
    m_projects.clear();
    auto read = [this](const std::string& key, const char* fallback) {
        return platform::ReadIniValue(m_strPath, kSection, key).value_or(fallback);
    };
    // A missing, non-numeric or negative total gives an empty list, since the loop then never
    // runs.
    const int total = ToInt(read("TotalProjectNum", "0"));
    for (int i = 0; i < total; ++i) {
        OnePrintSet project;
        project.Name = read(Key("Name", i), "");
        for (const NumberKey& k : kNumberKeys) project.*k.field = ToInt(read(Key(k.name, i), "0"));
        m_projects.push_back(std::move(project));
    }
}

bool PrintProjectSet::Save() const {
    platform::IniEdit file(m_strPath);
    bool written = file.Write(kSection, "TotalProjectNum", std::to_string(m_projects.size()));
    for (std::size_t i = 0; i < m_projects.size(); ++i) {
        const OnePrintSet& p = m_projects[i];
        const int n = static_cast<int>(i);
        // Write stands before && so that it still runs after an earlier key failed; the failure
        // stays in the result.
        written = file.Write(kSection, Key("Name", n), p.Name) && written;
        for (const NumberKey& k : kNumberKeys)
            written = file.Write(kSection, Key(k.name, n), std::to_string(p.*k.field)) && written;
    }
    return file.Commit() && written;
}

void PrintProjectSet::GetProjectName(int n, std::string& name) const {
    if (n >= 0 && n < GetCount()) name = m_projects[static_cast<std::size_t>(n)].Name;
}

OnePrintSet PrintProjectSet::GetProject(int n) const {
    // Returned by value: changing the copy does nothing to the list until SetProject takes it
    // back.
    if (n >= 0 && n < GetCount()) return m_projects[static_cast<std::size_t>(n)];
    const CGlobalParam& p = *m_pParam;
    OnePrintSet current;
    current.PrintResolution = p.PrintTypeID;
    current.WetherSingleWay = p.Direction;
    current.WetherNegtive = p.ForcePrintYDir;
    current.PrintSpeed = p.Speed;
    current.WetherFeather = p.Feather.FeatherMode;
    const auto& lines = p.Feather.FeatherLinesList;
    const int mode = p.Feather.FeatherMode;
    // The mode is the index into the list of line counts: with three entries, mode 1 takes the
    // second one and mode 3 gives 0.
    current.FeatherLineNum = mode >= 0 && mode < static_cast<int>(lines.size())
                                 ? lines[static_cast<std::size_t>(mode)]
                                 : 0;
    current.PrintWhite = p.IfPrintWhite;
    current.WhiteDataSource = p.WhiteHeadDataSource;
    current.WhitePrintMode = p.WhiteHeadPrintStyle;
    return current;
}

bool PrintProjectSet::SetProject(int n, const OnePrintSet& project) {
    // The name is checked before the list is touched because a line break in it would split the
    // entry Save writes.
    if (n < 0 || n >= GetCount() || !preset_name::IsAcceptable(project.Name)) return false;
    m_projects[static_cast<std::size_t>(n)] = project;
    return true;
}

bool PrintProjectSet::AddProject(const OnePrintSet& project) {
    if (!preset_name::IsAcceptable(project.Name)) return false;
    m_projects.push_back(project);
    return true;
}

void PrintProjectSet::RemoveProject(int n) {
    // Later projects move down by one number. Save deletes no keys, but Load stops at the total,
    // so leftovers of a longer list are not read.
    if (n >= 0 && n < GetCount()) m_projects.erase(m_projects.begin() + n);
}

int PrintProjectSet::GetDefaultProject() const {
    const int n = ToInt(
        platform::ReadIniValue(m_strPath, kSection, "DefaultProjectNum").value_or("0"));
    // With three projects a stored 5 gives 2; with none, the default 0 gives -1.
    return n < GetCount() ? n : GetCount() - 1;
}

bool PrintProjectSet::SetDefaultProject(int n) const {
    return platform::WriteIniValue(m_strPath, kSection, "DefaultProjectNum", std::to_string(n));
}

void PrintProjectSet::ApplyProject(int n) {
    if (n < 0 || n >= GetCount()) return;
    const OnePrintSet& project = m_projects[static_cast<std::size_t>(n)];
    // Called before the write lock is taken, so the callback does not run while this function
    // holds it.
    if (Sender()) Sender()(project.UVlight);
    CGlobalParam& p = *m_pParam;
    {
        // One lock spans the whole group, so a reader that takes the store lock does not see half
        // of a project. It ends with the block, before the feathering and the save.
        const auto write = StoreLock::Write();
        p.UvLightDoor = project.UVlight;
        p.PrintTypeID = project.PrintResolution;
        p.Direction = project.WetherSingleWay;
        p.ForcePrintYDir = project.WetherNegtive;
        p.Speed = project.PrintSpeed;
        p.IfPrintWhite = project.PrintWhite;
        p.WhiteHeadDataSource = project.WhiteDataSource;
        p.WhiteHeadPrintStyle = project.WhitePrintMode;
    }
    // The feathering goes the way of every page's: the mask preset in use
    // decides what the prints use and what the pages show, so the project's
    // mode and lines become the operator's own preset where the one in use
    // prints otherwise.
    MaskConfigSet::GetInstance()->ApplyFeathering(project.WetherFeather, project.FeatherLineNum);
    // Saved last, so that store changes made by ApplyFeathering are part of the same save.
    p.SaveParam();
}
