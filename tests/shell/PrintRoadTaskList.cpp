/*
 * Keeps the list of print jobs in memory, along with the selected row, the running job and the
 * progress, copies and remaining-time values. A job enters by having its raster file's header read
 * into a new item, which is then appended and selected. One mutex guards the list and the values
 * beside it, since print threads and the caller's side both use them. Items are shared-owned, so a
 * holder can keep one alive after its row is removed, while raw pointers give no such hold.
 */
#include "PrintRoadTaskList.h"

#include <cstdlib>

#include "config/CGlobalParam.h"
#include "engine/load/RipRasterFile.h"
#include "shell/PrintStart.h"

namespace {
// Status column texts: printed, not printed.
constexpr int kStatusDone = 186;
constexpr int kStatusWaiting = 187;
}  // namespace

// Fills the item straight from the file header and touches no list state, so it needs no lock. On
// failure the item may already be partly filled, so callers should discard it.
bool PrintRoadTaskList::MakeTask(const std::string& path, TaskItem& task) {
    RipRasterFile file;
    if (!file.Open(path)) return false;
    const RipFileHeader& h = file.Header();
    task.m_strRipPath = path;
    task.m_nPlanes = h.planes;
    task.m_nRows = h.rows;
    task.m_nBytesPerRow = h.bytesPerRow;
    task.m_nWidthDots = h.usedWidth;
    task.m_nBitsPerDot = h.BitsPerDot();
    task.m_nPrintXDpi = task.m_nFileXDpi = h.xDpi;
    task.m_nPrintYDpi = task.m_nFileYDpi = h.yDpi;
    // The store's first print mode (the task list proper lets the operator
    // choose): its resolution and pass count.
    if (CGlobalParam* p = CGlobalParam::GetInstance()) {
        int resolution = 0, pass = 0, third = 0;
        if (p->ParsePrintModeEntry(0, resolution, pass, third)) {
            task.m_nResolutionIndex = resolution;
            task.m_nPassIndex = pass;
            // The index comes from a stored setting and may lie outside the pass list; then
            // m_nPassIndex is still set but m_nPassValue keeps its earlier value.
            if (pass >= 0 && pass < static_cast<int>(p->ToTalPassList.size()))
                task.m_nPassValue = std::atoi(p->ToTalPassList[static_cast<size_t>(pass)].c_str());
        }
    }
    // The file's status as of now is stored with the task, so that a print start can tell when the
    // file changed after it was added.
    return PrintStart::ReadFileStatus(path, task.m_fileStatus);
}

int PrintRoadTaskList::GetSelectedTaskIndex() {
    std::lock_guard lock(m_mutex);
    return m_selected;
}

// The pointer is borrowed: RemoveTask may destroy the item unless someone holds it through
// ShareTask or HoldRunningTask.
TaskItem* PrintRoadTaskList::Task(int row) {
    std::lock_guard lock(m_mutex);
    return row >= 0 && row < static_cast<int>(m_tasks.size()) ? m_tasks[row].get() : nullptr;
}

std::shared_ptr<TaskItem> PrintRoadTaskList::ShareTask(int row) {
    std::lock_guard lock(m_mutex);
    return row >= 0 && row < static_cast<int>(m_tasks.size()) ? m_tasks[row] : nullptr;
}

