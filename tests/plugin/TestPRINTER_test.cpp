#include "plugin/TestPRINTER.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <thread>

#include "FakeProgramWindow.h"
#include "TestPaths.h"
#include "platform/HangGuard.h"
#include "platform/WaitUntil.h"

using namespace std::chrono_literals;

namespace {

std::vector<uint8_t> Bytes(size_t n, uint8_t seed) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 9));
    return bytes;
}

TestPRINTER::Options QuickOptions() {
    TestPRINTER::Options options;
    options.findWindowFor = 400ms;
    options.findRetry = 20ms;
    options.sendTimeout = 30s;
    options.endAnswerTimeout = 30s;
    options.endRetry = 10ms;
    return options;
}

using stelmar_test::WaitUntil;

// The steps that asked for the end of a job.
size_t EndAsks(const std::vector<Step>& steps) {
    return static_cast<size_t>(std::count(steps.begin(), steps.end(), Step{0, kDriverEnd}));
}

class PluginTest : public ::testing::Test {
protected:
    PrivateRegistryFolder folder_;
};

TEST_F(PluginTest, JobsOfOneAndThreeBlocksAnnounceTheirStepsInOrder) {
    FakeProgramWindow program;
    ASSERT_TRUE(program.IsOpen());
    TestPRINTER plugin(QuickOptions());
    const auto a = Bytes(100, 1), b = Bytes(5000, 2), c = Bytes(1, 3);

    ASSERT_EQ(plugin.StartDoc(), 1);
    EXPECT_EQ(plugin.WriteBlock(a.data(), 100), 1);
    EXPECT_EQ(plugin.EndDoc(), 1);
    EXPECT_EQ(program.Steps(), (std::vector<Step>{{100, 0}, {0, 5}, {0, 6}}));

    // The same object runs a second job, with its flags set anew.
    ASSERT_EQ(plugin.StartDoc(), 1);
    EXPECT_EQ(plugin.WriteBlock(a.data(), 100), 1);
    EXPECT_EQ(plugin.WriteBlock(b.data(), 5000), 1);
    EXPECT_EQ(plugin.WriteBlock(c.data(), 1), 1);
    EXPECT_EQ(plugin.EndDoc(), 1);
    const auto steps = program.Steps();
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(std::vector<Step>(steps.begin() + 3, steps.end()),
              (std::vector<Step>{{100, 0}, {0, 5}, {5000, 1}, {1, 1}, {0, 6}}));
    std::vector<uint8_t> expected = a;
    for (const auto* part : {&a, &b, &c}) expected.insert(expected.end(), part->begin(), part->end());
    EXPECT_EQ(program.Received(), expected);
}

TEST_F(PluginTest, BlockOfTheViewsSizeFillsItAndALongerOneGoesInPieces) {
    FakeProgramWindow program;
    auto options = QuickOptions();
    options.viewBytes = 4096;
    TestPRINTER plugin(options);
    const auto exact = Bytes(4096, 9), longer = Bytes(4096 * 2 + 5, 11);
    ASSERT_EQ(plugin.StartDoc(), 1);
    EXPECT_EQ(plugin.WriteBlock(exact.data(), 4096), 1);
    EXPECT_EQ(plugin.WriteBlock(longer.data(), static_cast<uint32_t>(longer.size())), 1);
    plugin.EndDoc();
    EXPECT_EQ(program.Steps(), (std::vector<Step>{
                                   {4096, 0}, {0, 5}, {4096, 1}, {4096, 1}, {5, 1}, {0, 6}}));
    std::vector<uint8_t> expected = exact;
    expected.insert(expected.end(), longer.begin(), longer.end());
    EXPECT_EQ(program.Received(), expected);
}

TEST_F(PluginTest, FirstBlockLongerThanTheViewStartsTheJobAfterItsFirstPiece) {
    FakeProgramWindow program;
    auto options = QuickOptions();
    options.viewBytes = 1000;
    TestPRINTER plugin(options);
    const auto block = Bytes(2500, 5);
    ASSERT_EQ(plugin.StartDoc(), 1);
    EXPECT_EQ(plugin.WriteBlock(block.data(), 2500), 1);
    plugin.EndDoc();
    EXPECT_EQ(program.Steps(),
              (std::vector<Step>{{1000, 0}, {0, 5}, {1000, 1}, {500, 1}, {0, 6}}));
    EXPECT_EQ(program.Received(), block);
}

