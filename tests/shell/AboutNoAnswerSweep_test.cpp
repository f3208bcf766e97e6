// The About dialog's queries of the boards' firmware versions on a board that
// answers none of them: the dialog says that the board did not answer,
// instead of an empty firmware text that reads as a machine without boards.
// The source scan checks that the About dialog's queries are these.

#include <set>
#include <string>

#include "FakeBoardFrameTest.h"
#include "QuerySites.h"
#include "shell/CAboutDlg.h"
#include "shell/CMainFrame.h"
#include "ui/common/NoAnswer.h"

namespace {

class AboutNoAnswerTest : public stelmar_test::FakeBoardFrameTest {};

TEST(AboutNoAnswerSweepTable, TheAboutDialogsQueriesAreTheFirmwareVersions) {
    stelmar_test::ExpectEverySiteHasARow(
        stelmar_test::QuerySites({"shell/CAboutDlg.cpp", "shell/FirmwareVersions.cpp"}),
        {"shell/FirmwareVersions.cpp:AskAll"});
}

TEST_F(AboutNoAnswerTest, ASilentBoardIsSaidWhereTheFirmwareStands) {
    param->OutputInterface = "UV_PCIE_V3";
    param->OutputCardNum = 1;
    param->MoveCardNum = 1;
    Create();
    MakeReady();
    board->ClearCalls();
    CAboutDlg dialog(frame.get());
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.FirmwareText(), no_answer::StatusText());
    EXPECT_EQ(board->Calls().size(), 7u) << "each board of a one-card machine was asked";
}

}  // namespace
