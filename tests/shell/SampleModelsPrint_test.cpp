// Every sample printer model prints the sample jobs from its defaults through
// the main window's own road: the model chosen in the program folder as
// shipped, the board stand-in playing that model's machine (its cards or its
// USB board, its pass columns, its heads' calibration and feed), the job
// opened as File > Open adds it, its row selected and Print pressed. The job
// checks, the machine's preparation and the print thread all run; the media
// the stand-in rebuilds equals the file: the sample job of the model's
// colour planes (six or four) and a two-bit job.

#include <QTableWidget>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MachineTestSupport.h"
#include "PrintRoadTestSupport.h"
#include "ShellTestHome.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/media/SimMediaCommands.h"
#include "boardsim/media/SimProgramMachine.h"
#include "engine/mask/MaskConfigSet.h"
#include "engine/load/RipFileHeader.h"
#include "platform/Clock.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadGlobals.h"
#include "shell/PrintThreads.h"

namespace {

using print_road_test::Boxes;
using stelmar_test::ProcessEventsUntil;

// A job of two bits a dot: every plane random dots away from the edges (the
// heads' stagger margins stay blank).
void WriteTwoBitJob(const std::string& path, int planes, int rows, int bytesPerRow, int dpi) {
    RipFileHeader h;
    h.xDpi = dpi;
    h.yDpi = dpi;
    h.bytesPerRow = bytesPerRow;
    h.rows = rows;
    h.usedWidth = bytesPerRow * 8 / 2;
    h.planes = planes;
    h.bitsPerDot = 2;
    uint8_t head[RipFileHeader::kSize] = {};
    h.ToBytes(head);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    std::vector<char> line(static_cast<std::size_t>(planes) * bytesPerRow);
    uint32_t seed = 12345;
    for (int y = 0; y < rows; ++y) {
        std::fill(line.begin(), line.end(), 0);
        for (int p = 0; p < planes; ++p)
            for (int b = 2; b < bytesPerRow - 2; ++b) {
                seed = seed * 1103515245u + 12345u;
                if ((seed >> 16) % 5 == 0)
                    line[static_cast<std::size_t>(p) * bytesPerRow + b] = static_cast<char>(seed >> 8);
            }
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

class SampleModelFixture : public ::testing::Test {
protected:
    SampleModelFixture() {
        ResetProcessState();
        ResetPrintRoadGlobals();
        MaskConfigSet::DestroyInstance();
    }
    // The model chosen as the system settings choose one; the program then
    // starts with it.
    void ChooseModel(const char* file) {
        CGlobalParam& chosen = *CGlobalParam::GetInstance();
        chosen.PrinterIni = file;
        chosen.Printer = 0;
        chosen.SaveSystemParam();
        CGlobalParam::DestroyInstance();
        param = CGlobalParam::GetInstance();
    }
    ~SampleModelFixture() override {
        frame.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
        MaskConfigSet::DestroyInstance();
        ResetProcessState();
        ResetPrintRoadGlobals();
        g_bPrintAborted = 0;
    }

    // The stand-in as its program plays the model of the folder: the board
    // the model names, the cards it has, its pass columns.
    void StartStandIn() {
        const CGlobalParam& p = *param;
        boardsim::SimMachine machine = boardsim::SimProgramMachine::Of(p);
        boardsim::BoardSimOptions options;
        options.deviceFolder = home.DeviceFolder();
        if (p.OutputInterface == "UV_USB" || p.OutputInterface == "UV_USB_V3") {
            options.usb = p.OutputInterface == "UV_USB" ? boardsim::SimUsbProtocol::Legacy
                                                        : boardsim::SimUsbProtocol::Frames;
        } else {
            options.deviceNumbers = {0, 1};
            options.servedCards = machine.cards;
        }
        sim = std::make_unique<boardsim::BoardSim>(options);
        model = boardsim::SimBoardModel::Install(*sim);
        model->ApplyMachine(machine);
        ASSERT_TRUE(sim->Start());
    }

    // The main window as the program starts it, with the board its model
    // names; ready once the board answered.
    void StartProgram() {
        frame = std::make_unique<CMainFrame>();
        ASSERT_EQ(frame->OnCreate(), 0);
        ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 30000))
            << "state " << int(frame->MachineState()) << ", boxes: " << AllBoxes();
    }

    std::string AllBoxes() {
        std::string all;
        for (const std::string& text : boxes.Shown()) all += "[" + text + "] ";
        return all;
    }

    // File > Open adds the job, its row is selected, Print pressed; the
    // media the stand-in rebuilt is compared with the file.
    std::string PrintFromTheWindow(const std::string& path, bool compare = true) {
        EXPECT_EQ(boardsim::RunMediaCommand(*model, {"clear"}), "OK cleared");
        CTaskView& view = *frame->m_pTaskView;
        const std::size_t row = view.Tasks().size();
        if (!frame->GetActiveDocument()->AddRipFile(path, false)) return "not opened";
        if (view.Tasks().size() != row + 1) return "no task row";
        view.SelectTaskRow(static_cast<int>(row) + 1);
        TaskItem* task = view.Tasks()[row].get();
        const int printed = task->m_nPrintedCount;
        frame->OnPrintStart();
        if (frame->PrintTasks()->RunningTask() != task) return "refused: " + AllBoxes();
        EXPECT_TRUE(ProcessEventsUntil([&] { return !frame->Road()->Threads().Running(); },
                                       300000));  // a bound a loaded machine's print stays inside
        frame->Road()->Threads().Join();
        // The print has ended once the carriage stands where it waits after a
        // print (the flash position with automatic flashing): a model that
        // prints from where the carriage stands starts its next job there.
        EXPECT_TRUE(ProcessEventsUntil(
            [&] {
                const auto state = frame->MachineState();
                return state == MS_READY || state == MS_AT_FLASH_POS;
            },
            30000))
            << "state " << int(frame->MachineState());
        EXPECT_EQ(task->m_nPrintedCount, printed + 1) << path << ": " << AllBoxes();
        EXPECT_EQ(model->ShortPassCount(), 0u) << path;
        EXPECT_GT(model->PassCount(), 0u) << path;
        EXPECT_TRUE(boxes.Shown().empty()) << path << ": " << AllBoxes();
        if (!compare) return "printed";
        return boardsim::RunMediaCommand(*model, {"compare", path});
    }

    platform::ScopedClockScale fast{20};
    stelmar_test::ShellTestHome home;
    platform::qt::QtPlatform qt;
    Boxes boxes;
    CGlobalParam* param = nullptr;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CMainFrame> frame;
};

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

std::string SamplePath(const char* sample) { return std::string(STELMAR_BIN_DIR "/jobs/") + sample; }

RipFileHeader HeaderOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    uint8_t head[RipFileHeader::kSize] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    return RipFileHeader::FromBytes(head);
}

