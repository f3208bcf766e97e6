/*
 * Turns a reason code and its values into a sentence, with one table giving both the queue's
 * English and the Chinese source text. The factories build a reason as a small tree: number and
 * text leaves hold their own string, other nodes hold a code and child reasons. Rendering goes
 * from the leaves up: each child becomes text with the same formats as its parent, then fills the
 * parent's numbered marks. The table is indexed directly by the code, so its rows must match the
 * enumeration in number and order, which is checked when compiling.
 */
#include "engine/DriverJobReason.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <stdexcept>

namespace {

using Why = DriverJobWhy;
using Entry = DriverJobReason::Entry;

// Every reason, in the order of DriverJobWhy: the queue's English and the
// Chinese of the operator's text (the English and Turkish modules translate
// it). The %n marks of both are the same.
constexpr Entry kEntries[] = {
    {Why::None, "", ""},
    {Why::Value, "%1", "%1"},
    {Why::Prefix, "driver job: %1", "打印队列作业：%1"},
    {Why::Closing, "the Stelmar program is closing", "Stelmar程序正在关闭"},
    {Why::SharedMemory, "the plug-in's shared memory cannot be opened (%1)", "无法打开插件的共享内存（%1）"},
    {Why::ShortFirstBlock, "the first block holds %1 bytes, fewer than its 48-byte header",
     "第一个数据块只有%1字节，少于48字节的作业头"},
    {Why::HeaderPlanes, "the job's header gives %1 planes, not 1 to 8", "作业头的颜色平面数为%1，不在1到8之间"},
    {Why::HeaderBitsPerDot, "the job's header gives %1 bits per dot, not 1 or 2", "作业头的每点位数为%1，不是1或2"},
    {Why::HeaderBytesPerRow, "the job's header gives %1 bytes per row and plane, not above 0",
     "作业头的每行每平面字节数为%1，不大于0"},
    {Why::HeaderRows, "the job's header gives %1 rows, not above 0", "作业头的行数为%1，不大于0"},
    {Why::HeaderUsedWidth, "the job's header gives a used width of %1, below 0", "作业头的使用宽度为%1，小于0"},
    {Why::HeaderDataSize, "the job's header gives more data than 64 bits can count (%1 planes x rows x bytes per row)",
     "作业头给出的数据量（%1个平面×行数×每行字节数）超出64位"},
    {Why::DataEndedBeforeHeader, "the data ended before the job's header", "作业头之前数据已结束"},
    {Why::RowsTooLong, "rows of %1 bytes do not fit the line buffers", "%1字节的行放不进行缓冲区"},
    {Why::NoLineMemory, "no memory for the line buffers", "没有足够的内存用于行缓冲区"},
    {Why::NewJobCame, "a new job came before this one started", "本作业开始之前来了新作业"},
    {Why::DataEndedBeforeStart, "the job's data ended before it started", "作业开始之前其数据已结束"},
    {Why::CancelledBeforeStart, "cancelled before it started", "开始之前已取消"},
    {Why::StartRefused, "the print start refused the job", "打印启动拒绝了该作业"},
    {Why::StartRefusedBox, "the print start refused the job: %1", "打印启动拒绝了该作业：%1"},
    {Why::StartRefusedState, "the print start refused the job (the machine is \"%1\")",
     "打印启动拒绝了该作业（机器状态为“%1”）"},
    {Why::StartChecks, "the job did not pass the print start's checks", "作业未通过打印启动的检查"},
    {Why::PrintNotStarted, "the driver print did not start", "驱动打印未启动"},
    {Why::NoTask, "no task can be made for the job's print type", "无法为该作业的打印方式建立任务"},
    {Why::JobNotMade, "the print job could not be made", "无法建立打印作业"},
    {Why::NoDriverTask, "there is no driver task to print", "没有可打印的驱动任务"},
    {Why::DataNotArrived, "the driver job's data did not arrive", "驱动作业的数据未到达"},
    {Why::NoPass, "the driver job has no pass to print", "驱动作业没有可打印的PASS"},
    {Why::Cancelled, "cancelled; %1", "已取消；%1"},
    {Why::Stopped, "the print stopped before its end; %1", "打印在结束之前停止；%1"},
    {Why::PrintRefused, "%1; %2", "%1；%2"},
    {Why::DataEndedAfter, "the data ended after %1 of %2 rows; the rest of the page is blank",
     "数据在%2行中的%1行之后结束；页面其余部分为空白"},
    {Why::DidNotRun, "the print did not run", "打印未运行"},
    {Why::PrintedNone, "the board printed none of it", "板卡未打印其任何部分"},
    {Why::PrintedPasses, "the board printed %1 of %2 passes (%3 %)", "板卡打印了%2个PASS中的%1个（%3 %）"},
    {Why::PrintedRows, "the board printed %1 of %2 rows (%3 %)", "板卡打印了%2行中的%1行（%3 %）"},
    {Why::FileReason, "RIP file \"%1\": %2", "RIP文件“%1”：%2"},
    {Why::HeaderRowsPastFile, "the job's header gives rows of %1 bytes, more than the file's %2 raster bytes",
     "作业头给出的每行为%1字节，多于文件的%2个光栅字节"},
    {Why::HeaderResolution, "the job's header gives a resolution of %1 x %2 dpi, not above 0",
     "作业头的分辨率为%1 x %2 dpi，不大于0"},
    {Why::StepRowsTooFew, "the head rows of a pass (%1) are too few for %2 passes",
     "每个PASS的喷头行数（%1）不足以打印%2个PASS"},
    {Why::JobCannotPrint, "The job cannot be printed: %1.", "该作业无法打印：%1。"},
    {Why::FileMissing, "the file does not exist", "文件不存在"},
    {Why::FileNoPermission, "the program may not read it", "程序无权读取该文件"},
    {Why::FileNotOpened, "it cannot be opened (system error %1)", "无法打开（系统错误%1）"},
    {Why::FileNotRegular, "it is not a regular file", "不是普通文件"},
    {Why::SideFileCount, "%1 files are to be read side by side, 1 to 8 can be", "要并排读取%1个文件，只能读取1到8个"},
    {Why::SidePlanesDiffer, "its %1 planes differ from the first file's %2", "其颜色平面数%1与第一个文件的%2不同"},
    {Why::SideRowBytesDiffer, "its %1 bytes per row and plane differ from the first file's %2",
     "其每行每平面字节数%1与第一个文件的%2不同"},
    {Why::GroupReason, "group task \"%1\": %2", "组合任务“%1”：%2"},
    {Why::GroupNoMembers, "it has no member files", "没有成员文件"},
    {Why::NoTaskToPrint, "there is no task to print", "没有可打印的任务"},
    {Why::SourceNotRip, "the task's source is not a RIP file", "任务的来源不是RIP文件"},
    {Why::WhiteNoStepRows, "the white layout leaves no rows to step", "白色排布没有留下可步进的行"},
    {Why::NoPassToPrint, "the job has no pass to print", "作业没有可打印的PASS"},
    {Why::LayoutCannotPrint, "The printer model's head layout cannot print this job:\n%1",
     "打印机型号的喷头排布无法打印此作业：\n%1"},
    {Why::LayoutHead, "Head %1 (channel %2 \"%3\", group %4)", "喷头%1（通道%2“%3”，第%4组）"},
    {Why::LayoutHeadMissing, "The head of channel %1 \"%2\" in group %3 is missing from HeadArrayOrder.",
     "通道%1“%2”第%3组的喷头不在HeadArrayOrder中。"},
    {Why::LayoutNoListEntry, "%1 has no entry in %2.", "%1在%2中没有对应项。"},
    {Why::LayoutBitOlderBoard, "%1 drives data bit %2, beyond the 16 bits of the older board's words.",
     "%1使用数据位%2，超出旧板卡字的16位。"},
    {Why::LayoutBitBeyond63, "%1 drives data bit %2, beyond bit 63.", "%1使用数据位%2，超出第63位。"},
    {Why::LayoutBitSecondCard,
     "%1 drives data bit %2 of the second card, which receives print data only with 32-bit words "
     "(OutputBitWidth is %3).",
     "%1使用第二块板卡的数据位%2，而第二块板卡只在32位字时接收打印数据（OutputBitWidth为%3）。"},
    {Why::LayoutBitBeyondWord, "%1 drives data bit %2, beyond the %3 bits of the board's words.",
     "%1使用数据位%2，超出板卡字的%3位。"},
    {Why::LayoutBitsBeyondWord,
     "%1 drives data bit %2 (and bit %3 for its second nozzle half), beyond the %4 bits of the board's words.",
     "%1使用数据位%2（其第二半喷孔使用第%3位），超出板卡字的%4位。"},
    {Why::LayoutNozzleOffSlots,
     "Nozzle %1 of the %2 heads falls on nozzle slot %3, outside the %4 slots of a band position "
     "(HeadHoleNo %5, PreBlankHoleNo %6).",
     "%2喷头的第%1号喷孔落在喷孔槽%3上，超出一个带位置的%4个喷孔槽（HeadHoleNo %5，PreBlankHoleNo %6）。"},
    {Why::LayoutNozzlesShareSlot, "Nozzles %1 and %2 of the %3 heads share nozzle slot %4 (PreBlankHoleNo %5).",
     "%3喷头的第%1号与第%2号喷孔共用喷孔槽%4（PreBlankHoleNo %5）。"},
    {Why::DuplexSourceUnread, "The source file cannot be read.", "无法读取源文件。"},
    {Why::DuplexFolderUnreachable, "The output folder \"%1\" cannot be reached.", "无法访问输出文件夹“%1”。"},
    {Why::DuplexNotCreated, "The file \"%1\" cannot be created.", "无法创建文件“%1”。"},
    {Why::DuplexNotWritten, "The file \"%1\" cannot be written.", "无法写入文件“%1”。"},
    {Why::DuplexWriteFailed, "The double-sided files cannot be written (system error %1).",
     "无法写入双面打印文件（系统错误%1）。"},
    {Why::DuplexNoRows, "The source file has no rows.", "源文件没有行。"},
    {Why::DuplexFewPlanes, "The source file has fewer than 4 planes; the marks go to the black plane.",
     "源文件的颜色平面少于4个；标记要印在黑色平面上。"},
    {Why::DuplexHeaderUnusable, "The source file's header is not usable.", "源文件的文件头无法使用。"},
    {Why::DuplexBitsPerDot, "The source file's bits per dot are not 1 or 2.", "源文件的每点位数不是1或2。"},
    {Why::DuplexBlocksNegative, "The number of calibration blocks is negative.", "校准块的数量为负数。"},
    {Why::DuplexBlockTooLow, "The calibration block is less than one row high.", "校准块的高度不足一行。"},
    {Why::DuplexTooLarge, "The double-sided files would exceed the sizes of the file format.",
     "双面打印文件将超出文件格式所能容纳的大小。"},
};
// The array takes its size from its rows, so a reason added to the enum without a row stops the
// build. Count must stay the last enumerator, because its number serves as the number of reasons.
static_assert(std::size(kEntries) == static_cast<std::size_t>(Why::Count), "one entry per reason");

// The size check alone would accept two rows that changed places. With Prefix (2) and Closing (3)
// swapped, index 2 holds code 3 and the result is false.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < std::size(kEntries); ++i)
        if (static_cast<std::size_t>(kEntries[i].why) != i) return false;
    return true;
}
// EntryOf uses the code as an index without comparing the row's own code, so its lookup relies on
// this check.
static_assert(InOrder(), "the entries follow DriverJobWhy");

