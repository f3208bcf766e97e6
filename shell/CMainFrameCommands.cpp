// The main frame's frame commands, alarm texts, shortcut bar clicks and the
// toolbar's option controls.

#include <QCheckBox>
#include <QAction>
#include <QLineEdit>
#include <cstdlib>
#include <span>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "shell/AlarmTexts.h"
#include "shell/CAboutDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/DialogCommands.h"
#include "config/ValueHelpers.h"
#include "shell/FrameGlobals.h"
#include "shell/FrameJog.h"
#include "shell/MachineGate.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintRoad.h"
#include "shell/PumpingWait.h"
#include "shell/ShellCommandCodes.h"

namespace {

// A command gives 0, the file commands what came of the file (FrameOpenResult).
using FrameAction = int (*)(CMainFrame&, intptr_t);

// The file commands: the active document adds the file; what came of it
// tells the hot folder whether the file itself is at fault.
int OpenRipFile(CMainFrame& f, intptr_t arg, bool automatic) {
    if (!arg || !f.GetActiveDocument()) return FRAMEOPEN_REFUSED;
    CStelmarDoc::AddFailure failure = CStelmarDoc::AddFailure::None;
    f.GetActiveDocument()->AddRipFile(reinterpret_cast<const char*>(arg), automatic, &failure);
    switch (failure) {
        case CStelmarDoc::AddFailure::None: return FRAMEOPEN_ADDED;
        case CStelmarDoc::AddFailure::PreviewNotWritten: return FRAMEOPEN_NOT_SAVED;
        case CStelmarDoc::AddFailure::DiskFull: return FRAMEOPEN_DISK_FULL;
        default: return FRAMEOPEN_REFUSED;
    }
}

struct FrameCommandRow {
    int code;
    const char* name;
    FrameAction action;  // null: the feature that answers it is not part of the program yet
};

// Codes 1433-1439, 1453-1455 and any other do nothing.
constexpr FrameCommandRow kFrameCommands[] = {
    {FRAMECMD_OPEN_FILE, "FRAMECMD_OPEN_FILE",
     [](CMainFrame& f, intptr_t arg) { return OpenRipFile(f, arg, false); }},
    {FRAMECMD_PRINT, "FRAMECMD_PRINT",
     [](CMainFrame& f, intptr_t) { return f.PrintCommand(false, 0); }},
    {FRAMECMD_PAUSE, "FRAMECMD_PAUSE",
     [](CMainFrame& f, intptr_t) { f.OnPrintPause(); return 0; }},
    {FRAMECMD_CONTINUE, "FRAMECMD_CONTINUE",
     [](CMainFrame& f, intptr_t) { f.OnPrintContinue(); return 0; }},
    {FRAMECMD_CANCEL, "FRAMECMD_CANCEL",
     [](CMainFrame& f, intptr_t) { f.OnPrintCancel(); return 0; }},
    {FRAMECMD_RESET, "FRAMECMD_RESET",
     [](CMainFrame& f, intptr_t) { f.OnPrintReset(); return 0; }},
    {FRAMECMD_QUERY_INK, "FRAMECMD_QUERY_INK",
     [](CMainFrame& f, intptr_t) { f.Machine().QueryMainInkLevels(); return 0; }},
    {FRAMECMD_INK_LEVELS, "FRAMECMD_INK_LEVELS",
     [](CMainFrame& f, intptr_t) { f.ShowInkLevels(); return 0; }},
    {FRAMECMD_QUERY_ALARM, "FRAMECMD_QUERY_ALARM",
     [](CMainFrame& f, intptr_t) { f.Machine().QuerySystemAlarm(); return 0; }},
    {FRAMECMD_DETECT, "FRAMECMD_DETECT",
     [](CMainFrame& f, intptr_t) { f.Machine().DetectHeight(); return 0; }},
    {FRAMECMD_TASK_DONE, "FRAMECMD_TASK_DONE",
     [](CMainFrame& f, intptr_t arg) {
         if (arg && f.m_pTaskView)
             f.m_pTaskView->MarkTaskDone(reinterpret_cast<const char*>(arg), true);
         return 0;
     }},
    {FRAMECMD_TASK_UNDONE, "FRAMECMD_TASK_UNDONE",
     [](CMainFrame& f, intptr_t arg) {
         if (arg && f.m_pTaskView)
             f.m_pTaskView->MarkTaskDone(reinterpret_cast<const char*>(arg), false);
         return 0;
     }},
    {FRAMECMD_OPEN_FILE_AUTO, "FRAMECMD_OPEN_FILE_AUTO",
     [](CMainFrame& f, intptr_t arg) { return OpenRipFile(f, arg, true); }},
    // The calibration workbench and the step test answer as their commands do.
    {FRAMECMD_SHOW_CALIBRATION, "FRAMECMD_SHOW_CALIBRATION",
     [](CMainFrame& f, intptr_t) { f.TriggerCommand(ID_SHOW_CALIBRATION); return 0; }},
    {FRAMECMD_STEP_TEST, "FRAMECMD_STEP_TEST",
     [](CMainFrame& f, intptr_t) { f.TriggerCommand(ID_STEP_TEST); return 0; }},
    {FRAMECMD_CALI_FILE, "FRAMECMD_CALI_FILE",
     [](CMainFrame& f, intptr_t) { RunCaliFileDialog(f); return 0; }},
    {FRAMECMD_HEAD_CYCLE, "FRAMECMD_HEAD_CYCLE",
     [](CMainFrame& f, intptr_t) { f.Machine().RunHeadCycle(); return 0; }},
    {FRAMECMD_BATCH_PRINT, "FRAMECMD_BATCH_PRINT",
     [](CMainFrame& f, intptr_t) { f.StartBatchPrint(); return 0; }},
    {FRAMECMD_ALARM, "FRAMECMD_ALARM",
     [](CMainFrame& f, intptr_t arg) { f.ShowAlarm(static_cast<int>(arg)); return 0; }},
    {FRAMECMD_QUERY_INK2, "FRAMECMD_QUERY_INK2",
     [](CMainFrame& f, intptr_t) { f.Machine().QueryMainInkLevels2(); return 0; }},
    {FRAMECMD_INK_LEVELS2, "FRAMECMD_INK_LEVELS2",
     [](CMainFrame& f, intptr_t) { f.ShowInkLevels2(); return 0; }},
};

// ---- the menu and toolbar commands' enable and check rules ----------------------

using FrameRule = bool (*)(const CMainFrame&);

struct CommandRule {
    int id;
    FrameRule enabled;  // null: enabled whenever the command has an action
    FrameRule checked;  // null: no check mark
};

bool Never(const CMainFrame&) { return false; }
bool SeriesIs(const CMainFrame& f, std::string_view series) { return f.m_pParam->PrinterSeries == series; }
bool NotLwj(const CMainFrame& f) { return !SeriesIs(f, "LWJ"); }
bool LanguageIs(const CMainFrame& f, std::string_view code) {
    const int index = FindStringIndex(f.m_pParam->LanguageList, code);
    return index >= 0 && index == f.m_pParam->Language;
}

// The printer's name up to its first digit, "-" or "_"; empty when it has
// none of them (a bare "Tolvane" is not a cleaning-option model by name).
std::string PrinterFamily(const std::string& name) {
    const std::size_t cut = name.find_first_of("0123456789-_");
    return cut == std::string::npos ? std::string() : name.substr(0, cut);
}

bool CleaningOptionFitted(const CMainFrame& f) {
    const std::string family = PrinterFamily(f.m_pParam->CurrentPrinterName());
    return family == "Qo" || family == "Tolvane" || family == "Serulen" || family == "Seulen" ||
           f.m_pParam->TolvCleanIfInstall == 1;
}

// Print is offered only while no print starts, prints or ends.
bool MayPrint(const CMainFrame& f) { return !f.Road() || !f.Road()->Start().PrintUnderWay(); }

constexpr CommandRule kCommandRules[] = {
    {ID_PRINT_START, MayPrint, nullptr},
    {ID_UV_LAMP, [](const CMainFrame& f) { return f.m_pParam->UVLampCtrl == 1; }, nullptr},
    {ID_SINGLE_CLEAN, Never, nullptr},
    {ID_HEAD_TILT_CHECK2, Never, nullptr},
    {ID_AUTO_CLEAN, NotLwj, nullptr},
    {ID_AUTO_CLEAN_STOP, NotLwj, nullptr},
    {ID_SCRAPE_SETUP, CleaningOptionFitted, nullptr},
    {ID_CURVED_GLASS, [](const CMainFrame& f) { return SeriesIs(f, "TVQ") || SeriesIs(f, "ZRN"); },
     nullptr},
    {ID_ZRN_SETUP, [](const CMainFrame& f) { return SeriesIs(f, "ZRN"); }, nullptr},
    {ID_CARRIAGE_UP,
     [](const CMainFrame& f) {
         return f.MachineState() == MS_PRINTING && f.CarriageUpReady();
     },
     nullptr},
    {ID_LANG_CHINESE, nullptr, [](const CMainFrame& f) { return LanguageIs(f, "CHS"); }},
    // The shipped list names English "ENG"; "ENU" is the language's own code.
    {ID_LANG_ENGLISH, nullptr,
     [](const CMainFrame& f) { return LanguageIs(f, "ENU") || LanguageIs(f, "ENG"); }},
    {ID_LANG_TURKISH, nullptr, [](const CMainFrame& f) { return LanguageIs(f, "TUR"); }},
    {ID_PREVIEW_AUTO, nullptr, [](const CMainFrame& f) { return f.m_nPreviewMode == 0; }},
    {ID_PREVIEW_FINE, nullptr, [](const CMainFrame& f) { return f.m_nPreviewMode == 8; }},
    {ID_PREVIEW_SKETCH, nullptr, [](const CMainFrame& f) { return f.m_nPreviewMode == 4; }},
    {ID_PREVIEW_ROUGH, nullptr, [](const CMainFrame& f) { return f.m_nPreviewMode == 2; }},
};

// Shortcut bar notifications.
enum : int {
    kNotifyItemClicked = 1,
    kNotifyFolderChanged = 5,
};

// The test folder's items, found by their texts in the language in use.
enum : int {
    kStrHoriTest = 149,
    kStrVerCheck = 150,
    kStrBidiTest = 151,
    kStrStepTest = 152,
    kStrNozzleCheck = 219,
    kStrHeadTilt = 220,
    kStrPlatformLevel = 221,
    kStrAngleTest = 222,
};

}  // namespace

