// A print from another application, end to end: a test client streams a RIP
// job through the printer-driver plug-in library (its exported entry point)
// into the running main window; the window shows the job settings window,
// adds the driver task and prints the stream as it arrives against the board
// stand-in. Every dot of the stream's raster reaches the stand-in, and the
// media the stand-in rebuilds equals the raster.

// The stand-in's media headers come before Qt's (whose "slots" keyword
// would clash with a member of the nozzle word layout).
#include "boardsim/media/SimMediaCompare.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "MachineTestSupport.h"
#include "PrintRoadTestSupport.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "device/CKtPCIE.h"
#include "engine/CPrint.h"
#include "engine/DriverJobInput.h"
#include "engine/load/RipFileHeader.h"
#include "jobs/JobRingBuffer.h"
#include "platform/Clock.h"
#include "platform/IniProfile.h"
#include "platform/WaitPumping.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "plugin/DriverMessageCode.h"
#include "plugin/OemPRINTER.h"
#include "shell/CMainFrame.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/TestPrintCommands.h"
#include "shell/CRipSetDlg.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/DriverJobGlobals.h"
#include "shell/DriverJobIntake.h"
#include "shell/DriverJobService.h"
#include "shell/FrameGlobals.h"
#include "shell/PrintRoad.h"
#include "shell/PrintThreads.h"
#include "tasks/TaskRows.h"
#include "tasks/TaskTexts.h"
#include "TestPaths.h"
#include "config/CIniFile.h"
#include "config/StoreLock.h"
#include "shell/StoreWriteWatch.h"

namespace {

using namespace print_road_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

// The first two numbers of a print type's name, whatever stands between them
// ("720*720(...)", the model files' "540x720 2PASS").
std::pair<int, int> TypeResolution(const std::string& name) {
    int x = 0, y = 0;
    if (std::sscanf(name.c_str(), "%d%*[^0-9]%d", &x, &y) != 2) return {0, 0};
    return {x, y};
}

// A job stream: the header, then the rows (planes within a row), dots at
// pseudo-random places away from the row ends.
std::vector<uint8_t> MakeStream(int planes, int rows, int bytesPerRow, int xDpi, int yDpi) {
    RipFileHeader h;
    h.xDpi = xDpi;
    h.yDpi = yDpi;
    h.bytesPerRow = bytesPerRow;
    h.rows = rows;
    h.usedWidth = bytesPerRow * 8;
    h.planes = planes;
    h.bitsPerDot = 1;
    std::vector<uint8_t> stream(RipFileHeader::kSize + static_cast<size_t>(planes) * rows * bytesPerRow, 0);
    h.ToBytes(stream.data());
    uint32_t seed = 4711;
    for (int y = 0; y < rows; ++y)
        for (int p = 0; p < planes; ++p)
            for (int b = 2; b < bytesPerRow - 2; ++b) {
                seed = seed * 1103515245u + 12345u;
                if ((seed >> 16) % 4 == 0)
                    stream[RipFileHeader::kSize + (static_cast<size_t>(y) * planes + p) * bytesPerRow + b] =
                        static_cast<uint8_t>(seed >> 8);
            }
    return stream;
}

// The print queue's side: the plug-in library loaded as the backend loads it.
class PluginClient {
public:
    PluginClient() {
        const std::string path = std::string(stelmar_test::BinDir()) + "/" + kPluginLibraryName;
        library_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library_)
            create_ = reinterpret_cast<CreateOemPrinterFn>(::dlsym(library_, kCreateOemPrinterSymbol));
    }
    ~PluginClient() {
        if (thread_.joinable()) thread_.join();
        if (canceller_.joinable()) canceller_.join();
        if (library_) ::dlclose(library_);
    }
    bool Loaded() const { return create_ != nullptr; }
    // Streams the job in blocks on a thread of its own, as the backend does
    // (after a cancel it writes no more and ends the job).
    void Send(std::vector<uint8_t> stream, size_t blockBytes) {
        printer_ = create_();
        thread_ = std::thread([this, stream = std::move(stream), blockBytes] {
            OemPRINTER* printer = printer_;
            int ok = printer->StartDoc();
            for (size_t at = 0; ok == 1 && at < stream.size() && !cancelled_; at += blockBytes) {
                const auto n = static_cast<uint32_t>(std::min(blockBytes, stream.size() - at));
                ok = printer->WriteBlock(stream.data() + at, n);
            }
            result_ = ok;
            written_ = true;
            ended_ = printer->EndDoc();
            error_ = printer->LastErrorText();
            done_ = true;
        });
    }
    // The print queue's cancel (the backend's signal thread).
    void Cancel() {
        cancelled_ = true;
        canceller_ = std::thread([this] { printer_.load()->CancelJob(); });
    }
    bool Done() const { return done_; }
    // Every block was written (the job's end is being asked).
    bool Written() const { return written_; }
    int Result() const { return result_; }
    // What the end of the job answered: 1 printed whole.
    int Ended() const { return ended_; }
    const std::string& Error() const { return error_; }
    void Release() {
        if (thread_.joinable()) thread_.join();
        if (canceller_.joinable()) canceller_.join();
        if (OemPRINTER* printer = printer_.exchange(nullptr)) printer->Release();
    }

private:
    void* library_ = nullptr;
    CreateOemPrinterFn create_ = nullptr;
    std::atomic<OemPRINTER*> printer_{nullptr};
    std::thread thread_;
    std::thread canceller_;
    std::atomic<bool> done_{false};
    std::atomic<bool> written_{false};
    std::atomic<bool> cancelled_{false};
    std::atomic<int> result_{-1};
    std::atomic<int> ended_{-1};
    std::string error_;
};

class DriverPrintStandInTest : public ::testing::Test {
protected:
    // A job stream of the model's colours, 40 bytes a row, at the resolution
    // of its first print mode, which the job is set to print in.
    std::vector<uint8_t> FirstModeStream(int rows) {
        CGlobalParam& p = *param;
        p.PrintTypeID = 0;
        const auto [xDpi, yDpi] = TypeResolution(p.PrintTypeDisplayList[0]);
        return MakeStream(p.ColorNo - p.WhiteColorNo, rows, 40, xDpi, yDpi);
    }

