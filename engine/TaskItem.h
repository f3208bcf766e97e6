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
#include <vector>

// What a task remembers of its job file when it was made, to see later
// whether the file changed.
struct TaskFileStatus {
    int64_t created = 0;   // seconds since the epoch
    int64_t modified = 0;  // seconds since the epoch
    int64_t size = 0;      // bytes
};

struct TaskItem {
    std::vector<int32_t> m_modeNumbers;  // numbers of a driver task's print-type name
    int32_t m_nStatusId = 187;           // string id of the status column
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
};
