/*
 * Builds the task grid and runs the tasks' way through it: loaded from the list file, added from a
 * file or a RIP stream, selected, edited in their cells and saved again. Grid row i shows
 * m_tasks[i], while clicks, the selection and the open drop-down count rows from 1, so the code
 * shifts by one between them. An edit goes into the cell first, and ReadRowIntoTask carries it
 * into the task before a save. Programmed cell changes are made under m_bFilling, which keeps
 * OnItemChanged from taking them for typing. The lock guards the list's membership, and work from
 * other threads reaches the grid through OnUiThread.
 */
#include "shell/CTaskView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QShortcut>
#include <QTableWidget>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "config/CGlobalParam.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QueuedCall.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskLoopSetup.h"
#include "shell/PrintStart.h"
#include "tasks/PrintModeChoice.h"
#include "tasks/TaskFolders.h"
#include "tasks/TaskListFile.h"
#include "tasks/TaskTexts.h"
#include "ui/common/ModelListTexts.h"

using namespace TaskRows;

namespace {

using platform::qt::Q;

// These columns are edited by picking from a drop-down that OnGridClick lays over the cell; the
// two copies columns are typed into instead.
bool IsChoiceColumn(int column) {
    return column == ColPrintType || column == ColSpeed || column == ColDirection ||
           column == ColMirror || column == ColInterpolation;
}

}  // namespace

CTaskView::CTaskView(QWidget* parent)
    : QWidget(parent), m_pGrid(new QTableWidget(this)), m_pThumbnailPool(new QThreadPool(this)) {
    // With a single worker thread, jobs given to this pool run one after another.
    m_pThumbnailPool->setMaxThreadCount(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 4);
    layout->addWidget(m_pGrid);
    m_pGrid->setColumnCount(kColumns);
    m_pGrid->setRowCount(0);
    m_pGrid->verticalHeader()->hide();
    m_pGrid->horizontalHeader()->setFixedHeight(30);
    m_pGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_pGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // No click or key opens a cell by itself. OnGridClick decides which cell may be edited and
    // opens it with editItem.
    m_pGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting would move rows without moving the tasks, and row i would no longer show m_tasks[i].
    m_pGrid->setSortingEnabled(false);
    m_pGrid->setDragEnabled(false);
    m_pGrid->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(250,250,250); }"));
    m_pGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_choices = MakeChoices();
    // The grid reports rows from 0, OnGridClick takes them from 1: a click in the first row
    // arrives as 1. Row 0 is left for the heading, whose clicks clear the selection.
    connect(m_pGrid, &QTableWidget::cellClicked, this,
            [this](int r, int c) { OnGridClick(r + 1, c); });
    connect(m_pGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { OnGridClick(0, c); });
    // A double click on the row number or outside the listed tasks clears the selection. Elsewhere
    // only the name of a group task reacts, by opening its properties.
    connect(m_pGrid, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        if (r < 0 || r >= static_cast<int>(m_tasks.size()) || c < 1 || c > 16) {
            OnGridClick(0, 0);
            return;
        }
        if (c == ColName && m_tasks[r]->m_bGroup) RunCommand(ID_TASK_PROPERTIES);
    });
    connect(m_pGrid, &QTableWidget::customContextMenuRequested, this, &CTaskView::OnContextMenu);
    connect(m_pGrid, &QTableWidget::itemChanged, this, &CTaskView::OnItemChanged);
    auto* deleteKey = new QShortcut(QKeySequence::Delete, m_pGrid);
    deleteKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(deleteKey, &QShortcut::activated, this, [this] {
        if (GetSelectedTaskIndex() >= 0) OnDeleteTask();
    });
    auto* timer = new QTimer(this);
    // Print threads only leave their reports of finished members; this timer collects them five
    // times a second in the view's own thread.
    connect(timer, &QTimer::timeout, this, &CTaskView::CountGroupMemberCopies);
    timer->start(200);
    SetupColumns();
}

// The composite worker is waited for first, so that none is still running while the members are
// destroyed. Then the previews of tasks that do not belong to the list file are deleted; saved
// tasks keep theirs.
CTaskView::~CTaskView() {
    m_pThumbnailPool->waitForDone();
    for (const auto& task : m_tasks)
        if (!task->m_bSaved) TaskFolders::DeleteTaskPreviews(*task);
    delete m_pLoopDialog;
}

