#pragma once

// A RIP-file task printed end to end: a program folder with one sample
// printer model, a RIP file written by the test, the board stand-in on a
// private device folder with the status reader of the engine's tests, and a
// task list that hands the task to the job and records what the job shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../engine/StandInFixture.h"
#include "boardsim/SimPassData.h"
#include "boardsim/media/SimProgramMachine.h"
#include "config/CGlobalParam.h"
#include "engine/PrintState.h"
#include "engine/load/RipFileHeader.h"
#include "jobs/CSpectroPrint.h"
#include "jobs/HistoryMonthFile.h"
#include "platform/Clock.h"
#include "platform/HangGuard.h"
#include "TestPaths.h"

// The task list as a print job meets it.
class TaskListView : public FakeTaskView {
public:
    TaskItem* RunningTask() override { return running; }
    std::vector<TaskItem> WorkingGroupMembers() override { return members; }
    void SetStatusCell(TaskItem*, int textId) override {
        std::lock_guard lock(mutex);
        statusCells.push_back(textId);
    }
    // The list counts the copies on its own thread: here they are kept.
    void CountPrintedCopies(TaskItem*, int copies) override {
        std::lock_guard lock(mutex);
        counted.push_back(copies);
    }
    std::vector<int> StatusCells() {
        std::lock_guard lock(mutex);
        return statusCells;
    }

    TaskItem* running = nullptr;
    std::vector<TaskItem> members;
    std::vector<int> statusCells;
    std::vector<int> counted;
};

// A raster of planes x rows x bytesPerRow bytes, as the file stores it.
struct RipRaster {
    int planes = 0;
    int rows = 0;
    int bytesPerRow = 0;
    int bitsPerDot = 1;
    int xDpi = 720;
    int yDpi = 720;
    std::vector<uint8_t> bytes;  // row after row, planes within a row

    uint8_t& At(int row, int plane, int byte) {
        return bytes[(static_cast<std::size_t>(row) * planes + plane) * bytesPerRow + byte];
    }
    void Write(const std::string& path) const {
        RipFileHeader h;
        h.xDpi = xDpi;
        h.yDpi = yDpi;
        h.bytesPerRow = bytesPerRow;
        h.rows = rows;
        h.usedWidth = bytesPerRow * 8 / bitsPerDot;
        h.planes = planes;
        h.bitsPerDot = bitsPerDot;
        uint8_t head[RipFileHeader::kSize];
        h.ToBytes(head);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    int64_t SetBits(int plane) const {
        int64_t n = 0;
        for (int y = 0; y < rows; ++y)
            for (int b = 0; b < bytesPerRow; ++b)
                n += __builtin_popcount(
                    bytes[(static_cast<std::size_t>(y) * planes + plane) * bytesPerRow + b]);
        return n;
    }
    // The dots the colour channels print: channel c reads its file plane;
    // the white channels print nothing without white printing.
    int64_t ColourBits(int colourChannels) const {
        int64_t n = 0;
        for (int c = 0; c < colourChannels; ++c) n += SetBits(ChannelPlane(c));
        return n;
    }
};

// Dots at known places: every plane a band of its own bytes, away from the
// edges (the heads' stagger margins stay blank), rows `blankFrom` to
// `blankTo` (exclusive) left blank.
inline RipRaster MakeRaster(int planes, int rows, int bytesPerRow, int bits, int blankFrom = -1,
                            int blankTo = -1) {
    RipRaster r;
    r.planes = planes;
    r.rows = rows;
    r.bytesPerRow = bytesPerRow;
    r.bitsPerDot = bits;
    r.bytes.assign(static_cast<std::size_t>(planes) * rows * bytesPerRow, 0);
    uint32_t seed = 12345;
    for (int y = 0; y < rows; ++y) {
        if (y >= blankFrom && y < blankTo) continue;
        for (int p = 0; p < planes; ++p)
            for (int b = 2; b < bytesPerRow - 2; ++b) {
                seed = seed * 1103515245u + 12345u;
                if ((seed >> 16) % 5 == 0) r.At(y, p, b) = static_cast<uint8_t>(seed >> 8);
            }
    }
    return r;
}

class FilePrintTest : public ::testing::Test {
protected:
    FilePrintTest() : m_scale(100.0) {}
    ~FilePrintTest() override {
        reader.reset();
        board.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
        CGlobalParam::DestroyInstance();
    }