// Compares addresses only and never reads through the pointer.
int PrintRoadTaskList::RowOf(const TaskItem* task) {
    std::lock_guard lock(m_mutex);
    for (size_t i = 0; i < m_tasks.size(); ++i)
        if (m_tasks[i].get() == task) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<TaskItem> PrintRoadTaskList::ShareTaskOfFile(const std::string& path) {
    std::lock_guard lock(m_mutex);
    for (const auto& task : m_tasks)
        if (task->m_strRipPath == path) return task;
    return nullptr;
}

void PrintRoadTaskList::SelectTaskRow(int row) {
    std::lock_guard lock(m_mutex);
    // Grid rows count the header row.
    if (row >= 1 && row <= static_cast<int>(m_tasks.size())) m_selected = row - 1;
}

TaskItem* PrintRoadTaskList::RunningTask() {
    std::lock_guard lock(m_mutex);
    return m_running;
}

void PrintRoadTaskList::SetRunningTask(TaskItem* task) {
    std::lock_guard lock(m_mutex);
    m_running = task;
}

std::shared_ptr<TaskItem> PrintRoadTaskList::HoldRunningTask() {
    std::lock_guard lock(m_mutex);
    for (const auto& task : m_tasks)
        if (task.get() == m_running) return task;
    // The running task is not in the list, or there is none. This aliasing pointer has an empty
    // owner, so it carries the address without keeping the object alive or deleting it.
    return std::shared_ptr<TaskItem>(std::shared_ptr<TaskItem>(), m_running);
}

void PrintRoadTaskList::ReleaseRunningTask(const TaskItem* task) {
    std::lock_guard lock(m_mutex);
    // Clears only if this task is still the running one, so a late release cannot wipe out a newer
    // job's entry.
    if (m_running == task) m_running = nullptr;
}

void PrintRoadTaskList::RemoveTask(int row) {
    std::lock_guard lock(m_mutex);
    if (row < 0 || row >= static_cast<int>(m_tasks.size())) return;
    // Must come before the erase, which may free the item and leave m_running dangling.
    if (m_running == m_tasks[static_cast<size_t>(row)].get()) m_running = nullptr;
    m_tasks.erase(m_tasks.begin() + row);
    // Keeps the index inside the shortened list; removing the only task gives 0 - 1 = -1, for
    // which Task returns null.
    if (m_selected >= static_cast<int>(m_tasks.size())) m_selected = static_cast<int>(m_tasks.size()) - 1;
}

void PrintRoadTaskList::SetCopiesCount(TaskItem* task, int count) {
    std::lock_guard lock(m_mutex);
    if (!task) return;
    task->m_nPrintedCount = count;
    task->m_nStatusId = kStatusDone;
}

bool PrintRoadTaskList::HasTaskFile(const std::string& path) {
    std::lock_guard lock(m_mutex);
    for (const auto& task : m_tasks)
        if (task->m_strRipPath == path) return true;
    return false;
}

bool PrintRoadTaskList::AddTaskFile(const std::string& path, bool /*automatic*/) {
    auto task = std::make_unique<TaskItem>();
    if (!MakeTask(path, *task)) return false;
    // Locked only now, so reading the file does not hold up other threads.
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
    m_selected = static_cast<int>(m_tasks.size()) - 1;
    return true;
}

// Marks every row with this path, as the same file can be added more than once; ShareTaskOfFile
// returns just the first.
void PrintRoadTaskList::MarkTaskFile(const std::string& path, bool done) {
    std::lock_guard lock(m_mutex);
    for (const auto& task : m_tasks)
        if (task->m_strRipPath == path) task->m_nStatusId = done ? kStatusDone : kStatusWaiting;
}

void PrintRoadTaskList::SetRemainingTimeCell(const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_remaining = text;
}

void PrintRoadTaskList::SetPrintProgress(double fraction, unsigned char testFlag) {
    // A test print leaves the last job's progress as it was.
    if (testFlag) return;
    std::lock_guard lock(m_mutex);
    m_progress = fraction;
}

void PrintRoadTaskList::SetCopiesCell(TaskItem*, const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_copies = text;
}

bool PrintRoadTaskList::SetResumePoint(int first, int second) {
    std::lock_guard lock(m_mutex);
    // The point is stored in the running task itself, so with none running nothing is kept and the
    // caller gets false.
    if (!m_running) return false;
    m_running->m_nResumePass = first;
    m_running->m_nResumePosition = second;
    return true;
}

double PrintRoadTaskList::Progress() const {
    std::lock_guard lock(m_mutex);
    return m_progress;
}

std::string PrintRoadTaskList::CopiesText() const {
    std::lock_guard lock(m_mutex);
    return m_copies;
}

size_t PrintRoadTaskList::Count() const {
    std::lock_guard lock(m_mutex);
    return m_tasks.size();
}

void PrintRoadTaskList::ReportGroupMemberDone(const std::string& groupPath, int index, int copies) {
    std::lock_guard lock(m_mutex);
    m_membersDone.push_back({groupPath, index, copies});
}

std::vector<PrintRoadTaskList::MemberDone> PrintRoadTaskList::MembersDone() const {
    std::lock_guard lock(m_mutex);
    return m_membersDone;
}