// The sample suited to a model, from the table.
const char* SampleFor(const std::string& model) {
    for (const SampleModel& m : kSampleModels)
        if (model == m.model) return m.sample;
    return "";
}

std::string ModelName(const char* file) {
    std::string name = file;
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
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

    const std::string one = PrintFromTheWindow(sample);
    EXPECT_EQ(one.rfind("OK equal", 0), 0u) << one;

    // A two-bit job of the sample's resolution.
    const std::string path = home.Home() + "/twobit.prt";
    WriteTwoBitJob(path, colours, 200, 24, h.xDpi);
    const std::string two = PrintFromTheWindow(path);
    EXPECT_EQ(two.rfind("OK equal", 0), 0u) << two;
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

// A job ripped at a resolution that none of the model's print modes has is
// given the model's own print mode when it is opened; printed so, its dots
// would land at the wrong size. Print refuses it, says which resolutions
// differ and which the printer offers, and sends nothing to the board.
using ResolutionMismatch = SampleModelFixture;

TEST_F(ResolutionMismatch, AJobOfAnotherResolutionIsRefusedWithTheResolutionsToChooseFrom) {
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
    EXPECT_NE(text.find("（600 * 1200）"), std::string::npos) << text;
    EXPECT_NE(text.find("600 * 600, 600 * 1200, 1200 * 1200, 1200 * 1800。"), std::string::npos)
        << text;
    EXPECT_EQ(task->m_nPrintedCount, 0);
    EXPECT_EQ(model->PassCount(), 0u);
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

INSTANTIATE_TEST_SUITE_P(Models, CarriageStartModels,
                         ::testing::Values("KyoceraKJ4A_CMYK.ini", "Polaris512_CMYKW.ini",
                                           "RicohGen5_CMYK2WV.ini"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
