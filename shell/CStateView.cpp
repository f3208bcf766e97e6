#include "shell/CStateView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "shell/CDialogErrorInfo.h"
#include "shell/InfoItemList.h"

CStateView::CStateView(QWidget* parent) : QWidget(parent), m_pTransientTimer(new QTimer(this)) {
    setMinimumSize(120, 80);
    m_pTransientTimer->setSingleShot(true);
    m_pTransientTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pTransientTimer, &QTimer::timeout, this, [this] {
        m_transientText.clear();
        update();
    });
    m_logo.load(QString::fromStdString(platform::ProgramPath("logo.png")));
    m_nListener = GetInfoItems().AddListener([this] {
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
    });
}

CStateView::~CStateView() { GetInfoItems().RemoveListener(m_nListener); }

void CStateView::SetStateText(uint16_t textId) {
    m_nTextId = textId;
    m_stateText = QString::fromStdString(platform::LoadStringRes(textId));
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

void CStateView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = std::max(width(), 100);
    const int h = std::max(height(), 100);
    painter.fillRect(rect(), QColor(220, 220, 220));
    const QFontMetrics metrics = painter.fontMetrics();
    auto centred = [&](const QString& text, int top, const QColor& colour) {
        painter.setPen(colour);
        painter.drawText(QRect(0, top, w, metrics.height()), Qt::AlignHCenter | Qt::AlignTop, text);
    };
    centred(m_stateText, 30, QColor(0, 0, 93));
    if (!m_transientText.isEmpty()) centred(m_transientText, 55, QColor(250, 0, 0));
    const QString line = InfoLine();
    if (!line.isEmpty()) {
        painter.setPen(QColor(250, 0, 0));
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
    CDialogErrorInfo dialog(this);
    dialog.exec();
}
