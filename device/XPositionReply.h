#pragma once

// The board's answer with the X axis position (message 4005) sets this event
// besides the ordinary reply event. Every answer sets the ordinary one, and
// one that comes late (a travel query's, past its wait) must not be taken
// for where the carriage stands: a print from the carriage waits on this
// one. Built with the other process-wide events (DeviceGlobals.cpp).

#include "platform/Event.h"

extern platform::Event g_evtXPositionReply;
