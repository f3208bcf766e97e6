#pragma once

// The print job of one RIP-file task of the task list: the running task of
// the task view, or, for the batch print of a group, the group's members
// stacked one after another along the feed. A print thread builds the job,
// calls Print (the CPrint run) and deletes it:
//
//     CSpectroPrint job(frame, view, task->m_nVertCopies > 1, startPos, false, false);
//     int resume = 0, carry = 0;
//     const bool printedAll = job.Print(&resume, &carry);
//
// PreparePrint works out the step table, the pass count, the line loader and
// the feather mask; a job that cannot print says why in Refusal() (the
// operator was told) and sends nothing. InitPrint reads the lead rows and
// the resume point; PrintPasses (or PrintPassesCovered when passes are
// repeated) prints pass by pass. Every run that ends or stops leaves one
// line in the month history file.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/CPrint.h"
#include "engine/TaskItem.h"
#include "jobs/SpectroStepTable.h"

class PrintFrame;
class PrintTaskView;
struct PrintPassRecord;

namespace spectro_detail {
// Stands in for the running task when the view has none, so that the
// engine's part of the job always has a task to read (the job then refuses).
struct NoTask {
    TaskItem m_noTask;
};
}  // namespace spectro_detail

class CSpectroPrint : private spectro_detail::NoTask, public CPrint {
public:
    // task: the task to print, which the caller keeps alive for the job's
    // life; null for the view's running task.
    CSpectroPrint(PrintFrame* frame, PrintTaskView* view, bool moreCopies, int startPos,
                  bool baseFlag, bool memberList, TaskItem* task = nullptr);
    ~CSpectroPrint() override;

    void PreparePrint() override;
    // What the step table of a RIP-file job is built from: the job's
    // interlace, passes, nozzle rows and feathering, and the store's layout.
    // The board stand-in builds the table of the job it rebuilds from it too.
    static StepTableInput StepInputOf(const CPrint& job);
    void InitPrint() override;
    bool PrintPasses(int* start, int* counter) override;
    bool PrintPassesCovered(int* start, int* counter) override;
    int GetTotalPassNum() override { return m_nTotalPass; }
    int GetPassFeed(int rows) override;
    std::string Refusal() const override { return m_strRefusal; }
    DriverJobReason RefusalWords() const override { return m_refusal; }

    // (first loaded pass, resume pass) of a resumed task: passes below the
    // first are skipped unread, passes up to the resume pass read but not
    // printed.
    void GetResumePasses(int* first, int* resume) const;
    void RecordStartTime();
    void ApplyLineWidth(int passes);
    // True while the machine may go on printing; *softStop tells whether a
    // stop keeps the job resumable without an abort.
    bool SuspendAtStop(bool* softStop);
    // The job's history line after passesDone of totalPasses; whole: the
    // run ended with every pass reported printed.
    void AppendHistory(double area, int passesDone, int totalPasses, bool whole = true);
    // The history line and the status cell from what the board printed.
    void RunEnded(bool whole) override;

    // What the job worked out (for the print road and the tests).
    const std::vector<int>& StepTable() const { return m_pStepTable; }
    int TotalRows() const { return m_nTotalRows; }
    int LeadCount() const { return m_nLeadCount; }
    // Square metres of the whole job, as the history line counts it.
    double PrintedArea() const;
    // The task the job prints (the placeholder when the view had none).
    TaskItem& Task() { return *m_pTask; }

    std::vector<int> m_pStepTable;
    int m_nStepCount = 0;
    int m_nStepIndex = 0;
    int m_nStepRows = 0;
    int m_nTotalPass = 0;
    std::array<int, 6> m_StartTime{};
    int m_nFedRows = 0;
    uint8_t m_bMemberList = 0;
    int m_nWidthWait = 0;

private:
    // Pass-loop pieces shared by both loops.
    int Channels() const;
    int AdjustedPassCount(bool covered) const;
    int StartPass(bool rearRule) const;
    void MarkWhiteChannels();
    void PrepareBands(int loadedLines);
    void Convert(int pass);
    void TakeNextStep();
    void FillPassRecord(PrintPassRecord& pass, int i, bool interpolated) const;
    void SleepOrSnapshot(int pass, int units);
    void LogPassTime(int i, double load, double prepare, double convert, double whole) const;
    void EndStopped(int totalPasses = -1);
    bool IsCwc() const;
    int FeatherLines() const;
    void CreateLoader(int firstEntry, int startRow);
    int MaskWidth() const;
    void BuildFeatherMask(int width);
    // The job cannot print: the operator reads why in the language in use,
    // the log the English.
    int Refuse(DriverJobReason why);

    std::string m_strRefusal;
    DriverJobReason m_refusal;  // the refusal in words each language can tell
    int m_nTotalRows = 0;
    int m_nLeadCount = 0;
    int m_nLastLoad = 0;          // lines of the last load
    int m_nWidthInUse = 0;        // row width the band geometry was made for
    int m_nMaskWidth = 0;
    std::unique_ptr<CLoadData> m_loader;
};
