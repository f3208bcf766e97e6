// Production records from a few hand-written month files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobs/HistoryStatistics.h"
#include "platform/TempProgramFolder.h"

namespace {

// Lines end as the writer leaves them on disk: CR CR LF.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\r\n";
    return text;
}

// Three month files in which good lines stand among broken ones, so that a query has to pass over
// the bad lines and still add up the rest.
class HistoryStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        home.Write("History/202312.dat",
                   Lines({"20231231235959>end.prt>04>00>720X600>3.00>100.0>20231231230000"}));
        // Six of these ten lines parse: a, b, tiny, dayzero, day32 and the short driver line. Of
        // those, tiny's area is too small to give its day a row, and the dates with day 00 and day
        // 32 enter no sum by day, month or year, though Details still lists them.
        home.Write("History/202402.dat",
                   Lines({
                       "20240229101112>a.prt>08>00>720X600>1.25>100.0>20240229100000",
                       "20240229111112>b.prt>04>01>720X1200>0.75>50.0>20240229110000",
                       "20240201080000>tiny.prt>04>00>720X600>0.000001>1.0>2024020107",
                       "20240200080000>dayzero.prt>04>00>720X600>9.00>100.0>20240200070000",
                       "20240232080000>day32.prt>04>00>720X600>9.00>100.0>20240232070000",
                       "20240203>driver.prn>2.50>100.0",
                       "2024021>bad date>1>2",
                       "20240203101010>no area.prt>04>00>720X600>x1>100.0>20240203100000",
                       "20240203101010>too>few>fields",
                       "garbage without fields",
                   }));
        home.Write("History/202405.dat",
                   Lines({"20240501090000>may.prt>02>00>360X360>4.00>100.0>20240501080000"}));
    }
    TempProgramFolder home;
};

// Puts number, date and area in one string, so a single comparison checks order, grouping and
// rounding.
std::vector<std::string> Dates(const HistoryStatistics::Summary& s) {
    std::vector<std::string> out;
    for (const auto& r : s.rows) out.push_back(r.number + "|" + r.date + "|" + r.area);
    return out;
}

}  // namespace

TEST_F(HistoryStatisticsTest, ByDayWithYearAndMonth) {
    HistoryStatistics stats;
    // The first argument is a list entry, not a year: entry 24 is 2024, as entry -1 is 1999
    // further down, while entry 0 takes every year.
    const auto s = stats.ByDay(24, 2);
    // 29 February adds a.prt and b.prt, 1.25 + 0.75 = 2.00; 3 February comes from the driver's
    // short line alone.
    EXPECT_EQ(Dates(s), (std::vector<std::string>{"1|2024 02 03|2.50", "2|2024 02 29|2.00"}));
    EXPECT_TRUE(s.hasTotal);
    EXPECT_EQ(s.totalCount, "2");
    EXPECT_EQ(s.totalArea, "4.50");
    // A bad date, an area that is no number, 3 fields, 1 field.
    EXPECT_EQ(s.skipped, 4);
}

TEST_F(HistoryStatisticsTest, EveryYearIgnoresTheMonth) {
    HistoryStatistics stats;
    EXPECT_EQ(Dates(stats.ByDay(0, 5)),
              (std::vector<std::string>{"1|2023 12 31|3.00", "2|2024 02 03|2.50", "3|2024 02 29|2.00",
                                        "4|2024 05 01|4.00"}));
    // February is 2.50 + 2.00 = 4.50; the two 9.00 areas with impossible days would show here if
    // they were added.
    EXPECT_EQ(Dates(stats.ByMonth(0, 5)),
              (std::vector<std::string>{"1|2023 12|3.00", "2|2024 02|4.50", "3|2024 05|4.00"}));
    // 2024 is 4.50 + 4.00 = 8.50, and with 3.00 from 2023 the total is 11.50.
    const auto years = stats.ByYear(0, 0);
    EXPECT_EQ(Dates(years), (std::vector<std::string>{"1|2023|3.00", "2|2024|8.50"}));
    EXPECT_EQ(years.totalArea, "11.50");
    // A typed year (entry -1) reads as 1999 and finds nothing; a total row still follows.
    const auto typed = stats.Query(HistoryStatistics::Mode::Month, -1, 0);
    EXPECT_TRUE(typed.rows.empty());
    EXPECT_TRUE(typed.hasTotal);
    EXPECT_EQ(typed.totalArea, "0.00");
}

