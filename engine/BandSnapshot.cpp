/*
 * Turns a band of packed nozzle words back into a picture, one pixel per nozzle row and column.
 * The constructor derives the dimensions and runs Decode at once, so an object holds its finished
 * pixels from the start. For each group, row and column, Decode asks Slot where the nozzle is
 * stored, Fetch for the words there and ChannelSet for each channel's bit. RuleMarker then either
 * picks a fixed colour or leaves the channel values to be blended, and Put stores the result.
 * Choose and FileName work without an object, picking the word layout and the picture's path.
 */
#include "engine/BandSnapshot.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "config/CGlobalParam.h"

namespace {

using Member = BandSnapshot::Member;

// The forms of a head model's nozzle order: slot N of nozzle row M.
enum class Order { Id, Polaris, OddRev, EvenRev, Pair, HalfOdd, HalfEven, Kyocera };

// Columns: 16 | 24, 48, 32 card 2 | 32 eight colours | 32 grey | 32 | 64.
struct HeadOrderRow {
    std::string_view model;
    Order orders[6];
};

// Names are compared exactly, and a model without a row gets the plain order Id. The six entries
// follow the columns numbered by OrderColumn, so both must change together.
constexpr HeadOrderRow kHeadOrders[] = {
    {"Polaris512", {Order::Polaris, Order::Polaris, Order::Polaris, Order::Polaris, Order::Polaris, Order::Id}},
    {"KM512", {Order::OddRev, Order::OddRev, Order::OddRev, Order::OddRev, Order::EvenRev, Order::EvenRev}},
    {"KM512i", {Order::OddRev, Order::Id, Order::OddRev, Order::Id, Order::Id, Order::Id}},
    {"KM1024", {Order::Pair, Order::OddRev, Order::OddRev, Order::OddRev, Order::EvenRev, Order::EvenRev}},
    {"KM1024i", {Order::OddRev, Order::OddRev, Order::OddRev, Order::OddRev, Order::EvenRev, Order::EvenRev}},
    {"KM1024a", {Order::Id, Order::Id, Order::Id, Order::Id, Order::HalfOdd, Order::HalfEven}},
    {"Ricoh Gen5", {Order::Id, Order::Id, Order::Id, Order::OddRev, Order::OddRev, Order::OddRev}},
    {"Ricoh Gen6", {Order::Id, Order::Id, Order::Id, Order::OddRev, Order::OddRev, Order::OddRev}},
    {"Kyocera-KJ4A", {Order::Id, Order::Id, Order::Id, Order::Kyocera, Order::Kyocera, Order::Kyocera}},
};

int OrderColumn(Member member) {
    switch (member) {
        case Member::W16:
            return 0;
        case Member::W24:
        case Member::W48:
        case Member::W32Card2:
            return 1;
        case Member::W32EightColor:
            return 2;
        case Member::W32Grey:
            return 3;
        case Member::W32:
            return 4;
        case Member::W64:
            return 5;
    }
    return 0;
}

// KM512, for example, yields OddRev for W16 (column 0) but EvenRev for W32 (column 4).
Order FindOrder(const std::string& model, Member member) {
    for (const HeadOrderRow& row : kHeadOrders)
        if (row.model == model) return row.orders[OrderColumn(member)];
    return Order::Id;
}

// Mirrors a row within the column: with 512 slots, row 0 becomes 511 and row 511 becomes 0.
int Reversed(bool reverse, int row, int slots) { return reverse ? slots - 1 - row : row; }

int UnitBytes(Member member) {
    switch (member) {
        case Member::W16:
            return 2;
        case Member::W24:
            return 3;
        case Member::W48:
            return 6;
        case Member::W64:
            return 8;
        default:
            return 4;
    }
}


// Rows from here on use the same stored slots as the rows 664 lower, one bit higher in the word.
// Slot and Fetch must agree on this limit.
constexpr int kKyoceraHalfRow = 664;
// RuleMarker reads channel values up to index 11, so at least this many must be initialised.
constexpr int kMaxChannels = 12;

}  // namespace

