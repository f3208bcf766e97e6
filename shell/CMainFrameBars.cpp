// The main frame's menus, toolbars with their option controls, the shortcut
// bar's texts and the docking bars with the views.

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSplitter>
#include <QToolBar>
#include <algorithm>
#include <span>

#include "config/CGlobalParam.h"
#include "device/ui/CPcieZpDebugDlg.h"
#include "platform/StringTable.h"
#include "shell/CMainFrame.h"
#include "shell/CMyCoolBar.h"
#include "shell/COutlookBar.h"
#include "shell/COutlookSplitterWnd.h"
#include "shell/CommandIcons.h"
#include "shell/PrintSetupPanes.h"
#include "shell/CStateView.h"
#include "shell/CStelmarDoc.h"
#include "shell/CStelmarView.h"
#include "shell/CTaskView.h"
#include "shell/DialogCommands.h"
#include "shell/InfoItemList.h"
#include "shell/MainFrameCommandIds.h"

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("CMainFrame", text); }
QString Str(int id) { return QString::fromStdString(platform::LoadStringRes(id)); }

struct MenuItem {
    int id;  // 0: separator
    const char* text;
};

struct MenuPopup {
    const char* title;
    std::span<const MenuItem> items;
};

constexpr MenuItem kFileMenu[] = {
    {ID_FILE_OPEN, "打开(&O)...\tCtrl+O"},
    {ID_SAVE_TASKS, "保存(&S)...\tCtrl+S"},
    {ID_APP_EXIT, "退出(&X)"},
};
constexpr MenuItem kViewMenu[] = {
    {ID_VIEW_TOOLBAR, "工具栏(&T)"},    {ID_VIEW_LEFT_BAR, "左工具条(&L)"},
    {ID_VIEW_CONTROL_PANE, "控制面板(&C)"}, {ID_VIEW_SETUP_TABS, "设置标签页(&G)"},
    {ID_VIEW_SHORTCUT_BAR, "快捷栏(&U)"},
    {ID_VIEW_STATUS_BAR, "状态栏(&S)"}, {ID_PREVIEW_AUTO, "自动设置(&A)"},
    {ID_PREVIEW_FINE, "精细浏览(&O)"},  {ID_PREVIEW_SKETCH, "简图预览(&B)"},
    {ID_PREVIEW_ROUGH, "粗略预览(&R)"},
};
constexpr MenuItem kSettingsMenu[] = {
    {ID_PRINT_SETUP_SHEET, "系统设置(&R)"},
    {ID_UV_LAMP, "UV灯设置(&U)"},
    {ID_VOLTAGE, "电压设置(&V)"},
    {ID_FRONT_BEAM, "前压梁控制(&B)"},
    {ID_BEAM_CONTROL, "横梁控制(&Z)"},
    {ID_CURVED_GLASS, "弧弯玻璃设置(&A)"},
    {ID_XAAR382, "Xaar382喷头控制(&X)"},
    {ID_CARRIAGE_LIFT, "小车升降控制(&C)"},
    {ID_ZRN_SETUP, "ZRN设置"},
    {ID_WHITE_HEAD, "白色喷头设置(&W)"},
    {ID_RICOH_WAVE, "理光喷头波形设置(&W)"},
};
constexpr MenuItem kPrintMenu[] = {
    {ID_PRINT_START, "打印(&P)...\tCtrl+P"},
    {ID_PRINT_PAUSE, "暂停(&H)...\tCtrl+H"},
    {ID_PRINT_CONTINUE, "继续(&K)...\tCtrl+K"},
    {ID_PRINT_CANCEL, "取消(&C)...\tCtrl+C"},
    {0, nullptr},
    {ID_PRINT_RESET, "复位(&R)...\tCtrl+R"},
};
constexpr MenuItem kCheckMenu[] = {
    {ID_HEAD_TILT_CHECK2, "喷头倾斜检查2"},
    {ID_XY_MOTOR_CALI, "X-Y向电机校准"},
    {ID_EXPORT_CALIBRATION, "导出校准参数到文件"},
    {ID_IMPORT_CALIBRATION, "从文件导入校准参数"},
    {ID_PLATFORM_CHECK, "平台检查"},
    {ID_TILT_CHECK, "喷头倾斜检查"},
    {ID_HEAD_ARRAY_CHECK, "喷头排列检查"},
    {ID_ANGLE_CALI, "角度校准"},
    {ID_SAVE_TO_PRINTER, "保存参数至打印机"},
    {ID_RESTORE_FROM_PRINTER, "从打印机恢复参数"},
};
constexpr MenuItem kCleanMenu[] = {
    {ID_FLASH_SPRAY, "闪喷(&L)...\tCtrl+L"}, {ID_CLEAN_RETURN, "返回(&B)...\tCtrl+B"},
    {ID_AUTO_CLEAN, "自动清洗(&P)"},         {ID_SCRAPE_SETUP, "刮墨控制(&S)"},
    {ID_SINGLE_CLEAN, "单色清洗(&D)"},
};
constexpr MenuItem kSystemMenu[] = {
    {ID_SYSTEM_LOGIN, "系统登陆"},         {ID_LANG_CHINESE, "汉语 Chinese(&C)"},
    {ID_LANG_ENGLISH, "英语 English(&E)"}, {ID_LANG_TURKISH, "土耳其语 Turkish(&T)"},
    {ID_PCIE_DEBUG, "PCIE Debug"},         {ID_HELP_TOPICS, "帮助主题(&H)"},
    {ID_APP_ABOUT, "关于 Stelmar(&A)..."},
};