// The format with %1..%9 replaced by the values, in one pass (a value's own
// "%1" stays as it is).
std::string Fill(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    // Marks may come in any order, which lets a translation turn the sentence round: the Chinese
    // of PrintedRows names %2 before %1. A mark is a single digit, so "%10" reads as "%1" followed
    // by a 0.
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The length test keeps a '%' at the very end from reading past the text. A '%' without a
        // digit after it is ordinary text: "(%3 %)" with 30 as the third value gives "(30 %)".
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
            const auto k = static_cast<std::size_t>(format[i + 1] - '1');
            // A mark without a value stays as written: with one value, "%1; %2" keeps its "%2".
            if (k < values.size()) {
                out += values[k];
                // Moves on to the digit, which the loop's own step then passes, so it is not
                // copied after the value.
                ++i;
                continue;
            }
        }
        // Going byte by byte keeps Chinese text whole: in UTF-8 the bytes of such characters are
        // 0x80 or above and cannot look like '%' or a digit.
        out += format[i];
    }
    return out;
}

}  // namespace

// The values stand in mark order, the first for %1. Their number is not compared with the format
// here; Fill ignores a surplus.
DriverJobReason::DriverJobReason(DriverJobWhy why, std::vector<DriverJobReason> values)
    : m_why(why), m_values(std::move(values)) {}