    DriverPrintStandInTest() {
        ResetProcessState();
        ResetPrintRoadGlobals();
        g_nDriverJobDialogState = -1;
        param = CGlobalParam::GetInstance();  // the home's sample model
        CGlobalParam& p = *param;
        // No calibration errors, also in the stored tables the print thread
        // selects from by the job's dot depth.
        for (HoriErrTable* tables :
             {&p.HoriPositiveErr, &p.HoriNagetiveErr, &p.HoriPositiveErr01, &p.HoriNagetiveErr01,
              &p.HoriPositiveErr02, &p.HoriNagetiveErr02, &p.HoriPositiveErr03, &p.HoriNagetiveErr03,
              &p.HoriPositiveErr01_2bit, &p.HoriNagetiveErr01_2bit, &p.HoriPositiveErr02_2bit,
              &p.HoriNagetiveErr02_2bit, &p.HoriPositiveErr03_2bit, &p.HoriNagetiveErr03_2bit})
            for (auto& table : *tables) std::fill(table.begin(), table.end(), 0);
        std::fill(p.VerErr.begin(), p.VerErr.end(), 0);
        std::fill(p.StepPass.begin(), p.StepPass.end(), 0);
        std::fill(p.StepPassMicro.begin(), p.StepPassMicro.end(), 0);
        p.OutputInterface = "UV_PCIE_V3";
        p.OutputCardNum = 1;
        p.MoveCardNum = 1;
        p.Intercommunication = 1;
        p.OfflineDebugMode = 0;
        p.Strip = 0;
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
        p.AutoMoisturize = 0;
        p.ScrapeInPrint = 0;
        p.TolvCleanIfInstall = 0;
        p.TolvCleaningAfterPrinting = 0;
        p.CleanInterval = 0;
        p.IfAutoControl = 0;
        p.ZRNFrontBeamIfUse = 0;
        p.TaskGap = 0;
        p.ImproveMaskRev = 0;
        p.PowerOnFlash = 0;
        p.IfQueryMainTankInkLevel = 0;
        p.IfQuerySystemAlarm = 0;
        p.RollerFlatIfInstall = 0;
        p.MediaTypeSwitchIfInstall = 0;
        p.AlarmFeedingMediaSW = 0;
        p.AlarmWasteTankSensorSW = 0;
        p.AutoDetectFilePrintIfUse = 0;
        p.UVIfShowWarning = 0;
        p.StayPosition = 9;  // no end move: the carriage stays
        p.OriginPrintStyle = 0;
        p.Origin = 1;
        p.OriginPos = 100;
        p.MaxAccDist = 10;
        p.HeadToSensorDist = 20;
        p.SensorToUvDist = 30;
        p.MaxOrigin = 0;
        p.MaxPrintWidth = 1000;
        p.IfSpacePrint = 0;
        p.MultiOriginIfSupport = 0;
        p.MultioriginIfInUse = 0;
        p.MultiOriginIndex = 0;
        p.IsReversePrint = 0;
        p.OriginY = 0;
        p.DataTimeoutBidi = p.DataTimeoutUnbidi = 99999999;
        p.InvalidateLookupCaches();

        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        model->SetColumnBytes(static_cast<uint32_t>((p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo) *
                                                    (p.OutputBitWidth / 8)));

        frame = std::make_unique<CMainFrame>();
        frame->SetDeviceFactory([] { return std::make_unique<CKtPCIE>(); });
        EXPECT_EQ(frame->OnCreate(), 0);
        // The board object narrowed the store's pass time-outs when the frame
        // made it: a fraction of a real second on the sped-up clock.
        p.DataTimeoutBidi = p.DataTimeoutUnbidi = 99999999;
        // As the program shows it: the plug-in finds the window by its title.
        frame->setWindowTitle(" Stelmar for test");
        frame->show();
        EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000))
            << int(frame->MachineState());
    }
    ~DriverPrintStandInTest() override {
        // A step still held ends on its job's cancel before the frame goes.
        if (frame && frame->findChild<DriverJobService*>())
            if (const auto job = frame->findChild<DriverJobService*>()->Intake().Job()) job->Cancel();
        if (client) client->Release();
        if (second) second->Release();
        client.reset();
        second.reset();
        frame.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
        ResetProcessState();
        ResetPrintRoadGlobals();
        g_bPrintAborted = 0;
    }

    CRipSetDlg* SettingsWindow() const { return frame->findChild<CRipSetDlg*>(); }

    // The store prints with its first print type: the resolution and the
    // planes of a job for it.
    struct JobShape {
        int xDpi = 0, yDpi = 0, planes = 0;
    };
    JobShape FirstPrintType() const {
        param->PrintTypeID = 0;
        const auto [x, y] = TypeResolution(param->PrintTypeDisplayList[0]);
        return {x, y, param->ColorNo - param->WhiteColorNo};
    }

    platform::ScopedClockScale fast{20};
    stelmar_test::ShellTestHome home;
    TempDeviceFolder devices;
    platform::qt::QtPlatform qt;
    Boxes boxes;
    CGlobalParam* param = nullptr;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<PluginClient> client = std::make_unique<PluginClient>();
    std::unique_ptr<PluginClient> second = std::make_unique<PluginClient>();

    // The operator confirms every settings window once it shows.
    void ConfirmWindows(QTimer& hand) {
        QObject::connect(&hand, &QTimer::timeout, [this] {
            CRipSetDlg* window = SettingsWindow();
            if (window && window->isVisible()) window->OnOK();
        });
        hand.start(20);
    }
    // The queue sends the stream in blocks while the operator confirms the
    // settings window; back once the queue's side and the print have ended
    // and the machine is ready.
    void SendConfirmedAndWait(const std::vector<uint8_t>& stream, PluginClient* via = nullptr) {
        PluginClient& queue = via ? *via : *client;
        model->ClearPasses();
        QTimer operatorHand;
        ConfirmWindows(operatorHand);
        queue.Send(stream, 7000);
        EXPECT_TRUE(ProcessEventsUntil(
            [&] { return queue.Done() && !frame->Road()->Threads().Running(); }, 120000));
        frame->Road()->Threads().Join();
        EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000));
        DrainUiQueue();
    }
    // A queue job of 360 dpi, which no print mode prints, sent and refused
    // (one box); the shape of the store's first print type.
    JobShape SendRefusedQueueJob() {
        const JobShape shape = FirstPrintType();
        EXPECT_EQ(param->FindPrintModeByResolution(360, 360), -1);
        SendConfirmedAndWait(MakeStream(shape.planes, 300, 40, 360, 360));
        EXPECT_EQ(client->Ended(), 0) << "refused";
        EXPECT_EQ(boxes.Shown().size(), 1u);
        return shape;
    }
    // The driver-job lines of the month files: their percentages.
    std::vector<std::string> DriverHistoryPercents() const {
        std::vector<std::string> percents;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(home.Home() + "/History", ec)) {
            std::ifstream in(e.path());
            for (std::string line; std::getline(in, line);) {
                while (!line.empty() && line.back() == '\r') line.pop_back();
                if (line.find(">RIP>") != std::string::npos) percents.push_back(line.substr(line.rfind('>') + 1));
            }
        }
        return percents;
    }
    // The passes of the driver job that prints now; 0 when none does.
    int PrintingDriverJobPasses() const {
        const std::shared_ptr<DriverStreamJob> job = frame->Road()->Threads().DriverPrint();
        auto* print = dynamic_cast<CPrint*>(job.get());
        return print != nullptr ? print->GetTotalPassNum() : 0;
    }
    // The percent a history line gives done of total passes.
    static std::string Percent(int done, int total) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f",
                      std::min(static_cast<double>(done) / total * 100.0, 100.0));
        return text;
    }
    // The board printed `printed` passes and holds the next, whose commands
    // came: the program has heard of every pass the board printed.
    bool WaitBoardHolding(std::size_t printed) {
        return ProcessEventsUntil(
            [&] { return model->PassCount() >= printed && model->PassesWaiting() >= 1; }, 60000);
    }
    std::string StatusOfTask(int row) const {
        return frame->m_pTaskView->Grid()->item(row, TaskRows::ColStatus)->text().toStdString();
    }
    // The print thread tells a row's end through the user-interface thread's
    // queue, possibly after the queue has heard of the job's end: wait for
    // every row to show it.
    bool WaitRowsEnded() const {
        CTaskView& view = *frame->m_pTaskView;
        return ProcessEventsUntil([&] {
            for (std::size_t row = 0; row < view.Tasks().size(); ++row)
                if (view.Tasks()[row]->m_nStatusId != TaskItem::kStatusQueueJobEnded ||
                    StatusOfTask(static_cast<int>(row)) != TaskTexts::Text(TaskItem::kStatusQueueJobEnded))
                    return false;
            return true;
        }, 20000);
    }
    static int64_t Dots(const std::vector<uint8_t>& stream) {
        int64_t n = 0;
        for (std::size_t k = RipFileHeader::kSize; k < stream.size(); ++k) n += __builtin_popcount(stream[k]);
        return n;
    }
    int64_t PrintedDots() const {
        int64_t n = 0;
        for (const boardsim::SimPass& pass : model->Passes())
            n += static_cast<int64_t>(pass.data[0].SetBits());
        return n;
    }
};

