// A start that could not learn where the carriage stands is refused because
// the board did not answer, never as a job too wide. On the sample models
// that print from where the carriage stands (Origin not ticked), the
// carriage at home where the job fits, through the main window on the board
// stand-in: Print of a job opened by File > Open, the toolbar's nozzle check
// and a file dropped into the hot folder, on the PCIe board and on the USB
// board, with the board silent or answering 3 s late (past the wait for its
// answer). The operator reads that the board did not answer with the
// carriage's position, no width refusal, and the status bar does not say
// that the job was checked against the settings' print range; nothing
// prints. With the board answering, the same start prints.

#include <QStatusBar>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "PrintStartSweepSupport.h"
#include "SampleModelFixture.h"
#include "engine/PrintXRangeCheck.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/TestPrintCommands.h"

namespace {

namespace fs = std::filesystem;
using namespace sample_model_test;
using print_road_test::HistoryLines;
using stelmar_test::ProcessEventsUntil;

enum class Start { Print, NozzleCheck, HotFolder };
enum class Board { Answers, Silent, Late };

struct Machine {
    const char* model;  // prints from where the carriage stands
    int dpi;            // a resolution of its print modes, both ways
    const char* board;  // its OutputInterface
};

const Machine kPcie{"KyoceraKJ4A_CMYK.ini", 600, "UV_PCIE_V3"};
const Machine kUsb{"Polaris512_CMYKW.ini", 400, "UV_USB_V3"};

struct Case {
    Machine machine;
    Start start;
    Board board;
};

const char* NameOf(Start s) {
    switch (s) {
        case Start::Print: return "Print";
        case Start::NozzleCheck: return "NozzleCheck";
        case Start::HotFolder: return "HotFolder";
    }
    return "";
}

const char* NameOf(Board b) {
    switch (b) {
        case Board::Answers: return "Answers";
        case Board::Silent: return "Silent";
        case Board::Late: return "Late";
    }
    return "";
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.machine.model << ' ' << NameOf(c.start) << ' ' << NameOf(c.board);
}

// How late the late board answers, and the wait of the check it outlasts.
constexpr int kLateMs = 3000;
static_assert(kLateMs > PrintXRangeCheck::kQueryTimeoutMs);
constexpr int kNoAnswerBoundMs = 120000;  // a bound a loaded machine's start stays inside
constexpr int kStrFailedFileQuestion = 4181;
// "The board did not answer with the carriage's X position ..."
constexpr int kStrCarriageUnanswered = 62660;
// The width refusals: from the origin, from where the carriage stands.
constexpr int kStrWidthFromOrigin = 62413;
constexpr int kStrWidthFromCarriage = 62414;

class NoAnswerIsNoRangeRefusal : public SampleModelFixture, public ::testing::WithParamInterface<Case> {
protected:
    ~NoAnswerIsNoRangeRefusal() override {
        // The board answers again before the hot folder and the window end.
        if (sim) {
            sim->SetSilent(false);
            sim->SetAnswerDelay(std::chrono::milliseconds(0));
        }
        hot.reset();
        if (frame && frame->Road()) frame->Road()->Stop();
    }

    const Case& C() const { return GetParam(); }

    void StartMachine() {
        ChooseModel(C().machine.model);
        ASSERT_EQ(param->OutputInterface, C().machine.board);
        ASSERT_EQ(param->Origin, 0) << "prints from where the carriage stands";
        StartStandIn();
        StartProgram();
        ASSERT_EQ(model->AxisPosition(0), 0) << "the carriage at home";
        frame->TestPrints().m_strGlyphFolder = stelmar_test::BinDir();
        frame->TestPrints().m_nRestMs = 0;
        // Every line the status bar shows from here on.
        QObject::connect(frame->statusBar(), &QStatusBar::messageChanged, frame.get(),
                         [this](const QString& text) {
                             if (!text.isEmpty()) statusLines.push_back(text.toStdString());
                         });
        const int dpi = C().machine.dpi;
        // The value pane's print mode is the job's, which the hot folder's
        // jobs take.
        param->PrintTypeID = param->FindPrintModeByResolution(dpi, dpi);
        ASSERT_GE(param->PrintTypeID, 0);
        job = home.Home() + "/job.prt";
        WriteJob(job, JobRaster{dpi, dpi, param->ColorNo - param->WhiteColorNo, 120, 40, 1});
        if (C().start == Start::HotFolder) {
            hotFolder = home.Home() + "/hot";
            hot.emplace(*frame, *param, hotFolder);
        }
    }

    void BoardAs(Board b) {
        switch (b) {
            case Board::Answers: break;
            case Board::Silent: sim->SetSilent(true); break;
            case Board::Late:
                // The stand-in's delay is real time; the program's clock runs fast.
                sim->SetAnswerDelay(std::chrono::milliseconds(
                    static_cast<int>(kLateMs / platform::Clock::Scale())));
                break;
        }
    }

