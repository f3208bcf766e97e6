/*
 * Builds head layouts by hand, or once from the parameter store, and checks what HeadTempModel
 * derives from them. FromLayout or FromStore makes the model. Queries then gives the heads to ask,
 * ChannelTargets spreads the seven row targets over a table indexed by channel, and RowTexts
 * followed by Show turns temperatures into the texts of the display rows. RowTexts and Show must
 * get the same Refresh, because the poll and the timer join and place white rows differently. The
 * model is built anew after each layout change.
 */
#include "ui/printsettings/HeadTempModel.h"

#include <gtest/gtest.h>

#include "PrintSettingsTestSupport.h"

namespace {

using Refresh = HeadTempModel::Refresh;
using Layout = HeadTempModel::Layout;

// Rows of `groups` heads, channel = row * groups + group.
std::vector<std::vector<int>> Channels(int rows, int groups) {
    std::vector<std::vector<int>> channels(static_cast<std::size_t>(rows));
    // Numbers the heads without gaps, so an expected text can be worked out by hand: Channels(6,
    // 2) puts channels 8 and 9 in row 4, which Temps reads as 18 and 19.
    for (int r = 0; r < rows; ++r)
        for (int g = 0; g < groups; ++g) channels[static_cast<std::size_t>(r)].push_back(r * groups + g);
    return channels;
}

// Channel ch reads 10 + ch degrees.
struct Temps {
    // Indexed by channel, not by head position, so a channel used in a layout here has to stay
    // below 32.
    int32_t t[32];
    Temps() {
        for (int i = 0; i < 32; ++i) t[i] = 10 + i;
    }
};

// Rows 4 and 5 are the white ones; their channels 8 to 11 are joined into one W text, while LC and
// LM stay without a value.
TEST(HeadTempModelTest, SixColoursTwoWhiteShowFourWhiteValuesOnTheWRow) {
    Layout l;
    l.colorNo = 6;
    l.whiteColorNo = 2;
    l.groupNo = 2;
    l.channels = Channels(6, 2);
    const HeadTempModel m = HeadTempModel::FromLayout(l);
    EXPECT_EQ(m.Queries().size(), 12u);
    Temps temps;
    // A single digit checks the padding: 5 has to show as "05".
    temps.t[0] = 5;
    const auto shown = m.Show(m.RowTexts(temps.t, Refresh::Poll), Refresh::Poll);
    EXPECT_EQ(shown.k, "05 , 11");
    EXPECT_EQ(shown.y, "16 , 17");
    EXPECT_FALSE(shown.lc.has_value());
    EXPECT_FALSE(shown.lm.has_value());
    ASSERT_TRUE(shown.w.has_value());
    EXPECT_EQ(*shown.w, "18 , 19 , 20 , 21");
}

// Channel -1 marks a head that is not connected. Four rows of three heads less that one leave 11
// queries, and the second query moves up to channel 2. Table entry 1 belongs to no head and stays
// 0, as does entry 12 past the last head.
TEST(HeadTempModelTest, HeadsWithoutAChannelAreNeitherAskedNorShownNorGivenATarget) {
    Layout l;
    l.colorNo = 4;
    l.groupNo = 3;
    l.channels = {{0, -1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}};
    l.outputCardNum = 2;
    const HeadTempModel m = HeadTempModel::FromLayout(l);
    const auto queries = m.Queries();
    ASSERT_EQ(queries.size(), 11u);
    EXPECT_EQ(queries[1].channel, 2);
    Temps temps;
    EXPECT_EQ(m.RowTexts(temps.t, Refresh::Poll)[0], "10 , 12");
    const auto table = m.ChannelTargets({30, 31, 32, 33, 0, 0, 0});
    EXPECT_EQ(table[1], 0);
    EXPECT_EQ(table[0], 30);
    EXPECT_EQ(table[5], 31);
    EXPECT_EQ(table[11], 33);
    EXPECT_EQ(table[12], 0);
}

TEST(HeadTempModelTest, TheSecondCardFlagFollowsTheChannel) {
    Layout l;
    l.colorNo = 1;
    l.groupNo = 2;
    l.channels = {{3, 20}};
    l.outputCardNum = 2;
    auto queries = HeadTempModel::FromLayout(l).Queries();
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[0].secondCard, 0);
    EXPECT_EQ(queries[1].secondCard, 1);
    // With a single card even channel 20 carries no flag, so the flag depends on the card count as
    // well as on the channel.
    l.outputCardNum = 1;
    queries = HeadTempModel::FromLayout(l).Queries();
    EXPECT_EQ(queries[1].secondCard, 0);
}

