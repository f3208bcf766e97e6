#pragma once

// What the print settings tests share: a program folder of their own with
// the sample files, the store loaded from it, and a main frame that records
// what the dialogs ask of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/CGlobalParam.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtTestApp.h"
#include "shell/ShellTestHome.h"
#include "ui/common/DialogFrame.h"

namespace stelmar_test {

class FakeDialogFrame : public DialogFrame {
public:
    CVornDeviceInterface* device = nullptr;
    uint8_t state = 2;
    bool allow = true;
    std::vector<int> operations;  // every operation asked for
    std::vector<bool> paneRefreshes;
    platform::qt::PropertySheet* setupSheet = nullptr;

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
    platform::qt::PropertySheet* SetupSheet() override { return setupSheet; }
    platform::qt::PropertySheet* SystemSheet() override { return nullptr; }
    void RecreatePanes(bool refresh) override { paneRefreshes.push_back(refresh); }
};

// Message boxes answered at once with their default button, and written down.
class RecordedBoxes {
public:
    RecordedBoxes() {
        m_previous = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned flags) {
                texts.push_back(text);
                return answer != 0 ? answer : platform::DefaultAnswer(flags);
            });
    }
    ~RecordedBoxes() { platform::SetMessageBoxHandler(m_previous); }
    RecordedBoxes(const RecordedBoxes&) = delete;
    RecordedBoxes& operator=(const RecordedBoxes&) = delete;

    std::vector<std::string> texts;
    int answer = 0;  // 0: the box's default

private:
    platform::MessageBoxHandler m_previous;
};

// A program folder with the sample configuration, the store loaded from it.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() { param = CGlobalParam::GetInstance(); }

    ShellTestHome home;
    CGlobalParam* param = nullptr;
};

}  // namespace stelmar_test

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/IniProfile.h"
#include "platform/ProgramFolder.h"

namespace stelmar_test {

// A model file "Two.ini" with the printers of two sample files (the first
// with two white inks on a PCIe board, the second without white on the older
// USB board), selected as printer 0, and the store reloaded from it.
inline CGlobalParam* SelectTwoPrinterFile() {
    auto body = [](const char* file) {
        std::ifstream in(platform::ProgramPath(std::string("cfg/") + file));
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        return all.substr(all.find('[', 1));  // without [SYSTEM_LIST]
    };
    std::ofstream(platform::ProgramPath("cfg/Two.ini"))
        << "[SYSTEM_LIST]\r\nPrinterList=ST2513-KM1024i&UV1325\r\n\r\n"
        << body("KM1024i_8C.ini") << "\r\n"
        << body("KM512_UVUSB.ini");
    const std::string ini = platform::ProgramPath("stelmar.ini");
    platform::WriteIniValue(ini, "SYSTEM", "PrinterIni", "Two.ini");
    platform::WriteIniValue(ini, "SYSTEM", "Printer", "0");
    CGlobalParam::DestroyInstance();
    return CGlobalParam::GetInstance();
}

}  // namespace stelmar_test