constexpr MenuPopup kMainMenu[] = {
    {"文件(&F)", kFileMenu},   {"查看(&V)", kViewMenu},  {"设置(&O)", kSettingsMenu},
    {"打印(&P)", kPrintMenu},  {"检查(&T)", kCheckMenu}, {"清洗(&W)", kCleanMenu},
    {"系统(&S)", kSystemMenu},
};

// Commands without a menu item: toolbar buttons and frame commands.
constexpr MenuItem kToolbarOnlyCommands[] = {
    {ID_NOZZLE_CHECK, "喷孔状态"},
    {ID_SHOW_CALIBRATION, "水平测试"},
    {ID_AUTO_CLEAN_STOP, "停止清洗"},
    {ID_CARRIAGE_UP, "小车上升"},
    {ID_JOG_UP, "上"},
    {ID_JOG_DOWN, "下"},
    {ID_JOG_LEFT, "左"},
    {ID_JOG_RIGHT, "右"},
    {ID_TOOLBAR_SPARE, ""},
    {ID_STEP_TEST, "步进测试"},
    {ID_VERTICAL_CHECK, "垂直检查"},
    {ID_CALI_FILE, "校准参数组"},
};

// The keys that reach a command of the frame; Ctrl+P and Ctrl+C belong to
// the preview view's print and the edit copy, not to print and cancel.
struct Accelerator {
    int id;
    const char* key;
};
constexpr Accelerator kAccelerators[] = {
    {ID_FLASH_SPRAY, "Ctrl+L"}, {ID_CLEAN_RETURN, "Ctrl+B"},   {ID_FILE_OPEN, "Ctrl+O"},
    {ID_SAVE_TASKS, "Ctrl+S"},  {ID_PRINT_CONTINUE, "Ctrl+K"}, {ID_PRINT_PAUSE, "Ctrl+H"},
    {ID_PRINT_RESET, "Ctrl+R"}, {ID_CARRIAGE_UP, "Ctrl+PgUp"},
};