TEST_F(DriverPrintStandInTest, AStreamedJobPrintsEveryDotOfItsRaster) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    CGlobalParam& p = *param;
    ASSERT_FALSE(p.PrintTypeDisplayList.empty());
    p.PrintTypeID = 0;
    const auto [xDpi, yDpi] = TypeResolution(p.PrintTypeDisplayList[0]);
    ASSERT_GT(xDpi, 0);
    ASSERT_GT(yDpi, 0);
    const int planes = p.ColorNo - p.WhiteColorNo;
    constexpr int kRows = 400, kBytes = 40;
    const std::vector<uint8_t> stream = MakeStream(planes, kRows, kBytes, xDpi, yDpi);
    const std::string file = home.Home() + "/driver.prt";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));

    model->ClearPasses();
    // An earlier print paused for low ink: every print start clears that, so
    // that this print may pause again.
    g_lowInkState = 1;
    // An earlier job's refusal stands in the status bar until the next job.
    frame->ShowPrintStatusText("driver job: the print start refused the job");
    // The operator confirms the settings window once it shows (the window's
    // step waits for the answer inside the event loop).
    bool sawWindow = false;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        CRipSetDlg* window = SettingsWindow();
        if (!window || !window->isVisible()) return;
        sawWindow = true;
        window->OnOK();
    });
    operatorHand.start(20);
    // Blocks smaller than a step of rows: the job waits for its data.
    client->Send(stream, 7000);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return client->Done() && !frame->Road()->Threads().Running(); }, 120000));
    frame->Road()->Threads().Join();
    EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000))
        << int(frame->MachineState());
    DrainUiQueue();  // the cell updates the print posted
    operatorHand.stop();

    EXPECT_TRUE(sawWindow) << "the job settings window appeared";
    EXPECT_EQ(g_lowInkState.load(), 0) << "the driver print start clears an earlier low-ink pause";
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), "");
    EXPECT_EQ(client->Result(), 1) << client->Error();
    EXPECT_EQ(g_bPrintAborted, 0);
    EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.Shown().front());

    // The task list holds the driver task, printed.
    CTaskView& view = *frame->m_pTaskView;
    ASSERT_EQ(view.Tasks().size(), 1u);
    const TaskItem& task = *view.Tasks()[0];
    EXPECT_EQ(task.m_strRipPath, "RIP");
    EXPECT_EQ(task.m_nRows, kRows);
    // Its data is gone with the print: the row says it cannot print again.
    EXPECT_EQ(view.Grid()->item(0, TaskRows::ColStatus)->text().toStdString(),
              TaskTexts::Text(TaskItem::kStatusQueueJobEnded));
    EXPECT_EQ(frame->PrintTasks()->RunningTask(), nullptr);

    // Every dot of the stream reached the stand-in once per pass of its
    // print type (no pass masks: each of the G passes over a row prints it),
    // and nothing else did.
    int64_t rasterDots = 0;
    for (std::size_t k = RipFileHeader::kSize; k < stream.size(); ++k) rasterDots += __builtin_popcount(stream[k]);
    int64_t dots = 0;
    for (const boardsim::SimPass& pass : model->Passes())
        dots += static_cast<int64_t>(pass.data[0].SetBits());
    ASSERT_GT(rasterDots, 0);
    EXPECT_EQ(task.m_nModeValue, 0);
    EXPECT_EQ(dots, rasterDots * task.m_nPassValue) << "passes " << model->PassCount();

    // The media the stand-in rebuilds from the passes' nozzle words and feeds
    // is the stream's raster, dot for dot in every channel.
    const RipFileHeader header = RipFileHeader::FromBytes(stream.data());
    EXPECT_EQ(task.m_nPrintXDpi, header.xDpi);
    EXPECT_EQ(task.m_nPrintYDpi, header.yDpi);
    boardsim::SimMediaJob media(p, boardsim::SimJobShape::FromHeader(header));
    ASSERT_TRUE(media.Error().empty()) << media.Error();
    boardsim::SimMediaImage image;
    std::string error;
    ASSERT_TRUE(boardsim::SimMediaImage::Compose(media, model->Passes(), -1, &image, &error)) << error;
    ASSERT_EQ(media.ColourChannels(), planes);
    const boardsim::SimMediaComparison result = boardsim::SimMediaCompare::WithFile(image, file, planes);
    EXPECT_TRUE(result.opened) << result.error;
    EXPECT_TRUE(result.Equal()) << result.Text();
    EXPECT_EQ(result.fileDots, rasterDots);
    EXPECT_EQ(result.mediaDots, rasterDots);
}

