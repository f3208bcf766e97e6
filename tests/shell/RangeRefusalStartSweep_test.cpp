// Every source of a print start on a flatbed that checks the job's length
// on its table (the Ricoh sample), through the main window on the board
// stand-in: Print, the board's start key, the hot folder, a queue job from
// the printer-driver plug-in, a loop print, a batch print, and the test
// prints of the calibration workbench and of the toolbar. Each meets a job
// the machine cannot take where it stands: the table fed near the end of
// its travel (the job starts where the table stands), a fixed Y origin too
// far out, or the carriage at the end of the X travel (the job starts where
// the carriage stands).
//
// Each start is refused before anything moves: the board hears only what
// the refusal asks (the door, the positions and the travel) and what the
// hot folder does with a file it could not print (the flash, then its
// question); no history line tells of a print, a queue job fails at the
// queue with the reason. The operator reads why, and what to change. Once
// the operator brought the table back (the Down arrow as the window takes
// it), set the origin again or brought the carriage home (the Left arrow),
// the same start prints whole and the stand-in's media equals the job.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PrintStartSweepSupport.h"
#include "SampleModelFixture.h"
#include "device/DeviceCommandCode.h"
#include "platform/StringTable.h"
#include "shell/CRipSetDlg.h"
#include "shell/CStateView.h"
#include "shell/FrameCommands.h"
#include "shell/FrameGlobals.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/RepeatPrint.h"
#include "shell/TestPrintCommands.h"
#include "ui/calibration/CDialogCalibrationMuti.h"

namespace {

namespace fs = std::filesystem;
using namespace sample_model_test;
using print_road_test::HistoryLines;
using print_road_test::PrintedWhole;
using print_road_test::QueueClient;
using print_road_test::Source;
using stelmar_test::ProcessEventsUntil;

// What the machine cannot take, and the refusal the operator reads.
enum class Misplaced {
    TableFed,      // the job starts where the table stands: 62601
    FixedYOrigin,  // the fixed Y origin leaves too little of the table: 62600
    CarriageOut,   // the job starts where the carriage stands: 62414
};

struct RangeCase {
    Source source;
    Misplaced misplaced;
};

const char* NameOf(Misplaced m) {
    switch (m) {
        case Misplaced::TableFed: return "TableFed";
        case Misplaced::FixedYOrigin: return "FixedYOrigin";
        case Misplaced::CarriageOut: return "CarriageOut";
    }
    return "";
}

int RefusalOf(Misplaced m) {
    switch (m) {
        case Misplaced::TableFed: return 62601;
        case Misplaced::FixedYOrigin: return 62600;
        case Misplaced::CarriageOut: return 62414;
    }
    return 0;
}

bool IsTestPrint(Source s) { return s == Source::WorkbenchTest || s == Source::ToolbarTest; }

// Board commands (numbers as the main unit takes them) a refused start may
// send: the door, the positions and the X travel. The status thread's own
// polls (alarms, ink, lamps, heads) go on meanwhile.
const std::set<int> kAsksOnly = {260, 269, 768, 773, 778, 1281, 1284, 1349, 1351, 1361, 1427};
// What the hot folder does after a file it could not print: the flash.
const std::set<int> kFlash = {1792, 1808, 1810};
// What a test print sends the heads as it enters, before its checks: the
// head bits, the temperatures and the head boards' set-up. Nothing moves.
const std::set<int> kHeadSetUp = {266, 836, 1283};

constexpr int kStrFailedFileQuestion = 4181;
constexpr int kRangeRefusalBoundMs = 120000;  // a bound a loaded machine's print stays inside
// How fast the stand-in's motors run a held arrow: the table's two metres
// and the carriage's three in a tenth of a second or so each way, where
// each case waited seconds at a machine's pace. A key let go late leaves
// the axis further out (the table's travel is twice its length; the
// carriage stops at its end), which the refusals take alike.
constexpr int kRangeJogMmPerSecond = 25000;

class RangeRefusalStartSweep : public SampleModelFixture, public ::testing::WithParamInterface<RangeCase> {
protected:
    ~RangeRefusalStartSweep() override {
        if (operatorHand) operatorHand->stop();
        hot.reset();
        if (frame && frame->Road()) frame->Road()->Stop();
        frame.reset();
        queue.reset();
    }

    Source source() const { return GetParam().source; }
    Misplaced misplaced() const { return GetParam().misplaced; }
    CTaskView& View() { return *frame->m_pTaskView; }

