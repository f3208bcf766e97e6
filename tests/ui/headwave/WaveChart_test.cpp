#include "ui/headwave/WaveChart.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace headwave;

namespace {

std::vector<std::string> CurveLines(const WaveChartModel& m) {
    std::vector<std::string> lines;
    for (const ChartLine& l : m.Lines()) {
        if (l.pen != ChartPen::Curve && l.pen != ChartPen::Selected) continue;
        lines.push_back(std::string(l.pen == ChartPen::Selected ? "S " : "C ") +
                        std::to_string(l.from.x()) + "," + std::to_string(l.from.y()) + "-" +
                        std::to_string(l.to.x()) + "," + std::to_string(l.to.y()));
    }
    return lines;
}

WaveTable Sample() {
    WaveTable t;
    t.Voltage[0] = 10.0;
    t.Time[0] = 2.35;
    t.Voltage[1] = 12.5;
    t.Time[1] = 1.0;
    t.Voltage[2] = 30.0;  // no time: not drawn, does not move the pen
    t.Voltage[8] = 5.0;
    t.Time[8] = 3.0;
    t.NM[8] = 1;  // NM0 of waveform 2
    return t;
}

TEST(WaveChartTest, TheGroupIsDrawnAsRampsWithTheSelectedWaveformInRed) {
    WaveChartModel m;
    m.Layout(QRect(0, 0, 800, 600), Sample(), 1, 12);
    const ChartGeometry& g = m.Geometry();
    EXPECT_EQ(g.left, 70);
    EXPECT_EQ(g.right, 750);
    EXPECT_EQ(g.top, 30);
    EXPECT_EQ(g.bottom, 265);  // 600 - 50 - (600 - 30) / 2
    EXPECT_EQ(g.top2, 315);
    EXPECT_EQ(g.bottom2, 560);
    EXPECT_EQ(m.XRange(), 7);   // trunc(6.35 + 1)
    EXPECT_EQ(m.YRange(), 34);  // trunc(30 + 4): the largest voltage of the group
    EXPECT_EQ(g.xUnit, 97);
    EXPECT_EQ(g.yUnit, 6);
    const std::vector<std::string> expected = {
        "C 70,205-297,205",   // 10 V for 2.35 us
        "C 297,205-394,190",  // ramp to 12.5 V
        "S 394,190-394,235",  // waveform 2 starts with a step to 5 V
        "S 394,235-685,235",
    };
    EXPECT_EQ(CurveLines(m), expected);
    // The point number of the selected waveform's point.
    bool numbered = false;
    for (const ChartText& t : m.Texts()) numbered |= t.text == "1" && !t.gridFont;
    EXPECT_TRUE(numbered);
}

TEST(WaveChartTest, NmLanesStepDownOneUnitForASetFlag) {
    WaveChartModel m;
    m.Layout(QRect(0, 0, 800, 600), Sample(), 0, 12);
    const ChartGeometry& g = m.Geometry();
    const int clear = g.bottom2 - 8 * g.yUnit2;
    const int set = g.bottom2 - 7 * g.yUnit2;
    std::vector<std::string> lane;
    for (const ChartLine& l : m.Lines())
        if (l.pen == ChartPen::Nm0 && l.from != l.to)
            lane.push_back(std::to_string(l.from.x()) + "," + std::to_string(l.from.y()) + "-" +
                           std::to_string(l.to.x()) + "," + std::to_string(l.to.y()));
    const int x1 = static_cast<int>(g.xUnit2 * 3.35 + g.left);
    const int x2 = static_cast<int>(g.xUnit2 * 3.0 + x1);
    const std::vector<std::string> expected = {
        "70," + std::to_string(clear) + "-" + std::to_string(x1) + "," + std::to_string(clear),
        std::to_string(x1) + "," + std::to_string(clear) + "-" + std::to_string(x1) + "," +
            std::to_string(set),
        std::to_string(x1) + "," + std::to_string(set) + "-" + std::to_string(x2) + "," +
            std::to_string(set),
        std::to_string(x2) + "," + std::to_string(set) + "-" + std::to_string(x2) + "," +
            std::to_string(clear),
    };
    // Waveforms 3 and 4 have no time: their lines have no length.
    EXPECT_EQ(lane, expected);
}

TEST(WaveChartTest, AGroupWithoutTimeKeepsThePreviousScalesAndDrawsNoCurve) {
    WaveChartModel m;
    m.Layout(QRect(0, 0, 800, 600), Sample(), 0, 12);
    m.Layout(QRect(0, 0, 800, 600), Sample(), 4, 12);  // waveforms 5 to 8: empty
    EXPECT_EQ(m.XRange(), 7);
    EXPECT_EQ(m.YRange(), 34);
    EXPECT_TRUE(CurveLines(m).empty());
    WaveChartModel fresh;
    fresh.Layout(QRect(0, 0, 800, 600), WaveTable{}, 6, 12);
    EXPECT_EQ(fresh.XRange(), 20);
    EXPECT_EQ(fresh.YRange(), 20);
}

// Values the chart cannot draw (not a number, infinite, negative, a time
// beyond the packet's byte, a voltage far beyond any head) are refused: the
// grid keeps the scales it had and no curve or lane is drawn from them.
TEST(WaveChartTest, ValuesItCannotDrawAreRefusedWithTheScalesKept) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        int index;
        bool time;
        double value;
    } cases[] = {{"NaN time", 9, true, nan},         {"1e7 us", 9, true, 1e7},
                 {"25.6 us", 9, true, 25.6},         {"infinite time", 1, true, inf},
                 {"negative time", 9, true, -1},     {"NaN voltage", 9, false, nan},
                 {"1e7 V", 9, false, 1e7},           {"negative voltage", 9, false, -3},
                 {"NaN first voltage", 0, false, nan}};
    for (const auto& c : cases) {
        WaveChartModel m;
        m.Layout(QRect(0, 0, 800, 600), Sample(), 1, 12);
        const int xRange = m.XRange();
        const int yRange = m.YRange();
        WaveTable t = Sample();
        (c.time ? t.Time : t.Voltage)[static_cast<std::size_t>(c.index)] = c.value;
        m.Layout(QRect(0, 0, 800, 600), t, 1, 12);
        EXPECT_TRUE(m.Refused()) << c.what;
        EXPECT_EQ(m.XRange(), xRange) << c.what;
        EXPECT_EQ(m.YRange(), yRange) << c.what;
        EXPECT_EQ(CurveLines(m), std::vector<std::string>{}) << c.what;
        EXPECT_LT(m.Lines().size(), 200u) << c.what;
    }
    WaveTable t = Sample();
    t.Time[9] = 25.5;  // the packet's largest time is drawn
    WaveChartModel m;
    m.Layout(QRect(0, 0, 800, 600), t, 1, 12);
    EXPECT_FALSE(m.Refused());
    EXPECT_EQ(m.XRange(), 32);  // 2.35 + 1 + 3 + 25.5, and 1
}

}  // namespace
