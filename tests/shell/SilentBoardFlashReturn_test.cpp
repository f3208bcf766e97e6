// A board that falls silent while the machine is idle or at the flash
// position, through the main window of a sample model as shipped, on the
// board stand-in playing its board (the PCIe cards of KyoceraKJ4A_CMYK, the
// USB board of Polaris512_CMYKW). The program's own queries go unanswered,
// and the status bar says the board does not answer (the machine stays
// ready); a return from the flash position the board did not answer keeps
// the machine "Flashing", the status bar says so, and the close says what to
// do. Once the board answers again the status bar says nothing more of it,
// the return is asked for again, the machine comes back ready by itself, and
// a hot-folder file that waited for the return prints, once.

#include <QLabel>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "SampleModelFixture.h"
#include "boardsim/SimFrame.h"
#include "boardsim/SimUsbPort.h"
#include "shell/MainFrameCommandIds.h"

namespace {

using namespace sample_model_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

namespace fs = std::filesystem;

constexpr int kStrBoardNotAnswering = 62640;
constexpr int kStrReturnUnanswered = 62641;
// A bound a loaded machine's waits on the stand-in stay inside.
constexpr int kFlashReturnBoundMs = 60000;

struct SampleBoard {
    const char* file;
    int dpi;  // the resolution the model's jobs are ripped at
};

void PrintTo(const SampleBoard& board, std::ostream* out) { *out << board.file; }

class SilentBoardFlashReturnTest : public SampleModelFixture,
                                   public ::testing::WithParamInterface<SampleBoard> {
protected:
    void Start() {
        ChooseModel(GetParam().file);
        StartStandIn();
        StartProgram();
    }
    bool Usb() const { return param->OutputInterface != "UV_PCIE_V3"; }

    // The status bar as the operator reads it: the board's field (empty
    // while hidden) and the state.
    std::string BoardWord() const {
        const QLabel* field = frame->BoardField();
        return field->isHidden() ? std::string() : field->text().toStdString();
    }
    std::string StateWord() const { return frame->StateField()->text().toStdString(); }

    // The returns from the flash position the main unit received: the flash
    // stop 1812 (0x0714) to unit 0x20, byte for byte.
    std::size_t ReturnsReceived() const {
        std::size_t n = 0;
        if (Usb()) {
            const std::vector<uint8_t> stop{0x55, 0x20, 0x14, 0x07, 0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            for (const auto& t : sim->UsbPort()->CommandTransfers()) n += t == stop ? 1 : 0;
            return n;
        }
        boardsim::SimFrame stop{0x55, 0x20, 0x14, 0x07, 0xF0};
        stop[15] = boardsim::BoardCrc8(stop.data(), 15);
        for (const boardsim::SimReceivedFrame& f : sim->Frames(0)) n += f.bytes == stop && !f.crcError ? 1 : 0;
        return n;
    }

    // The flash from the Wash menu: the carriage waits at the flash position.
    void FlashFromTheMenu() {
        ASSERT_TRUE(frame->TriggerCommand(ID_FLASH_SPRAY));
        ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_AT_FLASH_POS; }, kFlashReturnBoundMs))
            << "state " << int(frame->MachineState());
    }

    // The close refused, with the text it showed.
    std::string RefusedClose() {
        boxes.Clear();
        EXPECT_FALSE(frame->close());
        const std::vector<std::string> shown = boxes.Shown();
        boxes.Clear();
        return shown.size() == 1 ? shown.front() : "boxes: " + std::to_string(shown.size());
    }
};

// Idle, the board falls silent: the machine still reads ready, and the
// status bar says the board does not answer, until it answers again.
TEST_P(SilentBoardFlashReturnTest, AnIdleSilentBoardIsSaidNotToAnswerUntilItAnswersAgain) {
    Start();
    DrainUiQueue();
    EXPECT_EQ(BoardWord(), "") << "the board answers";
    EXPECT_TRUE(frame->Machine().BoardAnswering());

    sim->SetSilent(true);
    const std::string silent = platform::LoadStringRes(kStrBoardNotAnswering);
    ASSERT_TRUE(ProcessEventsUntil([&] { return BoardWord() == silent; }, kFlashReturnBoundMs))
        << "the status bar reads " << BoardWord();
    EXPECT_FALSE(frame->Machine().BoardAnswering());
    EXPECT_EQ(frame->MachineState(), MS_READY) << "silence alone changes no state";
    EXPECT_EQ(StateWord(), platform::LoadStringRes(TXT_READY));

    sim->SetSilent(false);
    ASSERT_TRUE(ProcessEventsUntil([&] { return BoardWord().empty(); }, kFlashReturnBoundMs))
        << "the status bar still reads " << BoardWord();
    EXPECT_TRUE(frame->Machine().BoardAnswering());
    EXPECT_EQ(frame->MachineState(), MS_READY);
}

