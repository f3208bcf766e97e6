#pragma once

// A borderless, always-on-top pop-up with a green progress bar over a soft
// gradient: the preview maker shows it while it renders a file's previews
// and steps it once per band. The creator positions it, sets the step and
// destroys it at the end.

#include <QImage>
#include <QRect>
#include <QWidget>
#include <vector>

class CRunWaitWnd : public QWidget {
public:
    explicit CRunWaitWnd(QWidget* parent = nullptr);

    // Creates and shows the pop-up of that size at (0, 0).
    bool Create(int width, int height);
    // Draws the next piece of the bar at once; the bar never passes 10 pixels
    // before the right edge.
    void StepProgress();

    double m_dStep = 10.0;
    double Position() const { return m_dPosition; }
    int BarTop() const { return m_nBarTop; }
    // The pieces drawn so far, in order.
    const std::vector<QRect>& Pieces() const { return m_pieces; }
    // The window's background as painted (without the bar).
    QImage Background() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintBackground(QPainter& painter) const;

    double m_dPosition = 10.0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBarTop = 0;
    std::vector<QRect> m_pieces;
};
