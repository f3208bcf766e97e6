/*
 * Paints the document's preview with the printed part hatched, then the ink bars and alarm texts,
 * and runs their blinking. The document's signals and two timers only call update(); paintEvent
 * then draws everything afresh from the current state. OnLevelTimer decides which bar labels are
 * visible and DrawInkBars obeys, while DrawInkBars sets the number of bars that the timer walks. A
 * low level found while painting can start a pause, which is queued to run after the paint. Attach
 * supplies the document, the settings and the frame's callbacks; without a document only the
 * background is drawn.
 */
#include "shell/CStelmarView.h"

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

#include "config/CGlobalParam.h"
#include "config/LookupFunctions.h"
#include "config/StoreLock.h"
#include "platform/MessageBox.h"
#include "platform/qt/QueuedCall.h"
#include "shell/CStelmarDoc.h"
#include "shell/FrameGlobals.h"
#include "shell/InkAlarmState.h"
#include "tasks/TaskTexts.h"

namespace {

// Has no alpha byte; QColor::fromRgb, used in paintEvent, ignores alpha and makes the colour
// opaque.
constexpr QRgb kBackground = 0xFAFAFA;
const QColor kAlarmColour(255, 0, 0);
constexpr uint16_t kPrintingTextId = 198;

// Red sits in the lowest byte, the reverse of QRgb: 0x0000FF gives pure red and 0xFF0000 pure
// blue.
QColor FromWindowsColour(uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace

CStelmarView::CStelmarView(QWidget* parent)
    : QWidget(parent), m_pLevelTimer(new QTimer(this)), m_pAccessoryTimer(new QTimer(this)) {
    setMinimumSize(200, 150);
    // Labels start visible; only a low level makes OnLevelTimer hide one.
    m_labelShown.fill(1);
    connect(m_pLevelTimer, &QTimer::timeout, this, &CStelmarView::OnLevelTimer);
    connect(m_pAccessoryTimer, &QTimer::timeout, this, &CStelmarView::OnAccessoryTimer);
    m_pLevelTimer->start(2000);
    m_pAccessoryTimer->start(2000);
    // The layer buttons do not exist for the first half second, which is why PlaceLayerButtons
    // tests both pointers. The delay also lets an Attach made meanwhile supply the stored layer
    // choice.
    QTimer::singleShot(500, this, &CStelmarView::RecreateLayerButtons);
}

void CStelmarView::Attach(CStelmarDoc* document, CGlobalParam* param, FrameHooks hooks) {
    m_pDocument = document;
    m_pParam = param;
    m_hooks = std::move(hooks);
    // Document changes only schedule a repaint. The document must not be null here, and passing
    // this as context ends the connections with the view.
    connect(document, &CStelmarDoc::PreviewChanged, this, [this] { update(); });
    connect(document, &CStelmarDoc::PrintProgressChanged, this, [this] { update(); });
    connect(document, &CStelmarDoc::InkLevelsChanged, this, [this] { update(); });
}

void CStelmarView::RecreateLayerButtons() {
    delete m_pColourButton;
    delete m_pWhiteButton;
    m_pColourButton = new QRadioButton(tr("彩色"), this);
    m_pWhiteButton = new QRadioButton(tr("白色"), this);
    // The group is a child of the colour button, so deleting that button on the next call removes
    // the group as well.
    auto* group = new QButtonGroup(m_pColourButton);
    group->addButton(m_pColourButton);
    group->addButton(m_pWhiteButton);
    const bool white = m_pParam && m_pParam->ShowWhitePreview != 0;
    m_pWhiteButton->setChecked(white);
    m_pColourButton->setChecked(!white);
    // The clicked signal comes from the operator, not from setChecked, so restoring the stored
    // choice above does not write it back. A slot of PreviewLayerChanged must not call this method
    // directly: it would delete the button whose click is still being handled.
    connect(m_pColourButton, &QRadioButton::clicked, this, [this] { ChooseLayer(false); });
    connect(m_pWhiteButton, &QRadioButton::clicked, this, [this] { ChooseLayer(true); });
    for (QRadioButton* button : {m_pColourButton, m_pWhiteButton}) button->setAutoFillBackground(true);
    PlaceLayerButtons();
    m_pColourButton->show();
    m_pWhiteButton->show();
}

void CStelmarView::ChooseLayer(bool white) {
    if (m_pParam) {
        // The guard lives only in this block, so the store is no longer locked from here when the
        // signal's slots run.
        const auto write = StoreLock::Write();
        m_pParam->ShowWhitePreview = white ? 1 : 0;
    }
    emit PreviewLayerChanged();
}

void CStelmarView::PlaceLayerButtons() {
    const QRect r = rect();
    // QRect's right() + 1 and bottom() + 1 are the view's true edges. In a view of 800 by 600 the
    // colour button sits at 710, 545 and the white one below it at 710, 570.
    if (m_pColourButton) m_pColourButton->setGeometry(r.right() + 1 - 90, r.bottom() + 1 - 55, 70, 20);
    if (m_pWhiteButton) m_pWhiteButton->setGeometry(r.right() + 1 - 90, r.bottom() + 1 - 30, 70, 20);
}

void CStelmarView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceLayerButtons();
}

void CStelmarView::DrawImage(QPainter& painter) {
    const QImage& image = m_pDocument->Image();
    const QRect client = rect();
    // Without a picture there is no frame or hatching either, just the document's reason, if it
    // has one.
    if (image.isNull()) {
        if (!m_pDocument->StatusText().isEmpty()) {
            painter.setPen(Qt::black);
            painter.drawText(client, Qt::AlignCenter | Qt::TextWordWrap, m_pDocument->StatusText());
        }
        return;
    }
    // A preview larger than the view is shown scaled down to fit it.
    QSize shown = image.size();
    if (shown.width() > client.width() || shown.height() > client.height())
        shown.scale(client.size(), Qt::KeepAspectRatio);
    const int x = std::max(0, (client.width() - shown.width()) / 2);
    const int y = std::max(0, (client.height() - shown.height()) / 2);
    painter.drawImage(x, y, ShownImage(image, shown));
    // The printed part, from the side the print starts at.
    const QRect frame(x + 3, y + 3, shown.width() - 11, shown.height() - 11);
    // Progress counts over the frame, not the picture: a picture shown 411 high has a frame of
    // 400, and 0.25 hatches 100 rows.
    const int printed = static_cast<int>(frame.height() * m_pDocument->PrintProgress());
    // The print runs from the top when both direction settings are zero or both are non-zero. If
    // only one is set, or no store is attached, the hatching grows from the bottom edge upwards.
    const bool fromTop = m_pParam && ((m_pParam->ForcePrintYDir == 0) == (m_pParam->PreviewDir == 0));
    QRect done(frame.left(), fromTop ? frame.top() : frame.bottom() + 1 - printed, frame.width(), printed);
    if (printed > 0) painter.fillRect(done, QBrush(QColor(0x80, 0x80, 0x80), Qt::DiagCrossPattern));
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
}

const QImage& CStelmarView::ShownImage(const QImage& image, QSize shown) {
    if (shown == image.size()) return image;
    // Every pixel shown is the mean of the pixels it covers: a halftoned
    // preview sampled pixel by pixel would show its screen's pattern, not its
    // tones. Made once per picture and size, so that a repaint only copies it.
    if (m_shownKey != image.cacheKey() || m_shown.size() != shown) {
        // The aspect ratio can be ignored because the caller has already fitted the size with the
        // ratio kept. The cache key changes with the picture's content, so a newly loaded preview
        // of the same size is scaled afresh.
        m_shown = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_shownKey = image.cacheKey();
    }
    return m_shown;
}

bool CStelmarView::DrawInkBars(QPainter& painter, bool pauseAllowed) {
    const auto& names = m_pParam->InkLevelValidList;
    const auto& bits = m_pParam->InkLevelBitList;
    // The two lists are read in parallel, so the shorter one sets the limit; 16 is the size of
    // m_labelShown.
    m_nBarsShown = static_cast<int>(std::min({names.size(), bits.size(), size_t{16}}));
    if (m_nBarsShown == 0) return false;
    const QFontMetrics metrics = painter.fontMetrics();
    // The width only grows, to fit the widest of the two sample labels in the painter's font.
    m_nBarWidth = std::max({m_nBarWidth, metrics.horizontalAdvance("LC"), metrics.horizontalAdvance("LM")});
    // Cleared on each pass and set again below by a low bar whose label is visible in this paint.
    g_lowInkShown = 0;
    const QRect client = rect();
    const auto& levels = m_pDocument->MainTankInkLevels();
    for (int i = 0; i < m_nBarsShown; ++i) {
        // With bars 20 wide and gaps of 6, the first bar starts at 6 and the second at 32.
        const QRect bar(client.left() + i * m_nBarWidth + (i + 1) * m_nBarGap,
                        client.bottom() + 1 - m_nBarHeight - m_nBarGap, m_nBarWidth, m_nBarHeight);
        const int index = bits[i];
        // A channel mapped outside the eight reported levels counts as not reported.
        int level = index >= 0 && index < 8 ? levels[index] : 205;
        QString label = QString::fromStdString(names[i]);
        // An error or a missing report is drawn as an empty bar with a red text in place of the
        // name. It must not be taken for empty ink, so it also rules out a pause for this bar and
        // those after it.
        if (level == 255 || level == 205) {
            label = level == 255 ? QStringLiteral("err") : QStringLiteral("...");
            level = 0;
            pauseAllowed = false;
        }
        // Height of the unfilled top part: at level 30 a bar 40 high leaves 40 * 70 / 100 = 28
        // rows empty and fills the lower 12.
        const int empty = bar.height() * (100 - level) / 100;
        painter.fillRect(bar.adjusted(0, empty, 0, 0), FromWindowsColour(ColorNameToRgb(names[i])));
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bar.adjusted(-1, -1, 0, 0));
        // A label blinked off skips the low-ink check as well; the pause then waits for a paint
        // that shows the label.
        if (!m_labelShown[i]) continue;
        QColor colour = Qt::white;
        if (level <= 5) {
            colour = kAlarmColour;
            g_lowInkShown = 1;
            if (pauseAllowed) {
                // The local flag stops a second low channel in this paint, and g_lowInkState stops
                // later paints, since paintEvent allows a pause only while it is 0.
                pauseAllowed = false;
                g_lowInkState = 1;
                g_printSeconds = 0.0;
                // The pause waits on the board and the box is modal: both
                // pump events, which must never happen inside a paint.
                platform::qt::PostQueued(this, [this, name = names[i]] { PauseForLowInk(name); });
            }
        }
        painter.setPen(colour);
        painter.drawText(QRect(bar.left() - 10, bar.top(), bar.width() + 20, bar.height()),
                         Qt::AlignHCenter | Qt::AlignBottom, label);
    }
    // The timer's first low tick sets the phase to 1, so this text appears from the second tick on
    // and then on every other one.
    if (m_nTankLowOn && m_nTankLowPhase == 0) {
        painter.setPen(kAlarmColour);
        painter.drawText(client.left() + m_nBarGap, client.bottom() + 1 - m_nBarHeight - m_nBarGap - 15,
                         QString::fromStdString(TaskTexts::Text(4193)));
    }
    return true;
}

