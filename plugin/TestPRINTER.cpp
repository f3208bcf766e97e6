#include "plugin/TestPRINTER.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/SharedMemory.h"
#include "platform/WindowRegistry.h"
#include "plugin/DriverMessageCode.h"

namespace {

using namespace std::chrono;

uint32_t VornMessage() {
    static const uint32_t id = platform::RegisterWindowMessage(kDriverMessageName);
    return id;
}

// How long a look for the window may wait for one window's answer.
constexpr milliseconds kQueryTimeout{1000};

}  // namespace

TestPRINTER::TestPRINTER() : TestPRINTER(Options{}) {}

TestPRINTER::TestPRINTER(const Options& options) : m_options(options) { VornMessage(); }

TestPRINTER::~TestPRINTER() {
    // A job that never reached its end leaves no shared memory behind.
    if (m_view) platform::SharedMemory::Remove(kDriverSharedMemoryName);
}

void TestPRINTER::Release() { delete this; }

int TestPRINTER::StartDoc() {
    m_view.reset();
    int error = 0;
    m_view = platform::SharedMemory::Create(kDriverSharedMemoryName, m_options.viewBytes, &error);
    if (!m_view) {
        SetError("cannot create the shared memory: " + std::string(std::strerror(error)));
        return 0;
    }
    // A window found for an earlier job is kept when none answers now.
    FindMainWindow(milliseconds(0));
    m_bSearchDone = false;
    m_bFirstJob = 1;
    m_bFirstBlock = 1;
    return 1;
}

int TestPRINTER::WriteBlock(const void* data, uint32_t length) {
    if (!m_view) return 0;
    if (MainWindow().empty() && !m_bSearchDone) {
        // The program may still be starting: look again, within the bound.
        m_bSearchDone = true;
        FindMainWindow(m_options.findWindowFor);
    }
    if (MainWindow().empty()) {
        SetError("the Stelmar program is not running (no window titled \"Stelmar for ...\")");
        return 0;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t left = length;
    // A block longer than the view goes in view-sized pieces, each announced
    // as a block of its own; an empty block is still announced.
    do {
        const uint32_t piece = std::min<uint32_t>(left, static_cast<uint32_t>(m_view->Size()));
        if (piece > 0) std::memcpy(m_view->Data(), bytes, piece);
        const int64_t step = m_bFirstBlock ? kDriverFirstBlock : kDriverNextBlock;
        m_bFirstBlock = 0;
        int64_t result = 0;
        if (!Send(piece, step, &result)) return 0;
        // The program refuses a job it cannot print (its header, its start):
        // the print queue hears of it instead of streaming into nothing.
        if (step == kDriverFirstBlock && result == 0) return Refused();
        if (m_bFirstJob) {
            m_bFirstJob = 0;
            if (!Send(0, kDriverStart, &result)) return 0;
            if (result == 0) return Refused();
        }
        bytes += piece;
        left -= piece;
    } while (left > 0);
    return 1;
}

int TestPRINTER::EndDoc() {
    if (!MainWindow().empty()) Send(0, kDriverEnd);
    m_view.reset();
    // The name goes with the job, as a section went with its last handle.
    platform::SharedMemory::Remove(kDriverSharedMemoryName);
    return 1;
}

int64_t TestPRINTER::PauseJob() {
    int64_t result = 0;
    return Send(0, kDriverPause, &result) ? result : 0;
}

int64_t TestPRINTER::ResumeJob() {
    int64_t result = 0;
    return Send(0, kDriverContinue, &result) ? result : 0;
}

int64_t TestPRINTER::CancelJob() {
    int64_t result = 0;
    return Send(0, kDriverCancel, &result) ? result : 0;
}

int TestPRINTER::Refused() {
    SetError("the Stelmar program refused the job (see its status view)");
    return 0;
}

std::string TestPRINTER::MainWindow() const {
    std::lock_guard lock(m_mutex);
    return m_mainWindow;
}

const char* TestPRINTER::LastErrorText() {
    m_lastErrorCopy = LastError();
    return m_lastErrorCopy.c_str();
}

std::string TestPRINTER::LastError() const {
    std::lock_guard lock(m_mutex);
    return m_lastError;
}

void TestPRINTER::SetError(std::string text) {
    std::lock_guard lock(m_mutex);
    m_lastError = std::move(text);
}

bool TestPRINTER::FindMainWindow(milliseconds bound) {
    const auto end = steady_clock::now() + bound;
    for (;;) {
        if (auto window = platform::FindWindowByTitleText(kProgramTitleText, kQueryTimeout)) {
            std::lock_guard lock(m_mutex);
            m_mainWindow = window->handle;
            return true;
        }
        if (steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(m_options.findRetry);
    }
}

bool TestPRINTER::Send(uint64_t wParam, int64_t lParam, int64_t* result) {
    const std::string window = MainWindow();
    if (window.empty()) return false;
    platform::WindowMessage message;
    message.msg = VornMessage();
    message.wParam = wParam;
    message.lParam = lParam;
    auto answer = platform::SendWindowMessage(window, message, m_options.sendTimeout);
    if (!answer) {
        SetError("the Stelmar program did not take the job's step " + std::to_string(lParam));
        return false;
    }
    if (result) *result = *answer;
    return true;
}
