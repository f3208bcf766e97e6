#include "shell/CStateView.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "platform/StringTable.h"
#include "shell/InfoItemList.h"

CStateView::CStateView(QWidget* parent)
    : QWidget(parent),
      m_pStateLine(new QLabel(this)),
      m_pTransientLine(new QLabel(this)),
      m_pInfoList(new QListWidget(this)),
      m_pTransientTimer(new QTimer(this)) {
    QFont big = m_pStateLine->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    m_pStateLine->setFont(big);
    m_pTransientLine->setStyleSheet("color: red;");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pStateLine);
    layout->addWidget(m_pTransientLine);
    layout->addWidget(m_pInfoList, 1);
    m_pTransientTimer->setSingleShot(true);
    connect(m_pTransientTimer, &QTimer::timeout, m_pTransientLine, &QLabel::clear);
}

void CStateView::SetStateText(uint16_t textId) {
    m_nTextId = textId;
    m_pStateLine->setText(QString::fromStdString(platform::LoadStringRes(textId)));
    update();
}

QString CStateView::StateText() const { return m_pStateLine->text(); }

void CStateView::ShowTransientText(const QString& text) {
    m_pTransientLine->setText(text);
    m_pTransientTimer->start(kTransientMs);
}

QString CStateView::TransientText() const { return m_pTransientLine->text(); }

void CStateView::RefreshInfoItems() {
    m_pInfoList->clear();
    for (const InfoItem& item : GetInfoItems().Items()) {
        char line[64];
        std::snprintf(line, sizeof line, "%02X %02X %02X %02X %02X %02X %02X %02X", item.message[0],
                      item.message[1], item.message[2], item.message[3], item.message[4],
                      item.message[5], item.message[6], item.message[7]);
        m_pInfoList->addItem(QString::fromLatin1(line));
    }
    m_pInfoList->scrollToBottom();
}
