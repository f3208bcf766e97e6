// The board status thread's handling of each message code, one message at a
// time on a fake board: the state it leads to, the events it sets, the
// frame commands it posts and the commands it sends; the alarms with their
// five-second rule; and the sequence after the board's initialisation.

#include "shell/DeviceStatusThread.h"

#include <algorithm>
#include <optional>

#include "MachineTestSupport.h"
#include "config/StoreLock.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/Clock.h"

namespace {

using platform::Event;

// The gate's state before the message. The two defaulted fields matter only to codes that return
// somewhere: a wipe end (3120) goes by prevState and a moisturizing end (3713) by moistKept, so
// rows for other codes leave them at 0.
struct Before {
    uint8_t state;
    uint16_t text;
    uint8_t prevState = 0;
    uint8_t moistKept = 0;
};

// One message with all it may cause. The members are in the order of the table's braces, so a new
// member belongs at the end with a default, as next has; otherwise each row shifts. Only the rows
// for 1001 and 4013 name next, the others expect Read.
struct CodeCase {
    const char* name;
    int code;
    Before before;
    uint8_t state;  // afterwards
    uint16_t text;
    std::vector<Event*> events;
    // Stands for two things at once: g_evtCmdReply is set, and a ReplyWait registered for the
    // row's code is woken.
    bool reply;
    std::vector<int> posted;
    std::vector<std::string> calls;
    DeviceStatusThread::Next next = DeviceStatusThread::Next::Read;
};

// Handle is called directly, without starting the thread, so all effects of a message can be
// checked as soon as it returns.
class DeviceStatusThreadTest : public MachineTest {
protected:
    DeviceStatusThread thread{*machine};

    // prevState and moistKeptState are written after Set, so the values of the case stand whatever
    // Set leaves in them. All four change within one Modify.
    void PutBlock(const Before& b) {
        machine->Gate().Modify([&](MachineStateBlock& block) {
            block.Set(b.state, b.text);
            block.prevState = b.prevState;
            block.moistKeptState = b.moistKept;
        });
    }

    // Drops the argument of each posted command; the alarm tests, where the argument tells which
    // alarm it was, compare the full pairs instead.
    std::vector<int> PostedCodes() {
        std::vector<int> codes;
        for (auto [code, arg] : frame.Posted()) codes.push_back(code);
        return codes;
    }