// Toolbars in button order; 0 separates, and the check boxes and the edit
// stand where their ids are.
constexpr int kMainToolbar[] = {
    ID_FILE_OPEN,
    ID_SAVE_TASKS,
    ID_PRINT_SETUP_SHEET,
    ID_UV_LAMP,
    ID_FLASH_SPRAY,
    ID_CLEAN_RETURN,
    ID_AUTO_CLEAN,
    ID_AUTO_CLEAN_STOP,
    ID_SCRAPE_SETUP,
    ID_CURVED_GLASS,
    ID_ZRN_SETUP,
    0,
    ID_CARRIAGE_UP,
    ID_EDIT_CARRIAGE_UP,
    0,
    ID_JOG_UP,
    ID_JOG_DOWN,
    ID_JOG_LEFT,
    ID_JOG_RIGHT,
    0,
    ID_CHK_ORIGIN,
    ID_CHK_COLOUR_BAR,
    ID_CHK_SKIP_WHITE,
    ID_CHK_AUTO_FLASH,
    0,
    ID_CHK_FLATBED,
    ID_CHK_ROLL,
    0,
    ID_HELP_TOPICS,
    0,
    ID_TOOLBAR_SPARE,
};
constexpr int kSecondToolbar[] = {
    ID_NOZZLE_CHECK,
    ID_SHOW_CALIBRATION,
    0,
    ID_PRINT_START,
    ID_PRINT_PAUSE,
    ID_PRINT_CONTINUE,
    ID_PRINT_CANCEL,
    ID_PRINT_RESET,
    0,
    ID_CHK_PVC,
    ID_CHK_VINYL,
    0,
    ID_CHK_STATION1,
    ID_CHK_STATION2,
    0,
    ID_CHK_AUTO_MOISTURIZE,
};

struct CheckBoxDef {
    int id;
    int stringId;
};
constexpr CheckBoxDef kCheckBoxes[] = {
    {ID_CHK_ORIGIN, 45},     {ID_CHK_COLOUR_BAR, 46},        {ID_CHK_SKIP_WHITE, 47},
    {ID_CHK_AUTO_FLASH, 48}, {ID_CHK_FLATBED, 4163},         {ID_CHK_ROLL, 4164},
    {ID_CHK_PVC, 4169},      {ID_CHK_VINYL, 4170},           {ID_CHK_STATION1, 4174},
    {ID_CHK_STATION2, 4175}, {ID_CHK_AUTO_MOISTURIZE, 4172},
};

// Menu items removed for the printer model: by PrintVer.
struct PrintVerRemovals {
    int printVer;
    std::span<const int> ids;
};
constexpr int kRemove1[] = {ID_BEAM_CONTROL, ID_VOLTAGE, ID_XAAR382};
constexpr int kRemove2[] = {ID_FRONT_BEAM, ID_BEAM_CONTROL, ID_VOLTAGE, ID_UV_LAMP, ID_XAAR382};
constexpr int kRemove3[] = {ID_BEAM_CONTROL, ID_XAAR382};
constexpr int kRemove4[] = {ID_FRONT_BEAM, ID_BEAM_CONTROL};
constexpr int kRemove5[] = {ID_FRONT_BEAM, ID_XAAR382};
constexpr int kRemove6[] = {ID_FRONT_BEAM, ID_BEAM_CONTROL, ID_UV_LAMP, ID_VOLTAGE, ID_XAAR382};
constexpr PrintVerRemovals kPrintVerRemovals[] = {
    {1, kRemove1}, {2, kRemove2}, {3, kRemove3}, {4, kRemove4}, {5, kRemove5}, {6, kRemove6},
};
constexpr int kAlwaysRemoved[] = {ID_WHITE_HEAD,     ID_SINGLE_CLEAN,    ID_ANGLE_CALI,
                                  ID_PLATFORM_CHECK, ID_SAVE_TO_PRINTER, ID_RESTORE_FROM_PRINTER,
                                  ID_CURVED_GLASS,   ID_RICOH_WAVE};

constexpr int kToolbarIconPx = 32;

// A toolbar button's caption: the menu text without its access key and
// ellipsis ("打印(&P)..." gives "打印", "&Print..." gives "Print").
QString ShortCaption(QString text) {
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)"));
    text.remove(accessKey);
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1String("..."))) text.chop(3);
    return text.trimmed();
}

// A caption of several words under a button takes two lines, broken at the
// blank that leaves the longer line shortest: the button is then about as
// wide as its picture, so that the whole bar shows on the screens the
// machines come with in every language. A caption of one word (as the
// Chinese ones are) keeps its line.
QString TwoLineCaption(const QString& caption) {
    int best = -1;
    qsizetype bestLonger = caption.size();
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char(' ')) continue;
        const qsizetype longer = std::max(i, caption.size() - i - 1);
        if (longer < bestLonger) {
            bestLonger = longer;
            best = static_cast<int>(i);
        }
    }
    if (best < 0) return caption;
    QString wrapped = caption;
    wrapped[best] = QLatin1Char('\n');
    return wrapped;
}

}  // namespace

