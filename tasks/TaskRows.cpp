/*
 * Turns a task into the cell texts of its grid row and back, checks the values of tasks read from
 * files, and fills new tasks from RIP files. ApplyPrintType sets a task's mode, passes and
 * resolution together; FillRow works out the printing resolution once more before it sizes the
 * job. Choices go out as names and ReadRowBack finds their index by text, so both calls need the
 * same lists. The state worked on is the TaskItem and CGlobalParam the caller passes in.
 */
#include "tasks/TaskRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "platform/StringTable.h"
#include "tasks/GroupTaskFile.h"
#include "tasks/PrintModeChoice.h"
#include "tasks/TaskTexts.h"

namespace TaskRows {

const ColumnDef kColumnDefs[kColumns] = {
    {0, 0.03},     {157, 0.13}, {158, 0.04}, {159, 0.04}, {163, 0.06}, {224, 0.08},
    {160, 0.12},   {186, 0.05}, {168, 0.05}, {165, 0.04}, {171, 0.08}, {173, 0.05},
    {18, 0.05},    {19, 0.06},  {33000, 0.05}, {4173, 0.05}, {62031, 0.04},
};

namespace {

// The result is a reference, so a missing entry must refer to something that outlives the call:
// the static empty string.
const std::string& Entry(const std::vector<std::string>& list, int index) {
    static const std::string none;
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : none;
}

// Entry index, or entry 0 when the index lies beyond the list.
const std::string& EntryOrFirst(const std::vector<std::string>& list, int index) {
    return Entry(list, index >= 0 && static_cast<size_t>(index) < list.size() ? index : 0);
}

// When two entries read the same, the index of the first comes back. A text not in the list gives
// keep, for which ReadRowBack passes the task's present index so that nothing changes.
int IndexOf(const std::vector<std::string>& list, const std::string& text, int keep) {
    const auto it = std::find(list.begin(), list.end(), text);
    return it == list.end() ? keep : static_cast<int>(it - list.begin());
}

std::string Number(int64_t value) { return std::to_string(value); }

// The texts of the faults (values in the order of their %n).
enum FaultText : int {
    kVertCopiesOut = 62549,    // copies, most
    kHoriCopiesOut = 62550,    // copies, most
    kRowsBelowZero = 62551,    // rows
    kWidthBelowZero = 62552,   // dots
    kMemberCopiesOut = 62553,  // copies, most
    kTypedCopies = 62554,      // heading, typed, most, kept
};

std::string FaultOf(int id, std::initializer_list<std::string> values) {
    return platform::FillTextArgs(TaskTexts::Text(id), values);
}

// The dots an inch of a resolution as named: 362 and 725 name 362.8571 and
// 725.7143; 0 for none.
double DotsPerInch(int named) {
    if (named <= 0) return 0;
    if (named == 362) return 362.8571;
    if (named == 725) return 725.7143;
    return named + 0.0000001;
}

// Whole millimetres of a count of dots or rows at perInch; 0 without a
// resolution.
int64_t MmAt(int64_t count, double perInch) {
    // For example 1016 dots at 400 an inch are 2.54 inches or 64.516 mm, given as 65.
    return perInch > 0 ? WholeMm(static_cast<double>(count) / perInch * 25.4) : 0;
}

}  // namespace

std::string TypedCopiesFault(int column, const std::string& text, int kept) {
    const int heading = column == ColHoriCopies ? kColumnDefs[ColHoriCopies].headerId
                                                : kColumnDefs[ColVertCopies].headerId;
    return TypedCopiesFault(TaskTexts::Text(heading), text, kept);
}

std::string TypedCopiesFault(const std::string& heading, const std::string& text, int kept) {
    // The text is judged by its leading number: "12x" counts as 12 and passes, while "abc" reads
    // as 0 and gives the fault.
    if (CopiesFit(IntOf(text))) return {};
    return FaultOf(kTypedCopies, {heading, text, Number(kMaxCopies), Number(kept)});
}

std::string StoredTaskFault(const TaskItem& task) {
    if (!CopiesFit(task.m_nVertCopies))
        return FaultOf(kVertCopiesOut, {Number(task.m_nVertCopies), Number(kMaxCopies)});
    if (!CopiesFit(task.m_nHoriCopies))
        return FaultOf(kHoriCopiesOut, {Number(task.m_nHoriCopies), Number(kMaxCopies)});
    if (task.m_nRows < 0) return FaultOf(kRowsBelowZero, {Number(task.m_nRows)});
    if (task.m_nWidthDots < 0) return FaultOf(kWidthBelowZero, {Number(task.m_nWidthDots)});
    return {};
}

std::string StoredMemberFault(const TaskItem& member) {
    if (!CopiesFit(member.m_nMemberCopies))
        return FaultOf(kMemberCopiesOut, {Number(member.m_nMemberCopies), Number(kMaxCopies)});
    return StoredTaskFault(member);
}

int IntOf(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long has 64 bits a plain cast would wrap, and 4294967297 would pass as 1 copy.
    // Clamped, it becomes 2147483647 and CopiesFit refuses it.
    return static_cast<int>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

Choices MakeChoices() {
    return {{TaskTexts::Text(4120), TaskTexts::Text(4121)}, {"NO", "YES"}};
}

std::array<int, kColumns> ColumnWidths(int base) {
    base = std::max(base, 500);
    std::array<int, kColumns> widths{};
    for (int i = 0; i < kColumns; ++i)
        widths[i] = static_cast<int>(base * kColumnDefs[i].widthFraction);
    return widths;
}

std::string TaskName(const TaskItem& task) {
    const std::string& path = task.m_strRipPath;
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Nine bytes hold the five letters of "Group" and four more; a task without m_bGroup keeps its
    // whole file name.
    if (task.m_bGroup && GroupTaskFile::IsGroupFileName(path)) name = name.substr(0, 9);
    return name;
}

void ApplyPrintResolution(TaskItem& task, const CGlobalParam& param) {
    const std::string& entry = EntryOrFirst(param.ResolutionList, task.m_nResolutionIndex);
    const size_t star = entry.find('*');
    // "720*1440" gives 720 across and 1440 down. Without a star, substr takes the whole entry for
    // X, and Y becomes 0.
    task.m_nPrintXDpi = IntOf(entry.substr(0, star));
    task.m_nPrintYDpi = star == std::string::npos ? 0 : IntOf(entry.substr(star + 1));
}

int64_t WholeMm(double mm) {
    // A size no 64-bit number holds (a store whose resolution is all but 0)
    // shows as 0.
    constexpr double kLimit = 9.0e18;
    // The range is tested before llround, whose result is unspecified for a value long long cannot
    // hold. Halves round away from zero.
    return std::isfinite(mm) && std::fabs(mm) < kLimit ? std::llround(mm) : 0;
}

SizeMm CopySizeMm(const TaskItem& task, const CGlobalParam& param) {
    // A task its mode does not print (Print refuses it) shows the size the
    // job is meant to have, at its own resolution, not that of its dots laid
    // at a resolution they were not ripped for.
    if (PrintModeChoice::FitOf(param, task) != PrintModeChoice::TaskFit::Prints)
        return {MmAt(task.m_nWidthDots, DotsPerInch(task.m_nFileXDpi)),
                MmAt(task.m_nRows, task.m_nFileYDpi)};
    double linesPerInch = 0;
    // The print resolution down the page is brought to a whole multiple of PrinterResolution, then
    // scaled by the real one: with 1200, 600 and a real 635 the ratio is 2, giving 1270 rows an
    // inch. A ratio below 0.5 gives 0, and MmAt then a height of 0. The test also keeps the
    // division from a zero divisor.
    if (param.PrinterResolution > 0 && param.RealPrinterResolution > 0)
        linesPerInch =
            std::trunc(static_cast<double>(task.m_nPrintYDpi) / param.PrinterResolution + 0.5) *
            param.RealPrinterResolution;
    return {MmAt(task.m_nWidthDots, DotsPerInch(task.m_nPrintXDpi)),
            MmAt(task.m_nRows, linesPerInch)};
}

SizeMm AllCopiesSizeMm(const TaskItem& task, const CGlobalParam& param) {
    const auto [w, h] = CopySizeMm(task, param);
    // Beyond the bound only for a task made in code; its size stays finite.
    const int64_t hori = std::clamp(task.m_nHoriCopies, 1, kMaxCopies);
    const int64_t vert = std::clamp(task.m_nVertCopies, 1, kMaxCopies);
    int64_t width = hori * w;
    const auto& gaps = param.TaskGapHoriList;
    // Gap i lies between copies i and i + 1; past the end of the list its last gap repeats. Four
    // copies of 100 mm with gaps 5 and 7 take 400 + 5 + 7 + 7 = 419 mm. An empty list adds
    // nothing.
    for (int64_t i = 1; i < hori && !gaps.empty(); ++i)
        width += gaps[std::min<size_t>(static_cast<size_t>(i - 1), gaps.size() - 1)];
    // TaskGap counts only between copies: three of 50 mm with a gap of 10 take 20 + 150 = 170 mm.
    return {width, (vert - 1) * param.TaskGap + vert * h};
}

std::string SizeText(SizeMm size) {
    return Number(size.first) + " * " + Number(size.second);
}

namespace {

// A task that neither its mode nor any other prints at its size.
bool NoModePrints(const TaskItem& task, const CGlobalParam& param) {
    return PrintModeChoice::FitOf(param, task) != PrintModeChoice::TaskFit::Prints &&
           PrintModeChoice::ModePrintingAt(param, task.m_nFileXDpi, task.m_nFileYDpi) < 0;
}

}  // namespace

std::string PrintTypeText(const TaskItem& task, const CGlobalParam& param) {
    if (NoModePrints(task, param)) return TaskTexts::Text(kNoModePrints);
    return EntryOrFirst(param.PrintTypeDisplayList, task.m_nPrintTypeIndex);
}

Row FillRow(TaskItem& task, const CGlobalParam& param, const Choices& choices) {
    // This comes first because CopySizeMm below reads the m_nPrintXDpi and m_nPrintYDpi set here;
    // values left from another resolution would give another size.
    ApplyPrintResolution(task, param);
    Row row;
    row[ColName] = TaskName(task);
    row[ColStatus] = TaskTexts::Text(task.m_nStatusId);
    row[ColPlanes] = Number(task.m_nPlanes);
    row[ColSize] = SizeText(CopySizeMm(task, param));
    row[ColFileResolution] = Number(task.m_nFileXDpi) + " * " + Number(task.m_nFileYDpi);
    row[ColPrintType] = PrintTypeText(task, param);
    row[ColSpeed] = Entry(param.SpeedDisplayList, task.m_nSpeedIndex);
    row[ColDirection] = Entry(param.DirectionList, task.m_nDirectionIndex);
    // No pass count of a mode the task will not print with.
    const std::string pass = NoModePrints(task, param) ? std::string() : Entry(param.ToTalPassList, task.m_nPassIndex);
    // The cell shows only the entry's leading number, "8 pass" as 8. An empty entry is tested
    // first, since IntOf would turn it into 0.
    row[ColPass] = pass.empty() ? std::string() : Number(IntOf(pass));
    row[ColTime] = task.m_strTimeText;
    row[ColVertCopies] = Number(task.m_nVertCopies);
    row[ColHoriCopies] = Number(task.m_nHoriCopies);
    row[ColMirror] = Entry(choices.mirror, task.m_nMirrorIndex);
    row[ColInterpolation] = Entry(choices.interpolation, task.m_nInterpIndex);
    row[ColBitsPerDot] = Number(task.m_nBitsPerDot);
    row[ColPrinted] = Number(task.m_nPrintedCount);
    return row;
}

namespace {

// The running task's print reads these fields on its own threads while the
// list reads the row back (each save does): a field is written only when
// the row says other than the task, so an unchanged row writes nothing.
void Take(int32_t& field, int value) {
    if (field != value) field = value;
}

}  // namespace

void ReadRowBack(TaskItem& task, const Row& row, const CGlobalParam& param, const Choices& choices) {
    Take(task.m_nSpeedIndex, IndexOf(param.SpeedDisplayList, row[ColSpeed], task.m_nSpeedIndex));
    if (!param.DirectionList.empty())
        Take(task.m_nDirectionIndex,
             IndexOf(param.DirectionList, row[ColDirection], task.m_nDirectionIndex));
    if (const int v = IntOf(row[ColVertCopies]); CopiesFit(v)) Take(task.m_nVertCopies, v);
    if (const int h = IntOf(row[ColHoriCopies]); CopiesFit(h)) Take(task.m_nHoriCopies, h);
    Take(task.m_nMirrorIndex, IndexOf(choices.mirror, row[ColMirror], task.m_nMirrorIndex));
    Take(task.m_nInterpIndex,
         IndexOf(choices.interpolation, row[ColInterpolation], task.m_nInterpIndex));
}

bool InterpolationSuits(const TaskItem& task, const CGlobalParam& param) {
    // 725 is the short name DotsPerInch reads as 725.7143, so the comparison is with the named
    // value. Only the resolution across decides here, not m_nFileYDpi.
    if (param.RasterRes == 6350 || param.RasterRes == 12700)
        return task.m_nFileXDpi == 725 || task.m_nFileXDpi == 508;
    return task.m_nFileXDpi == 720 || task.m_nFileXDpi == 1440;
}

void ApplyPrintType(TaskItem& task, CGlobalParam& param, int printType) {
    task.m_nPrintTypeIndex = printType;
    task.m_nPassIndex = param.GetTotalPassIndex(printType);
    int resolution = task.m_nResolutionIndex;
    int pass = 0;
    int mode = task.m_nModeValue;
    // Resolution and mode go in with the task's present values, so those stand if the entry leaves
    // them untouched; pass starts at 0. What pass holds afterwards is an index into PassList, not
    // a pass count, and is turned into m_nPassValue below.
    param.ParsePrintModeEntry(printType, resolution, pass, mode);
    task.m_nResolutionIndex = resolution;
    task.m_nModeValue = mode;
    task.m_nPassValue = IntOf(Entry(param.PassList, pass));
    // Last, because it looks up the entry of the m_nResolutionIndex just set.
    ApplyPrintResolution(task, param);
}

void RestorePrintType(TaskItem& task, CGlobalParam& param) {
    ApplyPrintType(task, param, PrintModeChoice::RestoredMode(param, task));
}

std::unique_ptr<TaskItem> MakeFileTask(const RipPreviewInfo& info, CGlobalParam& param,
                                       const TaskFileStatus& fileStatus) {
    const int printType = PrintModeChoice::ModeForJob(param, info.xDpi, info.yDpi);
    auto task = std::make_unique<TaskItem>();
    task->m_bResume = 0;
    task->m_strRipPath = info.ripPath;
    // The status is a string id, not a text: FillRow looks it up, and 187 reads as ready in the
    // table of TaskTexts.
    task->m_nStatusId = 187;
    task->m_nPlanes = info.planes;
    task->m_nRows = info.rows;
    task->m_nWidthDots = info.usedWidth;
    task->m_nBytesPerRow = info.bytesPerRow;
    // A RIP file that gives 0 bits or fewer counts as 1 bit a dot.
    task->m_nBitsPerDot = std::max(info.bitsPerDot, 1);
    task->m_nPrintedCount = 0;
    task->m_nSourceKind = 0;
    task->m_nFileXDpi = info.xDpi;
    task->m_nFileYDpi = info.yDpi;
    ApplyPrintType(*task, param, printType);
    task->m_nSpeedIndex = param.Speed;
    task->m_nDirectionIndex = param.Direction;
    task->m_strTimeText.clear();
    task->m_nVertCopies = task->m_nHoriCopies = task->m_nMemberCopies = 1;
    task->m_nMirrorIndex = 0;
    task->m_nInterpIndex = 0;
    task->m_bCut = 0;
    task->m_nCutFirstRow = task->m_nCutLastRow = task->m_nCutFirstByte = task->m_nCutLastByte = 0;
    task->m_fileStatus = fileStatus;
    task->m_nResumePass = 0;
    task->m_strPreviewPath = info.previewPath;
    task->m_bSaved = 0;
    return task;
}

}  // namespace TaskRows
