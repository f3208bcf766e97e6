// A test print that is refused moves nothing and ends nothing. Whatever
// refuses the toolbar's nozzle check -- a head the model file leaves out of
// its head layout, a model whose output word no board takes, a pattern
// beyond the X travel or beyond the table, a glyph file missing, a print
// running, the last print's final steps -- the operator reads why, the
// board hears no move, no end of a job and no flash, and the machine is
// left ready (while a print runs, as it was). The same press on the model
// as shipped prints, parks the carriage at the end of its travel, ends the
// job and flashes, and a run stopped once the carriage went out ends so
// too: the stand-in hears each of them.

#include <QLabel>
#include <QStatusBar>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FramePrintFixture.h"
#include "HeldLampBox.h"
#include "HeldThreadBox.h"
#include "SampleModelFixture.h"
#include "shell/CStateView.h"
#include "device/FrameHex.h"
#include "platform/MessageBox.h"
#include "platform/WaitPumping.h"
#include "platform/StringTable.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintStart.h"
#include "shell/TestPrintCommands.h"

namespace {

namespace fs = std::filesystem;
using sample_model_test::EditedSampleModel;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

constexpr int kTestPrintRefusalBoundMs = 120000;  // a bound a loaded machine's test print stays inside

// Board command numbers as the main unit takes them.
constexpr int kMoveTo = 788;    // an axis to a place (byte 5 the axis, bytes 6-9 the place)
constexpr int kJobEnd = 914;    // the end of the job
constexpr int kFlashOn = 1808;  // the flash starts
constexpr int kAxisX = 0;
// What a refused test print may send: the status thread's own polls
// (alarms, ink, lamps, heads, positions) and, once the gate let it in, the
// door, the heads' set-up (their bits, voltages and boards) and the checks'
// queries (the carriage's place, the X travel). Nothing moves.
const std::set<int> kAsksOnly = {260,  266,  269,  768,  773,  778,  836, 1280,
                                 1281, 1283, 1284, 1349, 1351, 1361, 1427};

int Number(const boardsim::SimReceivedFrame& f) { return (f.bytes[2] | f.bytes[3] << 8) & 0x7FF; }
int32_t Place(const boardsim::SimReceivedFrame& f) {
    return static_cast<int32_t>(f.bytes[6] | f.bytes[7] << 8 | f.bytes[8] << 16 |
                                static_cast<uint32_t>(f.bytes[9]) << 24);
}

// The main unit's frame that sends the carriage to a place, as the board
// takes it (its first 15 bytes, before the CRC).
std::string CarriageTo(int32_t place) {
    Bytes16 frame = Hex("55 20 14 53 F0 00");
    for (int i = 0; i < 4; ++i)
        frame[static_cast<size_t>(6 + i)] = static_cast<uint8_t>(place >> (8 * i));
    return Head15(frame);
}

// What the board heard of a test print.
struct Heard {
    std::vector<int> beyondAsks;       // numbers of the frames a refusal may not send
    std::vector<int32_t> xMoves;       // the places the carriage was sent to
    std::vector<std::string> xFrames;  // their frames
    int jobEnds = 0;
    int flashes = 0;
};

Heard HeardOn(const boardsim::BoardSim& sim) {
    Heard h;
    for (const auto& f : sim.Frames(0)) {
        const int n = Number(f);
        if (!kAsksOnly.count(n)) h.beyondAsks.push_back(n);
        if (n == kMoveTo && f.bytes[5] == kAxisX) {
            h.xMoves.push_back(Place(f));
            h.xFrames.push_back(ToHex(f.bytes, 15));
        }
        h.jobEnds += n == kJobEnd;
        h.flashes += n == kFlashOn;
    }
    return h;
}

// ---- refusals of the factory and of the engine, on sample model files --------

enum class Refusal {
    HeadLeftOut,        // the model file leaves a head out of HeadArrayOrder
    WordNoBoardTakes,   // the model file's OutputBitWidth is no board's word
    BeyondTheTravel,    // the origin leaves the pattern too little of the X travel
    GlyphFileMissing,   // a glyph file the pattern reads is not there
    BeyondTheTable,     // the fixed Y origin leaves the pattern too little table
    HeadLeftOutFixedY,  // a head left out, on a model that moves to a fixed Y origin first
};

const char* NameOf(Refusal r) {
    switch (r) {
        case Refusal::HeadLeftOut:
            return "HeadLeftOut";
        case Refusal::WordNoBoardTakes:
            return "WordNoBoardTakes";
        case Refusal::BeyondTheTravel:
            return "BeyondTheTravel";
        case Refusal::GlyphFileMissing:
            return "GlyphFileMissing";
        case Refusal::BeyondTheTable:
            return "BeyondTheTable";
        case Refusal::HeadLeftOutFixedY:
            return "HeadLeftOutFixedY";
    }
    return "";
}

constexpr char kModel[] = "KM1024i_8C.ini";               // flashes and parks at the travel's end
constexpr char kLengthModel[] = "RicohGen5_CMYK2WV.ini";  // checks the job's length on its table
constexpr char kLayoutBox[] = "打印机型号的喷头排布无法打印此作业：\n";
constexpr int kStrOriginBeyondTravel = 62413;
constexpr int kStrFixedYOriginBeyondTable = 62600;
constexpr double kTravelMm = 1000;

// What the window's status field and its big state label read.
struct StateRead {
    std::string field;
    std::string label;
};

class TestPrintRefusalTest : public sample_model_test::SampleModelFixture {
protected:
    ~TestPrintRefusalTest() override {
        if (frame) frame->TestPrints().Join();
    }