QAction* CMainFrame::Action(int commandId) const {
    auto it = m_actions.find(commandId);
    return it == m_actions.end() ? nullptr : it->second;
}

QCheckBox* CMainFrame::ToolbarCheckBox(int commandId) const {
    auto it = m_checkBoxes.find(commandId);
    return it == m_checkBoxes.end() ? nullptr : it->second;
}

void CMainFrame::CreateMenus() {
    auto makeAction = [this](const MenuItem& item) {
        auto* action = new QAction(this);
        action->setData(item.id);
        action->setIcon(command_icons::ForCommand(item.id));
        m_actions[item.id] = action;
        return action;
    };
    for (const MenuPopup& popup : kMainMenu)
        for (const MenuItem& item : popup.items)
            if (item.id != 0) makeAction(item);
    for (const MenuItem& item : kToolbarOnlyCommands) makeAction(item);
    for (const Accelerator& accel : kAccelerators)
        if (QAction* action = Action(accel.id)) action->setShortcut(QKeySequence(accel.key));
    for (int id : {ID_PREVIEW_AUTO, ID_PREVIEW_FINE, ID_PREVIEW_SKETCH, ID_PREVIEW_ROUGH,
                   ID_VIEW_TOOLBAR, ID_VIEW_LEFT_BAR, ID_VIEW_STATUS_BAR, ID_VIEW_CONTROL_PANE,
                   ID_VIEW_SETUP_TABS, ID_VIEW_SHORTCUT_BAR, ID_LANG_CHINESE,
                   ID_LANG_ENGLISH, ID_LANG_TURKISH})
        Action(id)->setCheckable(true);

    // What the frame does so far; a command without a handler stays
    // disabled, as a menu item nobody answers does.
    const std::pair<int, std::function<void()>> handlers[] = {
        {ID_APP_EXIT, [this] { close(); }},
        {ID_VIEW_TOOLBAR, [this] { ToggleBar(m_toolBars[0]); }},
        {ID_VIEW_LEFT_BAR, [this] { ToggleBar(ControlBar(ID_VIEW_LEFT_BAR)); }},
        {ID_VIEW_STATUS_BAR, [this] { ToggleBar(ControlBar(ID_VIEW_STATUS_BAR)); }},
        {ID_VIEW_CONTROL_PANE, [this] { ToggleBar(HiddenBar(ID_VIEW_CONTROL_PANE)); }},
        {ID_VIEW_SETUP_TABS, [this] { ToggleBar(HiddenBar(ID_VIEW_SETUP_TABS)); }},
        {ID_VIEW_SHORTCUT_BAR, [this] { ToggleBar(HiddenBar(ID_VIEW_SHORTCUT_BAR)); }},
        {ID_PREVIEW_AUTO, [this] { m_nPreviewMode = 0; }},
        {ID_PREVIEW_FINE, [this] { m_nPreviewMode = 8; }},
        {ID_PREVIEW_SKETCH, [this] { m_nPreviewMode = 4; }},
        {ID_PREVIEW_ROUGH, [this] { m_nPreviewMode = 2; }},
        {ID_PRINT_START, [this] { OnPrintStart(); }},
        {ID_PRINT_PAUSE, [this] { OnPrintPause(); }},
        {ID_PRINT_CONTINUE, [this] { OnPrintContinue(); }},
        {ID_PRINT_CANCEL, [this] { OnPrintCancel(); }},
        {ID_PRINT_RESET, [this] { OnPrintReset(); }},
        {ID_FLASH_SPRAY, [this] { OnFlashSpray(); }},
        {ID_CLEAN_RETURN, [this] { OnCleanReturn(); }},
        {ID_AUTO_CLEAN, [this] { OnAutoClean(); }},
        {ID_AUTO_CLEAN_STOP, [this] { OnAutoCleanStop(); }},
        {ID_CARRIAGE_UP, [this] { OnCarriageUp(); }},
        {ID_APP_ABOUT, [this] { OnAppAbout(); }},
        {ID_FILE_OPEN, [this] { m_pDocument->OnFileOpen(); }},
        {ID_SAVE_TASKS, [this] { m_pTaskView->SaveAllTasks(); }},
        // The board debug dialog opens in every machine state, also while a
        // print runs: it asks neither the operation gate nor the state.
        {ID_PCIE_DEBUG,
         [this] {
             CPcieZpDebugDlg dialog(Machine().Device(), this);
             dialog.DoModal();
         }},
    };
    for (auto& [id, action] : m_actions) action->setEnabled(false);
    auto enable = [this](int id, const std::function<void()>& handler) {
        QAction* action = Action(id);
        if (!action) return;
        action->setEnabled(true);
        m_handledCommands.insert(id);
        connect(action, &QAction::triggered, this, handler);
    };
    for (const auto& [id, handler] : handlers) enable(id, handler);
    for (const auto& [id, handler] : AllDialogCommands(*this)) enable(id, handler);
    // A language switch or a calibration import makes the workbench anew.
    SetCalibrationWorkbenchMaker([this] { CreateCalibrationDialog(*this); });
    for (const auto& [id, handler] : TestPrintCommandList(TestPrints())) enable(id, handler);
    for (const auto& [id, handler] : FrameMenuCommands()) enable(id, handler);
    RebuildMenus();
}

