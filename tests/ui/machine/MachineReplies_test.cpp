#include "ui/machine/MachineReplies.h"

#include <optional>

#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"

#include "MachineStandIn.h"
#include "ui/machine/MachineWait.h"

namespace {

// The tension and drying accessories of the stand-in: what a set gives, a
// read reports, with the reply values where the dialogs read them.
class AccessoryStandInTest : public MachineStandInTest {
protected:
    // The values the answer came with, or none when it did not come.
    std::optional<DeviceReplyBlock> Accessory(int group, int item, int sub, int value) {
        ReplyWait reply{MSG_ACCESSORY, MSG_ACCESSORY_22};
        if (!machine_wait::SendAndWait(reply.Event(), 3000, [&] {
                pcie->SendCommand(CMD_ACCESSORY_PARAM, group, item, sub, value, 0);
            }))
            return std::nullopt;
        return reply.Answer();
    }
};

TEST_F(AccessoryStandInTest, SetsAreKeptAndReadBack) {
    const std::optional<DeviceReplyBlock> a1 = Accessory(6, 2, 284, 70);
    ASSERT_TRUE(a1);
    EXPECT_EQ(machine_reply::AccessoryAck2(*a1), 0);
    const std::optional<DeviceReplyBlock> a2 = Accessory(3, 2, 18, -1);
    ASSERT_TRUE(a2);
    EXPECT_EQ(machine_reply::AccessoryValue(*a2), 70u);

    const std::optional<DeviceReplyBlock> a3 = Accessory(6, 1, 344, 5000 - 120);
    ASSERT_TRUE(a3);
    EXPECT_EQ(machine_reply::AccessoryAck1(*a3), 0);
    const std::optional<DeviceReplyBlock> a4 = Accessory(3, 1, 344, -1);
    ASSERT_TRUE(a4);
    EXPECT_EQ(5000 - static_cast<int>(machine_reply::AccessoryValue(*a4)), 120);

    const std::optional<DeviceReplyBlock> a5 = Accessory(6, 33, 8193, 45);
    ASSERT_TRUE(a5);
    const std::optional<DeviceReplyBlock> a6 = Accessory(6, 33, 8192, 2);
    ASSERT_TRUE(a6);
    const std::optional<DeviceReplyBlock> a7 = Accessory(3, 33, 8449, -1);
    ASSERT_TRUE(a7);
    EXPECT_EQ(machine_reply::AccessoryValue(*a7) & 0xFF, 3u) << "switched on";
    const std::optional<DeviceReplyBlock> a8 = Accessory(3, 33, 8450, -1);
    ASSERT_TRUE(a8);
    EXPECT_EQ(machine_reply::AccessoryValue(*a8), 45u);
    const std::optional<DeviceReplyBlock> a9 = Accessory(6, 33, 8192, 1);
    ASSERT_TRUE(a9);
    const std::optional<DeviceReplyBlock> a10 = Accessory(3, 33, 8449, -1);
    ASSERT_TRUE(a10);
    EXPECT_NE(machine_reply::AccessoryValue(*a10) & 0xFF, 3u) << "switched off";

    // The read of fan 2's switch state as it went to the accessory unit.
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), F("55 70 60 81 F0 21 03 01 21"));
}

}  // namespace
