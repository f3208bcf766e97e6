#pragma once

// The sources of a print start driven as the operator and the machine's
// neighbours drive them, through the main window on the board stand-in:
// Print (the shortcut bar's print item), the board's start key, the hot
// folder, a queue job from the printer-driver plug-in, a loop print, a batch
// print of a group, and the test prints of the calibration workbench and of
// the toolbar. A start sweep derives from it, names its case's source, and
// meets each start with what its sweep is about.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PrintStartSweepSupport.h"
#include "SampleModelFixture.h"
#include "platform/StringTable.h"
#include "shell/CRipSetDlg.h"
#include "shell/FrameCommands.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/RepeatPrint.h"
#include "shell/TestPrintCommands.h"
#include "ui/calibration/CDialogCalibrationMuti.h"

namespace print_road_test {

inline bool IsTestPrint(Source s) { return s == Source::WorkbenchTest || s == Source::ToolbarTest; }

// Board commands (numbers as the main unit takes them) a refused start may
// send: the door, the positions and the X travel. The status thread's own
// polls (alarms, ink, lamps, heads) go on meanwhile.
inline const std::set<int> kStartAsksOnly = {260, 269, 768, 773, 778, 1281, 1284, 1349, 1351, 1361, 1427};
// What the hot folder does after a file it could not print: the flash.
inline const std::set<int> kHotFolderFlash = {1792, 1808, 1810};
// What a test print sends the heads as it enters, before its checks: the
// head bits, the temperatures, the voltages and the head boards' set-up.
// Nothing moves.
inline const std::set<int> kTestPrintHeadSetUp = {266, 836, 1280, 1283};

class StartSourceSweep : public sample_model_test::SampleModelFixture {
protected:
    ~StartSourceSweep() override {
        if (operatorHand) operatorHand->stop();
        hot.reset();
        if (frame && frame->Road()) frame->Road()->Stop();
        frame.reset();
        queue.reset();
    }

    // The case's source.
    virtual Source source() const = 0;
    CTaskView& View() { return *frame->m_pTaskView; }

    static int Number(const boardsim::SimReceivedFrame& f) { return FrameNumber(f); }
    // Commands the board took since the last call that a refused start does
    // not send (its asks, the hot folder's flash, a test print's head set-up).
    std::vector<int> SentBeyondAsks() {
        std::vector<int> beyond;
        for (const auto& f : sim->Frames(0)) {
            const int n = Number(f);
            if (kStartAsksOnly.count(n) || (source() == Source::HotFolder && kHotFolderFlash.count(n)) ||
                (IsTestPrint(source()) && kTestPrintHeadSetUp.count(n)))
                continue;
            beyond.push_back(n);
        }
        sim->ClearFrames();
        return beyond;
    }

