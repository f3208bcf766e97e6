#pragma once

// A RIP job printed through the file print job and CPrint against the board
// stand-in in-process: a program folder with a sample model, the main frame
// and task view as far as a print needs them, and the board status thread.

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/DeviceReplyBlock.h"
#include "device/ReplyWait.h"
#include "engine/PrintFrame.h"
#include "engine/PrintState.h"
#include "engine/PrintTaskView.h"
#include "engine/TaskItem.h"
#include "engine/load/RipFileHeader.h"

#include "BenchFrame.h"
#include "BenchModel.h"

namespace bench_print {

class BenchView : public PrintTaskView {
public:
    void SetRemainingTimeCell(const std::string&) override {}
    void SetPrintProgress(double, unsigned char) override {}
    void SetCopiesCell(TaskItem*, const std::string&) override {}
    bool SetResumePoint(int, int) override { return true; }
    void RefreshDuplexAdjust() override {}
    TaskItem* GroupMember(int) override { return nullptr; }
    TaskItem* RunningTask() override { return task; }
    TaskItem* task = nullptr;
};

// The board status thread as far as a print needs it.
class StatusThread {
public:
    StatusThread(CVornDeviceInterface& board, BenchFrame& frame) : m_board(board), m_frame(frame) {
        m_thread = std::thread([this] {
            while (!m_quit) {
                const int code = m_board.KtReadDeviceMessage(&g_deviceReply, nullptr, nullptr);
                if (code == MSG_NONE) {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                    continue;
                }
                Handle(code);
            }
        });
    }
    ~StatusThread() {
        m_quit = true;
        m_thread.join();
    }
    StatusThread(const StatusThread&) = delete;
    StatusThread& operator=(const StatusThread&) = delete;

private:
    void Handle(int code) {
        switch (code) {
            case MSG_PRINTING:
                m_frame.state = PrintFrame::kPrinting;
                g_evtPrintingAck.Set();
                break;
            case MSG_MOVE_DONE:
                g_evtMoveDone.Set();
                g_evtMoveDonePass.Set();
                break;
            case MSG_JOB_END_ACK:
                g_evtJobEndAck.Set();
                break;
            case MSG_PASS_DONE:
                g_evtMsg4031.Set();
                break;
            case MSG_FEED_DONE:
                g_evtMsg4009.Set();
                break;
            default:
                ReplyWait::Post(code, g_deviceReply);
                g_evtCmdReply.Set();
                break;
        }
    }

    CVornDeviceInterface& m_board;
    BenchFrame& m_frame;
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};

// A RIP file of random dots (about half of them set).
inline void WriteRipFile(const std::string& path, int planes, int rows, int bytesPerRow, int dpi) {
    RipFileHeader h;
    h.xDpi = h.yDpi = dpi;
    h.bytesPerRow = bytesPerRow;
    h.rows = rows;
    h.usedWidth = bytesPerRow * 8;
    h.planes = planes;
    h.bitsPerDot = 1;
    uint8_t head[RipFileHeader::kSize];
    h.ToBytes(head);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    std::vector<char> line(static_cast<std::size_t>(planes) * bytesPerRow);
    uint32_t seed = 7;
    for (int y = 0; y < rows; ++y) {
        for (char& b : line) {
            seed = seed * 1103515245u + 12345u;
            b = static_cast<char>(seed >> 24);
        }
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

// A program folder holding the sample model `model`, made the program's
// folder (and its device folder) for the benchmark's time; removed after.
class BenchHome {
public:
    explicit BenchHome(const std::string& model) {
        std::string pattern = (std::filesystem::temp_directory_path() / "stelmar-bench-print-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(m_path + "/cfg");
        std::ofstream(m_path + "/cfg/" + model, std::ios::binary)
            << Slurp(std::string(STELMAR_SOURCE_DIR "/resources/cfg/") + model);
        std::ofstream(m_path + "/stelmar.ini", std::ios::binary)
            << "[SYSTEM]\r\nPrinterIni=" << model << "\r\nFullCPUMode=1\r\n";
        ::setenv("STELMAR_HOME", m_path.c_str(), 1);
        ::setenv("STELMAR_DEVICE_DIR", Devices().c_str(), 1);
        CGlobalParam::DestroyInstance();
    }
    ~BenchHome() {
        g_pcieDeviceList.Rescan();
        CGlobalParam::DestroyInstance();
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    const std::string& Path() const { return m_path; }
    std::string Devices() const { return m_path + "/devices"; }

private:
    std::string m_path;
};

// The store for a print of nothing but the job: no strip, no blank
// skipping, none of the machine parts the stand-in lacks.
inline void QuietStore(CGlobalParam& p) {
    p.FullCPUMode = 1;
    p.Strip = 0;
    p.IgnoreBlank = 0;
    p.OfflineDebugMode = 0;
    p.CarriageIfInstall = 0;
    p.UvLampType = 0;
    p.AutoFlash = 0;
    p.ScrapeInPrint = 0;
    p.CleanInterval = 0;
    p.IsDebug = 0;
    p.IsMakeLog = 0;
}

// The task of a RIP file of these rows at `dpi` both ways.
inline TaskItem FileTask(const std::string& path, int planes, int rows, int bytesPerRow, int dpi) {
    TaskItem task;
    task.m_strRipPath = path;
    task.m_nPlanes = planes;
    task.m_nRows = rows;
    task.m_nBytesPerRow = bytesPerRow;
    task.m_nWidthDots = bytesPerRow * 8;
    task.m_nPrintXDpi = task.m_nPrintYDpi = task.m_nFileXDpi = task.m_nFileYDpi = dpi;
    return task;
}

}  // namespace bench_print
