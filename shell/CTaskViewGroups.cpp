// The task list view's group tasks: merging selected tasks into a group with
// its group file and composite previews, loading and saving the members, and
// the copies a queue print finished per member.

#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <QThreadPool>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "config/CGlobalParam.h"
#include "platform/MessageBox.h"
#include "platform/qt/QueuedCall.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/PrintJobChecks.h"
#include "tasks/GroupMerge.h"
#include "tasks/GroupTaskFile.h"
#include "tasks/TaskFolders.h"
#include "tasks/TaskTexts.h"
#include "tasks/UniqueNames.h"

namespace {

// Merges selected tasks into a group task, draws the group's preview from those of its members,
// and keeps the group file in step with the members in memory. MergeTasks appends the group,
// writes its file and reads it back through LoadGroupMembers, which fills m_members.
// CopyGroupMembers gives the print its own copies in m_printList; m_mutex guards the filling of
// both lists. Finished copies are queued under m_doneMutex and added later by
// CountGroupMemberCopies, in memory for the loaded group and in the file for another.
// StartThumbnails redraws the preview on a worker thread.
QImage Nearest(const QImage& source, int width, int height) {
    // A side that was scaled down to 0 becomes 1, because a QImage with an empty side is null and
    // could not be drawn.
    QImage target(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < target.height(); ++y) {
        // Going from 100 source rows to 40, row 39 reads row 97, so the index stays below the
        // source height. The product is taken in 64 bits so that it cannot overflow.
        const int sy = static_cast<int>(static_cast<int64_t>(y) * src.height() / target.height());
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < target.width(); ++x)
            out[x] = in[static_cast<int64_t>(x) * src.width() / target.width()];
    }
    return target;
}

// Separable Gaussian of radius 6 on the grey channel.
QImage Blur(const QImage& image) {
    constexpr int kRadius = 6;
    double weights[2 * kRadius + 1];
    double sum = 0;
    // The divisor 18 is twice the square of a deviation of 3. The outermost weight is exp(-2),
    // about 0.135, before scaling.
    for (int i = -kRadius; i <= kRadius; ++i) sum += weights[i + kRadius] = std::exp(-(i * i) / 18.0);
    // With a sum of 1 an even area keeps its brightness: white stays 255.
    for (double& w : weights) w /= sum;
    const int w = image.width();
    const int h = image.height();
    std::vector<double> grey(static_cast<size_t>(w) * h), pass(grey.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) grey[static_cast<size_t>(y) * w + x] = qGray(image.pixel(x, y));
    auto at = [](const std::vector<double>& v, int w, int x, int y) { return v[static_cast<size_t>(y) * w + x]; };
    // Rows first, then columns over that result: 13 + 13 reads for a pixel instead of 13 * 13.
    // Beyond the border the nearest edge pixel is repeated.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double v = 0;
            for (int i = -kRadius; i <= kRadius; ++i) v += weights[i + kRadius] * at(grey, w, std::clamp(x + i, 0, w - 1), y);
            pass[static_cast<size_t>(y) * w + x] = v;
        }
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double v = 0;
            for (int i = -kRadius; i <= kRadius; ++i) v += weights[i + kRadius] * at(pass, w, x, std::clamp(y + i, 0, h - 1));
            // Adding 0.5 rounds to the nearest grey: 167.6 becomes 168, not 167.
            const int g = static_cast<int>(v + 0.5);
            out.setPixel(x, y, qRgb(g, g, g));
        }
    return out;
}

// The grey rectangle lies 3 pixels further right and down than the picture, so its blurred edge
// shows there as the shadow. A picture of 100 x 80 gives a canvas of 112 x 92, with the picture at
// 3 to 102 across and the rectangle at 6 to 105.
QImage WithShadow(const QImage& picture) {
    QImage canvas(picture.width() + 12, picture.height() + 12, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The block ends this painter before Blur reads the canvas.
        QPainter painter(&canvas);
        painter.fillRect(6, 6, picture.width(), picture.height(), QColor(168, 168, 168));
    }
    QImage shadowed = Blur(canvas);
    QPainter painter(&shadowed);
    painter.drawImage(3, 3, picture);
    return shadowed;
}