    // A small job of the model's colour planes at xDpi x yDpi.
    void WriteTheJob(int xDpi, int yDpi) {
        raster = sample_model_test::JobRaster{xDpi, yDpi, param->ColorNo - param->WhiteColorNo, 120, 40, 1};
        job = home.Home() + "/job.prt";
        sample_model_test::WriteJob(job, raster);
        printed = job;
    }
    int AddRow(const std::string& path) {
        EXPECT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
        return static_cast<int>(View().Tasks().size());
    }
    // A group of the job and a copy of it, printed as one by the batch print:
    // without a gap between tasks the media holds the job, one blank row
    // and the job again.
    void MakeGroup() {
        namespace fs = std::filesystem;
        const std::string copy = home.Home() + "/copy.prt";
        fs::copy_file(job, copy);
        param->TaskGap = 0;
        std::ifstream in(job, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto rows = bytes.begin() + RipFileHeader::kSize;
        std::vector<uint8_t> group(bytes.begin(), rows);
        RipFileHeader h = RipFileHeader::FromBytes(bytes.data());
        h.rows = 2 * h.rows + 1;
        h.ToBytes(group.data());
        group.insert(group.end(), rows, bytes.end());
        group.insert(group.end(), static_cast<size_t>(h.planes) * h.bytesPerRow, uint8_t{0});
        group.insert(group.end(), rows, bytes.end());
        printed = home.Home() + "/group.prt";
        std::ofstream(printed, std::ios::binary)
            .write(reinterpret_cast<const char*>(group.data()), static_cast<std::streamsize>(group.size()));
        const std::string series = param->PrinterSeries;
        param->PrinterSeries = "ZRN";  // the series whose grid merges rows
        View().UpdateSelectionMode();
        AddRow(job);
        AddRow(copy);
        View().Grid()->selectAll();
        View().MergeTasks();
        param->PrinterSeries = series;
        View().UpdateSelectionMode();
        ASSERT_TRUE(View().Tasks().back()->m_bGroup);
        groupRow = static_cast<int>(View().Tasks().size());
    }

    // The job written (at xDpi x yDpi) and its row, and what the source
    // needs before it starts: the group, the hot folder, the operator who
    // confirms a queue job's settings window.
    void Prepare(int xDpi, int yDpi) {
        WriteTheJob(xDpi, yDpi);
        param->TaskLoopCopiesNo = 1;
        param->TaskLoopMode = 0;
        param->TaskLoopAutoFeedingTakeoff = 0;
        frame->TestPrints().m_strGlyphFolder = stelmar_test::BinDir();
        frame->TestPrints().m_nRestMs = 0;
        if (source() == Source::Batch) MakeGroup();
        if (HasFatalFailure()) return;
        jobRow = AddRow(job);
        View().SelectTaskRow(jobRow);
        if (source() == Source::HotFolder) {
            hotFolder = home.Home() + "/hot";
            hot.emplace(*frame, *param, hotFolder);
        }
        if (source() == Source::QueueJob) {
            // The plug-in finds the program's window by its title.
            frame->setWindowTitle(" Stelmar for sweep");
            frame->show();
            // The operator confirms the job's settings window once it shows.
            operatorHand = std::make_unique<QTimer>();
            QObject::connect(operatorHand.get(), &QTimer::timeout, [this] {
                auto* window = frame->findChild<CRipSetDlg*>();
                if (window && window->isVisible()) window->OnOK();
            });
            operatorHand->start(20);
        }
    }

    // The source's start, as it comes.
    void Start() {
        namespace fs = std::filesystem;
        switch (source()) {
            case Source::Print:
                View().SelectTaskRow(jobRow);
                frame->OnShortcutNotify(5, 0);
                frame->OnShortcutNotify(1, 0);
                break;
            case Source::StartKey:
                View().SelectTaskRow(jobRow);
                frame->OnFrameCommand(FRAMECMD_PRINT, 0);
                break;
            case Source::HotFolder: {
                // A new file each time: the folder's file stays listed once taken.
                const std::string name = "hot" + std::to_string(++hotFiles) + ".prt";
                const std::string written = home.Home() + "/" + name;
                fs::copy_file(job, written, fs::copy_options::overwrite_existing);
                fs::last_write_time(written, fs::file_time_type::clock::now() - std::chrono::seconds(10));
                hotFile = hotFolder + "/" + name;
                fs::rename(written, hotFile);
                break;
            }
            case Source::QueueJob: {
                std::ifstream in(job, std::ios::binary);
                queue = std::make_unique<QueueClient>();
                ASSERT_TRUE(queue->Loaded());
                queue->Send({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
                break;
            }
            case Source::Loop:
                View().SelectTaskRow(jobRow);
                frame->Road()->Repeat().StartLoopPrint();
                break;
            case Source::Batch:
                View().SelectTaskRow(groupRow);
                frame->OnFrameCommand(FRAMECMD_BATCH_PRINT, 0);
                break;
            case Source::WorkbenchTest:
                PrintStepFromTheWorkbench();
                break;
            case Source::ToolbarTest:
                testPrintTaken = frame->TriggerCommand(ID_NOZZLE_CHECK);
                break;
        }
    }

    // The operator's step print: the workbench opened by the main window's
    // command, the first pass picked, the step test's button and Print in
    // the menu it opens.
    void PrintStepFromTheWorkbench() {
        QAction* command = frame->Action(ID_SHOW_CALIBRATION);
        ASSERT_NE(command, nullptr);
        command->trigger();
        auto* workbench = frame->findChild<CDialogCalibrationMuti*>();
        ASSERT_NE(workbench, nullptr);
        ASSERT_TRUE(workbench->isVisible());
        workbench->PassList()->setCurrentIndex(0);
        bool picked = false;
        // The menu runs its own loop until an item is picked or it closes.
        QTimer::singleShot(0, workbench, [&picked] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            const QList<QAction*> items = menu->actions();
            const auto print = std::find_if(items.begin(), items.end(), [](const QAction* item) {
                return item->data().toInt() == CDialogCalibrationMuti::kMenuPrint;
            });
            if (print == items.end()) {
                menu->close();
                return;
            }
            menu->setActiveAction(*print);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(menu, &enter);
            picked = true;
        });
        workbench->TestButtonAt(CDialogCalibrationMuti::kStep)->click();
        ASSERT_TRUE(picked) << "the step test's button opens its menu with Print";
    }
    // The test print passed the gate: the heads were set up for it.
    bool HeadsSetUp() {
        const std::vector<boardsim::SimReceivedFrame> frames = sim->Frames(0);
        return std::any_of(frames.begin(), frames.end(),
                           [](const auto& f) { return kTestPrintHeadSetUp.count(Number(f)) != 0; });
    }

    // Where the machine stood before a start, for a refused start to be held to.
    struct Standing {
        int32_t carriage;
        int32_t table;
        size_t historyLines;
    };
    Standing WhereItStands() { return {model->AxisPosition(0), model->AxisPosition(1), HistoryLines().size()}; }

    // The source's start, its boxes and the board's frames counted from it.
    void StartAfresh() {
        boxes.Clear();
        sim->ClearFrames();
        Start();
    }

    // A refused start moved nothing: the board took no more than a refused
    // start sends (and `alsoSent`), no pass printed, the table and the
    // carriage stand where they stood (the hot folder's flash moves the
    // carriage), no history line tells of a print; a queue job failed at the
    // queue with `reason` in its reason; a test print passed the gate.
    void ExpectRefusedMovingNothing(const Standing& stood, const std::string& reason,
                                    const std::set<int>& alsoSent = {}) {
        const auto [carriage, table, historyLines] = stood;
        if (source() == Source::WorkbenchTest) testPrintTaken = HeadsSetUp();
        std::vector<int> beyond = SentBeyondAsks();
        std::erase_if(beyond, [&](int n) { return alsoSent.count(n) != 0; });
        EXPECT_EQ(beyond, std::vector<int>{}) << "nothing moved or printed";
        EXPECT_EQ(model->PassCount(), 0u);
        EXPECT_EQ(model->AxisPosition(1), table) << "the table stays";
        if (source() != Source::HotFolder) {
            EXPECT_EQ(model->AxisPosition(0), carriage) << "the carriage stays";
        }
        EXPECT_EQ(HistoryLines().size(), historyLines) << "no history line tells of a print";
        if (source() == Source::QueueJob) {
            EXPECT_EQ(queue->Ended(), 0);
            EXPECT_NE(queue->Reason().find(reason), std::string::npos) << "the queue's reason: " << queue->Reason();
        }
        if (IsTestPrint(source())) {
            EXPECT_TRUE(testPrintTaken) << "the test print passed the gate";
        }
    }

    // Everything the start began has come to its end, the refusal's boxes
    // answered.
    bool Ended(size_t historyLines) {
        namespace fs = std::filesystem;
        if (frame->Road()->Threads().Busy() || frame->Road()->Start().StartPending()) return false;
        const uint8_t state = frame->MachineState();
        if (state != MS_READY && state != MS_AT_FLASH_POS) return false;
        switch (source()) {
            case Source::HotFolder:
                return !fs::exists(hotFile) || Shown(kStrFailedFileQuestion);
            case Source::QueueJob:
                return queue->Done();
            case Source::Loop:
                return !frame->Road()->Repeat().Running() && HistoryLines().size() >= historyLines;
            case Source::WorkbenchTest:
            case Source::ToolbarTest:
                frame->TestPrints().Join();
                return true;
            default:
                return HistoryLines().size() >= historyLines;
        }
    }
    // Where the start stands, for a wait that did not end.
    std::string Where() {
        return "; state " + std::to_string(frame->MachineState()) + ", busy " +
               std::to_string(frame->Road()->Threads().Busy()) + ", pending " +
               std::to_string(frame->Road()->Start().StartPending()) + ", queue done " +
               std::to_string(queue && queue->Done()) + ", history " + std::to_string(HistoryLines().size()) +
               ", passes " + std::to_string(model->PassCount());
    }
    bool Shown(int stringId) { return Shown(platform::LoadStringRes(stringId)); }
    bool Shown(const std::string& text) {
        const std::vector<std::string> shown = boxes.Shown();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }

    static constexpr int kStrFolderHoldsFiles = 4180;
    static constexpr int kStrFailedFileQuestion = 4181;

    std::string job;
    std::string printed;  // what the media holds once the start printed
    sample_model_test::JobRaster raster;
    int jobRow = 0;
    int groupRow = 0;
    std::string hotFolder;
    std::optional<sample_model_test::HotFolderOn> hot;
    std::string hotFile;
    int hotFiles = 0;
    std::unique_ptr<QueueClient> queue;
    std::unique_ptr<QTimer> operatorHand;
    bool testPrintTaken = false;
};

}  // namespace print_road_test