// The store and the document are borrowed and must outlive their use here. Each call connects to
// the document once more, so attaching the same document twice would add every opened file twice.
// The selection mode and the column widths are set last, when the store is at hand.
void CTaskView::Attach(CGlobalParam* param, CStelmarDoc* document, FrameHooks hooks) {
    m_pParam = param;
    m_pDocument = document;
    m_hooks = std::move(hooks);
    if (m_pDocument)
        // Opened by the operator or by the hot folder, a file's task takes
        // the print type by the one rule of every road a job comes in by.
        connect(m_pDocument, &CStelmarDoc::FileAdded, this,
                [this](const RipPreviewInfo& record, bool) { AddFileTask(record); });
    UpdateSelectionMode();
    SetupColWidth(0);
}

// Without a hook the state is 0, which no test for kStatePrinting matches.
uint8_t CTaskView::MachineState() const { return m_hooks.machineState ? m_hooks.machineState() : 0; }

void CTaskView::StatusMessage(unsigned id) const {
    if (m_hooks.statusMessage) m_hooks.statusMessage(id);
}

// From another thread f has usually not run yet when this returns, so it must hold by value
// whatever it needs and the caller cannot count on its effect.
void CTaskView::OnUiThread(std::function<void()> f) {
    if (QThread::currentThread() == thread())
        f();
    else
        platform::qt::PostQueued(this, std::move(f));
}

// ---- the task list file ---------------------------------------------------

bool CTaskView::LoadTasks() {
    m_nGroupCounter = 0;
    TaskListLoad load = TaskListFile::Load(TaskFolders::TaskListPath());
    // No list file means no saved tasks, so the works folder is emptied and the load counts as a
    // success. With a file that cannot be read whole, the folder is left as it is.
    if (load.file.status == TaskRecordFileRead::Status::Missing) {
        TaskFolders::ClearWorksFolder(TaskFolders::WorksFolder());
        return true;
    }
    if (load.file.status != TaskRecordFileRead::Status::Whole) {
        platform::MessageBox(TaskTexts::Text(164));
        return false;
    }
    // Print-queue jobs' rows and damaged records are not among the tasks read:
    // the saved count is what came back.
    m_nSavedCount = static_cast<int>(load.file.tasks.size());
    m_nGroupCounter = load.groupCounter;
    // Saved under another model, a task's mode index names another mode.
    for (auto& task : load.file.tasks) {
        if (m_pParam) RestorePrintType(*task, *m_pParam);
        AppendTask(std::move(task));
    }
    RenumberRows();
    if (m_nSavedCount == 0) TaskFolders::ClearWorksFolder(TaskFolders::WorksFolder());
    RefreshAllRows();
    // The first row is selected, as a file just opened is: Print prints it
    // without a click, and the preview shows it.
    if (!m_tasks.empty()) {
        SelectTaskRow(1);
        ShowTaskPreview(1);
    }
    // Refused records do not fail the load: the good tasks are already listed when their lines are
    // shown in one message.
    if (!load.refused.empty()) {
        std::string text;
        for (const std::string& line : load.refused) text += line + "\n";
        platform::MessageBox(text, std::string(), platform::MB_ICONWARNING);
    }
    return true;
}

// Saving makes the selected task belong to the list file and reads its row back first. Without a
// selection the file is just written again.
bool CTaskView::SaveTasks() {
    if (m_pSelectedTask) {
        if (!m_pSelectedTask->m_bSaved) {
            ++m_nSavedCount;
            m_pSelectedTask->m_bSaved = 1;
        }
        if (!ReadRowIntoTask(-1)) return false;
    }
    return WriteTaskList();
}

bool CTaskView::WriteTaskList() {
    std::vector<const TaskItem*> tasks;
    // Held until the file is written, because the collected pointers are borrowed from m_tasks and
    // a task taken out meanwhile would leave one dangling.
    std::lock_guard lock(m_mutex);
    for (const auto& task : m_tasks) tasks.push_back(task.get());
    std::string error;
    TaskFolders::MakeTaskFolders();
    return TaskListFile::Save(TaskFolders::TaskListPath(), tasks, &error);
}

bool CTaskView::RewriteTaskFile() {
    bool any = false;
    for (size_t i = 0; i < m_tasks.size(); ++i) {
        if (!m_tasks[i]->m_bSaved) continue;
        ReadRowIntoTask(static_cast<int>(i));
        any = true;
    }
    // With no saved task there is nothing to write, and that counts as success.
    return !any || WriteTaskList();
}

bool CTaskView::SaveAllTasks() {
    for (size_t i = 0; i < m_tasks.size(); ++i) {
        m_tasks[i]->m_bSaved = 1;
        ReadRowIntoTask(static_cast<int>(i));
    }
    // Every flag is set by now, so SaveTasks does not count the selected task again: with three
    // tasks listed the count is 3 and stays 3.
    m_nSavedCount = static_cast<int>(m_tasks.size());
    return SaveTasks();
}

