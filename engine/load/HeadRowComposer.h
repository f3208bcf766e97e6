#pragma once

// Places a loaded band into the row buffers of one head channel for a pass:
// picks the channel's file plane, mirrors it when the task is mirrored, cuts
// it to the task's cut region, repeats it for horizontal copies, and builds
// the data of white (and oil) channels: a file plane thinned to the channel's
// density, the OR of chosen colour planes, or a random density pattern.
//
// It works on plain inputs (a band of lines, its geometry, the channel map)
// and the store's white settings, so the line loader and the transfer
// objects meet only through row pointers.

#include <algorithm>
#include <array>
#include <cstdint>

class CGlobalParam;

// The band a composition reads.
struct ComposeSource {
    uint8_t* band = nullptr;  // lines of planes x bytesPerRow bytes; the OR of
                              // chosen colour planes is made in place
    int planes = 0;
    int bytesPerRow = 0;
    int usedWidth = 0;
    int bitsPerDot = 1;
    int capacityLines = 0;
    const int32_t* channelOrder = nullptr;  // 8 entries
    int cutOn = 0;
    int cutStartByte = 0;
    int cutEndByte = 0;
    bool sideBySide = false;  // the band is one of files read side by side
};

// Where the rows go: bytes [xOffset, xOffset + span) of rows
// firstRow .. firstRow + lineCount - 1.
struct ComposeTarget {
    uint8_t** rows = nullptr;
    int firstRow = 0;
    int lineCount = 0;
    int xOffset = 0;
    int fillRows = 0;  // rows a random white pattern fills
};

// How the copies lie along the row.
struct CopyLayout {
    enum Kind { Single, Offsets, Gap };
    Kind kind = Single;
    int count = 1;
    const int* offsets = nullptr;  // Offsets: bytes left free before each copy
    int gap = 0;                   // Gap: bytes between whole rows
};

// The number of copies a row holds.
inline int CopyCount(const CopyLayout& layout) {
    return layout.kind == CopyLayout::Single ? 1 : std::max(layout.count, 0);
}

// Which plane feeds a white channel whose data come from the file.
enum class WhiteRowLayout { WhiteColourVarnish, ColourWhiteColour, VerticalOffset, None };

class HeadRowComposer {
public:
    explicit HeadRowComposer(CGlobalParam* store) : m_pStore(store) {}

    // Composes channel's rows; mirrorFlag is the task's mirror setting,
    // forceWhite makes a channel of a side-by-side band white.
    void Compose(ComposeSource& source, const ComposeTarget& target, int channel,
                 const CopyLayout& layout, int mirrorFlag, bool forceWhite) const;

    // The density table entries of a channel's ink thickness (empty outside 1-7).
    int Thickness(int channel) const;
    // row[offset, offset + length) = random bytes of the channel's density.
    void FillWhitePattern(uint8_t* row, int channel, int offset, int length) const;
    // Every byte of the row ANDed with a random byte of the channel's density.
    void ThinWhiteRow(uint8_t* row, int channel, int length) const;
    // The file plane of a white channel with data from the file; -1 when
    // none of the layouts' rows names one.
    int WhiteSourcePlane(int channel, int filePlanes) const;
    WhiteRowLayout CurrentLayout() const;

    bool IsMirrored(int mirrorFlag) const;
    static void MirrorBytes(const uint8_t* source, uint8_t* destination, int length);

private:
    struct Window {
        int left = 0;
        int width = 0;
    };
    Window CutWindow(const ComposeSource& source, const CopyLayout& layout, bool mirrored) const;
    // Start of copy i relative to xOffset.
    static int CopyStart(const CopyLayout& layout, int i, int width);
    // The planes a white channel ORs from the colour planes; false when none.
    bool CheckedPlanes(std::array<int, 6>& planes, int& count, int filePlanes) const;

    void ComposeFromPlane(ComposeSource& source, const ComposeTarget& target,
                          const CopyLayout& layout, int plane, int mirrorFlag,
                          int thinChannel) const;
    void ComposePattern(const ComposeSource& source, const ComposeTarget& target,
                        const CopyLayout& layout, int channel, int width) const;
    void ClearSpan(const ComposeTarget& target, const CopyLayout& layout, int width) const;

    CGlobalParam* m_pStore;
};
