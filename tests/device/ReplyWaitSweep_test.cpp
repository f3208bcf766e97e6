// No query waits on the ordinary reply event: every answer sets it, so a
// wait on it would take a late answer to another query for its own. The
// sweep reads every source of the program and finds each use of the event
// other than its definition and the status thread's Set; in the tests, it
// finds each fake answer that sets the event instead of posting the answer's
// code, and each wait on it.
//
// Nor does a query read the status thread's reply block: the next answer is
// decoded into it while the query reads. The sweep finds every use of the
// block outside the board classes and the threads that decode into it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "SourceCode.h"
#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

const char kEvent[] = "g_evtCmdReply";
const char kReplyBlock[] = "g_deviceReply";

struct Use {
    std::string file;
    int line;
    std::string text;  // the code from the name to the end of its line
};

std::vector<Use> Uses(const fs::path& root, const std::vector<std::string>& folders,
                      const std::string& name = kEvent) {
    std::vector<Use> uses;
    for (const stelmar_test::SourceFile& file : stelmar_test::SourceFiles(root, folders)) {
        std::istringstream lines(file.code);
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
                const char after = line.size() > at + name.size() ? line[at + name.size()] : ' ';
                const char before = at > 0 ? line[at - 1] : ' ';
                if (std::isalnum(static_cast<unsigned char>(after)) || after == '_') continue;
                if (std::isalnum(static_cast<unsigned char>(before)) || before == '_') continue;
                uses.push_back({file.path, number, line.substr(at)});
            }
        }
    }
    return uses;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

std::string Squeezed(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }), s.end());
    return s;
}

TEST(ReplyWaitSweepTest, NoQueryOfTheProgramWaitsOnTheOrdinaryReplyEvent) {
    const fs::path root = stelmar_test::SourceDir();
    const std::vector<Use> uses = Uses(root, {"platform", "config", "device", "engine", "jobs", "testprint",
                                              "tasks", "shell", "ui", "plugin", "boardsim", "bench"});
    int sets = 0;
    for (const Use& u : uses) {
        const std::string code = Squeezed(u.text);
        // Where it is made and listed with the process's other events.
        if (StartsWith(u.file, "device/DeviceGlobals.")) continue;
        // An answer sets it; nothing else may touch it.
        if (StartsWith(code, std::string(kEvent) + ".Set();")) {
            ++sets;
            continue;
        }
        ADD_FAILURE() << u.file << ":" << u.line << ": " << u.text
                      << "\n  a query waits through ReplyWait for its own answer's code";
    }
    EXPECT_GE(sets, 1) << "the status thread sets it for every answer";
}

TEST(ReplyWaitSweepTest, TheTestsFakeAnAnswerByItsCodeAndWaitOnTheirOwnAnswer) {
    const fs::path root = stelmar_test::SourceDir();
    for (const Use& u : Uses(root, {"tests"})) {
        // The event's own semantics; and the late answers, which deliver
        // what the status thread delivers for a reply row.
        if (u.file == "tests/device/DeviceGlobals_test.cpp" || u.file == "tests/LateAnswer.h") continue;
        const std::string code = Squeezed(u.text);
        // A test may clear it before a case (alone or with the other events).
        const bool clears = StartsWith(code, std::string(kEvent) + ".Reset();") ||
                            StartsWith(code, std::string(kEvent) + ",") ||
                            StartsWith(code, std::string(kEvent) + "}");
        // The status thread's own checks read whether an answer set it.
        const bool reads = StartsWith(code, std::string(kEvent) + ".TryWait()") ||
                           StartsWith(code, std::string(kEvent) + "?");
        EXPECT_TRUE(clears || reads) << u.file << ":" << u.line << ": " << u.text
                                     << "\n  post the answer's code (ReplyWait::Post) or wait through ReplyWait";
    }
}

TEST(ReplyWaitSweepTest, NoQueryReadsTheStatusThreadsReplyBlock) {
    const fs::path root = stelmar_test::SourceDir();
    // The threads that decode the board's messages into the block and post
    // each answer's copy with its code (the benchmarks' stand-ins for them).
    const std::vector<std::string> kDecoders = {"shell/DeviceStatusThread.cpp",
                                                "shell/DeviceMessageReaderThread.cpp",
                                                "bench/BenchPrintJob.h", "bench/bench_engine.cpp"};
    const std::vector<Use> uses = Uses(root, {"platform", "config", "engine", "jobs", "testprint", "tasks",
                                              "shell", "ui", "plugin", "boardsim", "bench"},
                                       kReplyBlock);
    int decoders = 0;
    for (const Use& u : uses) {
        if (std::find(kDecoders.begin(), kDecoders.end(), u.file) != kDecoders.end()) {
            ++decoders;
            continue;
        }
        ADD_FAILURE() << u.file << ":" << u.line << ": " << u.text
                      << "\n  read the values the answer came with (ReplyWait::Answer)";
    }
    EXPECT_GE(decoders, 2) << "the status threads decode into it";
}

}  // namespace

namespace {

// The axis queries (the X travel, the lift's travel) share the answer's code
// and the answer names its axis: a wait that takes every axis would wake for
// the other query's late answer and read its own axis's entry as it stood.
TEST(ReplyWaitSweepTest, EveryAxisValueQueryNamesItsAxis) {
    const fs::path root = stelmar_test::SourceDir();
    int named = 0;
    for (const Use& u : Uses(root, {"platform", "config", "engine", "jobs", "testprint", "tasks", "shell", "ui",
                                    "plugin", "bench"},
                             "MSG_AXIS_VALUE")) {
        const std::string code = Squeezed(u.text);
        // The waits: their codes stand in the braces of a ReplyWait.
        if (!StartsWith(code, "MSG_AXIS_VALUE,") && !StartsWith(code, "MSG_AXIS_VALUE}")) continue;
        if (StartsWith(code, "MSG_AXIS_VALUE,ReplyWait::Axis{kAxis")) {
            ++named;
            continue;
        }
        ADD_FAILURE() << u.file << ":" << u.line << ": " << u.text
                      << "\n  name the axis the query asks for: ReplyWait::Axis{kAxisXTravel} or {kAxisLiftTravel}";
    }
    EXPECT_GE(named, 6) << "the travel and lift queries of the print road, the test prints and the dialogs";
}

}  // namespace
