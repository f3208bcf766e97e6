#pragma once

// The program's side of the plug-in protocol as the plug-in tests see it: a
// window titled "Stelmar for ..." in a private registry folder that records
// every step and copies each announced block out of the shared memory, as
// the driver-job intake does.

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/SharedMemory.h"
#include "platform/WindowRegistry.h"
#include "platform/WindowRegistryEntry.h"
#include "plugin/DriverMessageCode.h"

struct Step {
    uint64_t wParam;
    int64_t lParam;
    bool operator==(const Step&) const = default;
};

// A registry folder of the test's own.
class PrivateRegistryFolder {
public:
    PrivateRegistryFolder() {
        char pattern[] = "/tmp/stvp-XXXXXX";
        base_ = ::mkdtemp(pattern);
        ::setenv("STELMAR_WINDOW_DIR", (base_ + "/windows").c_str(), 1);
    }
    ~PrivateRegistryFolder() {
        platform::SharedMemory::Remove(kDriverSharedMemoryName);
        ::unsetenv("STELMAR_WINDOW_DIR");
        std::filesystem::remove_all(base_);
    }
    const std::string& Base() const { return base_; }

private:
    std::string base_;
};

class FakeProgramWindow {
public:
    // Each step is handled on a thread of its own, so that a step can come
    // while another is held, as on the program's pumping UI thread.
    explicit FakeProgramWindow(std::string title = " Stelmar for test")
        : entry_(std::make_unique<platform::WindowRegistryEntry>(std::move(title), Dispatcher())) {
        entry_->SetHandler([this](const platform::WindowMessage& m) { return Handle(m); });
    }
    ~FakeProgramWindow() { Close(); }

    // The window goes: no step reaches it any more, and the steps it is
    // handling end before the window does.
    void Close() {
        entry_.reset();
        std::lock_guard lock(workersMutex_);
        for (auto& t : workers_) t.join();
        workers_.clear();
    }

    bool IsOpen() const { return entry_ && entry_->IsOpen(); }
    std::vector<Step> Steps() {
        std::lock_guard lock(mutex_);
        return steps_;
    }
    std::vector<uint8_t> Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Runs inside the handler of a step before it returns (a slow step).
    void OnStep(std::function<void(const Step&)> hook) { hook_ = std::move(hook); }
    // The result the start of a job (steps 0 and 5) gets.
    void AnswerStart(int64_t result) { startResult_ = result; }
    // The result the end of a job (step 6) gets: 1 printed whole.
    void AnswerEnd(int64_t result) { endResult_ = result; }
    // The text a refused step (answer 0) gives as its reason.
    void RefusalReason(std::string reason) {
        std::lock_guard lock(mutex_);
        reason_ = std::move(reason);
    }
    // The next n first blocks are answered "busy".
    void AnswerBusy(int n) { busy_ = n; }
    // The next n asks for the end of a job are answered "busy" (the job
    // still prints).
    void AnswerEndBusy(int n) { endBusy_ = n; }
    // Whether the program says it prints when a waiting job asks (step 7,
    // no step of a job: counted apart from the steps).
    void Printing(bool printing) { printing_ = printing; }
    int BusyAsks() const { return busyAsks_; }

private:
    platform::WindowRegistryEntry::Dispatcher Dispatcher() {
        platform::WindowRegistryEntry::Dispatcher d;
        d.post = [this](std::function<void()> work) {
            std::lock_guard lock(workersMutex_);
            workers_.emplace_back(std::move(work));
        };
        return d;
    }

    int64_t Handle(const platform::WindowMessage& m) {
        const int64_t answer = Answer(m);
        if (answer == kDriverAnswerRefused && m.replyText) {
            std::lock_guard lock(mutex_);
            *m.replyText = reason_;
        }
        return answer;
    }

    int64_t Answer(const platform::WindowMessage& m) {
        if (m.msg != platform::RegisterWindowMessage(kDriverMessageName)) return 0;
        if (m.lParam == kDriverAskBusy) {
            ++busyAsks_;
            return printing_ ? kDriverAnswerBusy : kDriverAnswerDone;
        }
        Step step{m.wParam, m.lParam};
        {
            std::lock_guard lock(mutex_);
            steps_.push_back(step);
            if (m.lParam == kDriverFirstBlock || m.lParam == kDriverNextBlock) {
                auto view = platform::SharedMemory::OpenReadOnly(kDriverSharedMemoryName);
                if (view && m.wParam <= view->Size())
                    received_.insert(received_.end(), view->View(), view->View() + m.wParam);
            }
        }
        if (hook_) hook_(step);
        if (m.lParam == kDriverFirstBlock && busy_ > 0) {
            --busy_;
            return kDriverAnswerBusy;
        }
        if (m.lParam == kDriverEnd && endBusy_ > 0) {
            --endBusy_;
            return kDriverAnswerBusy;
        }
        if (m.lParam == kDriverEnd) return endResult_.load();
        return m.lParam == kDriverFirstBlock || m.lParam == kDriverStart ? startResult_.load() : 1;
    }

    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
    std::unique_ptr<platform::WindowRegistryEntry> entry_;
    std::mutex mutex_;
    std::vector<Step> steps_;
    std::vector<uint8_t> received_;
    std::string reason_;
    std::function<void(const Step&)> hook_;
    std::atomic<int64_t> startResult_{1};
    std::atomic<int64_t> endResult_{1};
    std::atomic<int> busy_{0};
    std::atomic<int> endBusy_{0};
    std::atomic<bool> printing_{false};
    std::atomic<int> busyAsks_{0};
};
