#pragma once

// Turns a checked board message into the program's message code, stores the
// values it carries in the reply record and sends the answers the program
// gives by itself (the connect echo, the echoes of the job end, the pause and
// the board's own flash), reading the rows of a waveform read-back through
// its transport.

#include "device/BoardSettings.h"
#include "device/DeviceFrame.h"
#include "device/DeviceReplyBlock.h"

// What the decoder needs of the board object.
class MessageIo {
public:
    virtual ~MessageIo() = default;
    // Sends a command frame to card 0 or 1.
    virtual void Send(const DeviceCommandFrame& frame, int card) = 0;
    // The next message of card 0, checked like the first; false when none.
    virtual bool ReadFollowUp(DeviceMessage& message) = 0;
    virtual void Wait(int ms) = 0;
};

// The message number: the low 11 bits of the opcode.
int MessageNumber(const DeviceMessage& message);

class MessageDecoder {
public:
    // fromCard1: the message was read from the second output card.
    static int Decode(const BoardSettings& settings, MessageIo& io, DeviceReplyBlock& reply,
                      const DeviceMessage& message, bool fromCard1);
};
