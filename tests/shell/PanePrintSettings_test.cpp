// The print settings an operator picks on the value pane before a print
// reach the job: a print project chosen there sets the print type, speed
// and direction, a file the hot folder adds takes them, and the board
// receives the job at that resolution, one way, at that speed, with the
// media rebuilt from its passes equal to the file.

// The media headers come before any Qt header (their "slots" member).
#include "boardsim/media/SimMediaCompare.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"

#include <QComboBox>
#include <array>
#include <fstream>
#include <vector>

#include "FramePrintFixture.h"
#include "device/DeviceCommandCode.h"
#include "device/FrameBatch.h"
#include "platform/StringTable.h"
#include "engine/load/RipFileHeader.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/PrintRoad.h"
#include "shell/PrintThreads.h"
#include "ui/printsettings/CPrintSetupPro.h"
#include "ui/printsettings/PrintProjectSet.h"

namespace {

using namespace print_road_test;
using stelmar_test::ProcessEventsUntil;

class PanePrintSettingsTest : public FramePrintFixture {
protected:
    PanePrintSettingsTest() { PrintProjectSet::ReleaseInstance(); }
    ~PanePrintSettingsTest() override { PrintProjectSet::ReleaseInstance(); }

    // The project added to the shared list and shown in the pane's list, as
    // the operator finds it there; its row in *index.
    QComboBox* ListProject(const OnePrintSet& project, int* index) {
        EXPECT_TRUE(PrintProjectSet::Instance()->AddProject(project));
        *index = PrintProjectSet::Instance()->GetCount() - 1;
        CPrintSetupPro* pane = frame->findChild<CPrintSetupPro*>();
        if (pane == nullptr) return nullptr;
        pane->FillProjectList();
        return pane->findChild<QComboBox*>("project");
    }
};

// A 540 x 720 file of known dots, the two bytes at each row end blank.
void WriteFile(const std::string& path, int planes, int colourPlanes, int rows, int bytesPerRow) {
    RipFileHeader h;
    h.xDpi = 540;
    h.yDpi = 720;
    h.bytesPerRow = bytesPerRow;
    h.rows = rows;
    h.usedWidth = bytesPerRow * 8;
    h.planes = planes;
    h.bitsPerDot = 1;
    uint8_t head[RipFileHeader::kSize] = {};
    h.ToBytes(head);
    std::vector<uint8_t> bytes(static_cast<size_t>(planes) * rows * bytesPerRow, 0);
    uint32_t seed = 99;
    for (int y = 0; y < rows; ++y)
        for (int c = 0; c < colourPlanes; ++c)
            for (int b = 2; b < bytesPerRow - 2; ++b) {
                seed = seed * 1103515245u + 12345u;
                if ((seed >> 16) % 4 == 0)
                    bytes[(static_cast<size_t>(y) * planes + ChannelPlane(c)) * bytesPerRow + b] =
                        static_cast<uint8_t>(seed >> 8);
            }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(PanePrintSettingsTest, AProjectChosenOnTheValuePaneShapesTheNextPrint) {
    CGlobalParam& p = *param;
    ASSERT_NE(p.PrintTypeDisplayList.at(0).find("540x720"), std::string::npos);
    ASSERT_EQ(p.DirectionList.size(), 2u);  // both ways, one way
    ASSERT_EQ(p.SpeedDisplayList.size(), 3u);
    // The 540 x 720 print type in one pass: every dot once, so that the
    // stand-in rebuilds the media from one feed per band.
    p.PrintTypeParamList.at(0) = "0,0,0";
    p.InvalidateLookupCaches();
    p.PrintTypeID = 1;
    p.Direction = 0;
    p.Speed = 0;

    // The operator's project: 540 x 720, one way, the third speed.
    OnePrintSet project;
    project.Name = "fast one way";
    project.PrintResolution = 0;
    project.WetherSingleWay = 1;
    project.PrintSpeed = 2;
    int index = 0;
    QComboBox* combo = ListProject(project, &index);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->itemText(index).toStdString(), project.Name);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    EXPECT_EQ(p.PrintTypeID, 0);
    EXPECT_EQ(p.Direction, 1);
    EXPECT_EQ(p.Speed, 2);

    // The hot folder's file takes the store's print settings.
    const std::string path = home.Home() + "/fast.prt";
    const int colour = p.ColorNo - p.WhiteColorNo;
    const int planes = colour;  // no white printing: the colour planes only
    WriteFile(path, planes, colour, 400, 40);
    ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(path, true));
    CTaskView& view = *frame->m_pTaskView;
    TaskItem* task = view.Tasks().back().get();
    EXPECT_EQ(task->m_nPrintTypeIndex, 0);
    EXPECT_EQ(task->m_nPrintXDpi, 540);
    EXPECT_EQ(task->m_nPrintYDpi, 720);
    EXPECT_EQ(task->m_nDirectionIndex, 1);
    EXPECT_EQ(task->m_nSpeedIndex, 2);

