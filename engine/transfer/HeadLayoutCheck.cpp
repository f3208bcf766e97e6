/*
 * Refuses a head layout that could not print, stopping at the first problem found. Each channel
 * and group pair is resolved to a head index, then that head's list entries are checked, then its
 * data bit; the order matters because the bit check indexes the lists without testing their
 * length. The Konica form adds a second stage that maps every nozzle to its staging slot and looks
 * for strays and collisions. An empty reason means the layout is accepted, and a failure comes
 * back wrapped in LayoutCannotPrint.
 */
#include "engine/transfer/HeadLayoutCheck.h"

#include <vector>

#include "config/CGlobalParam.h"
#include "engine/transfer/HeadModelTables.h"
#include "engine/transfer/ListEntry.h"

namespace {

using R = DriverJobReason;
using Why = DriverJobWhy;

constexpr int kMaxDataBit = 63;
constexpr int kOlderFormBits = 16;
// Nozzles from here on are the second half of a Kyocera head: one bit up.
constexpr int kKyoceraHalf = 664;

R HeadName(CGlobalParam& p, int head, int channel, int group) {
    return R(Why::LayoutHead,
             {R::Value(head), R::Value(channel), R::Value(p.GetChannelName(channel)), R::Value(group)});
}

template <typename T>
bool Has(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size());
}

// MergeBit holds two entries per head, so testing 2h + 1 covers 2h as well: head 3 needs entries 6
// and 7. When several lists are too short, just the first in this chain is named.
R CheckListEntries(CGlobalParam& p, int h, int channel, int group) {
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
    return R(Why::LayoutNoListEntry, {HeadName(p, h, channel, group), R::Value(missing)});
}

// The data bit of a printing head against the words the form sends.
R CheckDataBit(CGlobalParam& p, TransferForm form, int h, int channel, int group) {
    const int bit = p.MergeBit[static_cast<std::size_t>(2 * h + 1)];
    if (bit < 0 || p.IsPrinted[static_cast<std::size_t>(h)] == 0) return {};
    const R head = HeadName(p, h, channel, group);
    // BitMask16 returns 0 from bit 16 up, which would silently drop the head's dots, so 15 is the
    // last bit accepted. OutputBitWidth plays no part in this form.
    if (form == TransferForm::Spectro) {
        if (bit >= kOlderFormBits) return R(Why::LayoutBitOlderBoard, {head, R::Value(bit)});
        return {};
    }
    const int width = p.OutputBitWidth;
    if (bit > kMaxDataBit) return R(Why::LayoutBitBeyond63, {head, R::Value(bit)});
    int wordBit = bit;
    // With two or more cards, bits from kSecondCardBit up are renumbered from 0 for the second
    // card's word, and they are accepted at width 32 alone. Otherwise the bit keeps its number and
    // must fit the width as it stands.
    if (p.OutputCardNum >= 2 && bit >= kSecondCardBit) {
        if (width != 32) return R(Why::LayoutBitSecondCard, {head, R::Value(bit), R::Value(width)});
        wordBit = bit - kSecondCardBit;
    }
    // StagingSlot moves nozzles one bit up from f = 664, where f is the nozzle index plus
    // PreBlankHoleNo. The last f is one less than this sum, so a sum of 664 stays in the lower
    // half and 665 needs the extra bit. In 16-bit words such a head can use bit 14 but not bit 15.
    const bool upperHalf =
        p.HeadManufacturer == "Kyocera-KJ4A" && p.HeadHoleNo + p.PreBlankHoleNo > kKyoceraHalf;
    const int highest = wordBit + (upperHalf ? 1 : 0);
    if (highest < width) return {};
    if (upperHalf)
        return R(Why::LayoutBitsBeyondWord, {head, R::Value(bit), R::Value(bit + 1), R::Value(width)});
    return R(Why::LayoutBitBeyondWord, {head, R::Value(bit), R::Value(width)});
}

// Every nozzle's slot lies within a band position and is its own.
R CheckSlots(const CGlobalParam& p) {
    const int width = p.OutputBitWidth;
    const int slots = SlotsPerPosition(p.HeadManufacturer,
                                       p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo, width);
    // A slot holds one nozzle per data bit: the Kyocera halves share slots on
    // neighbouring bits.
    std::vector<int> owner(static_cast<std::size_t>(slots > 0 ? 2 * slots : 0), -1);
    const R heads = R::Value(p.HeadManufacturer);
    for (int j = 0; j < p.HeadHoleNo; ++j) {
        const NozzleSlot place =
            StagingSlot(p.HeadManufacturer, j + p.PreBlankHoleNo, p.UsbChannelsMode, width);
        const int slot = place.slot;
        // This test has to come before the owner lookup, because it keeps that index in range. If
        // there are no slots at all, nozzle 0 already fails here.
        if (slot < 0 || slot >= slots) {
            return R(Why::LayoutNozzleOffSlots, {R::Value(j), heads, R::Value(slot), R::Value(slots),
                                                 R::Value(p.HeadHoleNo), R::Value(p.PreBlankHoleNo)});
        }
        // Kyocera nozzles at f = 0 and f = 664 both get slot 0 but use entries 0 and 1, so they do
        // not clash. The entry stores the nozzle index, which lets the message name both nozzles.
        int& first = owner[static_cast<std::size_t>(2 * slot + (place.bitOffset != 0 ? 1 : 0))];
        if (first >= 0) {
            return R(Why::LayoutNozzlesShareSlot,
                     {R::Value(first), R::Value(j), heads, R::Value(slot), R::Value(p.PreBlankHoleNo)});
        }
        first = j;
    }
    return {};
}

}  // namespace

TransferForm TransferFormOf(const CGlobalParam& p) {
    return p.PrintVer >= 3 ? TransferForm::Konica : TransferForm::Spectro;
}

int LayoutChannels(const CGlobalParam& p, int planes) {
    return TransferFormOf(p) == TransferForm::Spectro && p.IfPrintWhite == 0 ? planes : p.ColorNo;
}

DriverJobReason CheckHeadLayout(CGlobalParam& p, TransferForm form, int channels) {
    R error;
    for (int channel = 0; channel < channels && error.Empty(); ++channel) {
        for (int group = 0; group < p.GroupNo && error.Empty(); ++group) {
            const int h = p.FindHeadIndex(channel, group);
            if (h < 0) {
                error = R(Why::LayoutHeadMissing,
                          {R::Value(channel), R::Value(p.GetChannelName(channel)), R::Value(group)});
                break;
            }
            error = CheckListEntries(p, h, channel, group);
            if (error.Empty()) error = CheckDataBit(p, form, h, channel, group);
        }
    }
    // Slots depend on the head model and not on the single head, so one pass serves the whole
    // layout. The Spectro form places its nozzles by its own slot rules.
    if (error.Empty() && form == TransferForm::Konica) error = CheckSlots(p);
    if (error.Empty()) return error;
    return R(Why::LayoutCannotPrint, {std::move(error)});
}

DriverJobReason CheckJobHeadLayout(CGlobalParam& p, int planes) {
    return CheckHeadLayout(p, TransferFormOf(p), LayoutChannels(p, planes));
}