// ---- adding and removing --------------------------------------------------

void CTaskView::AppendTask(std::unique_ptr<TaskItem> task) {
    // The reference is taken before the move. It stays good because only ownership passes to the
    // list, while the task itself stays where it is.
    TaskItem& added = *task;
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    FillTaskRow(added);
}

void CTaskView::AddFileTask(const RipPreviewInfo& record) {
    if (!m_pParam) return;
    TaskFileStatus status;
    status.fullName = record.ripPath;
    // The print start compares the file with what it was when added.
    PrintStart::ReadFileStatus(record.ripPath, status);
    std::unique_ptr<TaskItem> task = MakeFileTask(record, *m_pParam, status);
    AppendTask(std::move(task));
    // The new task is the last one, so the list's size is its row counted from 1, and r - 1 its
    // index.
    const int r = static_cast<int>(m_tasks.size());
    ReadRowIntoTask(r - 1);
    m_pSelectedTask = m_tasks[r - 1].get();
    m_nSelectedRow = r;
    RenumberRows();
    SelectRow(r);
}

// Makes the task of a job that arrives as a stream, takes it as the running task and selects its
// row. It returns false, with nothing changed, when there is no store, the print type is out of
// range or its name holds fewer than two numbers.
bool CTaskView::AddRipTask(const RipFileHeader& header) {
    if (!m_pParam) return false;
    const int type = m_pParam->PrintTypeID;
    if (type < 0 || type >= static_cast<int>(m_pParam->PrintTypeDisplayList.size())) return false;
    std::vector<int32_t> numbers;
    {
        // "720*720(...)" and the model files' "540x720 2PASS": the numbers
        // in the name, whatever stands between them.
        std::string token;
        // The added space closes a number that ends the name. "540x720 2PASS" gives 540, 720 and
        // 2; without the space "600*1200" would give only 600.
        for (char ch : m_pParam->PrintTypeDisplayList[type] + " ") {
            if (ch >= '0' && ch <= '9') {
                token += ch;
                continue;
            }
            if (!token.empty()) numbers.push_back(IntOf(token));
            token.clear();
        }
    }
    // The task's resolution comes from the print type's name: without two
    // numbers there is none to print at, and the job is refused.
    if (numbers.size() < 2) return false;
    auto task = std::make_unique<TaskItem>();
    // A fixed word stands where a file task has its path, since this job has no file of its own.
    task->m_strRipPath = "RIP";
    task->m_nBytesPerRow = header.bytesPerRow;
    task->m_nPlanes = header.planes;
    task->m_nRows = header.rows;
    task->m_nWidthDots = header.usedWidth;
    // A header that gives 0 bits per dot is taken as 1.
    task->m_nBitsPerDot = std::max(header.bitsPerDot, 1);
    ApplyPrintType(*task, *m_pParam, type);
    task->m_nDirectionIndex = m_pParam->Direction;
    task->m_nSpeedIndex = m_pParam->Speed;
    task->m_modeNumbers = numbers;
    // It prints at the print type's resolution; its raster has the one its
    // stream declares, which the print start holds it to.
    task->m_nPrintXDpi = numbers[0];
    task->m_nPrintYDpi = numbers[1];
    task->m_nFileXDpi = header.xDpi;
    task->m_nFileYDpi = header.yDpi;
    TaskItem* added = task.get();
    m_pRunningTask = added;
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    // The row count before the insertion is the new row's index. With two rows listed r is 2, and
    // the job is named "RIP3" and selected as row 3.
    const int r = m_pGrid->rowCount();
    m_pGrid->insertRow(r);
    m_pGrid->setRowHeight(r, 30);
    Row row = FillRow(*added, *m_pParam, m_choices);
    // Set once more after FillRow, which is handed the task itself, so that the size below is
    // reckoned with the numbers from the print type's name.
    added->m_nPrintXDpi = numbers[0];
    added->m_nPrintYDpi = numbers[1];
    row[ColName] = "RIP" + std::to_string(r + 1);
    row[ColSize] = SizeText(CopySizeMm(*added, *m_pParam));
    row[ColFileResolution] = std::to_string(header.xDpi) + " * " + std::to_string(header.yDpi);
    row[ColBitsPerDot].clear();
    row[ColPrinted].clear();
    WriteRow(r, row);
    m_pSelectedTask = added;
    m_nSelectedRow = r + 1;
    RenumberRows();
    // The row and the preview follow the new selection: the preview of the
    // task selected before would pass for this job's.
    SelectRow(m_nSelectedRow);
    ShowTaskPreview(m_nSelectedRow);
    return true;
}