void CStelmarView::PauseForLowInk(const std::string& channel) {
    // Pausing comes before the box, so the print does not go on while the box waits for an answer.
    if (m_hooks.pausePrint) m_hooks.pausePrint();
    platform::MessageBox(channel + TaskTexts::Text(62302), std::string(), platform::MB_ICONINFORMATION);
}

void CStelmarView::DrawAlarms(QPainter& painter) {
    painter.setPen(kAlarmColour);
    if (m_nPressRollerBlink == 1) painter.drawText(width() - 100, height() - 20, tr("压辊报警！"));
    if (m_nWaterFlowBlink == 1) painter.drawText(width() - 100, height() - 40, tr("水流报警！"));
    std::string text;
    if (InkAlarmState* alarms = GetInkAlarmState()) alarms->FormatText(text);
    // A text of a single character or none is treated as no alarm.
    if (text.size() > 1) {
        const QString shown = QString::fromStdString(text);
        painter.drawText(width() / 2 - painter.fontMetrics().horizontalAdvance(shown) / 2,
                         height() - 20, shown);
    }
}

void CStelmarView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(kBackground));
    if (!m_pDocument) return;
    DrawImage(painter);
    if (m_pParam && m_pParam->IfQueryMainTankInkLevel == 1) {
        const bool printing = m_hooks.stateTextId && m_hooks.stateTextId() == kPrintingTextId;
        // A pause needs a running print, the setting that asks for it, more than 6 seconds on the
        // print clock and no earlier low-ink pause still marked in g_lowInkState.
        const bool pauseAllowed = printing && m_pParam->lackInkStopPrint != 0 &&
                                  g_printSeconds.load() > 6.0 && g_lowInkState == 0;
        DrawInkBars(painter, pauseAllowed);
    }
    DrawAlarms(painter);
}