// Wash > Return with the board silent: its answer is lost. The machine
// waits "Flashing", where only Reset is allowed; the status bar and the
// close say what it waits for. Once the board answers again the return is
// asked for again and the machine is ready by itself.
TEST_P(SilentBoardFlashReturnTest, AReturnTheSilentBoardDidNotAnswerIsAskedAgainOnceItAnswers) {
    Start();
    FlashFromTheMenu();
    const std::string atFlash = RefusedClose();
    EXPECT_EQ(atFlash, CMainFrame::CloseRefusalText(MS_AT_FLASH_POS).toStdString());
    EXPECT_NE(atFlash.find("Ctrl+B"), std::string::npos) << "the close names the return: " << atFlash;

    sim->SetSilent(true);
    const std::size_t returnsBefore = ReturnsReceived();
    ASSERT_TRUE(frame->TriggerCommand(ID_CLEAN_RETURN));
    EXPECT_EQ(frame->MachineState(), MS_FLASH_RETURNING);
    const std::string unanswered = platform::LoadStringRes(kStrReturnUnanswered);
    ASSERT_TRUE(ProcessEventsUntil([&] { return BoardWord() == unanswered; }, kFlashReturnBoundMs))
        << "the status bar reads " << BoardWord();
    EXPECT_GE(ReturnsReceived(), returnsBefore + 1) << "the return went out";
    EXPECT_EQ(StateWord(), platform::LoadStringRes(TXT_FLASH));
    EXPECT_EQ(frame->MachineState(), MS_FLASH_RETURNING);
    EXPECT_TRUE(frame->Machine().FlashReturnUnanswered());

    const std::string returning = RefusedClose();
    EXPECT_EQ(returning, CMainFrame::CloseRefusalText(MS_FLASH_RETURNING).toStdString());
    EXPECT_NE(returning, CMainFrame::CloseRefusalText(MS_PRINTING).toStdString())
        << "the close says more than to end the operation";

    const std::size_t returnsWhileSilent = ReturnsReceived();
    sim->SetSilent(false);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, kFlashReturnBoundMs))
        << "state " << int(frame->MachineState()) << ", the status bar reads " << BoardWord();
    EXPECT_GT(ReturnsReceived(), returnsWhileSilent) << "the return is asked for again once the board answers";
    ASSERT_TRUE(ProcessEventsUntil([&] { return BoardWord().empty(); }, kFlashReturnBoundMs))
        << "the status bar still reads " << BoardWord();
    EXPECT_EQ(StateWord(), platform::LoadStringRes(TXT_READY));
    EXPECT_FALSE(frame->Machine().FlashReturnUnanswered());
    EXPECT_EQ(model->PassCount(), 0u) << "nothing printed";
}

// The board drops off while its return from the flash position goes
// unanswered: the status bar shows the machine offline and no longer says
// that the state stays at "Flashing".
TEST_P(SilentBoardFlashReturnTest, AnUnansweredReturnIsNoLongerSaidOnceTheBoardDropsOff) {
    Start();
    FlashFromTheMenu();
    sim->SetSilent(true);
    ASSERT_TRUE(frame->TriggerCommand(ID_CLEAN_RETURN));
    const std::string unanswered = platform::LoadStringRes(kStrReturnUnanswered);
    ASSERT_TRUE(ProcessEventsUntil([&] { return BoardWord() == unanswered; }, kFlashReturnBoundMs))
        << "the status bar reads " << BoardWord();

    ASSERT_TRUE(sim->DropCard(0));
    const std::string offline = platform::LoadStringRes(TXT_OFFLINE);
    ASSERT_TRUE(ProcessEventsUntil([&] { return StateWord() == offline; }, kFlashReturnBoundMs))
        << "the state reads " << StateWord();
    EXPECT_TRUE(ProcessEventsUntil([&] { return BoardWord() != unanswered; }, kFlashReturnBoundMs))
        << "beside \"" << offline << "\" the status bar still reads " << BoardWord();
    DrainUiQueue();
    EXPECT_EQ(StateWord(), offline);
    EXPECT_EQ(BoardWord().find(platform::LoadStringRes(TXT_FLASH)), std::string::npos) << BoardWord();
    sim->RestoreCard(0);
    sim->SetSilent(false);
}