BandSnapshot::BandSnapshot(CGlobalParam& param, Member member, Band band, Band card2, int bandUnits,
                           int channels, int bitsPerDot)
    : m_param(param),
      m_member(member),
      m_band(band),
      m_card2(card2),
      m_nChannels(std::clamp(channels, 0, 64)),
      m_nBitsPerDot(bitsPerDot) {
    // Blank holes before and after the printing ones take up slots in the band as well, so they
    // count towards the column length.
    m_nSlots = param.HeadHoleNo + param.PreBlankHoleNo + param.PostBlankHoleNo;
    m_nGroups = std::max(param.GroupNo, 0);
    // An incomplete last column is dropped: 1000 units at 512 slots give one column.
    m_nColumns = m_nSlots > 0 ? std::max(bandUnits, 0) / m_nSlots : 0;
    // Rounded up to a multiple of 8, so 13 columns make a picture 16 wide, with the last three
    // left white.
    m_nWidth = (m_nColumns + 7) / 8 * 8;
    m_nHeight = m_nSlots > 0 ? m_nGroups * m_nSlots : 0;
    m_nUnitBytes = UnitBytes(member);
    m_nUnitBits = m_nUnitBytes * 8;
    m_bKyocera = param.HeadManufacturer == "Kyocera-KJ4A";
    m_order = static_cast<int>(FindOrder(param.HeadManufacturer, member));
    // Pixels no column writes stay white.
    m_pixels.assign(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight) * 3, 255);
    // Must stay last, as it uses the dimensions, the order and the pixel array set above.
    Decode();
}

// ---- bits ----------------------------------------------------------------------------------

bool BandSnapshot::TestBit(uint16_t unit, int bit) { return bit >= 0 && bit < 16 && (unit >> bit) & 1U; }
// The range test precedes the shift because shifting by a negative count or by the full width is
// undefined.
bool BandSnapshot::TestBit(uint32_t unit, int bit) { return bit >= 0 && bit < 32 && (unit >> bit) & 1U; }
bool BandSnapshot::TestBit(uint64_t unit, int bit) { return bit >= 0 && bit < 64 && (unit >> bit) & 1U; }
// Bits count up from the lowest bit of the first byte: bit 10 is bit 2 of byte 1.
bool BandSnapshot::TestBit24(const uint8_t* unit, int bit) {
    return bit >= 0 && bit < 24 && (unit[bit / 8] >> (bit % 8)) & 1U;
}
bool BandSnapshot::TestBit48(const uint8_t* unit, int bit) {
    return bit >= 0 && bit < 48 && (unit[bit / 8] >> (bit % 8)) & 1U;
}

// The units a pixel reads: the first card's and, for channel bits from 32
// up on the 32-bit members, the second card's.
BandSnapshot::Units BandSnapshot::Fetch(int row, int slot, int column) const {
    const std::size_t R = static_cast<std::size_t>(m_nSlots);
    const auto col = static_cast<std::size_t>(column);
    const auto N = static_cast<std::size_t>(slot);
    const bool twoBits = m_nBitsPerDot == 2;
    bool pairs = false;
    std::size_t base = col * R;
    // In paired layout an even column and the odd one after it interleave, slot by slot, in a
    // block of 2 * R units. With R = 512 and slot 3, column 4 reads unit 2054 and column 5 unit
    // 2055; unpaired, column 5 would read unit 2563.
    std::size_t pairBase = column % 2 == 0 ? base : (col - 1) * R;
    Units units;
    if (m_member == Member::W32Grey) {
        pairs = m_bKyocera ? twoBits : true;
        // The Kyocera head's two halves share each word: half-height columns.
        if (m_bKyocera) {
            base = col * R / 2;
            pairBase = column % 2 == 0 ? base : (col - 1) * R / 2;
            // With R = 1328, row 700 uses slot 36, the same word as row 36, but each channel bit
            // is looked up one higher.
            units.bitShift = row >= kKyoceraHalfRow ? 1 : 0;
        }
    } else if (m_member == Member::W32 || m_member == Member::W64) {
        pairs = twoBits;
    }
    const std::size_t unit = pairs ? pairBase + 2 * N + (column % 2 == 0 ? 0 : 1) : base + N;
    units.first = Load(m_band, unit, &units.firstOk);
    switch (m_member) {
        case Member::W32:
            // With two bits per dot, or a single output card, the second card stays unread and its
            // channel bits count as unset.
            if (!twoBits && m_param.OutputCardNum != 1) units.second = Load(m_card2, unit, &units.secondOk);
            break;
        case Member::W32Card2:
        case Member::W32EightColor:
            units.second = Load(m_card2, unit, &units.secondOk);
            break;
        case Member::W32Grey:
            if (m_bKyocera) units.second = Load(m_card2, col * R + N, &units.secondOk);
            break;
        default:
            break;
    }
    return units;
}

