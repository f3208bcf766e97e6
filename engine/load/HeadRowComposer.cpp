/*
 * Supplies the steps for laying one channel's rows into the print buffers: mirroring, density
 * patterns, the choice of a white channel's plane, the cut window and the start of each copy.
 * Settings are read from the shared store at the time of each call, so nothing here has to be
 * rebuilt when they change. Two tables drive the white handling: one turns an ink thickness into
 * dot bytes, the other turns the head layout into a file plane. Row buffers belong to the caller
 * and must be large enough for the offsets and widths worked out here.
 */
#include "engine/load/HeadRowComposer.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "config/CGlobalParam.h"
#include "platform/Random.h"

namespace {

// Density patterns of white and oil channels: each byte holds four 2-bit
// dots, a set dot being 3.
struct DensityRow {
    int thickness;
    // How many leading entries of bytes are in use, 1 to 8. Random picks are taken modulo this
    // number, so the zero-filled tail of a shorter row is not drawn, and a count of 0 would divide
    // by zero.
    int count;
    uint8_t bytes[8];
};
constexpr DensityRow kWhiteDensityTable[] = {
    {1, 8, {0xC0, 0x00, 0x0C, 0x00, 0x30, 0x00, 0x03, 0x00}},
    {2, 4, {0xC0, 0x0C, 0x30, 0x03}},
    {3, 4, {0xC0, 0xC3, 0x0C, 0x3C}},
    {4, 4, {0xC3, 0x3C, 0xCC, 0x33}},
    {5, 4, {0xFC, 0xC3, 0xCF, 0x3C}},
    {6, 4, {0xFC, 0xF3, 0xCF, 0x3F}},
    {7, 4, {0xFF, 0xCF, 0xFF, 0xFC}},
};

// Null means the thickness has no pattern. FillWhitePattern then prints solid and ThinWhiteRow
// leaves the data as it is, so both treat it as full density.
const DensityRow* DensityOf(int thickness) {
    for (const DensityRow& row : kWhiteDensityTable) {
        if (row.thickness == thickness) return &row;
    }
    return nullptr;
}

// The file plane of a white channel whose data come from the file, by head
// row layout, white and colour channel counts and the file's planes.
// kAny matches every value; plane kOwn is the channel's own number.
constexpr int kAny = -1;
constexpr int kOwn = -1;
struct WhitePlaneRow {
    WhiteRowLayout layout;
    // The colours column is compared with ColorNo, which includes the white channels: 2 and 6
    // describe four colour channels followed by two white ones.
    int white, colours, planes;
    int firstChannel, lastChannel, plane;
};
using L = WhiteRowLayout;
// The first matching row wins, so rows for a certain plane count must stand before the kAny row of
// the same group. With ColourWhiteColour, 2 white and 6 in all, channel 5 reads plane 4 of a
// five-plane file but plane 5 of a six-plane file; other plane counts fall to the kOwn row.
constexpr WhitePlaneRow kWhiteSourcePlane[] = {
    {L::WhiteColourVarnish, 2, 6, kAny, 4, 4, 4},
    {L::WhiteColourVarnish, 2, 6, kAny, 5, 5, 5},
    {L::WhiteColourVarnish, 2, 8, kAny, 6, 6, 6},
    {L::WhiteColourVarnish, 2, 8, kAny, 7, 7, 7},
    {L::WhiteColourVarnish, 4, 8, kAny, 4, 5, 4},
    {L::WhiteColourVarnish, 4, 8, kAny, 6, 7, 5},
    {L::WhiteColourVarnish, 4, 10, kAny, 6, 7, 6},
    {L::WhiteColourVarnish, 4, 10, kAny, 8, 9, 7},
    {L::ColourWhiteColour, 2, 6, 5, 4, 5, 4},
    {L::ColourWhiteColour, 2, 6, 6, 4, 4, 4},
    {L::ColourWhiteColour, 2, 6, 6, 5, 5, 5},
    {L::ColourWhiteColour, 2, 6, kAny, 0, 99, kOwn},
    {L::ColourWhiteColour, 2, 8, 7, 6, 7, 6},
    {L::ColourWhiteColour, 2, 8, 8, 6, 6, 6},
    {L::ColourWhiteColour, 2, 8, 8, 7, 7, 7},
    {L::ColourWhiteColour, 2, 8, kAny, 0, 99, kOwn},
    {L::ColourWhiteColour, 4, 8, 5, 4, 7, 4},
    {L::ColourWhiteColour, 4, 8, 6, 4, 5, 4},
    {L::ColourWhiteColour, 4, 8, 6, 6, 7, 5},
    {L::ColourWhiteColour, 4, 8, kAny, 0, 99, kOwn},
    {L::ColourWhiteColour, 4, 10, 7, 6, 9, 6},
    {L::ColourWhiteColour, 4, 10, 8, 6, 7, 6},
    {L::ColourWhiteColour, 4, 10, 8, 8, 9, 7},
    {L::VerticalOffset, kAny, 6, kAny, 4, 4, 4},
    {L::VerticalOffset, kAny, 6, kAny, 5, 5, 5},
    {L::VerticalOffset, kAny, 8, kAny, 6, 6, 6},
    {L::VerticalOffset, kAny, 8, kAny, 7, 7, 7},
    {L::None, 2, 6, 6, 4, 4, 4},
    {L::None, 2, 6, 6, 5, 5, 5},
    {L::None, 2, 8, 8, 6, 6, 6},
    {L::None, 2, 8, 8, 7, 7, 7},
};

bool Matches(int want, int value) { return want == kAny || want == value; }

// The colour planes a white channel may be made of, by their check keys.
struct CheckedPlane {
    int CGlobalParam::*key;
    int plane;
};
// The order matters: the first chosen plane that the file has becomes the one the others are ORed
// into.
constexpr CheckedPlane kCheckedPlanes[] = {
    {&CGlobalParam::bCheckK, 3},  {&CGlobalParam::bCheckC, 2},  {&CGlobalParam::bCheckM, 1},
    {&CGlobalParam::bCheckY, 0},  {&CGlobalParam::bCheckLC, 4}, {&CGlobalParam::bCheckLM, 5},
};

constexpr std::array<uint8_t, 256> MakeBitReversal() {
    std::array<uint8_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        int r = 0;
        // Bit i moves to bit 7 - i, so 0x01 becomes 0x80 and 0x03 becomes 0xC0.
        for (int i = 0; i < 8; ++i) r |= ((b >> i) & 1) << (7 - i);
        table[static_cast<size_t>(b)] = static_cast<uint8_t>(r);
    }
    return table;
}
constexpr std::array<uint8_t, 256> kBitReversal = MakeBitReversal();

}  // namespace