// A file dropped into the hot folder while the carriage waits at the flash
// position and the board is silent: the hot folder's return goes
// unanswered, the file waits; once the board answers again the machine is
// ready by itself and the file prints, once.
TEST_P(SilentBoardFlashReturnTest, AHotFolderFileWaitingForAnUnansweredReturnPrintsOnceTheBoardAnswers) {
    Start();
    FlashFromTheMenu();
    EXPECT_EQ(boardsim::RunMediaCommand(*model, {"clear"}), "OK cleared");
    const uint64_t printsBefore = frame->Road()->Threads().PrintsRun();
    sim->SetSilent(true);
    const std::size_t returnsBefore = ReturnsReceived();
    // Found there at the hot folder's start, the file is printed: Yes to
    // its question.
    boxes.Answer(platform::IDYES);
    const std::string startQuestion = platform::LoadStringRes(kStrFolderHoldsFiles);
    const auto otherBox = [&] {
        for (const std::string& text : boxes.Shown())
            if (text != startQuestion) return true;
        return false;
    };
    const HotFolderOn hot(*frame, *param, home.Home() + "/hot");
    // A CMYK job the RIP finished a while ago, moved into the folder whole.
    const std::string written = home.Home() + "/job.prt";
    const int dpi = GetParam().dpi;
    WriteJob(written, JobRaster{dpi, dpi, 4, 120, 60});
    fs::last_write_time(written, fs::file_time_type::clock::now() - std::chrono::seconds(10));
    const std::string sample = home.Home() + "/sample.prt";
    fs::copy_file(written, sample);
    const std::string dropped = home.Home() + "/hot/job.prt";
    fs::rename(written, dropped);

    const std::string unanswered = platform::LoadStringRes(kStrReturnUnanswered);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return frame->MachineState() == MS_FLASH_RETURNING && BoardWord() == unanswered; }, kFlashReturnBoundMs))
        << "state " << int(frame->MachineState()) << ", the status bar reads " << BoardWord();
    EXPECT_GT(ReturnsReceived(), returnsBefore) << "the hot folder asked for the return";
    EXPECT_EQ(StateWord(), platform::LoadStringRes(TXT_FLASH));
    EXPECT_EQ(frame->Road()->Threads().PrintsRun(), printsBefore) << "the file waits for the return";
    EXPECT_TRUE(fs::exists(dropped));

    sim->SetSilent(false);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            return otherBox() || (frame->Road()->Threads().PrintsRun() > printsBefore &&
                                               !frame->Road()->Threads().Running() && !fs::exists(dropped));
        },
        300000))  // a bound a loaded machine's print stays inside
        << "state " << int(frame->MachineState()) << ", boxes: " << AllBoxes();
    frame->Road()->Threads().Join();
    DrainUiQueue();
    EXPECT_EQ(frame->Road()->Threads().PrintsRun(), printsBefore + 1) << "printed once";
    EXPECT_TRUE(frame->Road()->Threads().LastOutcome().printedWhole);
    EXPECT_FALSE(otherBox()) << AllBoxes();
    const std::string compared = boardsim::RunMediaCommand(*model, {"compare", sample});
    EXPECT_EQ(compared.rfind("OK equal", 0), 0u) << compared;
    EXPECT_TRUE(ProcessEventsUntil([&] { return BoardWord().empty(); }, kFlashReturnBoundMs))
        << "the status bar still reads " << BoardWord();
}

INSTANTIATE_TEST_SUITE_P(SampleBoards, SilentBoardFlashReturnTest,
                         ::testing::Values(SampleBoard{"KyoceraKJ4A_CMYK.ini", 600},
                                           SampleBoard{"Polaris512_CMYKW.ini", 400}),
                         [](const ::testing::TestParamInfo<SampleBoard>& info) {
                             return ModelName(info.param.file);
                         });

// The close's refusal at the flash position says what to do, in every
// language of the program.
using CloseAtFlashTest = SampleModelFixture;

TEST_F(CloseAtFlashTest, TheCloseAtTheFlashPositionSaysWhatToDoInEveryLanguage) {
    ChooseModel("KyoceraKJ4A_CMYK.ini");
    StartStandIn();
    StartProgram();
    const auto hasChinese = [](const QString& text) {
        return std::any_of(text.begin(), text.end(),
                           [](QChar c) { return c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF; });
    };
    std::vector<QString> seen;
    for (const int language : {ID_LANG_CHINESE, ID_LANG_ENGLISH, ID_LANG_TURKISH}) {
        ASSERT_TRUE(frame->TriggerCommand(language));
        for (const uint8_t state : {MS_FLASHING, MS_AT_FLASH_POS, MS_FLASH_RETURNING}) {
            const QString text = CMainFrame::CloseRefusalText(state);
            EXPECT_NE(text, CMainFrame::CloseRefusalText(MS_PRINTING)) << int(state) << " in " << language;
            EXPECT_EQ(hasChinese(text), language == ID_LANG_CHINESE) << text.toStdString();
            EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << text.toStdString();
            seen.push_back(text);
        }
        // The operator's road to it: at the flash position the close is refused
        // with the return's text.
        const bool atFlash = frame->MachineState() == MS_AT_FLASH_POS;
        if (!atFlash) {
            ASSERT_TRUE(frame->TriggerCommand(ID_FLASH_SPRAY));
            ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_AT_FLASH_POS; }, kFlashReturnBoundMs));
        }
        boxes.Clear();
        EXPECT_FALSE(frame->close());
        EXPECT_EQ(boxes.Shown(),
                  std::vector<std::string>{CMainFrame::CloseRefusalText(MS_AT_FLASH_POS).toStdString()});
    }
    ASSERT_TRUE(frame->TriggerCommand(ID_LANG_CHINESE));
}

}  // namespace
