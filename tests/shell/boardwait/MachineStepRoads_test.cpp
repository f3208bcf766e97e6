// The roads to the waits of the machine's own steps, started from the main
// window's menus and toolbar: flash, cleaning, purge, wipe, moisturizing,
// moves. Each step enters a working state of the machine that its report
// from the board ends.

#include <QComboBox>
#include <QPushButton>

#include <string>

#include "BoardWaitCase.h"
#include "platform/qt/PropertySheet.h"
#include "shell/ShellCommandCodes.h"
#include "ui/printsettings/CPrintSettingOrigin.h"

namespace {

using namespace board_wait_sweep;

// Flash from the Wash menu; the board takes the flash and its report that
// the carriage is at the flash position is lost.
void TakeTheFlash(WaitCase& c) {
    c.trap->Arm(CommandFrame(CMD_FLASH_START));
    ASSERT_TRUE(c.frame->TriggerCommand(ID_FLASH_SPRAY));
    ASSERT_TRUE(c.TrapSprung());
}

// "The board did not answer the flash": asked again once it answers.
constexpr int kStrFlashUnanswered = 62680;

const RoadRegistration kFlash("shell/MachineGate.cpp:OP_FLASH",
                              Road{.take = TakeTheFlash,
                                   .print = false,
                                   .settles = MS_AT_FLASH_POS,
                                   .says = kStrFlashUnanswered});

// Reset from the Print menu, confirmed; the board resets and its report of
// its initialisation is lost.
void TakeTheReset(WaitCase& c) {
    c.trap->Arm(CommandFrame(CMD_RESET_BOARD));
    c.boxes.Answer(platform::IDYES);  // "Reset?"
    ASSERT_TRUE(c.frame->TriggerCommand(ID_PRINT_RESET));
    ASSERT_TRUE(c.TrapSprung());
}

const RoadRegistration kReset("shell/MachineGate.cpp:OP_RESET", Road{.take = TakeTheReset, .print = false});

// A print that ends with the heads moisturized (AutoMoisturize): the board
// takes the moisturizing after the job and its report that it moisturizes
// is lost.
void StoreForMoisturizing(CGlobalParam& p) {
    p.AutoFlash = 0;
    p.AutoMoisturize = 1;
}

void TakeTheMoisturizing(WaitCase& c) {
    c.trap->Arm(CommandFrame(CMD_MOISTURIZE));
    const std::string started = c.StartPrint(c.WriteModelJob("job.prt", 120));
    ASSERT_EQ(started, "");
    ASSERT_TRUE(c.TrapSprung([&] { return c.PrintEnded(); }));
    ASSERT_EQ(c.frame->MachineState(), MS_MOISTURIZE_REQUESTED);
}

// "The board did not answer the moisturizing": asked again once it answers.
constexpr int kStrMoisturizeUnanswered = 62681;

const RoadRegistration kMoisturize("shell/MachineGate.cpp:OP_MOISTURIZE_START",
                                   Road{.store = StoreForMoisturizing,
                                        .take = TakeTheMoisturizing,
                                        .print = false,
                                        .settles = MS_MOISTURIZING,
                                        .says = kStrMoisturizeUnanswered});

// ---- the purge from Ready -----------------------------------------------------------

// The purge unit fitted (TolvCleanIfInstall): Machine > Cleaning option
// opens its dialog, whose Purge button purges from Ready on the window's
// thread. The board takes the purge's first step and its report (3579) is
// lost. A purge step is not asked for twice (a purge spends ink): once the
// board answers again and still does not report the step, the purge ends,
// the machine back to Ready, the dialog saying the purge failed.
// "The board has not reported the purge step done".
constexpr int kStrPurgeUnanswered = 62810;

void StoreForThePurgeUnit(CGlobalParam& p) { p.TolvCleanIfInstall = 1; }

void OpenTheCleaningOption(WaitCase& c, const std::function<void()>& inside) {
    EXPECT_TRUE(c.InDialog(ID_SCRAPE_SETUP, "CScrapeTolvaneSetup", [&](QDialog&) { inside(); }));
}

QPushButton* ButtonOf(QDialog& dialog, const char* text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QString::fromUtf8(text)) return button;
    return nullptr;
}

void TakeThePurge(WaitCase& c) {
    ASSERT_NE(c.window, nullptr);
    QPushButton* purge = ButtonOf(*c.window, "压墨");
    ASSERT_NE(purge, nullptr) << "the dialog has no Purge button";
    ASSERT_TRUE(purge->isEnabled());
    c.trap->Arm(CommandFrame(CMD_PURGE_START));
    // At the wait, before the sweep's acts: the status bar names the step
    // the board left unreported.
    const std::function<void()> sweepActs = c.atTheWait;
    c.atTheWait = [&c, sweepActs] {
        const std::string says = platform::LoadStringRes(kStrPurgeUnanswered);
        EXPECT_TRUE(stelmar_test::ProcessEventsUntil(
            [&] { return c.StatusBar().find(says) != std::string::npos; }, kSilenceBoundMs))
            << "the status bar reads \"" << c.StatusBar() << "\", not what the purge waits for";
        if (sweepActs) sweepActs();
    };
    c.Press([purge] { purge->click(); });
    c.atTheWait = sweepActs;
}

