// Every sample printer model prints the sample jobs from its defaults through
// the main window's own road: the model chosen in the program folder as
// shipped, the board stand-in playing that model's machine (its cards or its
// USB board, its pass columns, its heads' calibration and feed), the job
// opened as File > Open adds it, its row selected and Print pressed. The job
// checks, the machine's preparation and the print thread all run; the media
// the stand-in rebuilds equals the file: the sample job of the model's
// colour planes (six or four) and a two-bit job. A sample dropped into the
// hot folder prints as the one opened does.

#include <QApplication>
#include <QKeyEvent>
#include <QTableWidget>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "SampleModelFixture.h"
#include "TestPaths.h"
#include "platform/StringTable.h"
#include "shell/FrameGlobals.h"
#include "shell/HotFolder.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/CStateView.h"
#include "shell/StoreWriteWatch.h"
#include "tasks/PrintModeChoice.h"

namespace {

using namespace sample_model_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

// Each sample model and the sample job beside the program that suits it:
// the model's colour planes (six or four) at a resolution of its print modes
// (the KM heads print 720 lines an inch, the Kyocera heads 600, the Polaris
// heads 400, the Ricoh heads 1200).
struct SampleModel {
    const char* model;
    const char* sample;
};

constexpr SampleModel kSampleModels[] = {
    {"KM1024i_8C.ini", "Sample.prt"},
    {"KM1024i_6C2W_VerOffset.ini", "Sample.prt"},
    {"KM1024i_6C2W_WhiteBehind.ini", "Sample.prt"},
    {"KM512_UVUSB.ini", "Sample.prt"},
    {"KyoceraKJ4A_CMYK.ini", "SampleCMYK600.prt"},
    {"Polaris512_4G_CMYK.ini", "SampleCMYK400.prt"},
    {"Polaris512_CMYK4G.ini", "SampleCMYK400.prt"},
    {"Polaris512_CMYKW.ini", "SampleCMYK400.prt"},
    {"Polaris512_V4_CMYKW.ini", "SampleCMYK400.prt"},
    {"RicohGen5_CMYK2WV.ini", "SampleCMYK1200.prt"},
};

void PrintTo(const SampleModel& m, std::ostream* out) { *out << m.model << " with " << m.sample; }

// The sample suited to a model, from the table.
const char* SampleFor(const std::string& model) {
    for (const SampleModel& m : kSampleModels)
        if (model == m.model) return m.sample;
    return "";
}

class SampleModelsPrint : public SampleModelFixture,
                          public ::testing::WithParamInterface<SampleModel> {};

TEST_P(SampleModelsPrint, TheSampleJobAndATwoBitJobPrintFromTheMainWindow) {
    ChooseModel(GetParam().model);
    const int colours = param->ColorNo - param->WhiteColorNo;
    ASSERT_TRUE(colours == 6 || colours == 4) << colours << " colour channels";
    const std::string sample = SamplePath(GetParam().sample);
    const RipFileHeader h = HeaderOf(sample);
    ASSERT_EQ(h.planes, colours) << sample;
    ASSERT_GE(param->FindPrintModeByResolution(h.xDpi, h.yDpi), 0)
        << sample << ": " << h.xDpi << " x " << h.yDpi << " dpi is no print mode's resolution";
    StartStandIn();
    StartProgram();
    // The print's threads change the store (the calibration tables of the
    // job's dot size, the feather lines in use) while the status thread
    // copies and saves it: only under the lock, as the window's own writes.
    stelmar_test::StoreWriteWatch watch;

    const std::string one = PrintFromTheWindow(sample);
    EXPECT_EQ(one.rfind("OK equal", 0), 0u) << one;

    // A two-bit job of the sample's resolution.
    const std::string path = home.Home() + "/twobit.prt";
    WriteTwoBitJob(path, colours, 200, 24, h.xDpi);
    const std::string two = PrintFromTheWindow(path);
    EXPECT_EQ(two.rfind("OK equal", 0), 0u) << two;

    EXPECT_EQ(watch.FaultText(), "");
    EXPECT_GT(watch.Scopes(), 0);
}

// The sample models: on the PCIe card, on the two cards (whose passes, printed
// from the carriage at home, carry the blank run from home to the picture),
// on the USB board of the frame protocol and on the older USB board (whose
// carriage print speed picks the heads' horizontal calibration, as on the
// cards).
INSTANTIATE_TEST_SUITE_P(Models, SampleModelsPrint,
                         ::testing::ValuesIn(kSampleModels),
                         [](const ::testing::TestParamInfo<SampleModel>& info) {
                             return ModelName(info.param.model);
                         });

// A sample model whose file an operator changed to heads of 128 nozzles, the
// fewest the head tables hold, prints from the main window as shipped ones
// do: the stand-in plays the changed file's machine and the media it
// rebuilds equals the job, one bit a dot and two. Heads that take that count
// in order only: a Polaris 512 or Kyocera KJ4A head's nozzle order fills
// slots 128 nozzles do not make, and the program refuses such a layout.
class SmallHeadModelsPrint : public SampleModelFixture,
                             public ::testing::WithParamInterface<SampleModel> {
protected:
    // The model file in the program folder with its heads' nozzle count
    // changed, as an operator edits it.
    void ChangeHeadNozzles(const std::string& file, int nozzles) {
        const std::string path = home.Home() + "/cfg/" + file;
        std::ifstream in(path, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        in.close();
        const std::string key = "\nHeadHoleNo=";
        const std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << file;
        const std::size_t from = at + key.size();
        text.replace(from, text.find_first_of("\r\n", from) - from, std::to_string(nozzles));
        // The feathering goes with the heads: lines the new heads can hold
        // (at most half their rows), as the engineer sets them beside the count.
        const std::string feather = "\nFeatherLinesList=";
        const std::size_t f = text.find(feather);
        ASSERT_NE(f, std::string::npos) << file;
        const std::size_t fFrom = f + feather.size();
        const std::string lines = std::to_string(nozzles / 2);
        text.replace(fFrom, text.find_first_of("\r\n", fFrom) - fFrom, "0," + lines + "," + lines);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
};

TEST_P(SmallHeadModelsPrint, AJobAndATwoBitJobPrintFromTheMainWindow) {
    ChangeHeadNozzles(GetParam().model, 128);
    ChooseModel(GetParam().model);
    ASSERT_EQ(param->HeadHoleNo, 128);
    const int colours = param->ColorNo - param->WhiteColorNo;
    const RipFileHeader h = HeaderOf(SamplePath(GetParam().sample));
    ASSERT_EQ(h.planes, colours);
    ASSERT_GE(param->FindPrintModeByResolution(h.xDpi, h.yDpi), 0);
    StartStandIn();
    StartProgram();

    // Rows enough that every head of the layout prints some of them after
    // the heads' vertical offsets, over passes of a few rows each.
    const std::string path = home.Home() + "/small.prt";
    WriteJob(path, JobRaster{h.xDpi, h.yDpi, colours, 520, 32, 1});
    const std::string one = PrintFromTheWindow(path);
    EXPECT_EQ(one.rfind("OK equal", 0), 0u) << one;

    const std::string twoBit = home.Home() + "/twobit.prt";
    WriteJob(twoBit, JobRaster{h.xDpi, h.yDpi, colours, 520, 24, 2});
    const std::string two = PrintFromTheWindow(twoBit);
    EXPECT_EQ(two.rfind("OK equal", 0), 0u) << two;
}

// On the PCIe card, on the two cards, on the USB board of the frame
// protocol and on the older USB board (whose layouts lay a 128-nozzle
// head's nozzles over two slots of a column).
INSTANTIATE_TEST_SUITE_P(Models, SmallHeadModelsPrint,
                         ::testing::Values(kSampleModels[0], kSampleModels[1], kSampleModels[2],
                                           kSampleModels[3], kSampleModels[9]),
                         [](const ::testing::TestParamInfo<SampleModel>& info) {
                             return ModelName(info.param.model);
                         });

// A job ripped at a resolution that none of the model's print modes has is
// given the model's own print mode when it is opened; printed so, its dots
// would land at the wrong size. Print refuses it, says which resolutions
// differ and which the printer offers, and sends nothing to the board.
using ResolutionMismatch = SampleModelFixture;

// A job no print mode of the model prints at its size: the refusal says so,
// with the resolutions to rip it at, and asks for no other mode (none would do).
TEST_F(ResolutionMismatch, AJobNoModePrintsIsRefusedWithTheResolutionsToRipItAt) {
    ChooseModel("KyoceraKJ4A_CMYK.ini");
    ASSERT_EQ(param->FindPrintModeByResolution(720, 720), -1);
    StartStandIn();
    StartProgram();
    EXPECT_EQ(boardsim::RunMediaCommand(*model, {"clear"}), "OK cleared");
    CTaskView& view = *frame->m_pTaskView;
    ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(SamplePath("SampleCMYK.prt"), false));
    ASSERT_EQ(view.Tasks().size(), 1u);
    view.SelectTaskRow(1);
    TaskItem* task = view.Tasks()[0].get();
    EXPECT_EQ(task->m_nPrintXDpi, 600);
    EXPECT_EQ(task->m_nPrintYDpi, 1200);
    frame->OnPrintStart();
    EXPECT_FALSE(frame->Road()->Threads().Running());
    ASSERT_EQ(boxes.Shown().size(), 1u) << AllBoxes();
    const std::string text = boxes.Shown().front();
    EXPECT_NE(text.find("（720 * 720）"), std::string::npos) << text;
    EXPECT_EQ(text.find("请选择"), std::string::npos) << text;
    EXPECT_NE(text.find("600 * 600, 600 * 1200, 1200 * 1200, 1200 * 1800。"), std::string::npos)
        << text;
    EXPECT_EQ(task->m_nPrintedCount, 0);
    EXPECT_EQ(model->PassCount(), 0u);
}

// A print mode whose lines the heads cannot lay at its own pitch: the
// two-card model's heads lay 1200 lines an inch, and its first mode names
// 600. Its rows would land at the heads' pitch, the job at half its height,
// and the history would count it printed. Print refuses it, naming the
// mode's resolution, the heads' lines and the resolutions that print at
// their size, and sends nothing to the board.
TEST_F(ResolutionMismatch, AModeWhoseLinesTheHeadsCannotLayIsRefusedWithTheReason) {
    ChooseModel("RicohGen5_CMYK2WV.ini");
    ASSERT_EQ(param->PrinterResolution, 1200);
    ASSERT_EQ(param->FindPrintModeByResolution(600, 600), 0);
    StartStandIn();
    StartProgram();
    const std::string path = home.Home() + "/half.prt";
    WriteJob(path, JobRaster{600, 600, param->ColorNo - param->WhiteColorNo, 64, 16, 1});
    EXPECT_EQ(PrintFromTheWindow(path).rfind("refused: ", 0), 0u);
    ASSERT_EQ(boxes.Shown().size(), 1u) << AllBoxes();
    const std::string text = boxes.Shown().front();
    EXPECT_NE(text.find("（600 * 600）"), std::string::npos) << text;
    EXPECT_NE(text.find("1200"), std::string::npos) << text;
    EXPECT_NE(text.find("600 * 1200, 900 * 1200, 1200 * 1200, 1200 * 2400。"), std::string::npos) << text;
    EXPECT_EQ(frame->m_pTaskView->Tasks().back()->m_nPrintedCount, 0);
    EXPECT_EQ(model->PassCount(), 0u);
}

// The print queue rasterises a page at the PPD's default resolution when the
// job names none: the default model has a print mode of that resolution,
// which its heads lay at their pitch, so such a page prints at its size.
TEST(QueueDefaults, ThePpdsDefaultResolutionIsOneTheDefaultModelPrints) {
    std::ifstream ppd(std::string(stelmar_test::BinDir()) + "/cups/stelmar.ppd");
    ASSERT_TRUE(ppd.is_open());
    int dpi = 0;
    for (std::string line; std::getline(ppd, line);)
        if (line.rfind("*DefaultResolution:", 0) == 0) dpi = std::atoi(line.c_str() + 19);
    ASSERT_GT(dpi, 0);
    stelmar_test::ShellTestHome home;
    CGlobalParam& p = *CGlobalParam::GetInstance();
    const int mode = p.FindPrintModeByResolution(dpi, dpi);
    EXPECT_GE(mode, 0) << dpi << " dpi is none of " << p.PrinterIni << "'s print modes";
    EXPECT_EQ(dpi % p.PrinterResolution, 0) << "the heads lay " << p.PrinterResolution << " lines an inch";
}

// The two-card model prints from where its carriage stands, at home when the
// program has just started: the run-up before the picture begins exactly at
// home (the sensor lies a run-up beyond the heads), which the X range check
// takes as inside the travel. The sample job prints whole from the main
// window, the passes' line commands on both cards (the table above compares
// its media).
using TwoCardSampleModel = SampleModelFixture;

TEST_F(TwoCardSampleModel, PrintsTheSampleJobFromTheCarriageAtHome) {
    ChooseModel("RicohGen5_CMYK2WV.ini");
    ASSERT_EQ(param->OutputCardNum, 2);
    ASSERT_EQ(param->Origin, 0) << "prints from where the carriage stands";
    ASSERT_EQ(param->SensorToUvDist, param->HeadToSensorDist + param->MaxAccDist);
    StartStandIn();
    model->SetKeepPassData(false);  // nothing is compared
    StartProgram();
    EXPECT_EQ(model->AxisPosition(0), 0) << "the carriage at home";
    EXPECT_EQ(PrintFromTheWindow(SamplePath("SampleCMYK1200.prt"), false), "printed");
    bool bothCards = false;
    for (const boardsim::SimPass& pass : model->Passes())
        bothCards = bothCards || (pass.onCard[0] && pass.onCard[1]);
    EXPECT_TRUE(bothCards) << "the passes' line commands reached both cards";
}

}  // namespace

namespace {

// The models that print from where the carriage stands: a print ends with
// the carriage back at home (their waiting place after a print) and at the
// flash position, and the next job from the main window starts from there.
// Two jobs back to back both print: the first print does not leave the
// carriage at the far end of its travel, from where no job fits.
class CarriageStartModels : public SampleModelFixture,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(CarriageStartModels, TwoJobsBackToBackPrintFromTheMainWindow) {
    ChooseModel(GetParam());
    ASSERT_EQ(param->Origin, 0) << "prints from where the carriage stands";
    const int colours = param->ColorNo - param->WhiteColorNo;
    StartStandIn();
    model->SetKeepPassData(false);  // nothing is compared
    StartProgram();
    const std::string path = home.Home() + "/twobit.prt";
    WriteTwoBitJob(path, colours, 200, 24, HeaderOf(SamplePath(SampleFor(GetParam()))).xDpi);
    EXPECT_EQ(PrintFromTheWindow(path, false), "printed");
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_AT_FLASH_POS; }, 30000))
        << "the first print ends at the flash position; state " << int(frame->MachineState());
    EXPECT_EQ(PrintFromTheWindow(path, false), "printed");
}

