#pragma once

// The information list window: every record of the information list in a
// table, a button that clears the list, a box that keeps the newest row in
// sight, and a box that, while the window is open, writes each new record
// to the day's log file "test/msg-<date>.log" beside the program. Both boxes
// keep their state from one opening to the next.

#include <QDialog>
#include <cstdio>
#include <optional>
#include <string>

#include "shell/InfoItemList.h"

class QCheckBox;
class QTableWidget;

class CDialogErrorInfo : public QDialog {
    Q_OBJECT

public:
    // The texts of the headings and rows come from the list's text file in
    // the store's language.
    explicit CDialogErrorInfo(QWidget* parent = nullptr, int language = -1);
    ~CDialogErrorInfo() override;

    QTableWidget* List() const { return m_pList; }
    QCheckBox* WriteLogBox() const { return m_pWriteLog; }
    QCheckBox* AutoScrollBox() const { return m_pAutoScroll; }
    const std::string& LogPath() const { return m_logPath; }

    // The list changed: rows again, and the record an Add appended (if any)
    // to the log. The record comes by value: by the time this runs on the
    // user-interface thread, newer records may stand behind it in the list.
    void OnInfoChanged(const std::optional<InfoItem>& added);
    void OnClearList();

    // The log line of a record.
    static std::string LogLine(const InfoItem& item);

    // Kept from one opening to the next.
    static bool s_autoScroll;
    static bool s_writeLog;

private:
    void UpdateRows();

    QTableWidget* m_pList;
    QCheckBox* m_pWriteLog;
    QCheckBox* m_pAutoScroll;
    std::FILE* m_pLog = nullptr;
    std::string m_logPath;
    int m_nListener = 0;
};
