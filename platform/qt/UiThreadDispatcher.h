#pragma once

// Hands work from other threads to the Qt UI thread. Windows registered with
// this dispatcher have their messages handled on the UI thread, among the
// other events of the event loop, as window messages always were.

#include "platform/WindowRegistryEntry.h"

namespace platform::qt {

// Needs a QCoreApplication; work posted after it is gone is dropped (the
// sender then sees its connection close).
WindowRegistryEntry::Dispatcher UiThreadDispatcher();

}  // namespace platform::qt
