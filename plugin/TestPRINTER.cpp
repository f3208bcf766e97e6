#include "plugin/TestPRINTER.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// The lock file of the user's driver jobs, in the window registry folder.
constexpr const char* kJobLockName = "driver-job.lock";

}  // namespace

TestPRINTER::TestPRINTER() : TestPRINTER(Options{}) {}

TestPRINTER::TestPRINTER(const Options& options) : m_options(options) { VornMessage(); }

TestPRINTER::~TestPRINTER() {
    // A job that never reached its end leaves no shared memory behind.
    if (m_view) platform::SharedMemory::Remove(kDriverSharedMemoryName);
    ReleaseJobLock();
}

void TestPRINTER::Release() { delete this; }

bool TestPRINTER::TakeJobLock() {
    // One job of the user's print queues at a time: the blocks of all of
    // them travel through the one shared memory, and the program prints one
    // driver job at a time. The lock goes with the job's end (or with the
    // process).
    if (m_nLockFd >= 0) return true;
    const std::string folder = platform::WindowRegistryFolder();
    if (!platform::EnsureWindowRegistryFolder(folder)) {
        SetError("cannot make the folder " + folder);
        return false;
    }
    const std::string path = folder + "/" + kJobLockName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetError("cannot open " + path + ": " + std::strerror(errno));
        return false;
    }
    // The job before may print for hours: the wait goes on while the
    // program says it prints, and the bound counts from its last such word.
    auto printedAt = steady_clock::now();
    auto nextAsk = printedAt;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            SetError("cannot lock " + path + ": " + std::strerror(errno));
            ::close(fd);
            return false;
        }
        if (m_bCancelRequested) {
            SetError("the job was cancelled while an earlier job printed");
            ::close(fd);
            return false;
        }
        if (steady_clock::now() >= nextAsk) {
            if (ProgramPrints()) printedAt = steady_clock::now();
            nextAsk = steady_clock::now() + m_options.endRetry;
        }
        if (steady_clock::now() - printedAt >= m_options.idleWaitFor) {
            SetError(
                "an earlier job of the Stelmar program did not end, and the program has not been "
                "printing");
            ::close(fd);
            return false;
        }
        std::this_thread::sleep_for(m_options.findRetry);
    }
    m_nLockFd = fd;
    return true;
}

bool TestPRINTER::ProgramPrints() {
    std::optional<int64_t> answer = Answer(0, kDriverAskBusy, m_options.endAnswerTimeout);
    // No window yet, or the one of an earlier run is gone: look again.
    if (!answer && FindMainWindow(milliseconds(0)))
        answer = Answer(0, kDriverAskBusy, m_options.endAnswerTimeout);
    return answer == kDriverAnswerBusy;
}

void TestPRINTER::ReleaseJobLock() {
    if (m_nLockFd < 0) return;
    ::close(m_nLockFd);  // the lock goes with the descriptor
    m_nLockFd = -1;
}

int TestPRINTER::StartDoc() {
    m_view.reset();
    if (!TakeJobLock()) return 0;
    int error = 0;
    m_view = platform::SharedMemory::Create(kDriverSharedMemoryName, m_options.viewBytes, &error);
    if (!m_view) {
        SetError("cannot create the shared memory: " + std::string(std::strerror(error)));
        ReleaseJobLock();
        return 0;
    }
    // A window found for an earlier job is kept when none answers now.
    FindMainWindow(milliseconds(0));
    m_bSearchDone = false;
    m_bFirstJob = 1;
    m_bFirstBlock = 1;
    m_bAccepted = false;
    m_bAnswered = false;
    m_bRefused = false;
    m_bLost = false;
    return 1;
}

int TestPRINTER::WriteBlock(const void* data, uint32_t length) {
    // A block that does not reach the program fails the job's end too.
    const int written = WriteBlockOnce(data, length);
    if (written != 1) m_bLost = true;
    return written;
}

int TestPRINTER::WriteBlockOnce(const void* data, uint32_t length) {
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
        std::string reason;
        if (step == kDriverFirstBlock) {
            if (!SendFirstBlock(piece, &result, &reason)) return 0;
        } else if (!Send(piece, step, &result)) {
            return 0;
        }
        // The program refuses a job it cannot print (its header, its start):
        // the print queue hears of it, and why, instead of streaming into
        // nothing.
        if (step == kDriverFirstBlock && result == kDriverAnswerRefused) return Refused(reason);
        if (m_bFirstJob) {
            m_bFirstJob = 0;
            if (!Send(0, kDriverStart, &result, &reason)) return 0;
            if (result == 0) return Refused(reason);
        }
        bytes += piece;
        left -= piece;
    } while (left > 0);
    return 1;
}