    // The head layout without its last head.
    static std::string WithoutLastHead(const std::string& order) {
        return order.substr(0, order.rfind('&'));
    }

    // The program started on the model file, the board's set-up sent.
    void Start(const std::string& file) {
        ChooseModel(file.c_str());
        StartStandIn();
        if (HasFatalFailure()) return;
        // The board tells an X travel of a metre: the pattern is measured against it.
        model->SetAxisTravel(0, static_cast<int32_t>(kTravelMm / param->MmPerPulseX));
        StartProgram();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ProcessEventsUntil([&] { return BoardSetUpSent(); }, 60000))
            << "the board's set-up";
        frame->TestPrints().m_strGlyphFolder = stelmar_test::BinDir();
        frame->TestPrints().m_nRestMs = 0;
    }

    StateRead ReadState() {
        DrainUiQueue();  // the state texts posted so far
        return {frame->StateField()->text().toStdString(), frame->m_pStateView->StateText().toStdString()};
    }

    // The toolbar's nozzle check pressed, to the end of what it began. With
    // `whileBoxUp`, the refusal's box is held up and the window's state read
    // meanwhile (and what the board heard by then); a print that shows no
    // box leaves them empty.
    void PressNozzleCheck(StateRead* whileBoxUp = nullptr, Heard* heardByBox = nullptr) {
        boxes.Clear();
        sim->ClearFrames();
        model->ClearPasses();
        // The first box of the print's own thread.
        std::optional<print_road_test::HeldThreadBox> held;
        if (whileBoxUp) held.emplace();
        ASSERT_TRUE(frame->TriggerCommand(ID_NOZZLE_CHECK))
            << "the toolbar offers the nozzle check";
        if (held) {
            ASSERT_TRUE(ProcessEventsUntil(
                [&] { return held->Held() || frame->MachineState() != MS_PRINTING; }, kTestPrintRefusalBoundMs));
            if (held->Held()) {
                *whileBoxUp = ReadState();
                if (heardByBox) *heardByBox = HeardOn(*sim);
            }
            held->Release();
        }
        ASSERT_TRUE(
            ProcessEventsUntil([&] { return frame->MachineState() != MS_PRINTING; }, kTestPrintRefusalBoundMs));
        frame->TestPrints().Join();
        DrainUiQueue();  // the boxes the print posted
    }
};

class TestPrintRefusalSweep : public TestPrintRefusalTest,
                              public ::testing::WithParamInterface<Refusal> {};

