#pragma once

// The program's main window and its operation centre. It builds the menus,
// toolbars, status bar, shortcut bar, docking bars and views; it owns the
// machine side (MachineControl: the board object, the machine state and the
// operation gate, the board status thread, the maintenance routines) and
// runs, on the user-interface thread, the frame commands that worker threads
// post to it.
//
// In the window registry it carries the property "ST Printer" = 1 that marks
// the running program: a second start finds it there and asks it to come to
// the front, and the printer-driver plug-in finds it by its title.
//
// Threads meet the window only through PostFrameCommand / SendFrameCommand
// and the state display; a worker thread never touches a widget.

#include <QMainWindow>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/WindowRegistry.h"
#include "platform/WindowRegistryEntry.h"
#include "shell/FrameCommands.h"
#include "shell/MachineControl.h"
#include "shell/TestPrintCommands.h"

class CGlobalParam;
class PrintRoad;
class PrintRoadTasks;
class CVornDeviceInterface;
class CMultipleTaskDlg;
class FrameJog;
class FrameLayerPrintHost;
class CStateView;
class MainDialogFrame;
class TaskViewGroupHost;
struct TaskItem;
class CTaskView;
class CStelmarView;
class CStelmarDoc;
class CMyCoolBar;
class COutlookBar;
class UvIdleTimer;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QToolBar;

class CMainFrame : public QMainWindow, public MachineStateDisplay, public FrameCommandSink {
    Q_OBJECT

public:
    using MessageHandler = std::function<int64_t(const platform::WindowMessage&)>;
    using DeviceFactory = std::function<std::unique_ptr<CVornDeviceInterface>()>;

    CMainFrame();
    ~CMainFrame() override;

    // Creates the bars, views, the board object and the threads; 0, or -1
    // when a bar cannot be created.
    int OnCreate();
    // Tests give the board object the frame creates instead of the one the
    // board type names; set before OnCreate.
    void SetDeviceFactory(DeviceFactory factory) { m_deviceFactory = std::move(factory); }

    // Binds a registered message ("VORNMESSAGE", ...) to its handler; the
    // handler runs on the UI thread and its result goes back to the sender.
    void SetMessageHandler(std::string_view registeredName, MessageHandler handler);

    // What other processes see of this window; null when the registry could
    // not be opened (the program then runs without single-instance check).
    const platform::WindowRegistryEntry* RegistryEntry() const { return m_pRegistryEntry.get(); }

    // ---- machine state and gate --------------------------------------------
    MachineControl& Machine() { return *m_pMachine; }
    TestPrintCommands& TestPrints() { return *m_pTestPrints; }
    CVornDeviceInterface* Device() const { return m_pMachine ? m_pMachine->Device() : nullptr; }
    uint8_t MachineState() const { return m_pMachine ? m_pMachine->MachineState() : 0; }
    bool TryEnterOperation(uint8_t op) { return m_pMachine->TryEnterOperation(op); }
    bool IsOperationAllowed(uint8_t op) { return m_pMachine->IsOperationAllowed(op); }
    void SetPrinterState(uint16_t textId) { m_pMachine->SetPrinterState(textId); }
    uint16_t GetStateTextId() const { return m_pMachine ? m_pMachine->GetStateTextId() : 0; }
    void ShowStatusMessage(unsigned stringId) override;
    void OnStateTextChanged(uint16_t textId) override;

    // ---- frame commands -----------------------------------------------------
    // Queued for the user-interface thread; callable from any thread.
    void PostFrameCommand(int code, intptr_t arg) override;
    // Runs the command on the user-interface thread and waits for it; for
    // worker threads (a path argument stays the caller's until it returns).
    // -1 when the window went away first.
    int SendFrameCommand(int code, intptr_t arg);
    // 0, or for the file commands a FrameOpenResult; -1 while the window
    // closes (the command was not carried out).
    int OnFrameCommand(int code, intptr_t arg);
    // Frame command 1428. Posted (the board's start key) it is the
    // operator's start; sent, by a thread that waits for the answer (the
    // hot folder) with the PrintRequest of its task, it answers
    // FRAMEPRINT_BUSY while a print still ends.
    int PrintCommand(bool sent, intptr_t request);
    void ShowAlarm(int code);
    // A notification of the shortcut bar: 1 item clicked, 5 folder changed.
    int OnShortcutNotify(int notification, int index);