    void Key(QEvent::Type type, int key) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(frame->m_pStateView, &event);
    }
    // An arrow held until the axis came where asked, then let go.
    bool HoldArrow(int key, const std::function<bool()>& there) {
        Key(QEvent::KeyPress, key);
        const bool came = ProcessEventsUntil(there, 60000);
        Key(QEvent::KeyRelease, key);
        return came && ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 30000);
    }
    double TableMm() const { return model->AxisPosition(1) * param->GetMmPerPulseY(); }

    static int Number(const boardsim::SimReceivedFrame& f) { return FrameNumber(f); }
    // Commands the board took since the last call that a refusal does not allow.
    std::vector<int> SentBeyondAsks() {
        std::vector<int> beyond;
        for (const auto& f : sim->Frames(0)) {
            const int n = Number(f);
            if (kAsksOnly.count(n) || (source() == Source::HotFolder && kFlash.count(n)) ||
                (IsTestPrint(source()) && kHeadSetUp.count(n)))
                continue;
            beyond.push_back(n);
        }
        sim->ClearFrames();
        return beyond;
    }

    // The job of the sample's resolution and planes, small.
    void WriteTheJob() {
        const RipFileHeader h = HeaderOf(SamplePath("SampleCMYK1200.prt"));
        raster = JobRaster{h.xDpi, h.yDpi, param->ColorNo - param->WhiteColorNo, 120, 40, 1};
        job = home.Home() + "/job.prt";
        WriteJob(job, raster);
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

    void Prepare() {
        WriteTheJob();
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

    // What the operator did that the machine cannot take.
    void Misplace() {
        switch (misplaced()) {
            case Misplaced::TableFed: {
                const double mmPerPulse = param->GetMmPerPulseY();
                model->SetAxisTravel(1, static_cast<int32_t>(2 * param->MaxVerticalLength / mmPerPulse));
                for (int entry = 0; entry < static_cast<int>(model->SpeedTable(true).size()); ++entry)
                    model->SetSpeed(true, entry, kRangeJogMmPerSecond);
                ASSERT_TRUE(HoldArrow(Qt::Key_Up, [&] { return TableMm() > param->MaxVerticalLength - 5.0; }))
                    << "the Up arrow runs the table away from home; at " << TableMm() << " mm";
                break;
            }
            case Misplaced::FixedYOrigin:
                param->OriginY = 1;
                param->OriginPosY = param->MaxVerticalLength - 5.0;
                break;
            case Misplaced::CarriageOut: {
                const int32_t travel = static_cast<int32_t>(param->MaxPrintWidth / param->MmPerPulseX);
                model->SetAxisTravel(0, travel);
                model->SetSpeed(false, param->HandSpeedX, kRangeJogMmPerSecond);
                ASSERT_TRUE(HoldArrow(Qt::Key_Right, [&] { return model->AxisPosition(0) == travel; }))
                    << "the Right arrow runs the carriage to the end; at " << model->AxisPosition(0);
                break;
            }
        }
    }
    // What the operator's refusal told them to do.
    void PutBack() {
        switch (misplaced()) {
            case Misplaced::TableFed:
                ASSERT_TRUE(HoldArrow(Qt::Key_Down, [&] { return model->AxisPosition(1) == 0; }))
                    << "the Down arrow brings the table home; at " << TableMm() << " mm";
                break;
            case Misplaced::FixedYOrigin:
                param->OriginPosY = 50.0;
                break;
            case Misplaced::CarriageOut:
                ASSERT_TRUE(HoldArrow(Qt::Key_Left, [&] { return model->AxisPosition(0) == 0; }))
                    << "the Left arrow brings the carriage home; at " << model->AxisPosition(0);
                break;
        }
    }

    // The source's start, as it comes.
    void Start() {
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
        return std::any_of(frames.begin(), frames.end(), [](const auto& f) { return kHeadSetUp.count(Number(f)) != 0; });
    }

    // Everything the start began has come to its end, the refusal's boxes
    // answered.
    bool Ended(size_t historyLines) {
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
    bool Shown(int stringId) {
        const std::vector<std::string> shown = boxes.Shown();
        return std::find(shown.begin(), shown.end(), platform::LoadStringRes(stringId)) != shown.end();
    }

    std::string job;
    std::string printed;  // what the media holds once the start printed
    JobRaster raster;
    int jobRow = 0;
    int groupRow = 0;
    std::string hotFolder;
    std::optional<HotFolderOn> hot;
    std::string hotFile;
    int hotFiles = 0;
    std::unique_ptr<QueueClient> queue;
    std::unique_ptr<QTimer> operatorHand;
    bool testPrintTaken = false;
};

TEST_P(RangeRefusalStartSweep, RefusedBeforeAnythingMovesThenPrintsOnceSetRight) {
    ChooseModel("RicohGen5_CMYK2WV.ini");
    ASSERT_EQ(param->PrintVer, 5) << "checks the job's length on the table";
    ASSERT_EQ(param->OriginY, 0) << "prints from where the table stands";
    ASSERT_EQ(param->Origin, 0) << "prints from where the carriage stands";
    ASSERT_EQ(param->YMotorHandMoveDir, 0) << "the Down arrow runs the table home";
    StartStandIn();
    StartProgram();
    ASSERT_TRUE(ProcessEventsUntil([&] { return BoardSetUpSent(); }, 60000)) << "the board's set-up";
    Prepare();
    if (HasFatalFailure()) return;
    Misplace();
    if (HasFatalFailure()) return;

    const std::string refusal = platform::LoadStringRes(RefusalOf(misplaced()));
    const int32_t carriage = model->AxisPosition(0);
    const int32_t table = model->AxisPosition(1);
    const size_t lines = HistoryLines().size();
    boxes.Clear();
    sim->ClearFrames();
    Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ProcessEventsUntil([&] { return Shown(RefusalOf(misplaced())) && Ended(lines); }, kRangeRefusalBoundMs))
        << "refused with " << refusal << "; boxes: " << AllBoxes() << Where();
    // The hot folder's question at its start, had it found the file there
    // already, comes before any start.
    std::vector<std::string> shown = boxes.Shown();
    std::erase(shown, platform::LoadStringRes(kStrFolderHoldsFiles));
    EXPECT_EQ(shown.front(), refusal) << "the refusal is the first the operator reads: " << AllBoxes();
    if (source() == Source::WorkbenchTest) testPrintTaken = HeadsSetUp();
    EXPECT_EQ(SentBeyondAsks(), std::vector<int>{}) << "nothing moved or printed";
    EXPECT_EQ(model->PassCount(), 0u);
    EXPECT_EQ(model->AxisPosition(1), table) << "the table stays";
    if (source() != Source::HotFolder) {
        EXPECT_EQ(model->AxisPosition(0), carriage) << "the carriage stays";
    }
    EXPECT_EQ(HistoryLines().size(), lines) << "no history line tells of a print";
    if (source() == Source::QueueJob) {
        EXPECT_EQ(queue->Ended(), 0);
        EXPECT_NE(queue->Reason().find(refusal), std::string::npos) << "the queue's reason: " << queue->Reason();
    }
    if (IsTestPrint(source())) {
        EXPECT_TRUE(testPrintTaken) << "the test print passed the gate";
    }

    // Set right as the refusal said, the same start prints whole.
    if (source() == Source::HotFolder && fs::exists(hotFile)) fs::remove(hotFile);
    if (frame->MachineState() == MS_AT_FLASH_POS) {
        frame->OnCleanReturn();
        ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 30000));
    }
    PutBack();
    if (HasFatalFailure()) return;
    boxes.Clear();
    model->ClearPasses();
    EXPECT_EQ(boardsim::RunMediaCommand(*model, {"clear"}), "OK cleared");
    Start();
    if (HasFatalFailure()) return;
    const size_t printedLines = IsTestPrint(source()) ? lines : lines + 1;
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return HistoryLines().size() >= printedLines && model->PassCount() > 0 && Ended(printedLines); },
        kRangeRefusalBoundMs))
        << AllBoxes() << Where();
    EXPECT_TRUE(boxes.Shown().empty()) << AllBoxes();
    EXPECT_EQ(model->ShortPassCount(), 0u);
    if (IsTestPrint(source())) return;
    const std::vector<std::string> after = HistoryLines();
    ASSERT_EQ(after.size(), lines + 1);
    EXPECT_TRUE(PrintedWhole(after.back())) << after.back();
    if (source() == Source::QueueJob) {
        EXPECT_EQ(queue->Ended(), 1);
    }
    const std::string compared = boardsim::RunMediaCommand(*model, {"compare", printed});
    EXPECT_EQ(compared.rfind("OK equal", 0), 0u) << compared;
}

std::vector<RangeCase> AllRangeCases() {
    std::vector<RangeCase> cases;
    for (Misplaced m : {Misplaced::TableFed, Misplaced::CarriageOut})
        for (Source s : print_road_test::kAllSources) cases.push_back({s, m});
    // The fixed Y origin: the starts no window's button makes.
    for (Source s : {Source::HotFolder, Source::StartKey}) cases.push_back({s, Misplaced::FixedYOrigin});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SourcesByPlaces, RangeRefusalStartSweep, ::testing::ValuesIn(AllRangeCases()),
                         [](const auto& info) {
                             return std::string(print_road_test::NameOf(info.param.source)) +
                                    NameOf(info.param.misplaced);
                         });

}  // namespace
