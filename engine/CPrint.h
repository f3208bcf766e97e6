#pragma once

// The base of every print job (a task of the task list, a driver job, a test
// pattern). A print thread builds one job, calls Print once on its own
// thread and deletes the job. Print prepares the job, sizes the two band
// buffers by the board's output word width, starts the sender thread (which
// starts the pass-control thread), runs the job's pass loop on the calling
// thread, waits for the board to finish the last pass and ends the job on
// the board.
//
// The three threads hand bands and passes to each other:
//   pass loop     fills the band at m_nFillIndex, waits for g_evtPassSent,
//                 swaps the indexes, fills the current pass and sets
//                 g_evtPassDataReady (HandOverBand);
//   sender        sends the band at m_nSendIndex, queues the pass, sets
//                 g_evtPassSent;
//   pass control  takes the queued passes in order and sends each pass's
//                 commands once the board reported the pass before done.
// Print returns only after both of its threads have ended, so the job may be
// deleted as soon as it returns.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/FeatherSetting.h"
#include "engine/DriverJobReason.h"
#include "engine/BandBuffer.h"
#include "engine/PrintPassQueue.h"
#include "engine/BoardWait.h"
#include "engine/PrintPassRecord.h"
#include "engine/TaskItem.h"
#include "engine/mask/FeatherMask.h"
#include "engine/mask/PassMaskSet.h"
#include "engine/transfer/CDataTransfer.h"
#include "engine/transfer/StagingPlane.h"

class CGlobalParam;
class CLoadData;
class CVornDeviceInterface;
class PrintFrame;
class PrintTaskView;

class CPrint {
public:
    // Text ids of the task's status column.
    static constexpr int kTextReadyCell = TaskItem::kStatusReady;
    static constexpr int kTextPrintingCell = TaskItem::kStatusPrinting;
    static constexpr int kTextSuspendedCell = TaskItem::kStatusSuspended;

    // Bands above this many bytes go to the board in chunks.
    static constexpr int64_t kChunkBytes = 0x1cc00000;
    static constexpr int kArcTableSize = 305;
    // How long a wait for the end of a wipe, clean, flush or flash during a
    // print may last (program ms): a board that never reports the end must
    // not hold the job for ever.
    static constexpr int kMaintenanceBoundMs = 10 * 60 * 1000;

    // Where the board's start of the job stands (StartOnBoard).
    enum class BoardStart { Pending, Started, Refused };

    CPrint(PrintFrame* frame, PrintTaskView* taskView, TaskItem* task, bool moreCopies,
           int startPos, bool jobFlag);
    virtual ~CPrint();
    CPrint(const CPrint&) = delete;
    CPrint& operator=(const CPrint&) = delete;

    // ---- what a job class provides -----------------------------------------
    // Called first when a driver job is being taken in: opens its data stream.
    virtual void PrepareDriverJob() {}
    // Called before anything else of the run: step tables, feather masks, or
    // a test pattern's geometry.
    virtual void PreparePrint() {}
    // Called once the band buffers exist, before the sender starts.
    virtual void InitPrint() {}
    // The pass loop: every pass into the band at m_nFillIndex, handed over
    // with HandOverBand, the board started with StartOnBoard before the
    // first pass prints. False when the job was stopped or failed.
    virtual bool PrintPasses(int* start, int* counter) = 0;
    // The pass loop when pass covering is on (PassCoverNum above 1).
    virtual bool PrintPassesCovered(int* start, int* counter) = 0;
    virtual int GetTotalPassNum() = 0;