TEST_P(TestPrintRefusalSweep, IsToldAndMovesNothingEndsNothingAndLeavesTheMachineReady) {
    const Refusal refusal = GetParam();
    std::vector<std::string> told;
    switch (refusal) {
        case Refusal::HeadLeftOut:
            Start(EditedSampleModel(home.Home(), kModel, "HeadArrayOrder", WithoutLastHead));
            break;
        case Refusal::WordNoBoardTakes:
            Start(EditedSampleModel(home.Home(), kModel, "OutputBitWidth", [](const std::string&) { return "40"; }));
            break;
        case Refusal::BeyondTheTravel:
            Start(kModel);
            ASSERT_EQ(param->Origin, 1) << "prints from the origin";
            param->OriginPos = kTravelMm - 40;
            told = {platform::LoadStringRes(kStrOriginBeyondTravel)};
            break;
        case Refusal::GlyphFileMissing: {
            Start(kModel);
            const std::string folder = home.Home() + "/glyphs";
            fs::create_directories(folder);
            for (const char* name : {"ZiMoCH.bin", "ZiMoCL.bin", "ZiMoCM.bin", "ZiMoCS.bin",
                                     "DiGiH.bin", "DiGiL.bin", "DiGiM.bin", "DiGiS.bin"})
                fs::copy_file(stelmar_test::BinDir() + "/" + name, folder + "/" + name);
            frame->TestPrints().m_strGlyphFolder = folder;
            told = {"无法打开文件 " + folder + "/DiGiSS.bin"};
            break;
        }
        case Refusal::BeyondTheTable:
            Start(kLengthModel);
            ASSERT_EQ(param->PrintVer, 5) << "checks the job's length on the table";
            param->OriginY = 1;
            param->OriginPosY = param->MaxVerticalLength - 5.0;
            told = {platform::LoadStringRes(kStrFixedYOriginBeyondTable)};
            break;
        case Refusal::HeadLeftOutFixedY:
            Start(EditedSampleModel(home.Home(), kLengthModel, "HeadArrayOrder", WithoutLastHead));
            ASSERT_EQ(param->PrintVer, 5) << "moves the table to a fixed Y origin before it prints";
            param->OriginY = 1;
            param->OriginPosY = 50.0;
            break;
    }
    if (HasFatalFailure()) return;
    ASSERT_EQ(param->AutoFlash, 1) << "the model flashes after a print";
    const int32_t carriage = model->AxisPosition(0);
    const int32_t table = model->AxisPosition(1);
    const StateRead before = ReadState();
    ASSERT_EQ(before.field, platform::LoadStringRes(TXT_READY));

    StateRead whileBoxUp;
    Heard heardByBox;
    PressNozzleCheck(&whileBoxUp, &heardByBox);
    if (HasFatalFailure()) return;
    if (refusal != Refusal::WordNoBoardTakes) {
        // The refused print moved nothing: the window says what the machine
        // does while the operator reads why.
        EXPECT_EQ(whileBoxUp.field, before.field) << "the status field while the box is up";
        EXPECT_EQ(whileBoxUp.label, before.label) << "the state label while the box is up";
        EXPECT_EQ(heardByBox.beyondAsks, std::vector<int>{}) << "nothing moved by the box";
    }
    const StateRead after = ReadState();
    EXPECT_EQ(after.field, platform::LoadStringRes(TXT_READY));
    EXPECT_EQ(after.label, platform::LoadStringRes(TXT_READY));
    const std::vector<std::string> shown = boxes.Shown();
    if (refusal == Refusal::HeadLeftOut || refusal == Refusal::HeadLeftOutFixedY) {
        ASSERT_EQ(shown.size(), 1u) << AllBoxes();
        EXPECT_EQ(shown.front().rfind(kLayoutBox, 0), 0u)
            << "the head layout's refusal: " << shown.front();
        // The box a file print refused for the same layout shows.
        EXPECT_EQ(boxes.Icons(), std::vector<unsigned>{platform::MB_ICONERROR})
            << "the head layout's refusal has the error icon";
    } else {
        // A word no board takes is refused by the engine's band buffers,
        // which tell the operator nothing (as for a file print).
        EXPECT_EQ(shown, told) << AllBoxes();
    }
    const Heard heard = HeardOn(*sim);
    EXPECT_EQ(heard.beyondAsks, std::vector<int>{}) << "nothing moved, printed, ended or flashed";
    EXPECT_EQ(heard.xMoves, std::vector<int32_t>{}) << "no X move";
    EXPECT_EQ(heard.jobEnds, 0) << "no end of a job";
    EXPECT_EQ(heard.flashes, 0) << "no flash";
    EXPECT_EQ(model->PassCount(), 0u);
    EXPECT_EQ(model->AxisPosition(0), carriage) << "the carriage stays";
    EXPECT_EQ(model->AxisPosition(1), table) << "the table stays";
    EXPECT_EQ(frame->MachineState(), MS_READY)
        << "ready, as a start refused before it began leaves it";
}

