#include "platform/qt/QtPlatform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <future>

#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"
#include "platform/WindowRegistry.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/UiThreadDispatcher.h"
#include "TestPaths.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using stelmar_test::AnswerNextBox;
using stelmar_test::ProcessEventsUntil;
using stelmar_test::SeenBox;

namespace {

class QtPlatformTest : public ::testing::Test {
protected:
    platform::qt::QtPlatform qtPlatform_;
};

TEST_F(QtPlatformTest, MessageBoxShowsButtonsIconAndDefaultAndGivesTheAnswer) {
    struct Case {
        unsigned flags;
        const char* press;
        QStringList buttons;
        const char* defaultButton;
        QMessageBox::Icon icon;
        int answer;
    };
    const Case cases[] = {
        {platform::MB_OK, "OK", {"OK"}, "OK", QMessageBox::NoIcon, platform::IDOK},
        {platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2,
         "Yes",
         {"Yes", "No"},
         "No",
         QMessageBox::Question,
         platform::IDYES},
        {platform::MB_OKCANCEL | platform::MB_ICONWARNING,
         "Cancel",
         {"OK", "Cancel"},
         "OK",
         QMessageBox::Warning,
         platform::IDCANCEL},
        {platform::MB_YESNOCANCEL | platform::MB_DEFBUTTON3,
         "No",
         {"Yes", "No", "Cancel"},
         "Cancel",
         QMessageBox::NoIcon,
         platform::IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        SeenBox seen;
        AnswerNextBox(seen, c.press);
        EXPECT_EQ(platform::MessageBox("配置文件丢失!", "Stelmar", c.flags), c.answer);
        EXPECT_EQ(seen.text, QString("配置文件丢失!"));
        EXPECT_EQ(seen.title, QString("Stelmar"));
        QStringList sortedSeen = seen.buttons, sortedWanted = c.buttons;
        sortedSeen.sort();
        sortedWanted.sort();
        EXPECT_EQ(sortedSeen, sortedWanted);
        EXPECT_EQ(seen.defaultButton.remove('&'), QString(c.defaultButton));
        EXPECT_EQ(seen.icon, c.icon);
    }
}

// A short text under a long title: the box is wide enough for the whole
// title beside the title bar's icon and buttons, not cut to "...".
TEST_F(QtPlatformTest, MessageBoxIsAsWideAsItsTitle) {
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    for (const char* caption : {"Stelmar", "Stelmar - 打印作业的宽度越界 - Calibration set name refused"}) {
        SCOPED_TRACE(caption);
        SeenBox seen;
        AnswerNextBox(seen, "OK");
        platform::MessageBox("OK?", caption, platform::MB_OK);
        EXPECT_GE(seen.width, title.horizontalAdvance(QString::fromUtf8(caption)) + 100);
    }
}

TEST_F(QtPlatformTest, MessageBoxFromAWorkerThreadIsShownByTheUiThread) {
    SeenBox seen;
    AnswerNextBox(seen, "No");
    auto answer = std::async(std::launch::async,
                             [] { return platform::MessageBox("Force?", "", platform::MB_YESNO); });
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }));
    EXPECT_EQ(answer.get(), platform::IDNO);
    EXPECT_TRUE(seen.onUiThread);
    EXPECT_EQ(seen.text, QString("Force?"));
}

// A worker thread's box belongs to no window: it blocks none (the main
// window still takes input and close requests), and while it shows the UI
// thread counts as nested in a box. A box the UI thread asks for itself is
// modal to the window as before.
TEST_F(QtPlatformTest, AWorkerThreadsBoxBlocksNoWindowAndCountsAsABoxOpen) {
    QWidget window;
    window.show();
    bool blocked = true, counted = false, owned = true;
    QTimer hand;
    QObject::connect(&hand, &QTimer::timeout, [&] {
        QMessageBox* box = stelmar_test::ShownMessageBox();
        if (!box) return;
        hand.stop();
        blocked = QGuiApplication::modalWindow() != nullptr;
        counted = platform::UiBoxDepth() > 0 && platform::UiNestingDepth() > 0;
        owned = box->parentWidget() != nullptr;
        box->button(QMessageBox::No)->click();
    });
    hand.start(10);
    auto answer = std::async(std::launch::async,
                             [] { return platform::MessageBox("Force?", "", platform::MB_YESNO); });
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }));
    EXPECT_EQ(answer.get(), platform::IDNO);
    EXPECT_FALSE(blocked) << "no window is blocked by it";
    EXPECT_TRUE(counted) << "the UI thread is inside a box meanwhile";
    EXPECT_FALSE(owned);
    EXPECT_EQ(platform::UiBoxDepth(), 0);
    EXPECT_EQ(platform::UiNestingDepth(), 0);

    bool modal = false;
    QTimer::singleShot(20, [&] {
        modal = QGuiApplication::modalWindow() != nullptr;
        if (QMessageBox* box = stelmar_test::ShownMessageBox()) box->button(QMessageBox::Ok)->click();
    });
    platform::MessageBox("Own box");
    EXPECT_TRUE(modal) << "the UI thread's own box is modal";
}