// The split layout gives white rows 4 and 5 the LC and LM targets, 44 and 45, and rows 6 and 7
// both the W target, 46.
TEST(HeadTempModelTest, FourWhiteRowsInFourGroupsTakeLcLmAndWOnTheV3Boards) {
    Layout l;
    l.colorNo = 8;
    l.whiteColorNo = 4;
    l.groupNo = 4;
    l.channels = {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}};
    const HeadTempModel::Targets t{40, 41, 42, 43, 44, 45, 46};
    auto table = HeadTempModel::FromLayout(l).ChannelTargets(t);
    EXPECT_EQ((std::vector<int>(table.begin(), table.begin() + 8)),
              (std::vector<int>{40, 41, 42, 43, 44, 45, 46, 46}));
    l.whiteHeadVerPos = 1;  // another layout: every white row takes W
    table = HeadTempModel::FromLayout(l).ChannelTargets(t);
    EXPECT_EQ((std::vector<int>(table.begin(), table.begin() + 8)),
              (std::vector<int>{40, 41, 42, 43, 46, 46, 46, 46}));
    // Back to the split position, so that v3 alone decides the next result: row 4 now takes W's 46
    // instead of LC's 44.
    l.whiteHeadVerPos = 0;
    l.v3 = false;
    table = HeadTempModel::FromLayout(l).ChannelTargets(t);
    EXPECT_EQ(table[4], 46);
}

