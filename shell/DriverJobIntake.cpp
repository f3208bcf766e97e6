#include "shell/DriverJobIntake.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

#include "config/CGlobalParam.h"
#include "engine/DriverJobInput.h"
#include "platform/Clock.h"
#include "platform/SharedMemory.h"
#include "platform/WaitPumping.h"
#include "shell/DriverJobGlobals.h"
#include "shell/DriverJobHost.h"
#include "shell/FrameGlobals.h"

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

}  // namespace

int64_t DriverJobIntake::OnDriverMessage(uint64_t wParam, int64_t lParam) {
    switch (lParam) {
        case 0:
            return OpenJob(wParam);
        case 1:
            NextBlock(wParam);
            return 1;
        case 2:
            m_host.OnPrintCancel();
            // The plug-in's cancel ends the job's data whatever the cancel
            // command found to cancel (the print may not run yet).
            g_bDriverStreamAbort = 1;
            m_host.SetDriverJobActive(false);
            return 1;
        case 3:
            m_host.OnPrintPause();
            return 1;
        case 4:
            m_host.OnPrintContinue();
            return 1;
        case 5:
            return StartJob();
        case 6:
            m_host.SetDriverJobActive(false);
            return 1;
        default:
            return 1;
    }
}

int64_t DriverJobIntake::OpenJob(uint64_t length) {
    m_host.SetDriverJobActive(true);
    g_bDriverStreamAbort = 0;
    int error = 0;
    auto view = platform::SharedMemory::OpenReadOnly(kSharedMemoryName, &error);
    if (!view) {
        Refuse("driver job: the plug-in's shared memory cannot be opened (" +
               std::string(std::strerror(error)) + ")");
        return 0;
    }
    // The length comes from the other process: never past the mapping.
    const uint64_t bytes = std::min<uint64_t>(length, view->Size());
    if (bytes < RipFileHeader::kSize) {
        Refuse("driver job: the first block holds " + std::to_string(bytes) +
               " bytes, fewer than its 48-byte header");
        return 0;
    }
    RipFileHeader header = RipFileHeader::FromBytes(view->View());
    NormaliseBitsPerDot(header);
    const RipHeaderCheck check = CheckRipHeader(header, RipFileHeader::kSize, "driver job");
    if (!check.Ok()) {
        Refuse(check.message);
        return 0;
    }
    m_driverJobHeader = header;
    g_driverJobHeader = header;
    g_driverBlockLength = bytes;
    m_host.ClearDriverPrint();
    return 1;
}

void DriverJobIntake::Refuse(const std::string& text) {
    // The job's further steps find the cancel flag and drop its blocks.
    g_bDriverStreamAbort = 1;
    m_host.ReportDriverJobError(text);
}

void DriverJobIntake::NextBlock(uint64_t length) {
    if (g_bDriverStreamAbort == 1) return;
    g_driverBlockLength = length;
    if (const std::shared_ptr<DriverStreamJob> job = m_host.DriverPrint())
        DriverJobInput::SendSharedMemoryData(&job->Input(), length);
}

int64_t DriverJobIntake::StartJob() {
    if (g_bDriverStreamAbort == 1) return 0;  // refused or cancelled before it started
    g_nDriverJobDialogState = -1;
    m_host.ShowDriverJobDialog();
    m_host.BringToFront();
    if (!WaitForOperator()) {
        m_host.HideDriverJobDialog();
        g_nDriverJobDialogState = -1;
        return 0;
    }
    AddTaskWithChoices(g_nDriverJobDialogState == 1);
    g_nDriverJobDialogState = -1;
    if (!m_host.StartDriverPrint()) {
        Refuse("driver job: the print start refused the job");
        return 0;
    }
    if (g_bDriverStreamOk != 1 || g_bDriverJobChecked != 1) {
        Refuse("driver job: the job did not pass the print start's checks");
        return 0;
    }
    return FeedFirstBlock() ? 1 : 0;
}

bool DriverJobIntake::WaitForOperator() {
    // A cancel from the print queue (handled while this waits) ends the wait.
    while (g_nDriverJobDialogState != 1 && g_nDriverJobDialogState != 0) {
        if (g_bDriverStreamAbort == 1) return false;
        PumpStep(1);
    }
    return g_bDriverStreamAbort != 1;
}

void DriverJobIntake::AddTaskWithChoices(bool confirmed) {
    CGlobalParam& store = m_host.Store();
    if (!confirmed) {
        // The window's Cancel has chosen the print type already.
        m_host.AddRipTask(g_driverJobHeader);
        return;
    }
    if (store.IgnoreBlank == 1) m_host.SwitchSkipWhiteOff();
    const int speed = store.Speed, printType = store.PrintTypeID, direction = store.Direction;
    // A box left without a selection keeps the store's value.
    if (g_nDriverJobSpeed >= 0) store.Speed = g_nDriverJobSpeed;
    if (g_nDriverJobPrintType >= 0) store.PrintTypeID = g_nDriverJobPrintType;
    if (g_nDriverJobDirection >= 0) store.Direction = g_nDriverJobDirection;
    m_host.AddRipTask(g_driverJobHeader);
    store.Speed = speed;
    store.PrintTypeID = printType;
    store.Direction = direction;
}

bool DriverJobIntake::FeedFirstBlock() {
    // The print thread makes the job; it comes within the bound or the
    // thread has failed.
    const int64_t start = platform::Clock::NowMs();
    std::shared_ptr<DriverStreamJob> job = m_host.DriverPrint();
    while (job == nullptr && g_bDriverStreamAbort != 1 &&
           platform::Clock::NowMs() - start < kJobWaitMs) {
        PumpStep(10);
        job = m_host.DriverPrint();
    }
    if (job == nullptr) {
        if (g_bDriverStreamAbort != 1) Refuse("driver job: the driver print did not start");
        return false;
    }
    int error = 0;
    if (!job->Input().OpenSharedMemory(&job->Sink(), &error)) {
        Refuse("driver job: the plug-in's shared memory cannot be opened (" +
               std::string(std::strerror(error)) + ")");
        return false;
    }
    DriverJobInput::SendSharedMemoryData(&job->Input(), g_driverBlockLength);
    return true;
}