    // The start, as the operator makes it.
    void StartIt() {
        switch (C().start) {
            case Start::Print: {
                CTaskView& view = *frame->m_pTaskView;
                ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(job, false));
                view.SelectTaskRow(static_cast<int>(view.Tasks().size()));
                frame->OnPrintStart();
                break;
            }
            case Start::NozzleCheck:
                ASSERT_TRUE(frame->TriggerCommand(ID_NOZZLE_CHECK));
                break;
            case Start::HotFolder: {
                const std::string written = home.Home() + "/hot.prt";
                fs::copy_file(job, written, fs::copy_options::overwrite_existing);
                fs::last_write_time(written, fs::file_time_type::clock::now() - std::chrono::seconds(10));
                hotFile = hotFolder + "/hot.prt";
                fs::rename(written, hotFile);
                break;
            }
        }
    }

    bool Shown(int stringId) {
        const std::vector<std::string> shown = boxes.Shown();
        return std::find(shown.begin(), shown.end(), platform::LoadStringRes(stringId)) != shown.end();
    }
    bool Refused() {
        return Shown(kStrCarriageUnanswered) || Shown(kStrWidthFromOrigin) || Shown(kStrWidthFromCarriage);
    }
    // The start has come to its end.
    bool Ended() {
        if (frame->Road()->Threads().Busy() || frame->Road()->Start().StartPending()) return false;
        const uint8_t state = frame->MachineState();
        if (state != MS_READY && state != MS_AT_FLASH_POS) return false;
        if (C().start == Start::NozzleCheck) frame->TestPrints().Join();
        if (C().start == Start::HotFolder) return !fs::exists(hotFile) || Shown(kStrFailedFileQuestion);
        return true;
    }
    std::string StatusLines() const {
        std::string all;
        for (const std::string& line : statusLines) all += "[" + line + "] ";
        return all;
    }

    std::string job;
    std::string hotFolder;
    std::string hotFile;
    std::optional<HotFolderOn> hot;
    std::vector<std::string> statusLines;
};

TEST_P(NoAnswerIsNoRangeRefusal, AStartWithoutTheCarriagesPlaceSaysTheBoardDidNotAnswer) {
    StartMachine();
    if (HasFatalFailure()) return;
    const size_t lines = HistoryLines().size();
    boxes.Clear();
    model->ClearPasses();
    BoardAs(C().board);
    StartIt();
    if (HasFatalFailure()) return;

    if (C().board == Board::Answers) {
        // The control: the board tells where the carriage stands, the job
        // fits from home, and it prints.
        const size_t printed = C().start == Start::NozzleCheck ? lines : lines + 1;
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return model->PassCount() > 0 && HistoryLines().size() >= printed && Ended(); }, kNoAnswerBoundMs))
            << AllBoxes();
        // The hot folder's question at its start, had it found the file
        // there already, is no refusal.
        std::vector<std::string> shown = boxes.Shown();
        std::erase(shown, platform::LoadStringRes(kStrFolderHoldsFiles));
        EXPECT_EQ(shown, std::vector<std::string>{}) << AllBoxes();
        EXPECT_EQ(model->ShortPassCount(), 0u);
        return;
    }
    ASSERT_TRUE(ProcessEventsUntil([&] { return Refused(); }, kNoAnswerBoundMs)) << AllBoxes();
    // The board answers again: what the start began comes to its end.
    sim->SetSilent(false);
    sim->SetAnswerDelay(std::chrono::milliseconds(0));
    ASSERT_TRUE(ProcessEventsUntil([&] { return Ended(); }, kNoAnswerBoundMs)) << AllBoxes();
    stelmar_test::DrainUiQueue();

    const std::string noAnswer = platform::LoadStringRes(kStrCarriageUnanswered);
    EXPECT_TRUE(Shown(kStrCarriageUnanswered)) << AllBoxes();
    EXPECT_NE(noAnswer.find("主板未回复小车的X位置"), std::string::npos) << noAnswer;
    EXPECT_FALSE(Shown(kStrWidthFromOrigin) || Shown(kStrWidthFromCarriage)) << "no width refusal: " << AllBoxes();
    const std::string settingsOnly = platform::LoadStringRes(PrintXRangeCheck::kStrTravelUnansweredCheck);
    EXPECT_EQ(std::count(statusLines.begin(), statusLines.end(), settingsOnly), 0)
        << "a refused job was not checked against the settings: " << StatusLines();
    EXPECT_EQ(model->PassCount(), 0u) << "nothing printed";
    EXPECT_EQ(HistoryLines().size(), lines) << "no history line tells of a print";
}

std::vector<Case> AllBoardCases() {
    std::vector<Case> cases;
    for (const Machine& m : {kPcie, kUsb})
        for (Start s : {Start::Print, Start::NozzleCheck, Start::HotFolder})
            for (Board b : {Board::Answers, Board::Silent, Board::Late}) cases.push_back({m, s, b});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(StartsByBoards, NoAnswerIsNoRangeRefusal, ::testing::ValuesIn(AllBoardCases()),
                         [](const auto& info) {
                             return ModelName(info.param.machine.model) + NameOf(info.param.start) +
                                    NameOf(info.param.board);
                         });

}  // namespace