int CMainFrame::PrintCommand(bool sent, intptr_t request) {
    if (m_bClosing || !m_pPrintRoad) return FRAMEPRINT_TAKEN;
    if (g_bLoopPrintRunning) {
        // A request that names its task (a hot-folder file) is a print of
        // that task, never the loop's go signal: it waits until the loop is
        // through, or its file would be taken for printed.
        if (sent && request) return FRAMEPRINT_BUSY;
        g_evtLoopPrintGo.Set();
        return FRAMEPRINT_TAKEN;
    }
    PrintStart& start = m_pPrintRoad->Start();
    // The thread that sent it waits for the answer: it hears "busy" and
    // sends again, before the station changes for a start not taken.
    if (sent && start.MustWait()) return FRAMEPRINT_BUSY;
    // A board start key names the station its press prints at; a print
    // that no key started (a hot-folder file) prints where the operator
    // left the station.
    if (!sent) {
        const std::optional<uint8_t> station = Machine().TakeStartKeyStation();
        if (station == 0) SelectStation1();
        if (station == 1) SelectStation2();
    }
    SleepPumping(30);
    if (!sent) {
        OnPrintStart();
        return FRAMEPRINT_TAKEN;
    }
    switch (start.RequestPrintStart(
        request ? *reinterpret_cast<const PrintRequest*>(request)
                : start.RequestForSelected(PrintRequest::Asker::Unattended))) {
        case PrintStart::Answer::Busy:
            return FRAMEPRINT_BUSY;
        case PrintStart::Answer::Stale:
            return FRAMEPRINT_STALE;
        case PrintStart::Answer::Taken:
            break;
    }
    return FRAMEPRINT_TAKEN;
}

