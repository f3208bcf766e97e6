#pragma once

// One print task: a row of the task list, and the description a print job
// works from. The task list owns its tasks; a print job only points at the
// task it prints (or, for a group printed member by member, at the current
// member) and writes back what the print road keeps in it (resume point,
// printed copies).
//
// It lives with the print engine, the lowest layer that works from it; the
// task list builds on it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a task remembers of its job file when it was made, to see later
// whether the file changed.
struct TaskFileStatus {
    int64_t created = 0;   // seconds since the epoch
    int64_t modified = 0;  // seconds since the epoch
    int64_t size = 0;      // bytes
    // Kept while the program runs only; the task list file has no room for them.
    int64_t accessed = 0;  // seconds since the epoch
    uint32_t attributes = 0;
    std::string fullName;
};

struct TaskItem {
    // String ids of the status column's texts.
    static constexpr int32_t kStatusReady = 187;      // 就绪
    static constexpr int32_t kStatusPrinting = 188;   // 打印
    static constexpr int32_t kStatusSuspended = 189;  // 挂起
    // A print-queue job's task once its print ended, or was refused: its
    // data is gone, it cannot print again.
    static constexpr int32_t kStatusQueueJobEnded = 62450;  // 已结束(不可重打)

    std::vector<int32_t> m_modeNumbers;  // numbers of a driver task's print-type name
    int32_t m_nStatusId = kStatusReady;  // string id of the status column
    int32_t m_nPlanes = 0;               // colour planes of the job
    int32_t m_nRows = 0;                 // raster rows of the job
    int32_t m_nWidthDots = 0;            // used width in dots
    int32_t m_nBytesPerRow = 0;          // bytes per raster row and plane
    int32_t m_nResolutionIndex = 0;      // into ResolutionList
    int32_t m_nSpeedIndex = 0;           // into SpeedDisplayList (and the job's SpeedList)
    int32_t m_nPassValue = 0;            // pass count of the print type
    int32_t m_nModeValue = 0;            // mask option: 1 pass masks, 2 column interleave
    int32_t m_nPrintTypeIndex = 0;       // print mode
    int32_t m_nDirectionIndex = 0;       // 1 = one direction only
    int32_t m_nVertCopies = 1;           // copies along the feed
    int32_t m_nHoriCopies = 1;           // copies side by side
    std::string m_strTimeText;           // remaining-time column when the row is filled
    std::string m_strPreviewPath;        // colour preview JPEG
    std::string m_strRipPath;            // job file; "RIP" for a driver job
    std::string m_strSecondRipPath;      // second file of the two-layer mode
    int32_t m_nSourceKind = 0;           // 0: a RIP raster file
    int32_t m_nResumePass = 0;           // resume point: rows fed before the pass it was kept at
    int32_t m_nResumePosition = 0;       // resume point: the index of that pass
    uint8_t m_bResume = 0;               // the next print resumes
    uint8_t m_bPowerLost = 0;            // the machine lost power (or its guard tripped)
    uint8_t m_bSaved = 0;                // belongs to the task list file
    int32_t m_nPrintXDpi = 0;
    int32_t m_nPrintYDpi = 0;
    int32_t m_nFileXDpi = 0;
    int32_t m_nFileYDpi = 0;
    int32_t m_nPassIndex = 0;     // into ToTalPassList
    int32_t m_nMirrorIndex = 0;   // 1: horizontal mirror
    int32_t m_nInterpIndex = 0;   // 1: interpolated, every pass prints every other column
    int32_t m_nBitsPerDot = 1;    // 0 reads as 1
    int32_t m_nPrintedCount = 0;  // copies printed so far
    uint8_t m_bBoardGen3 = 0;     // vertical error rows of the heads apply
    uint8_t m_bCut = 0;           // the next print prints only the cut region
    int32_t m_nCutFirstRow = 0;
    int32_t m_nCutLastRow = 0;
    int32_t m_nCutFirstByte = 0;
    int32_t m_nCutLastByte = 0;
    float m_fCutWidth = 1.0f;
    float m_fCutHeight = 1.0f;
    int32_t m_nReserved1 = 0;
    int32_t m_nReserved2 = 0;
    TaskFileStatus m_fileStatus;
    uint8_t m_bGroup = 0;         // a group task, or a member read from a group file
    std::string m_strGroupPath;   // group file of a group task
    int32_t m_nMemberCopies = 1;  // copies of a group member

    // Makes this (new) task a copy of another: every field the task list
    // file keeps, and the print resolution. The copy starts as a saved task
    // of its own, not yet printed and not resuming; the driver print-type
    // numbers, the board generation, the cut fractions, the group marks and
    // what the file status does not store stay as they are.
    void Assign(const TaskItem& o) {
        m_nStatusId = o.m_nStatusId;
        m_nPlanes = o.m_nPlanes;
        m_nRows = o.m_nRows;
        m_nWidthDots = o.m_nWidthDots;
        m_nBytesPerRow = o.m_nBytesPerRow;
        m_nResolutionIndex = o.m_nResolutionIndex;
        m_nSpeedIndex = o.m_nSpeedIndex;
        m_nPassValue = o.m_nPassValue;
        m_nModeValue = o.m_nModeValue;
        m_nPrintTypeIndex = o.m_nPrintTypeIndex;
        m_nDirectionIndex = o.m_nDirectionIndex;
        m_nVertCopies = o.m_nVertCopies;
        m_nHoriCopies = o.m_nHoriCopies;
        m_strTimeText = o.m_strTimeText;
        m_strPreviewPath = o.m_strPreviewPath;
        m_strRipPath = o.m_strRipPath;
        m_strSecondRipPath = o.m_strSecondRipPath;
        m_nSourceKind = o.m_nSourceKind;
        m_nResumePass = o.m_nResumePass;
        m_nResumePosition = o.m_nResumePosition;
        m_nPrintXDpi = o.m_nPrintXDpi;
        m_nPrintYDpi = o.m_nPrintYDpi;
        m_nFileXDpi = o.m_nFileXDpi;
        m_nFileYDpi = o.m_nFileYDpi;
        m_nPassIndex = o.m_nPassIndex;
        m_nMirrorIndex = o.m_nMirrorIndex;
        m_nInterpIndex = o.m_nInterpIndex;
        m_nBitsPerDot = o.m_nBitsPerDot;
        m_bCut = o.m_bCut;
        m_nCutFirstRow = o.m_nCutFirstRow;
        m_nCutLastRow = o.m_nCutLastRow;
        m_nCutFirstByte = o.m_nCutFirstByte;
        m_nCutLastByte = o.m_nCutLastByte;
        m_nReserved2 = o.m_nReserved2;
        m_fileStatus.created = o.m_fileStatus.created;
        m_fileStatus.modified = o.m_fileStatus.modified;
        m_fileStatus.size = o.m_fileStatus.size;
        m_nMemberCopies = o.m_nMemberCopies;
        m_bResume = 0;
        m_bPowerLost = 0;
        m_bSaved = 1;
        m_nReserved1 = 0;
        m_nPrintedCount = 0;
    }
};

// The companions of a task's colour preview: its path without the last four
// characters (the ".jpg") followed by one of these. The preview maker writes
// them; removing a task removes them.
inline constexpr std::string_view kWhitePreviewSuffix = "_White.jpg";
inline constexpr std::string_view kOriginalPreviewSuffix = "_Original.jpg";

inline std::string PreviewCompanionPath(const std::string& previewPath, std::string_view suffix) {
    const size_t stem = previewPath.size() > 4 ? previewPath.size() - 4 : 0;
    return previewPath.substr(0, stem) + std::string(suffix);
}
