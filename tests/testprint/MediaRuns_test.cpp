// The runs of inked dots the stand-in media tests read a row by are those
// a dot-by-dot walk of the row finds: between any two columns, whether they
// lie on the media or past its edges, over blank and inked bytes and words.

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "MediaImageFixture.h"
#include "boardsim/media/SimMediaImage.h"

namespace {

using boardsim::SimMediaImage;

std::vector<std::pair<int, int>> DotByDot(const SimMediaImage& image, int c, int row, int from,
                                          int to) {
    std::vector<std::pair<int, int>> runs;
    for (int x = from; x < to; ++x) {
        if (!image.Dot(c, row, x)) continue;
        int end = x;
        while (end < to && image.Dot(c, row, end)) ++end;
        runs.emplace_back(x, end - x);
        x = end;
    }
    return runs;
}

struct RunsCase {
    const char* name;
    int bytesPerRow;
    int runs;       // runs of ink laid on each inked row
    int longest;    // dots of the longest
    unsigned seed;
};

void PrintTo(const RunsCase& c, std::ostream* os) { *os << c.name; }

class MediaRunsTest : public ::testing::TestWithParam<RunsCase> {};

TEST_P(MediaRunsTest, FindsTheRunsADotByDotWalkFinds) {
    const RunsCase& c = GetParam();
    constexpr int kRows = 6;
    const boardsim::SimJobShape shape{720, 720, 1, 2, c.bytesPerRow, kRows};
    SimMediaImage image(2, shape);
    std::mt19937 random(c.seed);
    const int width = 8 * c.bytesPerRow;
    // Row 1 of channel 0 is left blank; channel 1 holds ink on row 0 only.
    for (int row : {0, 2, 3, 5})
        for (int n = 0; n < c.runs; ++n) {
            const int x = static_cast<int>(random() % static_cast<unsigned>(width));
            const int length = 1 + static_cast<int>(random() % static_cast<unsigned>(c.longest));
            for (int k = x; k < x + length; ++k) image.SetDot(0, row, k);
        }
    image.SetDot(1, 0, width - 1);
    // Whole rows inked on row 4.
    for (int x = 0; x < width; ++x) image.SetDot(0, 4, x);
    int compared = 0;
    for (int ch = 0; ch < 2; ++ch)
        for (int row = -1; row <= kRows; ++row)
            for (int from : {-9, 0, 1, 7, 8, 13, 64, width / 2, width - 3})
                for (int to : {from, from + 1, from + 9, from + 70, width / 2, width - 1, width, width + 17}) {
                    SCOPED_TRACE("channel " + std::to_string(ch) + ", row " + std::to_string(row) +
                                 ", columns " + std::to_string(from) + ".." + std::to_string(to));
                    const auto want = DotByDot(image, ch, row, from, to);
                    EXPECT_EQ(MediaImageTest::Runs(image, ch, row, from, to), want);
                    compared += want.empty() ? 0 : 1;
                }
    EXPECT_GT(compared, 0);
}

const RunsCase kRunsCases[] = {
    {"short_rows", 3, 4, 5, 1},
    {"sparse_long_rows", 40, 6, 30, 2},
    {"dense_long_rows", 40, 60, 90, 3},
    {"runs_over_whole_bytes", 25, 5, 200, 4},
};

INSTANTIATE_TEST_SUITE_P(Rows, MediaRunsTest, ::testing::ValuesIn(kRunsCases),
                         [](const ::testing::TestParamInfo<RunsCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
