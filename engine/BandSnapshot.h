#pragma once

// A pass's band of nozzle words decoded back into a picture for the service
// engineer: one pixel per nozzle row slot and band column, coloured by the
// channels that fire there, so the conversion into output words can be
// checked by eye for a head model and output width.
//
// The decoding is the inverse of the conversion: a band column holds one
// output unit per nozzle row slot of a head (column after column, units
// little-endian) and every head has its bit in the unit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CGlobalParam;

class BandSnapshot {
public:
    // One decoder per output word width, and at 32 bits for the card layout,
    // two-bit data of some heads and eight-colour machines.
    enum class Member { W16, W24, W48, W32, W32Card2, W32EightColor, W32Grey, W64 };

    struct Band {
        const uint8_t* data = nullptr;
        std::size_t bytes = 0;
    };

    // The band's units (all columns); the second card's band for the 32-bit members.
    BandSnapshot(CGlobalParam& param, Member member, Band band, Band card2, int bandUnits, int channels,
                 int bitsPerDot);

    // Width (columns raised to a multiple of 8) and height (groups x slots);
    // three bytes per pixel, blue, green, red, rows top to bottom.
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }

    // "<folder>/GRF/TestSnapOutput03.jpg" and the like.
    static std::string FileName(const std::string& folder, Member member, int pass);
    // The member the pass loops use for the store's output width and head model.
    static Member Choose(const CGlobalParam& param, int bitsPerDot);

    // The test of one bit of an output unit; a negative index or one at or
    // above the unit's width reads as unset.
    static bool TestBit(uint16_t unit, int bit);
    static bool TestBit(uint32_t unit, int bit);
    static bool TestBit(uint64_t unit, int bit);
    static bool TestBit24(const uint8_t* unit, int bit);
    static bool TestBit48(const uint8_t* unit, int bit);

private:
    struct Bgr {
        uint8_t b, g, r;
    };

    void Decode();
    int Slot(int group, int row) const;
    struct Units {
        uint64_t first = 0;
        uint64_t second = 0;
        bool firstOk = false;
        bool secondOk = false;
        int bitShift = 0;
    };
    Units Fetch(int row, int slot, int column) const;
    uint64_t Load(const Band& band, std::size_t unit, bool* ok) const;
    // Whether the channel of this bit fires in the units.
    bool ChannelSet(const Units& units, int bit) const;
    bool RuleMarker(double* c, Bgr* marker) const;
    void Put(int y, int column, Bgr colour);

    CGlobalParam& m_param;
    Member m_member;
    Band m_band;
    Band m_card2;
    int m_nChannels;
    int m_nBitsPerDot;
    int m_nSlots = 0;    // R: units per band column
    int m_nGroups = 0;   // G
    int m_nColumns = 0;  // band columns
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nUnitBytes = 4;
    int m_nUnitBits = 32;
    bool m_bKyocera = false;
    int m_order = 0;
    std::vector<uint8_t> m_pixels;
};