void AfterThePurge(WaitCase& c, Ending ending) {
    // The step was not asked for again, nor the steps after it sent.
    EXPECT_EQ(c.FramesMatching(CommandFrame(CMD_PURGE_START), 0), 1u);
    EXPECT_EQ(c.FramesMatching(CommandFrame(CMD_PURGE_STEP2), 0), 0u);
    EXPECT_NE(c.AllBoxes().find("压墨错误"), std::string::npos) << "the dialog says the purge failed: " << c.AllBoxes();
    if (ending == kAnswers) {
        EXPECT_TRUE(c.window->isEnabled()) << "the dialog takes commands again";
    }
}

const RoadRegistration kPurgeFromReady("shell/MachineGate.cpp:OP_PURGE_KEEP",
                                       Road{.store = StoreForThePurgeUnit,
                                            .take = TakeThePurge,
                                            .print = false,
                                            .reasked = false,
                                            .after = AfterThePurge,
                                            .open = OpenTheCleaningOption});

// ---- the media measurement ---------------------------------------------------------

// The media origin (OriginPrintStyle 1): Print > Setup, the origin page,
// one medium, Measure; the measurement runs on the window's thread. The
// board takes the measurement and its media count report (3564, which also
// brings the machine back to Ready) is lost. The measurement is not asked
// for twice (the carriage runs over the table for it): once the board
// answers again the page's wait for the answer ends by its bound, the page
// saying the board did not answer, and the machine is given back Ready,
// where it stayed measuring.
void StoreForTheMediaOrigin(CGlobalParam& p) { p.OriginPrintStyle = 1; }

void OpenTheOriginPage(WaitCase& c, const std::function<void()>& inside) {
    EXPECT_TRUE(c.InDialog(ID_PRINT_SETUP_SHEET, "CSetupPropertySheet", [&](QDialog& sheet) {
        auto* origin = sheet.findChild<CPrintSettingOrigin*>();
        ASSERT_NE(origin, nullptr) << "the sheet has no origin page";
        ASSERT_TRUE(static_cast<platform::qt::PropertySheet&>(sheet).SetActivePage(origin));
        inside();
    }));
}

void TakeTheMeasurement(WaitCase& c) {
    ASSERT_NE(c.window, nullptr);
    auto* count = c.window->findChild<QComboBox*>("mediaCount");
    auto* measure = c.window->findChild<QPushButton*>("measure");
    ASSERT_NE(count, nullptr);
    ASSERT_NE(measure, nullptr);
    // One medium, chosen as the operator chooses it.
    count->setCurrentIndex(1);
    emit count->activated(1);
    ASSERT_TRUE(measure->isEnabled());
    c.trap->Arm(CommandFrame(CMD_MEASURE_MEDIA));
    c.Press([measure] { measure->click(); });
}

// "测料错误,没有返回值": the page's word for a board that did not answer.
constexpr int kStrMeasureNoReply = 12;

void AfterTheMeasurement(WaitCase& c, Ending ending) {
    EXPECT_EQ(c.FramesMatching(CommandFrame(CMD_MEASURE_MEDIA), 0), 1u) << "measured once";
    const bool saysNoReply = c.AllBoxes().find(platform::LoadStringRes(kStrMeasureNoReply)) != std::string::npos;
    if (ending == kAnswers) {
        EXPECT_TRUE(saysNoReply) << c.AllBoxes();
        // The window shows the state once the display has been told.
        EXPECT_TRUE(stelmar_test::ProcessEventsUntil(
            [&] { return c.StateWord() == platform::LoadStringRes(TXT_READY); }, kEndBoundMs))
            << c.StateWord();
        EXPECT_TRUE(c.window->isEnabled()) << "the sheet takes commands again";
    } else {
        // A board gone is abandoned without a word: the state says it.
        EXPECT_FALSE(saysNoReply) << c.AllBoxes();
    }
}

const RoadRegistration kMeasureMedia("shell/MachineGate.cpp:OP_MEASURE_MEDIA",
                                     Road{.store = StoreForTheMediaOrigin,
                                          .take = TakeTheMeasurement,
                                          .print = false,
                                          .reasked = false,
                                          .after = AfterTheMeasurement,
                                          .open = OpenTheOriginPage});

}  // namespace
