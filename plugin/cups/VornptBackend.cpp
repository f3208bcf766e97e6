// The CUPS backend "vornpt": hands a print job's RIP job stream to the
// running Stelmar program through the printer-driver plug-in.
//
//   vornpt                                     lists the device for lpinfo
//   vornpt job user title copies options [file] prints the job (stdin or file)
//
// Signals from the print service: SIGTERM (the job is cancelled) cancels the
// job in the program; SIGUSR1 and SIGUSR2 pause and continue its printing.
// Exit codes as CUPS expects: 0 done, 1 failed (the queue's error policy
// decides what follows), 4 the queue is to stop (set-up wrong).

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "plugin/OemPRINTER.h"
#include "plugin/cups/BackendConfig.h"
#include "plugin/cups/BackendMessage.h"

namespace {

constexpr int kBackendOk = 0;
constexpr int kBackendFailed = 1;
constexpr int kBackendStop = 4;
constexpr size_t kBlockBytes = 1 << 20;

int Fail(int code, const std::string& text) {
    std::fputs(BackendMessageLine("ERROR", text).c_str(), stderr);
    return code;
}

// Reads until the buffer is full or the input ends.
ssize_t ReadBlock(int fd, uint8_t* buffer, size_t size) {
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// Turns the print service's signals into the job's steps, on a thread of
// its own (the main thread may be held in a block's step meanwhile).
class SignalSteps {
public:
    explicit SignalSteps(OemPRINTER& printer) : printer_(printer) {
        sigemptyset(&set_);
        for (int s : {SIGTERM, SIGUSR1, SIGUSR2, SIGHUP}) sigaddset(&set_, s);
        pthread_sigmask(SIG_BLOCK, &set_, nullptr);
        thread_ = std::thread([this] { Run(); });
    }
    ~SignalSteps() {
        done_ = true;
        pthread_kill(thread_.native_handle(), SIGHUP);
        thread_.join();
    }
    bool Cancelled() const { return cancelled_; }

private:
    void Run() {
        while (!done_) {
            int s = 0;
            if (sigwait(&set_, &s) != 0) continue;
            if (done_) break;
            if (s == SIGTERM && !cancelled_) {
                cancelled_ = true;
                std::fprintf(stderr, "INFO: Cancelling the job in the Stelmar program\n");
                printer_.CancelJob();
            } else if (s == SIGUSR1) {
                printer_.PauseJob();
            } else if (s == SIGUSR2) {
                printer_.ResumeJob();
            }
        }
    }

    OemPRINTER& printer_;
    sigset_t set_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
    std::thread thread_;
};

int RunJob(OemPRINTER& printer, int input) {
    if (printer.StartDoc() != 1) return Fail(kBackendFailed, printer.LastErrorText());
    SignalSteps signals(printer);
    std::vector<uint8_t> block(kBlockBytes);
    int result = kBackendOk;
    uint64_t sent = 0;
    for (;;) {
        const ssize_t n = ReadBlock(input, block.data(), block.size());
        if (n < 0) {
            result = Fail(kBackendFailed, "cannot read the job");
            break;
        }
        if (n == 0 || signals.Cancelled()) break;
        if (printer.WriteBlock(block.data(), static_cast<uint32_t>(n)) != 1) {
            result = Fail(kBackendFailed, printer.LastErrorText());
            break;
        }
        sent += static_cast<uint64_t>(n);
        std::fprintf(stderr, "DEBUG: %llu bytes handed to the Stelmar program\n",
                     static_cast<unsigned long long>(sent));
    }
    // The job is done only once the program printed it whole.
    if (printer.EndDoc() != 1 && result == kBackendOk) result = Fail(kBackendFailed, printer.LastErrorText());
    return result;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 1) {
        std::printf("direct vornpt:/ \"Stelmar\" \"Stelmar printer (driver plug-in)\"\n");
        return kBackendOk;
    }
    if (argc < 6 || argc > 7) {
        std::fprintf(stderr, "Usage: %s job-id user title copies options [file]\n", argv[0]);
        return kBackendFailed;
    }
    std::setvbuf(stderr, nullptr, _IOLBF, 0);
    BackendConfig config;
    std::string error;
    if (!config.Load(BackendConfig::DefaultPath(), &error)) return Fail(kBackendStop, error);
    int input = 0;
    if (argc == 7) {
        input = ::open(argv[6], O_RDONLY | O_CLOEXEC);
        if (input < 0) return Fail(kBackendFailed, std::string("cannot open ") + argv[6]);
    }
    // Becomes the program's user before anything of the plug-in runs.
    if (!config.BecomeUser(&error)) return Fail(kBackendStop, error);
    ::setenv("STELMAR_PROGRAM_WAIT_SECONDS", std::to_string(config.waitSeconds).c_str(), 1);
    void* library = ::dlopen(config.library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return Fail(kBackendStop, std::string("cannot load the plug-in: ") + ::dlerror());
    auto create = reinterpret_cast<CreateOemPrinterFn>(::dlsym(library, kCreateOemPrinterSymbol));
    if (create == nullptr) return Fail(kBackendStop, "the plug-in has no CreateOemPrinter");
    OemPRINTER* printer = create();
    if (printer == nullptr) return Fail(kBackendFailed, "out of memory");
    const int result = RunJob(*printer, input);
    printer->Release();
    ::dlclose(library);
    return result;
}