bool TestPRINTER::SendFirstBlock(uint32_t length, int64_t* result, std::string* reason) {
    // While an earlier job or a print of the program's own still prints
    // the program answers "busy": the block stays in the view and is offered
    // again, for as long as that is the answer (a print takes hours), until
    // the program takes it or the queue cancels the job.
    for (;;) {
        if (m_bCancelRequested) {
            SetError("the job was cancelled before the Stelmar program took it");
            return false;
        }
        if (!Send(length, kDriverFirstBlock, result, reason)) return false;
        if (*result != kDriverAnswerBusy) break;
        std::this_thread::sleep_for(m_options.findRetry);
    }
    m_bAnswered = true;
    if (*result != kDriverAnswerRefused) {
        m_bAccepted = true;
        // A cancel that came while the block waited goes to the job now.
        if (m_bCancelRequested) Send(0, kDriverCancel);
    }
    return true;
}

int TestPRINTER::EndDoc() {
    int ok = m_view && !m_bCancelRequested && !m_bLost ? 1 : 0;
    if (m_bAnswered && !MainWindow().empty()) {
        // The program answers once the job has printed: 1 only when whole.
        int64_t result = 0;
        std::string reason;
        if (!AwaitEnd(&result, &reason)) {
            ok = 0;
        } else if (result != kDriverAnswerDone) {
            // A job the program refused keeps the refusal as its reason.
            if (!m_bRefused)
                SetError(reason.empty()
                             ? "the Stelmar program did not print the job whole (see its status view)"
                             : "the Stelmar program did not print the job whole: " + reason);
            ok = 0;
        }
    } else if (!m_bFirstBlock) {
        // Blocks were written but the program never answered the job (not
        // running, busy, cancelled first): nothing of it printed, and its
        // end is not the end of the job the program has.
        ok = 0;
    }
    m_bAccepted = false;
    m_bAnswered = false;
    m_bRefused = false;
    // A cancel reaches only the job it was meant for.
    m_bCancelRequested = false;
    if (m_view) {
        m_view.reset();
        // The name goes with the job, as a section went with its last handle.
        platform::SharedMemory::Remove(kDriverSharedMemoryName);
    }
    ReleaseJobLock();
    return ok;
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
    m_bCancelRequested = true;
    // A job the program has not taken yet is not its to cancel (it may be
    // printing another): it ends here.
    if (!m_bAccepted) return 1;
    int64_t result = 0;
    return Send(0, kDriverCancel, &result) ? result : 0;
}

int TestPRINTER::Refused(const std::string& reason) {
    m_bRefused = true;
    SetError(reason.empty() ? "the Stelmar program refused the job (see its status view)"
                            : "the Stelmar program refused the job: " + reason);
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

bool TestPRINTER::AwaitEnd(int64_t* result, std::string* reason) {
    for (;;) {
        if (!Send(0, kDriverEnd, result, m_options.endAnswerTimeout, reason)) {
            SetError(
                "the Stelmar program's window went away or stopped answering while the job "
                "printed");
            return false;
        }
        if (*result != kDriverAnswerBusy) return true;
        std::this_thread::sleep_for(m_options.endRetry);
    }
}

bool TestPRINTER::Send(uint64_t wParam, int64_t lParam, int64_t* result, std::string* text) {
    return Send(wParam, lParam, result, m_options.sendTimeout, text);
}

bool TestPRINTER::Send(uint64_t wParam, int64_t lParam, int64_t* result, milliseconds bound,
                       std::string* text) {
    if (MainWindow().empty()) return false;
    const std::optional<int64_t> answer = Answer(wParam, lParam, bound, text);
    if (!answer) {
        SetError("the Stelmar program did not take the job's step " + std::to_string(lParam));
        return false;
    }
    if (result) *result = *answer;
    return true;
}

std::optional<int64_t> TestPRINTER::Answer(uint64_t wParam, int64_t lParam, milliseconds bound,
                                           std::string* text) {
    const std::string window = MainWindow();
    if (window.empty()) return std::nullopt;
    platform::WindowMessage message;
    message.msg = VornMessage();
    message.wParam = wParam;
    message.lParam = lParam;
    message.replyText = text;
    return platform::SendWindowMessage(window, message, bound);
}