    // ---- print road -----------------------------------------------------------
    // The task list the print road prints from; set before OnCreate (the
    // frame prints from its task list view otherwise).
    void SetPrintTasks(PrintRoadTasks* tasks) { m_pPrintTasks = tasks; }
    PrintRoadTasks* PrintTasks() const { return m_pPrintTasks; }
    PrintRoad* Road() const { return m_pPrintRoad.get(); }
    // Before a test print: door, flash position, then the gate for op.
    bool TryEnterTestPrint(uint8_t op);
    // Runs the action on the user-interface thread and waits for it.
    void RunOnUiThread(const std::function<void()>& action);
    // A status-bar text that belongs to a print (why a queue job did not
    // print): it shows until its time is up (timeoutMs 0: none) or the next
    // print starts, whichever comes first. User-interface thread.
    void ShowPrintStatusText(const QString& text, int timeoutMs = 0);
    void ClearPrintStatusText();

    // ---- commands -------------------------------------------------------------
    void OnPrintStart();
    // Frame command 1451: the selected group task's members as one job.
    void StartBatchPrint();
    void OnFlashSpray() { m_pMachine->OnFlashSpray(); }
    void OnCleanReturn() { m_pMachine->OnCleanReturn(); }
    void OnAutoClean() { m_pMachine->OnAutoClean(); }
    void OnAutoCleanStop() { m_pMachine->OnAutoCleanStop(); }
    void OnPrintPause() { m_pMachine->OnPrintPause(); }
    void OnPrintContinue() { m_pMachine->OnPrintContinue(); }
    bool OnPrintCancel() { return m_pMachine->OnPrintCancel(); }
    int OnPrintReset() { return m_pMachine->OnPrintReset(); }
    void ShowInkLevels();
    void ShowInkLevels2();
    void SelectStation1();
    void SelectStation2();
    void OnCarriageUp();
    void OnAppAbout();

    // The command's action (menus, toolbars, accelerators); null for none.
    QAction* Action(int commandId) const;

    // ---- views and bars ---------------------------------------------------------
    CStateView* m_pStateView = nullptr;
    CTaskView* m_pTaskView = nullptr;
    CStelmarView* m_pPreviewView = nullptr;
    CStelmarDoc* GetActiveDocument() const { return m_pDocument; }
    COutlookBar* ShortcutBar() const { return m_pShortcutBar; }
    const std::vector<CMyCoolBar*>& CoolBars() const { return m_coolBars; }
    QToolBar* ToolBar(int index) const { return m_toolBars[static_cast<size_t>(index)]; }
    QCheckBox* ToolbarCheckBox(int commandId) const;
    // The toolbar's boxes, their enables and the carriage edit from the
    // store (at start and after a settings sheet read it again).
    void SetToolbarChecks();
    // The first docking bar (in creation order) whose window id this is; the
    // View menu's bar items act on it. Null when there is none.
    CMyCoolBar* ControlBar(int windowId) const;
    static QString CoolBarCaption(int id);
    void RetitleCoolBars();
    // The bar a View menu item other than the left bar's shows or hides:
    // the control pane, the setup tabs, the shortcut bar.
    CMyCoolBar* HiddenBar(int commandId) const;
    // None: the View menu's items are the bars' one switch.
    QMenu* createPopupMenu() override;
    // The status bar's field that shows the machine state in its colour;
    // hovering a menu does not clear it.
    QLabel* StateField() const { return m_pStateField; }
    // The status bar's left pane when no menu prompt covers it: the state.
    QLabel* MessageField() const { return m_pMessageField; }
    // The running job's progress (time left, done and area, speed), whole
    // in one line; hidden while no job reports one.
    QLabel* ProgressField() const { return m_pProgressField; }
    // Shown while the last print's thread still runs its final steps (the
    // state already reads ready): no print starts until it goes.
    QLabel* FinalStepsField() const { return m_pFinalStepsField; }
    // What the program knows of a board that does not answer: its own
    // queries, or the return from the flash position, unanswered past
    // their usual time; hidden while the board answers.
    QLabel* BoardField() const { return m_pBoardField; }
    // The close's refusal in the state: what the operator does first.
    static QString CloseRefusalText(uint8_t state);
    // What a close asked for inside a box or a wait waits for, as things
    // stand now: the open message, the print under way, or the running step.
    QString DeferredCloseText() const;
    // A close asked for inside a box or a wait, taken once it is over.
    bool CloseDeferred() const { return m_bCloseDeferred; }
    void ShowJobProgress(const QString& text);