int CMainFrame::OnFrameCommand(int code, intptr_t arg) {
    // Commands still queued while the window closes find nothing to act on;
    // -1 tells the sender so (the hot folder leaves its mark to the close).
    if (m_bClosing) return -1;
    if (!m_pMachine) return 0;
    for (const FrameCommandRow& row : kFrameCommands)
        if (row.code == code) return row.action ? row.action(*this, arg) : 0;
    return 0;
}

void CMainFrame::ShowAlarm(int code) {
    const AlarmText* alarm = FindAlarmText(code);
    if (!alarm) return;
    const std::string text = AlarmMessage(*alarm);
    if (!alarm->askReset) {
        platform::MessageBox(text);
        return;
    }
    if (platform::MessageBox(text, "", platform::MB_YESNO | platform::MB_ICONWARNING) ==
        platform::IDYES)
        OnPrintReset();
}

int CMainFrame::OnShortcutNotify(int notification, int index) {
    if (notification == kNotifyFolderChanged) {
        m_nShortcutFolder = index;
        return 0;
    }
    if (notification >= 2 && notification <= 4) return 1;
    if (notification != kNotifyItemClicked) return 0;
    switch (m_nShortcutFolder) {
        case 0: {
            const std::function<void()> actions[] = {
                [this] { OnPrintStart(); }, [this] { OnPrintCancel(); }, [this] { OnPrintReset(); },
                [this] { OnPrintPause(); }, [this] { OnPrintContinue(); }};
            if (index >= 0 && index < static_cast<int>(std::size(actions))) actions[index]();
            break;
        }
        case 1: {
            const QStringList& folder = m_shortcutTexts[1];
            if (index < 0 || index + 1 >= folder.size()) break;
            const std::string text = folder[index + 1].toStdString();
            // The calibration dialogs and the test prints answer the other
            // items once they are part of the program.
            if (text == platform::LoadStringRes(kStrNozzleCheck))
                TestPrints().OnNozzleCheckPrint();
            else if (text == platform::LoadStringRes(kStrHoriTest))
                ShowCalibrationDialog(*this);
            else if (text == platform::LoadStringRes(kStrVerCheck))
                RunVerticalDialog(*this);
            else if (text == platform::LoadStringRes(kStrStepTest))
                RunStepDialog(*this);
            else if (text == platform::LoadStringRes(kStrHeadTilt))
                TestPrints().OnTiltCheckPrint();
            else if (text == platform::LoadStringRes(kStrPlatformLevel))
                TestPrints().OnPlatformCheckPrint();
            else if (text == platform::LoadStringRes(kStrBidiTest))
                platform::MessageBox(tr("双向").toStdString());
            else if (text == platform::LoadStringRes(kStrAngleTest))
                platform::MessageBox(tr("角度").toStdString());
            break;
        }
        case 2:
            if (!Device()) break;
            if (index == 0) Device()->SendCommand(CMD_FRONT_BEAM_RAISE);
            if (index == 1) Device()->SendCommand(CMD_FRONT_BEAM_LOWER);
            break;
        default:
            break;
    }
    return 0;
}