// The two conditions cancel each other: a mirrored task on reversed heads is copied straight,
// while an unmirrored task on reversed heads is mirrored.
bool HeadRowComposer::IsMirrored(int mirrorFlag) const {
    const CGlobalParam& p = *m_pStore;
    const bool reversedHeads =
        p.WhiteRowMode != 0 && p.MultiOriginIfSupport == 1 && p.MultioriginIfInUse == 1;
    return (mirrorFlag == 1) != reversedHeads;
}

// Reverses the byte order and the bits within each byte, which together turn the whole row around.
// Source and destination must not overlap, because bytes at the far end are read after the near
// ones are written.
void HeadRowComposer::MirrorBytes(const uint8_t* source, uint8_t* destination, int length) {
    for (int k = 0; k < length; ++k) destination[k] = kBitReversal[source[length - 1 - k]];
}

int HeadRowComposer::Thickness(int channel) const {
    const CGlobalParam& p = *m_pStore;
    // Index among the white channels, counted from 0: with ColorNo 8 and WhiteColorNo 2, channel 6
    // gives 0 and channel 7 gives 1. A colour channel gives a negative index.
    const int w = channel + p.WhiteColorNo - p.ColorNo;
    const auto& oil = p.OilHeadIndexList;
    return std::find(oil.begin(), oil.end(), w) != oil.end() ? p.OilInkThickness
                                                             : p.WhiteInkThickness;
}

void HeadRowComposer::FillWhitePattern(uint8_t* row, int channel, int offset, int length) const {
    const DensityRow* density = DensityOf(Thickness(channel));
    if (density == nullptr) {
        std::memset(row + offset, 0xFF, static_cast<size_t>(std::max(length, 0)));
        return;
    }
    for (int i = 0; i < length; ++i) row[offset + i] = density->bytes[platform::Rand() % density->count];
}

void HeadRowComposer::ThinWhiteRow(uint8_t* row, int channel, int length) const {
    const DensityRow* density = DensityOf(Thickness(channel));
    if (density == nullptr) return;
    for (int i = 0; i < length; ++i) row[i] &= density->bytes[platform::Rand() % density->count];
}