// The menu bar anew in the language in use, with the removals for the
// printer model; the commands' actions stay the same objects.
void CMainFrame::RebuildMenus() {
    menuBar()->clear();
    for (const MenuPopup& popup : kMainMenu) {
        QMenu* menu = menuBar()->addMenu(Tr(popup.title));
        // The bar items' check marks show the bars as they are when the menu opens.
        if (popup.items.data() == kViewMenu)
            connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateViewChecks);
        for (const MenuItem& item : popup.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = Action(item.id);
            action->setText(Tr(item.text).section('\t', 0, 0));
            SetButtonCaption(action);
            menu->addAction(action);
        }
    }
    for (const MenuItem& item : kToolbarOnlyCommands) {
        Action(item.id)->setText(Tr(item.text));
        SetButtonCaption(Action(item.id));
    }
    AdjustMenus();
}

// The caption under the command's toolbar button; its tip keeps one line.
void CMainFrame::SetButtonCaption(QAction* action) {
    const QString caption = ShortCaption(action->text());
    action->setIconText(TwoLineCaption(caption));
    action->setToolTip(caption);
}

void CMainFrame::RelabelToolbarControls() {
    for (const CheckBoxDef& def : kCheckBoxes) ToolbarCheckBox(def.id)->setText(Str(def.stringId));
}

void CMainFrame::AdjustMenus() {
    auto remove = [this](int id) {
        if (QAction* action = Action(id))
            for (QAction* menu : menuBar()->actions())
                if (menu->menu()) menu->menu()->removeAction(action);
    };
    if (m_pParam->Turkey == 1) remove(ID_LANG_CHINESE);
    // "About" and the product name, in the language in use.
    Action(ID_APP_ABOUT)->setText(tr("关于 %1").arg(QStringLiteral("Stelmar")));
    for (int id : kAlwaysRemoved) remove(id);
    remove(m_pParam->CarriageIfInstall == 1 ? ID_BEAM_CONTROL : ID_CARRIAGE_LIFT);
    if (m_pParam->PrinterSeries != "ZRN") remove(ID_ZRN_SETUP);
    for (const PrintVerRemovals& row : kPrintVerRemovals) {
        if (row.printVer != m_pParam->PrintVer) continue;
        for (int id : row.ids) remove(id);
    }
    if (m_pParam->PrintVer == 4) {
        if (m_pParam->UVLampCtrl != 1) remove(ID_UV_LAMP);
        remove(m_pParam->HeadHoleNo == 382 ? ID_VOLTAGE : ID_XAAR382);
    }
}

