/*
 * Paints the state line, the transient line and the newest information message from stored texts;
 * the setters only change a text and ask for a repaint. Layout is worked out anew at each paint:
 * StateFont picks the size, StateTextRect measures the text with it, and TransientTop places the
 * next line below. A listener on the shared information list triggers repaints from outside and is
 * registered for exactly the view's lifetime.
 */
#include "shell/CStateView.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "shell/CDialogErrorInfo.h"
#include "shell/InfoItemList.h"
#include "shell/MachineGate.h"

namespace {

// Texts are laid out on a field at least this wide and high, whatever the
// view's size.
constexpr int kLeastSide = 100;
constexpr int kStateTop = 30;
constexpr int kTransientTop = 55;
constexpr int kSideMargin = 4;
constexpr int kLineGap = 4;
// The state line grows to this many times the view's font, in steps, while
// it fits the width; a text too long even at the view's font wraps.
constexpr qreal kLargestState = 2.0;
constexpr qreal kStateStep = 0.125;
constexpr int kStateFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

const QColor kFieldColour(220, 220, 220);
const QColor kTransientColour(250, 0, 0);

// A font set in pixels reports a point size of -1, so its pixel size is scaled instead, and kept
// at 1 or more because Qt rejects 0.
QFont Scaled(QFont font, qreal factor) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * factor)));
    return font;
}

}  // namespace

QColor CStateView::StateColour(uint16_t textId) {
    // Each dark enough to read on the grey field (contrast 4.5:1 or more).
    switch (textId) {
        case TXT_READY:
            return {0, 100, 0};
        case TXT_PRINTING:
            return {0, 40, 170};
        case TXT_PAUSE:
            return {140, 70, 0};
        case TXT_FLASH:
            return {120, 0, 140};
        case TXT_OFFLINE:
            return {170, 0, 0};
        default:
            return {0, 0, 93};
    }
}

CStateView::CStateView(QWidget* parent) : QWidget(parent), m_pTransientTimer(new QTimer(this)) {
    setMinimumSize(120, 80);
    m_pTransientTimer->setSingleShot(true);
    // Qt's default coarse timer may be off by about 5 percent.
    m_pTransientTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pTransientTimer, &QTimer::timeout, this, [this] {
        m_transientText.clear();
        update();
    });
    m_logo.load(QString::fromStdString(platform::ProgramPath("logo.png")));
    // The queued call lets the list change on any thread, since the update itself then runs on the
    // view's own thread.
    m_nListener = GetInfoItems().AddListener([this] {
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
    });
}

// The listener holds a bare pointer to this view and must not outlive it.
CStateView::~CStateView() { GetInfoItems().RemoveListener(m_nListener); }

void CStateView::SetStateText(uint16_t textId) {
    m_nTextId = textId;
    m_stateText = QString::fromStdString(platform::LoadStringRes(textId));
    // The timer may still be running; its timeout then merely clears an empty text, and a new
    // transient text restarts it at the full time.
    m_transientText.clear();
    update();
}

void CStateView::ShowTransientText(const QString& text) {
    m_transientText = text;
    m_pTransientTimer->start(kTransientMs);
    update();
}

QString CStateView::InfoLine() const {
    InfoItemList& list = GetInfoItems();
    if (!list.newMessage) return {};
    const std::vector<InfoItem> items = list.Items();
    return items.empty() ? QString() : QString::fromStdString(items.back().descText);
}

QFont CStateView::StateFont() const {
    QFont base = font();
    base.setBold(true);
    const int room = std::max(width(), kLeastSide) - 2 * kSideMargin;
    // Tries 2.0, 1.875 and so on down to 1.125. In a view 150 wide the room is 142, so a text 80
    // wide at the base size fits at about 1.75, where it takes 140. The step is exact in binary,
    // so the loop ends cleanly at 1.0.
    for (qreal factor = kLargestState; factor > 1.0; factor -= kStateStep) {
        const QFont large = Scaled(base, factor);
        if (QFontMetrics(large).horizontalAdvance(m_stateText) <= room) return large;
    }
    return base;
}

QRect CStateView::StateTextRect() const {
    const QFontMetrics metrics(StateFont());
    const QRect room(kSideMargin, kStateTop, std::max(width(), kLeastSide) - 2 * kSideMargin,
                     std::max(height(), kLeastSide));
    // Must use the same flags and font as the drawing in paintEvent, or the wrapped height would
    // not match what is painted.
    const QRect used = metrics.boundingRect(room, kStateFlags, m_stateText);
    // An empty text still takes one line's height.
    return {room.left(), room.top(), room.width(), std::max(used.height(), metrics.height())};
}

int CStateView::TransientTop() const {
    return std::max(kTransientTop, StateTextRect().bottom() + 1 + kLineGap);
}

void CStateView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = std::max(width(), kLeastSide);
    const int h = std::max(height(), kLeastSide);
    painter.fillRect(rect(), kFieldColour);
    painter.setFont(StateFont());
    painter.setPen(StateColour(m_nTextId));
    painter.drawText(StateTextRect(), kStateFlags, m_stateText);
    // Back to the view's plain font, which the height of the transient line is measured with.
    painter.setFont(font());
    if (!m_transientText.isEmpty()) {
        painter.setPen(kTransientColour);
        painter.drawText(QRect(0, TransientTop(), w, painter.fontMetrics().height()),
                         Qt::AlignHCenter | Qt::AlignTop, m_transientText);
    }
    const QString line = InfoLine();
    if (!line.isEmpty()) {
        painter.setPen(kTransientColour);
        // The box ends 15 pixels above the bottom: at a height of 200 it spans 134 to 185, and
        // longer messages wrap within its width.
        painter.drawText(QRect(10, h - 66, w - 20, 51), Qt::AlignHCenter | Qt::TextWordWrap, line);
    }
    // The logo in the top-left corner, under the texts' margin.
    if (!m_logo.isNull() && m_logo.height() <= h - 20) painter.drawImage(4, 4, m_logo);
}

void CStateView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    connect(menu.addAction(tr("信息列表")), &QAction::triggered, this, &CStateView::OpenInfoList);
    menu.exec(event->globalPos());
}

void CStateView::OpenInfoList() {
    // exec runs its own event loop, so the state line and the transient timer keep working while
    // the window is open.
    CDialogErrorInfo dialog(this);
    dialog.exec();
}
