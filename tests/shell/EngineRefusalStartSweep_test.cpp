// Every source of a print start on a roll machine that feeds its media to
// the start before it prints (the Kyocera sample of the ZRN series: the
// position and front bars pressed, then the media fed), through the main
// window on the board stand-in: Print, the board's start key, the hot
// folder, a queue job from the printer-driver plug-in, a loop print, a batch
// print, and the test prints of the calibration workbench and of the
// toolbar. The model file leaves head "3,1" out of its head layout, which
// the engine refuses once the job is loaded.
//
// Each start is refused before anything of its preparation: the operator
// reads the head layout's refusal first, and the board hears only what a
// refused start asks (the door, the positions and the travel) and what the
// hot folder does with a file it could not print; no bar pressed, no media
// fed, no lamp lit, no axis moved, no pass printed; while the window's box
// is up, the status field and the state label read what the machine does,
// as before the press. A queue job fails at the queue with the same reason.

#include <QLabel>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "StartSourceSweep.h"
#include "platform/MessageBox.h"
#include "platform/WaitPumping.h"
#include "shell/CStateView.h"

namespace {

using namespace print_road_test;
using sample_model_test::EditedSampleModel;
using stelmar_test::ProcessEventsUntil;

constexpr char kModel[] = "KyoceraKJ4A_CMYK.ini";
constexpr int kDpi = 600;  // a print mode of the model
constexpr char kLayoutBox[] = "打印机型号的喷头排布无法打印此作业：\n";
constexpr int kEngineRefusalBoundMs = 120000;  // a bound a loaded machine's start stays inside

// The model's head layout without head "3,1".
std::string WithoutHead31(const std::string& order) {
    std::string out;
    size_t from = 0;
    while (from <= order.size()) {
        const size_t to = std::min(order.find('&', from), order.size());
        const std::string head = order.substr(from, to - from);
        if (head != "3,1") out += (out.empty() ? "" : "&") + head;
        from = to + 1;
    }
    return out;
}

// What the window's status field and its big state label read.
struct StateRead {
    std::string field;
    std::string label;
    bool operator==(const StateRead&) const = default;
};

// Reads the window as the window's own box with `prefix` shows (a modal box
// runs the window's events: the state texts posted so far are shown).
class StateAtBox {
public:
    StateAtBox(const std::string& prefix, std::function<StateRead()> read) {
        previous_ = platform::SetMessageBoxHandler(
            [this, prefix, read](const std::string& text, const std::string& caption, unsigned flags) {
                if (platform::IsUiThread() && !read_ && text.rfind(prefix, 0) == 0) {
                    state_ = read();
                    read_ = true;
                }
                return previous_(text, caption, flags);
            });
    }
    ~StateAtBox() { platform::SetMessageBoxHandler(previous_); }
    StateAtBox(const StateAtBox&) = delete;
    StateAtBox& operator=(const StateAtBox&) = delete;
    bool Read() const { return read_; }
    const StateRead& State() const { return state_; }

private:
    platform::MessageBoxHandler previous_;
    bool read_ = false;
    StateRead state_;
};

class EngineRefusalStartSweep : public StartSourceSweep, public ::testing::WithParamInterface<Source> {
protected:
    Source source() const override { return GetParam(); }

    // The board's set-up to its last frame (899, the dual origin, sent to the
    // main unit and then to unit 0x70): the Kyocera model sets its lamps up
    // in a form of its own, and a machine of lamps of UvLampType 0 sets none.
    bool SetUpSent() const {
        const std::vector<boardsim::SimReceivedFrame> frames = sim->Frames(0);
        return std::any_of(frames.begin(), frames.end(),
                           [](const auto& f) { return FrameNumber(f) == 899 && f.bytes[1] == 0x70; });
    }

    // The machine of the chosen model file set up for a start of `dpi`: the
    // stand-in and the program running, the board set up, the job open and
    // the machine where the start expects it.
    void ReadyForStart(int dpi) {
        SetUpStartSweepMachine(*param);
        param->PrintTypeID = param->FindPrintModeByResolution(dpi, dpi);
        ASSERT_GE(param->PrintTypeID, 0) << "a print mode of " << dpi << " dpi";
        StartStandIn();
        if (HasFatalFailure()) return;
        StartProgram();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ProcessEventsUntil([&] { return SetUpSent(); }, 60000)) << "the board's set-up";
        Prepare(dpi, dpi);
    }

