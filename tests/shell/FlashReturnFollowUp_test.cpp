// The move to the flash position, the return from it and the board's
// silence as the status thread sees them, on a fake board with a clock the
// test moves: a step the board leaves unanswered is asked for again once
// the board is heard from (or now and then while it says nothing at all),
// an answer to an earlier ask that comes after the step was answered moves
// nothing, and the program's own queries unanswered past their usual time
// say the board does not answer until its next message.

#include <gtest/gtest.h>

#include "MachineTestSupport.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "shell/DeviceStatusThread.h"
#include "shell/MachineControl.h"

namespace {

using Calls = std::vector<std::string>;

const std::string kFlashStop = "3017 -1 -1 -1 -1 0";
const std::string kFlashStart = "3008 -1 -1 -1 -1 0";

class FlashReturnFollowUpTest : public MachineTest {
protected:
    FlashReturnFollowUpTest() {
        machine->SetQueryClock([this] { return now; });
        thread = std::make_unique<DeviceStatusThread>(*machine, [this] { return now; });
    }
    // The machine at the flash position, and the operator's Wash > Return.
    void ReturnFromTheFlashPosition() {
        Put(MS_AT_FLASH_POS, TXT_FLASH);
        machine->OnCleanReturn();
        ASSERT_EQ(State(), MS_FLASH_RETURNING);
        ASSERT_EQ(board->Calls(), Calls{kFlashStop});
        board->ClearCalls();
    }
    // The status thread reads the code at the time.
    void ReadAt(int64_t time, int code) {
        now = time;
        thread->Handle(code);
    }
    int Sent(const std::string& command) const {
        int n = 0;
        for (const std::string& call : board->Calls()) n += call == command ? 1 : 0;
        return n;
    }
    int FlashStops() const { return Sent(kFlashStop); }

    int64_t now = 100'000;
    std::unique_ptr<DeviceStatusThread> thread;
};

// A read of the status thread after a step was first asked for, and what
// it does: how often the step is sent again, whether it waits unanswered.
struct Read {
    const char* what;
    int64_t at;  // after the first ask
    int code;
    int sentAgain;
    bool unanswered;
};

constexpr int64_t kUsual = MachineControl::kBoardAnswerMs;
constexpr int64_t kRetry = MachineControl::kReturnRetryMs;

TEST_F(FlashReturnFollowUpTest, AnUnansweredReturnIsAskedAgainUntilItsAnswerOrItsEnd) {
    const int64_t asked = now;
    ReturnFromTheFlashPosition();
    const Read reads[] = {
        {"nothing yet, within its usual time", kUsual - 1, MSG_NONE, 0, false},
        {"the board speaks within its usual time", kUsual - 1, MSG_SYSTEM_ALARMS, 0, false},
        {"past its usual time, the board silent", kUsual, MSG_NONE, 0, true},
        {"silent until the retry", kRetry - 1, MSG_NONE, 0, true},
        {"silent at the retry: asked again", kRetry, MSG_NONE, 1, true},
        {"silent after the retry", kRetry + 1, MSG_NONE, 0, true},
        {"heard within the usual time of the retry", kRetry + kUsual - 1, MSG_SYSTEM_ALARMS, 0, true},
        {"heard past it: asked again", kRetry + kUsual, MSG_MAIN_TANK_LEVELS, 1, true},
        {"heard again at once", kRetry + kUsual + 1, MSG_SYSTEM_ALARMS, 0, true},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.what);
        board->ClearCalls();
        ReadAt(asked + read.at, read.code);
        EXPECT_EQ(FlashStops(), read.sentAgain);
        EXPECT_EQ(machine->FlashReturnUnanswered(), read.unanswered);
        EXPECT_EQ(State(), MS_FLASH_RETURNING);
    }

    // The answer to one of the three asks: ready, and the return is over.
    board->ClearCalls();
    ReadAt(now + 1, MSG_FLASH_STOPPED);
    EXPECT_EQ(State(), MS_READY);
    EXPECT_EQ(Text(), TXT_READY);
    EXPECT_FALSE(machine->FlashReturnUnanswered());
    ReadAt(now + kRetry, MSG_SYSTEM_ALARMS);
    EXPECT_EQ(FlashStops(), 0) << "nothing asked once answered";

    // The answers to the other two asks come late, with a print started
    // meanwhile: they move nothing. A third would be a return of its own.
    Put(MS_PRINTING, TXT_PRINTING);
    ReadAt(now + 1, MSG_FLASH_STOPPED);
    ReadAt(now + 1, MSG_FLASH_STOPPED);
    EXPECT_EQ(State(), MS_PRINTING);
    ReadAt(now + 1, MSG_FLASH_STOPPED);
    EXPECT_EQ(State(), MS_READY);

    // A return that ended otherwise is not asked again, and leaves no late
    // answer behind.
    struct Ending {
        const char* what;
        uint8_t state;
    };
    for (const Ending& ending : {Ending{"reset", MS_CONNECTING}, Ending{"board gone", MS_OFFLINE},
                                 Ending{"ready by the board's initialisation", MS_READY}}) {
        SCOPED_TRACE(ending.what);
        const int64_t askedAt = now;
        ReturnFromTheFlashPosition();
        Put(ending.state, TXT_OFFLINE);
        ReadAt(askedAt + kRetry, MSG_NONE);
        ReadAt(askedAt + kRetry, MSG_SYSTEM_ALARMS);
        EXPECT_EQ(FlashStops(), 0);
        EXPECT_FALSE(machine->FlashReturnUnanswered());
        // A flash-stop answer now is no late answer: its return had none.
        Put(MS_PRINTING, TXT_PRINTING);
        ReadAt(now + 1, MSG_FLASH_STOPPED);
        EXPECT_EQ(State(), MS_READY);
        now += 1000;
    }
}

