// Every command the README and the manual (docs/*.md) give, as a reader
// copies it: the code blocks' lines and the commands in running text. Each
// is checked against this build as far as a few seconds allow: a configure
// line's options are the build's own, each target a build line names is one
// of its targets, a test filter selects tests, each program is built and
// runs (its help, its list, the stand-in's control commands answered), each
// script is there and parses. The documented folders (build/release,
// build/tsan, ...) stand for this build. A command no check here knows fails
// the test, so that a new one gets its check, or joins the list of those
// this test does not run, with why (kNotRun).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestPaths.h"
#include "TextFiles.h"
#include "boardsim/SimTestSupport.h"
#include "platform/WaitUntil.h"

namespace {

namespace fs = std::filesystem;

struct DocCommand {
    std::string where;  // file:line
    std::string text;   // as written (continuations joined, comment dropped)
    std::vector<std::string> words;  // without a leading "cd DIR &&" and NAME=value
};

// The documented commands this test does not run, by their first word (or
// program), and why. Their build is checked all the same where they have
// one (the ThreadSanitizer build's lines: its options and targets, its
// test programs' filters, here).
struct NotRun {
    const char* command;
    const char* why;
};
const NotRun kNotRun[] = {
    {"./run.sh", "builds the program and starts it with its window; the build is this one, the "
                 "program's start is ProgramStartTest's"},
    {"./test.sh", "is the run this test is part of"},
    {".ci/run", "runs ./test.sh"},
    {"scripts/deps.sh", "installs packages (./test.sh runs it before it builds)"},
    {"scripts/start-program.sh", "starts the program with its window and the stand-in (without a display "
                                 "its VNC display too); the test headless_endpoints starts it so"},
    {"scripts/bench.sh", "a release build folder of its own; the benchmark program it builds and "
                         "runs is built here and run once (CTest test stelmar_bench)"},
    {"cups/install-queue.sh", "installs the queue into a print service (CUPS) of one's own; the "
                              "queue tests install its backend, filter and PPD into a scheduler of "
                              "their own"},
    // The print service of one's own (docs/print-queue.md): a CUPS scheduler
    // with its own folders, and the queue's commands against it.
    {"mkdir", "part of a print service of one's own"},
    {"ln", "part of a print service of one's own"},
    {"for", "part of a print service of one's own"},
    {"chmod", "part of a print service of one's own"},
    {"printf", "part of a print service of one's own"},
    {"export", "part of a print service of one's own"},
    {"cupsd", "starts a print service"},
    {"lp", "needs a print service and the program running"},
    {"lpstat", "needs a print service"},
    {"lpadmin", "needs a print service"},
};

// The ThreadSanitizer build is not made here: a build of every test program
// of its own (the two sanitizers cannot share one), run by hand. Its
// configure options, the targets it builds and the test filters it runs are
// checked against this build.
constexpr const char* kThreadSanitizerBuild =
    "the ThreadSanitizer build, a build of its own run by hand; its options, targets and test "
    "filters are checked against this build";

const NotRun* NotRunEntry(const std::string& command) {
    for (const NotRun& n : kNotRun)
        if (command == n.command) return &n;
    return nullptr;
}

// Shell words: blanks separate, quotes group (and go).
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (char c : text) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

// The text before a " #" outside quotes.
std::string WithoutComment(const std::string& line) {
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '#' && (i == 0 || line[i - 1] == ' ')) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

DocCommand MakeCommand(const std::string& where, const std::string& text) {
    DocCommand c{where, text, Words(text)};
    auto& w = c.words;
    if (w.size() > 3 && w[0] == "cd" && w[2] == "&&") w.erase(w.begin(), w.begin() + 3);
    static const std::regex assignment("[A-Za-z_][A-Za-z0-9_]*=.*");
    while (!w.empty() && std::regex_match(w[0], assignment)) w.erase(w.begin());
    return c;
}

// A command in running text: a span in backticks that starts as one (a
// script, a build line, a built program with its arguments), not a form
// with placeholders ("...", "=N", "[--dpi N]") nor a folder.
bool InlineCommand(const std::string& span) {
    static const std::regex command(
        "([A-Z_]+=[^ ]+ )*(\\./[^ ]+\\.sh|scripts/[^ ]+\\.sh|\\.ci/run|cmake |ctest |"
        "build/[^ ]*bin/[^ /]+|vornboard-sim |stelmar_png2rip |lp |lpstat |lpadmin )(.*)");
    return std::regex_match(span, command) && span.find("...") == std::string::npos &&
           span.find("=N") == std::string::npos && span.find(" [") == std::string::npos &&
           span.back() != '/';
}

std::vector<std::string> DocFiles() {
    std::vector<std::string> files{stelmar_test::SourceDir() + "/README.md"};
    std::vector<std::string> docs;
    for (const auto& entry : fs::directory_iterator(stelmar_test::SourceDir() + "/docs"))
        if (entry.path().extension() == ".md") docs.push_back(entry.path().string());
    std::sort(docs.begin(), docs.end());
    files.insert(files.end(), docs.begin(), docs.end());
    return files;
}

// The commands in running text of a paragraph (a span may go on over a
// line's end), each with the line it starts on.
void InlineCommands(const std::string& name, const std::vector<std::pair<int, std::string>>& paragraph,
                    std::vector<DocCommand>& commands) {
    std::string text;
    std::vector<int> lineAt;  // the line of each character
    for (const auto& [number, line] : paragraph) {
        text += line + " ";
        lineAt.insert(lineAt.end(), line.size() + 1, number);
    }
    for (std::size_t open = text.find('`'); open != std::string::npos;) {
        const std::size_t close = text.find('`', open + 1);
        if (close == std::string::npos) break;
        std::string span = text.substr(open + 1, close - open - 1);
        span = std::regex_replace(span, std::regex("  +"), " ");
        if (InlineCommand(span)) commands.push_back(MakeCommand(name + ":" + std::to_string(lineAt[open]), span));
        open = text.find('`', close + 1);
    }
}

// Code block lines (indented by four blanks or more, or between fences)
// and commands in running text.
std::vector<DocCommand> DocumentedCommands() {
    std::vector<DocCommand> commands;
    for (const std::string& path : DocFiles()) {
        const std::string name = fs::relative(path, stelmar_test::SourceDir()).string();
        const std::vector<std::string> lines = stelmar_test::TextLines(stelmar_test::ReadFileBytes(path));
        bool fenced = false;
        std::string pending;
        std::string pendingWhere;
        std::vector<std::pair<int, std::string>> paragraph;
        for (std::size_t i = 0; i <= lines.size(); ++i) {
            const std::string line = i < lines.size() ? lines[i] : std::string();
            const bool fence = Trimmed(line).rfind("```", 0) == 0;
            const bool code = fenced || fence || line.rfind("    ", 0) == 0;
            if (code || Trimmed(line).empty()) {
                InlineCommands(name, paragraph, commands);
                paragraph.clear();
            }
            if (fence) {
                fenced = !fenced;
                continue;
            }
            if (!code) {
                if (!Trimmed(line).empty()) paragraph.emplace_back(static_cast<int>(i + 1), line);
                continue;
            }
            std::string text = Trimmed(WithoutComment(line));
            if (pending.empty()) pendingWhere = name + ":" + std::to_string(i + 1);
            const bool continued = !text.empty() && text.back() == '\\';
            if (continued) text.pop_back();
            pending += (pending.empty() ? "" : " ") + Trimmed(text);
            if (continued) continue;
            if (!Trimmed(pending).empty()) commands.push_back(MakeCommand(pendingWhere, Trimmed(pending)));
            pending.clear();
        }
    }
    return commands;
}

// The documented build folders' programs are this build's.
std::string BuildDir() { return fs::path(stelmar_test::BinDir()).parent_path().string(); }

std::string ThisBuildsPath(const std::string& word) {
    static const std::regex documented("(\\.\\./)*(build/[^/ ]+/)?(\\./)?bin/");
    return std::regex_replace(word, documented, stelmar_test::BinDir() + "/");
}

// A program of a build folder (build/release/bin/NAME, ./bin/NAME), or one
// named alone (vornboard-sim).
bool ProgramWord(const std::string& word) {
    if (word.rfind("build/", 0) == 0) return word.find("/bin/") != std::string::npos;
    if (word.rfind("./bin/", 0) == 0) return true;
    return word.find('/') == std::string::npos && fs::exists(stelmar_test::BinDir() + "/" + word);
}

std::string ProgramPath(const std::string& word) {
    return word.find("bin/") == std::string::npos ? stelmar_test::BinDir() + "/" + word : ThisBuildsPath(word);
}

// The program's name below the build's bin folder ("cups/install-queue.sh").
std::string ProgramName(const std::string& word) {
    const auto bin = word.find("bin/");
    return bin == std::string::npos ? word : word.substr(bin + 4);
}

std::set<std::string> Lines(const std::string& path) {
    const auto lines = stelmar_test::TextLines(stelmar_test::ReadFileBytes(path));
    return {lines.begin(), lines.end()};
}

// NAME -> TYPE of the build's cache.
std::map<std::string, std::string> CacheEntries() {
    std::map<std::string, std::string> entries;
    for (const std::string& line : Lines(BuildDir() + "/CMakeCache.txt")) {
        const auto colon = line.find(':'), equals = line.find('=');
        if (line.empty() || line[0] == '#' || line[0] == '/' || colon == std::string::npos ||
            equals == std::string::npos || colon > equals)
            continue;
        entries[line.substr(0, colon)] = line.substr(colon + 1, equals - colon - 1);
    }
    return entries;
}

// The commands of one kind: a configure line, a build line, a CTest line,
// a built program, a script of the clone.
enum class Kind { Configure, Build, Ctest, Program, Script, NotRunHere, Unknown };

Kind KindOf(const DocCommand& c) {
    if (c.words.empty()) return Kind::NotRunHere;  // an assignment alone (S=...)
    const std::string& first = c.words[0];
    if (first == "cmake" && c.words.size() > 1 && c.words[1] == "-S") return Kind::Configure;
    if (first == "cmake" && c.words.size() > 1 && c.words[1] == "--build") return Kind::Build;
    if (first == "ctest") return Kind::Ctest;
    if (ProgramWord(first))
        return NotRunEntry(ProgramName(first)) ? Kind::NotRunHere : Kind::Program;
    if (NotRunEntry(first))
        return fs::exists(stelmar_test::SourceDir() + "/" + first) ? Kind::Script : Kind::NotRunHere;
    return Kind::Unknown;
}

std::vector<DocCommand> OfKind(Kind kind) {
    std::vector<DocCommand> out;
    for (const DocCommand& c : DocumentedCommands())
        if (KindOf(c) == kind) out.push_back(c);
    return out;
}

TEST(DocumentedCommands, EachHasItsCheckOrIsListedWithWhyItIsNotRun) {
    const std::vector<DocCommand> commands = DocumentedCommands();
    std::map<Kind, int> counts;
    std::set<std::string> logged;
    for (const DocCommand& c : commands) {
        ++counts[KindOf(c)];
        // Each command once in the test's log, with how it is taken.
        if (!logged.insert(c.text).second) continue;
        const NotRun* notRun = c.words.empty() ? nullptr : NotRunEntry(ProgramName(c.words[0]));
        if (notRun) {
            std::printf("not run: %s: `%s`: %s\n", c.where.c_str(), c.text.c_str(), notRun->why);
        } else if (c.text.find("-DSTELMAR_TSAN=ON") != std::string::npos) {
            std::printf("not built: %s: `%s`: %s\n", c.where.c_str(), c.text.c_str(), kThreadSanitizerBuild);
        } else if (!c.words.empty()) {
            std::printf("checked: %s: `%s`\n", c.where.c_str(), c.text.c_str());
        }
        EXPECT_NE(KindOf(c), Kind::Unknown)
            << c.where << ": `" << c.text << "`: no check of this test knows the command; give it one, "
            << "or list it in kNotRun with why it is not run";
    }
    // The reading itself: the README's first check and the manual's lines
    // of every kind are found.
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [](const DocCommand& c) {
        return c.where.rfind("README.md:", 0) == 0 &&
               c.text.find("--control \"image compare build/release/bin/jobs/Sample.prt\"") != std::string::npos;
    }));
    for (Kind kind : {Kind::Configure, Kind::Build, Kind::Ctest, Kind::Program, Kind::Script, Kind::NotRunHere})
        EXPECT_GT(counts[kind], 0) << "no documented command of kind " << static_cast<int>(kind);
}

