#include "shell/DriverJobIntake.h"

#include <chrono>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "engine/DriverJobInput.h"
#include "engine/DriverJobState.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/SharedMemory.h"
#include "platform/WaitPumping.h"
#include "plugin/DriverMessageCode.h"
#include "shell/DriverJobGlobals.h"
#include "shell/DriverJobHost.h"
#include "tasks/PrintModeChoice.h"

namespace {

constexpr const char* kSharedMemoryName = "mySharedMemory";

// The header's bits per dot as the intake takes it: above 4 is read as 1.
void NormaliseBitsPerDot(RipFileHeader& header) {
    if (static_cast<uint32_t>(header.bitsPerDot) > 4) header.bitsPerDot = 1;
}

// Pumps the UI once and lets the other threads run.
void PumpStep(int sleepMs) {
    platform::PumpUi();
    platform::Clock::Sleep(sleepMs);
}

// The print queue takes one line.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}

DriverJobReason Because(DriverJobWhy why) { return DriverJobReason(why); }

DriverJobReason SharedMemoryReason(int error) {
    return DriverJobReason(DriverJobWhy::SharedMemory, {DriverJobReason::Value(std::strerror(error))});
}

}  // namespace

int64_t DriverJobIntake::OnDriverMessage(uint64_t wParam, int64_t lParam, std::string* reason) {
    int64_t answer = kDriverAnswerDone;
    switch (lParam) {
        case kDriverFirstBlock:
            // A window that closes takes no job: the print queue hears it at once.
            if (m_host.Closing()) {
                if (reason) *reason = Because(DriverJobWhy::Closing).QueueText();
                return kDriverAnswerRefused;
            }
            answer = OpenJob(wParam);
            break;
        case kDriverNextBlock:
            NextBlock(wParam);
            break;
        case kDriverCancel:
            CancelJob();
            break;
        case kDriverPause:
            m_host.OnPrintPause();
            break;
        case kDriverContinue:
            m_host.OnPrintContinue();
            break;
        case kDriverStart:
            answer = StartJob();
            break;
        case kDriverEnd:
            answer = EndJob();
            break;
        case kDriverAskBusy:
            answer = Busy() ? kDriverAnswerBusy : kDriverAnswerDone;
            break;
        default:
            break;
    }
    // The print queue reads why, in its own words.
    if (answer == kDriverAnswerRefused && reason) *reason = m_strReason;
    return answer;
}

bool DriverJobIntake::Taking() const { return m_pJob != nullptr && !m_pJob->Cancelled() && !m_pJob->Finished(); }

bool DriverJobIntake::Busy() const {
    return (m_pJob != nullptr && !m_pJob->Finished()) || m_host.PrintRuns();
}

int64_t DriverJobIntake::OpenJob(uint64_t length) {
    // One job at a time: the next waits (the plug-in offers its first block
    // again) until the earlier one has printed and the machine is through,
    // and so it does while a print of the window's own runs or still ends,
    // and it never starts inside another routine's box or wait.
    if ((m_pJob && m_pJob->Started() && !m_pJob->Finished()) || m_host.PrintRuns() ||
        m_host.PrintMustWait())
        return kDriverAnswerBusy;
    // A job that opened but never started goes.
    if (m_pJob && !m_pJob->Finished()) Drop(*m_pJob, Because(DriverJobWhy::NewJobCame));
    m_pJob = std::make_shared<DriverJobState>();
    m_bJobReported = false;
    m_strReason.clear();
    m_host.SetDriverJob(m_pJob);
    int error = 0;
    auto view = platform::SharedMemory::OpenReadOnly(kSharedMemoryName, &error);
    if (!view) {
        Refuse(SharedMemoryReason(error));
        return kDriverAnswerRefused;
    }
    // The length comes from the other process: never past the mapping.
    const uint64_t bytes = std::min<uint64_t>(length, view->Size());
    if (bytes < RipFileHeader::kSize) {
        Refuse(DriverJobReason(DriverJobWhy::ShortFirstBlock,
                               {DriverJobReason::Value(static_cast<int64_t>(bytes))}));
        return kDriverAnswerRefused;
    }
    RipFileHeader header = RipFileHeader::FromBytes(view->View());
    NormaliseBitsPerDot(header);
    const RipHeaderCheck check = CheckRipHeader(header, RipFileHeader::kSize, "driver job");
    if (!check.Ok()) {
        Refuse(DriverJobReason::OfHeader(check, header));
        return kDriverAnswerRefused;
    }
    m_driverJobHeader = header;
    g_driverJobHeader = header;
    g_driverBlockLength = bytes;
    m_host.ClearDriverPrint();
    return kDriverAnswerDone;
}

void DriverJobIntake::Drop(DriverJobState& job, const DriverJobReason& text) {
    job.Cancel();
    job.Finish(DriverJobState::Outcome::Failed, text);
}

void DriverJobIntake::Refuse(const DriverJobReason& text) {
    // The job's further steps find it cancelled and drop its blocks.
    if (m_pJob) {
        Drop(*m_pJob, text);
        // A job that never started holds nothing of the machine.
        if (!m_pJob->Started()) m_host.SetDriverJob(nullptr);
    }
    Report(text);
}