// A queue job rasterised at a resolution that none of the model's print
// modes has (the queue's 360 dpi on 720-dpi heads): the settings window
// offers the store's print mode, whose dots lie twice as close; printed so,
// the page would come out at half its size and count as printed whole. The
// print start refuses it, saying that no mode prints the job's resolution
// and naming those the printer offers (no other mode to choose would do),
// nothing reaches the board, no history line is written and the job fails at
// the queue.
TEST_F(DriverPrintStandInTest, AQueueJobNoPrintModeCanPrintAtItsSizeIsRefusedAndFailsAtTheQueue) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    CGlobalParam& p = *param;
    p.PrintTypeID = 0;
    ASSERT_EQ(p.FindPrintModeByResolution(360, 360), -1);
    const auto [modeX, modeY] = TypeResolution(p.PrintTypeDisplayList[0]);
    SendConfirmedAndWait(MakeStream(p.ColorNo - p.WhiteColorNo, 300, 40, 360, 360));

    EXPECT_EQ(client->Ended(), 0) << "the job fails at the queue";
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const std::string text = boxes.Shown().front();
    // The queue hears what the box said.
    EXPECT_EQ(client->Error(), "the Stelmar program refused the job: the print start refused the job: " + text);
    EXPECT_NE(text.find("（360 * 360）"), std::string::npos) << text;
    EXPECT_EQ(text.find("请选择"), std::string::npos) << "no mode to choose: " << text;
    EXPECT_NE(text.find(std::to_string(modeX) + " * " + std::to_string(modeY)), std::string::npos)
        << "the store's mode's resolution among those offered: " << text;
    EXPECT_NE(text.find("720 * 720"), std::string::npos) << "the resolutions to rip at: " << text;
    EXPECT_EQ(model->PassCount(), 0u);
    EXPECT_TRUE(DriverHistoryPercents().empty());
    ASSERT_EQ(frame->m_pTaskView->Tasks().size(), 1u);
    EXPECT_EQ(frame->m_pTaskView->Tasks()[0]->m_nPrintedCount, 0);
}

// A queue job with skip-white on, confirmed in its settings window and
// printed to its end while the board's threads copy the store: the window's
// OK, the intake (skip-white switched off for the job, the job's choices
// given to its task and the store's own given back), the print's start and
// its threads change the store only inside its lock, and show no box there.
TEST_F(DriverPrintStandInTest, AQueueJobChangesTheStoreOnlyUnderItsLock) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    const JobShape shape = FirstPrintType();
    param->IgnoreBlank = 1;
    stelmar_test::StoreWriteWatch watch([&] { return boxes.Shown().size(); });
    SendConfirmedAndWait(MakeStream(shape.planes, 300, 40, shape.xDpi, shape.yDpi));
    ASSERT_EQ(client->Ended(), 1) << client->Error();

    EXPECT_EQ(watch.FaultText(), "");
    EXPECT_GT(watch.Scopes(), 0);
    const auto read = StoreLock::Read();
    EXPECT_EQ(param->IgnoreBlank, 0) << "switched off for the job";
    EXPECT_EQ(param->PrintTypeID, 0) << "the store keeps its own mode";
}

// The queue window's OK prints a job with skip white off, and switches the
// operator's skip white off for good (the store, the model file, the
// toolbar's box) for a job the print start takes; a job it refuses prints
// nothing and leaves the operator's choice as it was.
TEST_F(DriverPrintStandInTest, TheWindowsOkSwitchesSkipWhiteOffOnlyForAJobThatPrints) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    struct Case {
        const char* name;
        bool refused;
        int skipWhite;  // after the job, in the store and the file
    };
    const auto stored = [&] {
        return platform::ReadIniValue(CIniFile::ResolvePath(param->ModelFileName(), CIniFile::IfMissing::Create),
                                      param->CurrentPrinterName(), "IgnoreBlank")
            .value_or(param->ModelFileName() + ": none");
    };
    QCheckBox* skipWhite = frame->ToolbarCheckBox(ID_CHK_SKIP_WHITE);
    ASSERT_NE(skipWhite, nullptr);
    // One job a client, as the queue sends each job from a process of its own.
    PluginClient* clients[] = {client.get(), second.get()};
    int job = 0;
    for (const Case& c : {Case{"refused", true, 1}, Case{"printed", false, 0}}) {
        PluginClient& queue = *clients[job++];
        SCOPED_TRACE(c.name);
        // The operator ticks skip white; the model file says it is on.
        if (!skipWhite->isChecked()) skipWhite->click();
        ASSERT_EQ(param->IgnoreBlank, 1);
        param->SaveParam();
        ASSERT_EQ(stored(), "1");
        boxes.Clear();
        const JobShape shape = FirstPrintType();
        if (c.refused) {
            ASSERT_EQ(param->FindPrintModeByResolution(360, 360), -1);
            SendConfirmedAndWait(MakeStream(shape.planes, 300, 40, 360, 360), &queue);
            EXPECT_EQ(boxes.Shown().size(), 1u) << "refused with a box";
        } else {
            SendConfirmedAndWait(MakeStream(shape.planes, 300, 40, shape.xDpi, shape.yDpi), &queue);
            EXPECT_GT(model->PassCount(), 0u) << "printed";
        }
        EXPECT_EQ(queue.Ended(), c.refused ? 0 : 1) << queue.Error();
        EXPECT_EQ(param->IgnoreBlank, c.skipWhite);
        EXPECT_EQ(stored(), std::to_string(c.skipWhite));
        EXPECT_EQ(skipWhite->isChecked(), c.skipWhite == 1);
    }
}

// A queue job the print start refuses, in each of the program's languages:
// the operator reads why in the status field in the language in use (with
// the words of the box the operator read), and the print queue still hears
// the reason in its fixed English.
struct RefusalLanguage {
    const char* module;  // empty: the built-in Chinese
    const char* told;    // the status field's words before the box's
};
class DriverPrintRefusalLanguageTest : public DriverPrintStandInTest,
                                       public ::testing::WithParamInterface<RefusalLanguage> {};

