#include "engine/transfer/HeadLayoutCheck.h"

#include <string>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/transfer/HeadModelTables.h"

namespace {

constexpr int kSecondCardBit = 32;
constexpr int kMaxDataBit = 63;
constexpr int kOlderFormBits = 16;
// Nozzles from here on are the second half of a Kyocera head: one bit up.
constexpr int kKyoceraHalf = 664;

std::string HeadName(CGlobalParam& p, int head, int channel, int group) {
    std::string name = "Head " + std::to_string(head) + " (channel " + std::to_string(channel) +
                       " \"" + p.GetChannelName(channel) + "\", group " + std::to_string(group) +
                       ")";
    return name;
}

template <typename T>
bool Has(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size());
}

std::string CheckListEntries(CGlobalParam& p, int h, int channel, int group) {
    const char* missing = nullptr;
    if (!Has(p.MergeBit, 2 * h + 1))
        missing = "MergeBit";
    else if (!Has(p.HeadPrintInkOrder, h))
        missing = "HeadPrintInkOrder";
    else if (!Has(p.HeadHoriPosList, h))
        missing = "HeadHoriPosList";
    else if (!Has(p.IsPrinted, h))
        missing = "IsPrinted";
    if (missing == nullptr) return {};
    return HeadName(p, h, channel, group) + " has no entry in " + missing + ".";
}

// The data bit of a printing head against the words the form sends.
std::string CheckDataBit(CGlobalParam& p, TransferForm form, int h, int channel, int group) {
    const int bit = p.MergeBit[static_cast<std::size_t>(2 * h + 1)];
    if (bit < 0 || p.IsPrinted[static_cast<std::size_t>(h)] == 0) return {};
    const std::string head = HeadName(p, h, channel, group);
    const std::string drives = head + " drives data bit " + std::to_string(bit);
    if (form == TransferForm::Spectro) {
        if (bit >= kOlderFormBits)
            return drives + ", beyond the 16 bits of the older board's words.";
        return {};
    }
    const int width = p.OutputBitWidth;
    if (bit > kMaxDataBit) return drives + ", beyond bit 63.";
    int wordBit = bit;
    if (p.OutputCardNum >= 2 && bit >= kSecondCardBit) {
        if (width != 32)
            return drives +
                   " of the second card, which receives print data only with 32-bit words "
                   "(OutputBitWidth is " +
                   std::to_string(width) + ").";
        wordBit = bit - kSecondCardBit;
    }
    const bool upperHalf =
        p.HeadManufacturer == "Kyocera-KJ4A" && p.HeadHoleNo + p.PreBlankHoleNo > kKyoceraHalf;
    const int highest = wordBit + (upperHalf ? 1 : 0);
    if (highest >= width) {
        return drives +
               (upperHalf ? " (and bit " + std::to_string(bit + 1) + " for its second nozzle half)"
                          : "") +
               ", beyond the " + std::to_string(width) + " bits of the board's words.";
    }
    return {};
}

// Every nozzle's slot lies within a band position and is its own.
std::string CheckSlots(const CGlobalParam& p) {
    const int width = p.OutputBitWidth;
    const int slots = SlotsPerPosition(p.HeadManufacturer,
                                       p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo, width);
    // A slot holds one nozzle per data bit: the Kyocera halves share slots on
    // neighbouring bits.
    std::vector<int> owner(static_cast<std::size_t>(slots > 0 ? 2 * slots : 0), -1);
    const std::string heads = "the " + p.HeadManufacturer + " heads";
    for (int j = 0; j < p.HeadHoleNo; ++j) {
        const NozzleSlot place =
            StagingSlot(p.HeadManufacturer, j + p.PreBlankHoleNo, p.UsbChannelsMode, width);
        const int slot = place.slot;
        if (slot < 0 || slot >= slots) {
            return "Nozzle " + std::to_string(j) + " of " + heads + " falls on nozzle slot " +
                   std::to_string(slot) + ", outside the " + std::to_string(slots) +
                   " slots of a band position (HeadHoleNo " + std::to_string(p.HeadHoleNo) +
                   ", PreBlankHoleNo " + std::to_string(p.PreBlankHoleNo) + ").";
        }
        int& first = owner[static_cast<std::size_t>(2 * slot + (place.bitOffset != 0 ? 1 : 0))];
        if (first >= 0) {
            return "Nozzles " + std::to_string(first) + " and " + std::to_string(j) + " of " +
                   heads + " share nozzle slot " + std::to_string(slot) + " (PreBlankHoleNo " +
                   std::to_string(p.PreBlankHoleNo) + ").";
        }
        first = j;
    }
    return {};
}

}  // namespace

TransferForm TransferFormOf(const CGlobalParam& p) {
    return p.PrintVer >= 3 ? TransferForm::Konica : TransferForm::Spectro;
}

std::string CheckHeadLayout(CGlobalParam& p, TransferForm form, int channels) {
    std::string error;
    for (int channel = 0; channel < channels && error.empty(); ++channel) {
        for (int group = 0; group < p.GroupNo && error.empty(); ++group) {
            const int h = p.FindHeadIndex(channel, group);
            if (h < 0) {
                error = "The head of channel " + std::to_string(channel) + " \"" +
                        p.GetChannelName(channel) + "\" in group " + std::to_string(group) +
                        " is missing from HeadArrayOrder.";
                break;
            }
            error = CheckListEntries(p, h, channel, group);
            if (error.empty()) error = CheckDataBit(p, form, h, channel, group);
        }
    }
    if (error.empty() && form == TransferForm::Konica) error = CheckSlots(p);
    if (error.empty()) return error;
    return "The printer model's head layout cannot print this job:\n" + error;
}