// The members' previews stacked, the first at the top, scaled as the group's
// shape asks; null when a preview cannot be read.
QImage Composite(const std::vector<const TaskItem*>& tasks, const TaskItem& group, bool white) {
    auto pathOf = [white](const TaskItem& task) {
        return white ? PreviewCompanionPath(task.m_strPreviewPath, kWhitePreviewSuffix)
                     : task.m_strPreviewPath;
    };
    // The tasks must not be empty. The widest one, the first among equals, sets the scale from
    // dots to preview pixels for all members, so their sizes stay in proportion even when their
    // preview files differ in scale.
    const TaskItem* reference = tasks.front();
    for (const TaskItem* task : tasks)
        if (task->m_nWidthDots > reference->m_nWidthDots) reference = task;
    QImage refImage(QString::fromStdString(pathOf(*reference)));
    // The reference's width and rows are divisors below, so zero has to be turned away here.
    if (refImage.isNull() || reference->m_nWidthDots <= 0 || reference->m_nRows <= 0) return {};
    const int64_t wr = refImage.width(), hr = refImage.height();
    const int64_t dr = reference->m_nWidthDots, rr = reference->m_nRows;
    const int f = static_cast<int>(tasks.size());
    const int g = GroupMerge::CompositeColumns(group.m_nRows, group.m_nWidthDots, f);
    QImage built;
    for (size_t i = 0; i < tasks.size(); ++i) {
        QImage preview(QString::fromStdString(pathOf(*tasks[i])));
        if (preview.isNull()) return {};
        // With a reference of 4000 dots shown in 400 pixels, a member of 2000 dots gets 200.
        // Scaled by g / f, with g = 1 and two tasks, it is drawn 100 pixels wide.
        const int64_t w = tasks[i]->m_nWidthDots * wr / dr;
        const int64_t h = tasks[i]->m_nRows * hr / rr;
        if (i == 0) {
            built = Nearest(preview, static_cast<int>(g * w / f), static_cast<int>(h * g / f));
            continue;
        }
        const QImage next = Nearest(preview, static_cast<int>(w * g / f), static_cast<int>(h * g / f));
        // As wide as the wider of the two; the white fill covers the strip beside the narrower
        // one.
        QImage joined(std::max(built.width(), next.width()), built.height() + next.height(), QImage::Format_RGB32);
        joined.fill(Qt::white);
        QPainter painter(&joined);
        painter.drawImage(0, 0, built);
        painter.drawImage(0, built.height(), next);
        painter.end();
        built = joined;
    }
    return WithShadow(built);
}

}  // namespace

// The result speaks for the normal preview only. A white composite that cannot be made or saved
// does not change it.
bool CTaskView::MakeComposites(const std::vector<const TaskItem*>& tasks, const TaskItem& group,
                               const std::string& previewPath) {
    bool ok = false;
    for (bool white : {false, true}) {
        const QImage composite = Composite(tasks, group, white);
        const std::string path = white ? PreviewCompanionPath(previewPath, kWhitePreviewSuffix) : previewPath;
        if (!composite.isNull() && composite.save(QString::fromStdString(path), "JPG", 90) && !white) ok = true;
    }
    return ok;
}

// Each member gets its own copies of the preview files, with the group's number in the name
// ("_Group0007" for group 7), so that deleting the original task's previews leaves the group's
// alone.
void CTaskView::WriteGroupMembers(TaskItem& group, const std::vector<TaskItem*>& tasks, int number) {
    std::vector<std::unique_ptr<TaskItem>> members;
    const std::string folder = TaskFolders::GroupsFolder();
    for (TaskItem* task : tasks) {
        auto member = GroupMerge::MakeMember(*task);
        char tail[32];
        std::snprintf(tail, sizeof tail, "_Group%04d", number);
        const std::string stem = CStelmarDoc::FileTitle(task->m_strRipPath) + tail;
        member->m_strPreviewPath = UniqueNames::PreviewPath(folder, stem, "jpg");
        std::error_code ec;
        // With an error code copy_file does not throw, so a missing preview or white companion
        // does not stop the merge.
        std::filesystem::copy_file(task->m_strPreviewPath, member->m_strPreviewPath, ec);
        std::filesystem::copy_file(PreviewCompanionPath(task->m_strPreviewPath, kWhitePreviewSuffix),
                                   PreviewCompanionPath(member->m_strPreviewPath, kWhitePreviewSuffix), ec);
        members.push_back(std::move(member));
    }
    std::vector<const TaskItem*> view;
    for (const auto& member : members) view.push_back(member.get());
    // When saving fails, the copied previews and the file go again. LoadGroupMembers, called next
    // by MergeTasks, then finds no file and, unless a print is running, takes the group off the
    // list.
    if (!GroupTaskFile::Save(group.m_strGroupPath, view)) {
        for (const auto& member : members) TaskFolders::DeleteTaskPreviews(*member);
        ::remove(group.m_strGroupPath.c_str());
    }
}