// Each -DNAME=VALUE of a documented configure line (and of the scripts'
// own) is an option of the build, with a value it takes.
TEST(DocumentedCommands, ConfigureOptionsAreTheBuildsOwn) {
    const auto cache = CacheEntries();
    ASSERT_FALSE(cache.empty()) << BuildDir() << "/CMakeCache.txt";
    const std::map<std::string, std::set<std::string>> values{
        {"STELMAR_PRINT_TESTS", {"ON", "OFF", "ONLY"}},
        {"CMAKE_BUILD_TYPE", {"Debug", "Release", "RelWithDebInfo", "MinSizeRel"}}};
    auto check = [&](const std::string& where, const std::string& option) {
        const auto equals = option.find('=');
        ASSERT_NE(equals, std::string::npos) << where << ": " << option;
        const std::string name = option.substr(2, equals - 2), value = option.substr(equals + 1);
        const auto entry = cache.find(name);
        ASSERT_NE(entry, cache.end()) << where << ": " << name << " is no option of the build";
        if (entry->second == "BOOL") {
            EXPECT_TRUE(value == "ON" || value == "OFF") << where << ": " << option;
        }
        if (values.count(name)) {
            EXPECT_EQ(values.at(name).count(value), 1u) << where << ": " << option;
        }
    };
    for (const DocCommand& c : OfKind(Kind::Configure)) {
        for (std::size_t i = 1; i < c.words.size(); ++i) {
            const std::string& w = c.words[i];
            if (w == "-S" || w == "-B" || w == "-G") {
                ASSERT_LT(i + 1, c.words.size()) << c.where << ": " << w << " without its value";
                if (w == "-G") {
                    EXPECT_EQ(c.words[i + 1], "Ninja") << c.where;
                }
                ++i;
            } else if (w.rfind("-D", 0) == 0) {
                check(c.where, w);
            } else {
                ADD_FAILURE() << c.where << ": " << w << " in `" << c.text << "`";
            }
        }
    }
    static const std::regex defined("-D(STELMAR|CMAKE)_[A-Z_]+=[$A-Za-z0-9_]+");
    for (const char* script : {"run.sh", "test.sh", "scripts/bench.sh"}) {
        const std::string text = stelmar_test::ReadFileBytes(stelmar_test::SourceDir() + "/" + script);
        for (auto m = std::sregex_iterator(text.begin(), text.end(), defined); m != std::sregex_iterator(); ++m)
            if (m->str().find('$') == std::string::npos) check(script, m->str());
    }
}