// Keeps the text in m_value instead of as a child, which makes this a leaf where Text stops. It is
// not looked up in the formats, so both languages show it alike.
DriverJobReason DriverJobReason::Value(std::string text) {
    DriverJobReason value(Why::Value);
    value.m_value = std::move(text);
    return value;
}

DriverJobReason DriverJobReason::Value(int64_t number) { return Value(std::to_string(number)); }

// Gives two levels, the file's name around the cause: ENOENT for "a.rip" reads RIP file "a.rip":
// the file does not exist.
DriverJobReason DriverJobReason::OfFileError(const std::string& path, int errorNumber) {
    DriverJobReason why;
    // ENOTDIR means that a part of the path is not a folder, so the file is just as absent. Codes
    // outside both groups keep their number in the text, as the clue to the cause.
    if (errorNumber == ENOENT || errorNumber == ENOTDIR)
        why = DriverJobReason(Why::FileMissing);
    else if (errorNumber == EACCES || errorNumber == EPERM)
        why = DriverJobReason(Why::FileNoPermission);
    else
        why = DriverJobReason(Why::FileNotOpened, {Value(errorNumber)});
    return DriverJobReason(Why::FileReason, {Value(path), std::move(why)});
}

DriverJobReason DriverJobReason::OfStepRows(int rows, int passes) {
    // The order decides the marks: rows fill %1 and passes %2.
    return DriverJobReason(Why::StepRowsTooFew, {Value(rows), Value(passes)});
}

