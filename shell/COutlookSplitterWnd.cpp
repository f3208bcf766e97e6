/*
 * Paints the splitter's frame and handles itself, with three colours taken from the palette once,
 * at construction. QSplitter calls createHandle as panes are added, and each handle gets its own
 * copy of the face colour.
 */
#include "shell/COutlookSplitterWnd.h"

#include <QPainter>
#include <QSplitterHandle>

namespace {

// The bar between the panes: the face colour only.
class FlatHandle : public QSplitterHandle {
public:
    FlatHandle(Qt::Orientation orientation, QSplitter* parent, QColor face)
        : QSplitterHandle(orientation, parent), m_face(face) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), m_face);
    }

private:
    QColor m_face;
};

}  // namespace

COutlookSplitterWnd::COutlookSplitterWnd(QWidget* parent)
    : QSplitter(Qt::Horizontal, parent),
      m_highlight(palette().color(QPalette::Light)),
      m_shadow(palette().color(QPalette::Dark)),
      m_face(palette().color(QPalette::Button)) {
    // Room for the two-pixel border.
    setContentsMargins(2, 2, 2, 2);
    // Dragging the handle stops at a pane's minimum size instead of folding the pane away.
    setChildrenCollapsible(false);
}

QSplitterHandle* COutlookSplitterWnd::createHandle() { return new FlatHandle(orientation(), this, m_face); }

void COutlookSplitterWnd::paintEvent(QPaintEvent* event) {
    QSplitter::paintEvent(event);
    QPainter painter(this);
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's size, hence the
    // shrinking: at width 100 the border falls on columns 0 and 99.
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    painter.setPen(m_face);
    painter.drawRect(outer);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.setPen(m_shadow);
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(m_highlight);
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
}
