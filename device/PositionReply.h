#pragma once

// The board's answers with the X and the Y axis positions (messages 4005 and
// 4032) set these events besides the ordinary reply event. Every answer sets
// the ordinary one, and one that comes late (a travel query's, past its
// wait) must not be taken for where the carriage or the table stands: a
// position query waits on its own axis's event. Built with the other
// process-wide events (DeviceGlobals.cpp).

#include "platform/Event.h"

extern platform::Event g_evtXPositionReply;
extern platform::Event g_evtYPositionReply;