    // ---- command table, jog, language, calibration files, help -----------------
    // Runs the command's action as its menu item would: nothing when it has
    // none or its rule disables it now.
    bool TriggerCommand(int commandId);
    // Whether the command has an action (a command without one stays disabled).
    bool HasCommandAction(int commandId) const { return m_handledCommands.count(commandId) != 0; }
    // Applies the enable and check rules to every command.
    void ApplyCommandRules();
    bool CarriageUpReady() const { return m_pMachine && m_pMachine->m_bCarriageUpReady != 0; }
    FrameJog& Jog() { return *m_pJog; }
    // 2052 Chinese, 1033 English, 1055 Turkish; rebuilds every text shown.
    bool SwitchLanguage(int languageId);
    void OnExportCalibration();
    void OnImportCalibration();
    void OnHelpTopics();
    // The help file of the language in use, the folders it is looked for in
    // (the program folder, then the installed one) and where it was found
    // (empty when in none).
    std::string HelpFileName() const;
    static std::vector<std::string> HelpFileFolders();
    std::string HelpFilePath() const;
    // Where the calibration file is copied to or from: a file chooser
    // (save or open) that tests replace; empty for cancelled.
    using FileChooser = std::function<std::string(bool save, const std::string& initial)>;
    void SetFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
    // How a document is shown to the operator (the desktop's viewer); tests replace it.
    using DocumentOpener = std::function<bool(const std::string& path)>;
    void SetDocumentOpener(DocumentOpener opener) { m_documentOpener = std::move(opener); }
    // The calibration workbench is made anew after its texts or data changed;
    // its owner sets how.
    void SetCalibrationWorkbenchMaker(std::function<void()> maker) { m_workbenchMaker = std::move(maker); }
    void RecreateCalibrationWorkbench() {
        if (m_workbenchMaker) m_workbenchMaker();
    }

    CGlobalParam* m_pParam = nullptr;
    int m_nShortcutFolder = 0;
    int m_nPreviewMode = 0;

    // The close message's text while an operation runs that ends by itself
    // (or by Reset alone): the operator waits for it.
    static constexpr const char* kCloseRefused = QT_TRANSLATE_NOOP(
        "CMainFrame",
        "请先结束当前工作任务再退出本程序：请等当前工作结束、状态显示“就绪”后再退出。主板一直不应答时，请选择“打印 > 复位”（Ctrl+R）。");
    // ... and while a print runs that the operator can cancel.
    static constexpr const char* kCloseRefusedPrinting = QT_TRANSLATE_NOOP(
        "CMainFrame",
        "正在打印：请选择“打印 > 取消”结束打印，或等打印结束，状态显示“就绪”后再退出本程序。");
    // A close asked for while a message is open or a routine waits.
    static constexpr const char* kCloseDeferred =
        QT_TRANSLATE_NOOP("CMainFrame", "窗口将在打开的消息被回答（或正在运行的步骤结束）后关闭。");
    // ... while no message is open and a print is under way (a print queue's
    // job is taken in, a print thread runs).
    static constexpr const char* kCloseDeferredPrint = QT_TRANSLATE_NOOP(
        "CMainFrame", "正在打印：窗口将在打印结束后关闭（选择“打印 > 取消”可提前结束打印）。");
    // ... while no message is open and no print runs: a step waits for the board.
    static constexpr const char* kCloseDeferredStep =
        QT_TRANSLATE_NOOP("CMainFrame", "窗口将在正在运行的步骤结束后关闭。");
    static constexpr const char* kFinalStepsText = QT_TRANSLATE_NOOP("CMainFrame", "上一次打印：正在执行收尾步骤");

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Creation, in the order OnCreate runs it.
    void CreateMenus();
    void AdjustMenus();
    bool CreateToolBars();
    void CreateStatusBar();
    void CreateToolbarControls();
    void InitShortcutBar();
    bool CreateDockingBars();
    // The document, the preview view and the task list work together; the
    // task list reads "Tasks.dat".
    void AttachTaskViews();
    void InitMachine();
    void InitPrintRoad();
    // The task list view's loop window starts the road's loop and queue
    // prints.
    void WireLoopPrints();
    // The layered print reaches the frame through its host.
    void WireLayerPrint();
    // The task list's context menu opens the special jobs' dialogs.
    void WireTaskDialogs();
    void OpenGroupProperties(TaskItem& task);
    void StartTimers();