    // Each event of the process either set or not, as the case expects.
    static void ExpectEvents(const std::vector<Event*>& expected, bool reply) {
        // Goes through the whole event table of the process and not just the expected events, so a
        // code that sets one event too many fails as well as one that sets too few.
        std::size_t count = 0;
        const NamedEvent* all = ProcessEvents(&count);
        for (std::size_t i = 0; i < count; ++i) {
            Event* e = all[i].event;
            // The reply event is judged by the reply flag alone: listing g_evtCmdReply among a
            // row's events would have no effect.
            const bool want = e == &g_evtCmdReply ? reply
                                                  : std::find(expected.begin(), expected.end(),
                                                              e) != expected.end();
            EXPECT_EQ(e->TryWait(), want) << all[i].name;
        }
    }
};

TEST_F(DeviceStatusThreadTest, EachCodeMovesTheStateSetsEventsAndPostsCommands) {
    const Before ready{MS_READY, TXT_READY};
    const Before printing{MS_PRINTING, TXT_PRINTING};
    // Several codes appear once for each starting state, because the state decides the outcome. A
    // flush end (3091), for example, sets g_evtFlushDone from printing and from both in-print
    // flush states, but not from ready or the two from-ready states. A new branch on the state in
    // the handler needs its own row here.
    const CodeCase cases[] = {
        {"reply", 3552, ready, MS_READY, TXT_READY, {}, true, {}, {}},
        {"pause confirmed",
         6542,
         {MS_PAUSE_REQUESTED, TXT_PAUSE},
         MS_PAUSED,
         TXT_PAUSE,
         {&g_evtPauseAck},
         false,
         {},
         {}},
        {"pause confirmed in the skip-white pause",
         6542,
         {MS_SKIP_WHITE_PAUSE, TXT_SKIP_WHITE_CALC},
         MS_SKIP_WHITE_PAUSE,
         TXT_SKIP_WHITE_CALC,
         {&g_evtPauseAck},
         false,
         {},
         {}},
        {"board flush from ready",
         3088,
         ready,
         MS_BOARD_FLUSH_FROM_READY,
         TXT_CLEANING,
         {},
         false,
         {},
         {}},
        {"board flush while printing",
         3088,
         printing,
         MS_BOARD_FLUSH_IN_PRINT,
         TXT_CLEANING,
         {},
         false,
         {},
         {}},
        {"board flush while cleaning",
         3088,
         {MS_CLEANING, TXT_CLEANING},
         MS_CLEANING,
         TXT_CLEANING,
         {},
         false,
         {},
         {}},
        {"flush end when ready", 3091, ready, MS_READY, TXT_READY, {}, false, {}, {}},
        {"flush end while printing",
         3091,
         printing,
         MS_PRINTING,
         TXT_PRINTING,
         {&g_evtFlushDone},
         false,
         {},
         {}},
        {"flush end from ready",
         3091,
         {MS_FLUSH_FROM_READY, TXT_CLEANING},
         MS_READY,
         TXT_READY,
         {},
         false,
         {},
         {}},
        {"board flush end from ready",
         3091,
         {MS_BOARD_FLUSH_FROM_READY, TXT_CLEANING},
         MS_READY,
         TXT_READY,
         {},
         false,
         {},
         {}},
        {"flush end in print",
         3091,
         {MS_FLUSH_IN_PRINT, TXT_CLEANING},
         MS_PRINTING,
         TXT_PRINTING,
         {&g_evtFlushDone},
         false,
         {},
         {}},
        {"board flush end in print",
         3091,
         {MS_BOARD_FLUSH_IN_PRINT, TXT_CLEANING},
         MS_PRINTING,
         TXT_PRINTING,
         {&g_evtFlushDone},
         false,
         {},
         {}},
        {"wipe end back to printing",
         3120,
         {MS_WIPING, TXT_WIPING, MS_PRINTING},
         MS_PRINTING,
         TXT_PRINTING,
         {&g_evtWipeDone},
         false,
         {},
         {}},
        {"wipe end back to ready",
         3120,
         {MS_WIPING, TXT_WIPING, MS_READY},
         MS_READY,
         TXT_READY,
         {&g_evtWipeDone},
         false,
         {},
         {}},
        {"wipe end from elsewhere",
         3120,
         {MS_WIPING, TXT_WIPING, MS_CLEANING},
         MS_WIPING,
         TXT_WIPING,
         {&g_evtWipeDone},
         false,
         {},
         {}},
        {"at the flash position",
         3555,
         {MS_FLASHING, TXT_FLASH},
         MS_AT_FLASH_POS,
         TXT_FLASH,
         {},
         false,
         {},
         {}},
        {"media result",
         3566,
         {MS_MEASURING, TXT_MEASURING},
         MS_READY,
         TXT_READY,
         {},
         true,
         {},
         {}},
        {"returned from flashing",
         4007,
         {MS_FLASH_RETURNING, TXT_FLASH},
         MS_READY,
         TXT_READY,
         {},
         false,
         {},
         {}},
        {"printing again",
         4008,
         {MS_CONTINUE_REQUESTED, TXT_PAUSE},
         MS_PRINTING,
         TXT_PRINTING,
         {&g_evtPrintingAck},
         false,
         {},
         {}},
        {"moisturizing from ready",
         3711,
         {MS_MOISTURIZE_REQUESTED, TXT_MOISTURIZE},
         MS_MOISTURIZING,
         TXT_MOISTURIZE,
         {&g_evtMsg3711},
         false,
         {},
         {}},
        {"moisturizing ends into printing",
         3713,
         {MS_MOISTURIZING, TXT_MOISTURIZE, 0, MS_PRINTING},
         MS_PRINTING,
         TXT_PRINTING,
         {&g_evtMsg3713},
         false,
         {},
         {}},
        {"moisturizing ends into ready",
         3713,
         {MS_MOISTURIZING, TXT_MOISTURIZE, 0, MS_READY},
         MS_READY,
         TXT_READY,
         {&g_evtMsg3713},
         false,
         {},
         {}},
        {"move done",
         4022,
         printing,
         MS_PRINTING,
         TXT_PRINTING,
         {&g_evtMoveDone, &g_evtMoveDonePass},
         false,
         {},
         {}},
        {"pass done", 4031, printing, MS_PRINTING, TXT_PRINTING, {&g_evtMsg4031}, false, {}, {}},
        {"feed done", 4009, printing, MS_PRINTING, TXT_PRINTING, {&g_evtMsg4009}, false, {}, {}},
        {"job end", 4030, printing, MS_PRINTING, TXT_PRINTING, {&g_evtJobEndAck}, false, {}, {}},
        {"purge steps", 3581, ready, MS_READY, TXT_READY, {&g_evtPurgeStep2Done}, false, {}, {}},
        {"purge error", 3589, ready, MS_READY, TXT_READY, {&g_evtMsg1908}, false, {}, {}},
        {"travel checked",
         3601,
         ready,
         MS_READY,
         TXT_READY,
         {&g_evtTravelCheckDone},
         false,
         {},
         {}},
        {"motion parameters",
         61792,
         ready,
         MS_READY,
         TXT_READY,
         {&g_evtMotionParamReply},
         false,
         {},
         {}},
        {"main tank levels",
         3568,
         ready,
         MS_READY,
         TXT_READY,
         {},
         false,
         {FRAMECMD_INK_LEVELS},
         {}},
        {"second tank levels",
         3657,
         ready,
         MS_READY,
         TXT_READY,
         {},
         false,
         {FRAMECMD_INK_LEVELS2},
         {}},
        {"pause key", 4014, printing, MS_PRINTING, TXT_PRINTING, {}, false, {FRAMECMD_PAUSE}, {}},
        {"continue key",
         4015,
         printing,
         MS_PRINTING,
         TXT_PRINTING,
         {},
         false,
         {FRAMECMD_CONTINUE},
         {}},
        {"cancel key", 4021, printing, MS_PRINTING, TXT_PRINTING, {}, false, {FRAMECMD_CANCEL}, {}},
        {"height key", 4023, ready, MS_READY, TXT_READY, {}, false, {FRAMECMD_DETECT}, {}},
        {"head cycle key", 4024, ready, MS_READY, TXT_READY, {}, false, {FRAMECMD_HEAD_CYCLE}, {}},
        {"start key", 5005, ready, MS_READY, TXT_READY, {}, false, {FRAMECMD_PRINT}, {}},
        {"detection asks to start",
         3322,
         ready,
         MS_READY,
         TXT_READY,
         {},
         false,
         {},
         {"motion 3320 0 32"}},
        {"detection answer", 3324, ready, MS_READY, TXT_READY, {}, true, {}, {"motion 3321 0 32"}},
        {"height detected",
         3562,
         ready,
         MS_READY,
         TXT_READY,
         {&g_evtHeightDetectDone},
         true,
         {},
         {"motion 3321 0 32"}},
        {"board jog key", 4016, ready, MS_MOVING, TXT_MOVING, {}, false, {}, {}},
        {"no board",
         1001,
         printing,
         MS_OFFLINE,
         TXT_OFFLINE,
         {},
         false,
         {},
         {},
         DeviceStatusThread::Next::Connect},
        {"board asks to reconnect",
         4013,
         printing,
         MS_PRINTING,
         TXT_PRINTING,
         {},
         false,
         {},
         {},
         DeviceStatusThread::Next::Connect},
        {"unknown code", 12345, printing, MS_PRINTING, TXT_PRINTING, {}, false, {}, {}},
    };
    // One thread object serves all rows, so anything it remembers from one message is still there
    // for the next row. Only the process state, the fake frame and the fake board are cleared in
    // between.
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this an event set by one row would still be found set by the next, and
        // ExpectEvents would blame the wrong code.
        ResetProcessState();
        frame.Clear();
        board->ClearCalls();
        PutBlock(c.before);
        // A query waiting for this code, and one waiting for another.
        ReplyWait own{c.code};
        // Must wait for a code other than the row's own, hence the second choice when the row is
        // MSG_AXIS_VALUE itself. Both waits are made before Handle, as a query has to be
        // registered before its answer arrives.
        ReplyWait other{c.code == MSG_AXIS_VALUE ? MSG_X_POSITION : MSG_AXIS_VALUE};
        // What the thread decoded for this message.
        g_deviceReply.counter838 = c.code;
        // The decoded values sit in the global g_deviceReply, which the next message overwrites.
        // For the row "reply" the counter is 3552 during Handle and -1 afterwards, and the query
        // must still read 3552, so the values have to be copied for it while Handle runs.
        EXPECT_EQ(thread.Handle(c.code), c.next);
        // The next message's values, decoded before the query reads.
        g_deviceReply.counter838 = -1;
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(Text(), c.text);
        ExpectEvents(c.events, c.reply);
        // For a row without reply this expects the wait to stay asleep even though its code
        // matches: a key or an event message does not count as an answer.
        EXPECT_EQ(own.Event().TryWait(), c.reply) << "an answer wakes the queries of its code";
        if (c.reply) {
            EXPECT_EQ(own.Answer().counter838, c.code) << "with the values decoded for it";
        }
        EXPECT_FALSE(other.Event().TryWait()) << "and no other";
        EXPECT_EQ(PostedCodes(), c.posted);
        // Compares the whole list, so a row with empty calls also proves that the code sends the
        // board nothing.
        EXPECT_EQ(board->Calls(), c.calls);
    }
}

