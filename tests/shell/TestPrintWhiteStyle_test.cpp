// A test pattern prints without a white print style, and takes nothing of
// the settings for it: a test print left alone writes no settings file, a
// style the operator chooses on the print setup pane while the pattern
// prints stays as chosen (the pane, the model file and the next job agree),
// and the pattern's passes are the same whatever style the settings hold.
// The model as shipped, in the main window, on the board stand-in.

#include <QCheckBox>
#include <QComboBox>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "SampleModelFixture.h"
#include "StoreWriteWatch.h"
#include "config/StoreLock.h"
#include "shell/CMyCoolBar.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/TestPrintCommands.h"
#include "ui/printsettings/CPrintSetupPro.h"

namespace {

namespace fs = std::filesystem;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

constexpr int kWhiteStyleBoundMs = 120000;  // a bound a loaded machine's print stays inside
constexpr char kModel[] = "KM1024i_8C.ini";  // two white channels; the file holds style 2
constexpr double kTravelMm = 1000;

// The white styles of the pane's list, by place.
constexpr int kCover = 0;
constexpr int kUnderLayer = 1;
constexpr int kHalfCover = 2;

// What the board took of a print: each pass's place, feed and the bytes
// each card gave it.
struct PrintedPass {
    int32_t startColumn = 0;
    int32_t columnCount = 0;
    int32_t feed = 0;
    std::array<std::vector<uint8_t>, 2> bytes;
    bool operator==(const PrintedPass&) const = default;
};

class TestPrintWhiteStyleTest : public sample_model_test::SampleModelFixture {
protected:
    ~TestPrintWhiteStyleTest() override {
        if (frame) frame->TestPrints().Join();
    }

    // The program started on the model as shipped, the board's set-up sent;
    // the operator then ticks Print white on the print setup pane.
    void Start() {
        ChooseModel(kModel);
        StartStandIn();
        if (HasFatalFailure()) return;
        model->SetAxisTravel(0, static_cast<int32_t>(kTravelMm / param->MmPerPulseX));
        StartProgram();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ProcessEventsUntil([&] { return BoardSetUpSent(); }, 60000)) << "the board's set-up";
        frame->TestPrints().m_strGlyphFolder = stelmar_test::BinDir();
        frame->TestPrints().m_nRestMs = 0;
        auto* white = Control<QCheckBox>("printWhite");
        ASSERT_NE(white, nullptr);
        ASSERT_TRUE(white->isEnabled()) << "the model has white heads";
        ASSERT_FALSE(white->isChecked()) << "shipped without white";
        white->click();
        ASSERT_EQ(FileValue("IfPrintWhite"), "1");
    }

    template <class T>
    T* Control(const char* name) {
        auto* pane = qobject_cast<CPrintSetupPro*>(frame->CoolBars()[0]->Pane());
        return pane ? pane->findChild<T*>(name) : nullptr;
    }

    // The operator picks a white style from the pane's list.
    void ChooseStyle(int index) {
        auto* style = Control<QComboBox>("whiteStyle");
        ASSERT_NE(style, nullptr);
        ASSERT_TRUE(style->isEnabled());
        style->setCurrentIndex(index);
        emit style->activated(index);
    }
    int ShownStyle() { return Control<QComboBox>("whiteStyle")->currentIndex(); }
    std::string ShownStyleText() { return Control<QComboBox>("whiteStyle")->currentText().toStdString(); }

    std::string ModelPath() const { return home.Home() + "/cfg/" + kModel; }
    // The value of `key` in the model file as it stands on disk.
    std::string FileValue(const std::string& key) const {
        std::ifstream in(ModelPath(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::smatch line;
        if (!std::regex_search(text, line, std::regex("\n" + key + "=([^\r\n]*)"))) return "(none)";
        return line[1].str();
    }

    // The toolbar's nozzle check pressed; with `during`, run once the
    // board prints the pattern's first pass (held until it has run).
    void PressNozzleCheck(const std::function<void()>& during = {}) {
        boxes.Clear();
        model->ClearPasses();
        if (during) model->HoldPassEndAfter(0);
        ASSERT_TRUE(frame->TriggerCommand(ID_NOZZLE_CHECK)) << "the toolbar offers the nozzle check";
        if (during) {
            ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassEndHeld(); }, kWhiteStyleBoundMs))
                << "the pattern's first pass";
            during();
            model->ReleasePassEnd();
        }
        ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() != MS_PRINTING; }, kWhiteStyleBoundMs));
        frame->TestPrints().Join();
        DrainUiQueue();  // the boxes and texts the print posted
        EXPECT_TRUE(boxes.Shown().empty()) << AllBoxes();
        EXPECT_GT(model->PassCount(), 0u) << "the pattern printed";
    }

    std::vector<PrintedPass> Printed() const {
        std::vector<PrintedPass> printed;
        for (const boardsim::SimPass& pass : model->Passes()) {
            PrintedPass p{pass.startColumn, pass.columnCount, pass.feed, {}};
            for (std::size_t card = 0; card < 2; ++card) {
                EXPECT_TRUE(!pass.onCard[card] || pass.data[card].Kept()) << "pass " << pass.index;
                p.bytes[card] = pass.data[card].Bytes();
            }
            printed.push_back(std::move(p));
        }
        return printed;
    }

    // The sample job printed from the window; the feeds of its passes.
    std::vector<int32_t> PrintJobFeeds() {
        model->ClearPasses();
        EXPECT_EQ(PrintFromTheWindow(sample_model_test::SamplePath("Sample.prt"), false), "printed");
        std::vector<int32_t> feeds;
        for (const boardsim::SimPass& pass : model->Passes()) feeds.push_back(pass.feed);
        return feeds;
    }
};

