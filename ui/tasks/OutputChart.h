#pragma once

// A plain bar chart of the statistics summary: one bar per row, labelled
// with its date, scaled to the largest area.

#include <QString>
#include <QWidget>
#include <vector>

class OutputChart : public QWidget {
    Q_OBJECT

public:
    struct Bar {
        QString label;
        double value = 0;
    };

    explicit OutputChart(QWidget* parent = nullptr);

    void SetBars(std::vector<Bar> bars);
    const std::vector<Bar>& Bars() const { return m_bars; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Bar> m_bars;
};
