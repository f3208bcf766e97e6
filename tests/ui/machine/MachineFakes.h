#pragma once

// Test stand-ins of the machine dialogs' surroundings: the main frame as the
// dialogs see it, a board object that writes down every call and answers the
// lamp queries from its own lamp state, the store in a temporary program
// folder, and message boxes that are noted and answered.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <array>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/CGlobalParam.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "device/RecordingDevice.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/MessageBox.h"
#include "platform/WaitPumping.h"
#include "platform/TempProgramFolder.h"
#include "ui/common/DialogFrame.h"
#include "TestPaths.h"

class FakeDialogFrame : public DialogFrame {
public:
    QWidget* Window() override { return nullptr; }
    CVornDeviceInterface* Device() override { return device; }
    uint8_t MachineState() const override { return state; }
    void SetMachineState(uint8_t s) override { state = s; }
    bool TryEnterOperation(uint8_t op) override {
        operations.push_back(op);
        return allow;
    }
    void OnKeyDown(int, int, unsigned) override {}
    void OnKeyUp(int, int, unsigned) override {}
    void OnPrintStart() override {}
    void OnPrintCancel() override {}
    void OnPrintReset() override {}
    void OnCleanReturn() override {}
    void OnFlashSpray() override {}
    platform::qt::PropertySheet* SetupSheet() override { return nullptr; }
    platform::qt::PropertySheet* SystemSheet() override { return nullptr; }
    void RecreatePanes(bool) override {}

    CVornDeviceInterface* device = nullptr;
    uint8_t state = 2;
    bool allow = true;
    std::vector<int> operations;
};

// Records every call and answers the lamp status queries as a board with a
// lamp state would: the last power command is what the status reports.
class LampFakeBoard : public RecordingDevice {
public:
    int SendCommand(int code, int p1, int p2, int p3, int p4, int p5) override {
        RecordingDevice::SendCommand(code, p1, p2, p3, p4, p5);
        switch (code) {
            case CMD_LAMP_POWER:
                lamp = {p1, p2, p3};
                break;
            case CMD_LAMP_AUX_POWER:
                aux = {p4, p2, p3};
                break;
            case CMD_LAMP_STATUS:
                for (int i = 0; i < 3; ++i) g_deviceReply.lampStatus[i] = static_cast<uint8_t>(lamp[i]);
                Answer(MSG_LAMP_STATUS);
                break;
            case CMD_LAMP_AUX_STATUS:
                g_deviceReply.auxLampStatus[0] = 1;
                for (int i = 0; i < 3; ++i)
                    g_deviceReply.auxLampStatus[i + 1] = static_cast<uint8_t>(aux[i]);
                Answer(MSG_AUX_LAMP_STATUS);
                break;
            case CMD_LAMP_STATUS_LEGACY:
                Answer(MSG_LAMP_STATUS_LEGACY);
                break;
            default:
                break;
        }
        return 16;
    }
    int SendMotionCommand(int code, int value, int width) override {
        calls.push_back({code, {value, width}, false});
        return 16;
    }

    // As the status thread posts the answer's code.
    void Answer(int answer) {
        if (silent) return;
        ReplyWait::Post(answer, g_deviceReply);
    }

    std::vector<std::string> Lines() const { return Describe(calls); }

    std::array<int, 3> lamp{0, 0, 0};  // mode, right, left
    std::array<int, 3> aux{0, 0, 0};   // mode, right, left
    bool silent = false;
};

// A program folder with the default store, and message boxes noted.
class MachineTestBase : public ::testing::Test {
protected:
    MachineTestBase() {
        home.Write("stelmar.ini", Slurp(stelmar_test::SourceDir() + "/resources/default/stelmar.ini"));
        CGlobalParam::DestroyInstance();
        param = CGlobalParam::GetInstance();
        param->OutputInterface = "UV_PCIE_V3";
        param->OutputCardNum = 1;
        param->IsDebug = 0;
        param->MmPerPulseX = 0.02;
        previous = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned flags) {
                boxes.push_back(text);
                boxFlags.push_back(flags);
                if (answers.empty()) return platform::DefaultAnswer(flags);
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            });
        // Waits on this thread let the user interface run, as in the program.
        platform::MarkUiThread();
        platform::SetUiPump([] { QCoreApplication::processEvents(); });
        g_deviceReply = DeviceReplyBlock{};
        g_evtCmdReply.Reset();
        frame.device = &board;
    }
    ~MachineTestBase() override {
        platform::SetMessageBoxHandler(previous);
        platform::SetUiPump({});
        CGlobalParam::DestroyInstance();
    }

    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    TempProgramFolder home;
    CGlobalParam* param = nullptr;
    LampFakeBoard board;
    FakeDialogFrame frame;
    std::vector<std::string> boxes;
    std::vector<unsigned> boxFlags;
    std::deque<int> answers;
    platform::MessageBoxHandler previous;
};
