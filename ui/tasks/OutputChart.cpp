/*
 * Draws the bars it was last given, each scaled against the largest value. SetBars replaces the
 * list and asks for a repaint; paintEvent works out the whole layout from the current widget size,
 * so nothing needs updating on a resize.
 */
#include "ui/tasks/OutputChart.h"

#include <QPainter>
#include <algorithm>

OutputChart::OutputChart(QWidget* parent) : QWidget(parent) { setMinimumHeight(120); }

void OutputChart::SetBars(std::vector<Bar> bars) {
    m_bars = std::move(bars);
    update();
}

void OutputChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 224));
    if (m_bars.empty()) return;
    double top = 0;
    for (const Bar& bar : m_bars) top = std::max(top, bar.value);
    // Without a positive value there is no scale, and the division by top below would fail; only
    // the background is drawn.
    if (top <= 0) return;
    const int labelHeight = fontMetrics().height() + 4;
    // One label strip is kept above for the value of the tallest bar and one below for the
    // captions.
    const int chartHeight = height() - 2 * labelHeight;
    const double slot = static_cast<double>(width()) / static_cast<double>(m_bars.size());
    // At width 400 with 10 bars a slot is 40, the bar 24 wide with 8 free on either side.
    const int barWidth = std::max(2, static_cast<int>(slot * 0.6));
    for (size_t i = 0; i < m_bars.size(); ++i) {
        const Bar& bar = m_bars[i];
        const int h = static_cast<int>(bar.value / top * chartHeight);
        const int x = static_cast<int>(slot * static_cast<double>(i) + (slot - barWidth) / 2);
        const int y = labelHeight + chartHeight - h;
        painter.fillRect(x, y, barWidth, h, QColor(64, 128, 64));
        painter.setPen(Qt::black);
        painter.drawText(QRect(x - 20, y - labelHeight, barWidth + 40, labelHeight),
                         Qt::AlignCenter, QString::number(bar.value, 'f', 2));
        painter.drawText(QRect(static_cast<int>(slot * static_cast<double>(i)), height() - labelHeight,
                               static_cast<int>(slot), labelHeight),
                         Qt::AlignCenter, bar.label);
    }
}