// Maps the refused field to its reason and takes the number to tell from the header itself. The
// caller must pass the header and file size that the check saw, or the text tells another value
// than the refused one.
DriverJobReason DriverJobReason::OfHeader(const RipHeaderCheck& check, const RipFileHeader& h,
                                          int64_t fileSize) {
    switch (check.field) {
        case RipHeaderField::None:
            return {};
        case RipHeaderField::Header:
            return DriverJobReason(Why::DataEndedBeforeHeader);
        case RipHeaderField::Planes:
            return DriverJobReason(Why::HeaderPlanes, {Value(h.planes)});
        case RipHeaderField::BitsPerDot:
            return DriverJobReason(Why::HeaderBitsPerDot, {Value(h.bitsPerDot)});
        // Two reasons share this field, told apart by the width and the file length. The first
        // sets a row's bytes against what the file holds after its header, with a file shorter
        // than the header counted as 0 bytes. A stream's length of -1 leads to the second.
        case RipHeaderField::BytesPerRow:
            // A sound row width is refused only for a file too short for one row.
            if (h.bytesPerRow > 0 && fileSize >= 0)
                return DriverJobReason(Why::HeaderRowsPastFile,
                                       {Value(h.LineBytes()),
                                        Value(std::max<int64_t>(fileSize - RipFileHeader::kSize, 0))});
            return DriverJobReason(Why::HeaderBytesPerRow, {Value(h.bytesPerRow)});
        case RipHeaderField::Rows:
            return DriverJobReason(Why::HeaderRows, {Value(h.rows)});
        case RipHeaderField::UsedWidth:
            return DriverJobReason(Why::HeaderUsedWidth, {Value(h.usedWidth)});
        case RipHeaderField::DataSize:
            // The product does not fit in 64 bits, so the text gives the planes as a number and
            // only names the other factors.
            return DriverJobReason(Why::HeaderDataSize, {Value(h.planes)});
    }
    return {};
}

const Entry& DriverJobReason::EntryOf(DriverJobWhy why) {
    const auto i = static_cast<std::size_t>(why);
    // Count has no row of its own and is refused too. The unsigned cast turns a negative code into
    // a huge index, so one test covers both ends.
    if (i >= std::size(kEntries)) throw std::logic_error("no such driver job reason");
    return kEntries[i];
}

// Hands the table's English column to the common walk, so nested reasons come out in English too.
std::string DriverJobReason::QueueText() const {
    return Text([](DriverJobWhy why) { return std::string(EntryOf(why).queue); });
}

// A Cancelled reason holding PrintedRows with 120, 400 and 30 first makes the inner text, then
// "cancelled; the board printed 120 of 400 rows (30 %)".
std::string DriverJobReason::Text(const Formats& format) const {
    // Value and None return before format is called, so a language needs no format for them. An
    // empty nested reason fills its mark with nothing.
    if (m_why == Why::Value) return m_value;
    if (m_why == Why::None) return {};
    std::vector<std::string> values;
    values.reserve(m_values.size());
    for (const DriverJobReason& v : m_values) values.push_back(v.Text(format));
    return Fill(format(m_why), values);
}