TEST_P(DriverPrintRefusalLanguageTest, ARefusedQueueJobIsToldInTheLanguageInUseAndInEnglishToTheQueue) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    platform::qt::LanguageModule language;
    if (*GetParam().module) {
        ASSERT_TRUE(language.Load(std::string(stelmar_test::BinDir()) + "/" + GetParam().module));
    }
    const JobShape shape = FirstPrintType();
    ASSERT_EQ(param->FindPrintModeByResolution(360, 360), -1);
    SendConfirmedAndWait(MakeStream(shape.planes, 300, 40, 360, 360));
    ASSERT_EQ(client->Ended(), 0) << "refused";
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const std::string box = boxes.Shown().front();
    std::string boxLine = box;
    std::replace(boxLine.begin(), boxLine.end(), '\n', ' ');
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), GetParam().told + boxLine);
    EXPECT_EQ(client->Error(), "the Stelmar program refused the job: the print start refused the job: " + boxLine);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DriverPrintRefusalLanguageTest,
    ::testing::Values(RefusalLanguage{"", "打印队列作业：打印启动拒绝了该作业："},
                      RefusalLanguage{"StResEng_x64.qm", "driver job: the print start refused the job: "},
                      RefusalLanguage{"StResTur_x64.qm", "kuyruk işi: yazdırma başlatma işi reddetti: "}),
    [](const ::testing::TestParamInfo<RefusalLanguage>& info) {
        return std::string(*info.param.module ? std::string(info.param.module).substr(5, 3) : "Chs");
    });

// The word on the status bar of a refused queue job belongs to that job: it
// stays while nothing prints, and goes as the next print starts (here a file
// the operator prints), not only once that print has ended.
TEST_F(DriverPrintStandInTest, ARefusedQueueJobsStatusTextGoesAsTheNextPrintStarts) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    const JobShape shape = SendRefusedQueueJob();
    ASSERT_FALSE(HasFailure());
    // Told in the built-in language.
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(),
              "打印队列作业：打印启动拒绝了该作业：" + boxes.Shown().front());
    boxes.Clear();

    const std::string file = home.Home() + "/job.prt";
    WriteJobFile(file, shape.planes, 40, 300, shape.xDpi, shape.yDpi);
    ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(file, false));
    CTaskView& view = *frame->m_pTaskView;
    const int row = static_cast<int>(view.Tasks().size());
    view.SelectTaskRow(row);
    model->ClearPasses();
    model->HoldPassesAfter(1);
    frame->OnPrintStart();
    ASSERT_TRUE(frame->Road()->Threads().Running()) << (boxes.Shown().empty() ? "" : boxes.Shown().front());
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), "") << "gone as the print starts";
    ASSERT_TRUE(WaitBoardHolding(1));
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), "") << "while it prints";
    model->ReleasePasses();
    EXPECT_TRUE(ProcessEventsUntil([&] { return !frame->Road()->Threads().Running(); }, 180000));
    frame->Road()->Threads().Join();
    DrainUiQueue();  // the count the print posted
    EXPECT_EQ(view.Tasks()[static_cast<std::size_t>(row - 1)]->m_nPrintedCount, 1);
    EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.Shown().front());
}

// The same as a test print starts: the toolbar's nozzle check is the next
// print.
TEST_F(DriverPrintStandInTest, ARefusedQueueJobsStatusTextGoesAsATestPrintStarts) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    SendRefusedQueueJob();
    ASSERT_FALSE(HasFailure());
    ASSERT_NE(frame->statusBar()->currentMessage().toStdString(), "");
    boxes.Clear();
    frame->TestPrints().m_strGlyphFolder = stelmar_test::BinDir();
    frame->TestPrints().m_nRestMs = 0;
    ASSERT_TRUE(frame->TriggerCommand(ID_NOZZLE_CHECK));
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), "") << "gone as the test print starts";
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() != MS_PRINTING; }, 180000));
    frame->TestPrints().Join();
    DrainUiQueue();
    EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.Shown().front());
}

// A queue job the model's head layout cannot print fails at the queue with
// the head at fault, in the words the operator's box has, and moves nothing.
TEST_F(DriverPrintStandInTest, AQueueJobTheHeadLayoutRefusesFailsAtTheQueueNamingTheHead) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    const JobShape shape = FirstPrintType();
    const int h = param->FindHeadIndex(0, 0);
    ASSERT_GE(h, 0);
    const std::vector<int> mergeBits = param->MergeBit;
    param->MergeBit.resize(static_cast<size_t>(2 * h + 1));
    SendConfirmedAndWait(MakeStream(shape.planes, 300, 40, shape.xDpi, shape.yDpi));
    EXPECT_TRUE(WaitRowsEnded());
    param->MergeBit = mergeBits;
    EXPECT_EQ(client->Ended(), 0) << "the job fails at the queue";
    const std::string error = client->Error();
    for (const std::string& words :
         {std::string("head layout cannot print this job"),
          "Head " + std::to_string(h) + " (channel 0 \"" + param->GetChannelName(0) + "\", group 0) has no entry in MergeBit.",
          std::string("the board printed none of it")}) {
        EXPECT_NE(error.find(words), std::string::npos) << error;
    }
    EXPECT_EQ(model->PassCount(), 0u);
}

// A queue job's row once the job has ended, printed whole or refused by the
// print start: its data went with it, so the row says it cannot print
// again, and Print or Resume on it (the task list's menu) says to send the
// job again and moves nothing.
TEST_F(DriverPrintStandInTest, AQueueJobsRowSaysItEndedAndPrintOnItSaysToSendTheJobAgain) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    const JobShape shape = FirstPrintType();
    ASSERT_EQ(param->FindPrintModeByResolution(360, 360), -1);
    SendConfirmedAndWait(MakeStream(shape.planes, 300, 40, shape.xDpi, shape.yDpi));
    ASSERT_EQ(client->Ended(), 1) << client->Error();
    SendConfirmedAndWait(MakeStream(shape.planes, 300, 40, 360, 360), second.get());
    ASSERT_EQ(second->Ended(), 0) << "refused";
    EXPECT_TRUE(WaitRowsEnded());
    CTaskView& view = *frame->m_pTaskView;
    ASSERT_EQ(view.Tasks().size(), 2u);
    const std::vector<std::string> history = DriverHistoryPercents();
    ASSERT_EQ(history, std::vector<std::string>{"100.0"});
    const std::string sendAgain = platform::LoadStringRes(62451);
    ASSERT_FALSE(sendAgain.empty());
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row == 1 ? "printed whole" : "refused");
        EXPECT_EQ(StatusOfTask(row - 1), TaskTexts::Text(TaskItem::kStatusQueueJobEnded));
        EXPECT_EQ(view.Tasks()[static_cast<std::size_t>(row - 1)]->m_nStatusId, TaskItem::kStatusQueueJobEnded);
        for (const int command : {CTaskView::ID_TASK_PRINT, CTaskView::ID_TASK_RESUME}) {
            view.SelectTaskRow(row);
            std::unique_ptr<QMenu> menu = view.BuildContextMenu(row);
            ASSERT_NE(menu, nullptr);
            QAction* action = nullptr;
            for (QAction* a : menu->actions())
                if (a->data().toInt() == command) action = a;
            ASSERT_NE(action, nullptr);
            ASSERT_TRUE(action->isEnabled());
            boxes.Clear();
            model->ClearPasses();
            action->trigger();
            ProcessEventsUntil([&] { return !boxes.Shown().empty(); });
            ASSERT_FALSE(boxes.Shown().empty());
            EXPECT_EQ(boxes.Shown().back(), sendAgain);
            EXPECT_FALSE(frame->Road()->Threads().Busy());
            EXPECT_EQ(frame->MachineState(), MS_READY);
            EXPECT_EQ(model->PassCount(), 0u);
        }
    }
    EXPECT_EQ(DriverHistoryPercents(), history) << "nothing printed";
}

