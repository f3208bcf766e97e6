#include "shell/DriverJobIntake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "DriverJobFixture.h"
#include "ShellTestHome.h"
#include "platform/Clock.h"
#include "plugin/TestPRINTER.h"
#include "platform/HangGuard.h"

using namespace stelmar_test;
using namespace std::chrono_literals;

namespace {

TestPRINTER::Options PluginOptions() {
    TestPRINTER::Options options;
    options.findWindowFor = 5s;
    options.findRetry = 20ms;
    options.sendTimeout = 60s;
    options.endAnswerTimeout = 60s;
    options.endRetry = 10ms;
    return options;
}

class DriverJobIntakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_nDriverJobDialogState = -1;
        store_ = CGlobalParam::GetInstance();
        store_->Speed = 1;
        store_->PrintTypeID = 0;
        store_->Direction = 0;
        store_->IgnoreBlank = 0;
        host_ = std::make_unique<FakeDriverHost>(*store_);
        intake_ = std::make_unique<DriverJobIntake>(*host_);
        window_ = std::make_unique<IntakeWindow>(*ui_, *intake_);
        ASSERT_TRUE(window_->IsOpen());
    }
    void TearDown() override {
        // A step still held in the UI thread ends on the job's cancel before
        // the frame it works for goes away.
        if (intake_)
            if (const auto job = intake_->Job()) job->Cancel();
        window_.reset();
        ui_.reset();
        host_.reset();
    }
    // Runs a job through the real plug-in in blocks of blockBytes.
    int Print(const std::vector<uint8_t>& stream, size_t blockBytes, TestPRINTER& plugin) {
        if (plugin.StartDoc() != 1) return 0;
        int result = 1;
        for (size_t at = 0; at < stream.size() && result == 1; at += blockBytes) {
            const auto n = static_cast<uint32_t>(std::min(blockBytes, stream.size() - at));
            result = plugin.WriteBlock(stream.data() + at, n);
        }
        // As the print queue's side does: the job ends whatever happened.
        ended = plugin.EndDoc();
        return result;
    }
    // What the last job's end answered: 1 only for a job printed whole.
    int ended = -1;
    // One step sent to the window as a plug-in sends it; its answer.
    static int64_t SendStep(uint64_t wParam, int64_t lParam) {
        const auto window = platform::FindWindowByTitleText(kProgramTitleText, 1s);
        if (!window) return -1;
        platform::WindowMessage m;
        m.msg = platform::RegisterWindowMessage(kDriverMessageName);
        m.wParam = wParam;
        m.lParam = lParam;
        return platform::SendWindowMessage(window->handle, m, 30s).value_or(-1);
    }
    void Confirm(int printType, int speed, int direction) {
        host_->answer = [=] {
            g_nDriverJobPrintType = printType;
            g_nDriverJobSpeed = speed;
            g_nDriverJobDirection = direction;
            g_nDriverJobDialogState = 1;
        };
    }

    ShellTestHome home_;
    CGlobalParam* store_ = nullptr;
    std::unique_ptr<UiThread> ui_ = std::make_unique<UiThread>();
    std::unique_ptr<FakeDriverHost> host_;
    std::unique_ptr<DriverJobIntake> intake_;
    std::unique_ptr<IntakeWindow> window_;
};

TEST_F(DriverJobIntakeTest, StreamLargerThanTheRingBufferArrivesWholeAndInOrder) {
    // 4 planes x 3000 bytes x 500 rows: 6 MB through a 2 MiB buffer, in
    // blocks of 1 MB, the first of which starts the job.
    const auto stream = MakeStream(4, 3000, 500);
    store_->IgnoreBlank = 1;
    Confirm(2, 0, 1);
    TestPRINTER plugin(PluginOptions());
    ASSERT_EQ(Print(stream, 1000000, plugin), 1) << plugin.LastError();
    EXPECT_EQ(ended, 1) << plugin.LastError();  // printed whole
    EXPECT_EQ(host_->ReadStream(), stream);
    EXPECT_FALSE(host_->Active());
    ASSERT_EQ(host_->tasks.size(), 1u);
    EXPECT_EQ(host_->tasks[0].header.rows, 500);
    // The task took the window's choices; the store keeps its own, and skip
    // white is off for good.
    EXPECT_EQ(host_->tasks[0].printType, 2);
    EXPECT_EQ(host_->tasks[0].speed, 0);
    EXPECT_EQ(host_->tasks[0].direction, 1);
    EXPECT_EQ(store_->PrintTypeID, 0);
    EXPECT_EQ(store_->Speed, 1);
    EXPECT_EQ(store_->Direction, 0);
    EXPECT_EQ(host_->skipWhiteSwitchedOff, 1);
    EXPECT_EQ(g_nDriverJobDialogState, -1);
    EXPECT_TRUE(host_->errors.empty());
}

