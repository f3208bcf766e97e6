// The roads to the waits of the prints that repeat on their own: the loop
// print of one task between and after its copies, the layered print between
// its layers. Each waits for a state of the machine that a copy's end, or
// the return from the flash position between two, brings about; the board
// falls silent there. A machine gone offline meanwhile ends the loop or the
// layered print, and the operator is told why; the copies printed whole
// stay counted.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <string>

#include "BoardWaitCase.h"
#include "jobs/LayerPrintManager.h"
#include "shell/CTaskLoopSetup.h"
#include "shell/PrintStartSweepSupport.h"
#include "ui/tasks/CDialogLaminationPrint.h"

namespace {

using namespace board_wait_sweep;
using print_road_test::HistoryLines;
using print_road_test::PrintedWhole;
using stelmar_test::ProcessEventsUntil;

// "The board did not answer the return from the flash position".
constexpr int kStrReturnUnanswered = 62641;
// "The machine went offline: the loop print stopped." / "... the layered
// print stopped."
constexpr int kStrLoopEndedOffline = 62800;
constexpr int kStrLayerPrintEndedOffline = 62801;

constexpr int kCopies = 2;

// A frame of the board's once the road's first print has run (its job
// reported, its end steps under way or over): a command of the wait between
// the copies or layers, or of the copy after.
std::function<bool(const boardsim::SimFrame&)> AfterTheFirstPrint(WaitCase& c,
                                                                  std::function<bool(const boardsim::SimFrame&)> frame) {
    PrintThreads* threads = &c.frame->Road()->Threads();
    const uint64_t before = threads->PrintsRun();
    return [threads, before, frame](const boardsim::SimFrame& f) { return threads->PrintsRun() > before && frame(f); };
}

// File > Open adds a job of the model and its row is selected; its row.
int OpenTheJob(WaitCase& c, const char* name) {
    CTaskView& view = *c.frame->m_pTaskView;
    if (!c.frame->GetActiveDocument()->AddRipFile(c.WriteModelJob(name, 120), false)) return 0;
    const int row = static_cast<int>(view.Tasks().size());
    view.SelectTaskRow(row);
    return row;
}

// ---- the loop print -----------------------------------------------------------------

// The machine's two origins in use, which the task menu's loop print asks
// for.
void UseTwoOrigins(CGlobalParam& p) {
    p.MultiOriginIfSupport = 1;
    p.MultioriginIfInUse = 1;
}

// The task menu's loop print set-up opens the loop window; the copies are
// asked for and Loop pressed.
void StartTheLoop(WaitCase& c) {
    CTaskView& view = *c.frame->m_pTaskView;
    const int row = OpenTheJob(c, "loop.prt");
    ASSERT_GT(row, 0) << "the job opened";
    std::unique_ptr<QMenu> menu = view.BuildContextMenu(row);
    QAction* setup = sample_model_test::MenuCommand(menu.get(), CTaskView::ID_TASK_LOOP_SETUP);
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(setup->isEnabled()) << "two origins in use offer the loop print";
    setup->trigger();
    CTaskLoopSetup* loop = view.LoopDialog();
    ASSERT_NE(loop, nullptr);
    loop->CopiesEdit()->setText(QString::number(kCopies));
    loop->LoopButton()->click();
    ASSERT_TRUE(c.frame->Road()->Repeat().Running()) << c.AllBoxes();
}

// The loop's end as the ending left it: ended by itself, its window ready
// for another loop, its count the copies printed whole (the one before the
// wait, and the one at the wait where the board answered again); with the
// machine gone, the operator told why.
void TheLoopEnded(WaitCase& c, Ending ending, int printedWhole) {
    RepeatPrint& repeat = c.frame->Road()->Repeat();
    CTaskLoopSetup* loop = c.frame->m_pTaskView->LoopDialog();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !repeat.Running() && loop->LoopButton()->isEnabled(); }, kEndBoundMs))
        << "the loop did not end; the machine reads " << c.StateWord();
    EXPECT_EQ(loop->TotalLabel()->text().toStdString(), std::to_string(printedWhole));
    EXPECT_EQ(c.frame->m_pTaskView->Tasks().back()->m_nPrintedCount, printedWhole);
    // Why the loop ended, where it ended with the machine gone; never else.
    const std::string says = platform::LoadStringRes(kStrLoopEndedOffline);
    if (ending == kDropped) {
        EXPECT_TRUE(ProcessEventsUntil([&] { return c.AllBoxes().find(says) != std::string::npos; }, kEndBoundMs))
            << "boxes: " << c.AllBoxes();
    } else {
        EXPECT_EQ(c.AllBoxes().find(says), std::string::npos) << c.AllBoxes();
    }
}

