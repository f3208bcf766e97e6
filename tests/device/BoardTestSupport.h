#pragma once

// A program folder with a store whose board type is "UV_PCIE_V3", a private
// device folder, and the board stand-in serving it in-process.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "boardsim/BoardSim.h"
#include "boardsim/SimTestSupport.h"
#include "config/CGlobalParam.h"
#include "device/DeviceGlobals.h"
#include "platform/TempProgramFolder.h"
#include "TestPaths.h"

class BoardTest : public ::testing::Test {
protected:
    // The store is ready before any member of a derived fixture is built,
    // since board objects read it when they are made.
    BoardTest() {
        home.Write("stelmar.ini", Slurp(stelmar_test::SourceDir() + "/resources/default/stelmar.ini"));
        CGlobalParam::DestroyInstance();
        param = CGlobalParam::GetInstance();
        param->OutputInterface = "UV_PCIE_V3";
        param->OutputCardNum = 1;
        param->IsDebug = 0;
    }

    void TearDown() override {
        boards.clear();
        // Lets go of the cards of this test's boards.
        g_pcieDeviceList.Rescan();
        CGlobalParam::DestroyInstance();
    }

    boardsim::BoardSimOptions Options(std::vector<int> numbers = {0},
                                      std::vector<uint32_t> cardIndex = {}) {
        boardsim::BoardSimOptions o;
        o.deviceFolder = devices.Path();
        o.deviceNumbers = std::move(numbers);
        o.cardIndex = std::move(cardIndex);
        return o;
    }

    boardsim::BoardSim& StartBoard(boardsim::BoardSimOptions o) {
        boards.push_back(std::make_unique<boardsim::BoardSim>(std::move(o)));
        EXPECT_TRUE(boards.back()->Start());
        return *boards.back();
    }

    boardsim::BoardSim& StartBoard() { return StartBoard(Options()); }

    // Every "command.log" of the test folder, whatever its date.
    std::string CommandLog() const {
        std::string text;
        for (const auto& entry : std::filesystem::directory_iterator(home.PathOf("Test"))) {
            const std::string name = entry.path().filename().string();
            if (name.size() > 11 && name.ends_with("command.log")) text += Slurp(entry.path());
        }
        return text;
    }

    static std::string Slurp(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    TempProgramFolder home;
    TempDeviceFolder devices;
    CGlobalParam* param = nullptr;
    std::vector<std::unique_ptr<boardsim::BoardSim>> boards;
};
