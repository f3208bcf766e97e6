/*
 * Shows the shared information list as a table and appends new records to a log file while the
 * window is open. A listener registered in the constructor posts each change to the window, where
 * OnInfoChanged rebuilds the rows and then writes the added record. The two box states are static,
 * so they outlive the window, while the log handle and the listener belong to one window and end
 * with it.
 */
#include "shell/CDialogErrorInfo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <ctime>

#include "config/CGlobalParam.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/QueuedCall.h"
#include "shell/InfoItemList.h"

bool CDialogErrorInfo::s_autoScroll = false;
bool CDialogErrorInfo::s_writeLog = false;

namespace {

int StoreLanguage() { return CGlobalParam::GetInstance()->Language; }

// tm_year counts from 1900 and tm_mon from 0, so month 0 prints as 01. The constructor calls this
// once, so a window left open past midnight keeps writing to the file it opened.
std::string Today() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

}  // namespace

CDialogErrorInfo::CDialogErrorInfo(QWidget* parent, int language)
    : QDialog(parent),
      m_pList(new QTableWidget(this)),
      m_pWriteLog(new QCheckBox(tr("记录Log"))),
      m_pAutoScroll(new QCheckBox(tr("自动滚屏"))) {
    setWindowTitle(tr("信息列表"));
    resize(720, 420);
    // A negative language, the default argument, selects the stored one.
    if (language < 0) language = StoreLanguage();
    const char* keys[] = {"", "generatetime", "infocode", "infounit", "infodata", "infodesc"};
    const int widths[] = {20, 120, 80, 100, 100, 260};
    m_pList->setColumnCount(6);
    QStringList headings;
    for (const char* key : keys)
        headings << (*key ? QString::fromStdString(LookupInfoText(key, language)) : QString());
    m_pList->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < 6; ++c) m_pList->setColumnWidth(c, widths[c]);
    m_pList->verticalHeader()->hide();
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setShowGrid(true);
    auto* clear = new QPushButton(tr("清空列表"));
    auto* close = new QPushButton(tr("取消"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pWriteLog);
    buttons->addWidget(m_pAutoScroll);
    buttons->addStretch();
    buttons->addWidget(clear);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pList);
    layout->addLayout(buttons);
    connect(clear, &QPushButton::clicked, this, &CDialogErrorInfo::OnClearList);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    UpdateRows();
    m_pAutoScroll->setChecked(s_autoScroll);
    m_pWriteLog->setChecked(s_writeLog);
    connect(m_pAutoScroll, &QCheckBox::toggled, this, [](bool on) { s_autoScroll = on; });
    connect(m_pWriteLog, &QCheckBox::toggled, this, [](bool on) { s_writeLog = on; });
    // Appends to the day's log; never truncated.
    m_logPath = platform::ProgramPath("test") + "/msg-" + Today() + ".log";
    m_pLog = std::fopen(m_logPath.c_str(), "ab");
    // Without a log file the box is hidden and the shared flag cleared, so later windows open with
    // logging off until it is ticked again.
    if (!m_pLog) {
        m_pWriteLog->hide();
        s_writeLog = false;
    }
    // The record is copied before posting, because the queued call runs after the listener has
    // returned and the pointer may no longer be good. A null pointer becomes an empty optional:
    // redraw, but log nothing.
    m_nListener = GetInfoItems().AddRecordListener([this](const InfoItem* added) {
        std::optional<InfoItem> record;
        if (added) record = *added;
        platform::qt::PostQueued(this,
                                 [this, record = std::move(record)] { OnInfoChanged(record); });
    });
}

CDialogErrorInfo::~CDialogErrorInfo() {
    // The listener captures this window, so it goes first, before the log is closed.
    GetInfoItems().RemoveListener(m_nListener);
    if (m_pLog) std::fclose(m_pLog);
}

// Unit 01, codes 02 and 03 and data FF at time T give "T --->010203  FF". code3 appears in the
// table only.
std::string CDialogErrorInfo::LogLine(const InfoItem& item) {
    return item.timeText + " --->" + item.unitCode + item.code1 + item.code2 + "  " + item.dataBytes + "\r\n";
}

void CDialogErrorInfo::UpdateRows() {
    // Works on its own copy, so the row count and the cells agree even if the list changes
    // meanwhile.
    const std::vector<InfoItem> items = GetInfoItems().Items();
    m_pList->setRowCount(static_cast<int>(items.size()));
    for (int r = 0; r < static_cast<int>(items.size()); ++r) {
        const InfoItem& item = items[r];
        const std::string texts[] = {"", item.timeText, item.code1 + " " + item.code2 + " " + item.code3,
                                     item.unitText, item.dataBytes, item.descText};
        for (int c = 0; c < 6; ++c) {
            auto* cell = new QTableWidgetItem(QString::fromStdString(texts[c]));
            cell->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the cell and deletes the one it replaces.
            m_pList->setItem(r, c, cell);
        }
    }
    if (s_autoScroll) m_pList->scrollToBottom();
}

void CDialogErrorInfo::OnInfoChanged(const std::optional<InfoItem>& added) {
    UpdateRows();
    if (!added || !s_writeLog || !m_pLog) return;
    const std::string line = LogLine(*added);
    std::fseek(m_pLog, 0, SEEK_END);
    std::fwrite(line.data(), 1, line.size(), m_pLog);
    // Flushed per record, so the line does not wait in the buffer until the window closes.
    std::fflush(m_pLog);
}

// Empties the shared list only; the table follows when the listener reports the change.
void CDialogErrorInfo::OnClearList() { ClearInfoItems(GetInfoItems()); }
