#pragma once

// The production statistics page ("产量统计"): printed area per day, month
// or year from the history month files, the jobs behind a row (double-click)
// and today's output. A page of the print "Setup" sheet, or run alone as a
// modal dialog. Everything runs on the user-interface thread; the files are
// read afresh at each query, the list of files once, when the page is made.

#include <QDialog>
#include <functional>

#include "jobs/HistoryStatistics.h"
#include "platform/qt/PropertyPage.h"

class CGlobalParam;
class OutputChart;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class COutputDialog : public platform::qt::PropertyPage {
    Q_OBJECT

public:
    // The captions of the tables by number, as written in Chinese; the
    // language module gives them in the language in use.
    static const char* const kCaptions[12];

    // frame: true when the page belongs to the main frame's sheet.
    explicit COutputDialog(CGlobalParam* param, bool ownedByFrame, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    // Where the sheet's active page index goes on OK (the document's start page).
    void SetStartPageRecorder(std::function<void(int)> recorder) { m_record = std::move(recorder); }

    // Command 1344 "查询".
    void OnQuery();
    void ShowByDay();
    void ShowByMonth();
    void ShowByYear();
    // A double-click on a summary row; ignored for the header and the total.
    void OnSummaryDoubleClicked(int row);
    void ShowDetails(int year, int month, int day);
    // Command 1720 "返回".
    void OnBack();

    double TodayOutput() const { return m_dTodayOutput; }
    QString CaptionText(int index) const;

    // Runs the page alone as a modal dialog (frame command 32903).
    static int RunAlone(CGlobalParam* param, QWidget* parent);

protected:
    void CreateControls() override;

private:
    void ShowSummary(const HistoryStatistics::Summary& summary);
    void ShowSkipped(int skipped);
    int YearEntry() const;
    int MonthEntry() const;
    void SetupTables();

    CGlobalParam* m_pParam;
    bool m_bOwnedByFrame;
    HistoryStatistics m_history;
    std::function<void(int)> m_record;
    double m_dTodayOutput = 0;
    QString m_strTodayOutput;

    QComboBox* m_pMode = nullptr;
    QComboBox* m_pYear = nullptr;
    QComboBox* m_pMonth = nullptr;
    QLabel* m_pToday = nullptr;
    QLabel* m_pSkipped = nullptr;
    QPushButton* m_pQuery = nullptr;
    QPushButton* m_pBack = nullptr;
    QTableWidget* m_pSummary = nullptr;
    QTableWidget* m_pJobs = nullptr;
    OutputChart* m_pChart = nullptr;
};