// Two print-queue jobs, the second sent while the first still prints: the
// second waits until the first has printed whole, then prints whole itself;
// each job's end is a success, and every dot of both reaches the stand-in.
TEST_F(DriverPrintStandInTest, TwoQueueJobsBackToBackBothPrintWhole) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    CGlobalParam& p = *param;
    p.PrintTypeID = 0;
    const auto [xDpi, yDpi] = TypeResolution(p.PrintTypeDisplayList[0]);
    const int planes = p.ColorNo - p.WhiteColorNo;
    const std::vector<uint8_t> first = MakeStream(planes, 600, 40, xDpi, yDpi);
    std::vector<uint8_t> other = MakeStream(planes, 300, 40, xDpi, yDpi);
    std::reverse(other.begin() + RipFileHeader::kSize, other.end());
    model->ClearPasses();
    QTimer operatorHand;
    ConfirmWindows(operatorHand);
    client->Send(first, 7000);
    // The second job comes once the first prints.
    EXPECT_TRUE(ProcessEventsUntil([&] { return model->PassCount() >= 1; }, 60000));
    second->Send(other, 7000);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return client->Done() && second->Done() && !frame->Road()->Threads().Running(); }, 180000));
    frame->Road()->Threads().Join();
    EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000));
    DrainUiQueue();
    operatorHand.stop();

    EXPECT_EQ(client->Result(), 1) << client->Error();
    EXPECT_EQ(client->Ended(), 1) << client->Error();
    EXPECT_EQ(second->Result(), 1) << second->Error();
    EXPECT_EQ(second->Ended(), 1) << second->Error();
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), "");
    CTaskView& view = *frame->m_pTaskView;
    ASSERT_EQ(view.Tasks().size(), 2u);
    EXPECT_TRUE(WaitRowsEnded());
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(view.Grid()->item(row, TaskRows::ColStatus)->text().toStdString(),
                  TaskTexts::Text(TaskItem::kStatusQueueJobEnded));
    EXPECT_EQ(PrintedDots(), (Dots(first) + Dots(other)) * view.Tasks()[0]->m_nPassValue);
    EXPECT_EQ(DriverHistoryPercents(), (std::vector<std::string>{"100.0", "100.0"}));
}

// A queue job that comes while a file print of the window runs waits for
// it: its first block is answered "busy" and no settings window shows
// while the file prints, however long that takes (the board holds the file
// print's second pass); then the queue job prints whole, and so did the file.
TEST_F(DriverPrintStandInTest, AQueueJobWaitsForAFilePrintOfTheWindowAndThenPrintsWhole) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    const JobShape shape = FirstPrintType();
    const std::string file = home.Home() + "/job.prt";
    WriteJobFile(file, shape.planes, 40, 300, shape.xDpi, shape.yDpi);
    ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(file, false));
    CTaskView& view = *frame->m_pTaskView;
    view.SelectTaskRow(1);
    // The first blocks the window answers "busy", counted on their way (the
    // count lives as long as the window's handler).
    auto busy = std::make_shared<std::atomic<int>>(0);
    DriverJobService* service = frame->findChild<DriverJobService*>();
    ASSERT_NE(service, nullptr);
    frame->SetMessageHandler("VORNMESSAGE", [busy, service](const platform::WindowMessage& m) {
        const int64_t answer = service->Intake().OnDriverMessage(m.wParam, m.lParam);
        if (m.lParam == kDriverFirstBlock && answer == kDriverAnswerBusy) ++*busy;
        return answer;
    });
    std::atomic<bool> shownWhileTheFilePrinted{false};
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        CRipSetDlg* window = SettingsWindow();
        if (!window || !window->isVisible()) return;
        if (frame->Road()->Threads().Running()) shownWhileTheFilePrinted = true;
        window->OnOK();
    });
    operatorHand.start(20);
    model->ClearPasses();
    model->HoldPassesAfter(1);
    frame->OnPrintStart();
    ASSERT_TRUE(WaitBoardHolding(1));
    client->Send(MakeStream(shape.planes, 300, 40, shape.xDpi, shape.yDpi), 7000);
    ASSERT_TRUE(ProcessEventsUntil([&] { return *busy >= 3; }, 60000)) << "the queue job waits";
    EXPECT_EQ(view.Tasks().size(), 1u) << "no task of the queue job yet";
    model->ReleasePasses();
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return client->Done() && !frame->Road()->Threads().Running(); }, 180000));
    frame->Road()->Threads().Join();
    DrainUiQueue();
    operatorHand.stop();

    EXPECT_FALSE(shownWhileTheFilePrinted);
    EXPECT_EQ(client->Result(), 1) << client->Error();
    EXPECT_EQ(client->Ended(), 1) << client->Error();
    EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.Shown().front());
    ASSERT_EQ(view.Tasks().size(), 2u);
    EXPECT_EQ(view.Tasks()[0]->m_nPrintedCount, 1) << "the file printed";
    EXPECT_EQ(StatusOfTask(1), TaskTexts::Text(TaskItem::kStatusQueueJobEnded));
    EXPECT_EQ(DriverHistoryPercents(), std::vector<std::string>{"100.0"});
}

