// The older boards' 16-bit rows of the KM512 sample (PrintVer 2, six colours
// in two groups, head h = 2 x channel + group on bit h), worked by hand:
//   word = slot + column index x stride, stride = slots per nozzle x Z
//   quad slots 1, 3, 0, 2; group-spread 2(k + i) + 1 / 2(k + i) - 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "PassTestSupport.h"
#include "TransferTestSupport.h"
#include "engine/transfer/BandConversion.h"
#include "engine/transfer/CSpectroTransfer.h"

namespace {

class OlderBoardTest : public TransferTest {
protected:
    CSpectroTransfer& Prepared(int channel, int holes = 512, int colours = 6, int printVer = 2) {
        CGlobalParam& p = Load("KM512_UVUSB.ini");
        p.HeadHoleNo = holes;
        p.ColorNo = colours;
        p.PrintVer = printVer;
        SetTask(720, 720);
        task.m_nModeValue = 0;  // no pass masks
        task.m_nPlanes = colours;
        Build();
        for (auto& object : Job().m_pTransfers) object->PrepareBand(0, 0, 0);
        return static_cast<CSpectroTransfer&>(Transfer(channel));
    }
    // Ink column index l of nozzle k of group g (forward: from the inked start).
    void Ink(CDataTransfer& t, int g, int k, int l) {
        const HeadRowRecord& head = t.m_pHeads[static_cast<std::size_t>(g)];
        const int E = t.m_nDirection == 1 ? head.m_nCurFwdFirst + l : head.m_nCurRevLast - l;
        SetBit(t.m_ppRows[head.m_pNozzleRow[static_cast<std::size_t>(k)]], E);
    }
    std::vector<uint16_t> Convert(CSpectroTransfer& t, int pass = 0) {
        std::vector<uint16_t> band(static_cast<std::size_t>(t.m_nPrintColumns) * 2 * 512, 0);
        t.ConvertInto(band.data(), band.size(), pass);
        return band;
    }
    static std::vector<std::pair<std::size_t, uint16_t>> SetWords(const std::vector<uint16_t>& band) {
        std::vector<std::pair<std::size_t, uint16_t>> set;
        for (std::size_t u = 0; u < band.size(); ++u)
            if (band[u] != 0) set.emplace_back(u, band[u]);
        return set;
    }
};

using Words = std::vector<std::pair<std::size_t, uint16_t>>;

// The heads read their windows from the end in reverse passes: column index
// l is the head's last inked bit less l.
TEST_F(OlderBoardTest, SixColoursPutEveryNozzleOnItsQuadSlot) {
    CSpectroTransfer& t = Prepared(1);
    t.m_nDirection = 0;
    t.PrepareBand(0, 0, 0);
    // Channel 1 group 0 is head 2 (bit 2); group 1 head 3 (bit 3).
    Ink(t, 0, 0, 3);
    Ink(t, 0, 1, 0);
    Ink(t, 1, 2, 5);
    Ink(t, 1, 3, 1);
    EXPECT_EQ(SetWords(Convert(t)),
              (Words{{3 + 0 * 512, 4}, {2 + 1 * 512, 8}, {1 + 3 * 512, 4}, {0 + 5 * 512, 8}}));
}

TEST_F(OlderBoardTest, ReversePassesCountColumnsFromTheLastBit) {
    CSpectroTransfer& t = Prepared(0);
    t.m_nDirection = 0;
    t.PrepareBand(0, 0, 0);
    Ink(t, 1, 2, 4);  // head 1, nozzle 2: slot 0
    EXPECT_EQ(SetWords(Convert(t)), (Words{{0 + 4 * 512, 2}}));
}

TEST_F(OlderBoardTest, SlotRulesOfTheOtherLayouts) {
    // PrintVer 1 with 256 nozzles, four colours: quad, nozzles 0..3 to 1, 3, 0, 2.
    CSpectroTransfer& four = Prepared(0, 256, 4, 1);
    four.m_nDirection = 0;
    four.PrepareBand(0, 0, 0);
    for (int k = 0; k < 4; ++k) Ink(four, 0, k, 0);
    EXPECT_EQ(SetWords(Convert(four)), (Words{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));

    // 128 nozzles, six colours: group-spread; head 1 (group 1) puts nozzle 0
    // on slot 3 and nozzle 1 on slot 2, 256 words a column.
    job.reset();
    CSpectroTransfer& six = Prepared(0, 128);
    six.m_nDirection = 0;
    six.PrepareBand(0, 0, 0);
    Ink(six, 1, 0, 0);
    Ink(six, 1, 1, 2);
    EXPECT_EQ(SetWords(Convert(six)), (Words{{3, 2}, {2 + 2 * 256, 2}}));
}

TEST_F(OlderBoardTest, ColumnInterleaveTakesThePassesColumns) {
    CSpectroTransfer& t = Prepared(0);
    t.m_nDirection = 0;
    t.PrepareBand(0, 0, 0);
    task.m_nModeValue = 2;
    task.m_nPassValue = 4;
    const int g = 8 * (t.m_nImageStart - t.m_nLeftStripBytes);
    const int last = t.m_pHeads[0].m_nCurRevLast;
    for (int l = 0; l < 8; ++l) Ink(t, 0, 2, l);  // nozzle 2: slot 0
    Words expected;
    for (int l = 0; l < 8; ++l)
        if ((last - l - g) % 4 == 1) expected.emplace_back(static_cast<std::size_t>(l) * 512, 1);
    EXPECT_EQ(SetWords(Convert(t, 5)), expected);
    EXPECT_TRUE(SetWords(Convert(t, -1)).empty());  // the closing call prints no mode-2 column
}

TEST_F(OlderBoardTest, HeadsNotPrintedAndUnknownLayoutsLeaveTheWordsEmpty) {
    CSpectroTransfer& t = Prepared(0);
    t.m_nDirection = 0;
    t.PrepareBand(0, 0, 0);
    Ink(t, 0, 0, 0);
    ASSERT_FALSE(SetWords(Convert(t)).empty());
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.IsPrinted[0] = 0;
    EXPECT_TRUE(SetWords(Convert(t)).empty());
    p.IsPrinted[0] = 1;
    p.ColorNo = 7;
    EXPECT_TRUE(SetWords(Convert(t)).empty());
}

TEST_F(OlderBoardTest, MergedHeadsShareASlotWithTheirPartnersBit) {
    CGlobalParam& p = Load("KM512_UVUSB.ini");
    p.MergeBit[0] = 5;  // head 0 merges with bit 5
    SetTask(720, 720);
    task.m_nModeValue = 0;
    Build();
    auto& t = static_cast<CSpectroTransfer&>(Transfer(0));
    t.m_nDirection = 0;
    t.PrepareBand(0, 0, 0);
    Ink(t, 0, 1, 2);  // pair 0, second nozzle: bit 5 in slot 0, column 2
    Ink(t, 0, 4, 1);  // pair 2, first nozzle: bit 0 in slot 2, column 1
    EXPECT_EQ(SetWords(Convert(t)), (Words{{2 + 256, 1}, {0 + 2 * 256, 32}}));
}

// Channels split over threads give the words of one thread: each thread
// converts into words of its own, ORed together once all are done.
TEST_F(OlderBoardTest, ChannelsOnThreadsGiveTheSameWords) {
    Prepared(0);
    std::mt19937 random(7);
    std::vector<CSpectroTransfer*> objects;
    for (auto& object : Job().m_pTransfers) {
        auto& t = static_cast<CSpectroTransfer&>(*object);
        for (int r = 0; r < t.m_nBandRows; ++r)
            for (int b = 0; b < t.m_nRowBytes; ++b)
                t.m_ppRows[r][b] = static_cast<unsigned char>(random() & random());
        objects.push_back(&t);
    }
    const std::size_t units = static_cast<std::size_t>(objects[0]->m_nPrintColumns) * 512;
    std::vector<uint16_t> one(units, 0), three(units, 0);
    BandConversion::ConvertOlderBoardChannels(objects.data(), 6, 0, one.data(), units, 1);
    BandConversion::ConvertOlderBoardChannels(objects.data(), 6, 0, three.data(), units, 3);
    EXPECT_EQ(one, three);
    EXPECT_NE(std::count(one.begin(), one.end(), uint16_t{0}), static_cast<long>(units));
}

}  // namespace