    // The job's transfer objects, one per colour channel: built before the
    // band buffers are sized (arcRemainder: the cylinder start remainder in
    // mm, 0 outside cylinder mode) once the head layout has passed its check
    // (m_strLayoutError otherwise); the band columns of the first one; the
    // feed (Y pulses) of a step of rows.
    virtual void InitTransfers(double arcRemainder);
    virtual int GetWindowBits();
    // Why the head layout cannot print the job, as the operator reads it
    // (the frame's ReasonText); empty when it can.
    const std::string& LayoutError() const { return m_strLayoutError; }
    // The same as a reason: its QueueText is the English a log keeps.
    const DriverJobReason& LayoutReason() const { return m_layoutReason; }
    // Why the job refuses to print, found by its PreparePrint; empty when it
    // prints. A refused job sends nothing and leaves the machine ready.
    virtual std::string Refusal() const { return {}; }
    // The refusal as a reason, when it has its words in each language.
    virtual DriverJobReason RefusalWords() const { return {}; }
    // Why the head layout cannot print this job (empty when it can): the
    // check InitTransfers makes before it builds the transfer objects.
    virtual DriverJobReason HeadLayoutRefusal();
    // Every refusal the job makes before its run, as the operator reads it:
    // the job's own (PreparePrint, Refusal), the head layout's, and the band
    // buffers' (an output word no board takes, a geometry past the job's
    // sizes, memory that is not there), which has no words of its own. It
    // sends the board nothing, so that a start asks it before the machine is
    // prepared for the job; Print asks it first too. Empty either when the
    // job prints or when it is refused without words: StartRefused tells.
    std::string StartRefusal();
    // StartRefusal refused the job (with its words or without).
    bool StartRefused() const { return m_bStartRefused; }
    // The reason of the refusal in the queue's words and the operator's;
    // empty for a refusal without words.
    const DriverJobReason& StartRefusalReason() const { return m_startReason; }
    // The run has ended (its threads joined); whole: the board reported every
    // pass printed. The job writes what follows from it (history, status).
    virtual void RunEnded(bool /*whole*/) {}
    // The run handed the board passes of a job of totalPasses: its history
    // line is due at the run's end, with the passes the board reported.
    void NoteHistory(double area, int totalPasses);
    // The board's feed of a pass of `rows` rows. Called on the pass loop's
    // thread only (the hand-over): the band objects it reads are that thread's.
    virtual int GetPassFeed(int rows) = 0;

    // ---- the run --------------------------------------------------------------
    // True when the job printed every pass: the pass loop ran to its end,
    // pass control commanded every pass and the job was not aborted. False
    // when it failed, was stopped or aborted, or the output width or the
    // band buffers are not to be had.
    bool Print(int* start, int* counter);
    bool RunPassLoop(int* start, int* counter);

    // Readies the band at m_nFillIndex and the staging planes for the next
    // pass: the spans of the planes the last pass wrote are zeroed, and the
    // band (both cards') only where the conversion ORs into it (the older
    // boards' form); the transposition writes every word it sends.
    void ClearBandBuffers();
    // The pass masks (built when m_bMaskFlag is set), their plane in use and
    // their row offset.
    void GenerateMasks(int bitsPerDot);
    void NextMaskRow(int rows);
    uint8_t GetMaskByte(int row, int column, int white) const;
    void SetMaskPlane(int plane) { m_masks.m_nMaskPlane = plane; }
    int MaskPlane() const { return m_masks.m_nMaskPlane; }
    // The view of m_FeatherMask that the conversions apply; made again after
    // the job (re)builds its feather mask, before the pass loop converts.
    void RefreshFeatherSets();
    double GetArcShift(int i) const;
    double GetArcMove(int i) const;
    int GetArcCount(int i) const;
    // The first card's band at index (0 or 1), and the second card's (two-card
    // machines with 32-bit output; null otherwise).
    uint8_t* GetBand(int index);
    uint8_t* GetCard2Band(int index);

    // ---- machine states during a print -------------------------------------
    // Called by the print thread whenever it waits. True: go on printing.
    // False: the job ends; *stop is set when the job is also aborted.
    bool HandlePrinterState(uint8_t state, bool* stop);
    // The flash between passes on the V3 boards: pause, flash, continue.
    bool FlashDuringPrint();