// A unit beyond the band (a column count the band does not hold) reads unset.
uint64_t BandSnapshot::Load(const Band& band, std::size_t unit, bool* ok) const {
    const auto size = static_cast<std::size_t>(m_nUnitBytes);
    *ok = band.data && (unit + 1) * size <= band.bytes;
    // The whole unit must lie inside the band: 24-bit unit 10 needs 33 bytes. A null band also
    // ends here, before the pointer is used.
    if (!*ok) return 0;
    const uint8_t* p = band.data + unit * size;
    uint64_t word = 0;
    // Assembled byte by byte, lowest first, so neither alignment nor the machine's byte order
    // matters: bytes 34 12 (hex) give 0x1234.
    for (std::size_t i = 0; i < size; ++i) word |= static_cast<uint64_t>(p[i]) << (8 * i);
    return word;
}

bool BandSnapshot::ChannelSet(const Units& units, int bit) const {
    // Tested before the shift is added; otherwise the -1 of an absent head would become bit 0 and
    // read another channel's dot.
    if (bit < 0) return false;
    bit += units.bitShift;
    if (bit < m_nUnitBits) return units.firstOk && TestBit(units.first, bit);
    // Channel bits from 32 up are the second card's (32-bit members only).
    return m_nUnitBits == 32 && units.secondOk && TestBit(units.second, bit - 32);
}

// ---- head order ------------------------------------------------------------------------------

int BandSnapshot::Slot(int group, int row) const {
    const int R = m_nSlots;
    const bool oddGroup = group % 2 == 1;
    switch (static_cast<Order>(m_order)) {
        case Order::Polaris:
            // Rows 0 to 127 take the slots whose remainder by 4 is 0 or 1, and rows 128 to 255 the
            // others. Rows 0, 1, 2, 3 give 0, 1, 4, 5, while rows 128, 129, 130 give 2, 3, 6.
            if (row < 128) return row % 2 == 0 ? 2 * row : 2 * row - 1;
            return row % 2 == 0 ? 2 * row - 254 : 2 * row - 255;
        case Order::OddRev:
            return Reversed(oddGroup, row, R);
        case Order::EvenRev:
            return Reversed(!oddGroup, row, R);
        case Order::Pair:
            // Neighbouring rows swap places, and odd groups are mirrored as well: with R = 512,
            // row 0 gives slot 1 in an even group and 510 in an odd one.
            return oddGroup ? R - 1 - (row ^ 1) : row ^ 1;
        case Order::HalfOdd:
        case Order::HalfEven: {
            const bool odd = static_cast<Order>(m_order) == Order::HalfOdd;
            const int t = Reversed(odd ? oddGroup : !oddGroup, row, R);
            // Even positions fill the slots from 0, odd ones those from 256: t = 0, 1, 2 gives 0,
            // 256, 1. The fixed 256 fits a column of 512 slots.
            return t % 2 == 0 ? t / 2 : 256 + (t - 1) / 2;
        }
        case Order::Kyocera:
            return row >= kKyoceraHalfRow ? row - kKyoceraHalfRow : row;
        case Order::Id:
            break;
    }
    return row;
}