int CStelmarView::LevelTimerPeriod() const { return m_pLevelTimer->interval(); }

void CStelmarView::OnLevelTimer() {
    int period = 2000;
    const size_t bits = m_pParam ? m_pParam->InkLevelBitList.size() : 0;
    // The list may have become shorter since the last paint; the clamp keeps the index below
    // valid. Without a store the count becomes 0, so the loop never touches a null m_pParam.
    m_nBarsShown = std::min(m_nBarsShown, static_cast<int>(bits));
    bool low = false;
    if (m_pDocument) {
        const auto& levels = m_pDocument->MainTankInkLevels();
        for (int i = 0; i < m_nBarsShown; ++i) {
            const int index = m_pParam->InkLevelBitList[i];
            const int level = index >= 0 && index < 8 ? levels[index] : 205;
            // The codes 205 and 255 are above 10 as well, so their labels stay steady.
            if (level > 10) {
                m_labelShown[i] = 1;
                continue;
            }
            // The lowest channel sets the pace for all: levels 8 and 4 together give 500 ms, level
            // 8 alone 1000 ms.
            period = std::min(period, level <= 5 ? 500 : 1000);
            m_labelShown[i] = !m_labelShown[i];
            low = true;
        }
    }
    if (low) {
        m_nTankLowOn = 1;
        m_nTankLowPhase = !m_nTankLowPhase;
    } else {
        m_nTankLowOn = m_nTankLowPhase = 0;
        period = 2000;
    }
    m_pLevelTimer->start(period);
    update();
}

