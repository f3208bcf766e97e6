#pragma once

// The plug-in object: places each block of a job in the shared memory
// "mySharedMemory" (owner-only) and tells the program's main window about
// each step with the registered message "VORNMESSAGE", sent synchronously:
// every call returns only after the program has handled the step, so a
// block is never overwritten before the program has copied it.
//
// One job at a time: a job holds a lock file of the user's window folder
// from StartDoc to EndDoc, so a second queue's job waits in its StartDoc;
// while the program still prints (an earlier job, or a print of its own) it
// answers a first block "busy" and the block is offered again; the end of a
// job (EndDoc) waits until the program has printed it and fails unless it
// printed whole. A print may take hours: every wait of a job lasts as long
// as the program says it is printing. The program answers the end step and
// the first block "busy" within a short bound, and they are sent again for
// as long as that is the answer; a job waiting for the lock asks the program
// now and then (step 7) and gives up only once the program has not been
// printing for a long while (the job before it is stuck outside the
// program). Only a window that is gone, or one that does not answer a step
// within its bound, fails the job before its print ends. A cancel before
// the program took the job ends it here.
//
// The program is not started from here: a print queue's process has no
// desktop session to start it in. It must be running in its user's session;
// while its window is not there yet the first block waits for it, within a
// bound, and then the job fails (WriteBlock returns 0) so that the print
// queue reports the error instead of losing the blocks.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "plugin/OemPRINTER.h"

namespace platform {
class SharedMemory;
}

class TestPRINTER final : public OemPRINTER {
public:
    struct Options {
        // How long a job waits for the program's window to appear, and how
        // often it looks meanwhile.
        std::chrono::milliseconds findWindowFor{30000};
        std::chrono::milliseconds findRetry{250};
        // How long one step may take in the program (the operator's job
        // settings, a full ring buffer behind a slow print).
        std::chrono::milliseconds sendTimeout{std::chrono::hours(1)};
        // How long a job waiting for the job lock waits while the program
        // does not say it is printing (no window, no answer, nothing
        // printing): the job holding the lock is then stuck outside it.
        std::chrono::milliseconds idleWaitFor{std::chrono::hours(1)};
        // How long the program may take to answer one ask of the job's end
        // or of whether it prints (it answers "still printing" well within
        // it), and the pause before it is asked again.
        std::chrono::milliseconds endAnswerTimeout{std::chrono::minutes(2)};
        std::chrono::milliseconds endRetry{1000};
        // Size of the shared memory (blocks longer than it go in pieces).
        uint32_t viewBytes = 0x800000;
    };

    TestPRINTER();
    explicit TestPRINTER(const Options& options);
    ~TestPRINTER();

    void Release() override;
    int StartDoc() override;
    int WriteBlock(const void* data, uint32_t length) override;
    int EndDoc() override;
    int64_t PauseJob() override;
    int64_t ResumeJob() override;
    int64_t CancelJob() override;
    const char* LastErrorText() override;

    // The window the job talks to; empty while none was found.
    std::string MainWindow() const;
    // Why the last call failed, for the print queue's log; empty when none.
    std::string LastError() const;

private:
    bool FindMainWindow(std::chrono::milliseconds bound);
    int WriteBlockOnce(const void* data, uint32_t length);
    // The first block, offered again while the program is busy; a refusal's
    // reason goes to `reason`.
    bool SendFirstBlock(uint32_t length, int64_t* result, std::string* reason);
    // Waits for the user's driver job lock while the program prints, until
    // a cancel; false with the reason in LastError.
    bool TakeJobLock();
    // The program answers that it is printing (a job of another queue, or
    // a print of its own).
    bool ProgramPrints();
    void ReleaseJobLock();
    // A synchronous send; nothing when the window is gone or did not answer.
    // The text the program gives with its answer (a refusal's reason) goes
    // to `text`.
    bool Send(uint64_t wParam, int64_t lParam, int64_t* result = nullptr, std::string* text = nullptr);
    bool Send(uint64_t wParam, int64_t lParam, int64_t* result, std::chrono::milliseconds bound,
              std::string* text = nullptr);
    // The program's answer to a step; none when there is no window or no answer.
    std::optional<int64_t> Answer(uint64_t wParam, int64_t lParam, std::chrono::milliseconds bound,
                                  std::string* text = nullptr);
    // Asks for the job's end until the program has printed it; false (with
    // the reason) when its window went or did not answer an ask in time.
    // Why the program did not print it whole goes to `reason`.
    bool AwaitEnd(int64_t* result, std::string* reason);
    void SetError(std::string text);
    // The program refused the job, for the reason it gave (none: an older
    // program that gives none).
    int Refused(const std::string& reason);

    Options m_options;
    mutable std::mutex m_mutex;  // the window and the error (cancel comes from another thread)
    std::string m_mainWindow;
    std::string m_lastError;
    std::string m_lastErrorCopy;  // what LastErrorText handed out
    std::unique_ptr<platform::SharedMemory> m_view;
    uint8_t m_bFirstJob = 0;
    uint32_t m_bFirstBlock = 0;
    bool m_bSearchDone = false;
    // The program took the job's first block (the job is its now); the
    // queue cancelled the job (the cancel comes from another thread).
    std::atomic<bool> m_bAccepted{false};
    bool m_bAnswered = false;  // the program answered the first block (took or refused it)
    bool m_bRefused = false;  // the program refused this job (its reason stands)
    bool m_bLost = false;      // a block of the job did not reach the program
    std::atomic<bool> m_bCancelRequested{false};
    int m_nLockFd = -1;  // holds the job lock from StartDoc to EndDoc
};