// ---- rule sets -------------------------------------------------------------------------------

namespace {

// Both ends of the range are included.
bool Any(const double* c, int from, int to) {
    for (int i = from; i <= to; ++i)
        if (c[i] != 0) return true;
    return false;
}

// Adds channel 4 to channel 1 and channel 5 to channel 2, capped because a sum such as 255 + 128
// would make the later 255 - c negative.
void LightColours(double* c) {
    c[1] = std::min(255.0, c[1] + c[4]);
    c[2] = std::min(255.0, c[2] + c[5]);
}

}  // namespace

// True means the marker replaces the blended colour. On false the caller blends c, which may have
// been changed here by LightColours, so the rules must run before the blending.
bool BandSnapshot::RuleMarker(double* c, Bgr* marker) const {
    static constexpr Bgr kGrey{192, 192, 192};
    static constexpr Bgr kPurple{192, 0, 192};
    static constexpr Bgr kGreen{0, 255, 0};
    const CGlobalParam& p = m_param;
    const int C = m_nChannels;
    // Returns true so that a rule can be written as test && mark(colour); the marker is written
    // only when the test holds.
    auto mark = [marker](Bgr colour) {
        *marker = colour;
        return true;
    };
    // The order is a priority: when several of channels 4 to 7 fire on one dot, the lowest decides
    // the colour.
    auto palette = [&]() {
        if (c[4] != 0) return mark({255, 0, 0});
        if (c[5] != 0) return mark({128, 128, 128});
        if (c[6] != 0) return mark({0, 0, 204});
        if (c[7] != 0) return mark({0, 153, 255});
        return false;
    };
    // Shared by sets B and D for six channels.
    auto sixB = [&](Bgr whiteMark) {
        // This setting outranks the white count: channels 4 and 5 get their own markers and are
        // not folded into 1 and 2.
        if (p.GlassSixColor != 0) {
            if (c[4] != 0) return mark(kGreen);
            return c[5] != 0 && mark(kGrey);
        }
        if (p.WhiteColorNo == 0) {
            LightColours(c);
            return false;
        }
        return Any(c, 4, 5) && mark(whiteMark);
    };
    // Folding comes first, so a dot without a marker still shows channels 4 and 5 in its blend.
    // Reached only with 7 or 10 channels.
    auto sevenTen = [&]() {
        LightColours(c);
        if (C == 7) return c[6] != 0 && mark(kGrey);
        return Any(c, 6, 9) && mark(kGrey);
    };
    switch (m_member) {
        case Member::W16: {
            // The colours left after the white ones. ColorNo 8 with WhiteColorNo 2 gives 6, so
            // with 8 channels 4 and 5 are folded and 6 and 7 are marked.
            const int D = p.ColorNo - p.WhiteColorNo;
            if (D == 6) {
                LightColours(c);
                if (C == 10) return Any(c, 6, 9) && mark(kGrey);
                if (C == 7) return c[6] != 0 && mark(kGrey);
                if (C == 8) return Any(c, 6, 7) && mark(kGrey);
                return false;
            }
            if (D == 4 && C == 8) {
                if (p.WhiteHeadVerPos != 0) return Any(c, 4, 7) && mark(kGrey);
                LightColours(c);
                return Any(c, 6, 7) && mark(kGrey);
            }
            if (D == 4 && C == 6) return Any(c, 4, 5) && mark(kGrey);
            return false;
        }
        case Member::W24:
        case Member::W48:
        case Member::W32Card2:
            if (C == 6) {
                if (p.WhiteColorNo == 0) {
                    LightColours(c);
                    return false;
                }
                return Any(c, 4, 5) && mark(kGrey);
            }
            if (C == 7 || C == 10) return sevenTen();
            if (C == 8) return p.WhiteHeadVerPos != 0 ? Any(c, 4, 7) && mark(kGrey) : Any(c, 6, 7) && mark(kGrey);
            return false;
        case Member::W32:
        case Member::W64: {
            const bool withPalette = m_member == Member::W64;
            if (C == 5) return c[4] != 0 && mark(kGrey);
            if (C == 6) return sixB(kPurple);
            if (C == 7 || C == 10) return sevenTen();
            if (C == 8) {
                // The head position is tested before the white count here, while W32Grey tests a
                // white count of 2 first. With both conditions true, this branch marks channels 4
                // to 7 and the grey one only 6 and 7.
                if (p.WhiteHeadVerPos != 0) return Any(c, 4, 7) && mark(kPurple);
                if (p.WhiteColorNo == 2) {
                    LightColours(c);
                    return Any(c, 6, 7) && mark(kPurple);
                }
                if (p.WhiteColorNo == 4) return Any(c, 4, 7) && mark(kPurple);
                if (p.WhiteColorNo == 0 && withPalette) return palette();
            }
            return false;
        }
        case Member::W32EightColor:
            return C == 8 && palette();
        case Member::W32Grey:
            if (C == 6) return sixB(kPurple);
            if (C == 7 || C == 10) return sevenTen();
            if (C == 8) {
                if (p.WhiteColorNo == 2) {
                    LightColours(c);
                    return Any(c, 6, 7) && mark(kGrey);
                }
                if (p.WhiteHeadVerPos != 0) return Any(c, 4, 7) && mark(kPurple);
                return p.WhiteColorNo == 4 && Any(c, 4, 7) && mark(kGrey);
            }
            if (C == 12) return p.WhiteColorNo == 8 && Any(c, 4, 11) && mark(kGrey);
            return false;
    }
    return false;
}