void CMainFrame::ShowInkLevels() {
    const auto levels = Machine().Posted().mainTankLevels;
    if (m_pDocument && levels) m_pDocument->SetMainTankInkLevels(*levels);
}

void CMainFrame::ShowInkLevels2() {
    const auto levels = Machine().Posted().subTankLevels;
    if (m_pDocument && levels) m_pDocument->SetSubTankInkLevels(*levels);
}

void CMainFrame::OnAppAbout() {
    CAboutDlg dialog(this);
    dialog.OnInitDialog();
    dialog.DoModal();
}

// ---- toolbar option controls ---------------------------------------------------------

void CMainFrame::SelectStation1() {
    {
        // The board's threads take it with the frames they encode.
        const auto write = StoreLock::Write();
        m_pParam->MultiOriginIndex = 0;
    }
    ToolbarCheckBox(ID_CHK_STATION1)->setChecked(true);
    ToolbarCheckBox(ID_CHK_STATION2)->setChecked(false);
    m_pParam->SaveParam();
}

void CMainFrame::SelectStation2() {
    {
        // The board's threads take it with the frames they encode.
        const auto write = StoreLock::Write();
        m_pParam->MultiOriginIndex = 1;
    }
    ToolbarCheckBox(ID_CHK_STATION1)->setChecked(false);
    ToolbarCheckBox(ID_CHK_STATION2)->setChecked(true);
    m_pParam->SaveParam();
}