void CTaskView::MergeTasks() {
    if (!m_pParam) return;
    TaskFolders::MakeTaskFolders();
    std::vector<int> rows;
    // Ranges may name a row twice, so duplicates are dropped. Sorting then gives the members the
    // order of the list, whatever the order of selecting.
    for (const QTableWidgetSelectionRange& range : m_pGrid->selectedRanges())
        for (int r = range.topRow(); r <= range.bottomRow(); ++r)
            if (r < static_cast<int>(m_tasks.size()) && std::find(rows.begin(), rows.end(), r) == rows.end())
                rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    if (rows.empty()) return;
    std::vector<TaskItem*> tasks;
    std::vector<const TaskItem*> constTasks;
    for (int r : rows) {
        // Puts the values shown in the cells into the task before the group is made from it.
        ReadRowIntoTask(r);
        tasks.push_back(m_tasks[r].get());
        constTasks.push_back(m_tasks[r].get());
    }
    std::unique_ptr<TaskItem> group = GroupMerge::MakeGroupTask(constTasks);
    if (!group) {
        platform::MessageBox(tr("不支持").toStdString());
        return;
    }
    // The members print in the group's mode, the first task's: a task that
    // mode does not print would be refused halfway through the group.
    if (const std::string fault = PrintJobChecks::GroupMemberFault(*m_pParam, *group, constTasks);
        !fault.empty()) {
        platform::MessageBox(fault, std::string(), platform::MB_ICONWARNING);
        return;
    }
    group->m_strPreviewPath = UniqueNames::PreviewPath(TaskFolders::WorksFolder(), "Group", "jpg");
    MakeComposites(constTasks, *group, group->m_strPreviewPath);
    // Counted up only once the checks have passed; LoadGroupMembers takes it back if the group's
    // file fails.
    const int number = ++m_nGroupCounter;
    const auto [first, second] = UniqueNames::FreshPair(
        TaskFolders::GroupsFolder(), [number] {
            char stem[24];  // room for any int
            std::snprintf(stem, sizeof stem, "Group%04d", number);
            return std::string(stem);
        }(), ".prtm");
    group->m_strRipPath = GroupTaskFile::FileName(number, first, second);
    group->m_strGroupPath = GroupTaskFile::PathOf(group->m_strRipPath);
    // Taken before the move, which leaves group empty.
    TaskItem* added = group.get();
    // The group must be in the list before its file is loaded, because on failure LoadGroupMembers
    // looks up its row to remove it.
    AppendTask(std::move(group));
    RenumberRows();
    WriteGroupMembers(*added, tasks, number);
    SaveAllTasks();
    const int row = static_cast<int>(m_tasks.size());
    m_nSelectedRow = row;
    m_pSelectedTask = added;
    // After false the group may have been taken off the list, so added must not be used any more.
    if (!LoadGroupMembers(added, true)) return;
    SelectRow(row);
    m_pGrid->scrollToBottom();
    ShowTaskPreview(row);
}