std::shared_ptr<TaskItem> CTaskView::HoldRunningTask() const {
    // Under the lock the task cannot leave the list between being found and being shared.
    std::lock_guard lock(m_mutex);
    TaskItem* running = m_pRunningTask.load();
    if (!running) return nullptr;
    for (const auto& task : m_tasks)
        if (task.get() == running) return task;
    // This pointer is not null but owns nothing: it does not keep the task alive, and its use
    // count is 0.
    return std::shared_ptr<TaskItem>(std::shared_ptr<TaskItem>(), running);
}

void CTaskView::ReleaseRunningTask(const TaskItem* task) {
    TaskItem* expected = const_cast<TaskItem*>(task);
    // Clears the running task only if it is still this one; a print that has started since keeps
    // its own. On a mismatch expected is overwritten, so the code below goes by task.
    m_pRunningTask.compare_exchange_strong(expected, nullptr);
    // Queued behind the print's last cell updates (its status among them):
    // the file must not keep the printing state the pass saves wrote.
    if (task && task->m_bSaved) OnUiThread([this] { RewriteTaskFile(); });
}

// ---- editing cells ----------------------------------------------------------

void CTaskView::RestoreEditCell() {
    // A row of -1 means that no drop-down is open. The edit row counts from 1, the grid's from 0.
    if (m_nEditRow < 1) return;
    m_pGrid->removeCellWidget(m_nEditRow - 1, m_nEditColumn);
    m_nEditRow = m_nEditColumn = -1;
}

// Handles one click in order: close the drop-down, move the selection, show the progress, then
// open the cell for editing. Any step may end the click.
void CTaskView::OnGridClick(int row, int column) {
    RestoreEditCell();
    const int count = static_cast<int>(m_tasks.size());
    // Row 0 is the heading and column 0 the row number; both clear the selection, as does a click
    // past the last task.
    if (row < 1 || row > count || column < 1 || column > 16) {
        m_nSelectedRow = -1;
        m_pSelectedTask = nullptr;
        ShowTaskPreview(-1);
        return;
    }
    // Only a change of row clears the resume mark and loads a group's members; another click in
    // the selected row keeps both. If the members cannot be loaded, the click ends before any
    // editing.
    if (row != m_nSelectedRow) {
        m_nSelectedRow = row;
        m_pSelectedTask = m_tasks[row - 1].get();
        m_pSelectedTask->m_bResume = 0;
        ShowTaskPreview(row);
        if (m_pSelectedTask->m_bGroup && !LoadGroupMembers(m_pSelectedTask, true)) return;
    }
    // During a print the running task's row shows its progress and cannot be opened for editing.
    // Another row sets the shown progress to 0 and goes on to editing. A running task that is not
    // listed has row 0, which equals no clicked row.
    if (MachineState() == kStatePrinting && m_pRunningTask.load() && m_pDocument) {
        if (FindTaskRow(m_pRunningTask.load()) == row) {
            m_pDocument->SetPrintProgress(m_fProgress);
            return;
        }
        m_pDocument->SetPrintProgress(0.0);
    }
    if (!m_pParam) return;
    TaskItem& task = *m_tasks[row - 1];
    if (IsChoiceColumn(column)) {
        if (column == ColInterpolation && !InterpolationSuits(task, *m_pParam)) return;
        std::vector<std::string> choices;
        if (column == ColPrintType) choices = OfferedPrintTypes();
        if (column == ColSpeed) choices = m_pParam->SpeedDisplayList;
        if (column == ColDirection) choices = m_pParam->DirectionList;
        if (column == ColMirror) choices = m_choices.mirror;
        if (column == ColInterpolation) choices = m_choices.interpolation;
        auto* combo = new QComboBox;
        const bool modelList = IsModelListColumn(column);
        // Each entry carries the stored text as its data beside the shown one, which may differ.
        // Finding the current entry and writing the choice back both use the data.
        for (const std::string& choice : choices)
            combo->addItem(modelList ? ModelListTexts::Shown(choice) : Q(choice), Q(choice));
        const QString current = Q(RowTexts(row - 1)[column]);
        // A cell text that is not among the choices gives index -1, and the drop-down opens with
        // nothing chosen.
        combo->setCurrentIndex(combo->findData(current));
        m_pGrid->setCellWidget(row - 1, column, combo);
        m_nEditRow = row;
        m_nEditColumn = column;
        // The activated signal comes only from the operator's pick, even when the same entry is
        // picked again, and not from setting the index in code.
        connect(combo, &QComboBox::activated, this, [this, row, column, combo](int index) {
            const QString text = combo->itemData(index).toString();
            // Put off until control is back in the event loop, because RestoreEditCell removes the
            // very drop-down that is still sending this signal. The text is copied out beforehand.
            QTimer::singleShot(0, this, [this, row, column, text] {
                RestoreEditCell();
                OnCellChoice(row, column, text);
            });
        });
        return;
    }
    // A group's copies cannot be typed in its row. For other tasks the cell becomes editable for
    // this one edit, and OnItemChanged takes the flag away again.
    if ((column == ColVertCopies || column == ColHoriCopies) && !task.m_bGroup) {
        if (QTableWidgetItem* item = m_pGrid->item(row - 1, column)) {
            m_bFilling = true;  // a change of flags is no edit
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            m_bFilling = false;
            m_pGrid->editItem(item);
        }
    }
}

