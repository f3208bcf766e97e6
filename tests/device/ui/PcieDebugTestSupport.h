#pragma once

// A program folder with the sample model, a private device folder with the
// board stand-in serving card 0, message boxes written down instead of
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

#include "boardsim/BoardSim.h"
#include "boardsim/SimTestSupport.h"
#include "config/CGlobalParam.h"
#include "device/DeviceGlobals.h"
#include "device/ui/DmaTestHost.h"
#include "platform/Event.h"
#include "platform/MessageBox.h"
#include "platform/TempProgramFolder.h"

class PcieDebugTest : public ::testing::Test {
protected:
    PcieDebugTest() {
        home.Write("stelmar.ini", Slurp(STELMAR_SOURCE_DIR "/resources/default/stelmar.ini"));
        home.Write("cfg/KM1024i_8C.ini", Slurp(STELMAR_SOURCE_DIR "/resources/cfg/KM1024i_8C.ini"));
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

    ~PcieDebugTest() override {
        platform::SetMessageBoxHandler(previousBoxes);
        board.reset();
        g_pcieDeviceList.Rescan();
        CGlobalParam::DestroyInstance();
    }

    // The stand-in with one card (or as many as numbers), listed in the
    // device list.
    boardsim::BoardSim& StartBoard(std::vector<int> numbers = {0}) {
        boardsim::BoardSimOptions o;
        o.deviceFolder = devices.Path();
        o.deviceNumbers = std::move(numbers);
        board = std::make_unique<boardsim::BoardSim>(std::move(o));
        EXPECT_TRUE(board->Start());
        g_pcieDeviceList.Rescan();
        return *board;
    }

    std::vector<std::string> Boxes() {
        std::lock_guard lock(boxMutex);
        return boxes;
    }

    static std::string Slurp(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    TempProgramFolder home;
    TempDeviceFolder devices;
    CGlobalParam* param = nullptr;
    std::unique_ptr<boardsim::BoardSim> board;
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