TEST_F(PluginTest, WithoutTheProgramTheJobFailsWithAReasonAfterItsBound) {
    TestPRINTER plugin(QuickOptions());
    const auto block = Bytes(10, 1);
    ASSERT_EQ(plugin.StartDoc(), 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(plugin.WriteBlock(block.data(), 10), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 350ms);
    EXPECT_NE(plugin.LastError().find("not running"), std::string::npos);
    // The bound is spent once per job: later blocks fail at once.
    EXPECT_EQ(plugin.WriteBlock(block.data(), 10), 0);
    EXPECT_EQ(plugin.PauseJob(), 0);
    // Nothing of the job printed: its end is no success.
    EXPECT_EQ(plugin.EndDoc(), 0);
}

// A job the program refuses fails at its first block with the reason the
// program gives; a program that gives none still says it refused.
TEST_F(PluginTest, JobTheProgramRefusesFailsAtItsFirstBlockWithItsReason) {
    FakeProgramWindow program;
    program.AnswerStart(0);
    TestPRINTER plugin(QuickOptions());
    const auto block = Bytes(48, 1);
    ASSERT_EQ(plugin.StartDoc(), 1);
    EXPECT_EQ(plugin.WriteBlock(block.data(), 48), 0);
    EXPECT_EQ(plugin.LastError(), "the Stelmar program refused the job (see its status view)");
    plugin.EndDoc();
    EXPECT_EQ(program.Steps(), (std::vector<Step>{{48, 0}, {0, 6}}));

    program.RefusalReason("the first block holds 20 bytes, fewer than its 48-byte header");
    ASSERT_EQ(plugin.StartDoc(), 1);
    EXPECT_EQ(plugin.WriteBlock(block.data(), 20), 0);
    EXPECT_EQ(std::string(plugin.LastErrorText()),
              "the Stelmar program refused the job: the first block holds 20 bytes, fewer than its "
              "48-byte header");
    EXPECT_EQ(plugin.EndDoc(), 0);
    EXPECT_EQ(std::string(plugin.LastErrorText()),
              "the Stelmar program refused the job: the first block holds 20 bytes, fewer than its "
              "48-byte header")
        << "the end keeps the refusal as the job's reason";
}

// The start of the job (its settings window, the print start) refused: the
// reason the print start gave the operator reaches the queue.
TEST_F(PluginTest, JobWhosePrintStartIsRefusedFailsWithTheProgramsReason) {
    FakeProgramWindow program;
    const std::string reason = "the print start refused the job: 作业的分辨率（360 * 360）与其打印方式的分辨率（720 * 720）不同";
    program.RefusalReason(reason);
    // The first block is taken; the start that follows it is refused.
    program.OnStep([&](const Step& step) {
        if (step.lParam == kDriverStart) program.AnswerStart(0);
    });
    TestPRINTER plugin(QuickOptions());
    const auto block = Bytes(64, 1);
    ASSERT_EQ(plugin.StartDoc(), 1);
    EXPECT_EQ(plugin.WriteBlock(block.data(), 64), 0);
    EXPECT_EQ(plugin.LastError(), "the Stelmar program refused the job: " + reason);
    EXPECT_EQ(plugin.EndDoc(), 0);
    EXPECT_EQ(plugin.LastError(), "the Stelmar program refused the job: " + reason);
    EXPECT_EQ(program.Steps(), (std::vector<Step>{{64, 0}, {0, 5}, {0, 6}}));
}

TEST_F(PluginTest, ProgramThatComesUpWithinTheBoundGetsTheJob) {
    auto options = QuickOptions();
    options.findWindowFor = 20s;
    TestPRINTER plugin(options);
    ASSERT_EQ(plugin.StartDoc(), 1);
    std::unique_ptr<FakeProgramWindow> program;
    std::thread late([&] {
        std::this_thread::sleep_for(150ms);
        program = std::make_unique<FakeProgramWindow>();
    });
    const auto block = Bytes(64, 4);
    EXPECT_EQ(plugin.WriteBlock(block.data(), 64), 1);
    late.join();
    plugin.EndDoc();
    EXPECT_EQ(program->Steps(), (std::vector<Step>{{64, 0}, {0, 5}, {0, 6}}));
}

TEST_F(PluginTest, CancelFromAnotherThreadReachesTheProgramWhileABlockIsHeld) {
    FakeProgramWindow program;
    std::promise<void> cancelSeen;
    std::promise<void> blockHeld;
    auto cancelled = cancelSeen.get_future().share();
    program.OnStep([&](const Step& step) {
        if (step.lParam == kDriverCancel) cancelSeen.set_value();
        // The second block is held (a full ring buffer) until the cancel.
        if (step.lParam == kDriverNextBlock) {
            blockHeld.set_value();
            cancelled.wait_for(20s);
        }
    });
    TestPRINTER plugin(QuickOptions());
    const auto block = Bytes(32, 8);
    ASSERT_EQ(plugin.StartDoc(), 1);
    ASSERT_EQ(plugin.WriteBlock(block.data(), 32), 1);
    std::thread writer([&] { plugin.WriteBlock(block.data(), 32); });
    // The cancel comes while the program holds the second block.
    EXPECT_EQ(blockHeld.get_future().wait_for(20s), std::future_status::ready);
    EXPECT_EQ(plugin.CancelJob(), 1);
    writer.join();
    EXPECT_EQ(plugin.PauseJob(), 1);
    EXPECT_EQ(plugin.ResumeJob(), 1);
    plugin.EndDoc();
    auto steps = program.Steps();
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[3], (Step{0, kDriverCancel}));
    EXPECT_EQ(steps[2], (Step{32, kDriverNextBlock}));
    EXPECT_EQ(steps[4], (Step{0, kDriverPause}));
    EXPECT_EQ(steps[5], (Step{0, kDriverContinue}));
}