// Each target a documented build line names is a target of the build, so
// that the build (./test.sh builds every target) makes it.
TEST(DocumentedCommands, BuildLinesNameTargetsOfTheBuild) {
    const std::set<std::string> targets = Lines(BuildDir() + "/stelmar-targets.txt");
    ASSERT_GT(targets.size(), 10u) << BuildDir() << "/stelmar-targets.txt";
    for (const DocCommand& c : OfKind(Kind::Build)) {
        int named = 0;
        for (std::size_t i = 3; i < c.words.size(); ++i) {
            const std::string& w = c.words[i];
            if (w == "--target") continue;
            if (std::regex_match(w, std::regex("-j[0-9]+"))) continue;
            EXPECT_EQ(targets.count(w), 1u) << c.where << ": " << w << " is no target of the build";
            ++named;
        }
        EXPECT_GT(named, 0) << c.where << ": `" << c.text << "` names no target";
    }
}

// Each documented CTest selection selects tests of the build.
TEST(DocumentedCommands, CtestSelectionsSelectTests) {
    for (const DocCommand& c : OfKind(Kind::Ctest)) {
        std::vector<std::string> args{"ctest", "--test-dir", BuildDir(), "-N"};
        for (std::size_t i = 1; i < c.words.size(); ++i) {
            if (c.words[i] == "--test-dir") {
                ++i;
            } else if (c.words[i] == "-R" && i + 1 < c.words.size()) {
                args.push_back("-R");
                args.push_back(c.words[++i]);
            }
        }
        int status = 0;
        const std::string out = stelmar_test::RunProgram(args, &status);
        EXPECT_EQ(status, 0) << c.where << ": " << out;
        std::smatch total;
        ASSERT_TRUE(std::regex_search(out, total, std::regex("Total Tests: ([0-9]+)"))) << c.where << ": " << out;
        EXPECT_GT(std::stoi(total[1]), 0) << c.where << ": `" << c.text << "` selects no test";
    }
}