    // The frame's own half of closing: false when refused (or deferred).
    bool OnClose();
    // Runs what waits for the window's own loop: a close asked for inside
    // a box or a wait, the pending print start.
    void RunDeferred();
    // A print thread runs or a print queue's job is taken in.
    bool PrintUnderWay() const;
    // The print road's state on the bars: the final steps' field.
    void ShowPrintRoadState();
    // The board field follows the machine's word on the board.
    void ShowBoardAnswer();
    void RefreshStateText();
    void UpdateCommandStates();
    void UpdateViewChecks();
    void ToggleBar(QWidget* bar);
    void OnCheckBoxClicked(int commandId);

    // Command table, jog and language (grouped so they merge as one block).
    std::vector<std::pair<int, std::function<void()>>> FrameMenuCommands();
    void RebuildMenus();
    void SetButtonCaption(QAction* action);
    void RelabelToolbarControls();
    void RetranslateUi();
    bool SwitchLanguageModule(int languageId);
    void WireJogButtons();
    bool eventFilter(QObject* watched, QEvent* event) override;

    int64_t OnWindowMessage(const platform::WindowMessage& message);
    int64_t OnShowWindowRequest(platform::ShowState state);
    void ReportShowState();

    std::unique_ptr<platform::WindowRegistryEntry> m_pRegistryEntry;
    std::map<uint32_t, MessageHandler> m_messageHandlers;

    std::unique_ptr<MachineControl> m_pMachine;
    std::unique_ptr<PrintRoadTasks> m_pOwnTasks;
    PrintRoadTasks* m_pPrintTasks = nullptr;
    std::unique_ptr<PrintRoad> m_pPrintRoad;
    // The test-print commands and their worker; ends before the machine.
    std::unique_ptr<TestPrintCommands> m_pTestPrints;
    std::unique_ptr<UvIdleTimer> m_pUvIdleTimer;
    DeviceFactory m_deviceFactory;
    CStelmarDoc* m_pDocument = nullptr;
    COutlookBar* m_pShortcutBar = nullptr;
    std::vector<CMyCoolBar*> m_coolBars;
    std::vector<QToolBar*> m_toolBars;
    std::map<int, QAction*> m_actions;
    std::map<int, QCheckBox*> m_checkBoxes;
    QLineEdit* m_editCarriageUp = nullptr;
    QLabel* m_pStateField = nullptr;
    QLabel* m_pMessageField = nullptr;
    QLabel* m_pProgressField = nullptr;
    QLabel* m_pFinalStepsField = nullptr;
    QLabel* m_pBoardField = nullptr;
    QTimer* m_pUvTimer = nullptr;
    QTimer* m_pPrintTimeTimer = nullptr;
    QTimer* m_pCommandStateTimer = nullptr;
    std::vector<QStringList> m_shortcutTexts;
    std::vector<std::vector<QIcon>> m_shortcutIcons;
    // The task dialogs' frame, and the group task window (made once).
    std::unique_ptr<MainDialogFrame> m_pTaskDialogFrame;
    std::unique_ptr<TaskViewGroupHost> m_pGroupHost;
    std::unique_ptr<CMultipleTaskDlg> m_pGroupDialog;
    std::unique_ptr<FrameJog> m_pJog;
    std::set<int> m_handledCommands;
    FileChooser m_fileChooser;
    DocumentOpener m_documentOpener;
    std::function<void()> m_workbenchMaker;
    // The layered print's way to the frame; the manager is freed first.
    std::unique_ptr<FrameLayerPrintHost> m_pLayerHost;
    std::atomic<bool> m_bClosing{false};
    bool m_bClosed = false;
    bool m_bCloseDeferred = false;
    QString m_printStatusText;  // the status-bar text of ShowPrintStatusText
};
