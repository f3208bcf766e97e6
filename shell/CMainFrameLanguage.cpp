// The main frame's language switch at run time, the calibration file's
// export and import, and the help file.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "config/ValueHelpers.h"
#include "engine/mask/MaskConfigSet.h"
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
constexpr const char* kIniFilter = QT_TRANSLATE_NOOP("CMainFrame", "INI文件 (*.ini)");

std::string TestFolder() { return platform::ProgramPath("Test"); }

std::string CalibrationFile(const CGlobalParam& param) {
    const std::string name = param.CaliSetFileName();
    return name.empty() ? std::string() : platform::ProgramPath(name);
}

// The framework's file dialog: "ini" added to a name without extension.
std::string ChooseIniFile(bool save, const std::string& initial) {
    QFileDialog dialog(nullptr, QString(), QString::fromStdString(initial),
                       QCoreApplication::translate("CMainFrame", kIniFilter));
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
    bool switched = false;
    const auto change = [&] { switched = SwitchLanguageModule(languageId); };
    // The built-in mask presets' names show in the new language.
    if (MaskConfigSet* masks = MaskConfigSet::Existing())
        masks->RenameAround(change);
    else
        change();
    if (!switched) return true;
    m_pParam->SaveParam();
    m_pParam->LoadParam();
    RetranslateUi();
    return true;
}

// Loads or frees the module and keeps the choice; false when the language
// stays as it was.
bool CMainFrame::SwitchLanguageModule(int languageId) {
    CGlobalParam& p = *m_pParam;
    switch (languageId) {
        case kLangIdEnglish:
        case kLangIdTurkish: {
            const int index = languageId == kLangIdEnglish ? 1 : 2;
            if (p.Language == index) return false;
            // A module that does not load leaves the texts as they are; the
            // choice is still kept for the next start.
            theApp.LoadResourceModuleFile(languageId == kLangIdEnglish ? CStelmarApp::kEnglishModule
                                                                       : CStelmarApp::kTurkishModule);
            {
                const auto write = StoreLock::Write();
                p.Language = index;
            }
            return true;
        }
        case kLangIdChinese:
            if (!theApp.UnloadLanguageModule()) return false;
            {
                const auto write = StoreLock::Write();
                p.Language = 0;
            }
            return true;
        default:
            return false;
    }
}

// Every text made in code, again in the language now in use.
void CMainFrame::RetranslateUi() {
    if (m_actions.empty()) return;
    RebuildMenus();
    RelabelToolbarControls();
    RefreshStateText();
    if (m_pFinalStepsField) m_pFinalStepsField->setText(tr(kFinalStepsText));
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
    if (!p.LoadCaliList(names)) {
        const auto write = StoreLock::Write();
        p.CaliFileCurIndex = 0;
    }
    // A file without any set loads none (and keeps the index at the first).
    if (names.empty()) {
        {
            const auto write = StoreLock::Write();
            p.CaliFileCurIndex = 0;
        }
        return;
    }
    {
        const auto write = StoreLock::Write();
        p.CaliFileCurIndex = std::clamp(p.CaliFileCurIndex, 0, static_cast<int>(names.size()) - 1);
    }
    p.LoadCaliSet(names[static_cast<std::size_t>(p.CaliFileCurIndex)]);
}

std::string CMainFrame::HelpFileName() const {
    const std::vector<std::string>& list = m_pParam->LanguageList;
    if (list.empty()) return {};
    // An index outside the list reads the first language's file.
    const int index = m_pParam->Language >= 0 && m_pParam->Language < static_cast<int>(list.size())
                          ? m_pParam->Language
                          : 0;
    return list[static_cast<std::size_t>(index)] + kHelpSuffix;
}

std::vector<std::string> CMainFrame::HelpFileFolders() {
    return {platform::ProgramFolder(), platform::InstallFolder()};
}

std::string CMainFrame::HelpFilePath() const {
    const std::string name = HelpFileName();
    if (name.empty()) return {};
    for (const std::string& folder : HelpFileFolders())
        if (const std::string path = platform::ResolvePath(folder, name); platform::PathExists(path))
            return path;
    return {};
}

// The operator always learns why no help shows: the file that is missing,
// or that nothing here can show it.
void CMainFrame::OnHelpTopics() {
    const std::string path = HelpFilePath();
    if (path.empty()) {
        QStringList folders;
        for (const std::string& folder : HelpFileFolders()) folders << QString::fromStdString(folder);
        const QString text = tr("找不到帮助文件 %1（已查找：%2）。")
                                 .arg(QString::fromStdString(HelpFileName()), folders.join(", "));
        platform::MessageBox(text.toStdString(), std::string(), platform::MB_ICONWARNING);
        return;
    }
    const bool opened = m_documentOpener
                            ? m_documentOpener(path)
                            : QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    if (opened) return;
    const QString text = tr("没有可以打开帮助文件 %1 的程序：请安装网页浏览器。")
                             .arg(QString::fromStdString(path));
    platform::MessageBox(text.toStdString(), std::string(), platform::MB_ICONWARNING);
}