// A cancel from the print queue while the job prints stops it at once: no
// question to the operator, the job's end is no success, the history line
// counts the passes the board printed and the task is not shown as done
// (its row says the job ended and cannot print again).
// The stand-in holds the job's third pass: the cancel falls within the job
// however late it comes, once the board has printed two passes and the
// program has heard of both (the third pass's commands came).
TEST_F(DriverPrintStandInTest, ACancelFromTheQueueStopsThePrintWithoutAQuestion) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    // The operator works in Turkish.
    platform::qt::LanguageModule turkish;
    ASSERT_TRUE(turkish.Load(std::string(stelmar_test::BinDir()) + "/StResTur_x64.qm"));
    CGlobalParam& p = *param;
    p.PrintTypeID = 0;
    const auto [xDpi, yDpi] = TypeResolution(p.PrintTypeDisplayList[0]);
    const int planes = p.ColorNo - p.WhiteColorNo;
    // More than the ring buffer holds: the queue still streams when the
    // cancel comes.
    const std::vector<uint8_t> stream = MakeStream(planes, 5000, 200, xDpi, yDpi);
    ASSERT_GT(stream.size(), 3u * JobRingBuffer::kDriverJobCapacity / 2);
    model->ClearPasses();
    model->HoldPassesAfter(2);
    QTimer operatorHand;
    ConfirmWindows(operatorHand);
    client->Send(stream, 70000);
    ASSERT_TRUE(WaitBoardHolding(2));
    const int total = PrintingDriverJobPasses();
    ASSERT_GT(total, 2);
    client->Cancel();
    EXPECT_TRUE(ProcessEventsUntil([&] { return client->Done() && !frame->Road()->Threads().Running(); }, 120000));
    frame->Road()->Threads().Join();
    model->ReleasePasses();
    EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 30000))
        << int(frame->MachineState());
    DrainUiQueue();
    operatorHand.stop();

    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front();
    EXPECT_EQ(client->Ended(), 0);
    EXPECT_EQ(model->PassCount(), 2u);
    CTaskView& view = *frame->m_pTaskView;
    ASSERT_EQ(view.Tasks().size(), 1u);
    EXPECT_EQ(StatusOfTask(0), TaskTexts::Text(TaskItem::kStatusQueueJobEnded));
    EXPECT_EQ(DriverHistoryPercents(), std::vector<std::string>{Percent(2, total)});
    // The status bar says what the board printed, as the history line does,
    // in the operator's language; the print queue hears it in English.
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(),
              "kuyruk işi: iptal edildi; kart " + std::to_string(total) + " geçişin 2 tanesini bastı (" +
                  Percent(2, total) + " %)");
    EXPECT_EQ(client->Error(), "the Stelmar program did not print the job whole: cancelled; the board printed 2 of " +
                                   std::to_string(total) + " passes (" + Percent(2, total) + " %)");
}

// A cancel from the print queue while the board prints a pass: the board
// ends that pass and reports it after the program stopped the job, before
// it acknowledges the job's end. The history line counts it: the share is
// the passes the board reported printed, no pass short.
TEST_F(DriverPrintStandInTest, ACancelWhileTheBoardPrintsAPassCountsThatPass) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    const std::vector<uint8_t> stream = FirstModeStream(1200);
    model->ClearPasses();
    model->HoldPassesAfter(2);
    QTimer operatorHand;
    ConfirmWindows(operatorHand);
    client->Send(stream, 7000);
    ASSERT_TRUE(WaitBoardHolding(2));
    const int total = PrintingDriverJobPasses();
    ASSERT_GT(total, 3);
    // The third pass prints until the board has taken the print stop: the
    // cancel comes while it prints, however late any thread runs.
    model->HoldPassEndAfter(2);
    model->ReleasePasses();
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassEndHeld(); }, 60000));
    const std::size_t stops = model->StopsTaken();
    client->Cancel();
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->StopsTaken() > stops; }, 60000));
    model->ReleasePassEnd();
    EXPECT_TRUE(ProcessEventsUntil([&] { return client->Done() && !frame->Road()->Threads().Busy(); }, 120000));
    frame->Road()->Threads().Join();
    EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 30000));
    DrainUiQueue();
    operatorHand.stop();

    EXPECT_EQ(client->Ended(), 0);
    EXPECT_EQ(model->PassCount(), 3u) << "the board ended the pass it was printing";
    EXPECT_EQ(DriverHistoryPercents(), std::vector<std::string>{Percent(3, total)});
}

// The operator closes the window while a queue job prints and no message
// is open: the status bar says that the window closes once the print has
// ended, not that a message waits for its answer. The close is taken then,
// judged by the state the print left: the window closes, and no box says
// that a print is under way once it has ended.
TEST_F(DriverPrintStandInTest, ACloseDuringAQueuePrintSaysItWaitsForThePrintAndIsTakenAtItsEnd) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    const std::vector<uint8_t> stream = FirstModeStream(1200);
    model->ClearPasses();
    model->HoldPassesAfter(1);
    QTimer operatorHand;
    ConfirmWindows(operatorHand);
    // The operator's close comes while the window waits inside the queue
    // job's step (its data or its end) for the print, with the board
    // holding the job's second pass and no message open.
    bool asked = false, deferred = false;
    std::string said;
    QTimer closeHand;
    QObject::connect(&closeHand, &QTimer::timeout, [&] {
        if (asked || platform::UiNestingDepth() == 0 || platform::UiBoxDepth() > 0) return;
        if (frame->MachineState() != MS_PRINTING || model->PassCount() < 1) return;
        if (SettingsWindow() && SettingsWindow()->isVisible()) return;
        asked = true;
        deferred = !frame->close() && frame->CloseDeferred();
        said = frame->statusBar()->currentMessage().toStdString();
        model->ReleasePasses();
    });
    closeHand.start(20);
    const std::size_t boxesBefore = boxes.Shown().size();
    client->Send(stream, 7000);
    const bool closeAsked = ProcessEventsUntil([&] { return asked; }, 120000);
    model->ReleasePasses();
    closeHand.stop();
    ASSERT_TRUE(closeAsked);
    EXPECT_TRUE(deferred) << "asked inside the queue job's step";
    EXPECT_EQ(said, CMainFrame::tr(CMainFrame::kCloseDeferredPrint).toStdString());

    EXPECT_TRUE(ProcessEventsUntil([&] { return frame->Device() == nullptr; }, 120000))
        << "the close was taken once the print ended; state " << int(frame->MachineState());
    ASSERT_TRUE(ProcessEventsUntil([&] { return client->Done(); }, 120000));
    EXPECT_NE(client->Ended(), 0) << "the queue heard that the job printed whole: " << client->Error();
    const std::vector<std::string> shown = boxes.Shown();
    for (std::size_t k = boxesBefore; k < shown.size(); ++k)
        EXPECT_NE(shown[k], CMainFrame::tr(CMainFrame::kCloseRefusedPrinting).toStdString())
            << "a box says a print is under way after it ended";
    operatorHand.stop();
}

// A small queue job hands its last band over long before the board has
// printed its passes. When the board then does not print it whole (its
// first pass's report is lost, or the queue cancels the job while the
// board holds its second pass), the history line gives the share the board
// reported printed, the row says the job ended (not ready: it cannot be
// printed again, nor resumed), and the job's end is
// no success at the queue.
struct ShortPrint {
    const char* name;
    bool lostReport;  // else the queue cancels after the board printed one pass
};