    // ---- job start on the board ----------------------------------------------
    // Before the first pass prints: red-dot height detection, carriage to the
    // start, the print parameters, the board's print start. False ends the
    // pass loop: aborted when the machine went offline or the job was aborted
    // during the move; not aborted when the board refused the set-up or the
    // print start (the job then ends as a stopped one, with the end of job).
    bool StartOnBoard();
    int GotoRedDotPos();
    // StartOnBoard ended by the operator's cancel (not by the board gone or
    // refusing the job).
    bool CancelledAtStart() const;
    // StartOnBoard ended without starting the job after its first command
    // went to the board, by the operator's cancel or by the board gone (not
    // by the job's own settings, which the board was never asked to take).
    // Such a start leaves its history line: the board printed nothing of it.
    bool StartReachedBoard() const;
    // The operator's cancel as the print thread takes it where it waits on
    // the board: the job stops and the board gets its stop, once.
    void TakeCancel();
    // A wait of the print thread on a report of the board (what it waits
    // for as a string id, its usual time): it takes the operator's cancel.
    BoardWait PrintThreadWait(int whatTextId, int usualMs);

    bool SetPrintParamToDevice();
    void ArcStep(int steps);

    // ---- pass-loop helpers ------------------------------------------------------
    // Waits until the sender has taken the band before, then hands over the
    // band just filled with its pass and its word count. False when the job
    // was stopped or aborted meanwhile (the band is not handed over).
    bool HandOverBand(const PrintPassRecord& pass, int passUnits);
    // The pass's feed is the job's own (GetPassFeed), not the record's.
    bool FeedsPassOnBoard(const PrintPassRecord& pass) const;
    // The words of a pass `columns` columns wide as every pass loop hands
    // them over: ColumnUnits() a column. The sender makes bytes of them by
    // the output width and head model, and sends no more than the band holds.
    int PassUnits(int columns) const;
    // The words of one column as the conversion lays them and the board
    // takes them: one for each nozzle slot of a position, merged heads or
    // not; two for each where the older boards' conversion spreads a
    // 128-nozzle head's nozzles over two slots. The later boards' heads of
    // 128 nozzles take a slot a nozzle like every other head: a second
    // column's worth of words would be the start of the next pass to them.
    int64_t ColumnUnits() const;
    // After the last pass: waits until the sender has taken the last band.
    void WaitLastBandTaken();

    // ---- debug band snapshots ----------------------------------------------------
    // With IsMakeLog at 1: the band just filled (passUnits of it) saved as a
    // picture in the GRF folder beside the program, by the member of the
    // output width; the print waits for it and goes on whatever the save did.
    void SaveBandSnapshot(int pass, int passUnits);
    void SaveBandSnapshot16(int channels, int pass);
    void SaveBandSnapshot24(int channels, int pass);
    void SaveBandSnapshot48(int channels, int pass);
    void SaveBandSnapshot32(int channels, int pass);
    void SaveBandSnapshot32Card2(int channels, int pass);
    void SaveBandSnapshot32EightColor(int channels, int pass);
    void SaveBandSnapshot32Grey(int channels, int pass);
    void SaveBandSnapshot64(int channels, int pass);
    int m_nSnapshotUnits = 0;  // the band's units the snapshot reads

    // ---- the threads ----------------------------------------------------------
    static unsigned SendDataThread(CPrint* job);
    static int PassControlThread(CPrint* job);
    static int PassControlThreadOffline(CPrint* job);

