#pragma once

// A program folder with the default "stelmar.ini" and a store whose heads a
// test lays out, and a main frame that hands out a board object and records
// the frame commands the dialogs call.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/CGlobalParam.h"
#include "platform/TempProgramFolder.h"
#include "ui/common/DialogFrame.h"
#include "ui/headwave/VoltageGrid.h"
#include "TestPaths.h"

class FakeDialogFrame : public DialogFrame {
public:
    CVornDeviceInterface* device = nullptr;
    uint8_t state = 2;
    bool allow = true;
    std::vector<int> ops;            // operations asked for
    std::vector<std::string> calls;  // frame commands called

    QWidget* Window() override { return nullptr; }
    CVornDeviceInterface* Device() override { return device; }
    uint8_t MachineState() const override { return state; }
    void SetMachineState(uint8_t s) override { state = s; }
    bool TryEnterOperation(uint8_t op) override {
        ops.push_back(op);
        return allow;
    }
    void OnKeyDown(int key, int, unsigned) override { calls.push_back("down " + std::to_string(key)); }
    void OnKeyUp(int key, int, unsigned) override { calls.push_back("up " + std::to_string(key)); }
    void OnPrintStart() override { calls.push_back("print"); }
    void OnPrintCancel() override { calls.push_back("cancel"); }
    void OnPrintReset() override { calls.push_back("reset"); }
    void OnCleanReturn() override { calls.push_back("return"); }
    void OnFlashSpray() override { calls.push_back("flash"); }
    platform::qt::PropertySheet* SetupSheet() override { return nullptr; }
    platform::qt::PropertySheet* SystemSheet() override { return nullptr; }
    void RecreatePanes(bool) override {}
};

class HeadwaveTest : public ::testing::Test {
protected:
    HeadwaveTest() {
        std::ifstream in(stelmar_test::SourceDir() + "/resources/default/stelmar.ini", std::ios::binary);
        home.Write("stelmar.ini", std::string(std::istreambuf_iterator<char>(in), {}));
        CGlobalParam::DestroyInstance();
        param = CGlobalParam::GetInstance();
        param->OutputInterface = "UV_PCIE_V3";
        param->IsDebug = 0;
    }
    ~HeadwaveTest() override { CGlobalParam::DestroyInstance(); }

    // Heads colour by colour, group by group ("c,g"); channels as given (or
    // none), voltages 0.
    void Heads(int colorNo, int groupNo, int whiteColorNo = 0, std::vector<int> voltBit = {}) {
        param->ColorNo = colorNo;
        param->GroupNo = groupNo;
        param->WhiteColorNo = whiteColorNo;
        param->HeadArrayOrder.clear();
        for (int c = 0; c < colorNo; ++c)
            for (int g = 0; g < groupNo; ++g)
                param->HeadArrayOrder.push_back(std::to_string(c) + "," + std::to_string(g));
        const std::size_t heads = param->HeadArrayOrder.size();
        if (voltBit.empty()) voltBit.assign(heads, -1);
        param->VoltBit = voltBit;
        param->Voltage.assign(heads, 0);
    }

public:
    // A grid cell by its row label and column, as "W3".
    static int Cell(const std::string& name) {
        for (int row = 0; row < headwave::kGridRows; ++row) {
            const std::string label = headwave::RowLabel(row);
            if (name.rfind(label, 0) == 0 && name.size() == label.size() + 1)
                return headwave::CellIndex(row, name.back() - '0');
        }
        return -1;
    }
    // Types into the edit as the operator does: its text selected and typed
    // over, or rubbed out.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }
    static std::string CellName(int cell) {
        if (cell < 0) return "-";
        return std::string(headwave::RowLabel(cell / headwave::kGridColumns)) +
               std::to_string(cell % headwave::kGridColumns);
    }

protected:

    TempProgramFolder home;
    CGlobalParam* param = nullptr;
};
