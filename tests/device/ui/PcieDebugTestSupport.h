#pragma once

// The board test's program folder with the sample model added, the board
// stand-in listed in the device list, message boxes written down instead of
// shown, and a stand-in for the dialog that the DMA test threads report to.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "config/CGlobalParam.h"
#include "device/BoardTestSupport.h"
#include "device/DeviceGlobals.h"
#include "device/ui/DmaTestHost.h"
#include "platform/Event.h"
#include "platform/MessageBox.h"
#include "TestPaths.h"

class PcieDebugTest : public BoardTest {
protected:
    PcieDebugTest() {
        home.Write("cfg/KM1024i_8C.ini", Slurp(stelmar_test::SourceDir() + "/resources/cfg/KM1024i_8C.ini"));
        CGlobalParam::DestroyInstance();
        param = CGlobalParam::GetInstance();
        param->OutputInterface = "UV_PCIE_V3";
        param->IsDebug = 0;
        previousBoxes = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                std::lock_guard lock(boxMutex);
                boxes.push_back(text);
                return platform::IDOK;
            });
        g_pcieDeviceList.Rescan();
    }

    ~PcieDebugTest() override { platform::SetMessageBoxHandler(previousBoxes); }

    // The stand-in with one card (or one per device number), listed in the
    // device list.
    boardsim::BoardSim& StartBoard(std::vector<int> numbers = {0}) {
        board = &BoardTest::StartBoard(Options(std::move(numbers)));
        g_pcieDeviceList.Rescan();
        return *board;
    }

    std::vector<std::string> Boxes() {
        std::lock_guard lock(boxMutex);
        return boxes;
    }

    boardsim::BoardSim* board = nullptr;
    std::mutex boxMutex;
    std::vector<std::string> boxes;
    platform::MessageBoxHandler previousBoxes;
};

// What a DMA test shows, kept; closing can be asked for.
class RecordingHost : public DmaTestHost {
public:
    void ShowMessage(const std::string& text) override { Add(messages, text); }
    void ShowLoopbackStatus(const std::string& text) override { Add(loopback, text); }
    void ShowStreamCount(const std::string& text) override {
        Add(stream, text);
        if (onStreamCount) onStreamCount(text);
    }
    void RefreshRegisters() override { ++refreshes; }
    bool WaitClosing(int ms) override { return closing.Wait(ms); }

    std::vector<std::string> Messages() { return Copy(messages); }
    std::vector<std::string> Loopback() { return Copy(loopback); }
    std::vector<std::string> Stream() { return Copy(stream); }

    platform::Event closing{true};
    std::function<void(const std::string&)> onStreamCount;
    int refreshes = 0;

private:
    void Add(std::vector<std::string>& list, const std::string& text) {
        std::lock_guard lock(mutex);
        list.push_back(text);
    }
    std::vector<std::string> Copy(const std::vector<std::string>& list) {
        std::lock_guard lock(mutex);
        return list;
    }

    std::mutex mutex;
    std::vector<std::string> messages;
    std::vector<std::string> loopback;
    std::vector<std::string> stream;
};