// The quit is signalled through the process-wide flag, and that flag is what is checked here, not
// the value Handle returns.
TEST_F(DeviceStatusThreadTest, QuitMessageEndsTheThread) {
    thread.Handle(1000);
    EXPECT_EQ(g_bStatusThreadQuit, 1);
}

// 3571 and 3573 enclose maintenance, 3575 and 3577 the positioning of pin 1. Each end message has
// to restore what its own start message found, state and text together.
TEST_F(DeviceStatusThreadTest, MaintenanceAndPositioningReturnToTheKeptState) {
    Put(MS_PRINTING, TXT_PRINTING);
    thread.Handle(3571);
    EXPECT_EQ(State(), MS_MAINTENANCE);
    EXPECT_EQ(Text(), TXT_MAINTENANCE);
    thread.Handle(3573);
    EXPECT_EQ(State(), MS_PRINTING);
    EXPECT_EQ(Text(), TXT_PRINTING);

    // Maintenance ending while the pin still positions leaves positioning.
    Put(MS_READY, TXT_READY);
    // Here the two overlap: ready, positioning (3575), maintenance (3571), positioning again
    // (3573), ready (3577). Entering maintenance must therefore not lose the ready state that
    // positioning has kept for its own end.
    thread.Handle(3575);
    EXPECT_EQ(State(), MS_POSITIONING);
    EXPECT_EQ(machine->m_bPin1Working, 1);
    // The station flag is the opposite of the working flag: it drops when the pin starts and comes
    // back with 3577.
    EXPECT_EQ(machine->m_bStation1Ready, 0);
    thread.Handle(3571);
    EXPECT_EQ(State(), MS_MAINTENANCE);
    thread.Handle(3573);
    EXPECT_EQ(State(), MS_POSITIONING);
    EXPECT_EQ(Text(), TXT_POSITIONING);
    thread.Handle(3577);
    EXPECT_EQ(State(), MS_READY) << "back to the state before both";
    EXPECT_EQ(machine->m_bStation1Ready, 1);
}