    // The first box the operator read that is the head layout's refusal.
    std::string LayoutRefusal() {
        for (const std::string& text : boxes.Shown())
            if (text.rfind(kLayoutBox, 0) == 0) return text;
        return {};
    }
};

TEST_P(EngineRefusalStartSweep, TheHeadLayoutIsRefusedBeforeTheBarsTheFeedTheLampsOrAnyMove) {
    ChooseModel(EditedSampleModel(home.Home(), kModel, "HeadArrayOrder", WithoutHead31).c_str());
    ASSERT_EQ(param->PrinterSeries, "ZRN") << "presses its bars and feeds the media before a print";
    ASSERT_EQ(param->ZRNMoveBeforePrintIfUse, 1) << "feeds the media to the start";
    ASSERT_EQ(param->IsReversePrint, 0);
    ASSERT_LT(param->FindHeadIndex(3, 1), 0) << "the model file leaves head 3,1 out";
    ASSERT_GE(param->FindHeadIndex(3, 0), 0) << "and only that head";
    ReadyForStart(kDpi);
    if (HasFatalFailure()) return;

    const Standing stood = WhereItStands();
    const auto readState = [&] {
        stelmar_test::DrainUiQueue();  // the state texts posted so far
        return StateRead{frame->StateField()->text().toStdString(), frame->m_pStateView->StateText().toStdString()};
    };
    const StateRead before = readState();
    ASSERT_EQ(before.field, platform::LoadStringRes(TXT_READY));
    const StateAtBox atBox(kLayoutBox, readState);
    StartAfresh();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ProcessEventsUntil([&] { return !LayoutRefusal().empty() && Ended(stood.historyLines); }, kEngineRefusalBoundMs))
        << "refused by the head layout; boxes: " << AllBoxes() << Where();
    // The hot folder's question at its start, had it found the file there
    // already, comes before any start.
    std::vector<std::string> shown = boxes.Shown();
    std::erase(shown, platform::LoadStringRes(kStrFolderHoldsFiles));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), LayoutRefusal()) << "the refusal is the first the operator reads: " << AllBoxes();
    EXPECT_NE(LayoutRefusal().find("通道3"), std::string::npos) << "names the head left out: " << LayoutRefusal();
    EXPECT_NE(LayoutRefusal().find("第1组"), std::string::npos) << "names the head left out: " << LayoutRefusal();
    // A queue job is asked at its start too, with its header: its thread
    // never runs, not even to tell the board the job's head type (266).
    ExpectRefusedMovingNothing(stood, "HeadArrayOrder");
    // The window's own box (a test print's comes from its thread): the
    // refused print moved nothing, and the window says what the machine
    // does while the operator reads why.
    if (!IsTestPrint(source())) {
        ASSERT_TRUE(atBox.Read()) << "the refusal's box shows on the window's thread";
        EXPECT_EQ(atBox.State().field, before.field) << "the status field while the box is up";
        EXPECT_EQ(atBox.State().label, before.label) << "the state label while the box is up";
    }
}

INSTANTIATE_TEST_SUITE_P(EverySource, EngineRefusalStartSweep, ::testing::ValuesIn(kAllSources),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// ---- a start that moves the table to a fixed Y origin ----------------------

// The Ricoh sample (PrintVer 5) set to print from a fixed Y origin: every
// start, a queue job's too, moves the table there before it prints. Its
// model file leaves head "3,1" out as well. The job's refusal comes first:
// the table stays where it stands.
constexpr char kFixedYModel[] = "RicohGen5_CMYK2WV.ini";
constexpr int kFixedYDpi = 1200;  // a print mode of the model

class FixedYOriginRefusalSweep : public EngineRefusalStartSweep {};

TEST_P(FixedYOriginRefusalSweep, TheHeadLayoutIsRefusedBeforeTheTableMovesToItsOrigin) {
    const std::string withoutHead = EditedSampleModel(home.Home(), kFixedYModel, "HeadArrayOrder", WithoutHead31);
    ChooseModel(EditedSampleModel(home.Home(), withoutHead, "OriginY", [](const std::string&) { return "1"; }).c_str());
    ASSERT_EQ(param->PrintVer, 5) << "moves the table before a queue job";
    ASSERT_EQ(param->OriginY, 1) << "prints from a fixed Y origin";
    ASSERT_GT(param->OriginPosY, 0.0) << "away from the table's home";
    ASSERT_LT(param->FindHeadIndex(3, 1), 0) << "the model file leaves head 3,1 out";
    ReadyForStart(kFixedYDpi);
    if (HasFatalFailure()) return;

    const Standing stood = WhereItStands();
    StartAfresh();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ProcessEventsUntil([&] { return !LayoutRefusal().empty() && Ended(stood.historyLines); }, kEngineRefusalBoundMs))
        << "refused by the head layout; boxes: " << AllBoxes() << Where();
    EXPECT_NE(LayoutRefusal().find("通道3"), std::string::npos) << "names the head left out: " << LayoutRefusal();
    // The table never set off for its origin; nothing else moved.
    ExpectRefusedMovingNothing(stood, "HeadArrayOrder");
}