void DriverJobIntake::NextBlock(uint64_t length) {
    // A job that was refused, cancelled or has ended drops its blocks.
    if (m_pJob && !Taking()) return;
    g_driverBlockLength = length;
    if (!m_pJob) return;
    if (const std::shared_ptr<DriverStreamJob> job = JobOf(m_pJob))
        DriverJobInput::SendSharedMemoryData(&job->Input(), length);
}

std::shared_ptr<DriverStreamJob> DriverJobIntake::JobOf(const std::shared_ptr<DriverJobState>& state) {
    std::shared_ptr<DriverStreamJob> job = m_host.DriverPrint();
    // Only the print of this very job takes its data.
    return job != nullptr && job->State() == state ? job : nullptr;
}

void DriverJobIntake::CancelJob() {
    if (!m_pJob || m_pJob->Finished()) return;
    const bool printing = m_pJob->Started();
    m_pJob->Cancel();
    // The print queue has asked its user: the job's print stops at once.
    if (printing) m_host.CancelPrintFromQueue();
}

// The queue asks again in its own time, outside the program's clock: the
// answer is owed for a while of real time.
int64_t DriverJobIntake::RealNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool DriverJobIntake::EndAnswerOwed() const {
    return m_nBusyAnsweredAtMs != kNoBusyAnswer && RealNowMs() - m_nBusyAnsweredAtMs < m_options.endAnswerMs;
}

int64_t DriverJobIntake::EndJob() {
    m_nBusyAnsweredAtMs = kNoBusyAnswer;
    if (!m_pJob) return kDriverAnswerRefused;
    const std::shared_ptr<DriverJobState> job = m_pJob;
    job->EndData();
    if (!job->Started() && !job->Finished()) {
        Drop(*job, Because(DriverJobWhy::DataEndedBeforeStart));
        m_host.SetDriverJob(nullptr);
    }
    // The print queue hears of the job's end once it has printed: only a
    // job printed whole is a success. A print takes as long as it takes: an
    // ask that comes while it still prints is answered "busy" within its
    // bound, and the plug-in asks again.
    const int64_t until = platform::Clock::NowMs() + m_options.endAnswerMs;
    while (!job->Finished()) {
        const int64_t left = until - platform::Clock::NowMs();
        if (left <= 0) {
            m_nBusyAnsweredAtMs = RealNowMs();
            return kDriverAnswerBusy;
        }
        platform::WaitPumping(job->FinishedEvent(),
                              static_cast<int>(std::min<int64_t>(left, kEndWaitSliceMs)));
    }
    if (job == m_pJob && job->Result() != DriverJobState::Outcome::PrintedWhole && !job->Reason().Empty())
        Report(job->Reason());
    return job->Result() == DriverJobState::Outcome::PrintedWhole ? kDriverAnswerDone : kDriverAnswerRefused;
}

int64_t DriverJobIntake::StartJob() {
    if (!Taking()) return kDriverAnswerRefused;  // refused or cancelled before it started
    g_nDriverJobDialogState = -1;
    m_host.ShowDriverJobDialog();
    m_host.BringToFront();
    if (!WaitForOperator()) {
        m_host.HideDriverJobDialog();
        g_nDriverJobDialogState = -1;
        Refuse(Because(DriverJobWhy::CancelledBeforeStart));
        return kDriverAnswerRefused;
    }
    const bool confirmed = g_nDriverJobDialogState == 1;
    // The window's OK prints the job with skip white off: the print start's
    // checks and the print see it off. The operator's own choice goes for
    // good only once the start took the job; a job it refuses prints
    // nothing and leaves the choice as it was.
    CGlobalParam& store = m_host.Store();
    const bool skipWhiteHeld = confirmed && store.IgnoreBlank == 1;
    if (skipWhiteHeld) {
        const auto write = StoreLock::Write();
        store.IgnoreBlank = 0;
    }
    AddTaskWithChoices(confirmed);
    g_nDriverJobDialogState = -1;
    m_pJob->MarkStarted();
    std::vector<std::string> told;
    bool started = false;
    m_nFirstBlockFed = 0;
    {
        // What the print start's boxes tell the operator is the refusal's reason.
        const platform::BoxTextRecorder boxes;
        started = m_host.StartDriverPrint(m_pJob, [this](DriverStreamJob& job) { return FeedHeader(job); });
        told = boxes.Texts();
    }
    if (skipWhiteHeld) {
        if (started) {
            m_host.SwitchSkipWhiteOff();
        } else {
            const auto write = StoreLock::Write();
            store.IgnoreBlank = 1;
        }
    }
    if (!started) {
        m_pJob->Cancel();
        // A job the start refused for a reason of its own (its data, its
        // step table, the head layout) has finished with that reason: the
        // first finish counts.
        m_pJob->Finish(DriverJobState::Outcome::Failed, StartRefusal(told));
        m_host.SetDriverJob(nullptr);
        m_host.EndRipTask();
        Report(m_pJob->Reason());
        return kDriverAnswerRefused;
    }
    if (g_bDriverStreamOk != 1 || g_bDriverJobChecked != 1) {
        CancelStarted(Because(DriverJobWhy::StartChecks));
        return kDriverAnswerRefused;
    }
    return FeedFirstBlock() ? kDriverAnswerDone : kDriverAnswerRefused;
}