// Both parameters are set, support and use. The pin messages then change only the working and
// ready flags and leave the machine state alone, unlike the single-origin case above, where 3575
// leads to MS_POSITIONING.
TEST_F(DeviceStatusThreadTest, MultiOriginMachinesOnlyFollowThePins) {
    param->MultiOriginIfSupport = 1;
    param->MultioriginIfInUse = 1;
    Put(MS_READY, TXT_READY);
    thread.Handle(3575);
    thread.Handle(3596);
    EXPECT_EQ(State(), MS_READY);
    EXPECT_EQ(machine->m_bPin1Working, 1);
    EXPECT_EQ(machine->m_bPin2Working, 1);
    EXPECT_EQ(machine->m_bStation2Ready, 0);
    // Ends pin 2 only. Each pin has its own pair of flags: 3575 and 3577 belong to pin 1, 3596 and
    // 3598 to pin 2.
    thread.Handle(3598);
    EXPECT_EQ(machine->m_bPin2Working, 0);
    EXPECT_EQ(machine->m_bStation2Ready, 1);
}

// 4016, 4017 and 4018 are jog presses and 4020 is the release they share. The release carries no
// direction or origin, so where to return must come from what the press left in the state block.
TEST_F(DeviceStatusThreadTest, BoardJogEndsWhereItStarted) {
    Put(MS_READY, TXT_READY);
    thread.Handle(4018);
    EXPECT_EQ(State(), MS_MOVING);
    thread.Handle(4020);
    EXPECT_EQ(State(), MS_READY);
    EXPECT_EQ(Text(), TXT_READY);

    // From the flash position the carriage comes back to it.
    Put(MS_AT_FLASH_POS, TXT_FLASH);
    // From the flash position a press leads to MS_FLASHING instead of MS_MOVING, and the release
    // then to MS_AT_FLASH_POS instead of MS_READY.
    thread.Handle(4016);
    EXPECT_EQ(State(), MS_FLASHING);
    thread.Handle(4020);
    EXPECT_EQ(State(), MS_AT_FLASH_POS);
    EXPECT_EQ(Text(), TXT_FLASH);
    // The mark belongs to one jog and has to be gone once its release is handled.
    EXPECT_FALSE(machine->Gate().Snapshot().jogAtFlashPos);

    // A jog the gate refuses leaves no mark, and a release without a
    // pending jog does nothing.
    Put(MS_PRINTING, TXT_PRINTING);
    // If the refused press had left a mark, the release after it could take the machine out of
    // MS_PRINTING in the middle of a job.
    thread.Handle(4017);
    thread.Handle(4020);
    EXPECT_EQ(State(), MS_PRINTING);
}

// Bit 0 of the answer is the press roller and bit 1 the water flow. The answer gives the present
// condition, so it clears as well as sets: 0x03 raises both latches, then 0x02 lowers the first
// and keeps the second.
TEST_F(DeviceStatusThreadTest, SystemAlarmAnswerSetsBothLatches) {
    g_deviceReply.reply261 = 0x03;
    thread.Handle(3703);
    EXPECT_EQ(g_bPressRollerAlarm, 1);
    EXPECT_EQ(g_bWaterFlowAlarm, 1);
    g_deviceReply.reply261 = 0x02;
    thread.Handle(3703);
    EXPECT_EQ(g_bPressRollerAlarm, 0);
    EXPECT_EQ(g_bWaterFlowAlarm, 1);
}

// ---- alarms -----------------------------------------------------------------------

class StatusAlarmTest : public DeviceStatusThreadTest {
protected:
    // Shortens the waits inside the handler, such as the second before a closed door continues the
    // job. The gaps between alarms do not depend on it; they come from now.
    platform::ScopedClockScale fast{1000};
    // The program time the alarm rules measure by: only the test moves it, so
    // that no delay of a busy machine stretches a gap between two alarms.
    int64_t now = 0;
    // The lambda reads now at each call, so moving it between two alarms is enough. This is a
    // second thread object beside the inherited one, which is not given this clock.
    DeviceStatusThread timed{*machine, [this] { return now; }};