    // A key of a model file and the value an operator writes over it.
    struct KeyEdit {
        std::string key;
        std::string value;
    };

    // The sample model with its calibration errors zeroed (unless kept as
    // shipped) and the machine parts a stand-in lacks switched off; the
    // stand-in and the board object. `edits`: keys of the file changed
    // before the program reads it, as an operator edits a copy of a model.
    CGlobalParam& Load(const std::string& file, bool shippedCalibration = false,
                       const std::vector<KeyEdit>& edits = {}) {
        CGlobalParam::DestroyInstance();
        std::ifstream in(std::string(stelmar_test::SourceDir() + "/resources/cfg/") + file, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const KeyEdit& e : edits) {
            const std::string line = "\n" + e.key + "=";
            const std::size_t at = text.find(line);
            EXPECT_NE(at, std::string::npos) << file << " has no key " << e.key;
            if (at == std::string::npos) continue;
            const std::size_t from = at + line.size();
            text.replace(from, text.find_first_of("\r\n", from) - from, e.value);
        }
        home.Write("cfg/" + file, text);
        home.Write("stelmar.ini", "[SYSTEM]\r\nPrinterIni=" + file + "\r\n");
        CGlobalParam& p = *CGlobalParam::GetInstance();
        if (!shippedCalibration) {
            for (auto& table : p.HoriPositiveErr) std::fill(table.begin(), table.end(), 0);
            for (auto& table : p.HoriNagetiveErr) std::fill(table.begin(), table.end(), 0);
            std::fill(p.VerErr.begin(), p.VerErr.end(), 0);
            // No feed corrections: the media moves exactly the rows of each step.
            std::fill(p.StepPass.begin(), p.StepPass.end(), 0);
            std::fill(p.StepPassMicro.begin(), p.StepPassMicro.end(), 0);
        }
        p.Strip = 0;
        p.OfflineDebugMode = 0;
        p.IgnoreBlank = 0;
        p.Feather.FeatherMode = 0;
        p.PassCoverNum = 0;
        p.ArcIfInArcPrintMode = 0;
        p.CarriageIfInstall = 0;
        p.UvLampType = 0;
        p.UVLampCtrl = 1;
        p.ExtraPassForColor = 0;
        p.ExtraPassAfterPrint = 0;
        p.IfPrintWhite = 0;
        p.InkTestIfUse = 0;
        p.IsDebug = 0;
        p.IsMakeLog = 0;
        p.AutoFlash = 0;
        p.ScrapeInPrint = 0;
        p.TolvCleanIfInstall = 0;
        p.CleanInterval = 0;
        p.IfAutoControl = 0;
        p.ZRNFrontBeamIfUse = 0;
        p.TaskGap = 0;
        p.ImproveMaskRev = 0;
        p.InvalidateLookupCaches();
        param = &p;

        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        if (p.OutputCardNum == 2) options.deviceNumbers = {0, 1};
        // The board the model names: its PCIe cards or one of the USB boards.
        if (p.OutputInterface == kBoardUsb) options.usb = boardsim::SimUsbProtocol::Legacy;
        if (p.OutputInterface == kBoardUsbV3) options.usb = boardsim::SimUsbProtocol::Frames;
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        // A column of a pass, as the stand-in program sets its cards up for
        // the model: a word for every nozzle slot.
        model->SetColumnBytes(boardsim::SimProgramMachine::Of(p).columnBytes);
        // The board object the program makes for the model's board type.
        board.reset(CVornDeviceInterface::Create());
        EXPECT_NE(board, nullptr) << p.OutputInterface;
        if (!board) return p;
        // The clock runs a hundred times fast, so the board's pass time-out
        // would be a fraction of a real second: a loaded test machine can take
        // longer than that to take a pass. The guard of each print bounds it.
        // The board object narrows the store's time-outs when it is made:
        // they are opened up after that.
        p.DataTimeoutBidi = p.DataTimeoutUnbidi = 99999999;
        board->RescanDevices();
        EXPECT_EQ(board->GetConnectState(), kConnected);
        frame.device = board.get();
        reader = std::make_unique<StatusReader>(*board, frame, sim->News());
        ResetEvents();
        return p;
    }