TEST(HeadTempModelTest, SixColoursWithVarnishCountTheirLastRowsAsColours) {
    Layout l;
    l.colorNo = 6;
    l.whiteColorNo = 2;
    l.oilColorNo = 1;
    l.groupNo = 1;
    l.channels = Channels(6, 1);
    const HeadTempModel m = HeadTempModel::FromLayout(l);
    // Although whiteColorNo is 2, no row counts as white here. Rows 4 and 5 therefore take targets
    // 5 and 6 rather than W's 7, and appear on LC and LM.
    EXPECT_EQ(m.WhiteRows(Refresh::Poll), 0);
    const auto table = m.ChannelTargets({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(table[4], 5);
    EXPECT_EQ(table[5], 6);
    Temps temps;
    const auto shown = m.Show(m.RowTexts(temps.t, Refresh::Poll), Refresh::Poll);
    EXPECT_EQ(shown.lc, "14");
    EXPECT_EQ(shown.lm, "15");
    EXPECT_FALSE(shown.w.has_value());
}

TEST(HeadTempModelTest, WhiteRowSeparatorsOfThePollAndTheTimer) {
    Layout l;
    l.colorNo = 5;
    l.whiteColorNo = 1;
    l.groupNo = 3;
    // The white row is row 4 with channels 12 to 14, hence the readings 22, 23 and 24 in each case
    // below.
    l.channels = Channels(5, 3);
    l.whiteHeadVerPos = 1;
    Temps temps;
    struct Case {
        int noDummy;
        int cwc;
        Refresh refresh;
        const char* white;
    };
    const Case cases[] = {
        {0, 0, Refresh::Poll, "22 , 2324"},     // only group 0 is followed by one
        {1, 0, Refresh::Poll, "22 , 23 , 24"},  // a dummy head: plain
        {1, 0, Refresh::Timer, "22 , 2324"},    // the timer ignores the dummy flag
        {1, 1, Refresh::Poll, "22 , 23 , 24"},  // left out after group 3 only
    };
    for (const Case& c : cases) {
        l.whiteHeadNoDummy = c.noDummy;
        l.cwcMode = c.cwc;
        const HeadTempModel m = HeadTempModel::FromLayout(l);
        EXPECT_EQ(m.Show(m.RowTexts(temps.t, c.refresh), c.refresh).w, c.white)
            << c.noDummy << " " << c.cwc;
    }
}

// The poll keeps the place of an unconnected head with a plain, unpadded "0", so the second head's
// value stays second; the timer drops that head and shows only "11".
TEST(HeadTempModelTest, ColourRowHeadsWithoutChannelShowZeroInCwcMode) {
    Layout l;
    l.colorNo = 4;
    l.groupNo = 2;
    l.channels = {{-1, 1}, {2, 3}, {4, 5}, {6, 7}};
    l.cwcMode = 1;
    Temps temps;
    const HeadTempModel m = HeadTempModel::FromLayout(l);
    EXPECT_EQ(m.RowTexts(temps.t, Refresh::Poll)[0], "0 , 11");
    EXPECT_EQ(m.RowTexts(temps.t, Refresh::Timer)[0], "11");
}

// The display table row by row: which model rows land on LC, LM, W and the
// extra row ("-" for a display row left as it was).
TEST(HeadTempModelTest, RowsOnTheDisplayByModel) {
    struct Case {
        int colours, white, groups, verPos;
        Refresh refresh;
        const char *lc, *lm, *w, *extra;
    };
    const Case cases[] = {
        {4, 0, 1, 0, Refresh::Poll, "-", "-", "-", "-"},
        {5, 1, 1, 0, Refresh::Poll, "-", "-", "14", "-"},
        {7, 1, 1, 0, Refresh::Poll, "14", "15", "16", "-"},
        {8, 2, 1, 0, Refresh::Timer, "14", "15", "16 , 17", "-"},
        {8, 4, 4, 0, Refresh::Poll, "14 , 15 , 16 , 17", "18 , 19 , 20 , 21", "22 , 23 , 24 , 25",
         "26 , 27 , 28 , 29"},
        {8, 4, 4, 0, Refresh::Timer, "-", "-", "14 , 15 , 18 , 19 , 22 , 23 , 26 , 27", "-"},
        {8, 4, 1, 0, Refresh::Poll, "-", "-", "14 , 15 , 16 , 17", "-"},
        {8, 0, 1, 0, Refresh::Poll, "14", "15", "16", "17"},
        {8, 0, 1, 0, Refresh::Timer, "-", "-", "-", "-"},
        {10, 4, 1, 0, Refresh::Poll, "14", "15", "16 , 17 , 18 , 19", "-"},
        {12, 8, 1, 0, Refresh::Poll, "14 , 15 , 16 , 17", "18 , 19 , 20 , 21", "-", "-"},
        {12, 8, 1, 0, Refresh::Timer, "-", "-", "-", "-"},
    };
    for (const Case& c : cases) {
        Layout l;
        l.colorNo = c.colours;
        l.whiteColorNo = c.white;
        l.groupNo = c.groups;
        l.whiteHeadVerPos = c.verPos;
        // White rows are numbered on from channel 4: with four groups, row 5 gets channels 8 to 11
        // and reads 18 to 21. The timer case for that layout shows just the first two heads of
        // each white row, all on W.
        l.channels.resize(static_cast<std::size_t>(c.colours));
        // One channel per row except with four groups, where the white rows
        // hold four heads each (the first two only shown for the split layout).
        for (int r = 0; r < c.colours; ++r)
            for (int g = 0; g < c.groups; ++g)
                if (g == 0 || r >= 4) l.channels[static_cast<std::size_t>(r)].push_back(r < 4 ? r : 4 + (r - 4) * c.groups + g);
        const HeadTempModel m = HeadTempModel::FromLayout(l);
        Temps temps;
        const auto shown = m.Show(m.RowTexts(temps.t, c.refresh), c.refresh);
        // An empty optional means that Show leaves the display row untouched, which differs from
        // showing an empty text.
        auto text = [](const std::optional<std::string>& s) { return s ? *s : std::string("-"); };
        const std::string label = std::to_string(c.colours) + "/" + std::to_string(c.white);
        EXPECT_EQ(text(shown.lc), c.lc) << label;
        EXPECT_EQ(text(shown.lm), c.lm) << label;
        EXPECT_EQ(text(shown.w), c.w) << label;
        EXPECT_EQ(text(shown.extra), c.extra) << label;
    }
}

class HeadTempStoreTest : public stelmar_test::StoreTest {};

// Only head (0, 0) ends with a usable channel, 7. A negative entry, one beyond the channel range
// and a missing one all become kNoChannel, so a short or damaged list yields fewer queries instead
// of a bad index.
TEST_F(HeadTempStoreTest, ChannelsFromTheStoreWithGuards) {
    param->ColorNo = 2;
    param->GroupNo = 2;
    param->WhiteColorNo = 0;
    param->HeadArrayOrder = {"0,0", "0,1", "1,0", "1,1"};
    param->JetTemp = {7, -1, 40};  // the fourth head has no entry, 40 no channel
    const HeadTempModel m = HeadTempModel::FromStore(*param);
    EXPECT_EQ(m.Channel(0, 0), 7);
    EXPECT_EQ(m.Channel(0, 1), HeadTempModel::kNoChannel);
    EXPECT_EQ(m.Channel(1, 0), HeadTempModel::kNoChannel);
    EXPECT_EQ(m.Channel(1, 1), HeadTempModel::kNoChannel);
    EXPECT_EQ(m.Queries().size(), 1u);
}

}  // namespace