// Where a job of those models started: the last X move (command 788 on
// axis 0, pulses) the stand-in took before the job's start (command 912);
// nothing when it took none. The frames are then forgotten.
std::optional<int32_t> JobStartMove(boardsim::BoardSim& sim) {
    std::optional<int32_t> last;
    std::optional<int32_t> start;
    for (const boardsim::SimReceivedFrame& f : sim.Frames(0)) {
        const int number = (f.bytes[2] | f.bytes[3] << 8) & 0x7FF;
        if (number == 912 && !start) start = last;
        if (number != 788 || f.bytes[5] != 0) continue;
        last = static_cast<int32_t>(static_cast<uint32_t>(f.bytes[6]) | f.bytes[7] << 8 | f.bytes[8] << 16 |
                                    static_cast<uint32_t>(f.bytes[9]) << 24);
    }
    sim.ClearFrames();
    return start;
}

// A job printed with the carriage held out to the right, and the next one
// after that print took the carriage back (home, where these models wait):
// each starts from where the board answered the carriage stands at its own
// start, home (0) as much as any other place. The two starts lie exactly
// the carriage's way between them apart.
TEST_P(CarriageStartModels, EachJobStartsWhereTheBoardSaysTheCarriageStandsHomeIncluded) {
    ChooseModel(GetParam());
    ASSERT_EQ(param->Origin, 0) << "prints from where the carriage stands";
    StartStandIn();
    model->SetKeepPassData(false);  // nothing is compared
    StartProgram();
    const std::string path = home.Home() + "/job.prt";
    const RipFileHeader sample = HeaderOf(SamplePath(SampleFor(GetParam())));
    WriteJob(path, JobRaster{sample.xDpi, sample.yDpi, param->ColorNo - param->WhiteColorNo, 64, 16, 1});

    // The Right arrow held until the carriage is some 200 mm out.
    model->SetSpeed(false, param->HandSpeedX, 500);
    const int32_t wanted = static_cast<int32_t>(200.0 / param->MmPerPulseX);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(frame->m_pStateView, &press);
    const bool out = ProcessEventsUntil([&] { return model->AxisPosition(0) >= wanted; }, 60000);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(frame->m_pStateView, &release);
    ASSERT_TRUE(out) << "the Right arrow runs the carriage out; at " << model->AxisPosition(0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 30000));
    const int32_t first = model->AxisPosition(0);
    sim->ClearFrames();

    ASSERT_EQ(PrintFromTheWindow(path, false), "printed");
    const std::optional<int32_t> firstStart = JobStartMove(*sim);
    ASSERT_TRUE(firstStart) << "the job moved the carriage to its start";
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_AT_FLASH_POS; }, 30000));
    const int32_t second = model->AxisPosition(0);
    EXPECT_EQ(second, 0) << "the print took the carriage home";

    ASSERT_EQ(PrintFromTheWindow(path, false), "printed");
    const std::optional<int32_t> secondStart = JobStartMove(*sim);
    ASSERT_TRUE(secondStart) << "the job moved the carriage to its start";
    EXPECT_EQ(*secondStart - *firstStart, second - first)
        << "the first job started at " << *firstStart << " with the carriage at " << first
        << ", the second at " << *secondStart << " with the carriage at " << second;
}

