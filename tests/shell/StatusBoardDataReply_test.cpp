// The board's data answer (code 3134) reaches its event on every reading
// thread: the V3 status thread, the USB status thread and the USB message
// reader. It is no ordinary reply and moves no state.

#include <functional>

#include "MachineTestSupport.h"
#include "shell/DeviceMessageReaderThread.h"
#include "shell/DeviceStatusThread.h"
#include "shell/DeviceStatusThreadUsb.h"
#include "shell/StatusMessageTable.h"

namespace {

class StatusBoardDataReplyTest : public MachineTest {
protected:
    StatusBoardDataReplyTest() { g_evtBoardDataReply.Reset(); }
    ~StatusBoardDataReplyTest() override { g_evtBoardDataReply.Reset(); }
};

TEST_F(StatusBoardDataReplyTest, EveryReadingThreadSetsTheBoardDataEvent) {
    struct Case {
        const char* name;
        std::function<void(MachineControl&)> handle;
    };
    const Case cases[] = {
        {"V3 status thread", [](MachineControl& m) { DeviceStatusThread(m).Handle(3134); }},
        {"USB status thread", [](MachineControl& m) { DeviceStatusThreadUsb(m).Handle(3134); }},
        {"USB message reader",
         [](MachineControl& m) { DeviceMessageReaderThread(m).Handle(3134); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(MS_PRINTING, TXT_PRINTING);
        c.handle(*machine);
        EXPECT_TRUE(g_evtBoardDataReply.TryWait());
        EXPECT_FALSE(g_evtCmdReply.TryWait()) << "not an ordinary reply";
        EXPECT_EQ(State(), MS_PRINTING);
        EXPECT_EQ(Text(), TXT_PRINTING);
        EXPECT_TRUE(frame.Posted().empty());
    }
}

}  // namespace
