#pragma once

// The drive voltages of the KM1024i and KM1024a head pairs as the store keeps
// them: which pairs there are, which head stands in which column, the
// correction of the chosen ink type, and the data block that sets a pair's
// voltages on the board. Voltages are in tenths of a volt.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class CGlobalParam;

class KmHeadVoltages {
public:
    explicit KmHeadVoltages(CGlobalParam& param) : m_param(param) {}

    static constexpr int kMaxTenths = 255;  // the board keeps a byte: 25.5 V

    bool FourChannel() const;
    int PairCount() const;
    // The heads of the left and right column of pair p.
    int LeftHead(int pair) const;
    int RightHead(int pair) const;
    // The pair's voltage index; -1 for a pair without a voltage channel.
    int VoltageIndex(int pair) const;

    // The correction factor of a head for the ink type (0 = custom).
    double Factor(int head, int inkType) const;
    // The ink type's VH2 and VH1 offsets in tenths of a volt.
    double OffsetVH2(int inkType) const;
    double OffsetVH1(int inkType) const;

    // A head's stored VH2, VH1A and VH1B (0 where the store has none).
    std::array<int, 3> Stored(int head) const;
    void Store(int head, const std::array<int, 3>& values);
    void StoreFactor(int head, double factor);

    // What one column sends: a value corrected by the ink type's offset and
    // the head's factor, rounded; nothing when it does not fit the board's
    // byte.
    static std::optional<int> Corrected(int tenths, double offset, double factor);

    // The set block of a pair: index, then the left head's values, then the
    // right head's (three each, or LB, LA, RB, RA for the four channels);
    // nothing when a corrected value does not fit.
    struct Column {
        std::array<int, 3> tenths;
        double factor;
    };
    std::optional<std::vector<uint8_t>> Block(int pair, const Column& left, const Column& right,
                                              int inkType) const;

private:
    const std::vector<double>* InkRow(int inkType) const;

    CGlobalParam& m_param;
};
