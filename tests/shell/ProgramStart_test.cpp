// Starts the real program offscreen, as an operator or the driver plug-in
// would, and checks it through the window registry from outside.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "config/CGlobalParam.h"
#include "config/CIniFile.h"
#include "platform/WindowRegistry.h"
#include "shell/ShellTestHome.h"
#include "TestPaths.h"

using namespace std::chrono_literals;

namespace {

// Sanitizer builds start slowly on a busy machine; these only bound a hang.
constexpr int kStartMs = 60000;
constexpr auto kSendTimeout = 10s;

std::optional<platform::WindowInfo> WaitForMainWindow(QProcess& program) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
    while (std::chrono::steady_clock::now() < until) {
        auto window = platform::FindWindowIf([&](const platform::WindowInfo& w) {
            return w.pid == static_cast<uint32_t>(program.processId()) &&
                   w.Prop("ST Printer") == 1 && !w.title.empty();
        });
        if (window) return window;
        if (program.state() == QProcess::NotRunning) break;
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}

// The window system confirms a show request after the window has answered
// it, and an earlier confirmation may still be on its way: the registry
// settles on the asked state once those have passed.
bool WaitForShowState(const std::string& handle, platform::ShowState wanted) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
    while (std::chrono::steady_clock::now() < until) {
        auto info = platform::QueryWindow(handle);
        if (!info) return false;
        if (info->showState == wanted) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // English needs no question on any system language, and loads a module.
        CIniFile("stelmar.ini").WriteInt("SYSTEM", "Language", 1);
        model_ = CGlobalParam::GetInstance()->CurrentPrinterName();
        CGlobalParam::DestroyInstance();
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("QT_QPA_PLATFORM", "offscreen");
    }

    void Start(QProcess& program) {
        program.setProcessEnvironment(env_);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QString::fromStdString(stelmar_test::BinDir() + "/Stelmar_x64"), {});
        ASSERT_TRUE(program.waitForStarted(kStartMs));
    }

    stelmar_test::ShellTestHome home_;
    std::string model_;
    QProcessEnvironment env_;
};

TEST_F(ProgramStartTest, RunsAsOneTitledInstanceAndEndsCleanly) {
    ASSERT_FALSE(model_.empty());
    QProcess first;
    Start(first);
    auto window = WaitForMainWindow(first);
    ASSERT_TRUE(window) << "the program's main window did not appear";
    EXPECT_EQ(window->title, " Stelmar for " + model_);
    EXPECT_EQ(window->showState, platform::ShowState::Maximized);

    // Minimise it, so that bringing it to the front shows.
    platform::WindowMessage minimise{
        platform::kMsgShowWindow, static_cast<uint64_t>(platform::ShowState::Minimized), 0, {}};
    ASSERT_TRUE(platform::SendWindowMessage(window->handle, minimise, kSendTimeout));
    EXPECT_TRUE(WaitForShowState(window->handle, platform::ShowState::Minimized));

    QProcess second;
    Start(second);
    ASSERT_TRUE(second.waitForFinished(kStartMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(WaitForShowState(window->handle, platform::ShowState::Maximized));
    EXPECT_EQ(platform::EnumWindows().size(), 1u);
    EXPECT_EQ(first.state(), QProcess::Running);

    ASSERT_TRUE(
        platform::SendWindowMessage(window->handle, {platform::kMsgClose, 0, 0, {}}, kSendTimeout));
    ASSERT_TRUE(first.waitForFinished(kStartMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(std::filesystem::exists(window->handle));
}

TEST_F(ProgramStartTest, StartWhileTheFirstCopyClosesComesUpOnceItHasEnded) {
    QProcess first;
    Start(first);
    auto window = WaitForMainWindow(first);
    ASSERT_TRUE(window) << "the program's main window did not appear";

    // The close message's answer comes once the window has done its part of
    // closing; meanwhile the window is marked as closing.
    std::atomic<bool> closeAnswered{false};
    std::thread closer([&] {
        platform::SendWindowMessage(window->handle, {platform::kMsgClose, 0, 0, {}},
                                    kSendTimeout);
        closeAnswered = true;
    });
    bool closingSeen = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
    while (!closingSeen && std::chrono::steady_clock::now() < until) {
        auto info = platform::QueryWindow(window->handle);
        if (!info) break;
        closingSeen = info->Prop("ST Closing") == 1;
        if (!closingSeen) std::this_thread::sleep_for(5ms);
    }
    QProcess second;
    if (closingSeen) Start(second);
    closer.join();
    ASSERT_TRUE(closingSeen) << "the window went without being marked as closing";

    ASSERT_TRUE(first.waitForFinished(kStartMs));
    EXPECT_EQ(first.exitCode(), 0);
    auto secondWindow = WaitForMainWindow(second);
    ASSERT_TRUE(secondWindow) << "the second start ended instead of coming up";
    EXPECT_EQ(secondWindow->Prop("ST Closing"), std::nullopt);
    EXPECT_EQ(second.state(), QProcess::Running);

    ASSERT_TRUE(platform::SendWindowMessage(secondWindow->handle, {platform::kMsgClose, 0, 0, {}},
                                            kSendTimeout));
    ASSERT_TRUE(second.waitForFinished(kStartMs));
    EXPECT_EQ(second.exitCode(), 0);
}

}  // namespace