TEST_F(QtPlatformTest, PumpingWaitOnTheUiThreadKeepsEventsFlowing) {
    // The event is set by a timer of the UI thread: a wait that did not pump
    // would never see it.
    platform::Event event;
    QTimer::singleShot(30, [&] { event.Set(); });
    EXPECT_TRUE(platform::WaitPumping(event, 5000));

    // A plain wait from another thread does not depend on the pump.
    platform::Event other;
    auto waited = std::async(std::launch::async, [&] { return platform::WaitPumping(other, 50); });
    EXPECT_FALSE(waited.get());
}

TEST_F(QtPlatformTest, WindowMessagesAreHandledOnTheUiThread) {
    char pattern[] = "/tmp/stqt-XXXXXX";
    const std::string base = ::mkdtemp(pattern);
    ::setenv("STELMAR_WINDOW_DIR", (base + "/windows").c_str(), 1);
    {
        platform::WindowRegistryEntry window(" Stelmar for M1", platform::qt::UiThreadDispatcher());
        ASSERT_TRUE(window.IsOpen());
        std::vector<bool> onUi;
        window.SetHandler([&](const platform::WindowMessage& m) {
            onUi.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
            return static_cast<int64_t>(m.lParam * 2);
        });

        // From another thread (as from another process): the UI thread runs it.
        auto sent = std::async(std::launch::async, [&] {
            return platform::SendWindowMessage(window.Handle(), {0xC123, 0, 21, {}}, 5s);
        });
        ASSERT_TRUE(
            ProcessEventsUntil([&] { return sent.wait_for(0s) == std::future_status::ready; }));
        EXPECT_EQ(sent.get(), 42);

        // From the UI thread to its own window: a direct call, no deadlock.
        EXPECT_EQ(platform::SendWindowMessage(window.Handle(), {0xC123, 0, 5, {}}, 1s), 10);
        EXPECT_EQ(onUi, (std::vector<bool>{true, true}));
    }
    ::unsetenv("STELMAR_WINDOW_DIR");
    fs::remove_all(base);
}

TEST_F(QtPlatformTest, LanguageModuleIsTheTextSourceWhileLoaded) {
    const std::string bin = stelmar_test::BinDir();
    const std::string chinese = platform::BuiltinString(40);
    ASSERT_FALSE(chinese.empty());
    {
        platform::qt::LanguageModule module;
        ASSERT_TRUE(module.Load(bin + "/StResEng_x64.qm"));
        const std::string english = platform::LoadStringRes(40);
        EXPECT_NE(english.find("missing"), std::string::npos) << english;
        // The module is the application's translator too.
        EXPECT_EQ(QCoreApplication::translate("StringTable", "40").toStdString(), english);

        // A file that is not there leaves the loaded module in place.
        EXPECT_FALSE(module.Load(bin + "/StResXyz_x64.qm"));
        EXPECT_EQ(platform::LoadStringRes(40), english);

        ASSERT_TRUE(module.Load(bin + "/StResTur_x64.qm"));
        const std::string turkish = platform::LoadStringRes(40);
        EXPECT_NE(turkish, english);
        EXPECT_NE(turkish, chinese);
        EXPECT_EQ(QCoreApplication::translate("StringTable", "40").toStdString(), turkish);

        module.Unload();
        EXPECT_EQ(platform::LoadStringRes(40), chinese);
        ASSERT_TRUE(module.Load(bin + "/StResEng_x64.qm"));
    }
    // Destroying a loaded module restores the built-in texts.
    EXPECT_EQ(platform::LoadStringRes(40), chinese);
    EXPECT_EQ(QCoreApplication::translate("StringTable", "40"), QString("40"));
}

}  // namespace