// ---- decoding ------------------------------------------------------------------------------------

void BandSnapshot::Put(int y, int column, Bgr colour) {
    // Positions come from configured levels and ink orders, so one outside the picture is dropped
    // rather than written past the array.
    if (y < 0 || y >= m_nHeight || column < 0 || column >= m_nWidth) return;
    uint8_t* px = &m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) +
                             static_cast<std::size_t>(column)) *
                            3];
    px[0] = colour.b;
    px[1] = colour.g;
    px[2] = colour.r;
}

void BandSnapshot::Decode() {
    CGlobalParam& p = m_param;
    // The picture then stays white, or empty when it has no height.
    if (m_nSlots <= 0 || m_nGroups <= 0 || m_nColumns <= 0) return;
    // At least 1, as it divides below.
    const int levels = std::max(p.GetMaxHeadLevel() + 1, 1);
    const int H = m_nHeight;
    const int HL = H / levels;
    const int GL = m_nGroups / levels;
    // Channels below this limit draw at full strength (255), the rest at 128.
    const int fullLimit = m_member == Member::W16 ? p.ColorNo - p.WhiteColorNo : 4;
    auto entry = [](const std::vector<int>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : -1;
    };
    // The channel bit of each group's heads: a head that is not there fires nowhere.
    std::vector<int> bits(static_cast<std::size_t>(m_nGroups) * static_cast<std::size_t>(m_nChannels), -1);
    for (int g = 0; g < m_nGroups; ++g)
        for (int ch = 0; ch < m_nChannels; ++ch) {
            const int head = p.FindHeadIndex(ch, g);
            // The bit is the odd entry of the head's pair: head 3 reads MergeBit[7]. Looked up
            // once per group and channel, not for each pixel.
            bits[static_cast<std::size_t>(g * m_nChannels + ch)] = head < 0 ? -1 : entry(p.MergeBit, 2 * head + 1);
        }
    double c[64 + kMaxChannels];
    // The rules read up to channel 11 whatever the channel count.
    const int used = std::max(m_nChannels, kMaxChannels);
    for (int g = 0; g < m_nGroups; ++g) {
        const int head0 = p.FindHeadIndex(0, g);
        // The head of channel 0 speaks for the whole group. If it is absent, the level is 0 and
        // the ink order -1.
        const int level = std::max(entry(p.HeadLevelList, head0), 0);
        const int ink = entry(p.HeadPrintInkOrder, head0);
        for (int M = 0; M < m_nSlots; ++M) {
            const int N = Slot(g, M);
            // A fixed-size order can name a slot that a shorter column lacks; that row stays
            // white.
            if (N < 0 || N >= m_nSlots) continue;
            // Each level fills its own block of HL lines. GL is taken off per level because g,
            // added later, counts across levels: with 8 groups, 512 slots and 2 levels, group 5 on
            // level 1 puts row 3 at 2044 + 12 + 5 = 2061.
            const int rowBase = (HL - GL) * level + M * GL;
            const int* groupBits = &bits[static_cast<std::size_t>(g * m_nChannels)];
            for (int col = 0; col < m_nColumns; ++col) {
                std::fill(c, c + used, 0.0);
                const Units units = Fetch(M, N, col);
                for (int ch = 0; ch < m_nChannels; ++ch)
                    if (ChannelSet(units, groupBits[ch])) c[ch] = ch < fullLimit ? 255 : 128;
                Bgr marker{};
                if (RuleMarker(c, &marker)) {
                    Put(rowBase + g, col, marker);
                    continue;
                }
                // Channel 0 scales the other three: at 255 the factor is 0 and the dot black, at 0
                // they keep their full value.
                const float k = static_cast<float>((255 - c[0]) / 255);
                const Bgr colour{static_cast<uint8_t>(static_cast<float>(255 - c[3]) * k),
                                 static_cast<uint8_t>(static_cast<float>(255 - c[2]) * k),
                                 static_cast<uint8_t>(static_cast<float>(255 - c[1]) * k)};
                // W16 places the line by the head's ink order, falling back to the group number
                // when there is none.
                const int slot = m_member == Member::W16 && ink >= 0 ? ink : g;
                Put(rowBase + slot, col, colour);
            }
        }
    }
}

