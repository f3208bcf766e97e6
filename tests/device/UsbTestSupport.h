/*
 * Gives a test a fresh settings store and a board object, and turns each transfer into hexadecimal
 * text. The constructor writes the settings file first, then rebuilds the settings instance and
 * sets its fields, and only then creates the board and the capture attached to it. Message boxes
 * land in a list and are answered with IDOK.
 */
#pragma once

// A store of its own for the USB board tests, a USB board object whose
// transfers are captured, and the captured frames as hexadecimal text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameHex.h"
#include "config/CGlobalParam.h"
#include "device/CKtUSB.h"
#include "device/UsbTransferCapture.h"
#include "platform/MessageBox.h"
#include "platform/TempProgramFolder.h"

using HexFrames = std::vector<std::string>;

class UsbBoardTest : public ::testing::Test {
protected:
    explicit UsbBoardTest(const char* boardType) {
        home.Write("stelmar.ini", "[SYSTEM]\r\n");
        CGlobalParam::DestroyInstance();
        param = CGlobalParam::GetInstance();
        param->ClearLists();
        param->OutputInterface = boardType;
        param->IsDebug = 0;
        param->Language = 0;
        param->VersionSwitch = 0;
        param->IsReversePrint = 0;
        param->RollerFlatIfInstall = 0;
        param->RollerFlatMode = 0;
        board = std::make_unique<CKtUSB>();
        capture = std::make_unique<UsbTransferCapture>(*board);
        previousBoxes = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                boxes.push_back(text);
                return platform::IDOK;
            });
    }
    ~UsbBoardTest() override {
        // The handler holds a pointer to this object, so it is taken out before the members go.
        platform::SetMessageBoxHandler(previousBoxes);
        // The capture was made on the board, so it goes first.
        capture.reset();
        board.reset();
        CGlobalParam::DestroyInstance();
    }

    // Every transfer since the last call, each as "AA BB ...".
    HexFrames Sent() {
        HexFrames frames;
        for (const auto& bytes : capture->Frames()) frames.push_back(ToHex(bytes, bytes.size()));
        capture->Clear();
        return frames;
    }

    // Declared first, so the folder outlives the other members.
    TempProgramFolder home;
    CGlobalParam* param = nullptr;
    std::unique_ptr<CKtUSB> board;
    std::unique_ptr<UsbTransferCapture> capture;
    std::vector<std::string> boxes;
    platform::MessageBoxHandler previousBoxes;
};