void CMainFrame::OnCheckBoxClicked(int commandId) {
    CGlobalParam& p = *m_pParam;
    const bool checked = ToolbarCheckBox(commandId)->isChecked();
    auto pair = [this](int chosen, int other) {
        ToolbarCheckBox(chosen)->setChecked(true);
        ToolbarCheckBox(other)->setChecked(false);
    };
    switch (commandId) {
        case ID_CHK_COLOUR_BAR: {
            const auto write = StoreLock::Write();
            p.Strip = checked ? 1 : 0;
            break;
        }
        case ID_CHK_SKIP_WHITE: {
            const auto write = StoreLock::Write();
            p.IgnoreBlank = checked ? 1 : 0;
            break;
        }
        case ID_CHK_AUTO_FLASH: {
            if (checked) ToolbarCheckBox(ID_CHK_AUTO_MOISTURIZE)->setChecked(false);
            const auto write = StoreLock::Write();
            p.AutoFlash = checked ? 1 : 0;
            if (checked) p.AutoMoisturize = 0;
            break;
        }
        case ID_CHK_AUTO_MOISTURIZE: {
            if (checked) ToolbarCheckBox(ID_CHK_AUTO_FLASH)->setChecked(false);
            const auto write = StoreLock::Write();
            p.AutoMoisturize = checked ? 1 : 0;
            if (checked) p.AutoFlash = 0;
            break;
        }
        case ID_CHK_FLATBED:
        case ID_CHK_ROLL: {
            if (p.RollerFlatIfInstall == 0) return;
            const bool roll = commandId == ID_CHK_ROLL;
            pair(commandId, roll ? ID_CHK_FLATBED : ID_CHK_ROLL);
            {
                const auto write = StoreLock::Write();
                p.PrintVer = roll ? 4 : 5;
                p.RollerFlatMode = roll ? 1 : 0;
                p.OriginPos = roll ? p.RollerFlat_RollerOriginPosX : p.RollerFlat_FlatOriginPosX;
            }
            p.SaveBoardParam();
            p.SaveParam();
            if (!Device()) return;
            if (!roll) {
                Device()->SendCommand(CMD_FLATBED_MODE);
                return;
            }
            Device()->SendCommand(CMD_ROLL_MODE);
            SleepPumping(100);
            Device()->SendCommand(CMD_MOVE_Y_TO, static_cast<int>(p.RollerFlat_RollerYPos));
            return;
        }
        case ID_CHK_PVC:
        case ID_CHK_VINYL: {
            if (p.MediaTypeSwitchIfInstall == 0) return;
            const bool vinyl = commandId == ID_CHK_VINYL;
            pair(commandId, vinyl ? ID_CHK_PVC : ID_CHK_VINYL);
            {
                const auto write = StoreLock::Write();
                p.TolvMediaType = vinyl ? 1 : 0;
            }
            p.SaveParam();
            if (Device()) Device()->SendCommand(CMD_MEDIA_TYPE, p.TolvMediaType);
            return;
        }
        case ID_CHK_STATION1:
            SelectStation1();
            return;
        case ID_CHK_STATION2:
            SelectStation2();
            return;
        default:
            return;
    }
    p.SaveParam();
}

void CMainFrame::OnCarriageUp() {
    // The millimetres as typed, a decimal comma included ("1,5mm" is 1.5),
    // else the leading number.
    QString typed = m_editCarriageUp->text().trimmed();
    if (typed.endsWith(QLatin1String("mm"), Qt::CaseInsensitive)) typed.chop(2);
    double value = 0;
    if (!platform::qt::FieldBinder::ParseDouble(typed, &value))
        value = std::strtod(m_editCarriageUp->text().toStdString().c_str(), nullptr);
    if (value < 0 || value > 2) {
        value = value < 0 ? 0 : 2;
        m_editCarriageUp->setText(QString::asprintf("%.1fmm", value));
    }
    {
        const auto write = StoreLock::Write();
        m_pParam->CarriageUp2MM = value;
    }
    m_pParam->SaveParam();
    const double perPulse = m_pParam->CarriageMmPerPulse;
    const int steps = perPulse > 0 ? static_cast<int>(value / perPulse + 0.5) : 0;
    if (Device()) Device()->SendMotionCommand(CMD_LIFT_UP_BY, steps, 32);
    m_pMachine->m_bCarriageUpReady = 0;
}

// ---- command table ------------------------------------------------------------------

std::vector<std::pair<int, std::function<void()>>> CMainFrame::FrameMenuCommands() {
    auto language = [this](int id) {
        return [this, id] {
            SwitchLanguage(id);
            RecreateCalibrationWorkbench();
        };
    };
    // The jog buttons move while held (FrameJog); their command itself does nothing.
    auto none = [] {};
    return {
        {ID_LANG_CHINESE, language(2052)},
        {ID_LANG_ENGLISH, language(1033)},
        {ID_LANG_TURKISH, language(1055)},
        {ID_EXPORT_CALIBRATION, [this] { OnExportCalibration(); }},
        {ID_IMPORT_CALIBRATION, [this] { OnImportCalibration(); }},
        {ID_HELP_TOPICS, [this] { OnHelpTopics(); }},
        {ID_JOG_UP, none},
        {ID_JOG_DOWN, none},
        {ID_JOG_LEFT, none},
        {ID_JOG_RIGHT, none},
    };
}

void CMainFrame::ApplyCommandRules() {
    for (const CommandRule& rule : kCommandRules) {
        QAction* action = Action(rule.id);
        if (!action) continue;
        if (rule.enabled) action->setEnabled(HasCommandAction(rule.id) && rule.enabled(*this));
        if (rule.checked) action->setChecked(rule.checked(*this));
    }
}

bool CMainFrame::TriggerCommand(int commandId) {
    QAction* action = Action(commandId);
    if (!action || !HasCommandAction(commandId)) return false;
    ApplyCommandRules();
    if (!action->isEnabled()) return false;
    action->trigger();
    return true;
}