TEST_F(PluginTest, SharedMemoryIsOwnerOnlyAndGoneAfterTheJob) {
    FakeProgramWindow program;
    TestPRINTER plugin(QuickOptions());
    ASSERT_EQ(plugin.StartDoc(), 1);
    const std::string path = "/dev/shm" + platform::SharedMemory::ObjectName(kDriverSharedMemoryName);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_size, 0x800000);
    plugin.EndDoc();
    EXPECT_NE(::stat(path.c_str(), &st), 0);
}

TEST_F(PluginTest, SharedMemoryOpenToOthersIsRefused) {
    auto memory = platform::SharedMemory::Create("probe", 4096);
    ASSERT_TRUE(memory);
    const std::string path = "/dev/shm" + platform::SharedMemory::ObjectName("probe");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_FALSE(platform::SharedMemory::OpenReadOnly("probe"));
    EXPECT_FALSE(platform::SharedMemory::Create("probe", 4096));
    platform::SharedMemory::Remove("probe");
}

TEST_F(PluginTest, LibraryExportsOnlyTheFactoryAndItsObjectRunsAJob) {
    FakeProgramWindow program;
    const std::string path = std::string(stelmar_test::BinDir()) + "/" + kPluginLibraryName;
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    auto create = reinterpret_cast<CreateOemPrinterFn>(::dlsym(library, kCreateOemPrinterSymbol));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(::dlsym(library, "_ZN11TestPRINTER8StartDocEv"), nullptr);
    OemPRINTER* printer = create();
    ASSERT_NE(printer, nullptr);
    const auto block = Bytes(300, 6);
    EXPECT_EQ(printer->StartDoc(), 1);
    EXPECT_EQ(printer->WriteBlock(block.data(), 300), 1);
    EXPECT_EQ(printer->EndDoc(), 1);
    printer->Release();
    ::dlclose(library);
    EXPECT_EQ(program.Steps(), (std::vector<Step>{{300, 0}, {0, 5}, {0, 6}}));
    EXPECT_EQ(program.Received(), block);
}

// The end of a job answers what the program answers once it has printed
// the job: only a job printed whole is a success.
TEST_F(PluginTest, EndOfAJobIsASuccessOnlyWhenTheProgramPrintedItWhole) {
    FakeProgramWindow program;
    TestPRINTER plugin(QuickOptions());
    const auto block = Bytes(64, 2);
    ASSERT_EQ(plugin.StartDoc(), 1);
    ASSERT_EQ(plugin.WriteBlock(block.data(), 64), 1);
    program.AnswerEnd(0);
    EXPECT_EQ(plugin.EndDoc(), 0);
    EXPECT_EQ(plugin.LastError(), "the Stelmar program did not print the job whole (see its status view)");
    // The program's reason, when it gives one.
    program.RefusalReason("cancelled; the board printed 2 of 7 passes (28.6%)");
    ASSERT_EQ(plugin.StartDoc(), 1);
    ASSERT_EQ(plugin.WriteBlock(block.data(), 64), 1);
    EXPECT_EQ(plugin.EndDoc(), 0);
    EXPECT_EQ(plugin.LastError(),
              "the Stelmar program did not print the job whole: cancelled; the board printed 2 of 7 passes "
              "(28.6%)");
    program.AnswerEnd(1);
    ASSERT_EQ(plugin.StartDoc(), 1);
    ASSERT_EQ(plugin.WriteBlock(block.data(), 64), 1);
    EXPECT_EQ(plugin.EndDoc(), 1);
}

