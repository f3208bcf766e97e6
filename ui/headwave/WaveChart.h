#pragma once

// The chart of the Ricoh waveform editor: the four waveforms of the selected
// one's group as a curve of ramps over a grid of microseconds and volts, and
// below it the four NM lanes. The chart is worked out as a list of lines,
// dots and labels (which a test can read); the widget paints that list.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "ui/headwave/WaveTable.h"

namespace headwave {

enum class ChartPen { Axis, Tick, Grid, Curve, Marker, Selected, Nm0, Nm1, Nm2, Nm3 };

struct ChartLine {
    QPoint from;
    QPoint to;  // equal to from for a marker dot
    ChartPen pen;
};

struct ChartText {
    QPoint at;  // the text's base line: its centre, or its start
    QString text;
    bool gridFont;  // the enlarged font of the grid labels, centred on at
};

struct ChartGeometry {
    int left = 0, right = 0, top = 0, bottom = 0;  // upper plot
    int top2 = 0, bottom2 = 0;                     // lower plot (NM lanes)
    int xUnit = 0, yUnit = 0, xUnit2 = 0, yUnit2 = 0;
};

class WaveChartModel {
public:
    static constexpr int kLowerYRange = 10;

    // Works out the chart in the area for the table and the selected
    // waveform (0-7). The scales stay as they were when the shown group has
    // no time or no voltage. A group with a value the chart cannot draw (not
    // a number, below 0, a time above the packet's 25.5 us or a voltage
    // above 100 V) is refused: the grid is drawn with the scales as they
    // were, without curve or lanes.
    void Layout(const QRect& area, const WaveTable& table, int selected, int textHeight);
    // The last layout refused the shown group's values.
    bool Refused() const { return m_refused; }

    const ChartGeometry& Geometry() const { return m_geo; }
    int XRange() const { return m_xRange; }
    int YRange() const { return m_yRange; }
    const std::vector<ChartLine>& Lines() const { return m_lines; }
    const std::vector<ChartText>& Texts() const { return m_texts; }

private:
    void SetUnits();
    void DrawWaveGrid();
    void DrawWaveform(const WaveTable& table, int selected, int textHeight);
    void DrawNmLanes(const WaveTable& table, int group);
    void Line(int x1, int y1, int x2, int y2, ChartPen pen);
    void Dot(int x, int y, ChartPen pen);

    ChartGeometry m_geo;
    int m_xRange = 20;
    int m_yRange = 20;
    int m_xRange2 = 20;
    bool m_refused = false;
    std::vector<ChartLine> m_lines;
    std::vector<ChartText> m_texts;
};

// The group box "波形显示" with the chart drawn in it.
class WaveChartWidget : public QWidget {
public:
    explicit WaveChartWidget(QWidget* parent);

    // The table and the selection to draw; repaints.
    void Show(const WaveTable& table, int selected);
    const WaveChartModel& Model() const { return m_model; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();

    WaveChartModel m_model;
    WaveTable m_table;
    int m_selected = 0;
};

}  // namespace headwave
