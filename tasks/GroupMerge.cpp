/*
 * Builds the task items behind a group: one that stands for the whole group, and a changed copy of
 * each task that joins it. Nothing is written to the source tasks, and the caller owns what is
 * returned.
 */
#include "tasks/GroupMerge.h"

#include <algorithm>

namespace GroupMerge {

std::unique_ptr<TaskItem> MakeGroupTask(const std::vector<const TaskItem*>& tasks) {
    if (tasks.empty()) return nullptr;
    const TaskItem& first = *tasks.front();
    auto group = std::make_unique<TaskItem>();
    // Print settings come from the first task alone; of the others only the plane count is
    // compared, so differing resolutions or speeds pass unnoticed here.
    group->m_nPlanes = first.m_nPlanes;
    group->m_nResolutionIndex = first.m_nResolutionIndex;
    group->m_nPrintXDpi = first.m_nPrintXDpi;
    group->m_nPrintYDpi = first.m_nPrintYDpi;
    group->m_nFileXDpi = first.m_nFileXDpi;
    group->m_nFileYDpi = first.m_nFileYDpi;
    group->m_nPrintTypeIndex = first.m_nPrintTypeIndex;
    group->m_nSpeedIndex = first.m_nSpeedIndex;
    group->m_nDirectionIndex = first.m_nDirectionIndex;
    group->m_nPassIndex = first.m_nPassIndex;
    group->m_strTimeText = first.m_strTimeText;
    group->m_nPassValue = first.m_nPassValue;
    group->m_nModeValue = first.m_nModeValue;
    group->m_nBitsPerDot = first.m_nBitsPerDot;
    group->m_nSourceKind = first.m_nSourceKind;
    group->m_nRows = 0;
    group->m_nVertCopies = group->m_nHoriCopies = group->m_nMemberCopies = 1;
    group->m_nMirrorIndex = group->m_nInterpIndex = 0;
    group->m_nStatusId = 187;
    group->m_bGroup = 1;
    group->m_bSaved = 0;
    for (const TaskItem* task : tasks) {
        // The first task is tested here too. Returning null discards the half-built group.
        if (task->m_bGroup || task->m_nPlanes != group->m_nPlanes) return nullptr;
        // Members stack lengthwise: 800 dots by 3000 rows and 1200 by 2000 make a group 1200 wide
        // with 5000 rows.
        group->m_nWidthDots = std::max(group->m_nWidthDots, task->m_nWidthDots);
        group->m_nBytesPerRow = std::max(group->m_nBytesPerRow, task->m_nBytesPerRow);
        group->m_nRows += task->m_nRows;
    }
    return group;
}

std::unique_ptr<TaskItem> MakeMember(const TaskItem& task) {
    auto member = std::make_unique<TaskItem>();
    // Assign comes first because the lines after it override what it copied.
    member->Assign(task);
    member->m_bGroup = 1;
    member->m_nMemberCopies = task.m_nVertCopies;
    member->m_nVertCopies = 1;
    member->m_nHoriCopies = 1;
    return member;
}

int CompositeColumns(int groupRows, int groupWidthDots, int memberCount) {
    // Whole division: 10000 rows over 1200 dots gives 8, so 4 columns, or 3 when there are only
    // three members. A width of 0 counts as ratio 0 and gives 2.
    const int q = groupWidthDots > 0 ? groupRows / groupWidthDots : 0;
    int a = 2;
    if (q > 12) a = 6;
    else if (q >= 11) a = 5;
    else if (q >= 8) a = 4;
    else if (q >= 5) a = 3;
    return std::min(a, memberCount);
}

}  // namespace GroupMerge
