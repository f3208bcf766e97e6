/*
 * Builds the task list's paths under the program folder and does its clean-up on disk. Removal is
 * best effort: failures are swallowed and not reported to the caller.
 */
#include "tasks/TaskFolders.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/ProgramFolder.h"

namespace TaskFolders {

std::string WorksFolder() { return platform::ProgramPath("Works"); }

std::string GroupsFolder() { return platform::ProgramPath("Works/Groups"); }

std::string TaskListPath() { return platform::ResolvePath(WorksFolder(), "Tasks.dat"); }

void MakeTaskFolders() {
    platform::MakeFolder(WorksFolder());
    platform::MakeFolder(GroupsFolder());
}

void ClearWorksFolder(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    // A folder that is missing or cannot be opened sets ec, and the loop then never runs.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        // A separate error code, so one entry that cannot be removed does not end the loop for the
        // rest.
        std::error_code removeError;
        std::filesystem::remove_all(it->path(), removeError);
    }
}

void DeleteTaskPreviews(const TaskItem& task) {
    const std::string& preview = task.m_strPreviewPath;
    if (preview.empty()) return;
    ::unlink(preview.c_str());
    if (preview.size() > 4) {
        ::unlink(PreviewCompanionPath(preview, kWhitePreviewSuffix).c_str());
        ::unlink(PreviewCompanionPath(preview, kOriginalPreviewSuffix).c_str());
    }
}

}  // namespace TaskFolders