bool CMainFrame::CreateToolBars() {
    for (const char* name : {"MainToolBar", "SecondToolBar"}) {
        // Each bar has a row of its own, so that every button and box of
        // both shows on the screens the machines come with.
        if (!m_toolBars.empty()) addToolBarBreak();
        auto* bar = addToolBar(QString::fromLatin1(name));
        if (!bar) return false;
        bar->setObjectName(QString::fromLatin1(name));
        bar->setIconSize(QSize(kToolbarIconPx, kToolbarIconPx));
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // The captions in a smaller type, so that every button of the bar
        // fits the width of the screens the machines come with.
        QFont caption = bar->font();
        caption.setPointSizeF(caption.pointSizeF() * 0.85);
        bar->setFont(caption);
        m_toolBars.push_back(bar);
    }
    CreateToolbarControls();
    const std::span<const int> layouts[] = {kMainToolbar, kSecondToolbar};
    for (size_t t = 0; t < m_toolBars.size(); ++t) {
        for (int id : layouts[t]) {
            if (id == 0) {
                m_toolBars[t]->addSeparator();
            } else if (QCheckBox* box = ToolbarCheckBox(id)) {
                QAction* placed = m_toolBars[t]->addWidget(box);
                placed->setVisible(id != ID_CHK_ORIGIN);
            } else if (id == ID_EDIT_CARRIAGE_UP) {
                m_toolBars[t]->addWidget(m_editCarriageUp);
            } else if (QAction* action = Action(id)) {
                m_toolBars[t]->addAction(action);
            }
        }
    }
    return true;
}

void CMainFrame::CreateToolbarControls() {
    for (const CheckBoxDef& def : kCheckBoxes) {
        auto* box = new QCheckBox(Str(def.stringId), this);
        box->setObjectName(QStringLiteral("chk%1").arg(def.id));
        const int id = def.id;
        connect(box, &QCheckBox::clicked, this, [this, id] { OnCheckBoxClicked(id); });
        m_checkBoxes[def.id] = box;
    }
    m_editCarriageUp = new QLineEdit(this);
    m_editCarriageUp->setFixedWidth(60);
}

void CMainFrame::SetToolbarChecks() {
    const CGlobalParam& p = *m_pParam;
    ToolbarCheckBox(ID_CHK_FLATBED)->setEnabled(p.RollerFlatIfInstall == 1);
    ToolbarCheckBox(ID_CHK_ROLL)->setEnabled(p.RollerFlatIfInstall == 1);
    ToolbarCheckBox(ID_CHK_PVC)->setEnabled(p.MediaTypeSwitchIfInstall == 1);
    ToolbarCheckBox(ID_CHK_VINYL)->setEnabled(p.MediaTypeSwitchIfInstall == 1);
    ToolbarCheckBox(ID_CHK_AUTO_MOISTURIZE)->setEnabled(p.MoisturizeIfInstall == 1);
    m_editCarriageUp->setText(QString::asprintf("%.1fmm", p.CarriageUp2MM));
    ToolbarCheckBox(ID_CHK_ORIGIN)->setChecked(p.Origin == 1);
    ToolbarCheckBox(ID_CHK_COLOUR_BAR)->setChecked(p.Strip == 1);
    ToolbarCheckBox(ID_CHK_AUTO_FLASH)->setChecked(p.AutoFlash == 1);
    ToolbarCheckBox(ID_CHK_SKIP_WHITE)->setChecked(p.IgnoreBlank == 1);
    if (p.MoisturizeIfInstall == 1)
        ToolbarCheckBox(ID_CHK_AUTO_MOISTURIZE)->setChecked(p.AutoMoisturize == 1);
    if (p.RollerFlatIfInstall == 1) {
        ToolbarCheckBox(ID_CHK_FLATBED)->setChecked(p.RollerFlatMode == 0);
        ToolbarCheckBox(ID_CHK_ROLL)->setChecked(p.RollerFlatMode != 0);
    }
    if (p.MediaTypeSwitchIfInstall == 1) {
        ToolbarCheckBox(ID_CHK_PVC)->setChecked(p.TolvMediaType == 0);
        ToolbarCheckBox(ID_CHK_VINYL)->setChecked(p.TolvMediaType != 0);
    }
    ToolbarCheckBox(ID_CHK_STATION1)->setChecked(p.MultiOriginIndex == 0);
    ToolbarCheckBox(ID_CHK_STATION2)->setChecked(p.MultiOriginIndex != 0);
}

