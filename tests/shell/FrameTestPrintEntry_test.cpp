// The main window's test prints enter as every test print does: the door is
// asked about first, and a carriage at the flash position is brought back
// (3017 on the wire) before the pattern prints.

#include "FramePrintFixture.h"
#include "shell/TestPrintCommands.h"
#include "platform/StringTable.h"
#include "shell/TestFamilyChoice.h"
#include "testprint/CTestFactroryBase.h"
#include "TestPaths.h"
#include "platform/qt/LanguageModule.h"
#include "shell/MainFrameCommandIds.h"

#include <filesystem>

namespace {

using namespace print_road_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

constexpr int kFlashStopFrame = 0x714;  // 3017 as the main unit takes it
constexpr int kInputQueryFrame = 0x10D;  // 269, the door query
constexpr int kSetupDoneFrame = 899;     // the last frame of the board's set-up

class FrameTestPrintEntryTest : public FramePrintFixture {
protected:
    FrameTestPrintEntryTest() {
        frame->TestPrints().m_strGlyphFolder = stelmar_test::BinDir();
        frame->TestPrints().m_nRestMs = 0;
    }

    static int Number(const boardsim::SimReceivedFrame& f) {
        return (f.bytes[2] | f.bytes[3] << 8) & 0x7FF;
    }
    // The numbers of the frames the main unit took since the last call.
    std::vector<int> Received() {
        std::vector<int> numbers;
        for (const auto& f : sim->Frames(0)) numbers.push_back(Number(f));
        sim->ClearFrames();
        return numbers;
    }

    void GoToFlashPosition() {
        frame->OnFlashSpray();
        ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_AT_FLASH_POS; }, 20000))
            << int(frame->MachineState());
    }

    bool TestPrintEnded() {
        const bool ended =
            ProcessEventsUntil([&] { return frame->MachineState() != MS_PRINTING; }, 120000);
        frame->TestPrints().Join();
        const bool ready = ended && ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000);
        DrainUiQueue();  // the boxes the print posted
        return ready;
    }
};

TEST_F(FrameTestPrintEntryTest, NozzleCheckFromTheFlashPositionReturnsFirstThenPrints) {
    GoToFlashPosition();
    sim->ClearFrames();
    model->ClearPasses();
    ASSERT_TRUE(frame->TriggerCommand(ID_NOZZLE_CHECK));
    const std::vector<int> sent = Received();
    const auto door = std::find(sent.begin(), sent.end(), kInputQueryFrame);
    const auto flashStop = std::find(sent.begin(), sent.end(), kFlashStopFrame);
    ASSERT_NE(door, sent.end()) << "the door was asked about";
    ASSERT_NE(flashStop, sent.end()) << "the carriage came back from the flash position";
    EXPECT_LT(door, flashStop);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kFlashStopFrame), 1);
    ASSERT_TRUE(TestPrintEnded());
    EXPECT_FALSE(model->Passes().empty()) << "the pattern printed";
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front();
}

TEST_F(FrameTestPrintEntryTest, EveryTestPrintCommandAsksAboutAnOpenDoorAndNoStopsIt) {
    // The board's set-up after connecting ends with 899; until then the
    // status thread is busy with it.
    // The frames are only read here, never cleared: a frame that came
    // between a read and a clear would be lost to the wait.
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            const auto frames = sim->Frames(0);
            return std::any_of(frames.begin(), frames.end(), [](const boardsim::SimReceivedFrame& f) {
                return Number(f) == kSetupDoneFrame;
            });
        },
        60000));
    // The door query waits 500 ms of the program's clock for its answer
    // and takes silence for a closed door: here it runs at real speed, so
    // that a loaded machine still answers in time.
    platform::ScopedClockScale realTime{1};
    model->SetInput(32, 2, 5, 1);  // the door is open
    const std::string question = platform::LoadStringRes(4196);
    for (int type : {6, 8, 9, 5}) {
        SCOPED_TRACE(type);
        const auto family =
            TestPrintCommands::CreateFactory(TestFamilyChoice::Choose(type, TestLayout::FromStore(*param)));
        if (!family || !family->Serves(type)) continue;  // the layout has no such pattern
        boxes.Clear();
        model->ClearPasses();
        boxes.Answer(platform::IDNO);
        EXPECT_FALSE(frame->TestPrints().Start(type));
        EXPECT_EQ(boxes.Shown(), std::vector<std::string>{question});
        EXPECT_EQ(frame->MachineState(), MS_READY);
        frame->TestPrints().Join();
        EXPECT_TRUE(model->Passes().empty());
    }
}

// A glyph file the pattern needs is missing: the operator reads which, in
// the language in use, and nothing moves or prints.
TEST_F(FrameTestPrintEntryTest, AMissingGlyphFileIsToldInTheLanguageInUse) {
    const std::string folder = home.Home() + "/glyphs";
    std::filesystem::create_directories(folder);
    for (const char* name : {"ZiMoCH.bin", "ZiMoCL.bin", "ZiMoCM.bin", "ZiMoCS.bin", "DiGiH.bin", "DiGiL.bin",
                             "DiGiM.bin", "DiGiS.bin"})
        std::filesystem::copy_file(stelmar_test::BinDir() + "/" + name, folder + "/" + name);
    frame->TestPrints().m_strGlyphFolder = folder;
    const std::string missing = folder + "/DiGiSS.bin";
    const struct {
        const char* module;  // none: the built-in Chinese
        std::string box;
    } languages[] = {
        {"", "无法打开文件 " + missing},
        {"StResEng_x64.qm", "Error open file " + missing},
        {"StResTur_x64.qm", "Dosya açılamadı: " + missing},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.module);
        platform::qt::LanguageModule language;
        if (*l.module != '\0') {
            ASSERT_TRUE(language.Load(stelmar_test::BinDir() + "/" + l.module));
        }
        boxes.Clear();
        model->ClearPasses();
        ASSERT_TRUE(frame->TriggerCommand(ID_NOZZLE_CHECK));
        ASSERT_TRUE(TestPrintEnded());
        EXPECT_EQ(boxes.Shown(), std::vector<std::string>{l.box});
        EXPECT_TRUE(model->Passes().empty()) << "nothing printed";
    }
}

}  // namespace
