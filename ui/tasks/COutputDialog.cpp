/*
 * Shows the output history as a summary by day, month or year with a bar chart, and the single
 * jobs behind a summary row. The two combo boxes for year and month pass their entry numbers, not
 * their texts, to the history, and the result fills the summary table and the chart together. A
 * double-click on a summary row reads the date from its cell, fills the job table and shows it in
 * place of summary and chart, until OnBack empties it and swaps them back. CreateControls has to
 * run before OnInitDialog, which fills the widgets made there. The page works inside a property
 * sheet or alone in a dialog of its own.
 */
#include "ui/tasks/COutputDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "config/CGlobalParam.h"
#include "config/ValueHelpers.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/ShownValues.h"
#include "ui/tasks/OutputChart.h"

// Used by position: the summary headings take entries 0 to 2, its total row entry 3, and
// kJobCaptions picks the rest by number. Inserting a caption in the middle would shift them all.
const char* const COutputDialog::kCaptions[12] = {
    "序号", "日期", "产量", "合计", "文件名", "平方米", "%", "Pass", "方向", "分辨率", "起始时间", "结束时间",
};

namespace {

const QColor kTableBack(224, 240, 224);
const QColor kCellBack(255, 255, 224);

// Caption numbers for the job table, leaving out 2 and 3, which only the summary uses. The order
// must match the cells of a job row as ShowDetails copies them, and kJobWidths runs parallel to
// it.
constexpr int kJobCaptions[10] = {0, 1, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr int kJobWidths[10] = {40, 70, 120, 52, 50, 40, 50, 70, 100, 100};

// The table that receives the item through setItem owns it and deletes it when it is replaced or
// its row goes.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setBackground(kCellBack);
    return item;
}

void StyleTable(QTableWidget* table) {
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    QPalette palette = table->palette();
    palette.setColor(QPalette::Base, kTableBack);
    table->setPalette(palette);
}

}  // namespace

COutputDialog::COutputDialog(CGlobalParam* param, bool ownedByFrame, QWidget* parent)
    : PropertyPage(tr("产量统计"), parent), m_pParam(param), m_bOwnedByFrame(ownedByFrame) {}

QString COutputDialog::CaptionText(int index) const {
    // Translated at each use, because the static table holds only the source texts. The index must
    // be 0 to 11; it is not checked.
    return tr(kCaptions[index]);
}

void COutputDialog::CreateControls() {
    auto* top = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    m_pMode = new QComboBox(this);
    // The mode, year and month choose the statistics shown; nothing is stored.
    platform::qt::ShownValues::MarkNotStored(m_pMode);
    m_pMode->setObjectName("mode");
    m_pYear = new QComboBox(this);
    platform::qt::ShownValues::MarkNotStored(m_pYear);
    m_pYear->setObjectName("year");
    m_pYear->setEditable(true);
    m_pMonth = new QComboBox(this);
    platform::qt::ShownValues::MarkNotStored(m_pMonth);
    m_pMonth->setObjectName("month");
    m_pMonth->setEditable(true);
    m_pQuery = new QPushButton(tr("查询"), this);
    m_pQuery->setObjectName("query");
    m_pBack = new QPushButton(tr("返回"), this);
    m_pBack->setObjectName("back");
    choices->addWidget(m_pMode);
    choices->addWidget(m_pYear);
    choices->addWidget(new QLabel(tr("年"), this));
    choices->addWidget(m_pMonth);
    choices->addWidget(new QLabel(tr("月"), this));
    choices->addWidget(m_pQuery);
    choices->addWidget(m_pBack);
    choices->addStretch();
    top->addLayout(choices);

    auto* today = new QHBoxLayout;
    today->addWidget(new QLabel(tr("今日产量:"), this));
    m_pToday = new QLabel(this);
    m_pToday->setObjectName("today");
    today->addWidget(m_pToday);
    today->addWidget(new QLabel(tr("单位: 平方米"), this));
    today->addStretch();
    top->addLayout(today);

    auto* group = new QGroupBox(this);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->setContentsMargins(5, 10, 5, 5);
    m_pSummary = new QTableWidget(group);
    m_pSummary->setObjectName("summary");
    m_pJobs = new QTableWidget(group);
    m_pJobs->setObjectName("jobs");
    m_pChart = new OutputChart(group);
    m_pChart->setObjectName("chart");
    inGroup->addWidget(m_pSummary, 3);
    inGroup->addWidget(m_pJobs, 3);
    inGroup->addWidget(m_pChart, 2);
    top->addWidget(group, 1);
    m_pSkipped = new QLabel(this);
    m_pSkipped->setObjectName("skipped");
    top->addWidget(m_pSkipped);

    connect(m_pQuery, &QPushButton::clicked, this, &COutputDialog::OnQuery);
    connect(m_pBack, &QPushButton::clicked, this, &COutputDialog::OnBack);
    // Passes a 1-based row, as OnSummaryDoubleClicked counts the header as row 0.
    connect(m_pSummary, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { OnSummaryDoubleClicked(row + 1); });
}

