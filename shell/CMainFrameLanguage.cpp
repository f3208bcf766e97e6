// The main frame's language switch at run time, the calibration file's
// export and import, and the help file.

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "config/CGlobalParam.h"
#include "config/ValueHelpers.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "shell/CMainFrame.h"
#include "shell/CMyCoolBar.h"
#include "shell/COutlookBar.h"
#include "shell/CStelmarApp.h"
#include "shell/CStelmarView.h"
#include "shell/CTaskView.h"
#include "shell/PrintSetupPanes.h"

namespace {

constexpr int kLangIdChinese = 2052;
constexpr int kLangIdEnglish = 1033;
constexpr int kLangIdTurkish = 1055;
// The import's warning that the current calibration is overwritten.
constexpr int kStrImportWarning = 167;
constexpr const char* kHelpSuffix = "HelpFile.html";
constexpr const char* kIniFilter = "INI Files (*.ini)";

std::string TestFolder() { return platform::ProgramPath("Test"); }

std::string CalibrationFile(const CGlobalParam& param) {
    const std::string name = param.CaliSetFileName();
    return name.empty() ? std::string() : platform::ProgramPath(name);
}

// The framework's file dialog: "ini" added to a name without extension.
std::string ChooseIniFile(bool save, const std::string& initial) {
    QFileDialog dialog(nullptr, QString(), QString::fromStdString(initial), kIniFilter);
    dialog.setDefaultSuffix("ini");
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

bool CopyOver(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (from.empty() || to.empty()) return false;
    fs::create_directories(fs::path(to).parent_path(), ec);
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

}  // namespace

bool CMainFrame::SwitchLanguage(int languageId) {
    CGlobalParam& p = *m_pParam;
    switch (languageId) {
        case kLangIdEnglish:
        case kLangIdTurkish: {
            const int index = languageId == kLangIdEnglish ? 1 : 2;
            if (p.Language == index) return true;
            // A module that does not load leaves the texts as they are; the
            // choice is still kept for the next start.
            theApp.LoadResourceModuleFile(languageId == kLangIdEnglish ? CStelmarApp::kEnglishModule
                                                                       : CStelmarApp::kTurkishModule);
            p.Language = index;
            break;
        }
        case kLangIdChinese:
            if (!theApp.UnloadLanguageModule()) return true;
            p.Language = 0;
            break;
        default:
            return true;
    }
    p.SaveParam();
    p.LoadParam();
    RetranslateUi();
    return true;
}

// Every text made in code, again in the language now in use.
void CMainFrame::RetranslateUi() {
    if (m_actions.empty()) return;
    RebuildMenus();
    RelabelToolbarControls();
    RefreshStateText();
    if (m_pShortcutBar) {
        InitShortcutBar();
        m_pShortcutBar->SetTexts(m_shortcutTexts);
    }
    if (m_pTaskView) m_pTaskView->SetupColumns();
    RetitleCoolBars();
    if (!m_coolBars.empty()) PrintSetupPanes::RecreatePanes(*this, false);
    if (m_pPreviewView) m_pPreviewView->RecreateLayerButtons();
    ApplyCommandRules();
}

void CMainFrame::OnExportCalibration() {
    const FileChooser choose = m_fileChooser ? m_fileChooser : ChooseIniFile;
    const std::string target = choose(true, TestFolder() + "/*.ini");
    if (target.empty()) return;
    CopyOver(CalibrationFile(*m_pParam), target);
}

void CMainFrame::OnImportCalibration() {
    if (platform::MessageBox(platform::LoadStringRes(kStrImportWarning), std::string(),
                             platform::MB_OKCANCEL) != platform::IDOK)
        return;
    const FileChooser choose = m_fileChooser ? m_fileChooser : ChooseIniFile;
    const std::string source = choose(false, TestFolder() + "/*.ini");
    if (source.empty()) return;
    CGlobalParam& p = *m_pParam;
    CopyOver(source, CalibrationFile(p));
    RecreateCalibrationWorkbench();
    std::vector<std::string> names;
    if (!p.LoadCaliList(names)) p.CaliFileCurIndex = 0;
    // A file without any set loads none (and keeps the index at the first).
    if (names.empty()) {
        p.CaliFileCurIndex = 0;
        return;
    }
    p.CaliFileCurIndex = std::clamp(p.CaliFileCurIndex, 0, static_cast<int>(names.size()) - 1);
    p.LoadCaliSet(names[static_cast<std::size_t>(p.CaliFileCurIndex)]);
}

std::string CMainFrame::HelpFilePath() const {
    const std::vector<std::string>& list = m_pParam->LanguageList;
    // An index outside the list reads the first language's file.
    const int index = m_pParam->Language >= 0 && m_pParam->Language < static_cast<int>(list.size())
                          ? m_pParam->Language
                          : 0;
    if (list.empty()) return {};
    const std::string name = list[static_cast<std::size_t>(index)] + kHelpSuffix;
    for (const std::string& path :
         {platform::ProgramPath(name), platform::ResolvePath(platform::InstallFolder(), name)})
        if (platform::PathExists(path)) return path;
    return {};
}

void CMainFrame::OnHelpTopics() {
    const std::string path = HelpFilePath();
    if (path.empty()) return;
    if (m_documentOpener) {
        m_documentOpener(path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
