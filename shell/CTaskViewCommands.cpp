// The task list view's context menu and its commands.

#include <QCoreApplication>
#include <QMenu>
#include <QTableWidget>

#include "config/CGlobalParam.h"
#include "platform/MessageBox.h"
#include "shell/CTaskLoopSetup.h"
#include "shell/CTaskView.h"
#include "shell/FrameGlobals.h"
#include "tasks/TaskTexts.h"

namespace {

// Builds the right-click menu for a row of the task list and carries out the command chosen from
// it. BuildContextMenu adds the whole of kTaskMenu first, then removes or greys entries by printer
// parameters, selection, kind of task and machine state. Each action carries its id and hands it
// to RunCommand. That works on m_pSelectedTask, not on the row that was clicked, which is why a
// single-row menu is given only for the row held in m_nSelectedRow.
struct MenuEntry {
    int id;
    const char* text;
};

// In the menu's order; id 0 is the separator.
constexpr MenuEntry kTaskMenu[] = {
    {CTaskView::ID_TASK_PRINT, "打印"},
    {CTaskView::ID_TASK_CUT_PRINT, "裁切打印"},
    {CTaskView::ID_TASK_RESUME, "续打"},
    {CTaskView::ID_TASK_TWO_LAYER, "复合打印设置"},
    {CTaskView::ID_TASK_LAYERED, "分层打印"},
    {0, nullptr},
    {CTaskView::ID_TASK_DELETE, "删除"},
    {CTaskView::ID_TASK_SAVE, "保存"},
    {CTaskView::ID_TASK_DUPLEX, "双面打印"},
    {CTaskView::ID_TASK_DUPLEX_ADJUST, "双面打印微调"},
    {CTaskView::ID_TASK_LOOP_SETUP, "循环打印设置"},
    {CTaskView::ID_TASK_MERGE, "合并任务"},
    {CTaskView::ID_TASK_PROPERTIES, "属性"},
};

// Null when the entry has already been removed, so Remove and Grey may name entries that an
// earlier rule took out.
QAction* Find(QMenu& menu, int id) {
    for (QAction* action : menu.actions())
        if (action->data().toInt() == id) return action;
    return nullptr;
}

// The action leaves the menu but is not deleted; the menu still owns it and frees it with itself.
void Remove(QMenu& menu, int id) {
    if (QAction* action = Find(menu, id)) menu.removeAction(action);
}

void Grey(QMenu& menu, std::initializer_list<int> ids) {
    for (int id : ids)
        if (QAction* action = Find(menu, id)) action->setEnabled(false);
}

}  // namespace

// The row counts from 1, as m_nSelectedRow does. A null result means that no menu is to be shown.
std::unique_ptr<QMenu> CTaskView::BuildContextMenu(int row) {
    if (!m_pParam) return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    for (const MenuEntry& entry : kTaskMenu) {
        if (!entry.id) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QCoreApplication::translate("CTaskView", entry.text));
        action->setData(entry.id);
        connect(action, &QAction::triggered, this, [this, id = entry.id] { RunCommand(id); });
    }
    const CGlobalParam& p = *m_pParam;
    std::vector<int> selectedRows;
    // Table rows count from 0 and the list's rows from 1: a range from 2 to 4 gives 3, 4 and 5.
    for (const QTableWidgetSelectionRange& range : m_pGrid->selectedRanges())
        for (int r = range.topRow(); r <= range.bottomRow(); ++r) selectedRows.push_back(r + 1);
    // With several rows selected only merging stays enabled, and layered printing where PrintVer
    // is 5.
    if (selectedRows.size() >= 2) {
        if (std::find(selectedRows.begin(), selectedRows.end(), row) == selectedRows.end()) return nullptr;
        if (p.PrintVer != 5) Remove(*menu, ID_TASK_LAYERED);
        Grey(*menu, {ID_TASK_RESUME, ID_TASK_CUT_PRINT, ID_TASK_TWO_LAYER, ID_TASK_DUPLEX_ADJUST,
                     ID_TASK_DELETE, ID_TASK_PRINT, ID_TASK_SAVE, ID_TASK_DUPLEX,
                     ID_TASK_PROPERTIES, ID_TASK_LOOP_SETUP});
        Remove(*menu, ID_TASK_CUT_PRINT);
        return menu;
    }
    // The range check must come before m_tasks is indexed with row - 1 below.
    if (selectedRows.empty() || row < 1 || row > static_cast<int>(m_tasks.size()) ||
        row != m_nSelectedRow)
        return nullptr;
    const TaskItem& task = *m_tasks[row - 1];
    if (p.PrintVer != 5) Remove(*menu, ID_TASK_LAYERED);
    // The same test makes UpdateSelectionMode allow one row only, so there is never a second task
    // to merge with.
    if (p.PrinterSeries != "ZRN" && p.PrintVer != 4) {
        Remove(*menu, ID_TASK_MERGE);
        Remove(*menu, ID_TASK_PROPERTIES);
    }
    if (task.m_bGroup) {
        Grey(*menu, {ID_TASK_CUT_PRINT, ID_TASK_RESUME, ID_TASK_TWO_LAYER, ID_TASK_DUPLEX_ADJUST,
                     ID_TASK_DUPLEX, ID_TASK_MERGE});
        if (p.PrintVer % 2 != 0) Grey(*menu, {ID_TASK_LOOP_SETUP});
    } else {
        Grey(*menu, {ID_TASK_PROPERTIES});
        if (p.PrinterSeries == "ZRN" || p.MultiOriginIfSupport != 1 || p.MultioriginIfInUse != 1)
            Grey(*menu, {ID_TASK_LOOP_SETUP});
    }
    if (task.m_bSaved) Grey(*menu, {ID_TASK_SAVE});
    // Read once, so that the three comparisons judge the same state.
    const uint8_t state = MachineState();
    if (state == 10 || state == 11 || state == 22)
        Grey(*menu, {ID_TASK_PRINT, ID_TASK_RESUME, ID_TASK_TWO_LAYER, ID_TASK_DELETE, ID_TASK_SAVE});
    // Only a file whose name without folder and extension ends in "_rear" gets the fine
    // adjustment: "jobs/card_rear.prn" gives "card_rear" and enables it, "jobs/card.prn" greys it.
    const std::string& path = task.m_strRipPath;
    const size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos) {
        std::string name = path.substr(slash + 1);
        if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
        const bool rear = name.size() >= 5 && name.compare(name.size() - 5, 5, "_rear") == 0;
        if (QAction* action = Find(*menu, ID_TASK_DUPLEX_ADJUST)) action->setEnabled(rear);
    }
    // The special jobs' dialogs that the program does not have stay greyed.
    const std::pair<int, bool> dialogs[] = {
        {ID_TASK_CUT_PRINT, bool(m_dialogs.cutPrint)},
        {ID_TASK_TWO_LAYER, bool(m_dialogs.twoLayer)},
        {ID_TASK_LAYERED, bool(m_dialogs.layeredPrint)},
        {ID_TASK_DUPLEX, bool(m_dialogs.duplexPrint)},
        {ID_TASK_DUPLEX_ADJUST, bool(m_dialogs.duplexAdjust)},
        {ID_TASK_PROPERTIES, bool(m_dialogs.groupProperties)},
    };
    // This has to follow the "_rear" check, which can enable an entry whose dialog is absent.
    for (const auto& [id, present] : dialogs)
        if (!present) Grey(*menu, {id});
    return menu;
}

