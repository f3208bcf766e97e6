#pragma once

// The program's side of a driver job for the intake tests: a "UI thread"
// that runs the window's steps one after another and pumps while a step
// waits (as the Qt event loop does), the main window in a private registry
// folder with the real intake as its "VORNMESSAGE" handler, and a fake main
// frame whose driver print thread reads the job's stream out of the ring
// buffer as the job's reader would.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/DriverJobInput.h"
#include "engine/DriverJobState.h"
#include "jobs/JobRingBuffer.h"
#include "platform/Clock.h"
#include "platform/HangGuard.h"
#include "platform/MessageBox.h"
#include "platform/WaitPumping.h"
#include "platform/WindowRegistryEntry.h"
#include "plugin/DriverMessageCode.h"
#include "shell/DriverJobGlobals.h"
#include "shell/DriverJobHost.h"
#include "shell/DriverJobIntake.h"

namespace stelmar_test {

// A thread with a queue of work; its pump runs what is queued.
class UiThread {
public:
    UiThread() {
        thread_ = std::thread([this] { Run(); });
    }
    ~UiThread() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        cv_.notify_all();
        thread_.join();
        platform::SetUiPump(nullptr);
    }
    void Post(std::function<void()> work) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(work));
        }
        cv_.notify_all();
    }
    bool OnThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Run() {
        platform::MarkUiThread();
        platform::SetUiPump([this] { RunPending(); });
        std::unique_lock lock(mutex_);
        while (!quit_) {
            if (queue_.empty()) {
                cv_.wait(lock);
                continue;
            }
            auto work = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            work();
            lock.lock();
        }
    }
    void RunPending() {
        std::unique_lock lock(mutex_);
        while (!queue_.empty()) {
            auto work = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            work();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> queue_;
    bool quit_ = false;
    std::thread thread_;
};

// The driver print job as far as the intake meets it, and the bytes its
// reader took out of the ring buffer.
class StreamReaderJob : public DriverStreamJob {
public:
    explicit StreamReaderJob(std::shared_ptr<DriverJobState> state)
        : state_(std::move(state)),
          ring_(JobRingBuffer::kDriverJobCapacity, state_->CancelFlag()),
          input_(state_->CancelFlag()) {}
    DriverJobInput& Input() override { return input_; }
    DriverStreamSink& Sink() override { return ring_; }
    std::shared_ptr<DriverJobState> State() const override { return state_; }
    JobRingBuffer& Ring() { return ring_; }

private:
    std::shared_ptr<DriverJobState> state_;
    JobRingBuffer ring_;
    DriverJobInput input_;
};

class FakeDriverHost : public DriverJobHost {
public:
    explicit FakeDriverHost(CGlobalParam& store) : store_(store) {}
    ~FakeDriverHost() override { JoinPrint(); }

    CGlobalParam& Store() override { return store_; }
    void SetDriverJob(std::shared_ptr<DriverJobState> job) override { active_ = job != nullptr; }
    void ShowDriverJobDialog() override {
        ++dialogsShown;
        if (answer) answer();
    }
    void HideDriverJobDialog() override { ++dialogsHidden; }
    void BringToFront() override {}
    void SwitchSkipWhiteOff() override {
        store_.IgnoreBlank = 0;
        ++skipWhiteSwitchedOff;
    }
    void AddRipTask(const RipFileHeader& header) override {
        tasks.push_back({header, store_.PrintTypeID, store_.Speed, store_.Direction});
    }
    // The fake print builds no job at its start: its thread reads the whole stream.
    bool StartDriverPrint(std::shared_ptr<DriverJobState> job, const DriverFirstData& /*firstData*/) override {
        g_bDriverJobChecked = startChecks;
        g_bDriverStreamOk = startChecks;
        if (!startThread) {
            // A refusal the print start tells the operator in a box.
            if (!refusalBox.empty()) platform::MessageBox(refusalBox);
            return false;
        }
        // The service's thread starts the print; the test's own thread
        // joins it: the thread object is theirs under one lock.
        std::lock_guard lock(printMutex_);
        if (print_.joinable()) print_.join();
        print_ = std::thread([this, job] { PrintThread(job); });
        return true;
    }
    std::shared_ptr<DriverStreamJob> DriverPrint() override {
        // Not owned: the print thread keeps its jobs until the host goes.
        return std::shared_ptr<DriverStreamJob>(std::shared_ptr<DriverStreamJob>{}, job_.load());
    }
    void ClearDriverPrint() override { job_ = nullptr; }
    // A print of the window's own runs while printRuns is set; each ask counted.
    bool PrintRuns() override {
        ++printRunsAsked;
        return printRuns;
    }
    void CancelPrintFromQueue() override { ++cancels; }
    void OnPrintPause() override { ++pauses; }
    void OnPrintContinue() override { ++continues; }
    // What the operator was told, in the print queue's words.
    void ReportDriverJobError(const DriverJobReason& reason) override { errors.push_back(reason.QueueText()); }
    std::string MachineStateText() override { return stateText; }

    // The bytes the print thread read, once it has ended.
    std::vector<uint8_t> ReadStream() {
        JoinPrint();
        return read_;
    }
    // The bytes of every job printed so far, in order.
    std::vector<std::vector<uint8_t>> ReadStreams() {
        JoinPrint();
        std::lock_guard lock(streamsMutex_);
        return streams_;
    }
    bool Active() const { return active_; }

    struct Task {
        RipFileHeader header;
        int printType, speed, direction;
    };
    std::vector<Task> tasks;
    std::vector<std::string> errors;
    std::function<void()> answer;  // what the operator does when the window shows
    int dialogsShown = 0, dialogsHidden = 0, skipWhiteSwitchedOff = 0;
    std::atomic<int> cancels{0}, pauses{0}, continues{0};
    std::atomic<bool> printRuns{false};
    std::atomic<int> printRunsAsked{0};
    int startChecks = 1;
    bool startThread = true;
    std::string refusalBox;  // what the refusing print start's box says
    std::string stateText;   // the machine's state as the status view names it
    bool makeJob = true;
    // The print thread reads this many bytes and then stops reading (a
    // printer that stalls), -1 for all.
    std::atomic<int64_t> readLimit{-1};
    std::atomic<int64_t> readSoFar{0};

private:
    void JoinPrint() {
        std::lock_guard lock(printMutex_);
        if (print_.joinable()) print_.join();
    }
    // As the driver print thread: reads the job's stream as its reader
    // would and finishes the job's state (whole, cut short or cancelled).
    void PrintThread(std::shared_ptr<DriverJobState> state) {
        using Outcome = DriverJobState::Outcome;
        if (!makeJob) {
            // A thread that never makes its job ends once it is cancelled.
            while (!state->Cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            state->Finish(Outcome::Cancelled, DriverJobReason(DriverJobWhy::Cancelled, {DriverJobReason(DriverJobWhy::PrintedNone)}));
            active_ = false;
            return;
        }
        auto job = std::make_unique<StreamReaderJob>(state);
        job_ = job.get();
        // The header, then as many raster bytes as it announces.
        read_.clear();
        int64_t want = RipFileHeader::kSize;
        bool haveHeader = false;
        std::vector<uint8_t> piece(64 * 1024);
        auto until = std::chrono::steady_clock::now() + stelmar_test::WaitBound(std::chrono::seconds(60));
        while (static_cast<int64_t>(read_.size()) < want && !state->Cancelled() &&
               std::chrono::steady_clock::now() < until) {
            if (readLimit >= 0 && static_cast<int64_t>(read_.size()) >= readLimit) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            int64_t n = std::min<int64_t>(static_cast<int64_t>(piece.size()), want - static_cast<int64_t>(read_.size()));
            if (readLimit >= 0) n = std::min<int64_t>(n, readLimit - static_cast<int64_t>(read_.size()));
            const int64_t k = job->Ring().Read(piece.data(), static_cast<int>(n));
            read_.insert(read_.end(), piece.begin(), piece.begin() + k);
            readSoFar = static_cast<int64_t>(read_.size());
            if (!haveHeader && read_.size() >= RipFileHeader::kSize) {
                haveHeader = true;
                want += RipFileHeader::FromBytes(read_.data()).DataBytes();
            }
            if (k == 0) {
                // No byte is in the ring and none will come: the rest is blank.
                if (state->DataEnded() && job->Ring().IsEmpty()) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        job->CloseStream();
        job->Ring().Close();
        job_ = nullptr;
        {
            std::lock_guard lock(streamsMutex_);
            streams_.push_back(read_);
        }
        done_.push_back(std::move(job));
        active_ = false;
        if (state->Cancelled())
            state->Finish(Outcome::Cancelled, DriverJobReason(DriverJobWhy::Cancelled, {DriverJobReason(DriverJobWhy::PrintedNone)}));
        else if (static_cast<int64_t>(read_.size()) < want || !haveHeader)
            state->Finish(Outcome::CutShort, DriverJobReason(DriverJobWhy::DataEndedAfter,
                                                          {DriverJobReason::Value(0), DriverJobReason::Value(1)}));
        else
            state->Finish(Outcome::PrintedWhole);
    }

    CGlobalParam& store_;
    std::atomic<bool> active_{false};
    std::atomic<DriverStreamJob*> job_{nullptr};
    std::vector<std::unique_ptr<StreamReaderJob>> done_;
    std::vector<uint8_t> read_;
    std::mutex streamsMutex_;
    std::vector<std::vector<uint8_t>> streams_;
    std::mutex printMutex_;
    std::thread print_;
};

// The main window: its steps run on the UI thread. It keeps each step's
// answer and how long (program ms) the step took to give it.
class IntakeWindow {
public:
    struct Answer {
        int64_t step;
        int64_t result;
        int64_t programMs;
    };

    IntakeWindow(UiThread& ui, DriverJobIntake& intake)
        : entry_(" Stelmar for test", Dispatcher(ui)) {
        // A step queued on the UI thread may run after the window went: the
        // record lives as long as the step.
        entry_.SetHandler([record = record_, &intake](const platform::WindowMessage& m) -> int64_t {
            if (m.msg != platform::RegisterWindowMessage(kDriverMessageName)) return 0;
            const int64_t start = platform::Clock::NowMs();
            const int64_t result = intake.OnDriverMessage(m.wParam, m.lParam, m.replyText);
            record->Add({m.lParam, result, platform::Clock::NowMs() - start});
            return result;
        });
    }
    bool IsOpen() const { return entry_.IsOpen(); }
    std::vector<Answer> Answers() const { return record_->All(); }
    // Waits until `count` steps were answered `result`; false after the bound.
    bool WaitForAnswers(int64_t step, int64_t result, std::size_t count) const {
        return record_->WaitFor(step, result, count);
    }

private:
    class Record {
    public:
        void Add(const Answer& answer) {
            {
                std::lock_guard lock(mutex_);
                answers_.push_back(answer);
            }
            added_.notify_all();
        }
        std::vector<Answer> All() const {
            std::lock_guard lock(mutex_);
            return answers_;
        }
        bool WaitFor(int64_t step, int64_t result, std::size_t count) const {
            std::unique_lock lock(mutex_);
            return added_.wait_for(lock, stelmar_test::WaitBound(std::chrono::seconds(60)), [&] {
                return static_cast<std::size_t>(
                           std::count_if(answers_.begin(), answers_.end(), [&](const Answer& a) {
                               return a.step == step && a.result == result;
                           })) >= count;
            });
        }

    private:
        mutable std::mutex mutex_;
        mutable std::condition_variable added_;
        std::vector<Answer> answers_;
    };

    static platform::WindowRegistryEntry::Dispatcher Dispatcher(UiThread& ui) {
        platform::WindowRegistryEntry::Dispatcher d;
        d.post = [&ui](std::function<void()> work) { ui.Post(std::move(work)); };
        d.onOwnerThread = [&ui] { return ui.OnThread(); };
        return d;
    }
    std::shared_ptr<Record> record_ = std::make_shared<Record>();
    platform::WindowRegistryEntry entry_;
};

// A job stream: header and a raster of recognisable bytes.
inline std::vector<uint8_t> MakeStream(int planes, int bytesPerRow, int rows, int bitsPerDot = 1) {
    RipFileHeader h;
    h.xDpi = 720;
    h.yDpi = 720;
    h.bytesPerRow = bytesPerRow;
    h.rows = rows;
    h.usedWidth = bytesPerRow * 8;
    h.planes = planes;
    h.bitsPerDot = bitsPerDot;
    std::vector<uint8_t> stream(RipFileHeader::kSize + static_cast<size_t>(h.DataBytes()));
    h.ToBytes(stream.data());
    for (size_t i = RipFileHeader::kSize; i < stream.size(); ++i)
        stream[i] = static_cast<uint8_t>(i * 31 + (i >> 11));
    return stream;
}

}  // namespace stelmar_test
