#pragma once

// A print asked for: what it prints and who asked. It is made where the
// start is asked for (the operator's press, a hot-folder file just opened, a
// loop or queue print begun, a layered print's next layer) and carried as
// it is until the window takes it: a start that waits behind the last print
// or a box prints the task it was made for, whatever row is selected by the
// time it is taken. Its task is held weakly: the operator may delete the row
// meanwhile, and then the start is refused with a message that names it.

#include <memory>
#include <string>

struct TaskItem;

struct PrintRequest {
    enum class Asker {
        Operator,    // Print, the task list's print, the board's start key
        Unattended,  // a hot-folder file, a loop or queue print's next copy, a layer
    };
    enum class What {
        Task,   // the task below (a group task: the queue print's member of it)
        Layer,  // the layered print's own task, held by its manager
    };

    Asker asker = Asker::Operator;
    What what = What::Task;
    std::weak_ptr<TaskItem> task;
    // Its job file when it was asked for, to name it once the task is gone.
    std::string name;

    // A start of the task (null: nothing was selected).
    static PrintRequest OfTask(Asker asker, const std::shared_ptr<TaskItem>& task);
    static PrintRequest OfLayer();

    bool Unattended() const { return asker == Asker::Unattended; }
};
