#pragma once

// The texts of a task's row in the task grid and the way a row's texts go
// back into its task: sixteen columns after the row number, sizes in
// millimetres worked from the task's dots and the machine's resolutions.
// No widgets here: the task list view shows what these give.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/TaskItem.h"
#include "jobs/RipPreviewInfo.h"

class CGlobalParam;

namespace TaskRows {

inline constexpr int kColumns = 17;

enum Column : int {
    ColNumber = 0,
    ColName,
    ColStatus,
    ColPlanes,
    ColSize,
    ColFileResolution,
    ColPrintType,
    ColSpeed,
    ColDirection,
    ColPass,
    ColTime,
    ColVertCopies,
    ColHoriCopies,
    ColMirror,
    ColInterpolation,
    ColBitsPerDot,
    ColPrinted,
};

using Row = std::array<std::string, kColumns>;

struct ColumnDef {
    int headerId;           // string id of the heading; 0 for the row numbers
    double widthFraction;   // of the view's width
};
// In column order.
extern const ColumnDef kColumnDefs[kColumns];

// The two choice lists of the mirror and interpolation cells.
struct Choices {
    std::vector<std::string> mirror;
    std::vector<std::string> interpolation;
};
Choices MakeChoices();

// Column widths for a base width (a base below 500 counts as 500).
std::array<int, kColumns> ColumnWidths(int base);

// The task's name: its RIP path after the last folder separator; a group
// task shows only "Group" and its number (a group's member, its own file's).
std::string TaskName(const TaskItem& task);

// m_nPrintXDpi/m_nPrintYDpi from the ResolutionList entry of the task
// (entry 0 when its index lies beyond the list).
void ApplyPrintResolution(TaskItem& task, const CGlobalParam& param);

// The most copies a task takes in either direction. Typed copies and tasks
// read from a file are held to it, so that sizes, copy offsets and printed
// counts (horizontal times vertical copies) stay far inside 32 bits.
inline constexpr int kMaxCopies = 9999;
constexpr bool CopiesFit(int copies) { return copies >= 1 && copies <= kMaxCopies; }

// Why the text typed into a copies column cannot become the task's copies
// (its value as IntOf reads it outside 1..kMaxCopies), for the operator, with
// the copies the task keeps; empty when the text is taken.
std::string TypedCopiesFault(int column, const std::string& text, int kept);
// The same for copies typed under any heading (a group member's copies).
std::string TypedCopiesFault(const std::string& heading, const std::string& text, int kept);
// Why a task read from a file cannot be listed: copies outside 1..kMaxCopies,
// or rows or width dots below 0. Empty when it can.
std::string StoredTaskFault(const TaskItem& task);
// The same for a member read from a group file, whose own copies count too:
// the group's print repeats the member that many times.
std::string StoredMemberFault(const TaskItem& member);

// Width and height in millimetres, in 64 bits: any stored task and any copies
// count a task takes give sizes that fit.
using SizeMm = std::pair<int64_t, int64_t>;

// A size in millimetres as the size cells show it: to the nearest whole
// millimetre, so that a page reads its own size at every resolution it is
// ripped at (an A6 page of 2976 dots at 720 dpi is 104.99 mm: 105, as at
// 400 dpi), not a millimetre less where its dots fall just short.
int64_t WholeMm(double mm);

// Width and height of one copy in millimetres: as the heads lay the job
// when its mode prints it (PrintModeChoice::FitOf), else the job's own size
// at its file's resolution, since Print refuses it. A machine whose
// resolution gives no height shows a height of 0.
SizeMm CopySizeMm(const TaskItem& task, const CGlobalParam& param);
// Width and height of all copies with the gaps between them (copies taken
// within 1..kMaxCopies).
SizeMm AllCopiesSizeMm(const TaskItem& task, const CGlobalParam& param);
std::string SizeText(SizeMm size);

// The print type cell: the name of the task's print mode; for a task that
// no mode of the model prints at its own size, whatever mode it is given
// (Print refuses it), that none does (string kNoModePrints).
inline constexpr int kNoModePrints = 62431;
std::string PrintTypeText(const TaskItem& task, const CGlobalParam& param);

// The row of the task (row number column left empty); sets the task's print
// resolution first. A list index outside its list shows an empty cell.
Row FillRow(TaskItem& task, const CGlobalParam& param, const Choices& choices);

// Takes the editable cells back into the task: speed, direction, copies,
// mirror and interpolation. A text that matches no choice, or copies outside
// 1..kMaxCopies, leave the task's value. A field the row leaves as it is is
// not written: the print of a running task reads them on its own threads.
void ReadRowBack(TaskItem& task, const Row& row, const CGlobalParam& param, const Choices& choices);

// Whether the interpolation cell may change for the task's file resolution.
bool InterpolationSuits(const TaskItem& task, const CGlobalParam& param);

// Sets the print type and what follows from it (resolution, passes, mode).
void ApplyPrintType(TaskItem& task, CGlobalParam& param, int printType);

// A task read back from a file takes its print type under the model now in
// use (PrintModeChoice::RestoredMode), and what follows from it.
void RestorePrintType(TaskItem& task, CGlobalParam& param);

// A new task for a RIP file the document read, opened by the operator or
// by the hot folder alike: its print type is the one its resolution prints
// in (PrintModeChoice::ModeForJob).
std::unique_ptr<TaskItem> MakeFileTask(const RipPreviewInfo& info, CGlobalParam& param,
                                       const TaskFileStatus& fileStatus);

// The integer value of a text as the usual decimal conversion reads it
// (leading blanks, a sign, digits; 0 when none).
int IntOf(const std::string& text);

}  // namespace TaskRows
