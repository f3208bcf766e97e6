// The store's writers outside the settings dialogs, each through the road the
// operator takes in the main window on a fake board: the toolbar's option
// boxes, the preview's layer buttons, the language commands, the calibration
// import, the loop set-up and the double-sided windows of the task list. The board's threads copy the
// store meanwhile: every change is made inside a write scope of the store's
// lock, and no box is shown, nor anything sent to the board, inside one.

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "MainFrameCommandTableTest.h"
#include "PrintRoadTestSupport.h"
#include "platform/qt/QtTestApp.h"
#include "config/StoreLock.h"
#include "shell/CStelmarDoc.h"
#include "shell/CStelmarView.h"
#include "shell/CTaskLoopSetup.h"
#include "shell/CTaskView.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/StoreWriteWatch.h"
#include "ui/tasks/CDbPrintingAdjust.h"
#include "ui/tasks/CDbSidePrintSetupDlg.h"
#include "ui/tasks/TaskDialogOpeners.h"

namespace {

using namespace main_frame_commands;
using stelmar_test::DrainUiQueue;

// A machine with every option the toolbar offers a box for (the roll and
// flatbed switch, the media type switch, two origins, moisturizing), and two
// tasks in the list: a job and the rear side of a double-sided one.
class StoreWriterRoadsTest : public MainFrameCommandTableTest {
protected:
    // The store is filled here, before the test body calls Create(), so the window is built from
    // these values. The options the roads switch start at 0: the first road of a pair takes its
    // field to 1, which shows in the check, and the second brings it back.
    StoreWriterRoadsTest() {
        param->RollerFlatIfInstall = 1;
        param->RollerFlatMode = 0;
        // Two different origins, so the roll box's check (OriginPos == 12.5) tells which of them
        // was taken.
        param->RollerFlat_RollerOriginPosX = 12.5;
        param->RollerFlat_FlatOriginPosX = 30;
        param->MediaTypeSwitchIfInstall = 1;
        param->TolvMediaType = 0;
        param->MultiOriginIfSupport = 1;
        param->MultioriginIfInUse = 1;
        param->MultiOriginIndex = 0;
        param->MoisturizeIfInstall = 1;
        // Both start off because the two are tied: the auto flash road expects AutoMoisturize,
        // turned on by the road before it, to be 0 again.
        param->AutoFlash = 0;
        param->AutoMoisturize = 0;
        param->Strip = 0;
        param->IgnoreBlank = 0;
        param->ShowWhitePreview = 0;
    }
    // The adjustment window outlives the road that opened it, so it is closed here, before the
    // base class is torn down.
    ~StoreWriterRoadsTest() override { task_dialogs::CloseDoubleSideAdjust(); }

    void AddTask(const std::string& name) {
        const std::string path = home.Home() + "/" + name;
        print_road_test::WriteJobFile(path, param->ColorNo - param->WhiteColorNo, 60, 60, 720, 720);
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false)) << name;
    }

    // The task's menu command, as the operator picks it on the task's row.
    void TaskCommand(int row, int command) {
        CTaskView& view = *frame->m_pTaskView;
        view.SelectTaskRow(row);
        // The menu is held until the function returns: the action found below is a plain pointer
        // into it.
        std::unique_ptr<QMenu> menu = view.BuildContextMenu(row);
        ASSERT_NE(menu, nullptr);
        QAction* action = nullptr;
        for (QAction* entry : menu->actions())
            if (entry->data().toInt() == command) action = entry;
        ASSERT_NE(action, nullptr) << command;
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
    }

    void Click(int box) {
        QCheckBox* check = frame->ToolbarCheckBox(box);
        ASSERT_NE(check, nullptr) << box;
        // click() does nothing on a disabled button, so without this check the failure would show
        // only later, as a value not stored.
        ASSERT_TRUE(check->isEnabled()) << box;
        check->click();
    }

    // The watch compares the count of its texts at the two ends of a write scope; a text added in
    // between is a fault.
    CommandBoxes boxes{platform::IDOK};
};

