#pragma once

// The print projects of the installation, kept in "PrintSetProjects.ini" in
// the program folder ([SetProject]). The list is read once, when the set is
// made, and is the working copy from then on; Add, Set and Remove change the
// list only and Save writes it. The default project's number is read from
// and written to the file at every call. User-interface thread only.

#include <functional>
#include <string>
#include <vector>

#include "ui/printsettings/OnePrintSet.h"

class CGlobalParam;

class PrintProjectSet {
public:
    // Sends a UV shutter mode (an UvLightDoor value) to the board as the lamp
    // mode of layered printing. The main frame installs it; without one,
    // applying a project sends nothing.
    using LampModeSender = std::function<void(int uvLight)>;

    static PrintProjectSet* Instance();
    static void ReleaseInstance();
    static void SetLampModeSender(LampModeSender sender);

    void Load();
    bool Save() const;

    int GetCount() const { return static_cast<int>(m_projects.size()); }
    // Leaves name unchanged for a number outside the list.
    void GetProjectName(int n, std::string& name) const;
    // Outside the list: the current settings as an unnamed project with UV 0.
    OnePrintSet GetProject(int n) const;
    // False, with nothing changed, outside the list or for a name that holds
    // a control character.
    bool SetProject(int n, const OnePrintSet& project);
    bool AddProject(const OnePrintSet& project);
    void RemoveProject(int n);

    // DefaultProjectNum of the file, at most the last number (-1 without projects).
    int GetDefaultProject() const;
    bool SetDefaultProject(int n) const;

    // Makes project n the current print settings and saves the store; nothing
    // outside the list.
    void ApplyProject(int n);

    const std::string& FilePath() const { return m_strPath; }

private:
    PrintProjectSet();

    std::string m_strPath;
    CGlobalParam* m_pParam = nullptr;
    std::vector<OnePrintSet> m_projects;
};