    // Fills the packet the way the handler reads it: group in byte 1, code in byte 2, argument in
    // byte 3. It goes to timed, so repeated calls fall under the five-second rule of that one
    // object.
    void Alarm(uint8_t group, uint8_t code, uint8_t arg = 0) {
        g_deviceReply.alarmBits1[1] = group;
        g_deviceReply.alarmBits1[2] = code;
        g_deviceReply.alarmBits1[3] = arg;
        timed.Handle(2003);
    }
    // Empties the frame after reading, so that each check sees only the commands posted since the
    // last one.
    std::vector<std::pair<int, intptr_t>> TakePosted() {
        auto posted = frame.Posted();
        frame.Clear();
        return posted;
    }
    using Posts = std::vector<std::pair<int, intptr_t>>;
};

TEST_F(StatusAlarmTest, AlarmsByGroupAndCode) {
    param->AlarmFeedingMediaSW = 1;
    param->AlarmWasteTankSensorSW = 1;
    // The order of the posts counts: where both are expected, the pause comes before the alarm
    // command. A null latch means that no latch is checked for the row, not that all must stay
    // clear.
    const struct {
        const char* name;
        uint8_t state;
        uint8_t group, code;
        Posts posted;
        std::atomic<int>* latch;
    } cases[] = {
        {"media out while printing",
         MS_PRINTING,
         3,
         1,
         {{FRAMECMD_PAUSE, 0}, {FRAMECMD_ALARM, ALARM_MEDIA_OUT}},
         &g_bMediaOutAlarm},
        {"media out when ready", MS_READY, 3, 1, {}, nullptr},
        {"waste tank while printing",
         MS_PRINTING,
         2,
         4,
         {{FRAMECMD_PAUSE, 0}, {FRAMECMD_ALARM, ALARM_WASTE_TANK}},
         &g_bWasteTankAlarm},
        {"waste tank when ready",
         MS_READY,
         2,
         4,
         {{FRAMECMD_ALARM, ALARM_WASTE_TANK}},
         &g_bWasteTankAlarm},
        {"door opened while printing", MS_PRINTING, 2, 5, {{FRAMECMD_PAUSE, 0}}, &g_bDoorOpen},
        {"door opened when ready", MS_READY, 2, 5, {}, &g_bDoorOpen},
        {"safety grating", MS_PRINTING, 2, 6, {}, &g_bSafetyGratingAlarm},
        {"collision while printing",
         MS_PRINTING,
         2,
         1,
         {{FRAMECMD_ALARM, ALARM_X_COLLISION}},
         &g_bAntiCollisionAlarm},
        {"collision when ready", MS_READY, 2, 1, {}, nullptr},
        {"alarm 8", MS_READY, 2, 8, {{FRAMECMD_ALARM, ALARM_WASTE_TANK}}, nullptr},
        {"alarm 10", MS_READY, 2, 10, {{FRAMECMD_ALARM, ALARM_WASTE_TANK}}, nullptr},
        {"ECP timeout while printing",
         MS_PRINTING,
         2,
         14,
         {{FRAMECMD_PAUSE, 0}, {FRAMECMD_ALARM, ALARM_ECP_TIMEOUT}},
         &g_bEcpTimeout},
        {"X servo", MS_READY, 2, 15, {{FRAMECMD_ALARM, ALARM_X_SERVO}}, nullptr},
        {"ink pump while printing", MS_PRINTING, 4, 1, {{FRAMECMD_PAUSE, 0}}, nullptr},
        {"ink pump when ready", MS_READY, 4, 2, {}, nullptr},
        {"unknown", MS_PRINTING, 7, 7, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProcessState();
        // A new thread object for each row, since an object remembers recent alarms: the row
        // "media out when ready" repeats the group and code of the row before it and could
        // otherwise be dropped as a repeat.
        DeviceStatusThread fresh(*machine);
        // The text is the same in all rows, so the differences between the printing and the ready
        // rows come from the state alone.
        Put(c.state, TXT_READY);
        g_deviceReply.alarmBits1[1] = c.group;
        g_deviceReply.alarmBits1[2] = c.code;
        fresh.Handle(2003);
        EXPECT_EQ(TakePosted(), c.posted);
        if (c.latch) {
            EXPECT_EQ(*c.latch, 1);
        }
        // Holds also for rows that post nothing, down to the unknown alarm 7/7: the operator's
        // list does not depend on whether the alarm has an effect.
        EXPECT_EQ(GetInfoItems().Count(), 1u) << "every alarm is listed";
    }
}

// Printing is the state in which both alarms would pause the job. With the switches off there is
// no post, no latch and not even an entry in the list, which an unknown alarm does get.
TEST_F(StatusAlarmTest, SwitchedOffSensorsAreIgnoredCompletely) {
    param->AlarmFeedingMediaSW = 0;
    param->AlarmWasteTankSensorSW = 0;
    Put(MS_PRINTING, TXT_PRINTING);
    Alarm(3, 1);
    Alarm(2, 4);
    EXPECT_TRUE(TakePosted().empty());
    EXPECT_EQ(g_bWasteTankAlarm, 0);
    EXPECT_EQ(GetInfoItems().Count(), 0u);
}

// Each repeat, even an ignored one, restarts the quiet time. Measured from the first alarm, five
// seconds would be over at 6000 ms and a second pause would come in the loop; measured from the
// last one, the gap is always 3000 ms.
TEST_F(StatusAlarmTest, RepeatedAlarmActsOnceUntilFiveQuietSeconds) {
    param->AlarmWasteTankSensorSW = 1;
    Put(MS_PRINTING, TXT_PRINTING);
    int pauses = 0;
    // Every 3 s for a minute: one pause only.
    for (int i = 0; i < 20; ++i) {
        // The first alarm comes at 0 and the twentieth at 57000 ms.
        if (i > 0) now += 3000;
        Alarm(2, 4);
        for (auto [code, arg] : TakePosted()) pauses += code == FRAMECMD_PAUSE;
    }
    EXPECT_EQ(pauses, 1);
    // A millisecond short of five quiet seconds: still once.
    now += 4999;
    Alarm(2, 4);
    EXPECT_TRUE(TakePosted().empty());
    // The ignored alarm came at 61999 ms and this one comes at 66999 ms. A gap of exactly 5000 ms
    // is enough, and the alarm acts in full again, with pause and alarm command.
    now += 5000;
    Alarm(2, 4);
    EXPECT_EQ(TakePosted(), (Posts{{FRAMECMD_PAUSE, 0}, {FRAMECMD_ALARM, ALARM_WASTE_TANK}}));
}

TEST_F(StatusAlarmTest, DoorClosedWhilePausedContinuesAboutASecondLater) {
    g_bDoorOpen = 1;
    Put(MS_PAUSED, TXT_PAUSE);
    // Uses the scaled program clock and not now, because the wait takes place inside Handle. Only
    // the lower limit is checked: a busy machine may lengthen the wait.
    const int64_t start = platform::Clock::NowMs();
    Alarm(2, 133);
    EXPECT_GE(platform::Clock::NowMs() - start, 1000);
    EXPECT_EQ(g_bDoorOpen, 0);
    EXPECT_EQ(TakePosted(), (Posts{{FRAMECMD_CONTINUE, 0}}));

    g_bDoorOpen = 1;
    Put(MS_READY, TXT_READY);
    // now has not moved since the first closing, yet the same packet must clear the latch again:
    // the rule against repeats may not hold back a door closing. Nothing is continued, as the
    // machine was not paused.
    Alarm(2, 133);
    EXPECT_EQ(g_bDoorOpen, 0);
    EXPECT_TRUE(TakePosted().empty());
}

// The argument byte arrives as the mask unchanged, so 0x05 marks two pumps at once, and a non-zero
// mask makes AnyPumpOvertime true.
TEST_F(StatusAlarmTest, InkSupplyPacketsReachTheInkAlarmState) {
    Put(MS_READY, TXT_READY);
    Alarm(4, 1, 0x05);
    EXPECT_EQ(GetInkAlarmState()->mainPumpMask, 0x05);
    EXPECT_TRUE(GetInkAlarmState()->AnyPumpOvertime());
}

// ---- idle reads and the board's initialisation -------------------------------------

TEST_F(DeviceStatusThreadTest, IdleReadsPaceTheInkAndAlarmQueries) {
    param->IfQueryMainTankInkLevel = 1;
    param->IfQuerySystemAlarm = 1;
    param->InkLevelValidList = {"K", "C", "F"};
    std::vector<int> inkAt, alarmAt;
    // Code 0 is a read that brought no message. The handler counts these reads instead of
    // measuring time, so the test needs no clock. Clearing the frame before each read ties a
    // posted query to its exact read number.
    for (int read = 1; read <= 720; ++read) {
        frame.Clear();
        thread.Handle(0);
        for (auto [code, arg] : frame.Posted()) {
            if (code == FRAMECMD_QUERY_INK) inkAt.push_back(read);
            if (code == FRAMECMD_QUERY_ALARM) alarmAt.push_back(read);
            // Checks only when the second query may come, not that it does: if posted at all, it
            // must fall on the same reads as the first ink query.
            if (code == FRAMECMD_QUERY_INK2) {
                EXPECT_EQ(read % 360, 0);
            }
        }
    }
    EXPECT_EQ(inkAt, (std::vector<int>{360, 720}));
    // Fourteen queries starting at read 50 fit one in every 50 reads, the last at 700. The ink
    // queries at 360 and 720 therefore neither restart nor delay the alarm count.
    EXPECT_EQ(alarmAt.size(), 14u);
    EXPECT_EQ(alarmAt.front(), 50);
}

class BoardInitTest : public DeviceStatusThreadTest {
protected:
    platform::ScopedClockScale fast{100};

    // The commands after the head settings, which start with the X speed.
    std::vector<std::string> CallsAfterHeadSettings() {
        // The head settings vary with the heads, so they are skipped by searching for the first
        // command after them. If that command was never sent the result is empty and the
        // comparison with the expected list fails.
        const auto calls = board->Calls();
        auto it = std::find(calls.begin(), calls.end(), "3520 6 -1 -1 -1 0");
        return {it, calls.end()};
    }

    // A machine with every part the set-up sends for: the ink queries, the
    // lamps (the newer delays, the second pair), the roll and flatbed, the
    // media type switch, two origins and the power-on flash.
    void PutFullSetUp() {
        // The values are chosen to differ, so that swapped ones show: the eight delays are 1 to 8
        // and the four lamp powers 60, 70, 20 and 30. A change here needs the matching change in
        // FullSetUp.
        param->OutputBitWidth = 64;
        param->IfQueryMainTankInkLevel = 1;
        param->InkLevelValidList = {"K", "C"};
        param->UvLampType = 1;
        param->MmPerPulseX = 0.1;
        param->UVlampWidth = 10.0;
        param->UVPlateWidth = 25.05;
        param->IfUseOldLightPara = 0;
        param->LeftFrontOpenDelay = 1;
        param->LeftFrontCloseDelay = 2;
        param->LeftRearOpenDelay = 3;
        param->LeftRearCloseDelay = 4;
        param->RightFrontOpenDelay = 5;
        param->RightFrontCloseDelay = 6;
        param->RightRearOpenDelay = 7;
        param->RightRearCloseDelay = 8;
        param->UvLightDoor = 2;
        param->UvLightDoor2 = 3;
        param->UVLedCtrlType = 2;
        param->UVRightPower = 60;
        param->UVLeftPower = 70;
        param->UVRightPower2 = 20;
        param->UVLeftPower2 = 30;
        param->RollerFlatIfInstall = 1;
        param->RollerFlatMode = 1;
        param->PrintVer = 5;
        param->RollerFlat_RollerYPos = 123.7;
        param->MediaTypeSwitchIfInstall = 1;
        param->TolvMediaType = 2;
        param->MultiOriginIfSupport = 1;
        param->MultioriginIfInUse = 1;
        param->PowerOnFlash = 1;
        param->FlashFrequency = 7;
        param->FlashIntensity = 3;
    }
    // What PutFullSetUp's machine is sent after the head settings.
    static std::vector<std::string> FullSetUp() {
        // Lengths go out in pulses: lamp width 10.0 / 0.1 gives 3660 100, plate width 25.05 / 0.1
        // gives 3661 250, without the fraction. The roller position 123.7 likewise becomes 3073
        // 123. In 3663 the first number is the side (0 left, 1 right), the second front or rear,
        // then the opening and closing delay: right rear is 1 1 7 8. The order is part of the
        // expectation.
        return {
            "3520 6 -1 -1 -1 0",   "3521 6 -1 -1 -1 0",   "2902 3 1 0 0 0",     "2902 2 1 0 0 0",
            "3660 100 -1 -1 -1 0", "3661 250 -1 -1 -1 0", "3663 0 0 1 2 0",     "3663 0 1 3 4 0",
            "3663 1 0 5 6 0",      "3663 1 1 7 8 0",      "3548 5 -1 -1 -1 0",  "3550 0 60 70 -1 0",
            "3548 5 -1 -1 -1 0",   "3653 1 20 30 3 0",    "3541 -1 -1 -1 -1 0", "3073 123 -1 -1 -1 0",
            "3600 1 -1 -1 -1 0",   "899 2 -1 -1 -1 0",    "3048 7 70 -1 -1 0",  "3008 -1 -1 -1 -1 0",
        };
    }
};

TEST_F(BoardInitTest, InitialisationSendsTheSetUpOfTheMachine) {
    PutFullSetUp();
    // This and the next two lines are leftovers of the time before the board started again: an
    // awaited feed, a working pin and an unseen message. The initialisation has to drop them all.
    g_bWaitFeedAck = 1;
    machine->m_bPin1Working = 1;
    GetInfoItems().newMessage = true;
    Put(MS_CONNECTING, TXT_OFFLINE);

    thread.Handle(4011);

    const auto calls = board->Calls();
    ASSERT_FALSE(calls.empty());
    // The reset comes before all commands, so it cannot discard any part of the set-up that
    // follows. The older USB board's initialisation does without it.
    EXPECT_EQ(calls.front(), "pipe reset");
    EXPECT_EQ(CallsAfterHeadSettings(), FullSetUp());
    EXPECT_EQ(frame.Posted(), (std::vector<std::pair<int, intptr_t>>{{FRAMECMD_QUERY_INK, 0}}));
    EXPECT_EQ(g_bWaitFeedAck, 0);
    EXPECT_EQ(machine->m_bPin1Working, 0);
    EXPECT_FALSE(GetInfoItems().newMessage);
    EXPECT_EQ(param->PrintVer, 4) << "the roll mode is the roll machine's print version";
    EXPECT_EQ(State(), MS_FLASHING) << "ready, then the power-on flash";
}

// The operator switches the model (or stores a dialog) while the set-up goes
// out: the store changes under its write lock between two of the set-up's
// commands. The set-up is the one state it began with, whole: never the lamp
// width of one beside the powers of the other.
TEST_F(BoardInitTest, AStoreChangedWhileTheSetUpGoesOutLeavesTheSetUpOneState) {
    struct Case {
        const char* when;
        std::string command;  // the change comes once this one went out
    };
    // The points are spread over the set-up, so a value read too late shows in what follows. After
    // 3550, for example, a fresh read of the second right power would give 3653 1 90 30 3 0
    // instead of 3653 1 20 30 3 0.
    const Case cases[] = {
        {"after the lamp width", "3660"},
        {"after the first lamp delay", "3663"},
        {"after the lamp power", "3550"},
        {"after the roll mode", "3541"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Restores every parameter that the callback of the previous case changed; each case must
        // begin with the full machine.
        PutFullSetUp();
        board->ClearCalls();
        frame.Clear();
        bool changed = false;
        board->OnCommand([&](int code, const std::vector<int>&) {
            // 3663 goes out four times, so the flag limits the change to the first of them,
            // between the left front and the left rear delays. The left rear opening delay of 13
            // would then show up in the very next command.
            if (changed || std::to_string(code) != c.command) return;
            changed = true;
            const auto write = StoreLock::Write();
            param->OutputBitWidth = 32;
            param->MmPerPulseX = 0.2;
            param->UVPlateWidth = 50;
            param->LeftRearOpenDelay = 13;
            param->RightRearCloseDelay = 18;
            param->UvLightDoor = 0;
            param->UVLedCtrlType = 1;
            param->UVRightPower = 10;
            param->UVRightPower2 = 90;
            param->RollerFlatMode = 0;
            param->RollerFlat_RollerYPos = 7;
            param->TolvMediaType = 0;
            param->MultioriginIfInUse = 0;
            param->PowerOnFlash = 0;
        });
        // A report of its own: more than half a second after the last.
        DeviceStatusThread own(*machine, [] { return int64_t{0}; });
        Put(MS_CONNECTING, TXT_OFFLINE);
        own.Handle(4011);
        // The callback holds a reference to changed, which ends with this pass of the loop, so the
        // board must let go of it first.
        board->OnCommand({});
        // Guards against an empty success: if the command were no longer sent, the store would
        // never change and the comparison below would pass without testing anything.
        EXPECT_TRUE(changed);
        EXPECT_EQ(CallsAfterHeadSettings(), FullSetUp());
    }
}

TEST_F(BoardInitTest, SimpleMachineGetsTheBareSetUp) {
    param->OutputBitWidth = 32;
    param->IfQueryMainTankInkLevel = 0;
    param->UvLampType = 0;
    param->RollerFlatIfInstall = 0;
    param->MediaTypeSwitchIfInstall = 0;
    param->MultiOriginIfSupport = 0;
    param->PowerOnFlash = 0;
    Put(MS_CONNECTING, TXT_OFFLINE);
    thread.Handle(4011);
    // These five commands go out even with all options off. 899 is sent with 1 here and with 2 on
    // the machine using two origins, so it is not left out for a single origin.
    EXPECT_EQ(CallsAfterHeadSettings(),
              (std::vector<std::string>{"3520 6 -1 -1 -1 0", "3521 6 -1 -1 -1 0", "2902 3 1 0 0 0",
                                        "2902 2 0 0 0 0", "899 1 -1 -1 -1 0"}));
    // With no power-on flash the state stays ready; the full machine goes on to MS_FLASHING.
    EXPECT_EQ(State(), MS_READY);
    EXPECT_EQ(Text(), TXT_READY);
}

TEST_F(BoardInitTest, SecondReportWithinHalfASecondIsIgnored) {
    // The program time the rule measures by moves only as the test says, so
    // that however long a busy machine takes over a report, the reports are
    // as far apart as the test puts them.
    int64_t now = 0;
    DeviceStatusThread timed(*machine, [&] { return now; });
    // No heads: a short set-up.
    param->ColorNo = 0;
    param->GroupNo = 0;
    param->PowerOnFlash = 0;
    // The first report comes at time 0 and must be carried out, so "no report yet" may not be
    // mistaken for a report at 0.
    timed.Handle(4011);
    const std::size_t first = board->Calls().size();
    for (const int64_t at : {0, 499}) {
        SCOPED_TRACE(at);
        now = at;
        // Puts the state back to connecting, so that an ignored report shows as a state that did
        // not move.
        Put(MS_CONNECTING, TXT_OFFLINE);
        timed.Handle(4011);
        EXPECT_EQ(board->Calls().size(), first);
        EXPECT_EQ(State(), MS_CONNECTING);
    }
    // Measured from the report that was carried out, at 0, and not from the ignored one at 499,
    // only 1 ms ago. Here ignored reports do not extend the time, unlike repeated alarms, and a
    // gap of exactly 500 ms is enough.
    now = 500;
    timed.Handle(4011);
    // Twice the count means that the complete set-up went out again, not just a part of it.
    EXPECT_EQ(board->Calls().size(), 2 * first);
    EXPECT_EQ(State(), MS_READY);
}

}  // namespace
