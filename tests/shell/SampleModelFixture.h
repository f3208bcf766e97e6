#pragma once

// A sample printer model as the program ships it, printing through the main
// window's own road: the model chosen in the program folder, the board
// stand-in playing that model's machine (its cards or its USB board, its pass
// columns, its heads' calibration and feed), a job opened as File > Open
// adds it, its row selected and Print pressed; the stand-in then compares
// the media it rebuilt with the job's file.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "MachineTestSupport.h"
#include "PrintRoadTestSupport.h"
#include "SampleModelFiles.h"
#include "ShellTestHome.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/media/SimMediaCommands.h"
#include "boardsim/media/SimProgramMachine.h"
#include "engine/load/RipFileHeader.h"
#include "engine/mask/MaskConfigSet.h"
#include "jobs/PreviewFixture.h"
#include "platform/Clock.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/FrameGlobals.h"
#include "shell/HotFolder.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadGlobals.h"
#include "shell/PrintThreads.h"
#include "TestPaths.h"

namespace sample_model_test {

// The hot folder's warning that the folder still holds files.
inline constexpr int kStrFolderHoldsFiles = 4180;

// The raster of a job written for a test: random dots away from the row
// ends (the heads' stagger margins stay blank).
struct JobRaster {
    int xDpi = 0;
    int yDpi = 0;
    int planes = 0;
    int rows = 0;
    int bytesPerRow = 0;
    int bitsPerDot = 1;
};

inline void WriteJob(const std::string& path, const JobRaster& r) {
    RipFileHeader h = SmallHeader(r.planes, r.rows, r.bytesPerRow, r.xDpi);
    h.yDpi = r.yDpi;
    h.usedWidth = r.bytesPerRow * 8 / r.bitsPerDot;
    h.bitsPerDot = r.bitsPerDot;
    uint32_t seed = 12345;
    const std::vector<uint8_t> bytes = RipFile(h, [&](int, int, int b) {
        if (b < 2 || b >= r.bytesPerRow - 2) return uint8_t{0};
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % 5 == 0 ? static_cast<uint8_t>(seed >> 8) : uint8_t{0};
    });
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A job of two bits a dot at one resolution both ways.
inline void WriteTwoBitJob(const std::string& path, int planes, int rows, int bytesPerRow, int dpi) {
    WriteJob(path, JobRaster{dpi, dpi, planes, rows, bytesPerRow, 2});
}

inline std::string SamplePath(const char* sample) {
    return std::string(stelmar_test::BinDir() + "/jobs/") + sample;
}

inline RipFileHeader HeaderOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    uint8_t head[RipFileHeader::kSize] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    return RipFileHeader::FromBytes(head);
}

// A sample model file with `key`'s line replaced, saved beside it in the
// home's model folder under a name of its own; that name.
inline std::string EditedSampleModel(const std::string& home, const std::string& file, const std::string& key,
                                     const std::function<std::string(const std::string&)>& value) {
    const std::string folder = home + "/cfg/";
    std::ifstream in(folder + file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch line;
    const std::regex pattern("\n" + key + "=([^\r\n]*)");
    if (!std::regex_search(text, line, pattern)) {
        ADD_FAILURE() << file << " has no " << key;
        return file;
    }
    text.replace(static_cast<size_t>(line.position(1)), static_cast<size_t>(line.length(1)), value(line[1].str()));
    const std::string edited = "Edited_" + file;
    std::ofstream(folder + edited, std::ios::binary) << text;
    return edited;
}

// The command of a context menu as the operator picks it; null when the
// menu does not offer it.
inline QAction* MenuCommand(QMenu* menu, int id) {
    if (!menu) return nullptr;
    for (QAction* action : menu->actions())
        if (action->data().toInt() == id) return action;
    return nullptr;
}

// The hot folder of the running window, on: a folder in the program's
// home that the RIP software drops its jobs into. Its thread ends before
// the window does.
class HotFolderOn {
public:
    HotFolderOn(CMainFrame& frame, CGlobalParam& param, const std::string& folder) : frame_(frame) {
        std::filesystem::create_directories(folder);
        HotFolder& hot = frame_.Road()->Hot();
        hot.Stop();
        param.AutoDetectFilePrintPath = folder;
        param.AutoDetectFileOrderByTime = 0;
        param.AutoDetectFileJustOpen = 0;
        param.AutoDetectKeepFileWhenCancel = 0;
        param.AutoDetectFilePrintIfUse = 1;
        hot.Start();
    }
    ~HotFolderOn() {
        g_bHotFolderQuit = 1;
        stelmar_test::ProcessEventsUntil([] { return g_evtHotFolderExit.TryWait(); }, 60000);
        frame_.Road()->Hot().Stop();
    }

private:
    CMainFrame& frame_;
};

class SampleModelFixture : public ::testing::Test {
protected:
    SampleModelFixture() {
        ResetProcessState();
        ResetPrintRoadGlobals();
        MaskConfigSet::DestroyInstance();
    }
    ~SampleModelFixture() override {
        StopProgramAndStandIn();
        g_bPrintAborted = 0;
    }

    // The program closed and the stand-in gone, with what they left behind
    // in the process: a program started afterwards starts afresh.
    void StopProgramAndStandIn() {
        frame.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
        MaskConfigSet::DestroyInstance();
        ResetProcessState();
        ResetPrintRoadGlobals();
    }

    // The model chosen as the system settings choose one; the program then
    // starts with it.
    void ChooseModel(const char* file) {
        ChooseSampleModel(file);
        param = CGlobalParam::GetInstance();
    }

    // The stand-in as its program plays the model of the folder: the board
    // the model names, the cards it has, its pass columns.
    void StartStandIn() {
        const CGlobalParam& p = *param;
        boardsim::SimMachine machine = boardsim::SimProgramMachine::Of(p);
        sim = std::make_unique<boardsim::BoardSim>(SampleStandInOptions(p, machine, home.DeviceFolder()));
        model = boardsim::SimBoardModel::Install(*sim);
        model->ApplyMachine(machine);
        ASSERT_TRUE(sim->Start());
    }

    // The main window as the program starts it, with the board its model
    // names; ready once the board answered.
    void StartProgram() {
        frame = std::make_unique<CMainFrame>();
        ASSERT_EQ(frame->OnCreate(), 0);
        ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; },
                                                     30000))
            << "state " << int(frame->MachineState()) << ", boxes: " << AllBoxes();
    }

    // A frame's board command number as the main unit takes it.
    static int FrameNumber(const boardsim::SimReceivedFrame& f) { return (f.bytes[2] | f.bytes[3] << 8) & 0x7FF; }
    // The program's set-up of the board once it is ready: the lamps (1424),
    // then the board's set-up to its last frame (899, the dual origin, sent
    // to the main unit and then to unit 0x70). A start checked before it
    // ended would count its frames as the start's.
    bool BoardSetUpSent() const {
        const std::vector<boardsim::SimReceivedFrame> frames = sim->Frames(0);
        const auto lamps =
            std::find_if(frames.begin(), frames.end(), [](const auto& f) { return FrameNumber(f) == 1424; });
        return std::any_of(lamps, frames.end(),
                           [](const auto& f) { return FrameNumber(f) == 899 && f.bytes[1] == 0x70; });
    }

    std::string AllBoxes() {
        std::string all;
        for (const std::string& text : boxes.Shown()) all += "[" + text + "] ";
        return all;
    }

    // File > Open adds the job, its row is selected, Print pressed; the
    // media the stand-in rebuilt is compared with the file. A print the
    // program refuses answers "refused: " and the boxes it showed.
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
        // A refused print starts no print thread and says why.
        if (frame->PrintTasks()->RunningTask() != task ||
            (!frame->Road()->Threads().Running() && !boxes.Shown().empty()))
            return "refused: " + AllBoxes();
        EXPECT_TRUE(stelmar_test::ProcessEventsUntil([&] { return !frame->Road()->Threads().Running(); },
                                                     300000));  // a bound a loaded machine's print stays inside
        frame->Road()->Threads().Join();
        // The print has ended once the carriage stands where it waits after a
        // print (the flash position with automatic flashing, after its move
        // to the waiting place): a model that prints from where the carriage
        // stands starts its next job there.
        const uint8_t waiting = param->AutoFlash == 1 ? MS_AT_FLASH_POS : MS_READY;
        EXPECT_TRUE(stelmar_test::ProcessEventsUntil([&] { return frame->MachineState() == waiting; },
                                                     30000))
            << "state " << int(frame->MachineState());
        stelmar_test::DrainUiQueue();  // the count and the boxes the print posted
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
    print_road_test::Boxes boxes;
    CGlobalParam* param = nullptr;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace sample_model_test