    static void ResetEvents() { ResetEngineFlags(); }

    // A task of the raster, written to the program folder, one pass per
    // step without masks (every dot printed once).
    void SetTask(const RipRaster& r, const std::string& name = "job.prt") {
        const std::string path = home.PathOf(name);
        r.Write(path);
        task = TaskItem{};
        task.m_strRipPath = path;
        task.m_nPlanes = r.planes;
        task.m_nRows = r.rows;
        task.m_nBytesPerRow = r.bytesPerRow;
        task.m_nWidthDots = r.bytesPerRow * 8 / r.bitsPerDot;
        task.m_nPrintXDpi = r.xDpi;
        task.m_nPrintYDpi = r.yDpi;
        task.m_nFileXDpi = r.xDpi;
        task.m_nFileYDpi = r.yDpi;
        task.m_nBitsPerDot = r.bitsPerDot;
        task.m_nPassValue = 1;
        task.m_nPassIndex = 0;
        task.m_nModeValue = 0;
        task.m_nSpeedIndex = 0;
        task.m_nDirectionIndex = 0;
        task.m_nVertCopies = 1;
        task.m_nHoriCopies = 1;
        view.running = &task;
        // The job's dot depth and word width go to the board as the print
        // thread sends them before a job (a two-bit pixel column carries two
        // words per slot; at 64 bits the second card stays idle).
        if (board) board->SetHeadType(r.bitsPerDot);
    }

    // Prints; a job during which the board has printed no pass for the real
    // time given is ended by taking the machine offline, so that the test
    // fails instead of hanging. A slow machine that keeps printing is no hang.
    bool GuardedPrint(CSpectroPrint& job, std::chrono::seconds limit = std::chrono::seconds(60)) {
        std::atomic<bool> done{false};
        hung = false;
        std::thread guard([&] {
            const auto bound = stelmar_test::WaitBound(limit);
            auto until = std::chrono::steady_clock::now() + bound;
            std::size_t printed = model ? model->PassCount() : 0;
            while (!done && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                const std::size_t now = model ? model->PassCount() : 0;
                if (now != printed) {
                    printed = now;
                    until = std::chrono::steady_clock::now() + bound;
                }
            }
            hung = !done;
            if (hung) frame.state = PrintFrame::kOffline;
        });
        int start = 0, counter = 0;
        const bool ok = job.Print(&start, &counter);
        done = true;
        guard.join();
        return ok;
    }

    std::unique_ptr<CSpectroPrint> MakeJob(int startPos = 0) {
        return std::make_unique<CSpectroPrint>(&frame, &view, false, startPos, false, false);
    }

    // The month files' lines.
    std::vector<std::string> HistoryLines() const {
        std::vector<std::string> lines;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(home.PathOf("History"), ec)) {
            std::ifstream in(e.path());
            for (std::string line; std::getline(in, line);) {
                while (!line.empty() && line.back() == '\r') line.pop_back();
                lines.push_back(line);
            }
        }
        return lines;
    }

    static int64_t SetBits(const std::vector<uint8_t>& data) {
        int64_t n = 0;
        for (uint8_t b : data) n += __builtin_popcount(b);
        return n;
    }
    // A pass's set bits, counted in its held stretches: its tens of
    // megabytes are never made whole.
    static int64_t SetBits(const boardsim::SimPassData& data) { return static_cast<int64_t>(data.SetBits()); }

    platform::ScopedClockScale m_scale;
    TempProgramFolder home;
    TempDeviceFolder devices;
    CGlobalParam* param = nullptr;
    TaskItem task;
    FakeFrame frame;
    TaskListView view;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CVornDeviceInterface> board;
    std::unique_ptr<StatusReader> reader;
    bool hung = false;
};