// The loop's last copy: its start move's report is lost while the loop
// waits for the machine to end the copy. The model's flash after each copy
// is off (the loop waits for the ready state, not for the flash position),
// and the carriage stays where a copy ends, so that the first move after
// the first copy is the second copy's start.
void StoreForTheLastCopy(CGlobalParam& p) {
    UseTwoOrigins(p);
    p.AutoFlash = 0;
    p.StayPosition = 9;
}

void TakeTheLastCopysStart(WaitCase& c) {
    c.trap->Arm(AfterTheFirstPrint(c, MainFrame(kOpAxisMove, kAxisX)));
    StartTheLoop(c);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(c.TrapSprung([&] { return c.frame->MachineState() == MS_PRINTING; }));
    ASSERT_TRUE(c.frame->Road()->Repeat().Running()) << "the loop waits for its copy";
}

const RoadRegistration kIdleWait(
    "shell/RepeatPrint.cpp:RepeatPrint::IdleWait",
    Road{.store = StoreForTheLastCopy,
         .take = TakeTheLastCopysStart,
         .printedOnTheRoad = 1,
         .after = [](WaitCase& c, Ending e) {
             if (e == kCancel) {
                 // The board the cancel left silent is reset: the loop waits
                 // for the machine until the board answers again, and then
                 // ends, the cancelled copy not counted and nothing printed
                 // after it.
                 const uint64_t prints = c.frame->Road()->Threads().PrintsRun();
                 const std::size_t passes = c.model->PassCount();
                 EXPECT_TRUE(c.frame->Road()->Repeat().Running()) << "the loop waits for the machine";
                 c.sim->SetSilent(false);
                 TheLoopEnded(c, e, kCopies - 1);
                 EXPECT_EQ(c.frame->Road()->Threads().PrintsRun(), prints) << "no copy after the cancel";
                 EXPECT_EQ(c.model->PassCount(), passes);
                 return;
             }
             TheLoopEnded(c, e, e == kAnswers ? kCopies : kCopies - 1);
         }});

// The flash return between the copies (the model flashes after each print):
// the loop asks for the return, and the board's report of it is lost.
void StoreForTheFlashBetweenCopies(CGlobalParam& p) {
    UseTwoOrigins(p);
    p.AutoFlash = 1;
}

void TakeTheReturnBetweenCopies(WaitCase& c) {
    c.trap->Arm(AfterTheFirstPrint(c, CommandFrame(CMD_FLASH_STOP)));
    StartTheLoop(c);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(c.TrapSprung([&] { return c.PrintEnded(); }));
    ASSERT_EQ(c.frame->MachineState(), MS_FLASH_RETURNING);
}

// No copy prints at the wait, and the returning machine takes Reset alone:
// no Cancel. Once the board answers the return, the second copy prints, and
// ends at the flash position.
const RoadRegistration kFlashReturn("shell/RepeatPrint.cpp:RepeatPrint::FlashReturn",
                                    Road{.store = StoreForTheFlashBetweenCopies,
                                         .take = TakeTheReturnBetweenCopies,
                                         .print = false,
                                         .settles = MS_AT_FLASH_POS,
                                         .says = kStrReturnUnanswered,
                                         .printedOnTheRoad = 1,
                                         .after = [](WaitCase& c, Ending e) {
                                             TheLoopEnded(c, e, e == kAnswers ? kCopies : kCopies - 1);
                                             const std::vector<std::string> history = HistoryLines();
                                             ASSERT_FALSE(history.empty());
                                             EXPECT_TRUE(PrintedWhole(history.back())) << history.back();
                                         }});

// The media taken off between the copies: after a copy the loop waits for
// the board's report that the station's location pin was released (the
// operator took the media off). The board falls silent while the loop waits
// there; a release the operator makes meanwhile is lost with it, and no
// state of the board can be asked for again: once it answers, the
// operator's next release takes the loop on.
void StoreForTheMediaTakenOff(CGlobalParam& p) {
    UseTwoOrigins(p);
    p.AutoFlash = 0;
    p.TaskLoopAutoFeedingTakeoff = 1;
}

void TakeTheWaitForTheStation(WaitCase& c) {
    PrintThreads& threads = c.frame->Road()->Threads();
    const uint64_t before = threads.PrintsRun();
    StartTheLoop(c);
    if (::testing::Test::HasFatalFailure()) return;
    // The first copy printed and ended: the loop waits for the station.
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return threads.PrintsRun() > before && c.PrintEnded() && c.frame->MachineState() == MS_READY; },
        kPrintBoundMs))
        << "the first copy did not end; the machine reads " << c.StateWord();
    ASSERT_TRUE(c.frame->Road()->Repeat().Running()) << "the loop waits for the media taken off";
    // Silent from the board's next word on.
    c.trap->Arm([](const boardsim::SimFrame&) { return true; });
    ASSERT_TRUE(c.TrapSprung());
    c.model->SendPin(1, false);  // the release, lost
}