void CTaskView::OnContextMenu(const QPoint& pos) {
    // Below the last row rowAt gives -1, so row becomes 0 and no menu opens.
    const int row = m_pGrid->rowAt(pos.y()) + 1;
    if (row < 1 || !m_pGrid->itemAt(pos)) return;
    std::unique_ptr<QMenu> menu = BuildContextMenu(row);
    if (!menu) return;
    const QRect cell = m_pGrid->visualItemRect(m_pGrid->itemAt(pos));
    // exec returns only when the menu has closed, and the chosen command runs inside it, so the
    // menu must stay alive until then.
    menu->exec(m_pGrid->viewport()->mapToGlobal(cell.topLeft()));
}

void CTaskView::RunCommand(int command) {
    TaskItem* task = m_pSelectedTask;
    // Does nothing without a selected task or when the dialog was not supplied.
    auto open = [task](const std::function<void(TaskItem&)>& dialog) {
        if (task && dialog) dialog(*task);
    };
    switch (command) {
        case ID_TASK_PRINT:
            if (task) m_pRunningTask = task;
            if (m_hooks.printStart) m_hooks.printStart();
            break;
        case ID_TASK_RESUME:
            if (!task) break;
            // Both flags are set before the print start hook is called. Yes and No both go on to
            // print; the answer only decides m_bPowerLost.
            task->m_bResume = 1;
            task->m_bPowerLost =
                platform::MessageBox(TaskTexts::Text(29), std::string(),
                                     platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
            m_pRunningTask = task;
            if (m_hooks.printStart) m_hooks.printStart();
            break;
        case ID_TASK_CUT_PRINT: open(m_dialogs.cutPrint); break;
        case ID_TASK_TWO_LAYER: open(m_dialogs.twoLayer); break;
        case ID_TASK_LAYERED:
            // Besides checking the selection, this reads the first selected row's cells back into
            // its task before the dialog opens.
            if (GetSelectedTaskIndex() >= 0) open(m_dialogs.layeredPrint);
            break;
        case ID_TASK_DUPLEX: open(m_dialogs.duplexPrint); break;
        case ID_TASK_DUPLEX_ADJUST: open(m_dialogs.duplexAdjust); break;
        case ID_TASK_PROPERTIES: open(m_dialogs.groupProperties); break;
        case ID_TASK_DELETE: OnDeleteTask(); break;
        case ID_TASK_SAVE:
            if (!SaveTasks()) platform::MessageBox(TaskTexts::Text(10));
            break;
        case ID_TASK_LOOP_SETUP: OnLoopPrintSetup(); break;
        case ID_TASK_MERGE: MergeTasks(); break;
        default: break;
    }
}

void CTaskView::OnLoopPrintSetup() {
    if (!m_pParam) return;
    // Made at the first use and kept. The hooks ask the view at each call, so the dialog follows
    // later changes of selection and machine state.
    if (!m_pLoopDialog) {
        m_pLoopDialog = new CTaskLoopSetup(*m_pParam, this);
        m_pLoopDialog->setWindowFlag(Qt::Window);
        CTaskLoopSetup::Hooks hooks;
        hooks.machineState = [this] { return MachineState(); };
        hooks.selectedTask = [this] { return m_pSelectedTask; };
        m_pLoopDialog->SetHooks(hooks);
        if (m_loopHooks) m_loopHooks(*m_pLoopDialog);
    }
    // Reopening the dialog during a loop print must not wipe the counts it is showing.
    if (!g_bLoopPrintRunning) m_pLoopDialog->SetCounters(0, 0, 0);
    m_pLoopDialog->show();
    m_pLoopDialog->raise();
}
