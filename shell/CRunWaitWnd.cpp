/*
 * Keeps the progress bar as a list of rectangles and paints them over a background drawn afresh at
 * each paint. Create fixes the size and the bar's row, and must succeed before the first
 * StepProgress, which works from both. A step appends one rectangle and repaints just that area at
 * once; paintEvent goes through the whole list, so the bar survives being covered.
 */
#include "shell/CRunWaitWnd.h"

#include <QPainter>

namespace {

constexpr QColor kBarGreen(0, 255, 0);

}  // namespace

CRunWaitWnd::CRunWaitWnd(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::ArrowCursor);
}

bool CRunWaitWnd::Create(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    m_nWidth = width;
    m_nHeight = height;
    m_nBarTop = height / 2 - 5;
    setFixedSize(width, height);
    move(0, 0);
    show();
    return true;
}

void CRunWaitWnd::StepProgress() {
    const int whole = static_cast<int>(m_dStep);
    // The last piece is pulled back to end at the limit: with width 300 and step 10, a position of
    // 290 would reach 300, so it returns to 280 and the same final piece is painted again.
    if (m_nWidth - 10 < static_cast<int>(m_dStep + m_dPosition)) m_dPosition = m_nWidth - 10 - m_dStep;
    const int left = static_cast<int>(m_dPosition);
    // The extra column closes the gaps that truncation leaves: with step 2.5 the pieces start at
    // 10, 12 and 15, so the second must cover 12 to 14.
    const int right = m_dStep > 1 ? left + whole + 1 : left + 1;
    m_pieces.emplace_back(QPoint(left, m_nBarTop), QPoint(right - 1, m_nBarTop + 9));
    m_dPosition += m_dStep;
    // Drawn now, not when the window is next painted.
    repaint(m_pieces.back());
}

// The rounded black outline, the warm edge lines and the 64-step vertical
// gradient from white to a pale blue-grey.
void CRunWaitWnd::PaintBackground(QPainter& painter) const {
    const QRect all(0, 0, m_nWidth, m_nHeight);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(all.adjusted(0, 0, -1, -1), 2.5, 2.5);
    const QRect r = all.adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(250, 196, 88), 3));
    painter.drawLine(r.left(), r.bottom(), r.left(), r.top() + 1);
    painter.setPen(QPen(QColor(251, 202, 106), 3));
    painter.drawLine(r.right(), r.bottom(), r.right(), r.top());
    painter.setPen(QPen(QColor(252, 210, 121), 2));
    painter.drawLine(r.left() - 1, r.top(), r.right(), r.top());
    painter.setPen(QPen(QColor(229, 151, 0), 2));
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    // Painted after the edge lines, so it trims the inner side of their wide strokes.
    const QRect g = all.adjusted(2, 2, -2, -2);
    const int span = g.bottom() + 1 - g.top();
    for (int y = g.top(); y <= g.bottom() && span > 0; ++y) {
        const int i = (y - g.top()) * 63 / span;
        painter.setPen(QColor(255 - i / 3, 255 - i / 3, 255 - i / 5));
        painter.drawLine(g.left(), y, g.right(), y);
    }
}

QImage CRunWaitWnd::Background() const {
    // Before Create both sides are 0, and a null image cannot be painted on.
    QImage image(std::max(m_nWidth, 1), std::max(m_nHeight, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintBackground(painter);
    return image;
}

void CRunWaitWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintBackground(painter);
    // The pieces stepped so far stay on screen.
    for (const QRect& piece : m_pieces) painter.fillRect(piece, kBarGreen);
}
