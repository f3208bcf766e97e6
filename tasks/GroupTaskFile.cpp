/*
 * Names group files and moves their members to and from disk through TaskRecordFile. Load first
 * drops the records that TaskRows faults, then sets on the remaining members what depends on
 * belonging to this group.
 */
#include "tasks/GroupTaskFile.h"

#include <cstdio>

#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "tasks/TaskFolders.h"
#include "tasks/TaskRows.h"
#include "tasks/TaskTexts.h"

namespace GroupTaskFile {

namespace {
constexpr std::string_view kExtension = "prtm";
constexpr size_t kNumberStart = 5;  // after "Group"
constexpr size_t kNumberDigits = 4;
// Path, place in the file, the member's file, why.
constexpr int kMemberNotLoaded = 62548;
}  // namespace

std::string FileName(int groupNumber, int first, int second) {
    char name[64];
    // Group 7 with 1 and 2 gives "Group0007_12.prtm". Passing data() to %s works because
    // kExtension views a whole literal, which ends in a zero.
    std::snprintf(name, sizeof name, "Group%04d_%d%d.%s", groupNumber, first, second,
                  kExtension.data());
    return name;
}

bool IsGroupFileName(const std::string& ripPath) {
    return ripPath.size() >= kExtension.size() &&
           ripPath.compare(ripPath.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
}

int GroupNumberOf(const std::string& name) {
    // Nothing after the prefix gives 0, and the test also keeps substr from throwing on a shorter
    // name. "Group0012_34.prtm" gives 12.
    if (name.size() <= kNumberStart) return 0;
    return platform::ParseIntPrefix(std::string_view(name).substr(kNumberStart, kNumberDigits));
}

std::string PathOf(const std::string& name) { return TaskFolders::GroupsFolder() + "/" + name; }

bool Save(const std::string& path, const std::vector<const TaskItem*>& members,
          std::string* error) {
    return TaskRecordFile::Write(path, members, error);
}

TaskRecordFileRead Load(const std::string& path, const TaskItem& group,
                        std::vector<std::string>* refused) {
    TaskRecordFileRead read = TaskRecordFile::Read(path);
    size_t record = 0;
    // The loop header advances record for kept and erased members alike, while the iterator moves
    // on separately. If records 2 and 3 are both refused, they are still told as 2 and 3.
    for (auto it = read.tasks.begin(); it != read.tasks.end(); ++record) {
        const std::string fault = TaskRows::StoredMemberFault(**it);
        if (fault.empty()) {
            ++it;
            continue;
        }
        if (refused)
            refused->push_back(platform::FillTextArgs(
                TaskTexts::Text(kMemberNotLoaded), {path, std::to_string(record + 1), (*it)->m_strRipPath, fault}));
        // Erased only after the message is built, since the message reads the member's path
        // through the iterator.
        it = read.tasks.erase(it);
    }
    for (auto& member : read.tasks) {
        member->m_bGroup = 1;
        member->m_bSaved = 1;
        member->m_strGroupPath.clear();
        // The group's resolution replaces the stored one, so members saved under another setting
        // follow the group.
        member->m_nPrintXDpi = group.m_nPrintXDpi;
        member->m_nPrintYDpi = group.m_nPrintYDpi;
    }
    return read;
}

}  // namespace GroupTaskFile