void CStelmarView::OnAccessoryTimer() {
    const bool roller = g_bPressRollerAlarm != 0;
    const bool water = g_bWaterFlowAlarm != 0;
    m_nPressRollerBlink = roller ? !m_nPressRollerBlink : 0;
    // While the roller text is on, the water text is forced on, which brings the two into step. If
    // the water alarm begins on a tick that hides the roller text, they differ for that tick and
    // agree from the next.
    m_nWaterFlowBlink = water ? (m_nPressRollerBlink == 1 ? 1 : !m_nWaterFlowBlink) : 0;
    m_pAccessoryTimer->start(roller || water ? 500 : 2000);
    update();
}

std::unique_ptr<QMenu> CStelmarView::ContextMenuAt(const QPoint& pos) {
    int strip = 100;
    // The alarm text is centred at the bottom, so the clickable strip reaches over it while a pump
    // or waste tank alarm stands: in a view 800 wide it grows from 100 to 500 pixels.
    if (InkAlarmState* alarms = GetInkAlarmState())
        if (alarms->AnyPumpOvertime() || alarms->wasteTankFull != 0) strip += width() / 2;
    if (pos.x() > strip || pos.y() < height() - 50) return nullptr;
    // The caller owns the menu. The view is its parent too, but deleting the menu first takes it
    // off the parent's list, so it is not freed twice.
    auto menu = std::make_unique<QMenu>(this);
    QAction* inkPath = menu->addAction(tr("墨路设置"));
    inkPath->setEnabled(static_cast<bool>(m_hooks.inkPathSetup));
    connect(inkPath, &QAction::triggered, this, &CStelmarView::OnInkPathSetup);
    return menu;
}

void CStelmarView::OnInkPathSetup() {
    if (m_hooks.inkPathSetup) m_hooks.inkPathSetup();
    update();  // the dialog may have changed which bars show
}

void CStelmarView::contextMenuEvent(QContextMenuEvent* event) {
    // exec returns only when the menu has closed, so the menu outlives its use and is freed right
    // after.
    if (std::unique_ptr<QMenu> menu = ContextMenuAt(event->pos())) menu->exec(event->globalPos());
}
