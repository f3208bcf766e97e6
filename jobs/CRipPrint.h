#pragma once

// The print job of a driver job: a job that arrives from the printer-driver
// plug-in while it prints. Its rows come from the driver-job line reader
// (CRipLoadFromDefault), which empties the job ring buffer that the
// driver-job intake fills on the user-interface thread through the job's
// data intake (Input(), Sink()). The driver print thread builds one job per
// copy, lets the intake find it, runs Print and deletes it:
//
//     CRipPrint job(frame, view, startPos, std::make_shared<DriverJobState>());
//     int resume = 0, carry = 0;
//     const bool printedAll = job.Print(&resume, &carry);
//
// The job works like the file job with a simpler step table, rows that
// arrive while it prints, and a short history line. A run that stops hands
// back the rows fed so far (the resume point) in the first cell of Print.
// Its history line and its task's state are written at the run's end, from
// the passes the board reported printed: a band handed over is not yet
// printed, and a small job hands over its last band long before the board
// has printed it.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/CPrint.h"
#include "engine/DriverJobInput.h"
#include "engine/DriverJobState.h"
#include "engine/TaskItem.h"
#include "engine/load/RipFileHeader.h"

class CRipLoadFromDefault;
class PrintFrame;
class PrintTaskView;
struct PrintPassRecord;

namespace rip_detail {
// Stands in for the running task when the view has none (the job then refuses).
struct NoTask {
    TaskItem m_noTask;
};
}  // namespace rip_detail

class CRipPrint : private rip_detail::NoTask, public CPrint, public DriverStreamJob {
public:
    // How long the job waits for the board to end an earlier job before its
    // passes (program ms).
    static constexpr int kJobEndAckBoundMs = 10000;
    // Past this the status bar says the start waits for the board's end of the earlier job.
    static constexpr int kJobEndAckUsualMs = 3000;

    // state: the plug-in's job this print reads; its cancel flag ends the
    // reader's waits, and its end of data tells the reader no row will come.
    CRipPrint(PrintFrame* frame, PrintTaskView* view, int startPos,
              std::shared_ptr<DriverJobState> state);
    ~CRipPrint() override;

    // DriverStreamJob: what the driver-job intake feeds.
    DriverJobInput& Input() override { return m_input; }
    DriverStreamSink& Sink() override;
    std::shared_ptr<DriverJobState> State() const override { return m_pState; }
    void CloseStream() override;

    void PrepareDriverJob() override;
    void PreparePrint() override;
    void InitPrint() override;
    bool PrintPasses(int* start, int* counter) override;
    // Pass covering has no loop of its own here: the passes print as usual.
    bool PrintPassesCovered(int* start, int* counter) override { return PrintPasses(start, counter); }
    int GetTotalPassNum() override { return m_nTotalPass; }
    int GetPassFeed(int rows) override;
    std::string Refusal() const override { return m_strRefusal; }

    // Vo: the rows the heads' vertical offsets add at interlace f.
    int GetVerOffsetRows(int f) const;
    // True while the machine may go on printing; otherwise the fed rows are
    // taken back to where the job can resume and *stopRows holds them.
    bool SuspendAtStop(int* stopRows, bool* softStop);
    // The history line: done of total passes (or rows, the unit).
    void AppendHistory(double area, int done, int total, DriverJobWhy unit);
    // The history line of a run that ended after passesDone passes: the
    // share of the passes, or of the job's rows when fewer of them arrived.
    void AppendArrivedHistory(double area, int passesDone);
    // What the history line recorded as printed, in words.
    DriverJobReason PrintedShare() const override { return m_printedShare; }
    DriverJobReason RefusalReason() const override { return m_refusal; }
    DriverJobReason RefusalWords() const override { return m_refusal; }
    // The history line and the status cell from what the board printed:
    // ready only when every pass printed and every row of the job came.
    void RunEnded(bool whole) override;
    // Every byte of the job's raster arrived (its stream was not cut short).
    bool StreamComplete() const override;
    int RowsArrived() const override;
    // Square metres of the job, as its history line counts them.
    double PrintedArea() const;

    const std::vector<int>& StepTable() const { return m_pStepTable; }
    const RipFileHeader& Header() const { return m_header; }
    CRipLoadFromDefault& Reader() { return *m_reader; }
    TaskItem& Task() { return *m_pTask; }

    std::vector<int> m_pStepTable;
    int m_nStepIndex = 0;
    int m_nStepRows = 0;
    int m_nTotalPass = 0;
    DriverJobReason m_printedShare;
    int m_nFedRows = 0;

private:
    int Channels() const;
    int StartPass() const;
    int FeatherLines() const;
    int MaskWidth() const;
    void BuildFeatherMask(int width);
    void TakeNextStep();
    void FillPassRecord(PrintPassRecord& pass, int i) const;
    // Ends an earlier job on the board before the first pass; bounded.
    void EndEarlierJob();
    // The stop and abort paths; both give false.
    bool EndStopped(int* start, double area);
    // The first refusal counts; Refusal() gives it in the queue's words.
    void Refuse(DriverJobReason why);

    // Declared first of the members: the reader and the intake poll its
    // cancel flag as long as they live.
    std::shared_ptr<DriverJobState> m_pState;
    std::unique_ptr<CRipLoadFromDefault> m_reader;
    DriverJobInput m_input;
    RipFileHeader m_header;
    bool m_bStreamOpen = false;
    bool m_bStreamTried = false;
    std::string m_strRefusal;
    DriverJobReason m_refusal;
    int m_nLastLoad = 0;
    int m_nMaskWidth = 0;
};
