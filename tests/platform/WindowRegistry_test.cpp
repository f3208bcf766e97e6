#include "platform/WindowRegistry.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include "platform/WindowRegistryEntry.h"
#include "platform/WindowRegistryWire.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::WindowMessage;
using platform::WindowRegistryEntry;

namespace {

class WindowRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/stwr-XXXXXX";
        base_ = ::mkdtemp(pattern);
        folder_ = base_ + "/windows";
        ::setenv("STELMAR_WINDOW_DIR", folder_.c_str(), 1);
        if (const char* run = std::getenv("XDG_RUNTIME_DIR")) runtimeDir_ = run;
    }
    void TearDown() override {
        platform::SetTrustedPeerUid(std::nullopt);
        ::unsetenv("STELMAR_WINDOW_DIR");
        if (runtimeDir_)
            ::setenv("XDG_RUNTIME_DIR", runtimeDir_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(base_);
    }

    std::optional<std::string> runtimeDir_;
    std::string base_;
    std::string folder_;
};

TEST_F(WindowRegistryTest, WindowIsFoundByTitleTextAndPropertyUntilItCloses) {
    std::string handle;
    {
        WindowRegistryEntry other("Some other window");
        WindowRegistryEntry main(" Stelmar for M1");
        ASSERT_TRUE(main.IsOpen());
        main.SetProp("ST Printer", 1);
        handle = main.Handle();

        auto byTitle = platform::FindWindowByTitleText("Stelmar for");
        ASSERT_TRUE(byTitle);
        EXPECT_EQ(byTitle->handle, handle);
        EXPECT_EQ(byTitle->title, " Stelmar for M1");
        EXPECT_EQ(byTitle->pid, static_cast<uint32_t>(::getpid()));

        // Property names match without regard to case; the value must match.
        auto byProp = platform::FindWindowByProperty("st printer", 1);
        ASSERT_TRUE(byProp);
        EXPECT_EQ(byProp->handle, handle);
        EXPECT_FALSE(platform::FindWindowByProperty("ST Printer", 2));
        EXPECT_EQ(platform::EnumWindows().size(), 2u);

        // Title and state changes are seen by the next query.
        main.SetTitle(" Stelmar for M2");
        main.SetShowState(platform::ShowState::Maximized);
        auto fresh = platform::QueryWindow(handle);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->title, " Stelmar for M2");
        EXPECT_EQ(fresh->showState, platform::ShowState::Maximized);
    }
    EXPECT_FALSE(fs::exists(handle));
    EXPECT_FALSE(platform::FindWindowByTitleText("Stelmar for"));
    EXPECT_TRUE(platform::EnumWindows().empty());
}

TEST_F(WindowRegistryTest, SendReturnsTheHandlersResultAfterItRan) {
    WindowRegistryEntry window("target");
    std::thread::id handlerThread;
    WindowMessage seen;
    window.SetHandler([&](const WindowMessage& m) {
        handlerThread = std::this_thread::get_id();
        seen = m;
        return static_cast<int64_t>(m.wParam) * 1000 + m.lParam;
    });
    WindowMessage message{platform::RegisterWindowMessage("VORNMESSAGE"), 0x1234567890ULL, -6,
                          std::string("block\0data", 10)};
    auto result = platform::SendWindowMessage(window.Handle(), message, 2s);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, 0x1234567890LL * 1000 - 6);
    EXPECT_EQ(seen.msg, message.msg);
    EXPECT_EQ(seen.payload, message.payload);
    // Without a dispatcher the window's own serving thread runs the handler.
    EXPECT_NE(handlerThread, std::this_thread::get_id());
}