// Replaces m_members with the members from the task's file; a null task just empties them. True
// means the group can be used. With remove set, a group whose file fails outside a print also
// leaves the list.
bool CTaskView::LoadGroupMembers(TaskItem* task, bool remove) {
    {
        std::lock_guard lock(m_mutex);
        m_members.clear();
        // A running print works from these copies, so they stay until no task is running.
        if (!m_pRunningTask.load()) m_printList.clear();
    }
    if (!task) return false;
    const bool printing = MachineState() == kStatePrinting;
    std::vector<std::string> refused;
    TaskRecordFileRead read = GroupTaskFile::Load(task->m_strGroupPath, *task, &refused);
    // Stored under another model, a member's mode index names another mode;
    // it prints at its group's resolution whatever its own mode.
    if (m_pParam)
        for (const auto& member : read.tasks) {
            TaskRows::RestorePrintType(*member, *m_pParam);
            member->m_nPrintXDpi = task->m_nPrintXDpi;
            member->m_nPrintYDpi = task->m_nPrintYDpi;
        }
    // During a print a damaged file is accepted with the members that could be read, after a
    // message, and nothing is deleted.
    if (read.status == TaskRecordFileRead::Status::Whole ||
        (printing && read.status != TaskRecordFileRead::Status::Missing)) {
        if (read.status != TaskRecordFileRead::Status::Whole) platform::MessageBox(TaskTexts::Text(164));
        {
            // Held for the handover only, so no thread waits for the mutex while a message box is
            // open.
            std::lock_guard lock(m_mutex);
            m_members = std::move(read.tasks);
        }
        if (!refused.empty()) {
            std::string text;
            for (const std::string& line : refused) text += line + "\n";
            platform::MessageBox(text, std::string(), platform::MB_ICONWARNING);
        }
        return true;
    }
    if (printing) return true;  // missing while printing: loaded, with no members
    if (read.status != TaskRecordFileRead::Status::Missing) {
        platform::MessageBox(TaskTexts::Text(164));
        for (const auto& member : read.tasks) TaskFolders::DeleteTaskPreviews(*member);
        ::remove(task->m_strGroupPath.c_str());
    }
    // The number is given back only if it was the latest. With the counter at 5, losing group 5
    // makes it 4 and the next merge is 5 again; losing group 3 changes nothing, as 4 and 5 may be
    // in use.
    if (task->m_bGroup && GroupTaskFile::GroupNumberOf(task->m_strRipPath) == m_nGroupCounter)
        --m_nGroupCounter;
    if (remove) {
        const int row = FindTaskRow(task);
        if (row > 0) {
            TaskFolders::DeleteTaskPreviews(*task);
            // Read before TakeTaskOut, after which the task may no longer exist.
            const bool wasSaved = task->m_bSaved != 0;
            TakeTaskOut(row - 1);
            if (wasSaved) --m_nSavedCount;
            const int count = static_cast<int>(m_tasks.size());
            // If row 5 of 5 went, row 4 is selected. If the only row went, the result is -1, for
            // which ShowTaskPreview clears the picture and SelectRow does nothing.
            int selected = m_nSelectedRow;
            if (selected > count) selected = count;
            if (selected < 1 || count == 0) selected = -1;
            m_nSelectedRow = selected;
            m_pSelectedTask = selected > 0 ? m_tasks[selected - 1].get() : nullptr;
            if (m_pSelectedTask) m_pSelectedTask->m_bResume = 0;
            ShowTaskPreview(m_nSelectedRow);
            RenumberRows();
            SelectRow(m_nSelectedRow);
            SaveAllTasks();
        }
    }
    return false;
}

// Null stands for the selected task. The members written are those in m_members, so they must
// belong to that task. After a failed save the file is deleted, so no half-written one is loaded
// later.
bool CTaskView::SaveGroupFile(TaskItem* task) {
    if (!task) task = m_pSelectedTask;
    if (!task) return false;
    std::vector<const TaskItem*> members;
    for (const auto& member : m_members) members.push_back(member.get());
    if (GroupTaskFile::Save(task->m_strGroupPath, members)) return true;
    ::remove(task->m_strGroupPath.c_str());
    return false;
}

void CTaskView::CopyGroupMembers() {
    std::lock_guard lock(m_mutex);
    m_printList.clear();
    for (const auto& member : m_members) {
        // Separate items, so that swapping or counting in m_members does not touch what is being
        // printed.
        auto copy = std::make_unique<TaskItem>();
        copy->Assign(*member);
        copy->m_bGroup = 1;
        m_printList.push_back(std::move(copy));
    }
}