INSTANTIATE_TEST_SUITE_P(Models, CarriageStartModels,
                         ::testing::Values("KyoceraKJ4A_CMYK.ini", "Polaris512_CMYKW.ini",
                                           "RicohGen5_CMYK2WV.ini"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace

namespace {

// A model switch on the same board: the default model prints (from its
// fixed origin at 400 mm) and waits at the far end of the travel, and the
// program, closed and started again on a model that prints from where the
// carriage stands, refuses the sample job and the toolbar's nozzle check
// there (the board keeps its carriage where the last model left it). The
// operator holds the Left arrow: the carriage runs home at the hand speed
// (the board's speed table, made fast here), and the nozzle check and the
// model's sample print, the sample whole, without the stand-in restarted.
constexpr int kStrWidthFromCarriage = 62414;  // the job does not fit where the carriage stands
// How fast the stand-in's motors run a held arrow: the carriage and the
// table come home (or the table out) in a fraction of a second, where each
// case waited seconds at a machine's pace. The axes stop at their ends
// however late the key is let go.
constexpr int kSampleJogMmPerSecond = 25000;

class ModelSwitchCarriage : public SampleModelFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void Key(QEvent::Type type, int key) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(frame->m_pStateView, &event);
    }
    // The toolbar's nozzle check; true once it printed its pattern.
    bool NozzleCheckPrints() {
        frame->TestPrints().m_strGlyphFolder = stelmar_test::BinDir();
        frame->TestPrints().m_nRestMs = 0;
        const std::size_t before = model->PassCount();
        if (!frame->TriggerCommand(ID_NOZZLE_CHECK)) return false;
        ProcessEventsUntil([&] { return frame->MachineState() != MS_PRINTING; }, 120000);
        frame->TestPrints().Join();
        ProcessEventsUntil(
            [&] { return frame->MachineState() == MS_READY || frame->MachineState() == MS_AT_FLASH_POS; }, 30000);
        DrainUiQueue();  // the boxes the print posted
        return model->PassCount() > before;
    }
};

TEST_P(ModelSwitchCarriage, TheNextModelPrintsOnceTheCarriageIsJoggedHome) {
    ChooseModel("KM1024i_8C.ini");
    ASSERT_EQ(param->Origin, 1);
    ASSERT_EQ(param->StayPosition, 0) << "waits at the far end of the travel after a print";
    StartStandIn();
    model->SetKeepPassData(false);  // nothing of it is compared
    StartProgram();
    ASSERT_EQ(PrintFromTheWindow(SamplePath("Sample.prt"), false), "printed");
    const int32_t farEnd = model->AxisPosition(0);
    EXPECT_GT(farEnd, 0) << "the carriage waits at the far end";
    // The operator brings the machine back from flashing and closes the program.
    frame->OnCleanReturn();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 30000));
    ASSERT_TRUE(frame->close());
    frame.reset();

    // The program started again on the other model; the stand-in plays it
    // as its program follows the folder (the model's cards and columns).
    ChooseModel(GetParam());
    ASSERT_EQ(param->Origin, 0) << "prints from where the carriage stands";
    const boardsim::SimMachine machine = boardsim::SimProgramMachine::Of(*param);
    sim->ServeCards(machine.cards);
    model->ApplyMachine(machine);
    model->SetKeepPassData(true);
    StartProgram();
    EXPECT_EQ(model->AxisPosition(0), farEnd) << "the board keeps its carriage where it was";
    const std::string sample = SamplePath(SampleFor(GetParam()));
    const std::string refused = PrintFromTheWindow(sample, false);
    EXPECT_NE(refused.find(platform::LoadStringRes(kStrWidthFromCarriage)), std::string::npos) << refused;
    EXPECT_FALSE(NozzleCheckPrints()) << "the nozzle check does not fit there either";
    EXPECT_EQ(model->PassCount(), 0u);
    boxes.Clear();

    model->SetSpeed(false, param->HandSpeedX, kSampleJogMmPerSecond);
    Key(QEvent::KeyPress, Qt::Key_Left);
    const bool home = ProcessEventsUntil([&] { return model->AxisPosition(0) == 0; }, 60000);
    Key(QEvent::KeyRelease, Qt::Key_Left);
    ASSERT_TRUE(home) << "the carriage ran home while the Left arrow was held; at "
                      << model->AxisPosition(0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 30000));

    EXPECT_TRUE(NozzleCheckPrints()) << AllBoxes();
    boxes.Clear();
    const std::string printed = PrintFromTheWindow(sample);
    EXPECT_EQ(printed.rfind("OK equal", 0), 0u) << printed;
}

