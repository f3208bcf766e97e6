/*
 * Turns a waveform table into a flat list of lines, dots and labels in widget pixels, then paints
 * that list. Layout clears the list, checks the shown group, sets the scales and appends the grid,
 * the curve and the NM lanes, in that order, so later items paint over earlier ones. The ranges
 * persist between layouts and serve again when a group is refused or has no time or voltage. The
 * widget keeps its own copy of the table, lays out again on a new table or size, and only replays
 * the list when painting.
 */
#include "ui/headwave/WaveChart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>

namespace headwave {

namespace {

constexpr int kGroupWaveforms = 4;
// 32 entries: group 0 is entries 0-31, group 1 is 32-63.
constexpr int kGroupPoints = kGroupWaveforms * kWavePoints;
constexpr int kNmLanes = 4;
constexpr int kShortTick = 3;
constexpr int kLongTick = 20;

// The packet's guard: a time whose tenths a packet byte does not hold (not
// a number included) is not drawn, which bounds the time grid. A voltage
// above the packet's may be shown, up to a bound that keeps the volt grid
// drawable.
constexpr double kMaxChartVolts = 100;

// Not a number fails here because PointTenths turns it into a large negative. The limit applies to
// truncated tenths, so 25.55 us still passes as 255.
bool TimeDrawable(double us) {
    const int tenths = PointTenths(us);
    return tenths >= 0 && tenths <= kWaveByteMax;
}

bool VoltageDrawable(double volts) { return PointTenths(volts) >= 0 && volts <= kMaxChartVolts; }

// The curve starts from the table's first voltage, whatever the group.
bool GroupDrawable(const WaveTable& t, int group) {
    if (!VoltageDrawable(t.Voltage[0])) return false;
    for (int i = kGroupPoints * group; i < kGroupPoints * (group + 1); ++i)
        if (!TimeDrawable(t.Time[i]) || !VoltageDrawable(t.Voltage[i])) return false;
    return true;
}

}  // namespace

void WaveChartModel::Line(int x1, int y1, int x2, int y2, ChartPen pen) {
    m_lines.push_back({QPoint(x1, y1), QPoint(x2, y2), pen});
}

void WaveChartModel::Dot(int x, int y, ChartPen pen) { Line(x, y, x, y, pen); }

// All positions derive from the area and the ranges, so SetUnits must run after the ranges are
// chosen and before anything is drawn.
void WaveChartModel::Layout(const QRect& r, const WaveTable& t, int selected, int textHeight) {
    m_lines.clear();
    m_texts.clear();
    selected = std::clamp(selected, 0, kWaveforms - 1);
    ChartGeometry& g = m_geo;
    // Top plus height, because QRect::bottom() is one pixel less; the right edge is treated alike.
    const int rBottom = r.top() + r.height();
    const int rRight = r.left() + r.width();
    g.left = r.left() + 70;
    g.right = rRight - 50;
    g.top = r.top() + 30;
    // The two plots share the height. In an area 420 high from 0, top is 30, bottom 420 - 50 - 195
    // = 175, top2 225 and bottom2 380.
    g.bottom = rBottom - 50 - (rBottom - g.top) / 2;
    g.top2 = g.bottom + 50;
    g.bottom2 = g.bottom + (g.bottom - g.top) + 60;

    // Waveform 5 lies in group 1, so waveforms 4 to 7 are drawn.
    const int group = selected / kGroupWaveforms;
    m_refused = !GroupDrawable(t, group);
    // The units are still worked out, since the area may have changed although the ranges have
    // not.
    if (m_refused) {
        SetUnits();
        DrawWaveGrid();
        return;
    }
    double sumT = 0;
    double maxV = 0;
    for (int i = kGroupPoints * group; i < kGroupPoints * (group + 1); ++i) {
        sumT += t.Time[i];
        maxV = std::max(maxV, t.Voltage[i]);
    }
    // Both ranges are at least 1 from here on, so SetUnits never divides by zero. A total of 12.5
    // us gives a range of 13, and a peak of 20.3 V gives 24, which leaves room above the curve.
    if (sumT > 0 && maxV > 0) {
        m_xRange = static_cast<int>(sumT + 1);
        m_xRange2 = m_xRange;
        m_yRange = static_cast<int>(maxV + 4);
    }
    SetUnits();
    DrawWaveGrid();
    DrawWaveform(t, selected, textHeight);
    DrawNmLanes(t, group);
}

void WaveChartModel::SetUnits() {
    ChartGeometry& g = m_geo;
    // Whole pixels per unit, so grid lines and curve share one scale: 400 pixels over 20 us is 20
    // per us. The remainder of the division stays empty at the right or the top.
    g.xUnit = (g.right - g.left) / m_xRange;
    g.yUnit = (g.bottom - g.top) / m_yRange;
    g.xUnit2 = (g.right - g.left) / m_xRange2;
    g.yUnit2 = (g.bottom2 - g.top2) / kLowerYRange;
}

void WaveChartModel::DrawWaveGrid() {
    const ChartGeometry& g = m_geo;
    // Draws one plot upward from its bottom line; it serves both plots. The lower one goes without
    // numbers on its vertical axis, as its lanes carry names instead.
    auto plot = [this, &g](int bottom, int height, int xUnit, int xRange, int yUnit, int yRange,
                           bool yLabels) {
        Line(g.left, bottom, g.right, bottom, ChartPen::Axis);
        Line(g.left, bottom, g.left, bottom - height, ChartPen::Axis);
        Line(g.left, bottom, g.left, bottom + kShortTick, ChartPen::Tick);
        m_texts.push_back({QPoint(g.left, bottom + kShortTick + 14), "0", true});
        for (int k = 1; k <= xRange; ++k) {
            const int x = g.left + k * xUnit;
            Line(x, bottom, x, bottom - height, ChartPen::Grid);
            Line(x, bottom, x, bottom + kShortTick, ChartPen::Tick);
            m_texts.push_back({QPoint(x, bottom + kShortTick + 14), QString::number(k), true});
        }
        Line(g.left - kLongTick, bottom, g.left, bottom, ChartPen::Tick);
        for (int k = 1; k <= yRange; ++k) {
            const int y = bottom - k * yUnit;
            Line(g.left, y, g.right, y, ChartPen::Grid);
            // Each volt has a grid line, but only even ones get a tick and a number.
            if (k % 2 != 0) continue;
            Line(g.left - kLongTick, y, g.left, y, ChartPen::Tick);
            if (yLabels)
                m_texts.push_back({QPoint(g.left - kLongTick - 12, y + 5), QString::number(k), true});
        }
    };
    plot(g.bottom, g.bottom - g.top, g.xUnit, m_xRange, g.yUnit, m_yRange, true);
    plot(g.bottom2, g.bottom2 - g.top2, g.xUnit2, m_xRange2, g.yUnit2, kLowerYRange, false);
}

void WaveChartModel::DrawWaveform(const WaveTable& t, int selected, int textHeight) {
    const ChartGeometry& g = m_geo;
    const int group = selected / kGroupWaveforms;
    int x = g.left;
    int y = static_cast<int>(g.bottom - g.yUnit * t.Voltage[0]);
    for (int i = kGroupPoints * group; i < kGroupPoints * (group + 1); ++i) {
        // A point without duration takes no width. It leaves x and y alone, so the next drawn
        // point ramps from the last drawn one.
        if (t.Time[i] == 0) continue;
        const int n = i % kWavePoints;
        const bool mine = i / kWavePoints == selected;
        const int xEnd = static_cast<int>(g.xUnit * t.Time[i] + x);
        const int yi = static_cast<int>(g.bottom - g.yUnit * t.Voltage[i]);
        // A waveform's first point starts at its own voltage, as in BuildWavePacket, so a
        // difference from the previous end is drawn as a vertical step and the point itself is
        // then flat.
        if (n == 0 && y != yi) {
            Line(x, y, x, yi, mine ? ChartPen::Selected : ChartPen::Curve);
            y = yi;
        }
        Line(x, y, xEnd, yi, mine ? ChartPen::Selected : ChartPen::Curve);
        Dot(x, y, ChartPen::Marker);
        Dot(xEnd, yi, ChartPen::Marker);
        if (mine) {
            const int tx = static_cast<int>(g.xUnit * t.Time[i] * 0.5 + x);
            // The number sits a third of the way down from the ramp's higher end, whichever way it
            // runs. From y 100 to 160 with text 16 high it is 100 + 20 + 8 = 128.
            const int ty = y < yi ? y + (yi - y) / 3 + textHeight / 2 : yi + (y - yi) / 3 + textHeight / 2;
            m_texts.push_back({QPoint(tx, ty), QString::number(n + 1), false});
        }
        // The next ramp starts from the rounded pixel, so the segments join without gaps.
        x = xEnd;
        y = yi;
    }
}

void WaveChartModel::DrawNmLanes(const WaveTable& t, int group) {
    const ChartGeometry& g = m_geo;
    static constexpr ChartPen kLanePens[kNmLanes] = {ChartPen::Nm0, ChartPen::Nm1, ChartPen::Nm2,
                                                     ChartPen::Nm3};
    for (int k = 0; k < kNmLanes; ++k) {
        // Each lane takes two of the ten units, and a set flag is drawn one unit below a clear
        // one. NM0 runs at 8 (clear) and 7 (set) units above the bottom, NM3 at 2 and 1.
        const int clear = g.bottom2 - (8 - 2 * k) * g.yUnit2;
        const int set = g.bottom2 - (7 - 2 * k) * g.yUnit2;
        m_texts.push_back({QPoint(g.left + 10, clear + 5), QString("NM%1").arg(k), false});
        int x = g.left;
        int level = 0;
        for (int w = kGroupWaveforms * group; w < kGroupWaveforms * (group + 1); ++w) {
            const int next = (t.NM[kWavePoints * w + k] & 1) ? set : clear;
            // The first waveform has no earlier level, so no edge is drawn; the initial 0 is never
            // used as a position.
            if (w != kGroupWaveforms * group) Line(x, level, x, next, kLanePens[k]);
            level = next;
            double duration = 0;
            // A flag holds for its whole waveform, so the lane advances by the sum of the eight
            // durations.
            for (int j = 0; j < kWavePoints; ++j) duration += t.Time[kWavePoints * w + j];
            const int xEnd = static_cast<int>(g.xUnit2 * duration + x);
            Line(x, level, xEnd, level, kLanePens[k]);
            Dot(x, level, ChartPen::Marker);
            Dot(xEnd, level, ChartPen::Marker);
            x = xEnd;
        }
    }
}

// ---- the widget ------------------------------------------------------------

namespace {

QPen PenOf(ChartPen pen) {
    switch (pen) {
        case ChartPen::Axis:
            return QPen(QColor(0, 0, 200), 2);
        case ChartPen::Tick:
            return QPen(Qt::black, 2);
        case ChartPen::Grid:
            return QPen(QColor(199, 213, 234), 1);
        case ChartPen::Curve:
            return QPen(QColor(61, 125, 68), 3);
        case ChartPen::Marker:
            // The round cap makes a single point show as a round dot 5 pixels wide.
            return QPen(Qt::red, 5, Qt::SolidLine, Qt::RoundCap);
        case ChartPen::Selected:
            return QPen(Qt::red, 3);
        case ChartPen::Nm0:
            return QPen(Qt::black, 3);
        case ChartPen::Nm1:
            return QPen(QColor(245, 247, 58), 3);
        case ChartPen::Nm2:
            return QPen(QColor(33, 130, 36), 3);
        case ChartPen::Nm3:
            return QPen(QColor(69, 202, 207), 3);
    }
    return QPen();
}

}  // namespace

WaveChartWidget::WaveChartWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("1761");
    // At this size the upper plot is 400 by 145 pixels, which at the initial ranges gives 20
    // pixels per us and 7 per volt.
    setMinimumSize(520, 420);
}