const RoadRegistration kStation("shell/RepeatPrint.cpp:RepeatPrint::LoopPrintThread",
                                Road{.store = StoreForTheMediaTakenOff,
                                     .take = TakeTheWaitForTheStation,
                                     .print = false,
                                     .printedOnTheRoad = 1,
                                     .after = [](WaitCase& c, Ending e) {
                                         if (e == kAnswers) {
                                             EXPECT_TRUE(c.frame->Road()->Repeat().Running())
                                                 << "the loop still waits for the media taken off";
                                             c.model->SendPin(1, false);
                                         }
                                         TheLoopEnded(c, e, e == kAnswers ? kCopies : kCopies - 1);
                                     }});

// ---- the layered print ------------------------------------------------------------

// The task menu's layered print opens its window (modal), where two layers
// are added from the task, each with its colour heads printing, and Print
// pressed; the window is then closed, the layered print going on.
void StartTheLayers(WaitCase& c) {
    CTaskView& view = *c.frame->m_pTaskView;
    const int row = OpenTheJob(c, "layers.prt");
    ASSERT_GT(row, 0) << "the job opened";
    std::unique_ptr<QMenu> menu = view.BuildContextMenu(row);
    QAction* layered = sample_model_test::MenuCommand(menu.get(), CTaskView::ID_TASK_LAYERED);
    ASSERT_NE(layered, nullptr) << "the model offers the layered print";
    ASSERT_TRUE(layered->isEnabled());
    bool pressed = false;
    QTimer look;
    look.setInterval(stelmar_test::kWaitTickMs);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CDialogLaminationPrint*>(QApplication::activeModalWidget());
        if (pressed || !dialog || !dialog->isVisible()) return;
        look.stop();
        pressed = true;
        auto* add = dialog->findChild<QToolButton*>("add");
        auto* print = dialog->findChild<QPushButton*>("print");
        if (!add || !print) {
            ADD_FAILURE() << "the window has no add or print button";
        } else {
            for (int layer = 0; layer < 2; ++layer) {
                add->click();
                // The colour heads' cell: its choice "yes".
                dialog->OnCellClicked(layer, 1);
                auto* choice = dialog->findChild<QComboBox*>("cellCombo");
                if (!choice) {
                    ADD_FAILURE() << "no choice in the colour cell";
                    break;
                }
                choice->setCurrentIndex(1);
                emit choice->activated(1);
            }
            print->click();
        }
        dialog->reject();
    });
    look.start();
    layered->trigger();
    look.stop();
    ASSERT_TRUE(pressed) << "the layered print's window did not open";
    ASSERT_EQ(GetLayerPrintManager()->Layers().size(), 2u);
}

void StoreForTheFlashBetweenLayers(CGlobalParam& p) { p.AutoFlash = 1; }

void TakeTheReturnBetweenLayers(WaitCase& c) {
    c.trap->Arm(AfterTheFirstPrint(c, CommandFrame(CMD_FLASH_STOP)));
    StartTheLayers(c);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(c.TrapSprung([&] { return c.PrintEnded(); }));
    ASSERT_EQ(c.frame->MachineState(), MS_FLASH_RETURNING);
    ASSERT_TRUE(GetLayerPrintManager()->Running()) << "the layered print waits between its layers";
    EXPECT_EQ(GetLayerPrintManager()->CurrentLayer(), 0);
}

// The layered print's end as the ending left it: the second layer printed
// where the board answered again; with the machine gone, no second layer,
// and the operator told why.
void TheLayersEnded(WaitCase& c, Ending ending) {
    LayerPrintManager& manager = *GetLayerPrintManager();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !manager.Running(); }, kEndBoundMs))
        << "the layered print did not end; the machine reads " << c.StateWord();
    manager.WaitForThread();
    EXPECT_EQ(manager.CurrentLayer(), ending == kAnswers ? 1 : 0);
    const std::vector<std::string> history = HistoryLines();
    ASSERT_FALSE(history.empty());
    EXPECT_TRUE(PrintedWhole(history.back())) << history.back();
    const std::string says = platform::LoadStringRes(kStrLayerPrintEndedOffline);
    if (ending == kDropped) {
        EXPECT_TRUE(ProcessEventsUntil([&] { return c.AllBoxes().find(says) != std::string::npos; }, kEndBoundMs))
            << "boxes: " << c.AllBoxes();
    } else {
        EXPECT_EQ(c.AllBoxes().find(says), std::string::npos) << c.AllBoxes();
    }
}

const RoadRegistration kLayers("jobs/LayerPrintManager.cpp:LayerPrintManager::WaitForStates",
                               Road{.store = StoreForTheFlashBetweenLayers,
                                    .take = TakeTheReturnBetweenLayers,
                                    .print = false,
                                    .settles = MS_AT_FLASH_POS,
                                    .says = kStrReturnUnanswered,
                                    .printedOnTheRoad = 1,
                                    .after = TheLayersEnded});

}  // namespace
