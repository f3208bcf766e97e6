// The composition itself: which rows a channel gets and where they go.

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/load/HeadRowComposer.h"
#include "platform/Random.h"

// Settles what the channel prints, in a fixed order: colour plane, white plane from the file,
// random pattern, then the OR of chosen colour planes. Bad arguments, or a white channel while
// white printing is off, leave the target rows untouched, whereas a missing plane blanks them.
void HeadRowComposer::Compose(ComposeSource& source, const ComposeTarget& target, int channel,
                              const CopyLayout& layout, int mirrorFlag, bool forceWhite) const {
    // The upper limit lets through channels beyond the file's planes, since white channels may
    // have no plane of their own. The line limit matters because the band is read for lineCount
    // lines.
    if (source.band == nullptr || channel < 0 || channel > source.planes + 4 ||
        target.lineCount < 0 || target.lineCount > source.capacityLines) {
        return;
    }
    platform::SRand(static_cast<unsigned>(std::time(nullptr)));
    CGlobalParam& p = *m_pStore;
    const int colourChannels = p.ColorNo - p.WhiteColorNo;
    const Window window = CutWindow(source, layout, IsMirrored(mirrorFlag));

    bool white = channel >= colourChannels || (source.sideBySide && forceWhite);
    if (p.IfPrintWhite != 1) {
        if (channel >= colourChannels) return;
        // With white printing off, forceWhite is overruled and a colour channel prints its own
        // plane.
        white = false;
    }
    if (!white) {
        // A channel whose plane the file does not have prints nothing.
        const int plane = channel < 8 ? source.channelOrder[channel] : -1;
        if (plane < 0 || plane >= source.planes) {
            ClearSpan(target, layout, window.width);
            return;
        }
        ComposeFromPlane(source, target, layout, plane, mirrorFlag, -1);
        return;
    }
    if (p.WhiteHeadDataSource != 0) {
        const int plane = WhiteSourcePlane(channel, source.planes);
        if (plane < 0) {
            ClearSpan(target, layout, window.width);
            return;
        }
        // Passing the channel asks for thinning to that channel's density; the calls that pass -1
        // copy the dots unthinned.
        ComposeFromPlane(source, target, layout, plane, mirrorFlag, channel);
        return;
    }
    // Without light colour channels, the LC and LM keys are cleared in the store itself, so the
    // change outlasts this call. It has to come before the test below, where a leftover key would
    // keep the random pattern from being chosen.
    if (colourChannels <= 4) {
        p.bCheckLC = 0;
        p.bCheckLM = 0;
    }
    if (!p.bCheckALL && !p.bCheckK && !p.bCheckC && !p.bCheckM && !p.bCheckY && !p.bCheckLC &&
        !p.bCheckLM) {
        ComposePattern(source, target, layout, channel, window.width);
        return;
    }
    std::array<int, 6> planes{};
    int count = 0;
    if (!CheckedPlanes(planes, count, source.planes)) {
        ClearSpan(target, layout, window.width);
        return;
    }
    // White under the chosen colours: their OR, made in the first chosen
    // plane of the band itself (the colour channels have had theirs).
    const auto bytes = static_cast<size_t>(source.bytesPerRow);
    // The band is changed for good, so a colour channel composed later from planes[0] would print
    // the merged dots. Another white channel with the same keys may repeat the step, because ORing
    // the same planes again alters nothing.
    for (int k = 0; k < target.lineCount; ++k) {
        uint8_t* line = source.band + static_cast<size_t>(k) * source.planes * bytes;
        for (int i = 1; i < count; ++i) {
            uint8_t* into = line + static_cast<size_t>(planes[0]) * bytes;
            const uint8_t* from = line + static_cast<size_t>(planes[static_cast<size_t>(i)]) * bytes;
            for (size_t b = 0; b < bytes; ++b) into[b] |= from[b];
        }
    }
    ComposeFromPlane(source, target, layout, planes[0], mirrorFlag, -1);
}