INSTANTIATE_TEST_SUITE_P(Refusals, TestPrintRefusalSweep,
                         ::testing::Values(Refusal::HeadLeftOut, Refusal::WordNoBoardTakes,
                                           Refusal::BeyondTheTravel, Refusal::GlyphFileMissing,
                                           Refusal::BeyondTheTable, Refusal::HeadLeftOutFixedY),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// A file print the engine refuses before its run began (the model file
// leaves a head out of its layout, or names a word no board takes) ends as
// a refused test print does: the operator reads why, the board hears no
// move, no end of a job and no flash, and the machine is ready.
TEST_F(TestPrintRefusalTest, AFilePrintRefusedBeforeItsRunMovesNothingEndsNothing) {
    for (const std::string& key : {std::string("HeadArrayOrder"), std::string("OutputBitWidth")}) {
        SCOPED_TRACE(key);
        Start(EditedSampleModel(home.Home(), kModel, key, [&](const std::string& value) {
            return key == "HeadArrayOrder" ? WithoutLastHead(value) : std::string("40");
        }));
        if (HasFatalFailure()) return;
        const int32_t carriage = model->AxisPosition(0);
        boxes.Clear();
        sim->ClearFrames();
        CTaskView& view = *frame->m_pTaskView;
        ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(sample_model_test::SamplePath("Sample.prt"), false));
        view.SelectTaskRow(static_cast<int>(view.Tasks().size()));
        frame->OnPrintStart();
        ASSERT_TRUE(ProcessEventsUntil([&] { return !frame->Road()->Threads().Running(); }, kTestPrintRefusalBoundMs));
        frame->Road()->Threads().Join();
        DrainUiQueue();  // the boxes the print posted
        if (key == "HeadArrayOrder") {
            ASSERT_EQ(boxes.Shown().size(), 1u) << AllBoxes();
            EXPECT_EQ(boxes.Shown().front().rfind(kLayoutBox, 0), 0u) << AllBoxes();
            EXPECT_EQ(boxes.Icons(), std::vector<unsigned>{platform::MB_ICONERROR});
        }
        const Heard heard = HeardOn(*sim);
        EXPECT_EQ(heard.xMoves, std::vector<int32_t>{}) << "no X move";
        EXPECT_EQ(heard.jobEnds, 0) << "no end of a job";
        EXPECT_EQ(heard.flashes, 0) << "no flash";
        EXPECT_EQ(model->PassCount(), 0u);
        EXPECT_EQ(model->AxisPosition(0), carriage) << "the carriage stays";
        EXPECT_EQ(frame->MachineState(), MS_READY);
        EXPECT_EQ(view.Tasks().back()->m_nPrintedCount, 0);
        StopProgramAndStandIn();
    }
}

// The model as shipped: the same press prints, parks the carriage at the
// end of the X travel the board tells, ends the job and starts the flash.
// The stand-in hears each of what a refused test print must not send.
TEST_F(TestPrintRefusalTest, TheModelAsShippedPrintsParksEndsAndFlashes) {
    Start(kModel);
    if (HasFatalFailure()) return;
    ASSERT_EQ(param->StayPosition, 0) << "parks at the end of the travel";
    ASSERT_EQ(param->AutoFlash, 1);
    PressNozzleCheck();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(boxes.Shown().empty()) << AllBoxes();
    EXPECT_GT(model->PassCount(), 0u) << "the pattern printed";
    const Heard heard = HeardOn(*sim);
    const int32_t travel = static_cast<int32_t>(kTravelMm / param->MmPerPulseX);
    ASSERT_FALSE(heard.xMoves.empty());
    EXPECT_EQ(heard.xFrames.back(), CarriageTo(travel)) << "parked at the end of the travel";
    EXPECT_EQ(model->AxisPosition(0), travel);
    EXPECT_GE(heard.jobEnds, 1);
    EXPECT_EQ(heard.flashes, 1);
    EXPECT_NE(frame->MachineState(), MS_READY) << "flashing";
}

// A run the engine began and could not go on with is no refusal: the
// model's speed (Speed 5) lies beyond the three speeds of the pattern's
// resolution, which the engine finds once the carriage has gone to the
// pattern's start. The board holds a job then: it is ended, and the
// machine parks and flashes as after every run.
TEST_F(TestPrintRefusalTest, ARunStoppedAfterTheCarriageMovedEndsAsEveryRun) {
    Start(EditedSampleModel(home.Home(), kModel, "Speed", [](const std::string&) { return "5"; }));
    if (HasFatalFailure()) return;
    PressNozzleCheck();
    if (HasFatalFailure()) return;
    EXPECT_EQ(model->PassCount(), 0u) << "nothing printed";
    const Heard heard = HeardOn(*sim);
    const int32_t travel = static_cast<int32_t>(kTravelMm / param->MmPerPulseX);
    // This model's carriage first goes to its red dot to find the height.
    ASSERT_GE(heard.xMoves.size(), 2u) << "to the start, then parked";
    EXPECT_NE(heard.xMoves.front(), travel) << "the pattern's start";
    EXPECT_EQ(heard.xFrames.back(), CarriageTo(travel)) << "parked at the end of the travel";
    EXPECT_GE(heard.jobEnds, 1) << "the job the board holds is ended";
    EXPECT_EQ(heard.flashes, 1);
    EXPECT_NE(frame->MachineState(), MS_READY) << "flashing";
}