void DriverJobIntake::CancelStarted(const DriverJobReason& text) {
    // The print thread runs: it sees the cancel and finishes the job.
    m_pJob->Cancel();
    Report(text);
}

void DriverJobIntake::Report(const DriverJobReason& reason) {
    // The operator hears once why a job did not print whole.
    if (m_bJobReported) return;
    m_bJobReported = true;
    m_strReason = OneLine(reason.QueueText());
    m_host.ReportDriverJobError(reason);
}

DriverJobReason DriverJobIntake::StartRefusal(const std::vector<std::string>& boxTexts) const {
    // The last box is the one that said why (those before asked or warned).
    if (!boxTexts.empty())
        return DriverJobReason(DriverJobWhy::StartRefusedBox, {DriverJobReason::Value(boxTexts.back())});
    // Refused without a box (the gate: the machine cannot print now).
    const std::string state = m_host.MachineStateText();
    return state.empty() ? Because(DriverJobWhy::StartRefused)
                         : DriverJobReason(DriverJobWhy::StartRefusedState, {DriverJobReason::Value(state)});
}

bool DriverJobIntake::WaitForOperator() {
    // A cancel from the print queue (handled while this waits) ends the wait.
    const std::shared_ptr<DriverJobState> job = m_pJob;
    while (g_nDriverJobDialogState != 1 && g_nDriverJobDialogState != 0) {
        if (job->Cancelled()) return false;
        PumpStep(1);
    }
    return !job->Cancelled();
}

void DriverJobIntake::AddTaskWithChoices(bool confirmed) {
    CGlobalParam& store = m_host.Store();
    const int speed = store.Speed, printType = store.PrintTypeID, direction = store.Direction;
    if (confirmed) {
        // A box left without a selection keeps the store's value.
        const auto write = StoreLock::Write();
        if (g_nDriverJobSpeed >= 0) store.Speed = g_nDriverJobSpeed;
        if (g_nDriverJobDirection >= 0) store.Direction = g_nDriverJobDirection;
    }
    // The operator's print mode; else (the window's Cancel, or no mode
    // chosen) the one the job's resolution prints in, by the rule of every
    // road a job comes in by.
    const int chosen = g_nDriverJobPrintType;
    const int mode = confirmed && chosen >= 0
                         ? chosen
                         : PrintModeChoice::ModeForJob(store, g_driverJobHeader.xDpi, g_driverJobHeader.yDpi);
    {
        const auto write = StoreLock::Write();
        store.PrintTypeID = mode;
    }
    m_host.AddRipTask(g_driverJobHeader);
    const auto write = StoreLock::Write();
    store.Speed = speed;
    store.PrintTypeID = printType;
    store.Direction = direction;
}

bool DriverJobIntake::FeedFirstBlock() {
    // The print thread makes the job; it comes within the bound or the
    // thread has failed.
    const std::shared_ptr<DriverJobState> state = m_pJob;
    const int64_t start = platform::Clock::NowMs();
    std::shared_ptr<DriverStreamJob> job = JobOf(state);
    while (job == nullptr && !state->Cancelled() && !state->Finished() &&
           platform::Clock::NowMs() - start < kJobWaitMs) {
        PumpStep(10);
        job = JobOf(state);
    }
    if (job == nullptr) {
        if (!state->Cancelled()) CancelStarted(Because(DriverJobWhy::PrintNotStarted));
        return false;
    }
    // The job the start built has its header already: the block goes on
    // after it.
    uint64_t from = 0;
    if (job->Input().IsOpen()) {
        from = m_nFirstBlockFed;
    } else {
        int error = 0;
        if (!job->Input().OpenSharedMemory(&job->Sink(), &error)) {
            CancelStarted(SharedMemoryReason(error));
            return false;
        }
    }
    DriverJobInput::SendSharedMemoryData(&job->Input(), g_driverBlockLength, from);
    return true;
}

DriverJobReason DriverJobIntake::FeedHeader(DriverStreamJob& job) {
    int error = 0;
    if (!job.Input().OpenSharedMemory(&job.Sink(), &error)) return SharedMemoryReason(error);
    // The header alone: the ring holds it whatever the block's size, and
    // no reader takes anything before the job prints.
    const uint64_t header = std::min<uint64_t>(RipFileHeader::kSize, g_driverBlockLength);
    if (!DriverJobInput::SendSharedMemoryData(&job.Input(), header) ||
        job.Input().LastSentBytes() < RipFileHeader::kSize)
        return Because(DriverJobWhy::DataNotArrived);
    m_nFirstBlockFed = RipFileHeader::kSize;
    return {};
}
