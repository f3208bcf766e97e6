#pragma once

// The application object: starts the program as a single instance, loads the
// parameter store, chooses the user-interface language, and shows the titled
// main window. Needs a QApplication; main() makes one, then runs theApp.

#include <memory>
#include <optional>
#include <string>

#include "shell/CRecentFileList.h"

class CMainFrame;
namespace platform::qt {
class LanguageModule;
class QtPlatform;
}  // namespace platform::qt

class CStelmarApp {
public:
    // Profile key of the application's settings (organisation name) and the
    // number of entries of the recent-file list.
    static constexpr const char* kRegistryKey = "Stelmar - Tarsk Vorn";
    static constexpr const char* kAppName = "Stelmar";
    static constexpr int kRecentFileCount = 4;
    // Language identifier of Chinese (PRC), the one system language on which
    // the built-in Chinese texts are used without asking.
    static constexpr int kLangChinesePrc = 2052;
    static constexpr const char* kEnglishModule = "StResEng_x64.qm";
    static constexpr const char* kTurkishModule = "StResTur_x64.qm";
    // Exit code when the language module the settings ask for is missing.
    static constexpr int kMissingLanguageExitCode = 3;

    CStelmarApp();
    ~CStelmarApp();
    CStelmarApp(const CStelmarApp&) = delete;
    CStelmarApp& operator=(const CStelmarApp&) = delete;

    // The start-up sequence; false ends the program with ExitCode().
    bool InitInstance();
    // Frees the main window and the language module; gives the exit code.
    int ExitInstance();
    // InitInstance, the event loop, ExitInstance: the program's life.
    int Run();
    int ExitCode() const { return m_nExitCode; }

    // Chooses the language from the store's Language and loads its module
    // (none for Chinese); false when the needed module failed to load.
    bool LoadLanguageModule();
    // Loads a module of the program folder and makes it the text source;
    // false, after telling the operator, when it cannot be loaded.
    bool LoadResourceModuleFile(const std::string& fileName);
    // Back to the built-in Chinese texts; false when no module was loaded.
    bool UnloadLanguageModule();

    // The About dialog, modal over the main window.
    void OnAppAbout();

    // The system's language as a Windows language identifier (2052 for
    // Chinese, PRC; 0 for languages the program does not tell apart).
    int SystemLanguageId() const;
    // Tests pretend to run on another system language.
    void SetSystemLanguageId(int id) { m_systemLanguageOverride = id; }

    const std::string& ProgramFolder() const { return m_strProgramFolder; }
    // Where the program's own files are: the default configuration that a
    // program folder lacking it is seeded with, and the language modules
    // that the program folder does not hold itself. Tests point it elsewhere.
    const std::string& InstallFolder() const { return m_strInstallFolder; }
    void SetInstallFolder(std::string folder) { m_strInstallFolder = std::move(folder); }
    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }
    CRecentFileList& RecentFiles() { return m_recentFiles; }
    const platform::qt::LanguageModule* LanguageModule() const { return m_pLanguageModule.get(); }

private:
    // A running copy's main window, shown maximised and brought to the
    // front; false when there is none.
    bool FindRunningInstance();
    void LoadStdProfileSettings();
    bool CreateMainFrame();
    void SetWindowTitleAndShow();

    std::string m_strProgramFolder;
    std::string m_strInstallFolder;
    std::unique_ptr<platform::qt::QtPlatform> m_pQtPlatform;
    std::unique_ptr<platform::qt::LanguageModule> m_pLanguageModule;
    std::unique_ptr<CMainFrame> m_pMainWnd;
    CRecentFileList m_recentFiles{kRecentFileCount};
    std::optional<int> m_systemLanguageOverride;
    int m_nExitCode = 0;
};

// The program's one application object.
extern CStelmarApp theApp;