// ---- refusals of the gate: a print running, the last print's final steps ------

enum class Held { Printing, FinalSteps };

class TestPrintHeldRefusal : public print_road_test::FramePrintFixture,
                             public ::testing::WithParamInterface<Held> {
protected:
    TestPrintHeldRefusal()
        : FramePrintFixture([](CGlobalParam& p) {
              // The final steps are the V3 board's lamps going down at the
              // print's end.
              p.UVLampCtrl = 1;
              p.UvLampType = 0;
              p.DataTimeoutBidi = p.DataTimeoutUnbidi = 99999999;
          }) {
        frame->TestPrints().m_strGlyphFolder = stelmar_test::BinDir();
        frame->TestPrints().m_nRestMs = 0;
    }
    ~TestPrintHeldRefusal() override {
        if (frame) frame->TestPrints().Join();
    }

    void StartFilePrint() {
        const std::string path = home.Home() + "/job.prt";
        print_road_test::WriteJobFile(path, param->ColorNo - param->WhiteColorNo, 60, 60, 720, 720);
        ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
        frame->m_pTaskView->SelectTaskRow(1);
        frame->OnPrintStart();
        ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassCount() >= 1; }, kTestPrintRefusalBoundMs));
    }
    // The toolbar's nozzle check pressed while the print holds: refused at
    // once, with the word Print gets.
    void PressAndCheck() {
        const uint8_t state = frame->MachineState();
        const int32_t carriage = model->AxisPosition(0);
        const int32_t table = model->AxisPosition(1);
        const size_t passes = model->PassCount();
        boxes.Clear();
        sim->ClearFrames();
        ASSERT_TRUE(frame->TriggerCommand(ID_NOZZLE_CHECK))
            << "the toolbar offers the nozzle check";
        frame->TestPrints().Join();
        const Heard heard = HeardOn(*sim);
        EXPECT_EQ(heard.beyondAsks, std::vector<int>{})
            << "nothing moved, printed, ended or flashed";
        EXPECT_EQ(heard.jobEnds, 0);
        EXPECT_EQ(heard.flashes, 0);
        EXPECT_EQ(model->AxisPosition(0), carriage) << "the carriage stays";
        EXPECT_EQ(model->AxisPosition(1), table) << "the table stays";
        EXPECT_EQ(model->PassCount(), passes);
        EXPECT_EQ(frame->MachineState(), state) << "as a refused Print leaves it";
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_TRUE(ProcessEventsUntil(
            [&] {
                return frame->statusBar()->currentMessage().toStdString() ==
                       PrintStart::kFinalStepsRunning;
            },
            20000))
            << "the status bar tells why: " << frame->statusBar()->currentMessage().toStdString();
    }
};

TEST_P(TestPrintHeldRefusal, IsToldAndMovesNothingEndsNothing) {
    const auto printEnded = [this] {
        const bool ended =
            ProcessEventsUntil([&] { return !frame->Road()->Threads().Busy(); }, kTestPrintRefusalBoundMs);
        frame->Road()->Threads().Join();
        return ended;
    };
    if (GetParam() == Held::Printing) {
        model->HoldPassesAfter(1);
        StartFilePrint();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return model->PassesWaiting() >= 1 && frame->MachineState() == MS_PRINTING; },
            kTestPrintRefusalBoundMs));
        PressAndCheck();
        model->ReleasePasses();
        ASSERT_TRUE(printEnded());
    } else {
        print_road_test::HeldLampBox lamp;
        StartFilePrint();
        if (HasFatalFailure()) return;
        sim->CorruptMessageCrc(1, print_road_test::kBoardLampStatus);
        ASSERT_TRUE(ProcessEventsUntil([&] { return lamp.Held(); }, kTestPrintRefusalBoundMs));
        PressAndCheck();
        lamp.Release();
        // The print thread leaves the held box before the box goes.
        ASSERT_TRUE(printEnded());
    }
}

INSTANTIATE_TEST_SUITE_P(Holds, TestPrintHeldRefusal,
                         ::testing::Values(Held::Printing, Held::FinalSteps), [](const auto& info) {
                             return std::string(info.param == Held::Printing
                                                    ? "WhileAPrintRuns"
                                                    : "DuringTheFinalSteps");
                         });

}  // namespace
