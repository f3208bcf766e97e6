// A RIP file of the largest sample model (KM1024i, 8 colours, 2 groups of
// 1024 nozzles, 32-bit words) printed from end to end through the file
// print job and CPrint against the board stand-in, which takes data without
// limit; the program clock runs fast so that the prescribed sleeps drop out.
// 500 x 300 mm at 720 x 720 dpi, 4 passes with pass masks (22 passes).
//
// Reported against the carriage time of its passes at the model's fastest
// speed at 720 dpi (8 kHz: 282 mm/s over the width and both acceleration
// distances). Target: at least 10 times faster, on 2 cores (run under
// `taskset -c 0,1`).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "config/CGlobalParam.h"
#include "device/CKtPCIE.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/DeviceReplyBlock.h"
#include "engine/PrintFrame.h"
#include "engine/PrintState.h"
#include "engine/PrintTaskView.h"
#include "engine/load/RipFileHeader.h"
#include "jobs/CSpectroPrint.h"
#include "platform/Clock.h"

namespace {

constexpr const char* kModel = "KM1024i_8C.ini";
constexpr int kDpi = 720;
constexpr double kWidthMm = 500.0;
constexpr double kLengthMm = 300.0;

class BenchFrame : public PrintFrame {
public:
    CVornDeviceInterface* Device() override { return device; }
    uint8_t MachineState() const override { return state; }
    void SetMachineState(uint8_t s) override { state = s; }
    void SetPrinterState(uint16_t) override {}
    bool TryEnterOperation(uint8_t) override { return true; }
    bool Purge(uint8_t, bool, const std::atomic<uint8_t>*, int*) override { return true; }
    void GetFeedCompensation(int*) override {}
    int ScrapeMode() const override { return 1; }
    void SetCarriageUpReady(bool) override {}
    bool IsDriverJobActive() const override { return false; }
    bool IsLoopPrintRunning() const override { return false; }
    bool IsWaitFeedAck() const override { return false; }
    int GroupMemberIndex() const override { return -1; }
    void SetLayerProgressText(const std::string&) override {}
    CVornDeviceInterface* device = nullptr;
    std::atomic<uint8_t> state{kPrinting};
};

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
                        g_evtCmdReply.Set();
                        break;
                }
            }
        });
    }
    ~StatusThread() {
        m_quit = true;
        m_thread.join();
    }

private:
    CVornDeviceInterface& m_board;
    BenchFrame& m_frame;
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteRipFile(const std::string& path, int planes, int rows, int bytesPerRow) {
    RipFileHeader h;
    h.xDpi = h.yDpi = kDpi;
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

void BM_FilePrint(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stelmar-bench-print-XXXXXX").string();
    const std::string home = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(home + "/cfg");
    std::ofstream(home + "/cfg/" + kModel, std::ios::binary)
        << Slurp(std::string(STELMAR_SOURCE_DIR "/resources/cfg/") + kModel);
    std::ofstream(home + "/stelmar.ini", std::ios::binary)
        << "[SYSTEM]\r\nPrinterIni=" << kModel << "\r\nFullCPUMode=1\r\n";
    ::setenv("STELMAR_HOME", home.c_str(), 1);
    ::setenv("STELMAR_DEVICE_DIR", (home + "/devices").c_str(), 1);
    const double oldScale = platform::Clock::Scale();
    platform::Clock::SetScale(10000.0);
    CGlobalParam::DestroyInstance();
    CGlobalParam& p = *CGlobalParam::GetInstance();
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

    const int bytesPerRow = static_cast<int>(kWidthMm / 25.4 * kDpi / 8);
    const int rows = static_cast<int>(kLengthMm / 25.4 * kDpi);
    TaskItem task;
    task.m_strRipPath = home + "/bench.prt";
    WriteRipFile(task.m_strRipPath, p.ColorNo, rows, bytesPerRow);
    task.m_nPlanes = p.ColorNo;
    task.m_nRows = rows;
    task.m_nBytesPerRow = bytesPerRow;
    task.m_nWidthDots = bytesPerRow * 8;
    task.m_nPrintXDpi = task.m_nPrintYDpi = task.m_nFileXDpi = task.m_nFileYDpi = kDpi;
    task.m_nPassValue = 4;
    task.m_nPassIndex = 2;
    task.m_nModeValue = 1;
    task.m_nSpeedIndex = 0;

    {
        boardsim::BoardSimOptions options;
        options.deviceFolder = home + "/devices";
        boardsim::BoardSim sim(options);
        sim.Start();
        auto model = boardsim::SimBoardModel::Install(sim);
        model->SetKeepPassData(false);
        model->SetTiming(boardsim::SimModelTiming{std::chrono::milliseconds(0),
                                                  std::chrono::milliseconds(0),
                                                  std::chrono::milliseconds(0),
                                                  std::chrono::milliseconds(0)});
        CKtPCIE board;
        board.RescanDevices();
        BenchFrame frame;
        frame.device = &board;
        BenchView view;
        view.task = &task;
        StatusThread status(board, frame);

        double seconds = 0;
        int passes = 0;
        for (auto _ : state) {
            frame.state = PrintFrame::kPrinting;
            model->ClearPasses();
            const auto t0 = std::chrono::steady_clock::now();
            CSpectroPrint job(&frame, &view, false, 0, false, false);
            int a = 0, b = 0;
            if (!job.Print(&a, &b)) state.SkipWithError("the job did not print");
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            passes = job.GetTotalPassNum();
        }
        const double runs = static_cast<double>(state.iterations());
        const double mmPerSecond = 8.0 * 1000.0 / kDpi * 25.4;
        const double carriage = passes * (2.0 * p.MaxAccDist + kWidthMm) / mmPerSecond;
        state.counters["passes"] = passes;
        state.counters["job_s"] = seconds / runs;
        state.counters["carriage_s"] = carriage;
        state.counters["times_faster"] = carriage / (seconds / runs);
    }
    g_pcieDeviceList.Rescan();
    CGlobalParam::DestroyInstance();
    platform::Clock::SetScale(oldScale);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

BENCHMARK(BM_FilePrint)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