    view.SelectTaskRow(static_cast<int>(view.Tasks().size()));
    sim->ClearFrames();
    model->ClearPasses();
    frame->OnPrintStart();
    ASSERT_EQ(frame->PrintTasks()->RunningTask(), task);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !frame->Road()->Threads().Running(); }, 60000));
    frame->Road()->Threads().Join();
    EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000));
    EXPECT_EQ(g_bPrintAborted, 0);

    // The job's set-up frames: the raster ratio of 540 dpi, one way, the
    // third speed of the 540 dpi speed list.
    p.LoadSpeedListForResolution(540, 1);
    const int speed = std::atoi(p.SpeedList.at(2).c_str());
    int ratio = -1, bidi = -1, xSpeed = -1;
    for (const auto& f : sim->Frames(0)) {
        if (f.bytes[1] != kUnitMain) continue;
        const int opcode = f.bytes[2] | (f.bytes[3] << 8);
        if (opcode == Opcode(834, 1)) ratio = f.bytes[5];
        if (opcode == Opcode(896, 1)) bidi = f.bytes[5];
        if (opcode == Opcode(775, 4) && f.bytes[5] == kAxisX) xSpeed = f.bytes[7];
    }
    EXPECT_EQ(ratio, p.RasterRes * 4 / 540);
    EXPECT_EQ(bidi, 0);
    EXPECT_EQ(xSpeed, speed);

    // Every pass one way; the media equals the 540 x 720 file.
    const std::vector<boardsim::SimPass> passes = model->Passes();
    ASSERT_FALSE(passes.empty());
    for (const boardsim::SimPass& pass : passes) {
        if (pass.travel != 0) {
            EXPECT_EQ(pass.direction, 0) << "pass " << pass.index;
        }
    }
    boardsim::SimMediaJob media(p, {540, 720, 1, planes, 40, 400});
    ASSERT_TRUE(media.Error().empty()) << media.Error();
    boardsim::SimMediaImage image;
    std::string error;
    ASSERT_TRUE(boardsim::SimMediaImage::Compose(media, passes, -1, &image, &error)) << error;
    const auto result = boardsim::SimMediaCompare::WithFile(image, path, colour);
    EXPECT_TRUE(result.Equal()) << result.Text();
    EXPECT_GT(result.fileDots, 0);
}

// A project names the lamps' mode; chosen on the value pane it switches the
// lamps to that mode at the powers the board tells for them now, though no
// layered print read them before. A board that does not tell them gets no
// mode (a power it did not tell is not 0), and the operator reads why.
TEST_F(PanePrintSettingsTest, AProjectsLampModeGoesWithThePowersTheBoardTellsNow) {
    OnePrintSet project;
    project.Name = "lamps";
    project.UVlight = 2;
    int index = 0;
    QComboBox* combo = ListProject(project, &index);
    ASSERT_NE(combo, nullptr);
    // The lamps as the operator left them: some mode, right 80 %, left 70 %.
    frame->Device()->SendCommand(CMD_LAMP_POWER, 1, 80, 70, -1, 0);
    // The lamp powers the board was sent since: mode, right, left.
    const auto lampPowers = [&] {
        std::vector<std::array<int, 3>> sent;
        for (const auto& f : sim->Frames(0))
            if (f.bytes[1] == kUnitMain && (f.bytes[2] | (f.bytes[3] << 8)) == Opcode(1424, 3))
                sent.push_back({f.bytes[5], f.bytes[6], f.bytes[7]});
        sim->ClearFrames();
        return sent;
    };
    ASSERT_TRUE(ProcessEventsUntil([&] { return !lampPowers().empty(); }, 20000)) << "the stand-in took them";

    combo->setCurrentIndex(index);
    emit combo->activated(index);
    const std::vector<std::array<int, 3>> sent = lampPowers();
    ASSERT_EQ(sent.size(), 1u) << "the project's mode, once";
    EXPECT_EQ(sent[0][1], 80);
    EXPECT_EQ(sent[0][2], 70);
    EXPECT_TRUE(boxes.Shown().empty());

    sim->SetSilent(true);
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    sim->SetSilent(false);
    EXPECT_TRUE(lampPowers().empty()) << "no mode without the powers";
    // The box comes on the window's loop.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !boxes.Shown().empty(); }, 20000));
    EXPECT_EQ(boxes.Shown().back(), platform::LoadStringRes(11));
}

}  // namespace
