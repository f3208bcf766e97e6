// What the stand-in keeps of pass data: every byte comes back as it came,
// however the writes and the passes cut it, and keeping a pass costs its set
// bits, not the blank run it carries.

#include "boardsim/SimPassData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "boardsim/SimSparseBytes.h"
#include "boardsim/SimWaitingData.h"

using namespace boardsim;

namespace {

// A long blank run (from the carriage's home), then scattered set bytes,
// short and long gaps, a dense stretch, and a blank tail.
std::vector<uint8_t> PassLikeData() {
    std::vector<uint8_t> data(300000, 0);
    uint32_t seed = 7;
    for (std::size_t i = 200000; i < 260000; i += 1 + (seed >> 20) % 700) {
        seed = seed * 1103515245u + 12345u;
        data[i] = static_cast<uint8_t>(seed >> 8 | 1);
    }
    for (std::size_t i = 270000; i < 270100; ++i) data[i] = static_cast<uint8_t>(i | 1);
    data[4095] = 0x80;  // the last byte of a block
    data[4096] = 0x01;  // the first of the next
    return data;
}

using Stretch = std::pair<uint64_t, std::vector<uint8_t>>;

std::vector<Stretch> StretchesOf(const SimSparseBytes& bytes) {
    std::vector<Stretch> stretches;
    bytes.ForEachStretch([&](uint64_t start, const uint8_t* ink, std::size_t size) {
        stretches.emplace_back(start, std::vector<uint8_t>(ink, ink + size));
    });
    return stretches;
}

std::vector<uint8_t> Slice(const std::vector<uint8_t>& data, std::size_t first, std::size_t count) {
    return {data.begin() + static_cast<std::ptrdiff_t>(first),
            data.begin() + static_cast<std::ptrdiff_t>(first + count)};
}

TEST(SimPassData, BytesComeBackAsTheyCameAtTheCostOfTheirSetBits) {
    const std::vector<uint8_t> data = PassLikeData();
    SimPassData pass;
    pass.Append(data.data(), data.size());
    EXPECT_EQ(pass.Size(), data.size());
    EXPECT_TRUE(pass.Kept());
    EXPECT_TRUE(pass.Bytes() == data);
    std::size_t set = 0;
    for (uint8_t b : data) set += b != 0;
    EXPECT_LE(pass.HeldBytes(), 30 * set) << set << " set bytes";
    EXPECT_LT(pass.HeldBytes(), data.size() / 20);

    SimPassData blank;
    const std::vector<uint8_t> zeros(1 << 20, 0);
    blank.Append(zeros.data(), zeros.size());
    EXPECT_EQ(blank.HeldBytes(), 0u);
    EXPECT_TRUE(blank.Bytes() == zeros);

    pass.Forget();
    EXPECT_FALSE(pass.Kept());
    EXPECT_EQ(pass.Size(), data.size()) << "the count stays";
    EXPECT_EQ(pass.HeldBytes(), 0u);
    EXPECT_TRUE(pass.Bytes().empty());
}

// A test counts a pass's set bits and compares two passes without making
// their bytes whole: the answers are those of the whole bytes, however the
// stretches were cut, wherever two passes differ (in a stretch, in a blank
// gap of one, in a gap joined into a stretch, in a blank tail), and for a
// pass that keeps nothing.
TEST(SimPassData, SetBitsAndSameBytesAnswerAsTheWholeBytesDo) {
    const std::vector<uint8_t> data = PassLikeData();
    const auto changed = [&](std::size_t at, uint8_t value) {
        std::vector<uint8_t> d = data;
        d[at] = value;
        return d;
    };
    const auto whole = [](const std::vector<uint8_t>& d) {
        SimPassData pass;
        pass.Append(d.data(), d.size());
        return pass;
    };
    std::vector<std::pair<std::string, SimPassData>> passes;
    passes.emplace_back("whole", whole(data));
    {
        SimPassData pass;
        for (std::size_t at = 0; at < data.size(); at += 1000) pass.Append(data.data() + at, 1000);
        passes.emplace_back("in small writes", std::move(pass));
    }
    {
        SimSparseBytes from;
        from.Append(data.data(), data.size());
        SimPassData pass;
        pass.AppendRange(from, 0, 229990);
        pass.AppendRange(from, 229990, data.size() - 229990);
        passes.emplace_back("taken in two ranges", std::move(pass));
    }
    passes.emplace_back("a byte of a stretch changed", whole(changed(270050, 0x10)));
    passes.emplace_back("a byte set in a long blank gap", whole(changed(100000, 4)));
    passes.emplace_back("a byte set in a short gap", whole(changed(270105, 9)));
    passes.emplace_back("a set byte cleared", whole(changed(4096, 0)));
    {
        std::vector<uint8_t> longer = data;
        longer.resize(data.size() + 10, 0);
        passes.emplace_back("a longer blank tail", whole(longer));
    }
    {
        SimPassData pass = whole(data);
        pass.Forget();
        passes.emplace_back("kept nothing", std::move(pass));
    }
    passes.emplace_back("empty", SimPassData{});
    int same = 0;
    for (const auto& [name, pass] : passes) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = pass.Bytes();
        uint64_t bits = 0;
        for (uint8_t b : bytes) bits += static_cast<uint64_t>(__builtin_popcount(b));
        EXPECT_EQ(pass.SetBits(), bits);
        for (const auto& [otherName, other] : passes) {
            const bool equal = bytes == other.Bytes();
            EXPECT_EQ(pass.SameBytes(other), equal) << "against " << otherName;
            same += equal;
        }
    }
    EXPECT_EQ(same, 3 * 3 + 2 * 2 + 5) << "three cuts of the data, kept nothing and empty alike, each itself";
}