// ---- naming and choice ---------------------------------------------------------------------------

std::string BandSnapshot::FileName(const std::string& folder, Member member, int pass) {
    // Pass numbers are padded to two digits, so 7 becomes 07, while longer numbers keep all their
    // digits.
    const char* format = "%s/GRF/TestSnapOutput%.2d.jpg";
    if (member == Member::W24) format = "%s/GRF/TestSnapOutput_24bit_%.2d.jpg";
    if (member == Member::W48) format = "%s/GRF/TestSnapOutput_48bit_%.2d.jpg";
    // The first call only measures, so a folder of any length fits. The extra byte holds the
    // terminator and is cut off again at the end.
    const int size = std::snprintf(nullptr, 0, format, folder.c_str(), pass);
    std::string name(static_cast<std::size_t>(std::max(size, 0)) + 1, '\0');
    std::snprintf(name.data(), name.size(), format, folder.c_str(), pass);
    name.resize(static_cast<std::size_t>(std::max(size, 0)));
    return name;
}

// Widths other than 16, 24, 48 and 64 are treated as 32 bits, where the order of the tests
// decides.
BandSnapshot::Member BandSnapshot::Choose(const CGlobalParam& p, int bitsPerDot) {
    switch (p.OutputBitWidth) {
        case 16:
            return Member::W16;
        case 24:
            return Member::W24;
        case 48:
            return Member::W48;
        case 64:
            return Member::W64;
        default:
            break;
    }
    const std::string& model = p.HeadManufacturer;
    // The head model comes before colours and cards: a Kyocera-KJ4A with eight colours still gets
    // W32Grey.
    if (model == "Kyocera-KJ4A" || ((model == "Ricoh Gen5" || model == "Ricoh Gen6") && bitsPerDot == 2))
        return Member::W32Grey;
    // Tested before the card count, so eight colours without white on two cards give
    // W32EightColor, not W32Card2.
    if (p.ColorNo == 8 && p.WhiteColorNo == 0) return Member::W32EightColor;
    if (p.OutputCardNum == 2) return Member::W32Card2;
    return Member::W32;
}