// A print takes as long as it takes: while the program answers the end of
// the job "still printing" the end is asked again, and the job's end is a
// success only once the program has printed it whole.
TEST_F(PluginTest, EndOfAJobIsAskedAgainWhileTheProgramStillPrintsIt) {
    FakeProgramWindow program;
    TestPRINTER plugin(QuickOptions());
    const auto block = Bytes(64, 4);
    for (const int64_t printed : {kDriverAnswerDone, kDriverAnswerRefused}) {
        program.AnswerEndBusy(3);
        program.AnswerEnd(printed);
        const size_t before = program.Steps().size();
        ASSERT_EQ(plugin.StartDoc(), 1);
        ASSERT_EQ(plugin.WriteBlock(block.data(), 64), 1);
        EXPECT_EQ(plugin.EndDoc(), printed == kDriverAnswerDone ? 1 : 0) << plugin.LastError();
        const auto steps = program.Steps();
        EXPECT_EQ(
            std::vector<Step>(steps.begin() + static_cast<std::ptrdiff_t>(before), steps.end()),
            (std::vector<Step>{{64, 0}, {0, 5}, {0, 6}, {0, 6}, {0, 6}, {0, 6}}));
    }
}

// While the end is asked the program's window goes, or stops answering
// within the bound of an ask: the job's end fails with the reason.
class PluginEndTest : public PluginTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PluginEndTest, AProgramThatGoesOrHangsWhileTheJobPrintsFailsItsEndWithAReason) {
    const bool windowGoes = GetParam();
    auto program = std::make_unique<FakeProgramWindow>();
    program->AnswerEndBusy(1 << 30);
    // The second ask: the window goes once it has answered; or it never
    // answers until the test is through.
    std::promise<void> secondAsk, release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> asks{0};
    program->OnStep([&, released](const Step& step) {
        if (step.lParam != kDriverEnd || ++asks != 2) return;
        secondAsk.set_value();
        if (!windowGoes) released.wait();
    });
    auto options = QuickOptions();
    options.endAnswerTimeout = 300ms;
    TestPRINTER plugin(options);
    const auto block = Bytes(32, 5);
    ASSERT_EQ(plugin.StartDoc(), 1);
    ASSERT_EQ(plugin.WriteBlock(block.data(), 32), 1);
    auto ended = std::async(std::launch::async, [&] { return plugin.EndDoc(); });
    ASSERT_EQ(secondAsk.get_future().wait_for(60s), std::future_status::ready)
        << plugin.LastError();
    if (windowGoes) program->Close();
    EXPECT_EQ(ended.get(), 0);
    EXPECT_NE(plugin.LastError().find("while the job printed"), std::string::npos)
        << plugin.LastError();
    release.set_value();
    EXPECT_EQ(EndAsks(program->Steps()), 2u);
}

INSTANTIATE_TEST_SUITE_P(Program, PluginEndTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "WindowGoes" : "WindowHangs";
                         });

// While the program prints an earlier job it answers a first block "busy":
// the block stays in the view and is offered again until it is taken.
TEST_F(PluginTest, FirstBlockAnsweredBusyIsOfferedAgainUntilTaken) {
    FakeProgramWindow program;
    program.AnswerBusy(3);
    TestPRINTER plugin(QuickOptions());
    const auto block = Bytes(80, 3);
    ASSERT_EQ(plugin.StartDoc(), 1);
    EXPECT_EQ(plugin.WriteBlock(block.data(), 80), 1);
    EXPECT_EQ(plugin.EndDoc(), 1);
    EXPECT_EQ(program.Steps(), (std::vector<Step>{{80, 0}, {80, 0}, {80, 0}, {80, 0}, {0, 5}, {0, 6}}));
    std::vector<uint8_t> expected;
    for (int i = 0; i < 4; ++i) expected.insert(expected.end(), block.begin(), block.end());
    EXPECT_EQ(program.Received(), expected);
}

