// The store changed through the main window while the board's threads run
// (they copy the store under its lock): a print's start sets the reverse
// flag under the store's write lock, with no box and no send inside it.

#include <gtest/gtest.h>

#include <string>

#include "FramePrintFixture.h"
#include "config/StoreLock.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintRoad.h"
#include "shell/PrintThreads.h"
#include "shell/StoreWriteWatch.h"
#include "TestPaths.h"

namespace {

using namespace print_road_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

// A flatbed with the vertical origin printing in reverse feed: the print's
// start turns the reverse flag on for the job.
class StoreLockPrintStartTest : public FramePrintFixture {
protected:
    StoreLockPrintStartTest()
        : FramePrintFixture([](CGlobalParam& p) {
              p.PrintVer = 5;
              p.ForcePrintYDir = 1;
              p.IsReversePrint = 0;
          }) {}
};

TEST_F(StoreLockPrintStartTest, APrintsStartSetsTheReverseFlagUnderTheStoresLock) {
    const std::string path = home.Home() + "/job.prt";
    WriteJobFile(path, param->ColorNo - param->WhiteColorNo, 60, 60, 720, 720);
    ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
    frame->m_pTaskView->SelectTaskRow(1);
    PrintThreads& threads = frame->Road()->Threads();

    stelmar_test::StoreWriteWatch watch([&] { return boxes.Shown().size(); });
    ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_START));
    // The checks ran within the press; the job prints to its end.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !threads.Busy(); }, 300000));
    threads.Join();
    DrainUiQueue();

    {
        const auto read = StoreLock::Read();
        EXPECT_EQ(param->IsReversePrint, 1) << "the start set the flag for the job";
    }
    std::string faults;
    for (const std::string& fault : watch.Faults()) faults += fault + "\n";
    EXPECT_EQ(faults, "");
}

}  // namespace