void PrintTo(const ShortPrint& print, std::ostream* out) { *out << print.name; }

class DriverPrintShortTest : public DriverPrintStandInTest,
                             public ::testing::WithParamInterface<ShortPrint> {};

TEST_P(DriverPrintShortTest, AQueueJobTheBoardDidNotPrintWholeIsRecordedByWhatItPrinted) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    const std::vector<uint8_t> stream = FirstModeStream(300);
    ASSERT_LT(stream.size(), static_cast<std::size_t>(JobRingBuffer::kDriverJobCapacity));
    model->ClearPasses();
    QTimer operatorHand;
    ConfirmWindows(operatorHand);
    // The board reported no pass printed: 0 % of any pass count.
    int total = 1;
    if (GetParam().lostReport) {
        // The pass time-out the board object keeps: the job is aborted when
        // the report of its first pass does not come.
        param->DataTimeoutBidi = param->DataTimeoutUnbidi = 80000;
        sim->CorruptMessageCrc(1, 917);
        client->Send(stream, 7000);
    } else {
        model->HoldPassesAfter(1);
        client->Send(stream, 7000);
        ASSERT_TRUE(WaitBoardHolding(1));
        ASSERT_TRUE(ProcessEventsUntil([&] { return client->Written(); }, 60000));
        total = PrintingDriverJobPasses();
        ASSERT_GT(total, 1);
        client->Cancel();
    }
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return client->Done() && !frame->Road()->Threads().Running(); }, 120000));
    frame->Road()->Threads().Join();
    model->ReleasePasses();
    EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 30000))
        << int(frame->MachineState());
    EXPECT_TRUE(WaitRowsEnded());
    operatorHand.stop();

    const std::size_t printed = GetParam().lostReport ? 0u : 1u;
    EXPECT_EQ(client->Result(), 1) << "every block reached the program";
    EXPECT_EQ(client->Ended(), 0) << client->Error();
    EXPECT_GE(model->PassCount(), 1u);
    ASSERT_EQ(frame->m_pTaskView->Tasks().size(), 1u);
    EXPECT_EQ(StatusOfTask(0), TaskTexts::Text(TaskItem::kStatusQueueJobEnded));
    EXPECT_EQ(DriverHistoryPercents(),
              std::vector<std::string>{Percent(static_cast<int>(printed), total)});
}

INSTANTIATE_TEST_SUITE_P(Ends, DriverPrintShortTest,
                         ::testing::Values(ShortPrint{"LostPassReport", true},
                                           ShortPrint{"CancelFromTheQueue", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A driver job in white print style 4 (colour, white, colour zones down the
// head column), the white from the job's own white plane: its passes carry
// the last rows through every zone, so every zone prints all its dots and
// the rebuilt media holds every colour dot and, in each white channel,
// every dot of the white plane.
TEST_F(DriverPrintStandInTest, AWhiteStyleFourJobPutsItsWhiteOnTheMediaToItsLastRow) {
    ASSERT_TRUE(client->Loaded()) << ::dlerror();
    CGlobalParam& p = *param;
    p.PrintTypeID = 0;
    p.IfPrintWhite = 1;
    p.WhiteHeadPrintStyle = 4;
    p.WhiteHeadDataSource = 1;  // the white plane comes with the job
    p.WhiteInkThickness = 0;
    std::fill(p.IsPrinted.begin(), p.IsPrinted.end(), 1);
    p.InvalidateLookupCaches();
    model->SetKeptDataBudget(1ull << 30);
    const auto [xDpi, yDpi] = TypeResolution(p.PrintTypeDisplayList[0]);
    const int colours = p.ColorNo - p.WhiteColorNo;
    const int planes = colours + 1;
    ASSERT_TRUE(planes == 5 || planes == 7) << planes;
    constexpr int kRows = 300, kBytes = 40;
    const std::vector<uint8_t> stream = MakeStream(planes, kRows, kBytes, xDpi, yDpi);
    const std::string file = home.Home() + "/white.prt";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
    SendConfirmedAndWait(stream);
    EXPECT_EQ(client->Ended(), 1) << client->Error();
    // Every row crossed all three zones: the job's colour dots printed in
    // both colour zones (a driver job has one layer for both), its white
    // plane by every white channel, each by every pass over the row. A
    // count of the first zone's passes only ended before the last rows
    // reached the last zone.
    int64_t colourDots = 0, whiteDots = 0;
    for (int y = 0; y < kRows; ++y)
        for (int plane = 0; plane < planes; ++plane)
            for (int b = 0; b < kBytes; ++b)
                (plane < colours ? colourDots : whiteDots) += __builtin_popcount(
                    stream[RipFileHeader::kSize + (static_cast<size_t>(y) * planes + plane) * kBytes + b]);
    const int passValue = frame->m_pTaskView->Tasks()[0]->m_nPassValue;
    EXPECT_EQ(PrintedDots(), (2 * colourDots + p.WhiteColorNo * whiteDots) * passValue)
        << model->PassCount() << " passes";

    const RipFileHeader header = RipFileHeader::FromBytes(stream.data());
    boardsim::SimMediaJob media(p, boardsim::SimJobShape::FromHeader(header));
    ASSERT_TRUE(media.Error().empty()) << media.Error();
    boardsim::SimMediaImage image;
    std::string error;
    ASSERT_TRUE(boardsim::SimMediaImage::Compose(media, model->Passes(), -1, &image, &error)) << error;
    const boardsim::SimMediaComparison result = boardsim::SimMediaCompare::WithFile(image, file, colours);
    EXPECT_TRUE(result.opened) << result.error;
    EXPECT_TRUE(result.Equal()) << result.Text();
    // Each white channel prints the white plane, to the job's last row.
    for (int c = colours; c < p.ColorNo; ++c) {
        int64_t missing = 0, foreign = 0, lastRowDots = 0;
        for (int y = 0; y < kRows; ++y) {
            const uint8_t* row = image.Row(c, y);
            for (int b = 0; b < kBytes; ++b) {
                const uint8_t want =
                    stream[RipFileHeader::kSize + (static_cast<size_t>(y) * planes + colours) * kBytes + b];
                missing += __builtin_popcount(want & ~row[b]);
                foreign += __builtin_popcount(row[b] & ~want);
                if (y == kRows - 1) lastRowDots += __builtin_popcount(row[b]);
            }
        }
        EXPECT_EQ(missing, 0) << "white channel " << c;
        EXPECT_EQ(foreign, 0) << "white channel " << c;
        EXPECT_GT(lastRowDots, 0) << "white channel " << c;
    }
}

}  // namespace
