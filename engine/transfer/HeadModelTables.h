#pragma once

// What the head models differ in for the band geometry: the extra spread
// their nozzle stagger needs, the order in which a head's nozzle table is
// read, and the staging slot (and data bit offset) of each nozzle.

#include <string>

// Millimetres a head model's stagger adds to the spread of the heads.
double HeadSpreadExtraMm(const std::string& model);

// Whether nozzle j of head `head` in group `group` is read from the nozzle
// table at HeadHoleNo - 1 - j (before the white-row flip).
bool IsNozzleOrderReversed(const std::string& model, int head, int group, int groups,
                           int maxHeadLevel);

// The staging slot of a nozzle and what it adds to the head's data bit.
struct NozzleSlot {
    int slot = 0;
    int bitOffset = 0;
};

// The slot of the nozzle at f = nozzle index + PreBlankHoleNo, for the word
// width W and the store's UsbChannelsMode.
NozzleSlot StagingSlot(const std::string& model, int f, int usbChannelsMode, int wordBits);

// Nozzle slots of one band position: S, halved where a model's two nozzle
// halves share a unit.
int SlotsPerPosition(const std::string& model, int slots, int wordBits);
