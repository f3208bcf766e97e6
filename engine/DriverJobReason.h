#pragma once

// Why a print-queue job did not print whole, told twice: the print queue
// reads a fixed English text (its state message and the job's log, read by
// whoever administers the queue, whatever the language of the program), and
// the operator reads the same reason in the program's language, with the
// same values filled in. Both texts of every reason come from one table
// (DriverJobReason.cpp): the queue's English and the Chinese the language
// modules translate (context "DriverJobReason"). A reason is a fragment
// ("cancelled; ..."); the status field puts it after "driver job: ".
//
// A print of a task the operator started tells why it cannot print with
// the same table (JobCannotPrint and the reasons after it): the box reads the
// language in use, the log the English. So do the head layout check and the
// double-sided files' builder.
//
// A reason's values fill its %1, %2, ... in order; a value is a number, a
// text already in the operator's words (a box's text, the machine's state),
// or a reason of its own (what the board printed of a cancelled job).

#include <functional>
#include <string>
#include <vector>

#include "engine/load/RipFileHeader.h"

enum class DriverJobWhy {
    None,     // no reason: the job printed whole
    Value,    // a value, the same in both texts
    Prefix,   // "driver job: %1", how the status field tells a reason
    Closing,
    SharedMemory,
    ShortFirstBlock,
    HeaderPlanes,
    HeaderBitsPerDot,
    HeaderBytesPerRow,
    HeaderRows,
    HeaderUsedWidth,
    HeaderDataSize,
    DataEndedBeforeHeader,
    RowsTooLong,
    NoLineMemory,
    NewJobCame,
    DataEndedBeforeStart,
    CancelledBeforeStart,
    StartRefused,
    StartRefusedBox,
    StartRefusedState,
    StartChecks,
    PrintNotStarted,
    NoTask,
    JobNotMade,
    NoDriverTask,
    DataNotArrived,
    NoPass,
    Cancelled,
    Stopped,
    PrintRefused,
    DataEndedAfter,
    DidNotRun,
    PrintedNone,
    PrintedPasses,
    PrintedRows,
    FileReason,          // a RIP file the operator opened: its name, then why
    HeaderRowsPastFile,  // rows longer than the file's raster
    HeaderResolution,
    StepRowsTooFew,  // the step table: fewer head rows than passes
    JobCannotPrint,  // a print's box: "%1" is why
    FileMissing,     // after FileReason: why a RIP file did not open
    FileNoPermission,
    FileNotOpened,
    FileNotRegular,
    SideFileCount,   // files read side by side (the white print styles)
    SidePlanesDiffer,
    SideRowBytesDiffer,
    GroupReason,     // a group task: its name, then why
    GroupNoMembers,
    NoTaskToPrint,   // a file print's own refusals, inside JobCannotPrint
    SourceNotRip,
    WhiteNoStepRows,
    NoPassToPrint,
    LayoutCannotPrint,  // the head layout check: "%1" is why
    LayoutHead,         // a head as the layout check names it
    LayoutHeadMissing,
    LayoutNoListEntry,
    LayoutBitOlderBoard,
    LayoutBitBeyond63,
    LayoutBitSecondCard,
    LayoutBitBeyondWord,
    LayoutBitsBeyondWord,  // a Kyocera head's two halves
    LayoutNozzleOffSlots,
    LayoutNozzlesShareSlot,
    DuplexSourceUnread,  // the double-sided files' builder
    DuplexFolderUnreachable,
    DuplexNotCreated,
    DuplexNotWritten,
    DuplexWriteFailed,
    DuplexNoRows,
    DuplexFewPlanes,
    DuplexHeaderUnusable,
    DuplexBitsPerDot,
    DuplexBlocksNegative,
    DuplexBlockTooLow,
    DuplexTooLarge,
    Count,  // the number of the above
};

class DriverJobReason {
public:
    DriverJobReason() = default;
    explicit DriverJobReason(DriverJobWhy why, std::vector<DriverJobReason> values = {});
    // A value: a number or a text in the operator's words already.
    static DriverJobReason Value(std::string text);
    static DriverJobReason Value(int64_t number);

    // The reason of a job header the check refused. fileSize: the file's
    // length, -1 for a stream (as the check took it).
    static DriverJobReason OfHeader(const RipHeaderCheck& check, const RipFileHeader& header,
                                    int64_t fileSize = -1);

    // A RIP file that did not open: errorNumber is the system's (errno).
    static DriverJobReason OfFileError(const std::string& path, int errorNumber);

    // A step table that cannot be built: a pass's head rows are fewer than
    // its passes.
    static DriverJobReason OfStepRows(int rows, int passes);

    DriverJobWhy Why() const { return m_why; }
    bool Empty() const { return m_why == DriverJobWhy::None; }
    const std::vector<DriverJobReason>& Values() const { return m_values; }

    // The print queue's fixed English.
    std::string QueueText() const;
    // The text with the formats `format` gives each reason (the operator's
    // language); values fill in the same way.
    using Formats = std::function<std::string(DriverJobWhy why)>;
    std::string Text(const Formats& format) const;

    // A reason's two formats as the table holds them: the queue's English,
    // and the Chinese source of the language modules' texts.
    struct Entry {
        DriverJobWhy why;
        const char* queue;
        const char* chinese;
    };
    static const Entry& EntryOf(DriverJobWhy why);
    static constexpr const char* kContext = "DriverJobReason";

private:
    DriverJobWhy m_why = DriverJobWhy::None;
    std::string m_value;
    std::vector<DriverJobReason> m_values;
};
