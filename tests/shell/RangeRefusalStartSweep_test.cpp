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

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "StartSourceSweep.h"
#include "platform/StringTable.h"
#include "shell/CStateView.h"

namespace {

namespace fs = std::filesystem;
using namespace sample_model_test;
using print_road_test::HistoryLines;
using print_road_test::IsTestPrint;
using print_road_test::PrintedWhole;
using print_road_test::Source;
using print_road_test::StartSourceSweep;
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

constexpr int kRangeRefusalBoundMs = 120000;  // a bound a loaded machine's print stays inside
// How fast the stand-in's motors run a held arrow: the table's two metres
// and the carriage's three in a tenth of a second or so each way, where
// each case waited seconds at a machine's pace. A key let go late leaves
// the axis further out (the table's travel is twice its length; the
// carriage stops at its end), which the refusals take alike.
constexpr int kRangeJogMmPerSecond = 25000;

class RangeRefusalStartSweep : public StartSourceSweep, public ::testing::WithParamInterface<RangeCase> {
protected:
    Source source() const override { return GetParam().source; }
    Misplaced misplaced() const { return GetParam().misplaced; }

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

    // The job of the sample's resolution and planes, small.
    void Prepare() {
        const RipFileHeader h = HeaderOf(SamplePath("SampleCMYK1200.prt"));
        StartSourceSweep::Prepare(h.xDpi, h.yDpi);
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
    const Standing stood = WhereItStands();
    const size_t lines = stood.historyLines;
    StartAfresh();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ProcessEventsUntil([&] { return Shown(RefusalOf(misplaced())) && Ended(lines); }, kRangeRefusalBoundMs))
        << "refused with " << refusal << "; boxes: " << AllBoxes() << Where();
    // The hot folder's question at its start, had it found the file there
    // already, comes before any start.
    std::vector<std::string> shown = boxes.Shown();
    std::erase(shown, platform::LoadStringRes(kStrFolderHoldsFiles));
    EXPECT_EQ(shown.front(), refusal) << "the refusal is the first the operator reads: " << AllBoxes();
    ExpectRefusedMovingNothing(stood, refusal);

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
