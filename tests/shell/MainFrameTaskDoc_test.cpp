// The main frame's side of the task list: the frame commands that hand over
// a RIP file's path and File > Save.
#include <QAction>
#include <filesystem>
#include <fstream>

#include "FakeBoard.h"
#include "MachineTestSupport.h"
#include "ShellTestHome.h"
#include "jobs/PreviewFixture.h"
#include "platform/Clock.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/CTaskView.h"
#include "shell/FrameCommands.h"
#include "shell/MainFrameCommandIds.h"
#include "tasks/TaskFolders.h"
#include "tasks/TaskListFile.h"

namespace {

// A RIP file is followed from the frame command that adds it, through Save, to the command that
// reports it done. After each step the list in memory is compared with the list file on disk.
TEST(MainFrameTaskDoc, FrameCommandsAddAndRemoveTasksAndSaveWritesTheList) {
    ResetProcessState();
    platform::ScopedClockScale fast{50};
    stelmar_test::ShellTestHome home;
    platform::qt::QtPlatform qt;
    CGlobalParam* param = CGlobalParam::GetInstance();
    param->OutputInterface = "UV_PCIE_V3";
    param->OfflineDebugMode = 1;
    param->Intercommunication = 0;
    param->UVLampCtrl = 0;
    param->IfQueryMainTankInkLevel = 0;
    auto frame = std::make_unique<CMainFrame>();
    // The factory has to be in place before OnCreate, which builds the machine side and would
    // otherwise not get the fake board.
    frame->SetDeviceFactory([] { return std::make_unique<FakeBoard>(); });
    ASSERT_EQ(frame->OnCreate(), 0);
    ASSERT_NE(frame->m_pTaskView, nullptr);

    const std::string path = home.Home() + "/hot.prt";
    const std::vector<uint8_t> bytes =
        RipFile(SmallHeader(4, 40, 16, 720), [](int r, int, int b) { return static_cast<uint8_t>(r ^ b); });
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    // The path travels as a bare pointer inside the integer argument. The string must therefore
    // outlive the call, which holds here because OnFrameCommand runs directly.
    frame->OnFrameCommand(FRAMECMD_OPEN_FILE_AUTO, reinterpret_cast<intptr_t>(path.c_str()));
    ASSERT_EQ(frame->m_pTaskView->Tasks().size(), 1u);
    EXPECT_EQ(frame->m_pTaskView->HasTaskFile(path), 1);
    ASSERT_TRUE(frame->Action(ID_SAVE_TASKS)->isEnabled());
    frame->Action(ID_SAVE_TASKS)->trigger();
    // Loading the file again shows that the trigger really wrote it.
    EXPECT_EQ(TaskListFile::Load(TaskFolders::TaskListPath()).file.tasks.size(), 1u);

    // Done removes the task, deletes its RIP file and rewrites the saved list, with no second
    // Save.
    frame->OnFrameCommand(FRAMECMD_TASK_DONE, reinterpret_cast<intptr_t>(path.c_str()));
    EXPECT_TRUE(frame->m_pTaskView->Tasks().empty());
    EXPECT_FALSE(std::filesystem::exists(path)) << "a printed hot-folder file goes with its task";
    EXPECT_TRUE(TaskListFile::Load(TaskFolders::TaskListPath()).file.tasks.empty());
    // The frame goes first, while the process state it works with still exists.
    frame.reset();
    ResetProcessState();
}

}  // namespace