// The stretches held: each begins and ends with a set byte, holds no blank
// gap longer than the join gap (16 bytes) and is more than that apart from
// the next; the same stretches however the writes cut the data.
TEST(SimSparseBytes, StretchesAreTheSameHoweverTheWritesCutTheData) {
    const std::vector<uint8_t> data = PassLikeData();
    SimSparseBytes whole;
    whole.Append(data.data(), data.size());
    const std::vector<Stretch> stretches = StretchesOf(whole);
    ASSERT_FALSE(stretches.empty());
    uint64_t end = 0;
    for (const Stretch& s : stretches) {
        SCOPED_TRACE("the stretch at " + std::to_string(s.first));
        ASSERT_FALSE(s.second.empty());
        EXPECT_NE(s.second.front(), 0);
        EXPECT_NE(s.second.back(), 0);
        if (&s != &stretches.front()) {
            EXPECT_GT(s.first - end, 16u) << "apart from the one before";
        }
        std::size_t gap = 0, longest = 0;
        for (uint8_t b : s.second) {
            gap = b == 0 ? gap + 1 : 0;
            longest = std::max(longest, gap);
        }
        EXPECT_LE(longest, 16u);
        EXPECT_TRUE(std::equal(s.second.begin(), s.second.end(), data.begin() + static_cast<std::ptrdiff_t>(s.first)));
        end = s.first + s.second.size();
    }
    const std::vector<std::vector<std::size_t>> cuts = {
        std::vector<std::size_t>(300, 1000), {1, 4095, 1, 195903, 100000}, {200005, 3, 7, 99985}};
    for (const std::vector<std::size_t>& writes : cuts) {
        SimSparseBytes cut;
        std::size_t at = 0;
        for (std::size_t n : writes) {
            cut.Append(data.data() + at, n);
            at += n;
        }
        ASSERT_EQ(at, data.size());
        EXPECT_TRUE(StretchesOf(cut) == stretches) << writes.size() << " writes";
        EXPECT_EQ(cut.HeldBytes(), whole.HeldBytes());
    }
}

