// A save of the store writes each file once: one replace per file, the bytes
// that writing the keys one at a time gives, and a save killed at any moment
// leaves each file either as it was or as the save makes it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <thread>

#include "StoreHome.h"
#include "config/CIniFile.h"
#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSample = "KM1024i_8C.ini";
constexpr const char* kModel = "cfg/KM1024i_8C.ini";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How often each file of the watched folders was renamed into place.
class ReplaceCounter {
public:
    explicit ReplaceCounter(const std::vector<std::string>& folders)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        for (const std::string& folder : folders) {
            // The new files' creations keep the kernel from folding a run of
            // renames to one name into one event.
            const int wd = ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CREATE);
            folders_[wd] = folder;
        }
    }
    ~ReplaceCounter() { ::close(fd_); }
    ReplaceCounter(const ReplaceCounter&) = delete;
    ReplaceCounter& operator=(const ReplaceCounter&) = delete;

    bool Ok() const { return fd_ >= 0; }

    // Replaces per path ("<folder>/<name>") since the last call.
    std::map<std::string, int> Take() {
        std::map<std::string, int> counts;
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0) {
                    ++counts[folders_[event->wd] + "/" + event->name];
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return counts;
    }

private:
    int fd_;
    std::map<int, std::string> folders_;
};

class ModelSaveOnceTest : public StoreHome {
protected:
    void SetUp() override {
        StoreHome::SetUp();
        home.Write(kModel, ReadFile(fs::path(stelmar_test::SourceDir()) / "resources/cfg" / kSample));
        home.Write("stelmar.ini",
                   IniText({"[SYSTEM]", "Language=0", "PrinterIni=" + std::string(kSample)}));
    }

    // Other values in [SYSTEM], at both ends of the model's sections and among
    // the board keys.
    static void ChangeValues(CGlobalParam& s, int round) {
        s.Language = round % 2;
        s.OriginPos = 100.0 + round;
        s.AjustForMmPerPulseY = round;
        for (int& err : s.VerErr) err = round;
        s.XSpeed = {round, round + 1};  // a key of SaveBoardParam
    }
};

TEST_F(ModelSaveOnceTest, EachSaveReplacesEachOfItsFilesOnce) {
    CGlobalParam& s = Store();
    ASSERT_FALSE(s.CurrentPrinterName().empty());
    ReplaceCounter counter({home.Path(), home.PathOf("cfg"), home.PathOf("Test")});
    ASSERT_TRUE(counter.Ok());
    const std::string system = home.PathOf("stelmar.ini");
    const std::string model = home.PathOf(kModel);
    const std::string sets = home.PathOf("Test/" + s.CurrentPrinterName() + "_CALI.ini");
    struct Case {
        const char* save;
        std::function<void()> run;
        std::map<std::string, int> replaced;
    };
    const Case cases[] = {
        {"SaveParam", [&] { s.SaveParam(); }, {{system, 1}, {model, 1}}},
        {"SaveBoardParam", [&] { s.SaveBoardParam(); }, {{system, 1}, {model, 1}}},
        {"SaveOriginParams", [&] { s.SaveOriginParams(); }, {{system, 1}, {model, 1}}},
        {"SaveSystemParam", [&] { s.SaveSystemParam(); }, {{system, 1}}},
        {"SaveCaliSet", [&] { s.SaveCaliSet("PET"); }, {{sets, 1}}},
        {"DeleteCaliSet", [&] { s.DeleteCaliSet("PET"); }, {{sets, 1}}},
    };
    int round = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        ChangeValues(s, round++);
        counter.Take();
        c.run();
        EXPECT_EQ(counter.Take(), c.replaced);
    }
    // With the model in "stelmar.ini" both parts of a save go into one replace.
    home.Write("stelmar.ini", IniText({"[SYSTEM]", "PrinterIni=0", "[SYSTEM_LIST]", "PrinterList=P",
                                       "[P]", "ColorNo=4", "[P_LIST]"}));
    s.LoadParam();
    ChangeValues(s, round);
    counter.Take();
    s.SaveParam();
    EXPECT_EQ(counter.Take(), (std::map<std::string, int>{{system, 1}}));
}

// The saves against the same keys written one at a time through CIniFile, on
// copies of the same files.
TEST_F(ModelSaveOnceTest, SavesGiveTheBytesOfKeyByKeyWrites) {
    CGlobalParam& s = Store();
    ChangeValues(s, 3);
    s.FeatherBoostMode = 1;
    // A model file that lacks some keys, so that the saves add them.
    std::string model = home.Read(kModel);
    for (const char* key : {"\r\nOriginPos=", "\r\nVerErr=", "\r\nXSpeed="}) {
        const auto at = model.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        model.erase(at, model.find("\r\n", at + 2) - at);
    }
    home.Write(kModel, model);
    home.Write("cfg/single.ini", model);
    home.Write("single.ini", home.Read("stelmar.ini"));
    {
        CIniFile system("single.ini");
        CIniFile single("cfg/single.ini");
        s.WriteSystemKeys(system);
        s.SaveHardwareParam(single);
        s.SaveListParam(single);
        s.WriteSystemKeys(system);
        s.SavePrinterParam(single);
    }
    s.SaveBoardParam();
    s.SaveParam();
    EXPECT_EQ(home.Read(kModel), home.Read("cfg/single.ini"));
    EXPECT_EQ(home.Read("stelmar.ini"), home.Read("single.ini"));
    EXPECT_NE(home.Read(kModel), model);
}

// Kills the child when the test leaves early.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() { Kill(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_;
};

TEST_F(ModelSaveOnceTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    CGlobalParam& s = Store();
    ChangeValues(s, 0);
    s.SaveParam();
    const std::string oldSystem = home.Read("stelmar.ini");
    const std::string oldModel = home.Read(kModel);
    ChangeValues(s, 1);
    const auto start = std::chrono::steady_clock::now();
    s.SaveParam();
    // Kills fall anywhere within the first few saves of the child.
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    const auto killWithin = 3 * saveTime.count() + 1;
    const std::string newSystem = home.Read("stelmar.ini");
    const std::string newModel = home.Read(kModel);
    ASSERT_NE(oldModel, newModel);
    ASSERT_NE(oldSystem, newSystem);

    std::mt19937 random(2024);
    int newSeen = 0;
    for (int attempt = 0; attempt < 24; ++attempt) {
        SCOPED_TRACE(attempt);
        home.Write("stelmar.ini", oldSystem);
        home.Write(kModel, oldModel);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Saves the new values and the old ones by turns until killed:
            // whichever save the kill falls in, each file is the old or the
            // new one (a third set of values would leave neither).
            for (int round = 1;; ++round) {
                ChangeValues(s, round % 2);
                s.SaveParam();
            }
        }
        Child child(pid);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % killWithin));
        child.Kill();
        const std::string system = home.Read("stelmar.ini");
        const std::string model = home.Read(kModel);
        EXPECT_TRUE(system == oldSystem || system == newSystem);
        EXPECT_TRUE(model == oldModel || model == newModel);
        if (model == newModel) ++newSeen;
    }
    // A file left by a killed save loads as well as any other.
    const std::string printer = s.CurrentPrinterName();
    CGlobalParam::DestroyInstance();
    EXPECT_EQ(Store().CurrentPrinterName(), printer);
    RecordProperty("new_files_seen", newSeen);
}

}  // namespace
