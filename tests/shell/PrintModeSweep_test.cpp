// Every print mode of every sample printer model, printed through the main
// window's own road: a small job ripped at the mode's resolution (one bit a
// dot, and two where the model prints two), opened as File > Open adds it
// (which gives the task the mode of its resolution), its row selected and
// Print pressed. The board stand-in rebuilds the media from the nozzle words
// and feeds it received and compares them with the file: every mode's job
// prints as the file, or the print is refused before anything moves, with
// the reason. A mode whose lines the heads cannot lay at its own pitch (a
// line resolution that is no whole multiple of the heads' rows) is the one
// kind refused; every other mode prints, and the history counts it whole
// only because the board printed it whole. The heads stand closer together
// across the carriage than shipped, so that a case stays cheap (below).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SampleModelFixture.h"
#include "config/ModelKeys.h"

namespace {

using namespace sample_model_test;

// Small jobs: a band's worth of rows at most, narrow, so that every pass of
// the mode's cycle crosses them and a wrong pass split or feed shows as
// missing or foreign dots, while a case stays cheap.
constexpr int kRows = 96;
constexpr int kBytesPerRow = 16;

struct PrintMode {
    int index = 0;
    std::string name;
    int xDpi = 0;
    int yDpi = 0;
};

// The model's print modes with the resolution each names in its row of the
// resolution list.
std::vector<PrintMode> PrintModes(const CGlobalParam& p) {
    std::vector<PrintMode> modes;
    for (std::size_t m = 0; m < p.PrintTypeParamList.size(); ++m) {
        PrintMode mode;
        mode.index = static_cast<int>(m);
        mode.name = m < p.PrintTypeDisplayList.size() ? p.PrintTypeDisplayList[m] : "";
        const int resolution = std::atoi(p.PrintTypeParamList[m].c_str());
        if (resolution >= 0 && resolution < static_cast<int>(p.ResolutionList.size()))
            model_keys::SplitResolutionItem(p.ResolutionList[static_cast<std::size_t>(resolution)],
                                            mode.xDpi, mode.yDpi);
        modes.push_back(mode);
    }
    return modes;
}

// The model's heads moved closer together across the carriage, each to a
// fortieth of its place: every pass carries the run from the first head to
// the last, which for the shipped heads (a quarter of a metre apart and more)
// makes a pass tens of megabytes of blank nozzle words. The heads keep their
// order and distinct places (so each head's shift at every X resolution
// still counts); their rows, nozzles, bits, cards, feeds and masks stay as
// shipped. The UV lamps' warning (that they would go off late, which heads
// so close together make it give) is switched off with them.
void MoveHeadsTogether(const std::string& modelFile) {
    std::ifstream in(modelFile, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const auto value = [&](const std::string& key) {
        const std::size_t at = text.find("\n" + key + "=");
        EXPECT_NE(at, std::string::npos) << key << " in " << modelFile;
        const std::size_t from = at == std::string::npos ? text.size() : at + key.size() + 2;
        return std::make_pair(from, text.find_first_of("\r\n", from) - from);
    };
    const auto [from, length] = value("HeadHoriPosList");
    std::string list;
    std::stringstream items(text.substr(from, length));
    for (std::string item; std::getline(items, item, '&');) {
        char moved[32];
        std::snprintf(moved, sizeof moved, "%.4f", std::atof(item.c_str()) / 40.0);
        list += (list.empty() ? "" : "&") + std::string(moved);
    }
    text.replace(from, length, list);
    const auto [warning, warningLength] = value("UVIfShowWarning");
    text.replace(warning, warningLength, "0");
    std::ofstream(modelFile, std::ios::binary | std::ios::trunc) << text;
}

class PrintModeSweep : public SampleModelFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(PrintModeSweep, EveryPrintModePrintsItsJobExactlyOrIsRefusedBeforePrinting) {
    // The program's bounds on the board's answers (two seconds for the
    // carriage's place) stay above what a loaded machine's stand-in takes.
    const platform::ScopedClockScale answersInTime{5};
    MoveHeadsTogether(home.Home() + "/cfg/" + GetParam());
    ChooseModel(GetParam().c_str());
    const int colours = param->ColorNo - param->WhiteColorNo;
    const int headLines = param->PrinterResolution;
    ASSERT_GT(headLines, 0);
    const std::vector<PrintMode> modes = PrintModes(*param);
    ASSERT_FALSE(modes.empty());
    std::vector<int> bits{1};
    if (param->BitsPerPixel == 2) bits.push_back(2);
    StartStandIn();
    StartProgram();

    for (const PrintMode& mode : modes) {
        ASSERT_GT(mode.xDpi, 0) << mode.name;
        ASSERT_GT(mode.yDpi, 0) << mode.name;
        // The heads lay their rows PrinterResolution to the inch, and a mode
        // prints a whole number of them per nozzle row.
        const bool layable = mode.yDpi % headLines == 0;
        for (const int bitsPerDot : bits) {
            SCOPED_TRACE(mode.name + ", " + std::to_string(bitsPerDot) + " bit");
            const std::string path =
                home.Home() + "/mode" + std::to_string(mode.index) + "_" + std::to_string(bitsPerDot) + ".prt";
            WriteJob(path, JobRaster{mode.xDpi, mode.yDpi, colours, kRows, kBytesPerRow, bitsPerDot});
            boxes.Clear();
            const std::string outcome = PrintFromTheWindow(path);
            CTaskView& view = *frame->m_pTaskView;
            ASSERT_FALSE(view.Tasks().empty());
            EXPECT_EQ(view.Tasks().back()->m_nPrintTypeIndex, mode.index)
                << "File > Open gives the job the mode of its resolution";
            if (layable) {
                EXPECT_EQ(outcome.rfind("OK equal", 0), 0u) << outcome;
                continue;
            }
            // Refused before anything moved, saying which resolution the heads
            // cannot lay and which they can.
            EXPECT_EQ(outcome.rfind("refused: ", 0), 0u) << outcome;
            EXPECT_EQ(model->PassCount(), 0u);
            ASSERT_EQ(boxes.Shown().size(), 1u) << AllBoxes();
            const std::string text = boxes.Shown().front();
            EXPECT_NE(text.find(std::to_string(mode.xDpi) + " * " + std::to_string(mode.yDpi)),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find(std::to_string(headLines)), std::string::npos) << text;
            EXPECT_EQ(view.Tasks().back()->m_nPrintedCount, 0);
        }
    }
}

// Every model file the program ships, not a list that a new sample could
// miss.
INSTANTIATE_TEST_SUITE_P(Models, PrintModeSweep, ::testing::ValuesIn(SampleModelFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return ModelName(info.param);
                         });

}  // namespace