// The roads share one window and one store and run in the order listed, so a road may start from
// what an earlier one left: the flatbed box is pressed in roll mode, the colour layer with the
// white one showing.
TEST_F(StoreWriterRoadsTest, EachWriterChangesTheStoreOnlyInsideTheLockAndNeverWaitsInIt) {
    Create();
    MakeReady();
    ASSERT_NO_FATAL_FAILURE(AddTask("job.prt"));
    ASSERT_NO_FATAL_FAILURE(AddTask("job_rear.prt"));
    // A calibration file to import: the printer's own, as exported.
    const std::string exported = home.Home() + "/exported.ini";
    // The same path answers the export here and the import road later. The lambda holds it by
    // reference, so the string has to live as long as the window may ask.
    frame->SetFileChooser([&](bool, const std::string&) { return exported; });
    frame->OnExportCalibration();
    // Set after the export, so the file is not made from this value; the import road passes once
    // the index is no longer 5. No watch exists yet, so this plain write is not counted as a
    // fault.
    param->CaliFileCurIndex = 5;

    struct Road {
        const char* name;
        std::function<void()> take;
        std::function<bool()> stored;  // what the road was to change, changed
    };
    const Road roads[] = {
        {"colour bar box", [&] { Click(ID_CHK_COLOUR_BAR); }, [&] { return param->Strip == 1; }},
        {"skip white box", [&] { Click(ID_CHK_SKIP_WHITE); }, [&] { return param->IgnoreBlank == 1; }},
        {"auto moisturize box", [&] { Click(ID_CHK_AUTO_MOISTURIZE); },
         [&] { return param->AutoMoisturize == 1; }},
        {"auto flash box", [&] { Click(ID_CHK_AUTO_FLASH); },
         [&] { return param->AutoFlash == 1 && param->AutoMoisturize == 0; }},
        {"roll box", [&] { Click(ID_CHK_ROLL); },
         [&] { return param->RollerFlatMode == 1 && param->PrintVer == 4 && param->OriginPos == 12.5; }},
        {"flatbed box", [&] { Click(ID_CHK_FLATBED); },
         [&] { return param->RollerFlatMode == 0 && param->PrintVer == 5; }},
        {"vinyl box", [&] { Click(ID_CHK_VINYL); }, [&] { return param->TolvMediaType == 1; }},
        {"PVC box", [&] { Click(ID_CHK_PVC); }, [&] { return param->TolvMediaType == 0; }},
        {"station 2 box", [&] { Click(ID_CHK_STATION2); }, [&] { return param->MultiOriginIndex == 1; }},
        {"station 1 box", [&] { Click(ID_CHK_STATION1); }, [&] { return param->MultiOriginIndex == 0; }},
        {"preview's white layer",
         [&] {
             CStelmarView& view = *frame->m_pPreviewView;
             // The white button may not exist yet, so events run until it does. A failed ASSERT
             // leaves just the lambda; the loop below then ends the test.
             ASSERT_TRUE(ProcessEventsUntil([&] { return view.WhiteButton() != nullptr; }));
             view.WhiteButton()->click();
         },
         [&] { return param->ShowWhitePreview == 1; }},
        {"preview's colour layer", [&] { frame->m_pPreviewView->ColourButton()->click(); },
         [&] { return param->ShowWhitePreview == 0; }},
        {"loop set-up, Apply",
         [&] {
             TaskCommand(1, CTaskView::ID_TASK_LOOP_SETUP);
             // The command returns with the window still up, so it is fetched from the view and no
             // ModalCloser is needed.
             CTaskLoopSetup* loop = frame->m_pTaskView->LoopDialog();
             ASSERT_NE(loop, nullptr);
             loop->CopiesEdit()->setText("3");
             loop->DelayEdit()->setText("4");
             QPushButton* apply = nullptr;
             // Found by its Chinese caption, so this road counts on the window being in Chinese.
             for (QPushButton* button : loop->findChildren<QPushButton*>())
                 if (button->text() == QStringLiteral("应用")) apply = button;
             ASSERT_NE(apply, nullptr);
             apply->click();
         },
         [&] { return param->TaskLoopCopiesNo == 3 && param->ZRNTaskLoopDelayBetweenJobs == 4; }},
        {"loop set-up, OK",
         [&] {
             TaskCommand(1, CTaskView::ID_TASK_LOOP_SETUP);
             CTaskLoopSetup* loop = frame->m_pTaskView->LoopDialog();
             ASSERT_NE(loop, nullptr);
             // The Apply road left 3 copies; 2 shows that OK stores by itself.
             loop->CopiesEdit()->setText("2");
             loop->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
         },
         [&] { return param->TaskLoopCopiesNo == 2; }},
        {"double-sided set-up, create",
         [&] {
             // This set-up runs inside the command, which would not return by itself, so the
             // closer and its look function are in place before TaskCommand.
             ModalCloser closer;
             // Filled and created once; the window refuses to close until
             // its files are made.
             bool created = false;
             closer.look = [&created](QWidget& window) {
                 auto* setup = dynamic_cast<CDbSidePrintSetupDlg*>(&window);
                 // The type is tested first, so another window does not use up the one turn.
                 // exchange() hands back false the first time and true afterwards, and as the flag
                 // is set before the click, a look made while the files are being created returns
                 // at once.
                 if (!setup || std::exchange(created, true)) return;
                 setup->findChild<QLineEdit*>("height")->setText("4");
                 setup->findChild<QLineEdit*>("blockWidth")->setText("7");
                 setup->findChild<QLineEdit*>("count")->setText("2");
                 setup->findChild<QPushButton*>("create")->click();
             };
             TaskCommand(1, CTaskView::ID_TASK_DUPLEX);
             EXPECT_TRUE(created);
         },
         [&] {
             return param->DBPrtMPHeight == 4 && param->DBPrtMPSideExtend == 7 && param->DBPrtMPCount == 2;
         }},
        {"double-sided adjustment, Apply",
         [&] {
             param->DbPrtShiftLR = 0;
             // Row 2 is the rear side, the task this window belongs to.
             TaskCommand(2, CTaskView::ID_TASK_DUPLEX_ADJUST);
             CDbPrintingAdjust* adjust = task_dialogs::DoubleSideAdjust();
             ASSERT_NE(adjust, nullptr);
             // One press is one step; the check asks only that the shift is not 0 and that its
             // _Real twin equals it.
             adjust->findChild<QToolButton*>("xUp")->click();
             adjust->findChild<QPushButton*>("apply")->click();
         },
         [&] { return param->DbPrtShiftLR != 0 && param->DbPrtShiftLR_Real == param->DbPrtShiftLR; }},
        {"calibration import", [&] { ASSERT_TRUE(frame->TriggerCommand(ID_IMPORT_CALIBRATION)); },
         [&] { return param->CaliFileCurIndex != 5; }},
        {"English", [&] { ASSERT_TRUE(frame->TriggerCommand(ID_LANG_ENGLISH)); },
         [&] { return param->Language == 1; }},
        {"Turkish", [&] { ASSERT_TRUE(frame->TriggerCommand(ID_LANG_TURKISH)); },
         [&] { return param->Language == 2; }},
        {"Chinese", [&] { ASSERT_TRUE(frame->TriggerCommand(ID_LANG_CHINESE)); },
         [&] { return param->Language == 0; }},
    };
    // Each road gets a watch of its own, so a fault is reported under the name of the road that
    // caused it.
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        int scopes = 0;
        std::string faults;
        {
            // The watch lives in an inner block, so it is unregistered before the results are
            // judged. Any call the board records during a write scope counts as a send.
            stelmar_test::StoreWriteWatch watch([&] { return boxes.texts.size(); },
                                                [&] { return board->Calls().size(); });
            ASSERT_NO_FATAL_FAILURE(road.take());
            // Work the road posted to the window's queue has to run while the watch still stands,
            // or its writes would go unseen.
            DrainUiQueue();
            scopes = watch.Scopes();
            // Asking for the faults compares the store once more, which catches a plain write made
            // after the last scope ended.
            faults = watch.FaultText();
        }
        EXPECT_EQ(faults, "");
        // No faults alone would also be the result of a road that did nothing, so at least one
        // write scope is required.
        EXPECT_GT(scopes, 0) << "the road reached its writer";
        // Held to the end of the pass, so stored() reads the fields while no writer can change
        // them.
        const auto read = StoreLock::Read();
        EXPECT_TRUE(road.stored());
    }
}

}  // namespace
