// Requests without a body or room for one, as the very first call on a
// handle (the handle's buffers are still empty then): the stand-in answers
// them as the driver does and goes on serving the handle.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "boardsim/BoardSim.h"
#include "boardsim/SimTestSupport.h"
#include "platform/DriverSocket.h"

using namespace boardsim;
namespace drv = platform::driver;

namespace {

// Sends bare request headers over a device's socket to see that requests with no data, or no room
// for an answer, get the right status and leave the connection usable. Each row of the table gets
// a new connection, so its empty request is the first one there, and a register read on the same
// connection follows. The last test does the like through DeviceFile.
constexpr uint32_t kDebugControl = 0x10;
constexpr uint32_t kDdrLoop = 0x11F;

struct EmptyCase {
    const char* what;
    drv::Op op;
    uint32_t code;
    bool loop;  // the card loops data back
    int status;
};

// Moving nothing succeeds, with the loop on or off, while a control code that lacks its record or
// the room for it fails with EINVAL.
constexpr EmptyCase kEmptyCases[] = {
    {"read of nothing", drv::Op::Read, 0, false, 0},
    {"read of nothing, loop on", drv::Op::Read, 0, true, 0},
    {"write of nothing", drv::Op::Write, 0, false, 0},
    {"write of nothing, loop on", drv::Op::Write, 0, true, 0},
    {"unit query without room", drv::Op::Control, drv::kIoctlGetTransferUnits, false, EINVAL},
    {"bar query without room", drv::Op::Control, drv::kIoctlGetBarInfo, false, EINVAL},
    {"register write without record", drv::Op::Control, drv::kIoctlWriteRegister, false, EINVAL},
    {"register read without record", drv::Op::Control, drv::kIoctlReadRegister, false, EINVAL},
    {"unit change without record", drv::Op::Control, drv::kIoctlSetTransferUnits, false, EINVAL},
};

class SimEmptyRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        BoardSimOptions o;
        o.deviceFolder = folder.Path();
        board = std::make_unique<BoardSim>(o);
        ASSERT_TRUE(board->Start());
    }

    TempDeviceFolder folder;
    std::unique_ptr<BoardSim> board;
};

TEST_F(SimEmptyRequestsTest, AnEmptyFirstRequestIsAnsweredAndTheHandleGoesOn) {
    for (const EmptyCase& c : kEmptyCases) {
        SCOPED_TRACE(c.what);
        {
            // The loop setting belongs to the board and outlasts this handle. It is written for
            // each row, so none inherits it from the row before, and through a handle of its own,
            // so the connection under test stays unused.
            OpenedDevice setup("VornPCIe_00");
            ASSERT_TRUE(WriteReg(setup, kDebugControl, c.loop ? kDdrLoop : 0));
        }
        const int fd = drv::ConnectLocal(folder.Path() + "/VornPCIe_00");
        ASSERT_GE(fd, 0);
        drv::RequestHeader request;
        // Only the operation and the code are filled in; the lengths keep their defaults and no
        // body follows.
        request.op = static_cast<uint16_t>(c.op);
        request.code = c.code;
        iovec part{&request, sizeof request};
        ASSERT_TRUE(drv::SendAll(fd, &part, 1));
        drv::ReplyHeader reply;
        // Values that no row expects, so a reply that was never filled in cannot pass.
        reply.status = -1;
        reply.length = 99;
        ASSERT_TRUE(drv::RecvExact(fd, &reply, sizeof reply, 0));
        EXPECT_EQ(reply.status, c.status);
        // A refused request must not announce a body either: its bytes would be taken for the next
        // reply's header.
        EXPECT_EQ(reply.length, 0u);

        // The same handle still answers a register read.
        drv::RegisterAccess access{3, 0x38, 0};
        request.op = static_cast<uint16_t>(drv::Op::Control);
        request.code = drv::kIoctlReadRegister;
        // The same record goes out with the register's address and comes back with its value,
        // hence its size in both directions.
        request.inLength = sizeof access;
        request.outLength = sizeof access;
        iovec parts[2] = {{&request, sizeof request}, {&access, sizeof access}};
        ASSERT_TRUE(drv::SendAll(fd, parts, 2));
        ASSERT_TRUE(drv::RecvExact(fd, &reply, sizeof reply, 0));
        EXPECT_EQ(reply.status, 0);
        ASSERT_EQ(reply.length, sizeof access);
        ASSERT_TRUE(drv::RecvExact(fd, &access, sizeof access, 0));
        EXPECT_EQ(access.value, 1u) << "CARD_INDEX of the first card";
        close(fd);
    }
}

TEST_F(SimEmptyRequestsTest, TheDriverLayerReadsAndWritesNothingOnAFreshHandle) {
    platform::DeviceFile file;
    ASSERT_TRUE(file.Open("VornPCIe_00"));
    // Starts off zero to show that the call itself sets the count.
    std::size_t done = 7;
    EXPECT_TRUE(file.Read(nullptr, 0, &done));
    EXPECT_EQ(done, 0u);
    // A handle of its own, so that the write too is the first call on a fresh one.
    platform::DeviceFile second;
    ASSERT_TRUE(second.Open("VornPCIe_00"));
    done = 7;
    EXPECT_TRUE(second.Write(nullptr, 0, &done));
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(Reg(file, 0x38), 1u);
    EXPECT_EQ(Reg(second, 0x38), 1u);
}

}  // namespace