// A flatbed that prints from where its table stands on the Y axis (the
// Ricoh sample): a table fed past what the job's length leaves of the
// travel (by the last model's prints, or a jog away from home held)
// refuses the job with its length, and says how to bring the table back; a
// jog home held does, and the sample prints whole. The sample's Y motor
// runs home on the Down arrow (`YMotorHandMoveDir` 0).
constexpr int kStrLengthFromTable = 62601;

TEST_F(ModelSwitchCarriage, AJobTooLongForWhereTheTableStandsSaysToBringTheTableBack) {
    ChooseModel("RicohGen5_CMYK2WV.ini");
    ASSERT_EQ(param->PrintVer, 5) << "checks the job's length on the table";
    ASSERT_EQ(param->OriginY, 0) << "prints from where the table stands";
    StartStandIn();
    StartProgram();
    const double mmPerPulse = param->GetMmPerPulseY();
    ASSERT_GT(mmPerPulse, 0.0);
    model->SetAxisTravel(1, static_cast<int32_t>(2 * param->MaxVerticalLength / mmPerPulse));
    ASSERT_EQ(param->YMotorHandMoveDir, 0);
    for (int entry = 0; entry < static_cast<int>(model->SpeedTable(true).size()); ++entry)
        model->SetSpeed(true, entry, kSampleJogMmPerSecond);
    const auto tableMm = [&] { return model->AxisPosition(1) * mmPerPulse; };
    Key(QEvent::KeyPress, Qt::Key_Up);
    const bool fed = ProcessEventsUntil([&] { return tableMm() > param->MaxVerticalLength - 5.0; }, 60000);
    Key(QEvent::KeyRelease, Qt::Key_Up);
    ASSERT_TRUE(fed) << "the Up arrow runs the table away from home; at " << tableMm() << " mm";
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 30000));

    const std::string sample = SamplePath("SampleCMYK1200.prt");
    const std::string refused = PrintFromTheWindow(sample, false);
    EXPECT_NE(refused.find(platform::LoadStringRes(kStrLengthFromTable)), std::string::npos) << refused;
    EXPECT_EQ(model->PassCount(), 0u);
    boxes.Clear();

    Key(QEvent::KeyPress, Qt::Key_Down);
    const bool back = ProcessEventsUntil([&] { return model->AxisPosition(1) == 0; }, 60000);
    Key(QEvent::KeyRelease, Qt::Key_Down);
    ASSERT_TRUE(back) << "the Down arrow brings the table home; at " << tableMm() << " mm";
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 30000));
    const std::string printed = PrintFromTheWindow(sample);
    EXPECT_EQ(printed.rfind("OK equal", 0), 0u) << printed;
}