    // ---- members ------------------------------------------------------------------
    TaskItem* m_pTask = nullptr;
    int m_nPasses = 0;
    std::vector<std::unique_ptr<CDataTransfer>> m_pTransfers;  // one per colour channel
    int m_nRemovedNozzles = 0;
    CGlobalParam* m_pParam = nullptr;
    uint8_t m_bJobFlag = 0;
    uint8_t m_bMoreCopies = 0;
    int m_nStartPos = 0;
    // The transfer objects are made with their geometry and head records but
    // no rows: a test pattern is measured so before its job starts (every
    // drawing call is then noted and draws nothing).
    bool m_bGeometryOnly = false;
    CLoadData* m_pLoader = nullptr;  // set by the job class; null for test patterns
    int m_nInterlace = 0;
    int m_nUsableNozzles = 0;
    int m_nGroups = 0;
    PassMaskSet m_masks;  // the job's pass masks and their plane and row offset
    PrintFrame* m_pFrame = nullptr;
    PrintTaskView* m_pTaskView = nullptr;
    int m_bRearSide = 0;
    int m_nOutputBitWidth = 0;              // width the band buffers were sized for
    std::array<BandBuffer, 2> m_band;       // the first card's pair
    std::array<BandBuffer, 2> m_bandCard2;  // the second card's pair (32-bit, two cards)
    StagingPlane m_staging;
    StagingPlane m_stagingCard2;
    int m_nStagingBytes = 0;
    int m_nBandUnits = 0;
    std::atomic<int> m_nPassUnits{0};
    std::atomic<int> m_nFillIndex{0};
    std::atomic<int> m_nSendIndex{0};
    uint8_t m_bMaskFlag = 0;
    int m_nOfflineDebugMode = 0;
    int m_nBandBytes = 0;
    std::string m_strHeadModel;
    int m_nBitsPerDot = 1;
    FeatherSetting m_Feather;
    FeatherMask m_FeatherMask;          // built by the job class
    FeatherMaskSets m_featherSets;      // the view the conversions read
    int m_nOverlapRows = 0;
    uint8_t m_bTestJob = 0;
    std::vector<double> m_pArcShift;
    std::vector<double> m_pArcMove;
    std::vector<int> m_pArcCount;
    int m_nArcOffset = 0;
    // Pass control is wiping between passes: the wiping state it entered is
    // its own, not one for the print thread to send a wipe for.
    std::atomic<bool> m_bWipeInPassControl{false};
    // Bands above this many bytes go to the board in chunks of it.
    int64_t m_nChunkBytes = kChunkBytes;
    int m_nMaintenanceBoundMs = kMaintenanceBoundMs;
    // Pass control sends no pass's commands before the board has started the
    // job: a board that refused the job gets none.
    std::atomic<BoardStart> m_boardStart{BoardStart::Pending};
    // Pass control ran to its end: every pass handed over got its commands.
    std::atomic<bool> m_bAllPassesCommanded{false};
    // Passes the board reported printed, counted from the job's first pass
    // (the index after the last pass whose done report came; offline, every
    // pass commanded). A pass handed over is not yet printed.
    std::atomic<int> m_nPassesReported{0};
    // The index after the last pass whose commands went to the board.
    std::atomic<int> m_nPassesCommanded{0};
    // A stop left a pass on the board whose end the board never reported
    // (it went silent or away): m_nPassesReported leaves it out, and whether
    // it printed is not known. Print thread only.
    bool m_bLastPassUnknown = false;
    // The sender is offering the board a band it has not taken whole. A
    // board that takes no data holds back the next pass's record: pass
    // control's wait for it counts towards the pass time-out while this is
    // set, so that a board gone silent with its buffer full ends the job.
    std::atomic<bool> m_bBandOnOffer{false};
    // The run got past its checks and handed the board its data.
    std::atomic<bool> m_bRunStarted{false};