bool COutputDialog::OnInitDialog() {
    for (const char* mode : {"按日", "按月", "按年"}) m_pMode->addItem(tr(mode));
    const QString all = tr("全部");
    m_pYear->addItem(all);
    // Entry 0 is "all" and entry n is the year 2000 + n, so 2024 is entry 24. For the months the
    // entry number is the month itself. Changing the first year would change what YearEntry()
    // means to the history.
    for (int year = 2001; year <= 2030; ++year) m_pYear->addItem(QString::number(year));
    m_pMonth->addItem(all);
    for (int month = 1; month <= 12; ++month) m_pMonth->addItem(QString::number(month));
    m_pMode->setCurrentIndex(0);
    m_pYear->setCurrentIndex(0);
    m_pMonth->setCurrentIndex(0);

    int skipped = 0;
    m_dTodayOutput = m_history.TodayOutput(HistoryTime::Now(), &skipped);
    m_strTodayOutput = QString::asprintf("%.2f", m_dTodayOutput);
    m_pToday->setText(m_strTodayOutput);
    SetupTables();
    // Nothing has been queried yet, so the line about skipped rows starts hidden.
    ShowSkipped(0);
    return true;
}

// To be called once only: it connects the sort handler, and a second connection would sort twice
// on each click, the second pass undoing the first one's direction.
void COutputDialog::SetupTables() {
    StyleTable(m_pSummary);
    m_pSummary->setColumnCount(4);
    m_pSummary->setHorizontalHeaderLabels({QString(), CaptionText(0), CaptionText(1), CaptionText(2)});
    const int numberWidth = QFontMetrics(font()).horizontalAdvance(QStringLiteral("序号")) + 20;
    const int widths[4] = {numberWidth, 60, 100, 120};
    for (int c = 0; c < 4; ++c) m_pSummary->setColumnWidth(c, widths[c]);
    m_pSummary->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pSummary->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pSummary->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 15);
    // Sorted by a header click, comparing cells as integers; the total stays last.
    connect(m_pSummary->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Leaves out the last row, the total, so it neither moves nor counts in the comparison.
        // With fewer than two rows left there is nothing to sort.
        const int rows = m_pSummary->rowCount() - 1;
        if (rows < 2) return;
        std::vector<std::vector<QString>> data(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 4; ++c) {
                auto* item = m_pSummary->item(r, c);
                data[static_cast<size_t>(r)].push_back(item ? item->text() : QString());
            }
        const auto key = [column](const std::vector<QString>& row) {
            // Only the text before the first space counts, so "12 x" sorts as 12. Text that is not
            // a whole number, or is empty, counts as 0.
            return row[static_cast<size_t>(column)].section(' ', 0, 0).toLongLong();
        };
        // The direction is taken from the rows as they stand, with no stored state. Keys 3, 1, 2
        // have 3 > 2 and become 1, 2, 3; on the next click 1 > 3 is false and they become 3, 2, 1.
        // Equal first and last keys sort downwards.
        const bool ascending = key(data.front()) > key(data.back());
        // Stable, so rows with equal keys keep the order they had before the click.
        std::stable_sort(data.begin(), data.end(), [&](const auto& a, const auto& b) {
            return ascending ? key(a) < key(b) : key(a) > key(b);
        });
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 4; ++c) m_pSummary->setItem(r, c, Cell(data[static_cast<size_t>(r)][static_cast<size_t>(c)]));
    });

    StyleTable(m_pJobs);
    m_pJobs->setColumnCount(10);
    QStringList headings;
    for (const int caption : kJobCaptions) headings << CaptionText(caption);
    m_pJobs->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < 10; ++c) m_pJobs->setColumnWidth(c, kJobWidths[c]);
    m_pJobs->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 15);
    m_pJobs->hide();
}

int COutputDialog::YearEntry() const {
    // A year typed by hand selects no entry: -1, the year 1999.
    const int entry = m_pYear->currentIndex();
    // The box is editable, so its text can differ from the entry last selected; comparing the two
    // tells a typed text from a chosen one.
    return m_pYear->currentText() == m_pYear->itemText(entry) ? entry : -1;
}

int COutputDialog::MonthEntry() const {
    const int entry = m_pMonth->currentIndex();
    // Works as YearEntry() does: 0 for all months, 1 to 12 for a month, -1 for a text that is not
    // the selected entry.
    return m_pMonth->currentText() == m_pMonth->itemText(entry) ? entry : -1;
}

void COutputDialog::OnQuery() {
    switch (m_pMode->currentIndex()) {
        case 1: ShowByMonth(); break;
        case 2: ShowByYear(); break;
        // Also takes the case of no selection (-1), which is then shown by day.
        default: ShowByDay(); break;
    }
}