void CMainFrame::InitShortcutBar() {
    const bool standalone = m_pParam->Intercommunication < 1;
    std::vector<int> tests{148, 149, 152};
    if (standalone) tests.push_back(151);
    tests.insert(tests.end(), {219, 150, 220});
    if (standalone) tests.push_back(222);
    const std::vector<int> folders[] = {{141, 142, 143, 144, 175, 176}, tests, {263, 264, 265, 266}};
    m_shortcutTexts.clear();
    m_shortcutIcons.clear();
    for (const std::vector<int>& ids : folders) {
        QStringList texts;
        std::vector<QIcon> icons;
        for (int id : ids) {
            texts << Str(id);
            icons.push_back(command_icons::ForShortcut(id));
        }
        m_shortcutTexts.push_back(texts);
        m_shortcutIcons.push_back(icons);
    }
}

bool CMainFrame::CreateDockingBars() {
    m_pDocument = new CStelmarDoc(this);
    m_pPreviewView = new CStelmarView(this);
    setCentralWidget(m_pPreviewView);

    std::vector<CMyCoolBar*> setup;
    for (int id : {20001, 20002, 20003}) {
        auto* bar = new CMyCoolBar(ID_VIEW_LEFT_BAR, id, CoolBarCaption(id), this);
        if (!bar->CreatePane(PrintSetupPanes::CreateSetupPane(*bar, *this))) return false;
        bar->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        setup.push_back(bar);
    }

    auto* taskBar = new CMyCoolBar(ID_VIEW_STATUS_BAR, 39, CoolBarCaption(39), this);
    auto* splitter = new COutlookSplitterWnd;
    m_pStateView = new CStateView(splitter);
    m_pTaskView = new CTaskView(splitter);
    splitter->addWidget(m_pStateView);
    splitter->addWidget(m_pTaskView);
    // The status view keeps its narrow column; the task list takes the rest.
    splitter->setSizes({156, 1100 - 110});
    if (!taskBar->CreatePane(splitter)) return false;
    taskBar->setAllowedAreas(Qt::BottomDockWidgetArea);

    auto* shortcutBar = new CMyCoolBar(ID_VIEW_LEFT_BAR, 37, CoolBarCaption(37), this);
    m_pShortcutBar = new COutlookBar;
    const bool threeFolders = m_pParam->PrintVer % 2 == 1 && m_pParam->PrintVer != 5;
    m_pShortcutBar->SetFolders(
        {m_shortcutTexts.begin(), m_shortcutTexts.begin() + (threeFolders ? 3 : 2)});
    m_pShortcutBar->SetIcons(m_shortcutIcons);
    connect(m_pShortcutBar, &COutlookBar::Notify, this,
            [this](int notification, int index) { OnShortcutNotify(notification, index); });
    if (!shortcutBar->CreatePane(m_pShortcutBar)) return false;
    shortcutBar->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    addDockWidget(Qt::LeftDockWidgetArea, shortcutBar);
    addDockWidget(Qt::BottomDockWidgetArea, taskBar);
    addDockWidget(Qt::LeftDockWidgetArea, setup[0]);
    addDockWidget(Qt::RightDockWidgetArea, setup[1]);
    addDockWidget(Qt::RightDockWidgetArea, setup[2]);
    setup[1]->hide();
    setup[2]->hide();
    shortcutBar->hide();
    // In creation order: a bar item acts on the first bar of its id.
    m_coolBars = {setup[0], setup[1], setup[2], taskBar, shortcutBar};
    RetitleCoolBars();
    for (CMyCoolBar* bar : m_coolBars)
        connect(bar, &QDockWidget::visibilityChanged, this, &CMainFrame::UpdateViewChecks);
    for (QToolBar* bar : m_toolBars)
        connect(bar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateViewChecks);

    AttachTaskViews();
    GetInfoItems().SetListener([this] {
        QMetaObject::invokeMethod(
            this, [this] { m_pStateView->RefreshInfoItems(); }, Qt::QueuedConnection);
    });
    return true;
}

