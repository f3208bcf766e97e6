// What a print thread hands to the task list for its task (the printed
// copies, the status, the copies, the time left) reaches that task or
// nobody: a task deleted while the hand-over waits, its address taken by a
// new task meanwhile, leaves the new task as it was made.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AddressReuse.h"
#include "TaskViewFixture.h"
#include "platform/qt/QueuedCall.h"
#include "shell/TaskViewPrintTasks.h"
#include "tasks/TaskRows.h"

namespace {

using namespace TaskRows;

struct PrintHandOver {
    const char* name;
    std::function<void(TaskViewPrintTasks&, TaskItem*)> handOver;
};

const PrintHandOver kHandOvers[] = {
    {"printed copies", [](TaskViewPrintTasks& list, TaskItem* task) { list.CountPrintedCopies(task, 2); }},
    {"status", [](TaskViewPrintTasks& list, TaskItem* task) { list.SetStatusCell(task, TaskItem::kStatusQueueJobEnded); }},
    {"copies count", [](TaskViewPrintTasks& list, TaskItem* task) { list.SetCopiesCount(task, 7); }},
    {"copies cell", [](TaskViewPrintTasks& list, TaskItem* task) { list.SetCopiesCell(task, "7(3)"); }},
    {"time left", [](TaskViewPrintTasks& list, TaskItem*) { list.SetRemainingTimeCell("00: 01: 02"); }},
};

class TaskViewPostIdentity : public TaskViewTest {
protected:
    // The task of the row as the list holds it and as its row shows it.
    std::vector<std::string> Shown(int row) const {
        const TaskItem& task = *tasks->Tasks()[static_cast<size_t>(row - 1)];
        std::vector<std::string> shown{std::to_string(task.m_nPrintedCount), std::to_string(task.m_nStatusId),
                                       std::to_string(task.m_nVertCopies)};
        for (int c = 0; c < kColumns; ++c) shown.push_back(Cell(row, c));
        return shown;
    }
    // The hand-over from a print thread of its own, and once that thread
    // ended, a mark queued behind it: when the mark has run, so has it.
    void HandOverFromAPrint(const PrintHandOver& c, TaskViewPrintTasks& list, TaskItem* task, bool& ran) {
        ran = false;
        std::thread print([&] {
            c.handOver(list, task);
            platform::qt::PostQueued(tasks.get(), [&ran] { ran = true; });
        });
        print.join();
    }
};

TEST_F(TaskViewPostIdentity, AHandOverReachesItsOwnTaskNeverANewOneMadeWhereItWas) {
    TaskViewPrintTasks list(*tasks, document.get(), {});
    const std::string printedJob = Job("printed.prt");
    for (const PrintHandOver& c : kHandOvers) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(document->AddRipFile(printedJob, false));
        const int row = static_cast<int>(tasks->Tasks().size());
        // The print holds its task from its start on.
        std::shared_ptr<TaskItem> held = tasks->Tasks().back();
        TaskItem* printed = held.get();
        const auto where = reinterpret_cast<std::uintptr_t>(printed);
        tasks->SetRunningTask(printed);
        bool ran = false;
        HandOverFromAPrint(c, list, printed, ran);
        {
            // Before the hand-over runs: the operator deletes the task, the
            // print ends and lets it go, and a queue job's task is made where
            // it was (a file's task would show its preview's progress, and
            // the hand-over would run inside).
            stelmar_test::AddressReuse reuse(printed, sizeof(TaskItem));
            tasks->RemoveTask(row, false);
            held.reset();
            ASSERT_TRUE(tasks->AddRipTask(SmallHeader(4, 64, 16, 720)));
            ASSERT_TRUE(reuse.Reused());
        }
        ASSERT_EQ(static_cast<int>(tasks->Tasks().size()), row);
        TaskItem* made = tasks->Tasks().back().get();
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(made), where) << "the new task sits where the deleted one was";
        ASSERT_FALSE(ran) << "the hand-over waited";
        const std::vector<std::string> asMade = Shown(row);
        ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return ran; }));
        EXPECT_EQ(Shown(row), asMade) << "the deleted task's hand-over reached the new task";

        // The same hand-over for a task that is listed reaches it.
        tasks->SetRunningTask(made);
        HandOverFromAPrint(c, list, made, ran);
        ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return ran; }));
        EXPECT_NE(Shown(row), asMade);
        tasks->SetRunningTask(nullptr);
        tasks->RemoveTask(row, false);
    }
}

}  // namespace