// A handler may give a text with its result (a refusal's reason): it comes
// back to a sender that asks for one, whole up to the reply's bound, over
// the socket and on a direct send alike.
TEST_F(WindowRegistryTest, AHandlersReplyTextComesBackToASenderThatAsksForIt) {
    WindowRegistryEntry::Dispatcher dispatcher;
    const std::thread::id owner = std::this_thread::get_id();
    dispatcher.onOwnerThread = [owner] { return std::this_thread::get_id() == owner; };
    WindowRegistryEntry window("target", dispatcher);
    std::string give;
    bool asked = false;
    window.SetHandler([&](const WindowMessage& m) {
        asked = m.replyText != nullptr;
        if (m.replyText) *m.replyText = give;
        return int64_t{0};
    });
    const auto send = [&](std::string* text) {
        WindowMessage message{42, 0, 5, {}};
        message.replyText = text;
        return platform::SendWindowMessage(window.Handle(), message, 2s);
    };
    // Over the socket (from another thread than the window's).
    const std::string reason = "作业的分辨率（360 * 360）\nnot that of its mode";
    give = reason;
    std::string got = "old";
    ASSERT_EQ(std::async(std::launch::async, [&] { return send(&got); }).get(), 0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(got, reason);
    give.clear();
    ASSERT_EQ(std::async(std::launch::async, [&] { return send(&got); }).get(), 0);
    EXPECT_EQ(got, "") << "no text given: none comes";
    // A sender that takes no text still gets its result.
    give = reason;
    ASSERT_EQ(std::async(std::launch::async, [&] { return send(nullptr); }).get(), 0);
    // Past the reply's bound the text is cut, and the result still comes.
    give = std::string(70000, 'x');
    ASSERT_EQ(std::async(std::launch::async, [&] { return send(&got); }).get(), 0);
    EXPECT_EQ(got, std::string(65536, 'x'));
    // On the window's own thread: a direct call.
    give = reason;
    got.clear();
    ASSERT_EQ(send(&got), 0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(got, reason);
    ASSERT_EQ(send(nullptr), 0);
    EXPECT_FALSE(asked) << "the handler is told that this sender takes no text";
}

TEST_F(WindowRegistryTest, SendFailsWithoutHandlerOrWindowAndGivesUpAtTheTimeout) {
    WindowRegistryEntry window("target");
    EXPECT_FALSE(platform::SendWindowMessage(window.Handle(), {42, 0, 0, {}}, 1s));
    EXPECT_FALSE(platform::SendWindowMessage(folder_ + "/none.sock", {42, 0, 0, {}}, 1s));

    std::promise<void> release;
    auto released = release.get_future().share();
    window.SetHandler([released](const WindowMessage&) {
        released.wait();
        return int64_t{1};
    });
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(platform::SendWindowMessage(window.Handle(), {42, 0, 0, {}}, 100ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    release.set_value();
}

TEST_F(WindowRegistryTest, HandlersRunWhereTheDispatcherPutsThem) {
    // A dispatcher that runs the work on a thread of the test's choosing, as
    // the GUI side runs it on its UI thread.
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    WindowRegistryEntry::Dispatcher dispatcher;
    dispatcher.post = [&](std::function<void()> work) {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(work));
    };
    std::thread::id owner = std::this_thread::get_id();
    dispatcher.onOwnerThread = [owner] { return std::this_thread::get_id() == owner; };

    WindowRegistryEntry window("dispatched", dispatcher);
    std::vector<std::thread::id> ranOn;
    window.SetHandler([&](const WindowMessage& m) {
        ranOn.push_back(std::this_thread::get_id());
        return static_cast<int64_t>(m.wParam + 1);
    });

    // From the owner thread itself: a direct call, no queue involved.
    EXPECT_EQ(platform::SendWindowMessage(window.Handle(), {7, 1, 0, {}}, 1s), 2);
    ASSERT_EQ(ranOn.size(), 1u);

    // From another thread: waits until the owner thread runs the queued work.
    auto sent = std::async(std::launch::async, [&] {
        return platform::SendWindowMessage(window.Handle(), {7, 41, 0, {}}, 5s);
    });
    for (int i = 0; i < 500; ++i) {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(mutex);
            work.swap(queue);
        }
        for (auto& w : work) w();
        if (sent.wait_for(10ms) == std::future_status::ready) break;
    }
    EXPECT_EQ(sent.get(), 42);
    ASSERT_EQ(ranOn.size(), 2u);
    EXPECT_EQ(ranOn[1], owner);
}

TEST_F(WindowRegistryTest, SocketOfADeadWindowIsIgnoredAndRemoved) {
    ASSERT_TRUE(platform::EnsureWindowRegistryFolder(folder_));
    // A socket that was bound and never cleaned up, as a crashed process leaves it.
    std::string stale = folder_ + "/w99999-0.sock";
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, stale.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    ASSERT_TRUE(fs::exists(stale));

    WindowRegistryEntry live(" Stelmar for M1");
    live.SetProp("ST Printer", 1);
    auto found = platform::FindWindowByProperty("ST Printer", 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->handle, live.Handle());
    EXPECT_EQ(platform::EnumWindows().size(), 1u);
    EXPECT_FALSE(fs::exists(stale));
}

// A second start or the driver plug-in may search while the program's window
// is still opening; the search removes sockets that refuse, and must never
// meet a window's socket before it listens.
TEST_F(WindowRegistryTest, ASearchDuringOpeningNeverHidesTheWindow) {
    ASSERT_TRUE(platform::EnsureWindowRegistryFolder(folder_));
    std::atomic<bool> stop{false};
    // The gap a search can fall into is short: several searchers meet it
    // within a few hundred openings.
    std::vector<std::thread> searchers;
    for (int s = 0; s < 4; ++s)
        searchers.emplace_back([&] {
            while (!stop)
                platform::FindWindowIf([](const platform::WindowInfo&) { return false; });
        });
    int hidden = 0;
    for (int i = 0; i < 400; ++i) {
        WindowRegistryEntry entry("opening");
        ASSERT_TRUE(entry.IsOpen());
        if (!fs::exists(entry.Handle()) || !platform::QueryWindow(entry.Handle())) ++hidden;
    }
    stop = true;
    for (auto& searcher : searchers) searcher.join();
    EXPECT_EQ(hidden, 0) << "windows removed by a search while they opened";
    for (const auto& item : fs::directory_iterator(folder_))
        ADD_FAILURE() << "left behind: " << item.path();
}

TEST_F(WindowRegistryTest, FolderIsPrivateToTheUser) {
    std::string nested = base_ + "/a/b/windows";
    ASSERT_TRUE(platform::EnsureWindowRegistryFolder(nested));
    struct stat st {};
    ASSERT_EQ(::stat(nested.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Loose permissions left by someone are tightened.
    ::chmod(nested.c_str(), 0777);
    ASSERT_TRUE(platform::EnsureWindowRegistryFolder(nested));
    ASSERT_EQ(::stat(nested.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A link in place of the folder is refused.
    std::string link = base_ + "/linked";
    fs::create_directory_symlink(nested, link);
    EXPECT_FALSE(platform::EnsureWindowRegistryFolder(link));

    // The environment picks the folder; without it the user's runtime folder.
    EXPECT_EQ(platform::WindowRegistryFolder(), folder_);
    ::unsetenv("STELMAR_WINDOW_DIR");
    ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    EXPECT_EQ(platform::WindowRegistryFolder(), "/run/user/4242/stelmar/windows");
}

TEST_F(WindowRegistryTest, FolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder away";
    ASSERT_TRUE(platform::EnsureWindowRegistryFolder(folder_));
    ASSERT_EQ(::chown(folder_.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(platform::EnsureWindowRegistryFolder(folder_));
    WindowRegistryEntry window("x");
    EXPECT_FALSE(window.IsOpen());
}

// Runs a raw info request as another user and gives the reply's status.
int InfoStatusAsUser(const std::string& handle, uid_t uid) {
    std::string request = platform::wire::EncodeRequest({});
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, handle.c_str());
    pid_t child = ::fork();
    if (child == 0) {
        // Only system calls between fork and _exit.
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(100);
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) ::_exit(101);
        // A refusing window may answer and close before the request is out:
        // the answer is what counts, so a failed send is no reason to stop.
        (void)::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        unsigned char reply[platform::wire::kReplyHeaderSize];
        size_t got = 0;
        while (got < sizeof(reply)) {
            ssize_t n = ::read(fd, reply + got, sizeof(reply) - got);
            if (n <= 0) ::_exit(103);
            got += static_cast<size_t>(n);
        }
        ::_exit(reply[6]);  // status, low byte
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(WindowRegistryTest, SenderOfAnotherUserIsRefusedUnlessTrusted) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    WindowRegistryEntry window("guarded");
    ASSERT_TRUE(window.IsOpen());
    // Let the other user reach the socket, so the check of the sender's user
    // is what stands in the way.
    ::chmod(folder_.c_str(), 0755);
    ::chmod(base_.c_str(), 0755);
    ::chmod(window.Handle().c_str(), 0777);

    EXPECT_EQ(InfoStatusAsUser(window.Handle(), 65534),
              static_cast<int>(platform::wire::ReplyStatus::Refused));
    platform::SetTrustedPeerUid(65534);
    EXPECT_EQ(InfoStatusAsUser(window.Handle(), 65534),
              static_cast<int>(platform::wire::ReplyStatus::Ok));
}

TEST(RegisterWindowMessageTest, SameNameGivesSameIdInTheRegisteredRange) {
    const uint32_t vorn = platform::RegisterWindowMessage("VORNMESSAGE");
    EXPECT_EQ(vorn, platform::RegisterWindowMessage("VornMessage"));
    for (const char* name : {"VORNMESSAGE", "UpdateCurTemp", "UpdateCurVolt"}) {
        uint32_t id = platform::RegisterWindowMessage(name);
        EXPECT_GE(id, 0xC000u);
        EXPECT_LE(id, 0xFFFFu);
    }
    EXPECT_NE(vorn, platform::RegisterWindowMessage("UpdateCurTemp"));
    EXPECT_NE(vorn, platform::RegisterWindowMessage("UpdateCurVolt"));
    EXPECT_NE(platform::RegisterWindowMessage("UpdateCurTemp"),
              platform::RegisterWindowMessage("UpdateCurVolt"));
}

}  // namespace