// The stand-in, started as ./run.sh starts it, in a device folder of the
// test's own (STELMAR_DEVICE_DIR, as the documented commands find it).
class StandIn {
public:
    explicit StandIn(const std::vector<std::string>& options) {
        const std::string sim = stelmar_test::BinDir() + "/vornboard-sim";
        std::vector<std::string> args{sim};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"--device-dir", folder_.Path()});
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(sim.c_str(), argv.data());
            _exit(127);
        }
    }
    ~StandIn() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    // Asked once it serves something: each control call is a process of its own.
    bool Answers() const {
        return stelmar_test::WaitUntil([&] {
            return !fs::is_empty(folder_.Path()) && Control("status").rfind("OK", 0) == 0;
        });
    }
    std::string Control(const std::string& line) const {
        return stelmar_test::RunProgram({stelmar_test::BinDir() + "/vornboard-sim", "--control", line});
    }

private:
    TempDeviceFolder folder_;
    pid_t pid_ = -1;
};

// Each documented program is built and runs: its help, the tests or
// benchmarks a documented filter selects, a picture made into a job, the
// stand-in's control commands answered as commands it knows.
TEST(DocumentedCommands, ProgramsAreBuiltAndRun) {
    const fs::path scratch = fs::temp_directory_path() / ("stelmar-doc-commands-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    StandIn standIn({});
    ASSERT_TRUE(standIn.Answers());
    std::set<std::string> helpAsked;
    for (const DocCommand& c : OfKind(Kind::Program)) {
        const std::string program = ProgramPath(c.words[0]);
        const std::string name = ProgramName(c.words[0]);
        ASSERT_EQ(::access(program.c_str(), X_OK), 0) << c.where << ": " << program << " is not built";
        std::vector<std::string> args(c.words.begin() + 1, c.words.end());
        int status = -1;
        if (args.empty()) continue;  // the program named: it is built
        if (name == "vornboard-sim" && args.size() == 2 && args[0] == "--control") {
            const std::string answer = standIn.Control(ThisBuildsPath(args[1]));
            const std::string verb = Words(args[1]).at(0);
            EXPECT_FALSE(answer.empty()) << c.where;
            EXPECT_NE(answer.rfind("ERR unknown", 0), 0u) << c.where << ": " << answer;
            EXPECT_NE(answer.rfind("ERR " + verb, 0), 0u) << c.where << ": " << answer;
        } else if (name == "vornboard-sim") {
            StandIn other(args);
            EXPECT_TRUE(other.Answers()) << c.where << ": `" << c.text << "` serves no stand-in";
        } else if (name == "stelmar_png2rip") {
            if (helpAsked.insert(name).second) {
                const std::string help = stelmar_test::RunProgram({program, "--help"}, &status);
                EXPECT_EQ(status, 0) << c.where;
                EXPECT_NE(help.find("--dpi"), std::string::npos) << help;
            }
            if (args.empty() || args[0] == "--help") continue;
            // The picture the reader names is the sample's; the job goes to
            // the test's own folder.
            std::vector<std::string> run{program};
            for (std::size_t i = 0; i < args.size(); ++i) {
                if (args[i] == "--dpi" || args[i] == "--planes" || args[i] == "--scale") {
                    run.push_back(args[i]);
                    run.push_back(args[++i]);
                } else if (fs::path(args[i]).extension() == ".png") {
                    run.push_back(stelmar_test::SourceDir() + "/resources/jobs/Sample.png");
                } else {
                    run.push_back((scratch / fs::path(args[i]).filename()).string());
                }
            }
            stelmar_test::RunProgram(run, &status);
            EXPECT_EQ(status, 0) << c.where << ": `" << c.text << "`";
            stelmar_test::RunProgram({program, "--check", run.back()}, &status);
            EXPECT_EQ(status, 0) << c.where << ": the job `" << c.text << "` made does not open";
        } else if (name.size() > 6 && name.compare(name.size() - 6, 6, "_tests") == 0) {
            const auto filter = std::find_if(args.begin(), args.end(),
                                             [](const std::string& a) { return a.rfind("--gtest_filter=", 0) == 0; });
            ASSERT_NE(filter, args.end()) << c.where;
            const std::string list = stelmar_test::RunProgram({program, "--gtest_list_tests", *filter}, &status);
            EXPECT_EQ(status, 0) << c.where;
            EXPECT_NE(list.find("\n  "), std::string::npos) << c.where << ": " << *filter << " selects no test";
        } else if (name == "stelmar_bench") {
            std::vector<std::string> run{program, "--benchmark_list_tests"};
            run.insert(run.end(), args.begin(), args.end());
            const std::string list = stelmar_test::RunProgram(run, &status);
            EXPECT_EQ(status, 0) << c.where;
            EXPECT_NE(list.find("BM_"), std::string::npos) << c.where << ": `" << c.text << "` runs no benchmark";
        } else {
            ADD_FAILURE() << c.where << ": `" << c.text << "`: no check of this test runs " << name;
        }
    }
    fs::remove_all(scratch);
    // The programs of the commands not run here are built all the same.
    for (const DocCommand& c : OfKind(Kind::NotRunHere))
        if (!c.words.empty() && ProgramWord(c.words[0])) {
            const std::string program = ProgramPath(c.words[0]);
            EXPECT_EQ(::access(program.c_str(), X_OK), 0) << c.where << ": " << c.words[0];
            if (fs::path(program).extension() == ".sh") {
                int status = -1;
                stelmar_test::RunProgram({"bash", "-n", program}, &status);
                EXPECT_EQ(status, 0) << c.where << ": " << program << " does not parse";
            }
        }
}

// Each documented script of the clone is there, may be run, and parses.
TEST(DocumentedCommands, ScriptsAreThereAndParse) {
    for (const DocCommand& c : OfKind(Kind::Script)) {
        const std::string script = stelmar_test::SourceDir() + "/" + c.words[0];
        EXPECT_EQ(::access(script.c_str(), X_OK), 0) << c.where << ": " << script;
        int status = -1;
        stelmar_test::RunProgram({"bash", "-n", script}, &status);
        EXPECT_EQ(status, 0) << c.where << ": " << script << " does not parse";
    }
    // What runs a script of the clone runs these.
    for (const char* called : {"scripts/deps.sh", "test.sh"})
        EXPECT_EQ(::access((stelmar_test::SourceDir() + "/" + called).c_str(), X_OK), 0) << called;
}

}  // namespace
