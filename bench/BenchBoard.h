#pragma once

// The board path of the benchmarks: a program folder with a store for the
// "UV_PCIE_V3" board, and one card served in-process by the stand-in, which
// takes data without limit.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "boardsim/BoardSim.h"
#include "config/CGlobalParam.h"
#include "device/CKtPCIE.h"
#include "device/DeviceGlobals.h"

// A program folder and a device folder with one card served in-process.
class BenchBoard {
public:
    explicit BenchBoard(std::shared_ptr<boardsim::SimFrameInterpreter> interpreter) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stelmar-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        std::ofstream(path_ + "/stelmar.ini", std::ios::binary) << "[SYSTEM]\r\nIsDebug=0\r\n";
        ::setenv("STELMAR_HOME", path_.c_str(), 1);
        ::setenv("STELMAR_DEVICE_DIR", (path_ + "/devices").c_str(), 1);
        CGlobalParam::DestroyInstance();
        CGlobalParam* param = CGlobalParam::GetInstance();
        param->OutputInterface = "UV_PCIE_V3";
        param->OutputCardNum = 1;
        param->IsDebug = 0;
        boardsim::BoardSimOptions options;
        options.deviceFolder = path_ + "/devices";
        sim_ = std::make_unique<boardsim::BoardSim>(options);
        if (interpreter) sim_->SetInterpreter(std::move(interpreter));
        ok_ = sim_->Start();
        board_ = std::make_unique<CKtPCIE>();
        board_->RescanDevices();
        ok_ = ok_ && board_->GetConnectState() == kConnected;
    }
    ~BenchBoard() {
        board_.reset();
        sim_.reset();
        g_pcieDeviceList.Rescan();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    bool Ok() const { return ok_; }
    CKtPCIE& Board() { return *board_; }
    boardsim::BoardSim& Sim() { return *sim_; }

private:
    std::string path_;
    std::unique_ptr<boardsim::BoardSim> sim_;
    std::unique_ptr<CKtPCIE> board_;
    bool ok_ = false;
};
