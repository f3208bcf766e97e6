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
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

const char kEvent[] = "g_evtCmdReply";
const char kReplyBlock[] = "g_deviceReply";

// The source with comments, string and character literals blanked, lines kept.
std::string Code(const std::string& s) {
    std::string out = s;
    std::size_t i = 0;
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < s.size()) {
        if (s.compare(i, 2, "//") == 0) {
            const std::size_t end = s.find('\n', i);
            blank(i, end == std::string::npos ? s.size() : end);
            i = end == std::string::npos ? s.size() : end;
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t end = s.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? s.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (s[i] == '"' || s[i] == '\'') {
            const char quote = s[i];
            std::size_t k = i + 1;
            while (k < s.size() && s[k] != quote) k += s[k] == '\\' ? 2 : 1;
            blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

struct Use {
    std::string file;
    int line;
    std::string text;  // the code from the name to the end of its line
};

std::vector<Use> Uses(const fs::path& root, const std::vector<std::string>& folders,
                      const std::string& name = kEvent) {
    std::vector<Use> uses;
    for (const std::string& folder : folders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream buffer;
            buffer << in.rdbuf();
            std::istringstream lines(Code(buffer.str()));
            std::string line;
            int number = 0;
            while (std::getline(lines, line)) {
                ++number;
                for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
                    const char after = line.size() > at + name.size() ? line[at + name.size()] : ' ';
                    const char before = at > 0 ? line[at - 1] : ' ';
                    if (std::isalnum(static_cast<unsigned char>(after)) || after == '_') continue;
                    if (std::isalnum(static_cast<unsigned char>(before)) || before == '_') continue;
                    uses.push_back({fs::relative(entry.path(), root).generic_string(), number,
                                    line.substr(at)});
                }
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
