#include "shell/CStelmarApp.h"

#include <sys/resource.h>

#include <QApplication>
#include <QLocale>
#include <chrono>
#include <cstdio>

#include "config/CGlobalParam.h"
#include "device/DeviceGlobals.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/SafeFileWrite.h"
#include "platform/WindowRegistry.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtPlatform.h"
#include "shell/CMainFrame.h"
#include "shell/RunningInstance.h"
#include "tasks/TaskFolders.h"

CStelmarApp theApp;

namespace {

// How long a second start waits for the running copy to come to the front.
constexpr std::chrono::milliseconds kShowRunningTimeout{3000};

struct SystemLanguage {
    QLocale::Language language;
    QLocale::Territory territory;
    int id;
};

// The identifiers the program's language choice may meet.
constexpr SystemLanguage kSystemLanguages[] = {
    {QLocale::Chinese, QLocale::China, 2052},
    {QLocale::Chinese, QLocale::Taiwan, 1028},
    {QLocale::English, QLocale::UnitedStates, 1033},
    {QLocale::English, QLocale::UnitedKingdom, 2057},
    {QLocale::Turkish, QLocale::Turkey, 1055},
    {QLocale::German, QLocale::Germany, 1031},
};

// The entry at `index`, or the first one when the index lies outside the
// list (a hand-edited "stelmar.ini" must not crash the start-up).
std::string EntryOrFirst(const std::vector<std::string>& list, int index) {
    if (list.empty()) return std::string();
    if (index < 0 || index >= static_cast<int>(list.size())) return list.front();
    return list[static_cast<size_t>(index)];
}

// Saves of a run that was killed between a file's write and its rename
// left their temporary files beside the files they save; no copy of the
// program runs now that still writes them.
void RemoveStaleSaveFiles() {
    for (const std::string& folder :
         {platform::ProgramFolder(), platform::ProgramPath("cfg"), platform::ProgramPath("Test"),
          TaskFolders::WorksFolder(), TaskFolders::GroupsFolder()})
        platform::RemoveStaleTemporaries(folder);
}

}  // namespace

CStelmarApp::CStelmarApp()
    : m_strProgramFolder(platform::ProgramFolder() + "/"),
      m_strInstallFolder(platform::InstallFolder()) {}

CStelmarApp::~CStelmarApp() { ExitInstance(); }

bool CStelmarApp::InitInstance() {
    m_pQtPlatform = std::make_unique<platform::qt::QtPlatform>();
    QCoreApplication::setApplicationName(kAppName);

    if (FindRunningInstance()) {
        m_nExitCode = 0;
        return false;
    }
    RemoveStaleSaveFiles();

    // The user's settings are never overwritten: only what is missing comes
    // from the defaults. What cannot be put in place is reported by the
    // store's own check of its files.
    if (!platform::SeedProgramFolder(m_strInstallFolder, platform::ProgramFolder()))
        std::fprintf(stderr, "Stelmar: the program folder %s could not be given its defaults\n",
                     platform::ProgramFolder().c_str());

    CGlobalParam* param = CGlobalParam::GetInstance();
    param->ShowWhitePreview = 0;

    if (!LoadLanguageModule()) {
        m_nExitCode = kMissingLanguageExitCode;
        return false;
    }
    // What the store's load found is told now, in the language just chosen.
    param->ShowHeldLoadNotes();

    QCoreApplication::setOrganizationName(kRegistryKey);
    LoadStdProfileSettings();

    if (!CreateMainFrame()) {
        m_nExitCode = 1;
        return false;
    }
    // Back to normal priority when started from a lowered one; allowed to
    // fail for an ordinary user.
    ::setpriority(PRIO_PROCESS, 0, 0);
    SetWindowTitleAndShow();
    return true;
}

int CStelmarApp::ExitInstance() {
    m_pMainWnd.reset();
    m_pLanguageModule.reset();
    m_pQtPlatform.reset();
    return m_nExitCode;
}

int CStelmarApp::Run() {
    if (InitInstance()) m_nExitCode = QApplication::exec();
    return ExitInstance();
}

void CStelmarApp::OnAppAbout() {
    if (m_pMainWnd) m_pMainWnd->OnAppAbout();
}

bool CStelmarApp::FindRunningInstance() {
    platform::WindowMessage show;
    show.msg = platform::kMsgShowWindow;
    show.wParam = static_cast<uint64_t>(platform::ShowState::Maximized);
    // A copy whose close began just as it was asked answers 0: it is
    // waited for as one found closing.
    for (int round = 0; round < 2; ++round) {
        auto running = running_instance::WaitForRunningInstance();
        if (!running) return false;
        auto shown = platform::SendWindowMessage(running->handle, show, kShowRunningTimeout);
        if (!shown || *shown != 0) return true;
    }
    return true;
}

int CStelmarApp::SystemLanguageId() const {
    if (m_systemLanguageOverride) return *m_systemLanguageOverride;
    const QLocale system = QLocale::system();
    for (const auto& entry : kSystemLanguages)
        if (entry.language == system.language() && entry.territory == system.territory())
            return entry.id;
    return 0;
}

bool CStelmarApp::LoadLanguageModule() {
    CGlobalParam* param = CGlobalParam::GetInstance();
    const std::string code = EntryOrFirst(param->LanguageList, param->Language);
    if (code != "CHS")
        return LoadResourceModuleFile(code == "TUR" ? kTurkishModule : kEnglishModule);
    if (SystemLanguageId() == kLangChinesePrc) return true;

    int answer = platform::MessageBox(
        "Language setting in Stelmar may not be compatible with system!\n"
        "Force to use this language?\n"
        "yes = Force to use it,  no = Use English",
        std::string(), platform::MB_YESNO);
    if (answer == platform::IDYES) return true;
    param->Language = 1;
    param->SaveParam();
    return LoadResourceModuleFile(kEnglishModule);
}

bool CStelmarApp::LoadResourceModuleFile(const std::string& fileName) {
    if (!m_pLanguageModule) m_pLanguageModule = std::make_unique<platform::qt::LanguageModule>();
    // The program folder's own module first, then the one installed with
    // the program.
    for (const std::string& path : {platform::ProgramPath(fileName),
                                    platform::ResolvePath(m_strInstallFolder, fileName)})
        if (platform::PathExists(path) && m_pLanguageModule->Load(path)) return true;
    platform::MessageBox("The language resource file " + fileName + " missing!", std::string(),
                         platform::MB_OK);
    return false;
}

bool CStelmarApp::UnloadLanguageModule() {
    if (!m_pLanguageModule || !m_pLanguageModule->IsLoaded()) return false;
    m_pLanguageModule->Unload();
    return true;
}

void CStelmarApp::LoadStdProfileSettings() {
    QSettings settings;
    m_recentFiles.ReadList(settings);
}

bool CStelmarApp::CreateMainFrame() {
    m_pMainWnd = std::make_unique<CMainFrame>();
    if (m_pMainWnd->OnCreate() != 0) {
        m_pMainWnd.reset();
        return false;
    }
    return true;
}

void CStelmarApp::SetWindowTitleAndShow() {
    CGlobalParam* param = CGlobalParam::GetInstance();
    // " %s for %s": the driver plug-in finds the window by "Stelmar for".
    const std::string title =
        std::string(" ") + kAppName + " for " + EntryOrFirst(param->PrinterList, param->Printer);
    m_pMainWnd->setWindowTitle(QString::fromStdString(title));
    m_pMainWnd->showMaximized();
    m_pMainWnd->update();
}