INSTANTIATE_TEST_SUITE_P(Models, ModelSwitchCarriage,
                         ::testing::Values("RicohGen5_CMYK2WV.ini", "KyoceraKJ4A_CMYK.ini"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return ModelName(info.param);
                         });

}  // namespace

namespace {

namespace fs = std::filesystem;

// The default model as shipped keeps its "720x1440 4PASS" print mode in the
// store. The sample job, ripped at 720 x 720, dropped whole into the hot
// folder, is given the mode its resolution prints in, as File > Open gives
// it: it prints whole with no box (neither a refusal nor the question about
// deleting the file), its file goes, and the media the stand-in rebuilt
// equals the sample.
using HotFolderSample = SampleModelFixture;


TEST_F(HotFolderSample, TheSampleDroppedIntoTheHotFolderPrintsOnTheDefaultModelAsShipped) {
    ChooseModel("KM1024i_8C.ini");
    const std::string sample = SamplePath("Sample.prt");
    const RipFileHeader h = HeaderOf(sample);
    ASSERT_EQ(h.xDpi, 720);
    ASSERT_EQ(h.yDpi, 720);
    int storeX = 0, storeY = 0;
    ASSERT_TRUE(PrintModeChoice::ModeResolution(*param, param->PrintTypeID, storeX, storeY));
    ASSERT_NE(storeY, h.yDpi) << "the store's print mode as shipped is not the sample's";
    const int storeMode = param->PrintTypeID;
    StartStandIn();
    StartProgram();
    EXPECT_EQ(boardsim::RunMediaCommand(*model, {"clear"}), "OK cleared");
    const uint64_t before = frame->Road()->Threads().PrintsRun();
    const HotFolderOn hot(*frame, *param, home.Home() + "/hot");

    // Written elsewhere a while ago, moved into the folder whole.
    const std::string written = home.Home() + "/Sample.prt";
    fs::copy_file(sample, written);
    fs::last_write_time(written, fs::file_time_type::clock::now() - std::chrono::seconds(10));
    const std::string dropped = home.Home() + "/hot/Sample.prt";
    fs::rename(written, dropped);

    const std::string startQuestion = platform::LoadStringRes(kStrFolderHoldsFiles);
    const auto otherBox = [&] {
        for (const std::string& text : boxes.Shown())
            if (text != startQuestion) return true;
        return false;
    };
    // A refusal ends the wait at once: the folder would hold the file for good.
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            return otherBox() || (frame->Road()->Threads().PrintsRun() > before &&
                                  !frame->Road()->Threads().Running() && !fs::exists(dropped));
        },
        300000))  // a bound a loaded machine's print stays inside
        << AllBoxes();
    frame->Road()->Threads().Join();
    DrainUiQueue();  // the boxes the print posted
    EXPECT_TRUE(frame->Road()->Threads().LastOutcome().printedWhole);
    // At most the hot folder's question at its start, had it found the file
    // there already: no refusal, no question about deleting the file.
    EXPECT_FALSE(otherBox()) << AllBoxes();
    EXPECT_EQ(param->PrintTypeID, storeMode) << "the store's print mode stays as it was";
    const std::string compared = boardsim::RunMediaCommand(*model, {"compare", sample});
    EXPECT_EQ(compared.rfind("OK equal", 0), 0u) << compared;
}

}  // namespace