// A range of held bytes keeps the stretches that lie in it, cut at its
// ends, whether it is taken whole or in two pieces cut anywhere (inside a
// stretch, in a short blank gap within one, between two): where the cut
// split a stretch its pieces join again.
TEST(SimSparseBytes, ARangeKeepsItsStretchesHoweverItIsTaken) {
    const std::vector<uint8_t> data = PassLikeData();
    SimSparseBytes whole;
    whole.Append(data.data(), data.size());
    const std::vector<Stretch> stretches = StretchesOf(whole);
    // The stretches of [first, first + count), placed from 0.
    const auto inRange = [&](uint64_t first, uint64_t count) {
        std::vector<Stretch> in;
        for (const Stretch& s : stretches) {
            const uint64_t begin = std::max(s.first, first);
            const uint64_t end = std::min<uint64_t>(s.first + s.second.size(), first + count);
            if (begin < end)
                in.emplace_back(begin - first,
                                std::vector<uint8_t>(s.second.begin() + static_cast<std::ptrdiff_t>(begin - s.first),
                                                     s.second.begin() + static_cast<std::ptrdiff_t>(end - s.first)));
        }
        return in;
    };
    struct Range {
        uint64_t first, count;
        uint64_t cutStep;  // 0: taken whole only
    };
    const Range ranges[] = {
        {0, data.size(), 0}, {4095, 2, 1}, {200001, 70050, 0}, {229990, 20000, 13}, {269950, 300, 1}};
    for (const Range& r : ranges) {
        SCOPED_TRACE("bytes from " + std::to_string(r.first) + ", " + std::to_string(r.count) + " of them");
        const std::vector<Stretch> expected = inRange(r.first, r.count);
        ASSERT_FALSE(expected.empty());
        SimSparseBytes taken;
        taken.AppendRange(whole, r.first, r.count);
        EXPECT_EQ(taken.Size(), r.count);
        EXPECT_TRUE(StretchesOf(taken) == expected);
        EXPECT_TRUE(taken.Bytes() == Slice(data, r.first, r.count));
        const SimSparseBytes copy = taken;
        EXPECT_TRUE(StretchesOf(copy) == expected) << "a copy holds the same";
        for (uint64_t cut = 1; r.cutStep > 0 && cut < r.count; cut += r.cutStep) {
            SimSparseBytes two;
            two.AppendRange(whole, r.first, cut);
            two.AppendRange(whole, r.first + cut, r.count - cut);
            ASSERT_TRUE(StretchesOf(two) == expected) << "cut after " << cut << " bytes";
            ASSERT_EQ(two.HeldBytes(), taken.HeldBytes()) << "cut after " << cut << " bytes";
        }
    }
}

// The writes (how the data came) and the passes (how many bytes each
// takes) cut the same bytes in different places.
TEST(SimWaitingData, EveryPassTakesItsOwnBytesHoweverWritesAndPassesCutThem) {
    const std::vector<uint8_t> data = PassLikeData();
    struct Case {
        const char* name;
        std::vector<std::size_t> writes;
        std::vector<std::size_t> passes;
    };
    const Case cases[] = {
        {"one write, one pass", {300000}, {300000}},
        {"one write, passes cut inside stretches", {300000}, {200001, 70050, 29949}},
        {"small writes, few passes", std::vector<std::size_t>(300, 1000), {4096, 295904}},
        {"writes and passes at odd places", {1, 4095, 1, 195903, 100000}, {4097, 65903, 200050, 29950}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimWaitingData waiting;
        std::size_t at = 0;
        for (std::size_t n : c.writes) {
            waiting.Add(data.data() + at, n, true);
            at += n;
        }
        ASSERT_EQ(at, data.size());
        EXPECT_EQ(waiting.Size(), data.size());
        EXPECT_LT(waiting.HeldBytes(), data.size() / 20);
        std::size_t taken = 0;
        for (std::size_t n : c.passes) {
            SimPassData pass;
            waiting.Take(n, &pass);
            EXPECT_TRUE(pass.Kept());
            EXPECT_TRUE(pass.Bytes() == Slice(data, taken, n)) << "the pass from byte " << taken;
            taken += n;
        }
        EXPECT_EQ(waiting.Size(), 0u);
        EXPECT_EQ(waiting.HeldBytes(), 0u);
    }
}

// Past its budget the oldest content goes but the bytes still count: the
// pass that takes them keeps nothing, the next takes its own bytes.
TEST(SimWaitingData, ContentLetGoStillCountsAndThePassTakingItKeepsNothing) {
    SimWaitingData waiting(1000);
    const std::vector<uint8_t> first(20u << 20, 'A'), second(3000, 'B');
    waiting.Add(first.data(), first.size(), true);
    waiting.Add(second.data(), second.size(), true);
    EXPECT_EQ(waiting.Size(), first.size() + second.size());
    SimPassData a, b;
    waiting.Take(first.size(), &a);
    waiting.Take(second.size(), &b);
    EXPECT_FALSE(a.Kept());
    EXPECT_EQ(a.Size(), first.size());
    EXPECT_TRUE(b.Kept());
    EXPECT_TRUE(b.Bytes() == second);
}

}  // namespace