void CMainFrame::UpdateCommandStates() {
    if (!m_pMachine) return;
    const uint8_t state = MachineState();
    if (state != MS_PRINTING) m_pMachine->m_bCarriageUpReady = 0;
    ApplyCommandRules();
    UpdateViewChecks();
}

// The bars' captions name what they hold, in the language in use; the
// names the bars are known by inside ("Task11", "Task") stay their object
// names.
QString CMainFrame::CoolBarCaption(int id) {
    switch (id) {
        case 20001:
            return tr("数值");
        case 20002:
            return tr("控制");
        case 20003:
            return tr("打印设置");
        case 39:
            return tr("任务列表");
        case 37:
            return tr("快捷栏");
        default:
            return {};
    }
}

void CMainFrame::RetitleCoolBars() {
    for (CMyCoolBar* bar : m_coolBars) {
        bar->setWindowTitle(CoolBarCaption(bar->Id()));
        bar->setWindowIcon(command_icons::ForBar(bar->Id()));
    }
}

CMyCoolBar* CMainFrame::ControlBar(int windowId) const {
    for (CMyCoolBar* bar : m_coolBars)
        if (bar->WindowId() == windowId) return bar;
    return nullptr;
}

// The bars that start hidden, by their View menu item, whose id is the id
// of what the bar holds: the control pane, the setup tabs, the shortcut bar.
CMyCoolBar* CMainFrame::HiddenBar(int commandId) const {
    for (CMyCoolBar* bar : m_coolBars)
        if (bar->Id() == commandId) return bar;
    return nullptr;
}

// A bar's own visibility flag, not whether it is on screen now: a bar of a
// minimised window is still shown.
void CMainFrame::ToggleBar(QWidget* bar) {
    if (!bar) return;
    bar->setVisible(bar->isHidden());
    UpdateViewChecks();
}

void CMainFrame::UpdateViewChecks() {
    const std::pair<int, QWidget*> items[] = {
        {ID_VIEW_TOOLBAR, m_toolBars.empty() ? nullptr : m_toolBars[0]},
        {ID_VIEW_LEFT_BAR, ControlBar(ID_VIEW_LEFT_BAR)},
        {ID_VIEW_STATUS_BAR, ControlBar(ID_VIEW_STATUS_BAR)},
        {ID_VIEW_CONTROL_PANE, HiddenBar(ID_VIEW_CONTROL_PANE)},
        {ID_VIEW_SETUP_TABS, HiddenBar(ID_VIEW_SETUP_TABS)},
        {ID_VIEW_SHORTCUT_BAR, HiddenBar(ID_VIEW_SHORTCUT_BAR)},
    };
    for (const auto& [id, bar] : items)
        if (QAction* action = Action(id)) action->setChecked(bar && !bar->isHidden());
}

// The bars are shown and hidden through the View menu's items alone, as
// in the window framework the program was designed around: a bar that
// could be hidden elsewhere could not always be brought back from there.
QMenu* CMainFrame::createPopupMenu() { return nullptr; }

void CMainFrame::AttachTaskViews() {
    m_pDocument->Attach(m_pParam, m_pPreviewView);
    m_pPreviewView->Attach(m_pDocument, m_pParam,
                           {[this] { return GetStateTextId(); }, [this] { OnPrintPause(); },
                            [this] { RunInkPathDialog(*this); }});
    m_pTaskView->Attach(m_pParam, m_pDocument,
                        {[this] { return MachineState(); },
                         [this](unsigned id) { ShowStatusMessage(id); },
                         [this] { OnPrintStart(); }});
    connect(m_pPreviewView, &CStelmarView::PreviewLayerChanged, m_pTaskView,
            [this] { m_pTaskView->ShowTaskPreview(m_pTaskView->SelectedRow()); });
    WireTaskDialogs();
    m_pTaskView->LoadTasks();
}