// Two print-queue jobs, the second sent while the first still prints (all
// its data is in, its end waits for the print): the second waits until the
// first has printed (a first block that comes meanwhile is answered
// "busy"), then prints itself; each job keeps its own data end and cancel
// flag, both print whole, and each end reports the success of its own job.
TEST_F(DriverJobIntakeTest, ASecondJobWaitsUntilTheFirstHasPrintedAndBothPrintWhole) {
    const auto first = MakeStream(2, 1000, 300);   // 600 kB: all of it fits the ring
    const auto second = MakeStream(2, 700, 200);
    Confirm(0, 0, 0);
    host_->readLimit = 200000;  // the printer holds the first job's tail
    TestPRINTER pluginA(PluginOptions()), pluginB(PluginOptions());
    std::atomic<int> resultA{-1}, resultB{-1}, endedA{-1}, endedB{-1};
    std::atomic<bool> aAtItsEnd{false};
    std::thread queueA([&] {
        pluginA.StartDoc();
        int r = 1;
        for (size_t at = 0; at < first.size() && r == 1; at += 100000)
            r = pluginA.WriteBlock(first.data() + at, static_cast<uint32_t>(std::min<size_t>(100000, first.size() - at)));
        resultA = r;
        aAtItsEnd = true;
        endedA = pluginA.EndDoc();
    });
    auto until = std::chrono::steady_clock::now() + stelmar_test::WaitBound(30s);
    while (!aAtItsEnd && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(aAtItsEnd);
    std::thread queueB([&] {
        pluginB.StartDoc();
        resultB = pluginB.WriteBlock(second.data(), static_cast<uint32_t>(second.size()));
        endedB = pluginB.EndDoc();
    });
    // A first block from elsewhere (a plug-in without the lock) is answered
    // "busy" while the first job prints.
    EXPECT_EQ(SendStep(100, kDriverFirstBlock), kDriverAnswerBusy);
    EXPECT_EQ(endedA, -1) << "the first job ended before it printed";
    EXPECT_EQ(host_->tasks.size(), 1u);
    host_->readLimit = -1;  // the printer goes on
    queueA.join();
    queueB.join();
    EXPECT_EQ(resultA, 1);
    EXPECT_EQ(endedA, 1) << pluginA.LastError();
    EXPECT_EQ(resultB, 1) << pluginB.LastError();
    EXPECT_EQ(endedB, 1) << pluginB.LastError();
    const auto streams = host_->ReadStreams();
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_TRUE(streams[0] == first) << "the first job's data: " << streams[0].size() << " of " << first.size();
    EXPECT_TRUE(streams[1] == second) << "the second job's data: " << streams[1].size() << " of " << second.size();
    EXPECT_EQ(host_->tasks.size(), 2u);
    EXPECT_TRUE(host_->errors.empty()) << host_->errors.front();
}

// While a print of the window's own runs (a file print, its final steps) a
// queue job's first block is answered "busy" and its settings window does
// not show: the job waits, past the bound of any one step, for as long as
// the print runs, and then prints whole. A job waiting behind another asks
// (step 7) and hears "busy" while anything prints or a job is being taken.
TEST_F(DriverJobIntakeTest, AQueueJobWaitsWhileAPrintOfTheWindowRunsAndThenPrints) {
    EXPECT_EQ(SendStep(0, kDriverAskBusy), kDriverAnswerDone) << "nothing prints";
    host_->printRuns = true;
    EXPECT_EQ(SendStep(0, kDriverAskBusy), kDriverAnswerBusy);
    const auto stream = MakeStream(2, 500, 100);
    Confirm(0, 0, 0);
    auto options = PluginOptions();
    options.sendTimeout = 3s;
    TestPRINTER plugin(options);
    std::atomic<int> result{-1};
    std::thread queue([&] { result = Print(stream, 20000, plugin); });
    // Offers findRetry apart: 160 of them outlast the step bound.
    EXPECT_TRUE(window_->WaitForAnswers(kDriverFirstBlock, kDriverAnswerBusy, 160)) << plugin.LastError();
    EXPECT_EQ(host_->dialogsShown, 0) << "the job waits before its settings window";
    // The print ends; the next job printing holds the program busy too.
    host_->readLimit = 1000;
    host_->printRuns = false;
    EXPECT_TRUE(window_->WaitForAnswers(kDriverStart, kDriverAnswerDone, 1));
    EXPECT_EQ(SendStep(0, kDriverAskBusy), kDriverAnswerBusy) << "the job is being printed";
    host_->readLimit = -1;
    queue.join();
    EXPECT_EQ(result, 1) << plugin.LastError();
    EXPECT_EQ(ended, 1) << plugin.LastError();
    EXPECT_EQ(host_->ReadStream(), stream);
    EXPECT_EQ(host_->dialogsShown, 1);
    EXPECT_EQ(SendStep(0, kDriverAskBusy), kDriverAnswerDone) << "the job has printed";
}

// A stream that ends before the rows its header announces is no success:
// the job's end answers 0 and the operator is told why.
TEST_F(DriverJobIntakeTest, AStreamCutShortIsNotReportedAsPrinted) {
    const auto stream = MakeStream(2, 1000, 300);
    Confirm(0, 0, 0);
    TestPRINTER plugin(PluginOptions());
    const std::vector<uint8_t> part(stream.begin(), stream.begin() + 250000);
    EXPECT_EQ(Print(part, 100000, plugin), 1);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(intake_->Job()->Result(), DriverJobState::Outcome::CutShort);
    EXPECT_EQ(host_->ReadStream().size(), part.size());
    ASSERT_EQ(host_->errors.size(), 1u);
    EXPECT_NE(host_->errors[0].find("the data ended after"), std::string::npos) << host_->errors[0];
}

// A cancel from the print queue for a job the program has not taken yet
// (an earlier job prints) ends that job in the plug-in: the printing job
// is not cancelled.
TEST_F(DriverJobIntakeTest, ACancelOfAWaitingJobLeavesThePrintingJobAlone) {
    const auto first = MakeStream(2, 1000, 300);
    const auto second = MakeStream(2, 700, 200);
    Confirm(0, 0, 0);
    host_->readLimit = 200000;
    TestPRINTER pluginA(PluginOptions()), pluginB(PluginOptions());
    std::atomic<int> endedA{-1}, resultB{-1};
    std::atomic<bool> aAtItsEnd{false};
    std::thread queueA([&] {
        pluginA.StartDoc();
        pluginA.WriteBlock(first.data(), static_cast<uint32_t>(first.size()));
        aAtItsEnd = true;
        endedA = pluginA.EndDoc();
    });
    auto until = std::chrono::steady_clock::now() + stelmar_test::WaitBound(30s);
    while (!aAtItsEnd && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(2ms);
    std::thread queueB([&] {
        pluginB.StartDoc();
        resultB = pluginB.WriteBlock(second.data(), static_cast<uint32_t>(second.size()));
        pluginB.EndDoc();
    });
    EXPECT_EQ(pluginB.CancelJob(), 1);
    queueB.join();
    EXPECT_EQ(resultB, 0);
    EXPECT_EQ(host_->cancels, 0);
    host_->readLimit = -1;
    queueA.join();
    EXPECT_EQ(endedA, 1) << pluginA.LastError();
    const auto streams = host_->ReadStreams();
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_TRUE(streams[0] == first);
}

TEST_F(DriverJobIntakeTest, CancelledWindowStillAddsTheTaskWithTheStoresSettings) {
    host_->answer = [] { g_nDriverJobDialogState = 0; };
    store_->IgnoreBlank = 1;
    const auto stream = MakeStream(1, 100, 10, 8);  // 8 bits per dot reads as 1
    TestPRINTER plugin(PluginOptions());
    ASSERT_EQ(Print(stream, stream.size(), plugin), 1);
    auto read = host_->ReadStream();
    ASSERT_EQ(host_->tasks.size(), 1u);
    EXPECT_EQ(host_->tasks[0].header.bitsPerDot, 1);
    EXPECT_EQ(intake_->Header().bitsPerDot, 1);
    EXPECT_EQ(host_->tasks[0].speed, 1);
    EXPECT_EQ(host_->skipWhiteSwitchedOff, 0);
    EXPECT_EQ(store_->IgnoreBlank, 1);
    EXPECT_EQ(read, stream);
}

// A job whose window was left without a print mode, or cancelled, is given
// the mode its resolution prints in, as a file is (the store's print mode,
// 540 x 720 here, prints no 720 x 720 job); the store keeps its own.
TEST_F(DriverJobIntakeTest, AJobWithoutAChosenModeTakesTheModeItsResolutionPrintsIn) {
    const int printing = store_->FindPrintModeByResolution(720, 720);
    ASSERT_GT(printing, 0);
    for (const bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed ? "OK, no mode chosen" : "Cancel");
        host_->tasks.clear();
        if (confirmed)
            Confirm(-1, -1, -1);
        else
            host_->answer = [] { g_nDriverJobDialogState = 0; };
        const auto stream = MakeStream(1, 100, 10);
        TestPRINTER plugin(PluginOptions());
        ASSERT_EQ(Print(stream, stream.size(), plugin), 1) << plugin.LastError();
        ASSERT_EQ(host_->tasks.size(), 1u);
        EXPECT_EQ(host_->tasks[0].printType, printing);
        EXPECT_EQ(store_->PrintTypeID, 0);
    }
}

TEST_F(DriverJobIntakeTest, CancelFromThePrintQueueReleasesAHeldBlockAndDropsTheRest) {
    // The printer stalls after 3 MB: the ring buffer fills and the next block
    // waits, the UI alive, until the print queue cancels.
    const auto stream = MakeStream(4, 5000, 600);  // 12 MB
    Confirm(0, 0, 0);
    host_->readLimit = 3000000;
    TestPRINTER plugin(PluginOptions());
    std::atomic<int> result{-1};
    std::thread queue([&] { result = Print(stream, 1000000, plugin); });
    auto until = std::chrono::steady_clock::now() + stelmar_test::WaitBound(30s);
    while (host_->readSoFar < 3000000 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(plugin.CancelJob(), 1);
    queue.join();
    EXPECT_EQ(result, 1);  // the remaining blocks were announced and dropped
    EXPECT_EQ(ended, 0);   // not printed whole
    EXPECT_EQ(host_->cancels, 1);
    ASSERT_NE(intake_->Job(), nullptr);
    EXPECT_TRUE(intake_->Job()->Cancelled());
    EXPECT_EQ(intake_->Job()->Result(), DriverJobState::Outcome::Cancelled);
    EXPECT_FALSE(host_->Active());
    EXPECT_EQ(host_->ReadStream().size(), 3000000u);
}

TEST_F(DriverJobIntakeTest, RefusedHeaderFailsTheJobAtTheQueue) {
    struct Case {
        const char* what;
        int planes, bytesPerRow, rows, bits;
    } cases[] = {
        {"nine planes", 9, 10, 10, 1},
        {"no planes", 0, 10, 10, 1},
        {"three bits per dot", 4, 10, 10, 3},
        {"negative rows", 4, 10, -5, 1},
    };
    for (const auto& c : cases) {
        RipFileHeader h;
        h.xDpi = h.yDpi = 720;
        h.planes = c.planes;
        h.bytesPerRow = c.bytesPerRow;
        h.rows = c.rows;
        h.usedWidth = 8;
        h.bitsPerDot = c.bits;
        std::vector<uint8_t> block(RipFileHeader::kSize + 100, 0);
        h.ToBytes(block.data());
        host_->errors.clear();
        TestPRINTER plugin(PluginOptions());
        EXPECT_EQ(Print(block, block.size(), plugin), 0) << c.what;
        EXPECT_FALSE(host_->errors.empty()) << c.what;
        EXPECT_TRUE(host_->tasks.empty()) << c.what;
        EXPECT_EQ(host_->dialogsShown, 0) << c.what;
    }
}

TEST_F(DriverJobIntakeTest, FirstBlockShorterThanTheHeaderIsRefusedAndTheQueueHearsWhy) {
    TestPRINTER plugin(PluginOptions());
    std::vector<uint8_t> block(20, 1);
    EXPECT_EQ(Print(block, block.size(), plugin), 0);
    EXPECT_EQ(host_->errors,
              std::vector<std::string>{"the first block holds 20 bytes, fewer than its 48-byte header"});
    EXPECT_EQ(plugin.LastError(),
              "the Stelmar program refused the job: the first block holds 20 bytes, fewer than its 48-byte header");
}

// The print start refuses the job: the print queue hears the words of the
// box the operator read (on one line), or, where the start showed none (the
// gate of a machine that cannot print now), the machine's state; the job's
// end keeps that reason.
TEST_F(DriverJobIntakeTest, ARefusedPrintStartFailsTheJobAtTheQueueWithWhatItsBoxSaid) {
    Confirm(0, 0, 0);
    host_->startThread = false;
    const auto stream = MakeStream(1, 10, 10);
    const struct {
        std::string box, state, reason;
    } cases[] = {
        {"作业的分辨率（360 * 360）与其打印方式的分辨率（720 * 720）不同。\n请选择", "就绪",
         "the print start refused the job: 作业的分辨率（360 * 360）与其打印方式的分辨率（720 * 720）不同。\n请选择"},
        {"", "未联机", "the print start refused the job (the machine is \"未联机\")"},
    };
    for (const auto& c : cases) {
        host_->errors.clear();
        host_->refusalBox = c.box;
        host_->stateText = c.state;
        TestPRINTER plugin(PluginOptions());
        EXPECT_EQ(Print(stream, stream.size(), plugin), 0);
        EXPECT_EQ(ended, 0);
        // The queue takes one line.
        std::string line = c.reason;
        std::replace(line.begin(), line.end(), '\n', ' ');
        EXPECT_EQ(plugin.LastError(), "the Stelmar program refused the job: " + line);
        EXPECT_EQ(host_->errors, std::vector<std::string>{c.reason});
    }
}

TEST_F(DriverJobIntakeTest, PrintThatNeverMakesItsJobEndsTheWaitWithinItsBound) {
    platform::ScopedClockScale fast(200.0);
    Confirm(0, 0, 0);
    host_->makeJob = false;
    TestPRINTER plugin(PluginOptions());
    const auto stream = MakeStream(1, 10, 10);
    EXPECT_EQ(Print(stream, stream.size(), plugin), 0);
    ASSERT_EQ(host_->errors.size(), 1u);
    EXPECT_NE(host_->errors[0].find("did not start"), std::string::npos);
    // A start that starts no thread, or whose checks failed, does not wait.
    host_->errors.clear();
    host_->startThread = false;
    EXPECT_EQ(Print(stream, stream.size(), plugin), 0);
    host_->startThread = true;
    host_->startChecks = 0;
    EXPECT_EQ(Print(stream, stream.size(), plugin), 0);
    EXPECT_EQ(host_->errors.size(), 2u);
}

// A print may take hours: an ask for the end of a job that still prints is
// answered "busy" once the intake has waited its bound on the program's
// clock, and the plug-in asks again until the job has printed; then its end
// is a success.
TEST_F(DriverJobIntakeTest, TheEndOfAJobStillPrintingIsAnsweredBusyUntilItHasPrinted) {
    platform::ScopedClockScale fast(200.0);
    Confirm(0, 0, 0);
    const auto stream = MakeStream(2, 1000, 300);
    host_->readLimit = 1000;  // the printer holds the job
    TestPRINTER plugin(PluginOptions());
    std::atomic<int> result{-1};
    std::thread queue([&] { result = Print(stream, 100000, plugin); });
    const bool askedAgain = window_->WaitForAnswers(kDriverEnd, kDriverAnswerBusy, 2);
    host_->readLimit = -1;
    queue.join();
    ASSERT_TRUE(askedAgain);
    EXPECT_EQ(result, 1) << plugin.LastError();
    EXPECT_EQ(ended, 1) << plugin.LastError();
    EXPECT_EQ(host_->ReadStream(), stream);
    std::vector<IntakeWindow::Answer> ends;
    for (const IntakeWindow::Answer& a : window_->Answers())
        if (a.step == kDriverEnd) ends.push_back(a);
    ASSERT_GE(ends.size(), 3u);
    EXPECT_EQ(ends.back().result, kDriverAnswerDone);
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        EXPECT_EQ(ends[i].result, kDriverAnswerBusy) << "ask " << i;
        EXPECT_GE(ends[i].programMs, DriverJobIntake::Options{}.endAnswerMs) << "ask " << i;
    }
    EXPECT_TRUE(host_->errors.empty());
}

TEST_F(DriverJobIntakeTest, StepsOutsideAJobAndUnknownStepsDoNothingHarmful) {
    g_driverBlockLength = 0;
    EXPECT_EQ(intake_->OnDriverMessage(500, 1), 1);  // no job yet: the length is kept
    EXPECT_EQ(g_driverBlockLength, 500u);
    EXPECT_EQ(intake_->OnDriverMessage(0, 7), 1);
    EXPECT_EQ(intake_->OnDriverMessage(0, -1), 1);
    EXPECT_EQ(intake_->OnDriverMessage(0, 3), 1);
    EXPECT_EQ(intake_->OnDriverMessage(0, 4), 1);
    EXPECT_EQ(host_->pauses, 1);
    EXPECT_EQ(host_->continues, 1);
    // Before any job the end of one reports nothing printed.
    EXPECT_EQ(intake_->OnDriverMessage(0, 6), 0);
    // A first block without the plug-in's memory fails; the refused job
    // holds nothing of the machine, and its end is no success.
    EXPECT_EQ(intake_->OnDriverMessage(100, 0), 0);
    EXPECT_FALSE(host_->Active());
    EXPECT_EQ(intake_->OnDriverMessage(0, 6), 0);
    EXPECT_FALSE(host_->Active());
}

}  // namespace
