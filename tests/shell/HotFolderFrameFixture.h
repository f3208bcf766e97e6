#pragma once

// The main window on the board stand-in with the hot folder on: its folder
// in the test's home, job files dropped into it whole, and the frame
// commands the hot folder sends written down on their way to the window.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "FramePrintFixture.h"
#include "shell/FrameCommands.h"
#include "shell/FrameGlobals.h"
#include "shell/HotFolder.h"
#include "shell/PrintRoad.h"

namespace print_road_test {

// A bound a loaded machine's hot-folder prints stay inside.
inline constexpr int kHotFolderBoundMs = 240000;

class HotFolderFrameFixture : public FramePrintFixture {
protected:
    HotFolderFrameFixture() : HotFolderFrameFixture([](CGlobalParam&) {}) {}
    explicit HotFolderFrameFixture(const std::function<void(CGlobalParam&)>& store)
        : FramePrintFixture(store) {
        folder = home.Home() + "/hot";
        std::filesystem::create_directories(folder);
    }
    ~HotFolderFrameFixture() override {
        // The thread writes into this fixture: it ends before the fixture.
        g_bHotFolderQuit = 1;
        stelmar_test::ProcessEventsUntil([] { return g_evtHotFolderExit.TryWait(); },
                                         kHotFolderBoundMs);
        frame->Road()->Hot().Stop();
    }

    // The program runs with the hot folder on (the thread the window started
    // with it off makes way for one started with it on), and the frame
    // commands it sends are written down on their way to the window;
    // beforeSend, when set, sees each one before the window does.
    void StartHotFolder(int keepFileWhenCancel) {
        HotFolder& hot = frame->Road()->Hot();
        hot.Stop();
        param->AutoDetectFilePrintPath = folder;
        param->AutoDetectFileOrderByTime = 0;
        param->AutoDetectFileJustOpen = 0;
        param->AutoDetectKeepFileWhenCancel = keepFileWhenCancel;
        param->AutoDetectFilePrintIfUse = 1;
        // The hot folder's jobs take the value pane's print mode: that of the
        // resolution the RIP writes them at (Drop).
        param->PrintTypeID = param->FindPrintModeByResolution(720, 720);
        frame->Road()->SetFrameCommandSender([this](int code, intptr_t arg) {
            if (beforeSend) beforeSend(code);
            const int result = frame->SendFrameCommand(code, arg);
            std::lock_guard lock(sentMutex);
            sent.emplace_back(code, arg && code != FRAMECMD_PRINT ? reinterpret_cast<const char*>(arg) : "");
            return result;
        });
        hot.Start();
    }
    // A job file the RIP software finished a while ago, moved into the folder whole.
    std::string Drop(const std::string& name, int rows) {
        const std::string written = home.Home() + "/" + name;
        WriteJobFile(written, param->ColorNo - param->WhiteColorNo, 60, rows, 720, 720);
        std::filesystem::last_write_time(
            written, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10));
        const std::string path = folder + "/" + name;
        std::filesystem::rename(written, path);
        return path;
    }
    int Sent(int code, const std::string& path = std::string()) {
        std::lock_guard lock(sentMutex);
        return static_cast<int>(std::count(sent.begin(), sent.end(), std::make_pair(code, path)));
    }
    bool WaitSent(int code, const std::string& path) {
        return stelmar_test::ProcessEventsUntil([&] { return Sent(code, path) > 0; },
                                                kHotFolderBoundMs);
    }

    std::string folder;
    std::function<void(int code)> beforeSend;
    std::mutex sentMutex;
    std::vector<std::pair<int, std::string>> sent;
};

}  // namespace print_road_test