void COutputDialog::ShowByDay() { ShowSummary(m_history.ByDay(YearEntry(), MonthEntry())); }
void COutputDialog::ShowByMonth() { ShowSummary(m_history.ByMonth(YearEntry(), MonthEntry())); }
void COutputDialog::ShowByYear() { ShowSummary(m_history.ByYear(YearEntry(), MonthEntry())); }

// Replaces the table's rows and the chart's bars in one pass, so both show the same query. Bars
// are made from the data rows only; the total would dwarf them. Sorting the table later leaves the
// bars in the order of the query.
void COutputDialog::ShowSummary(const HistoryStatistics::Summary& summary) {
    m_pSummary->setRowCount(0);
    std::vector<OutputChart::Bar> bars;
    for (const auto& row : summary.rows) {
        const int r = m_pSummary->rowCount();
        m_pSummary->insertRow(r);
        m_pSummary->setItem(r, 0, Cell(QString()));
        m_pSummary->setItem(r, 1, Cell(QString::fromStdString(row.number)));
        m_pSummary->setItem(r, 2, Cell(QString::fromStdString(row.date)));
        m_pSummary->setItem(r, 3, Cell(QString::fromStdString(row.area)));
        bars.push_back({QString::fromStdString(row.date), QString::fromStdString(row.area).toDouble()});
    }
    // Must be added after the data rows: both the sort handler and OnSummaryDoubleClicked take the
    // last row for the total.
    if (summary.hasTotal) {
        const int r = m_pSummary->rowCount();
        m_pSummary->insertRow(r);
        m_pSummary->setItem(r, 0, Cell(CaptionText(3)));
        m_pSummary->setItem(r, 1, Cell(QString()));
        m_pSummary->setItem(r, 2, Cell(QString::fromStdString(summary.totalCount)));
        m_pSummary->setItem(r, 3, Cell(QString::fromStdString(summary.totalArea)));
        m_pSummary->scrollToItem(m_pSummary->item(r, 0));
    }
    m_pChart->SetBars(std::move(bars));
    ShowSkipped(summary.skipped);
}

void COutputDialog::ShowSkipped(int skipped) {
    m_pSkipped->setText(skipped > 0 ? tr("历史文件中有 %1 行无法读取,已略过。").arg(skipped) : QString());
    m_pSkipped->setVisible(skipped > 0);
}

void COutputDialog::OnSummaryDoubleClicked(int row) {
    // Grid rows: 0 is the header, the last one the total.
    if (row <= 0 || row >= m_pSummary->rowCount()) return;
    // The date is read from the cell rather than looked up by row number, so it is still right
    // after the table has been sorted. A missing item gives an empty date.
    auto* dateItem = m_pSummary->item(row - 1, 2);
    int year = 0;
    int month = 0;
    int day = 0;
    HistoryStatistics::DateOfRow(dateItem ? dateItem->text().toStdString() : std::string(), year, month, day);
    ShowDetails(year, month, day);
    m_pSummary->hide();
    m_pChart->hide();
    m_pJobs->show();
}

// Appends to the job table without clearing it. That works because OnBack empties it, and the
// summary, from which this is reached, stays hidden until then.
void COutputDialog::ShowDetails(int year, int month, int day) {
    const auto jobs = m_history.Details(year, month, day);
    for (const auto& job : jobs.rows) {
        const int r = m_pJobs->rowCount();
        m_pJobs->insertRow(r);
        for (int c = 0; c < 10; ++c) m_pJobs->setItem(r, c, Cell(QString::fromStdString(job.cells[c])));
    }
    ShowSkipped(jobs.skipped);
}

void COutputDialog::OnBack() {
    // Emptied here so that the next double-click starts with a blank job table.
    m_pJobs->setRowCount(0);
    m_pJobs->hide();
    m_pSummary->show();
    m_pChart->show();
}

void COutputDialog::OnOK() {
    // Records the active page of the sheet, and only for a page owned by the frame; without a
    // callback or a parent sheet nothing is recorded.
    if (m_bOwnedByFrame && m_record && GetParentSheet()) m_record(GetParentSheet()->GetActiveIndex());
}

// Runs the page without a property sheet, in a modal dialog. The page is a child of the dialog on
// the stack, so it is destroyed when this returns and needs no delete.
int COutputDialog::RunAlone(CGlobalParam* param, QWidget* parent) {
    QDialog dialog(parent);
    auto* page = new COutputDialog(param, false, &dialog);
    dialog.setWindowTitle(page->Caption());
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(page);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // The Close button has the reject role, so pressing it ends exec() below.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // No sheet is there to do it, so the page is told to create itself before the dialog appears.
    page->EnsureCreated();
    dialog.resize(760, 560);
    return dialog.exec();
}