INSTANTIATE_TEST_SUITE_P(QueueAndFile, FixedYOriginRefusalSweep,
                         ::testing::Values(Source::QueueJob, Source::Print, Source::Batch),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// ---- the band buffers ----------------------------------------------------------

// The Kyocera sample set to an output word no board takes (40 bits; the
// model file's range lets it in): the job's band buffers are not to be had.
// The engine has no words for it: the start ends without a box, as a
// refusal: nothing pressed, fed, lit or moved, no pass, no history line, the
// machine ready, the task not shown printing; a queue job fails at the queue.
class BandRefusalStartSweep : public EngineRefusalStartSweep {};

TEST_P(BandRefusalStartSweep, AWordNoBoardTakesEndsTheStartBeforeTheBarsTheFeedOrAnyMove) {
    ChooseModel(EditedSampleModel(home.Home(), kModel, "OutputBitWidth", [](const std::string&) { return "40"; }).c_str());
    ASSERT_EQ(param->OutputBitWidth, 40) << "in the key's range";
    ASSERT_EQ(param->PrinterSeries, "ZRN") << "presses its bars and feeds the media before a print";
    ASSERT_EQ(param->ZRNMoveBeforePrintIfUse, 1) << "feeds the media to the start";
    ReadyForStart(kDpi);
    if (HasFatalFailure()) return;

    const Standing stood = WhereItStands();
    StartAfresh();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ProcessEventsUntil([&] { return Ended(stood.historyLines); }, kEngineRefusalBoundMs))
        << "the start ended" << Where();
    std::vector<std::string> shown = boxes.Shown();
    std::erase(shown, platform::LoadStringRes(kStrFolderHoldsFiles));
    std::erase(shown, platform::LoadStringRes(kStrFailedFileQuestion));
    EXPECT_EQ(shown, std::vector<std::string>{}) << "no box of its own";
    // No bar pressed, no media fed, no lamp lit, nothing moved; the engine
    // has no words for the queue's reason (it is not empty: below).
    ExpectRefusedMovingNothing(stood, "");
    // (The hot folder flashes after a file it could not print.)
    if (source() != Source::HotFolder) {
        EXPECT_EQ(frame->MachineState(), MS_READY);
        EXPECT_EQ(frame->StateField()->text().toStdString(), platform::LoadStringRes(TXT_READY));
    }
    if (source() == Source::QueueJob) {
        EXPECT_EQ(queue->Ended(), 0);
        EXPECT_FALSE(queue->Reason().empty()) << "the queue hears the start refused it";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFileAndQueueSource, BandRefusalStartSweep,
                         ::testing::Values(Source::Print, Source::StartKey, Source::HotFolder, Source::QueueJob,
                                           Source::Loop, Source::Batch),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace

// ---- every refusal a start can make, and where it stands -------------------

namespace refusal_table {

// Where a refusal stands against the preparation of the machine (the bars,
// the feed to the start, the table's move, the wipe, the lamps).
enum class Stands {
    Check,     // a check of the start: made before the job is built and the machine prepared
    Question,  // the operator's answer to the start's question ends it, before the same
    Job,       // the job's own, asked of the job the thread is to print before the preparation
};

struct Row {
    const char* file;
    const char* site;  // a piece of the site's line
    Stands stands;
    const char* roads;  // the roads it is made on, and why not on the others
};

// Test prints check their pattern in their factory before anything moves
// (the test print sweeps); of the refusals of this table they make only the
// engine's (the head layout, the band buffers), which their run asks first.
const Row kRows[] = {
    {"shell/PrintJobChecks.cpp", "Show(kStrFileMissing)", Stands::Check, "file roads (Print, start key, hot folder, loop, batch)"},
    {"shell/PrintJobChecks.cpp", "Show(kStrCopiesWrong)", Stands::Check, "file roads"},
    {"shell/PrintJobChecks.cpp", "Show(kStrCoverNoSkipWhite)", Stands::Check, "file roads"},
    {"shell/PrintJobChecks.cpp", "platform::MessageBox(fault, \"\", kInfo)", Stands::Check, "file roads: the resolution"},
    {"shell/PrintJobChecks.cpp", "Show(PrintXRangeCheck::LengthRefusalStringId(m_road.Param(), verdict))", Stands::Check, "file roads: the length (RangeRefusalStartSweep)"},
    {"shell/PrintJobChecks.cpp", "Show(PrintXRangeCheck::RefusalStringId(m_road.Param(), verdict))", Stands::Check, "file roads and the queue: the width (RangeRefusalStartSweep)"},
    {"shell/PrintJobChecks.cpp", "MessageBox(platform::LoadStringRes(kStrLampOffLate)", Stands::Question, "file roads"},
    {"shell/PrintJobChecks.cpp", "Show(kStrWhiteNoSkipWhite)", Stands::Check, "file roads"},
    {"shell/PrintJobChecks.cpp", "Show(kStrModeUnsupported)", Stands::Check, "file roads"},
    {"shell/PrintJobChecks.cpp", "Show(kStrReverseNoResume)", Stands::Check, "file roads"},
    {"shell/PrintJobChecks.cpp", "ShowColourCount(task.m_nPlanes, printed)", Stands::Check, "file roads"},
    {"shell/PrintJobChecks.cpp", "return RefuseXRange(verdict)", Stands::Check, "file roads and the queue (RangeRefusalStartSweep)"},
    {"shell/PrintJobChecks.cpp", "return RefuseRange(verdict)", Stands::Check, "file roads (RangeRefusalStartSweep)"},
    {"shell/PrintJobChecks.cpp", "定位销正在工作！", Stands::Check, "file roads on two stations"},
    {"shell/PrintJobChecks.cpp", "Show(kStrTwoStationsOrigin)", Stands::Check, "file roads on two stations"},
    {"shell/PrintJobChecks.cpp", "return RefuseRange(length)", Stands::Check, "file roads on two stations"},
    {"shell/PrintStart.cpp", "AskYesNo(platform::LoadStringRes(kStrDoorQuestion)", Stands::Question, "every road"},
    {"shell/PrintStart.cpp", "MessageBox(platform::LoadStringRes(kStrCollisionResume)", Stands::Question, "file roads after a collision"},
    {"shell/PrintStart.cpp", "Show(kStrNoTask)", Stands::Check, "file roads, batch"},
    {"shell/PrintStart.cpp", "Show(kStrSendQueueJobAgain)", Stands::Check, "a queue job's row printed again from the list"},
    {"shell/PrintStart.cpp", "ShowAbout(platform::LoadStringRes(kStrFileChanged)", Stands::Check, "file roads, batch"},
    {"shell/PrintStart.cpp", "Show(kStrModeNotForFile)", Stands::Check, "file roads of two layers"},
    {"shell/PrintStart.cpp", "MessageBox(platform::LoadStringRes(kStrCopiesOverMedia))", Stands::Check, "file roads on media"},
    {"shell/PrintStart.cpp", "MessageBox(number + platform::LoadStringRes(kStrMediumNarrow))", Stands::Check, "file roads on media"},
    {"shell/PrintStart.cpp", "MessageBox(platform::LoadStringRes(kStrStripMultiMedia))", Stands::Check, "file roads on media"},
    {"shell/PrintStart.cpp", "AskYesNo(platform::LoadStringRes(kStrWiderThanMedia)", Stands::Question, "file roads on media"},
    {"shell/PrintStart.cpp", "ShowAbout(Text(kTaskGone), request.name)", Stands::Check, "file roads, batch"},
    {"shell/PrintStart.cpp", "ShowJobMessage(why,", Stands::Job, "file roads, batch: the engine's refusals (head layout: this sweep)"},
    {"shell/PrintStart.cpp", "Show(kStrWidthOutOfRange)", Stands::Check, "file roads, batch, queue on media"},
    {"shell/PrintStart.cpp", "Show(PrintXRangeCheck::RefusalStringId(m_road.Param(), RangeVerdict::NoAnswer))", Stands::Check, "every road placed from the carriage"},
    {"shell/PrintStartBatch.cpp", "Show(PrintXRangeCheck::LengthRefusalStringId(p, verdict))", Stands::Check, "batch"},
    {"shell/PrintStartBatch.cpp", "platform::MessageBox(fault, \"\", kInfo)", Stands::Check, "batch: a member in another mode"},
    {"shell/PrintStartBatch.cpp", "Show(kStrNoTask)", Stands::Check, "batch"},
    {"shell/PrintStartDriver.cpp", "Show(stringId)", Stands::Check, "queue: its ranges, before the table's move"},
    {"shell/PrintStartDriver.cpp", "return refuse(PrintXRangeCheck::RefusalStringId(p, verdict))", Stands::Check, "queue"},
    {"shell/PrintStartDriver.cpp", "return refuse(PrintXRangeCheck::LengthRefusalStringId(p, verdict))", Stands::Check, "queue"},
    {"shell/PrintStartDriver.cpp", "Show(kStrNoTask)", Stands::Check, "queue"},
    {"shell/PrintStartDriver.cpp", "Show(kStrSkipWhiteWithStrip)", Stands::Check, "queue"},
    {"shell/PrintStartDriver.cpp", "ShowColourCount(task->m_nPlanes, {planes})", Stands::Check, "queue"},
    // The file job's own refusals (CSpectroPrint::PreparePrint), asked
    // through CPrint::StartRefusal with the head layout's.
    {"jobs/CSpectroPrint.cpp", "DriverJobWhy::NoTaskToPrint", Stands::Job, "file roads, batch: no task is refused by the start first"},
    {"jobs/CSpectroPrint.cpp", "DriverJobWhy::SourceNotRip", Stands::Job, "file roads, batch"},
    {"jobs/CSpectroPrint.cpp", "Refuse(std::move(why))", Stands::Job, "file roads, batch: the step table"},
    {"jobs/CSpectroPrint.cpp", "DriverJobWhy::WhiteNoStepRows", Stands::Job, "file roads, batch"},
    {"jobs/CSpectroPrint.cpp", "DriverJobWhy::NoPassToPrint", Stands::Job, "file roads, batch"},
    {"jobs/CSpectroPrint.cpp", "Refuse(loader->Reason())", Stands::Job, "file roads, batch: the file as its loader opens it"},
    // The queue job's own, asked by its start once the plug-in's header is
    // in, before the table's move to a fixed Y origin (FixedYOriginRefusalSweep).
    {"jobs/CRipPrint.cpp", "DriverJobWhy::NoDriverTask", Stands::Job, "queue: the start refuses no task first"},
    {"jobs/CRipPrint.cpp", "DriverJobWhy::DataNotArrived", Stands::Job, "queue: its header, handed over by the start"},
    {"jobs/CRipPrint.cpp", "Refuse(std::move(why))", Stands::Job, "queue: the step table"},
    {"jobs/CRipPrint.cpp", "DriverJobWhy::NoPass)", Stands::Job, "queue: the task's rows"},
    // The engine's, asked of every job by CPrint::StartRefusal.
    {"engine/transfer/CPrintTransfers.cpp", "RefuseStart(reason.Empty() ? why", Stands::Job, "every road: the job's own (the rows above)"},
    {"engine/transfer/CPrintTransfers.cpp", "RefuseStart(m_strLayoutError, m_layoutReason)", Stands::Job, "every road: the head layout (this sweep)"},
    {"engine/transfer/CPrintTransfers.cpp", "RefuseStart({}, {})", Stands::Job, "every road: the band buffers, without a box (BandRefusalStartSweep)"},
};

std::vector<std::string> Lines(const std::string& file) {
    std::ifstream in(stelmar_test::SourceDir() + "/" + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The refusal sites of a file: the boxes of the start's checks and
// questions, the job's refusals; the definitions of the helpers left out.
std::vector<std::string> SitesOf(const std::string& file) {
    static const std::regex shellSite(
        R"(\b(Show|ShowAbout|ShowColourCount|refuse|RefuseRange|RefuseXRange|ShowJobMessage|AskYesNo)\(|platform::MessageBox\()");
    static const std::regex jobSite(R"(\bRefuse\()");
    static const std::regex engineSite(R"(\bRefuseStart\()");
    static const std::regex definition(R"(^(void|int|bool) [A-Za-z:]*(Show|Refuse\w*|AskYesNo)\(|^\s*return platform::MessageBox\(text)");
    const bool job = file.rfind("jobs/", 0) == 0;
    const bool engine = file.rfind("engine/", 0) == 0;
    std::vector<std::string> sites;
    for (const std::string& line : Lines(file)) {
        if (std::regex_search(line, definition) || line.rfind("std::string CPrint::RefuseStart(", 0) == 0) continue;
        if (std::regex_search(line, engine ? engineSite : job ? jobSite : shellSite)) sites.push_back(line);
    }
    return sites;
}

}  // namespace refusal_table

TEST(StartRefusalTable, EveryRefusalOfAStartIsInTheTableAndStandsBeforeThePreparation) {
    using namespace refusal_table;
    std::set<std::string> files;
    for (const Row& row : kRows) files.insert(row.file);
    std::set<const Row*> used;
    for (const std::string& file : files) {
        const std::vector<std::string> sites = SitesOf(file);
        EXPECT_FALSE(sites.empty()) << file << " is read";
        for (const std::string& site : sites) {
            std::vector<const Row*> rows;
            for (const Row& row : kRows)
                if (file == row.file && site.find(row.site) != std::string::npos) rows.push_back(&row);
            EXPECT_EQ(rows.size(), 1u) << file << ": a refusal the table does not hold once: " << site;
            used.insert(rows.begin(), rows.end());
        }
    }
    for (const Row& row : kRows) EXPECT_TRUE(used.count(&row)) << row.file << ": no site is " << row.site;

    // The preparation is entered from one place, after the job's refusals.
    const auto callers = [](const std::string& call) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(stelmar_test::SourceDir() + "/shell"))
            if (entry.path().extension() == ".cpp")
                for (const std::string& line : Lines("shell/" + entry.path().filename().string()))
                    if (line.find(call) != std::string::npos && line.find("PrintPreparation::") == std::string::npos)
                        found.push_back(entry.path().filename().string());
        return found;
    };
    EXPECT_EQ(callers(".PositionBarsForPrint("), std::vector<std::string>{"PrintStart.cpp"});
    EXPECT_EQ(callers(".PrepareQueuePrint("), std::vector<std::string>{"PrintStart.cpp"});
    const std::vector<std::string> moves = callers("MoveYTo(");
    EXPECT_EQ(std::set<std::string>(moves.begin(), moves.end()), (std::set<std::string>{"PrintPreparation.cpp"}));
    // In the one place, the job's refusals before the preparation of every
    // road (the queue's: the table to a fixed Y origin).
    const auto order = [](const std::string& file, const std::vector<std::string>& calls) {
        const std::vector<std::string> lines = Lines(file);
        std::vector<size_t> at;
        for (const std::string& call : calls) {
            const auto it = std::find_if(lines.begin(), lines.end(),
                                         [&](const std::string& l) { return l.find(call) != std::string::npos; });
            at.push_back(static_cast<size_t>(it - lines.begin()));
        }
        return std::is_sorted(at.begin(), at.end()) && at.back() < lines.size();
    };
    EXPECT_TRUE(order("shell/PrintStart.cpp", {"bool PrintStart::JobAndMachineReady", "job->StartRefusal()",
                                               ".PrepareQueuePrint(", ".PositionBarsForPrint("}));
    // Every start reaches it as its last step before the thread.
    for (const auto& [file, start] : {std::pair{"shell/PrintStart.cpp", "PrintStart::Answer PrintStart::RunPrintStart"},
                                      std::pair{"shell/PrintStartBatch.cpp", "void PrintStart::RunBatchPrint"},
                                      std::pair{"shell/PrintStartDriver.cpp", "bool PrintStart::StartDriverPrint"}}) {
        EXPECT_TRUE(order(file, {start, "JobAndMachineReady(", "Threads().Start"})) << file;
    }
}