TEST_F(HistoryStatisticsTest, DetailsOfADayMonthAndYear) {
    HistoryStatistics stats;
    // Details takes the real year, unlike ByDay. A zero day widens the query to the month, and a
    // zero month to the year.
    const auto day = stats.Details(2024, 2, 29);
    ASSERT_EQ(day.rows.size(), 2u);
    // Ten cells a row, copied into a vector to compare them at once. The clock times are the last
    // six digits of the start and end stamps: 20240229101112 gives 10:11:12. Direction 00 reads
    // Bidi and 01 Unbidi.
    const std::vector<std::string> first(day.rows[0].cells, day.rows[0].cells + 10);
    EXPECT_EQ(first, (std::vector<std::string>{"1", "20240229", "a.prt", "1.25", "100.0%", "08", "Bidi",
                                               "720X600", "10:00:00", "10:11:12"}));
    EXPECT_EQ(day.rows[1].cells[6], "Unbidi");
    const auto feb = stats.Details(2024, 2, 0);
    // Every parsed line of the file starting with 202402, short line included.
    EXPECT_EQ(feb.rows.size(), 6u);
    EXPECT_EQ(feb.rows[2].cells[8], "2024020107");  // a start stamp of 10 characters stays as it is
    // A driver line carries no passes, direction, resolution or times, so those cells stay empty.
    const std::vector<std::string> driver(feb.rows[5].cells, feb.rows[5].cells + 10);
    EXPECT_EQ(driver, (std::vector<std::string>{"6", "20240203", "driver.prn", "2.50", "100.0%", "", "",
                                                "", "", ""}));
    // February's six lines and one from May; files are read in name order, so May comes last.
    const auto year = stats.Details(2024, 0, 0);
    EXPECT_EQ(year.rows.size(), 7u);
    EXPECT_EQ(year.rows.back().cells[2], "may.prt");
    EXPECT_TRUE(stats.Details(2022, 0, 0).rows.empty());
}

TEST_F(HistoryStatisticsTest, TodayAndRowDates) {
    HistoryStatistics stats;
    HistoryTime today;
    today.year = 2024;
    today.month = 2;
    today.day = 29;
    EXPECT_DOUBLE_EQ(stats.TodayOutput(today), 2.0);
    today.day = 3;
    EXPECT_DOUBLE_EQ(stats.TodayOutput(today), 2.5);
    // 3 March has no month file, which reads as zero output.
    today.month = 3;
    EXPECT_DOUBLE_EQ(stats.TodayOutput(today), 0.0);
    // Preset to -1, so that a part left unwritten would spoil the folded number below.
    int y = -1, m = -1, d = -1;
    HistoryStatistics::DateOfRow("2024 05 07", y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240507);
    // A row of a whole year gives month 0 and day 0, the values with which Details lists a whole
    // year.
    HistoryStatistics::DateOfRow("2024", y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240000);
}

TEST(HistoryStatistics, FilesAreListedOnceInNameOrder) {
    TempProgramFolder home;
    // Unlike a query that merely matches nothing, a missing folder gives no total row either.
    EXPECT_FALSE(HistoryStatistics().ByDay(0, 0).hasTotal);  // no folder: nothing, no total
    home.Write("History/202405.dat", Lines({"20240501090000>m.prt>02>00>360X360>1.00>100.0>20240501080000"}));
    home.Write("History/202311.dat", Lines({"20231101090000>n.prt>02>00>360X360>2.00>100.0>20231101080000"}));
    home.Write("History/notes.txt", "x");
    HistoryStatistics stats;
    // notes.txt is not taken for a month file. This call also fixes the object's list of files.
    ASSERT_EQ(stats.Files().size(), 2u);
    home.Write("History/202406.dat", Lines({"20240601090000>j.prt>02>00>360X360>5.00>100.0>20240601080000"}));
    // June was written after the listing, so this object still answers from two files; a new
    // object finds all three.
    EXPECT_EQ(Dates(stats.ByMonth(0, 0)), (std::vector<std::string>{"1|2023 11|2.00", "2|2024 05|1.00"}));
    EXPECT_EQ(HistoryStatistics().ByMonth(0, 0).rows.size(), 3u);
}