// A print takes hours: a first block is offered again for as long as the
// program answers "busy", well past the bound of any one step, and the job
// goes on once the program takes it.
TEST_F(PluginTest, FirstBlockIsOfferedAgainForAsLongAsTheProgramIsBusy) {
    FakeProgramWindow program;
    program.AnswerBusy(1 << 30);
    auto options = QuickOptions();
    options.sendTimeout = 2s;
    TestPRINTER plugin(options);
    const auto block = Bytes(40, 7);
    ASSERT_EQ(plugin.StartDoc(), 1);
    auto written = std::async(std::launch::async, [&] { return plugin.WriteBlock(block.data(), 40); });
    // Offers findRetry apart: 110 of them outlast the step bound.
    const auto offers = [&] {
        const auto steps = program.Steps();
        return std::count(steps.begin(), steps.end(), Step{40, kDriverFirstBlock});
    };
    EXPECT_TRUE(WaitUntil([&] { return offers() >= 110; })) << plugin.LastError();
    program.AnswerBusy(0);
    EXPECT_EQ(written.get(), 1) << plugin.LastError();
    EXPECT_EQ(plugin.EndDoc(), 1) << plugin.LastError();
    const auto steps = program.Steps();
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(std::vector<Step>(steps.end() - 3, steps.end()),
              (std::vector<Step>{{40, kDriverFirstBlock}, {0, kDriverStart}, {0, kDriverEnd}}));
}

// A job of another queue waits for the job lock while the program says it
// prints (asked with step 7, no step of a job), however long that takes; a
// job that waits while the program has not been printing for the bound
// fails with the reason (the job before it is stuck outside the program).
TEST_F(PluginTest, AJobWaitsForTheLockWhileTheProgramPrintsAndOnlyThen) {
    FakeProgramWindow program;
    program.Printing(true);
    auto options = QuickOptions();
    options.sendTimeout = 2s;
    options.idleWaitFor = 300ms;
    TestPRINTER first(options), second(options), third(options);
    const auto a = Bytes(50, 1), b = Bytes(60, 2);
    ASSERT_EQ(first.StartDoc(), 1);
    ASSERT_EQ(first.WriteBlock(a.data(), 50), 1);
    auto secondStarted = std::async(std::launch::async, [&] { return second.StartDoc(); });
    // Asks at least findRetry apart: 110 of them outlast both bounds.
    EXPECT_TRUE(WaitUntil([&] { return program.BusyAsks() >= 110; })) << second.LastError();
    EXPECT_EQ(secondStarted.wait_for(0s), std::future_status::timeout) << second.LastError();
    EXPECT_EQ(first.EndDoc(), 1);
    ASSERT_EQ(secondStarted.get(), 1) << second.LastError();
    ASSERT_EQ(second.WriteBlock(b.data(), 60), 1);

    // Nothing prints any more, yet the lock stays taken.
    program.Printing(false);
    const int asked = program.BusyAsks();
    EXPECT_EQ(third.StartDoc(), 0);
    EXPECT_NE(third.LastError().find("did not end"), std::string::npos) << third.LastError();
    EXPECT_GT(program.BusyAsks(), asked);
    EXPECT_EQ(third.EndDoc(), 0);
    EXPECT_EQ(second.EndDoc(), 1);
    EXPECT_EQ(program.Steps(), (std::vector<Step>{{50, 0}, {0, 5}, {0, 6}, {60, 0}, {0, 5}, {0, 6}}));
}

// A second job of the user's queues waits in its StartDoc until the first
// job has ended (their blocks share the one shared memory); a cancel of the
// waiting job ends it there, and the program never hears of it.
TEST_F(PluginTest, ASecondJobWaitsForTheFirstToEndAndACancelEndsTheWait) {
    FakeProgramWindow program;
    TestPRINTER first(QuickOptions()), second(QuickOptions()), third(QuickOptions());
    const auto a = Bytes(50, 1), b = Bytes(60, 2);
    ASSERT_EQ(first.StartDoc(), 1);
    ASSERT_EQ(first.WriteBlock(a.data(), 50), 1);
    std::atomic<bool> secondStarted{false};
    std::thread queue([&] {
        secondStarted = second.StartDoc() == 1;
        second.WriteBlock(b.data(), 60);
        second.EndDoc();
    });
    // The third job is cancelled before it could start: it never does.
    EXPECT_EQ(third.CancelJob(), 1);
    EXPECT_EQ(third.StartDoc(), 0);
    EXPECT_NE(third.LastError().find("cancelled"), std::string::npos) << third.LastError();
    EXPECT_EQ(third.EndDoc(), 0);
    // Nothing of the second job reached the program while the first ran.
    EXPECT_EQ(program.Steps(), (std::vector<Step>{{50, 0}, {0, 5}}));
    EXPECT_EQ(first.EndDoc(), 1);
    queue.join();
    EXPECT_TRUE(secondStarted);
    EXPECT_EQ(program.Steps(), (std::vector<Step>{{50, 0}, {0, 5}, {0, 6}, {60, 0}, {0, 5}, {0, 6}}));
}

}  // namespace