// The move to the flash position waits in "Flashing" for the board's
// report that the carriage is there, and is asked for again as the return
// is: the flash of the Wash menu and the flash after a print alike.
TEST_F(FlashReturnFollowUpTest, AnUnansweredFlashIsAskedAgainUntilItsAnswer) {
    Put(MS_READY, TXT_READY);
    const int64_t asked = now;
    machine->OnFlashSpray();
    ASSERT_EQ(State(), MS_FLASHING);
    EXPECT_EQ(Sent(kFlashStart), 1);
    const Read reads[] = {
        {"the board speaks within its usual time", kUsual - 1, MSG_SYSTEM_ALARMS, 0, false},
        {"past its usual time, the board silent", kUsual, MSG_NONE, 0, true},
        {"silent at the retry: asked again", kRetry, MSG_NONE, 1, true},
        {"heard past the usual time of the retry: asked again", kRetry + kUsual, MSG_MAIN_TANK_LEVELS, 1, true},
        {"heard again at once", kRetry + kUsual + 1, MSG_SYSTEM_ALARMS, 0, true},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.what);
        board->ClearCalls();
        ReadAt(asked + read.at, read.code);
        EXPECT_EQ(Sent(kFlashStart), read.sentAgain);
        EXPECT_EQ(machine->FlashStartUnanswered(), read.unanswered);
        EXPECT_EQ(State(), MS_FLASHING);
    }
    EXPECT_FALSE(machine->FlashReturnUnanswered()) << "the flash is no return";

    // The answer to one of the three asks: at the flash position.
    board->ClearCalls();
    ReadAt(now + 1, MSG_FLASH_STARTED);
    EXPECT_EQ(State(), MS_AT_FLASH_POS);
    EXPECT_FALSE(machine->FlashStartUnanswered());
    ReadAt(now + kRetry, MSG_SYSTEM_ALARMS);
    EXPECT_EQ(Sent(kFlashStart), 0) << "nothing asked once answered";

    // The operator returns meanwhile: the late answers to the other asks
    // leave the return as it is, and the return ends ready.
    machine->OnCleanReturn();
    ASSERT_EQ(State(), MS_FLASH_RETURNING);
    ReadAt(now + 1, MSG_FLASH_STARTED);
    ReadAt(now + 1, MSG_FLASH_STARTED);
    EXPECT_EQ(State(), MS_FLASH_RETURNING);
    ReadAt(now + 1, MSG_FLASH_STOPPED);
    EXPECT_EQ(State(), MS_READY);

    // A flash that ended otherwise (a reset) is not asked again.
    Put(MS_READY, TXT_READY);
    const int64_t again = now;
    machine->OnFlashSpray();
    Put(MS_CONNECTING, TXT_OFFLINE);
    board->ClearCalls();
    ReadAt(again + kRetry, MSG_SYSTEM_ALARMS);
    EXPECT_EQ(Sent(kFlashStart), 0);
    EXPECT_FALSE(machine->FlashStartUnanswered());
}

TEST_F(FlashReturnFollowUpTest, TheBoardDoesNotAnswerOnceItsOwnQueriesWaitPastTheirTime) {
    Put(MS_READY, TXT_READY);
    struct Query {
        const char* what;
        void (MachineControl::*ask)();
    };
    for (const Query& query : {Query{"main ink", &MachineControl::QueryMainInkLevels},
                               Query{"second ink", &MachineControl::QueryMainInkLevels2},
                               Query{"system alarm", &MachineControl::QuerySystemAlarm}}) {
        SCOPED_TRACE(query.what);
        EXPECT_TRUE(machine->BoardAnswering());
        const int64_t asked = now;
        (machine.get()->*query.ask)();
        ReadAt(asked + kUsual - 1, MSG_NONE);
        EXPECT_TRUE(machine->BoardAnswering()) << "within its usual time";
        // Asked again meanwhile: the silence counts from the first ask.
        now = asked + MachineControl::kUnansweredQueryMs;
        (machine.get()->*query.ask)();
        ReadAt(asked + kUsual, MSG_NONE);
        EXPECT_FALSE(machine->BoardAnswering());
        EXPECT_EQ(State(), MS_READY) << "no state of its own";
        // Any message of the board: it answers again.
        ReadAt(now + 1, MSG_X_POSITION);
        EXPECT_TRUE(machine->BoardAnswering());
        thread->Handle(MSG_SYSTEM_ALARMS);
        thread->Handle(MSG_MAIN_TANK_LEVELS);
        thread->Handle(MSG_SUB_TANK_LEVELS);
        now += kRetry;
    }
    // A board not there owes nothing: no board is not a silent board.
    board->connectState = kNotConnected;
    const int64_t asked = now;
    machine->QuerySystemAlarm();
    now = asked + kRetry;
    EXPECT_TRUE(machine->BoardAnswering());
}

}  // namespace