// A style chosen on the pane while the pattern prints is the settings' from
// then on: after the pattern the pane and the model file still read it, and
// the next job prints with it.
TEST_F(TestPrintWhiteStyleTest, AStyleChosenWhileThePatternPrintsStaysAsChosen) {
    Start();
    if (HasFatalFailure()) return;
    {
        // A job printing white prints its blank runs too.
        const auto write = StoreLock::Write();
        param->IgnoreBlank = 0;
    }
    // What the job prints like with either style, chosen while ready.
    ChooseStyle(kUnderLayer);
    const std::vector<int32_t> underLayer = PrintJobFeeds();
    ChooseStyle(kHalfCover);
    const std::vector<int32_t> halfCover = PrintJobFeeds();
    ASSERT_FALSE(underLayer.empty());
    ASSERT_NE(underLayer, halfCover) << "the two styles print the job apart";
    ASSERT_EQ(FileValue("WhiteHeadPrintStyle"), "2");

    PressNozzleCheck([&] {
        ChooseStyle(kUnderLayer);
        EXPECT_EQ(FileValue("WhiteHeadPrintStyle"), "1") << "stored as chosen";
    });
    if (HasFatalFailure()) return;
    EXPECT_EQ(FileValue("WhiteHeadPrintStyle"), "1") << "the pattern's end took back nothing";
    EXPECT_EQ(param->WhiteHeadPrintStyle, kUnderLayer);
    EXPECT_EQ(ShownStyle(), kUnderLayer);
    EXPECT_EQ(ShownStyleText(), "打底");
    EXPECT_EQ(PrintJobFeeds(), underLayer) << "the next job prints with the style the pane shows";
}

// A test print left alone saves nothing: neither the model file nor the
// system file is written, and the store changes only under its lock.
TEST_F(TestPrintWhiteStyleTest, APatternLeftAloneWritesNoSettings) {
    Start();
    if (HasFatalFailure()) return;
    ChooseStyle(kHalfCover);
    const std::vector<std::string> files = {ModelPath(), home.Home() + "/stelmar.ini"};
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    for (const std::string& file : files) fs::last_write_time(file, old);
    {
        stelmar_test::StoreWriteWatch watch;
        PressNozzleCheck();
        if (HasFatalFailure()) return;
        EXPECT_EQ(watch.FaultText(), "");
    }
    for (const std::string& file : files) EXPECT_EQ(fs::last_write_time(file), old) << file << " written";
    EXPECT_EQ(FileValue("WhiteHeadPrintStyle"), "2");
    EXPECT_EQ(param->WhiteHeadPrintStyle, kHalfCover);
    EXPECT_EQ(ShownStyle(), kHalfCover);
}

// The pattern prints without a white style whichever the settings hold:
// the board takes the same passes, byte for byte, as with none.
TEST_F(TestPrintWhiteStyleTest, ThePatternIsTheSameWhateverStyleIsStored) {
    Start();
    if (HasFatalFailure()) return;
    ChooseStyle(kCover);
    PressNozzleCheck();
    if (HasFatalFailure()) return;
    const std::vector<PrintedPass> none = Printed();
    ASSERT_FALSE(none.empty());
    for (const int style : {kUnderLayer, kHalfCover}) {
        SCOPED_TRACE(style);
        ChooseStyle(style);
        PressNozzleCheck();
        if (HasFatalFailure()) return;
        EXPECT_TRUE(Printed() == none) << "the pattern printed differently";
        EXPECT_EQ(param->WhiteHeadPrintStyle, style);
    }
}

}  // namespace