void WaveChartWidget::Show(const WaveTable& table, int selected) {
    // Copied so that a resize can lay out again without the caller.
    m_table = table;
    m_selected = selected;
    Relayout();
    update();
}

void WaveChartWidget::Relayout() {
    m_model.Layout(rect(), m_table, m_selected, fontMetrics().height());
}

// No update() is needed here, as Qt repaints after a resize.
void WaveChartWidget::resizeEvent(QResizeEvent*) { Relayout(); }

void WaveChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ChartGeometry& g = m_model.Geometry();
    painter.fillRect(QRect(QPoint(g.left, g.top), QPoint(g.right, g.bottom)),
                     palette().color(QPalette::Button));
    for (const ChartLine& line : m_model.Lines()) {
        painter.setPen(PenOf(line.pen));
        // Equal ends mark a dot, as Dot() stores it.
        if (line.from == line.to)
            painter.drawPoint(line.from);
        else
            painter.drawLine(line.from, line.to);
    }
    QFont gridFont = font();
    gridFont.setPointSizeF(gridFont.pointSizeF() * 1.3);
    for (const ChartText& text : m_model.Texts()) {
        // The font must be set before the label is measured, since the width is taken from the
        // painter's font.
        painter.setFont(text.gridFont ? gridFont : font());
        painter.setPen(Qt::black);
        // Grid labels stand centred under or beside their ticks; point
        // numbers and lane names start where they are placed.
        const int width = QFontMetrics(painter.font()).horizontalAdvance(text.text);
        painter.drawText(text.gridFont ? text.at - QPoint(width / 2, 0) : text.at, text.text);
    }
}

}  // namespace headwave
