#pragma once

// The board's lamp mode code (the first value of the lamp power command) for
// the shutter or LED mode the store keeps in UvLightDoor.

// intervalPass: the store's UVLightDoorIntervalPass, used by the
// every-other-pass mode.
int LampModeToDeviceCode(int mode, int intervalPass);
