#include "device/DeviceReplyBlock.h"

#include <type_traits>

// Static storage: zero before anything runs, whatever the order of the
// other process-wide objects.
static_assert(std::is_trivial_v<DeviceReplyBlock>);
DeviceReplyBlock g_deviceReply;
