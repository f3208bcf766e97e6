/*
 * Answers geometry questions per head model by exact name match, with a neutral result for a name
 * not listed: no extra spread, forward order, slot equal to f. No state is kept. StagingSlot and
 * SlotsPerPosition have to agree, since the layout check holds the slots of one against the count
 * of the other.
 */
#include "engine/transfer/HeadModelTables.h"

#include <string_view>

namespace {

struct SpreadExtra {
    std::string_view model;
    double mm;
};

constexpr SpreadExtra kSpreadExtra[] = {
    {"Polaris512", 1.016}, {"KM1024i", 0.846},       {"KM1024a", 0.846},
    {"SG1024-2C", 7.112},  {"Kyocera-KJ4A", 12.176},
};

// When a head's nozzle table is read in reverse.
enum class Reversal { OddGroupUnlessTwoGroupsTwoLevels, OddGroup, EvenHead, OddHead, Always };

struct OrderRule {
    std::string_view model;
    Reversal when;
};

constexpr OrderRule kOrderRules[] = {
    {"N/A", Reversal::OddGroupUnlessTwoGroupsTwoLevels},
    {"KM512", Reversal::OddGroup},
    {"KM512i", Reversal::EvenHead},
    {"KM512-2C", Reversal::EvenHead},
    {"KM1024", Reversal::EvenHead},
    {"KM1024i", Reversal::EvenHead},
    {"KM1024a", Reversal::OddHead},
    {"Ricoh Gen5", Reversal::OddHead},
    {"Ricoh Gen6", Reversal::OddHead},
    {"Xaar382", Reversal::Always},
    {"SG1024-2C", Reversal::Always},
    {"Kyocera-KJ4A", Reversal::EvenHead},
};

bool Odd(int n) { return n % 2 != 0; }

}  // namespace

double HeadSpreadExtraMm(const std::string& model) {
    for (const SpreadExtra& row : kSpreadExtra)
        if (row.model == model) return row.mm;
    return 0.0;
}

bool IsNozzleOrderReversed(const std::string& model, int head, int group, int groups,
                           int maxHeadLevel) {
    for (const OrderRule& rule : kOrderRules) {
        if (rule.model != model) continue;
        switch (rule.when) {
            case Reversal::OddGroupUnlessTwoGroupsTwoLevels:
                // Levels count from 0, so a maxHeadLevel of 1 means two levels.
                return Odd(group) && !(groups == 2 && maxHeadLevel == 1);
            case Reversal::OddGroup:
                return Odd(group);
            case Reversal::EvenHead:
                return !Odd(head);
            case Reversal::OddHead:
                return Odd(head);
            case Reversal::Always:
                return true;
        }
    }
    return false;
}

NozzleSlot StagingSlot(const std::string& model, int f, int usbChannelsMode, int wordBits) {
    const bool usb16 = usbChannelsMode == 1 && wordBits == 16;
    if (model == "Polaris512") {
        // Pairs from the two halves alternate: f = 0, 1 take slots 0, 1, then f = 128, 129 take 2,
        // 3, and f = 2, 3 take 4, 5. The 16-bit USB case then swaps the two slots within each
        // pair.
        int s = 0;
        if (f < 128)
            s = Odd(f) ? 2 * f - 1 : 2 * f;
        else
            s = Odd(f) ? 2 * f - 255 : 2 * f - 254;
        if (usb16) s += Odd(f) ? -1 : 1;
        return {s, 0};
    }
    if (model == "SG1024-2C") {
        // Reverses each run of four: f = 0, 1, 2, 3 go to slots 3, 2, 1, 0.
        constexpr int kShift[4] = {3, 1, -1, -3};
        return {f + kShift[f % 4], 0};
    }
    if (model == "Kyocera-KJ4A") return f < 664 ? NozzleSlot{f, 0} : NozzleSlot{f - 664, 1};
    // Even f fill slots 0 to 255 and odd f 256 to 511, as long as f stays below 512; f = 512 would
    // land on 256, the slot of f = 1.
    if (model == "KM1024a") return {Odd(f) ? (f + 1) / 2 + 255 : f / 2, 0};
    if ((model == "KM1024" || model == "Xaar382") && usb16) return {Odd(f) ? f - 1 : f + 1, 0};
    return {f, 0};
}

int SlotsPerPosition(const std::string& model, int slots, int wordBits) {
    // Matches the split at 664 in StagingSlot: 1328 slots become 664. Other word widths keep the
    // full count.
    if (model == "Kyocera-KJ4A" && (wordBits == 32 || wordBits == 64)) return slots / 2;
    return slots;
}
