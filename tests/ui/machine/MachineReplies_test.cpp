#include "ui/machine/MachineReplies.h"

#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"

#include "MachineStandIn.h"
#include "ui/machine/MachineWait.h"

namespace {

// The tension and drying accessories of the stand-in: what a set gives, a
// read reports, with the reply values where the dialogs read them.
class AccessoryStandInTest : public MachineStandInTest {
protected:
    bool Accessory(int group, int item, int sub, int value) {
        ReplyWait reply{MSG_ACCESSORY, MSG_ACCESSORY_22};
        return machine_wait::SendAndWait(reply.Event(), 3000, [&] {
            pcie->SendCommand(CMD_ACCESSORY_PARAM, group, item, sub, value, 0);
        });
    }
};

TEST_F(AccessoryStandInTest, SetsAreKeptAndReadBack) {
    ASSERT_TRUE(Accessory(6, 2, 284, 70));
    EXPECT_EQ(machine_reply::AccessoryAck2(), 0);
    ASSERT_TRUE(Accessory(3, 2, 18, -1));
    EXPECT_EQ(machine_reply::AccessoryValue(), 70u);

    ASSERT_TRUE(Accessory(6, 1, 344, 5000 - 120));
    EXPECT_EQ(machine_reply::AccessoryAck1(), 0);
    ASSERT_TRUE(Accessory(3, 1, 344, -1));
    EXPECT_EQ(5000 - static_cast<int>(machine_reply::AccessoryValue()), 120);

    ASSERT_TRUE(Accessory(6, 33, 8193, 45));
    ASSERT_TRUE(Accessory(6, 33, 8192, 2));
    ASSERT_TRUE(Accessory(3, 33, 8449, -1));
    EXPECT_EQ(machine_reply::AccessoryValue() & 0xFF, 3u) << "switched on";
    ASSERT_TRUE(Accessory(3, 33, 8450, -1));
    EXPECT_EQ(machine_reply::AccessoryValue(), 45u);
    ASSERT_TRUE(Accessory(6, 33, 8192, 1));
    ASSERT_TRUE(Accessory(3, 33, 8449, -1));
    EXPECT_NE(machine_reply::AccessoryValue() & 0xFF, 3u) << "switched off";

    // The read of fan 2's switch state as it went to the accessory unit.
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), F("55 70 60 81 F0 21 03 01 21"));
}

}  // namespace