// Copies one plane of the band into the target. When neither mirroring nor thinning is asked for,
// rows go straight from the band; otherwise each passes through temp, which keeps the band intact
// for other channels.
void HeadRowComposer::ComposeFromPlane(ComposeSource& source, const ComposeTarget& target,
                                       const CopyLayout& layout, int plane, int mirrorFlag,
                                       int thinChannel) const {
    const bool mirrored = IsMirrored(mirrorFlag);
    const Window window = CutWindow(source, layout, mirrored);
    const auto bytes = static_cast<size_t>(source.bytesPerRow);
    const bool direct = !mirrored && thinChannel < 0;
    std::vector<uint8_t> temp(direct ? 0 : bytes);
    for (int k = 0; k < target.lineCount; ++k) {
        const uint8_t* row =
            source.band + (static_cast<size_t>(k) * source.planes + static_cast<size_t>(plane)) * bytes;
        if (!direct) {
            if (mirrored) {
                MirrorBytes(row, temp.data(), source.bytesPerRow);
            } else {
                std::memcpy(temp.data(), row, bytes);
            }
            // Thinning runs once per row, before the copies are laid out, so every copy of a row
            // carries the same dots.
            if (thinChannel >= 0) ThinWhiteRow(temp.data(), thinChannel, source.bytesPerRow);
            row = temp.data();
        }
        uint8_t* out = target.rows[target.firstRow + k] + target.xOffset;
        for (int i = 0; i < CopyCount(layout); ++i) {
            std::memcpy(out + CopyStart(layout, i, window.width), row + window.left,
                        static_cast<size_t>(window.width));
        }
    }
}

// Fills the first fillRows rows with random dots, blanks the remaining rows up to lineCount, then
// trims padding. fillRows is not limited by lineCount, so the row table must reach the larger of
// the two.
void HeadRowComposer::ComposePattern(const ComposeSource& source, const ComposeTarget& target,
                                     const CopyLayout& layout, int channel, int width) const {
    const int copies = CopyCount(layout);
    for (int k = 0; k < target.fillRows; ++k) {
        uint8_t* row = target.rows[target.firstRow + k];
        for (int i = 0; i < copies; ++i) {
            FillWhitePattern(row, channel, target.xOffset + CopyStart(layout, i, width), width);
        }
    }
    for (int k = std::max(target.fillRows, 0); k < target.lineCount; ++k) {
        uint8_t* row = target.rows[target.firstRow + k];
        for (int i = 0; i < copies; ++i) {
            std::memset(row + target.xOffset + CopyStart(layout, i, width), 0,
                        static_cast<size_t>(width));
        }
    }
    // Copies of whole rows must not print the file's padding after the used
    // width.
    const bool wholeRows =
        layout.kind == CopyLayout::Gap || (layout.kind == CopyLayout::Offsets && !source.cutOn);
    // Computed in 64 bits because bytes times 8 can exceed an int. Rows of 100 bytes with 790
    // one-bit dots leave 800 - 790 = 10 padding bits.
    const int64_t padBits = int64_t{source.bytesPerRow} * 8 -
                            int64_t{source.bitsPerDot} * source.usedWidth;
    if (!wholeRows || padBits <= 0) return;
    // Limited to the copy's width so that the clearing cannot run back past its start.
    const int pad = static_cast<int>(std::min<int64_t>(padBits, int64_t{width} * 8));
    const int wholeBytes = pad / 8;
    const int restBits = pad % 8;
    for (int k = 0; k < target.fillRows; ++k) {
        uint8_t* row = target.rows[target.firstRow + k];
        for (int i = 0; i < copies; ++i) {
            uint8_t* end = row + target.xOffset + CopyStart(layout, i, width) + width;
            std::memset(end - wholeBytes, 0, static_cast<size_t>(wholeBytes));
            if (restBits != 0 && wholeBytes < width) {
                // The padding sits in the low bits of the last byte in use. For 10 padding bits,
                // one whole byte is zeroed and the byte before it is masked with 0xFC, which
                // clears its 2 lowest bits.
                end[-wholeBytes - 1] &= static_cast<uint8_t>(0xFF << restBits);
            }
        }
    }
}