// Positions count from 0, and one out of range changes nothing. Only the order in memory changes;
// SaveGroupFile writes it to the file.
void CTaskView::SwapMembers(int a, int b) {
    std::lock_guard lock(m_mutex);
    const int n = static_cast<int>(m_members.size());
    if (a < 0 || b < 0 || a >= n || b >= n) return;
    std::swap(m_members[static_cast<size_t>(a)], m_members[static_cast<size_t>(b)]);
}

// Only queues the report; tasks and files wait for CountGroupMemberCopies. The group is named by
// its path, since the task itself may leave the list before then.
void CTaskView::ReportGroupMemberDone(const std::string& groupPath, int index, int copies) {
    std::lock_guard lock(m_doneMutex);
    m_membersDone.push_back({groupPath, index, copies});
}

void CTaskView::ReportGroupMemberDone(int index, int copies) {
    // With nothing selected the path is empty, and CountGroupMemberCopies drops the report.
    const std::string path = m_pSelectedTask ? m_pSelectedTask->m_strGroupPath : std::string();
    ReportGroupMemberDone(path, index, copies);
}

void CTaskView::CountGroupMemberCopies() {
    std::vector<MemberDone> reports;
    {
        std::lock_guard lock(m_doneMutex);
        // Taking the whole queue at once keeps the lock short: files are read and written without
        // it, and reports that arrive meanwhile wait for the next call.
        reports.swap(m_membersDone);
    }
    bool loadedChanged = false;
    for (const MemberDone& done : reports) {
        if (done.index < 0 || done.copies <= 0 || done.groupPath.empty()) continue;
        const bool loaded = m_pSelectedTask && m_pSelectedTask->m_bGroup &&
                            m_pSelectedTask->m_strGroupPath == done.groupPath;
        if (!loaded) {
            CountInGroupFile(done);
            continue;
        }
        if (done.index >= static_cast<int>(m_members.size())) continue;
        m_members[static_cast<size_t>(done.index)]->m_nPrintedCount += done.copies;
        loadedChanged = true;
    }
    // Saved once after the loop, so three reports for the loaded group cost one write.
    if (loadedChanged) SaveGroupFile(nullptr);
}

void CTaskView::CountInGroupFile(const MemberDone& done) {
    const TaskItem* group = nullptr;
    for (const auto& task : m_tasks)
        if (task->m_bGroup && task->m_strGroupPath == done.groupPath) group = task.get();
    if (!group) return;  // the group left the list meanwhile
    TaskRecordFileRead read = GroupTaskFile::Load(group->m_strGroupPath, *group);
    // Only a file read whole is written back; saving a partial one would lose the members that
    // could not be read.
    if (read.status != TaskRecordFileRead::Status::Whole ||
        done.index >= static_cast<int>(read.tasks.size()))
        return;
    read.tasks[static_cast<size_t>(done.index)]->m_nPrintedCount += done.copies;
    std::vector<const TaskItem*> members;
    for (const auto& member : read.tasks) members.push_back(member.get());
    GroupTaskFile::Save(group->m_strGroupPath, members);
}

void CTaskView::StartThumbnails() {
    // The flag allows one redraw at a time; a request made while one is running is dropped.
    if (!m_pSelectedTask || !m_pSelectedTask->m_bGroup || m_members.empty() || !m_bCompositeAllowed) return;
    m_bCompositeAllowed = false;
    // The worker gets copies: the members may change while it runs.
    auto members = std::make_shared<std::vector<TaskItem>>();
    for (const auto& member : m_members) members->push_back(*member);
    const TaskItem group = *m_pSelectedTask;
    m_pThumbnailPool->start(
        [this, members, group] {
            QThread::currentThread()->setPriority(QThread::LowestPriority);
            std::vector<const TaskItem*> tasks;
            for (const TaskItem& member : *members) tasks.push_back(&member);
            const QImage composite = Composite(tasks, group, false);
            if (!composite.isNull())
                composite.save(QString::fromStdString(group.m_strPreviewPath), "JPG", 90);
            // Posted even when no composite could be made; otherwise the flag would stay false and
            // no further redraw could start.
            platform::qt::PostQueued(this, [this] {
                m_bCompositeAllowed = true;
                emit ThumbnailsDone();
            });
        });
}
