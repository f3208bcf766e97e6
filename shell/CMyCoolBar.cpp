#include "shell/CMyCoolBar.h"

#include <QMainWindow>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>

#include "shell/COutlookBar.h"

namespace {

// Edge strip and border the docked bar keeps around its content.
constexpr int kEdgeAndBorder = 9;

struct SetupPaneSize {
    int paneId;
    int width;
};
// The print-setup panes' widths when docked at a side.
constexpr SetupPaneSize kSetupPaneSizes[] = {{20001, 189}, {20002, 180}, {20003, 430}};

}  // namespace

CMyCoolBar::CMyCoolBar(int windowId, int id, const QString& title, QWidget* parent)
    : QDockWidget(title, parent), m_nWindowId(windowId), m_nId(id) {
    setObjectName(QStringLiteral("CoolBar%1").arg(id));
    setMinimumSize(m_szMin);
    // Afloat the bar takes its floating size; docked, the size it keeps there.
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (floating) resize(m_szFloat);
    });
}

bool CMyCoolBar::CreatePane(QWidget* content) {
    if (!content) return false;
    m_pPane = content;
    for (const SetupPaneSize& pane : kSetupPaneSizes)
        if (pane.paneId == m_nId) {
            m_kind = kSetupPanes;
            m_szVert = QSize(pane.width, 200);
            SetScrolledContent(content);
            return true;
        }
    content->setParent(this);
    setWidget(content);
    const bool splitter = qobject_cast<QSplitter*>(content) != nullptr;
    const bool outlook = qobject_cast<COutlookBar*>(content) != nullptr;
    if (!splitter && !outlook) return true;
    const QSize size = splitter ? QSize(500, 200) : QSize(140, 200);
    m_kind = splitter ? kSplitter : kOutlookBar;
    m_szHorz = m_szVert = size;
    m_szFloat = splitter ? size + QSize(180, 80) : size + QSize(80, 180);
    m_szHorz.setHeight(size.height() + kEdgeAndBorder);
    m_szVert.setWidth(size.width() + kEdgeAndBorder);
    return true;
}

// A setup pane is taller than a small screen leaves beside the other bars:
// it scrolls there instead of making the window taller than the screen. Its
// width stays whole, with room for the scroll bar.
void CMyCoolBar::SetScrolledContent(QWidget* content) {
    if (!m_pScroll) {
        m_pScroll = new QScrollArea(this);
        m_pScroll->setFrameShape(QFrame::NoFrame);
        m_pScroll->setWidgetResizable(true);
        m_pScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(m_pScroll);
    }
    // The pane before may still be running the handler that replaces it: it
    // is let go here and deleted by whoever replaced it, never now.
    if (m_pScroll->widget()) m_pScroll->takeWidget();
    m_pScroll->setWidget(content);
    m_pScroll->setMinimumWidth(content->minimumSizeHint().width() +
                               m_pScroll->verticalScrollBar()->sizeHint().width());
}

Qt::DockWidgetArea CMyCoolBar::Area() const {
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    return window ? window->dockWidgetArea(const_cast<CMyCoolBar*>(this)) : Qt::NoDockWidgetArea;
}

QSize CMyCoolBar::sizeHint() const {
    if (isFloating()) return m_szFloat;
    switch (Area()) {
        case Qt::TopDockWidgetArea:
        case Qt::BottomDockWidgetArea:
            return QSize(QDockWidget::sizeHint().width(), m_szHorz.height());
        case Qt::LeftDockWidgetArea:
        case Qt::RightDockWidgetArea:
            return QSize(m_szVert.width(), QDockWidget::sizeHint().height());
        default:
            return QDockWidget::sizeHint();
    }
}

// A dragged edge changes the depth kept for where the bar sits (never below
// the minimum, which the window keeps by the minimum size).
void CMyCoolBar::resizeEvent(QResizeEvent* event) {
    QDockWidget::resizeEvent(event);
    if (!isVisible()) return;
    const QSize size = event->size();
    if (isFloating()) {
        m_szFloat = size;
        return;
    }
    switch (Area()) {
        case Qt::TopDockWidgetArea:
        case Qt::BottomDockWidgetArea:
            m_szHorz.setHeight(std::max(size.height(), m_szMin.height()));
            break;
        case Qt::LeftDockWidgetArea:
        case Qt::RightDockWidgetArea:
            m_szVert.setWidth(std::max(size.width(), m_szMin.width()));
            break;
        default:
            break;
    }
}