void CTaskView::OnItemChanged(QTableWidgetItem* item) {
    // The grid reports changes made by code in the same way as typed ones; the flag tells them
    // apart.
    if (m_bFilling || !item) return;
    const int column = item->column();
    if (column != ColVertCopies && column != ColHoriCopies) return;
    // Changing the flags sends itemChanged again, so without the guard this method would call
    // itself.
    m_bFilling = true;
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    m_bFilling = false;
    const int index = item->row();
    std::string fault;
    if (index >= 0 && index < static_cast<int>(m_tasks.size())) {
        // Copies the task cannot take: the cell shows the task's own again.
        const TaskItem& task = *m_tasks[index];
        const int kept = column == ColVertCopies ? task.m_nVertCopies : task.m_nHoriCopies;
        fault = TypedCopiesFault(column, item->text().toStdString(), kept);
        if (!fault.empty()) {
            m_bFilling = true;
            SetCell(index, column, std::to_string(kept));
            m_bFilling = false;
        }
    }
    RefreshRow(index);
    // Shown last, when the cell already has the task's own number back: with 3 copies kept, a
    // refused entry reads 3 again behind the message.
    if (!fault.empty()) platform::MessageBox(fault, std::string(), platform::MB_ICONWARNING);
}

// Puts the chosen text into the cell. Only a print type is applied to the task at once, since
// other cells depend on it; the other choices wait in the row until it is read back.
void CTaskView::OnCellChoice(int row, int column, const QString& text) {
    if (row < 1 || row > static_cast<int>(m_tasks.size()) || !m_pParam) return;
    m_bFilling = true;
    SetCell(row - 1, column, text.toStdString());
    m_bFilling = false;
    if (column != ColPrintType) return;
    // A name that is no longer offered gives -1, and the task keeps its print type.
    const int type = OfferedPrintType(text.toStdString());
    if (type < 0) return;
    TaskItem& task = *m_tasks[row - 1];
    ApplyPrintType(task, *m_pParam, type);
    // The cell keeps the chosen print type's name: its resolution alone
    // ("600*1200") would pass for another mode's name.
    m_bFilling = true;
    // The pass count and the size follow from the new print type, so their cells are written anew.
    // A pass index outside the list leaves the pass cell as it was.
    const auto& passes = m_pParam->ToTalPassList;
    if (task.m_nPassIndex >= 0 && task.m_nPassIndex < static_cast<int>(passes.size()))
        SetCell(row - 1, ColPass, std::to_string(IntOf(passes[task.m_nPassIndex])));
    SetCell(row - 1, ColSize, SizeText(CopySizeMm(task, *m_pParam)));
    m_bFilling = false;
    RefreshRow(row - 1);
}

// Needs the store, which OnGridClick checks before calling. An offered mode without a name in the
// list makes at() throw.
std::vector<std::string> CTaskView::OfferedPrintTypes() const {
    std::vector<std::string> names;
    for (const int type : PrintModeChoice::OfferedModes(*m_pParam))
        names.push_back(m_pParam->PrintTypeDisplayList.at(static_cast<size_t>(type)));
    return names;
}

// Compares the stored name exactly, not the shown one. If two offered types share a name, the
// first is taken.
int CTaskView::OfferedPrintType(const std::string& name) const {
    for (const int type : PrintModeChoice::OfferedModes(*m_pParam))
        if (m_pParam->PrintTypeDisplayList.at(static_cast<size_t>(type)) == name) return type;
    return -1;
}