    // The pass being handed over (the board object keeps its board part),
    // and the passes the sender has queued for pass control.
    PrintPassRecord m_curPass;
    PrintPassQueue m_passQueue;

protected:
    CVornDeviceInterface* Device() const;
    // What a run owes at its end, from what the board reported printed: the
    // history line noted, through write(area, passes done, passes of the
    // job), all of them only when whole; and the task's status cell, ready
    // when `ready`, else suspended unless a stop has shown it already.
    void WriteRunRecord(bool whole, bool ready, const std::function<void(double, int, int)>& write);
    bool m_bSuspendShown = false;  // the status cell already says suspended
    // Sizes and allocates the band buffers and staging planes (keeping those
    // of the same sizes already there); false, with none, when the width is
    // not one of the board's, the geometry does not fit or the memory is not
    // there.
    bool AllocateBands();

private:
    friend class PassSender;
    friend class PassControl;

    // False, after telling the operator why, when the head layout was refused.
    bool AcceptLayout();
    // False, after telling the operator why (when there are words), when
    // StartRefusal refused the job.
    bool AcceptStart();
    // A job that never started leaves the machine ready for the next one.
    void EndUnstarted();
    // Notes StartRefusal's refusal (text: as the operator reads it) and gives the text.
    std::string RefuseStart(const std::string& text, const DriverJobReason& reason);
    // The band buffers' check of the start: the transfer objects' geometry
    // (made without rows when there are none yet) sizes the bands, and they
    // are allocated; false when they are not to be had.
    bool BandsReady();
    bool m_bStartRefused = false;
    DriverJobReason m_startReason;
    // The sizes the band buffers and staging planes were allocated for.
    struct BandSizes {
        int width = 0;
        int64_t bandBytes = -1;
        int64_t stagingRows = -1;
        int pitch = -1;
        bool secondCard = false;
        bool operator==(const BandSizes&) const = default;
    };
    BandSizes m_bandSizes;
    // The head layout's check of this job's channels; false when refused
    // (m_strLayoutError and m_layoutReason say why).
    bool CheckLayout();
    bool m_bStartAsked = false;  // StartRefusal has prepared the job and judged it
    std::string m_strLayoutError;
    DriverJobReason m_layoutReason;
    void FreeBands();
    void StartSender();
    void StartPassControl(bool offline);
    void JoinThreads();
    // The waits at the end of a run.
    void WaitSenderDone(bool handleStates);
    void WaitLastPassDone();
    // After a stop: the report of the pass the board was still printing.
    void CountPassInFlight();
    // Asks the board something it answers at once, so that a silent board
    // is known within its usual answer time.
    void AskBoardAnswers();
    // Waits until the machine state is one of the given ones and gives it;
    // also ends when the machine goes offline (giving that state), and gives
    // kWaitGaveUp when the job was aborted or boundMs (0: none) has passed.
    // A cancel request ends the wait too (giving it), for the caller to take.
    // whatTextId: what the machine waits for, told while it lasts past its
    // usual time (0: nothing, a wait for the operator). ackOf: for a state
    // the board's acknowledgement of a command brings (paused, printing
    // again), the command: a lost acknowledgement is asked for by sending it
    // again, which the board takes as often as it comes.
    static constexpr int kWaitGaveUp = -1;
    int WaitForStates(std::initializer_list<uint8_t> states, int boundMs, int whatTextId, int ackOf = 0);
    // The board got this run's stop (the print thread's alone).
    bool m_bStopSent = false;
    void EndJobOnBoard();
    void ResetHandOverEvents();
    // The pass time-out of this job's own direction.
    int PassTimeoutMs() const;
    // The job's direction (1: one way only), taken from its task before any
    // of its threads starts and read by all of them: the board object's
    // copy is written only once the carriage is at the start, and keeps the
    // direction of the job before until then.
    int m_nJobDirection = 0;

    // The history line the run owes (NoteHistory).
    bool m_bHistoryDue = false;
    double m_dHistoryArea = 0.0;
    int m_nHistoryTotal = 0;
    std::thread m_senderThread;
    std::thread m_passControlThread;
    // Row pointers behind m_featherSets.
    std::array<std::vector<const unsigned char*>, 8> m_featherRows;
};
