// A sample model whose heads an operator changed to 128 nozzles and whose
// feather lines (0,512,512) he kept: the start keeps the lines on the heads
// and says to set and save them in the print settings. Until he does, no
// road of the main window writes the kept lines into the model file: the
// toolbar's nozzle check on the stand-in leaves the file byte for byte, and
// the toolbar's boxes change their own keys alone.

#include <QCheckBox>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "SampleModelFixture.h"
#include "TextFiles.h"
#include "shell/MainFrameCommandIds.h"

namespace {

using namespace sample_model_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

constexpr const char* kModel = "KM1024i_8C.ini";

class FeatherLinesKeptRoads : public SampleModelFixture {
protected:
    // The sample model in the program folder with heads of 128 nozzles (128
    // feather lines over its two groups at most), its lines as shipped.
    void ChangeHeadsKeepLines() {
        path = home.Home() + "/cfg/" + kModel;
        std::string text = stelmar_test::ReadFileBytes(path);
        const std::string key = "\nHeadHoleNo=";
        const std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos);
        const std::size_t from = at + key.size();
        text.replace(from, text.find_first_of("\r\n", from) - from, "128");
        ASSERT_NE(text.find("\nFeatherLinesList=0,512,512\r"), std::string::npos);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    // The program started on the changed model, with the stand-in playing it.
    void Start() {
        ASSERT_NO_FATAL_FAILURE(ChangeHeadsKeepLines());
        before = stelmar_test::ReadFileBytes(path);
        ChooseModel(kModel);
        ASSERT_EQ(param->MaxFeatherLines(), 128);
        ASSERT_EQ(param->Feather.FeatherLinesList, (std::vector<int>{0, 128, 128, 0}))
            << "the heads print with lines they hold";
        ASSERT_NO_FATAL_FAILURE(StartStandIn());
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_EQ(stelmar_test::ChangedLines(before, stelmar_test::ReadFileBytes(path)), "") << "the start";
    }

    // The toolbar's nozzle check; true once it printed its pattern.
    bool NozzleCheckPrints() {
        frame->TestPrints().m_strGlyphFolder = stelmar_test::BinDir();
        frame->TestPrints().m_nRestMs = 0;
        const std::size_t passes = model->PassCount();
        if (!frame->TriggerCommand(ID_NOZZLE_CHECK)) return false;
        ProcessEventsUntil([&] { return frame->MachineState() != MS_PRINTING; }, 120000);
        frame->TestPrints().Join();
        // The pattern has ended once the carriage stands where it waits
        // after a print: the flash position with automatic flashing.
        const uint8_t waiting = param->AutoFlash == 1 ? MS_AT_FLASH_POS : MS_READY;
        EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == waiting; }, 30000))
            << "state " << int(frame->MachineState());
        DrainUiQueue();  // the boxes the print posted
        return model->PassCount() > passes;
    }

    std::string path;
    std::string before;
};

TEST_F(FeatherLinesKeptRoads, TheToolbarNozzleCheckLeavesTheModelFileByteForByte) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(NozzleCheckPrints()) << AllBoxes();
    EXPECT_EQ(stelmar_test::ChangedLines(before, stelmar_test::ReadFileBytes(path)), "");
    frame.reset();
    EXPECT_EQ(stelmar_test::ChangedLines(before, stelmar_test::ReadFileBytes(path)), "") << "the window's end";
}

// The toolbar's boxes, each saved at once: each changes the keys it sets,
// and the file keeps its own feather lines.
TEST_F(FeatherLinesKeptRoads, TheToolbarsOtherSavesChangeTheirOwnKeysAlone) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto click = [this](int id) {
        QCheckBox* box = frame->ToolbarCheckBox(id);
        ASSERT_NE(box, nullptr) << id;
        ASSERT_TRUE(box->isEnabled()) << id;
        box->click();
    };
    const struct {
        const char* road;
        std::function<void()> take;
        std::set<std::string> keys;  // the keys the road stores
    } roads[] = {
        {"colour bar box", [&] { click(ID_CHK_COLOUR_BAR); }, {"Strip"}},
        {"skip white box", [&] { click(ID_CHK_SKIP_WHITE); }, {"IgnoreBlank"}},
        {"auto flash box", [&] { click(ID_CHK_AUTO_FLASH); }, {"AutoFlash", "AutoMoisturize"}},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        const std::string was = stelmar_test::ReadFileBytes(path);
        r.take();
        DrainUiQueue();
        const std::string now = stelmar_test::ReadFileBytes(path);
        if (!r.keys.empty()) {
            EXPECT_NE(was, now) << "the road saved what it set";
        }
        EXPECT_EQ(stelmar_test::ChangedLines(was, now, r.keys), "");
        EXPECT_EQ(stelmar_test::ChangedLines(before, now, {"Strip", "IgnoreBlank", "AutoFlash", "AutoMoisturize"}), "");
    }
}

}  // namespace