// The modes are tested in order of precedence, so the vertical offset counts only when neither row
// mode is on.
WhiteRowLayout HeadRowComposer::CurrentLayout() const {
    if (m_pStore->PrintHeadRowWCVMode == 1) return WhiteRowLayout::WhiteColourVarnish;
    if (m_pStore->PrintHeadRowCWCMode == 1) return WhiteRowLayout::ColourWhiteColour;
    if (m_pStore->GetMaxVerOffset() >= 1) return WhiteRowLayout::VerticalOffset;
    return WhiteRowLayout::None;
}

int HeadRowComposer::WhiteSourcePlane(int channel, int filePlanes) const {
    const CGlobalParam& p = *m_pStore;
    const WhiteRowLayout layout = CurrentLayout();
    int plane = -1;
    for (const WhitePlaneRow& row : kWhiteSourcePlane) {
        if (row.layout == layout && Matches(row.white, p.WhiteColorNo) &&
            Matches(row.colours, p.ColorNo) && Matches(row.planes, filePlanes) &&
            channel >= row.firstChannel && channel <= row.lastChannel) {
            plane = row.plane == kOwn ? channel : row.plane;
            break;
        }
    }
    // A layout that names no plane: the first plane after the colour planes,
    // where white lies in the usual files.
    if (plane < 0) plane = p.ColorNo - p.WhiteColorNo;
    // The range check also covers planes taken from the table. If a row names plane 5 and the file
    // has five planes, the result is -1 and the fallback is not tried.
    return plane >= 0 && plane < filePlanes ? plane : -1;
}

HeadRowComposer::Window HeadRowComposer::CutWindow(const ComposeSource& source,
                                                   const CopyLayout& layout, bool mirrored) const {
    const int bytes = source.bytesPerRow;
    if (!source.cutOn || layout.kind == CopyLayout::Gap) return {0, bytes};
    // Both ends are inclusive and are forced into the row, with last never before first, so a cut
    // keeps at least one byte. bytesPerRow must be at least 1 here, or the clamp range is
    // inverted.
    const int first = std::clamp(source.cutStartByte, 0, bytes - 1);
    const int last = std::clamp(source.cutEndByte, first, bytes - 1);
    // The window applies to the row after mirroring, so its left edge is counted from the other
    // end: in a 100-byte row, a cut of bytes 10 to 29 starts at 70 when mirrored, with width 20
    // either way.
    return {mirrored ? bytes - last - 1 : first, last - first + 1};
}

int HeadRowComposer::CopyStart(const CopyLayout& layout, int i, int width) {
    switch (layout.kind) {
    case CopyLayout::Offsets: {
        int start = i * width;
        // The free bytes add up, including those before copy i itself. With width 20 and offsets 5
        // and 3, copy 0 starts at 5 and copy 1 at 20 + 5 + 3 = 28. Without offsets the copies
        // touch.
        for (int k = 0; k <= i && layout.offsets != nullptr; ++k) start += layout.offsets[k];
        return start;
    }
    case CopyLayout::Gap:
        return i * (layout.gap + width);
    case CopyLayout::Single:
        break;
    }
    return 0;
}

bool HeadRowComposer::CheckedPlanes(std::array<int, 6>& planes, int& count,
                                    int filePlanes) const {
    const CGlobalParam& p = *m_pStore;
    const bool any = std::any_of(std::begin(kCheckedPlanes), std::end(kCheckedPlanes),
                                 [&](const CheckedPlane& c) { return p.*c.key != 0; });
    const int colourChannels = p.ColorNo - p.WhiteColorNo;
    count = 0;
    for (const CheckedPlane& c : kCheckedPlanes) {
        // "All" alone stands for every colour plane the model prints.
        const bool chosen = any ? p.*c.key != 0 : (c.plane < 4 || colourChannels > 4);
        // Planes the file lacks are dropped, so the count can be 0 even when keys are set; the
        // caller then clears the rows.
        if (chosen && c.plane < filePlanes) planes[static_cast<size_t>(count++)] = c.plane;
    }
    return count > 0;
}

// Blanks just the bytes the copies would occupy; the gaps between them keep what they held.
void HeadRowComposer::ClearSpan(const ComposeTarget& target, const CopyLayout& layout,
                                int width) const {
    for (int k = 0; k < target.lineCount; ++k) {
        uint8_t* row = target.rows[target.firstRow + k];
        for (int i = 0; i < CopyCount(layout); ++i) {
            std::memset(row + target.xOffset + CopyStart(layout, i, width), 0,
                        static_cast<size_t>(width));
        }
    }
}
