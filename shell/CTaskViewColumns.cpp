// The task list view's columns and rows: headings and widths, the texts of
// a task's row and their way back into the task, the row numbers and the
// selection of a row.

#include <QHeaderView>
#include <QResizeEvent>
#include <QTableWidget>
#include <algorithm>

#include "config/CGlobalParam.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "platform/qt/QtText.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "tasks/TaskTexts.h"
#include "ui/common/ModelListTexts.h"

using namespace TaskRows;

// Cells of the model's lists show their value in the language in use and
// keep the stored value beside it, which is what goes back into the task.
bool CTaskView::IsModelListColumn(int column) {
    return column == ColPrintType || column == ColSpeed || column == ColDirection;
}

namespace {

using platform::qt::Q;

// Cells of the model's lists keep their stored value beside the text shown.
constexpr int kStoredValueRole = Qt::UserRole;

}  // namespace

// ---- columns --------------------------------------------------------------

bool CTaskView::SetupColumns() {
    QStringList headers;
    for (const ColumnDef& def : kColumnDefs)
        headers << (def.headerId ? Q(TaskTexts::Text(def.headerId)) : QString());
    m_pGrid->setHorizontalHeaderLabels(headers);
    if (m_tasks.empty()) {
        m_choices = MakeChoices();
        if (m_pGrid->columnCount() == kColumns) SetupColWidth(0);
        return true;
    }
    if (m_pGrid->rowCount() != static_cast<int>(m_tasks.size())) return false;
    // A row's name is no text of the language: each keeps the one it was
    // given (a print-queue job's "RIP" with the number it came as).
    std::vector<std::string> names;
    for (size_t i = 0; i < m_tasks.size(); ++i) {
        ReadRowIntoTask(static_cast<int>(i));
        names.push_back(RowTexts(static_cast<int>(i))[ColName]);
    }
    m_choices = MakeChoices();
    m_bFilling = true;
    m_pGrid->setRowCount(0);
    m_bFilling = false;
    for (size_t i = 0; i < m_tasks.size(); ++i) {
        FillTaskRow(*m_tasks[i]);
        m_bFilling = true;
        SetCell(static_cast<int>(i), ColName, names[i]);
        m_bFilling = false;
    }
    RefreshAllRows();  // the size of all copies, as before the refill
    RenumberRows();
    if (m_pGrid->columnCount() == kColumns) SetupColWidth(0);
    return true;
}

bool CTaskView::SetupColWidth(int width) {
    if (m_pGrid->columnCount() != kColumns) {
        platform::MessageBox(platform::LoadStringRes(platform::text::kLayoutError));
        return false;
    }
    const int base = width > 0 ? width - 4 : m_pGrid->viewport()->width();
    const auto widths = ColumnWidths(base);
    // A column's share of the width, but never narrower than its heading or
    // its cells: the list scrolls sideways instead of cutting texts.
    m_pGrid->setColumnWidth(ColNumber, 40);
    for (int i = 1; i < kColumns; ++i) FitColumn(i, widths[i]);
    return true;
}

void CTaskView::FitColumn(int column, int share) {
    m_pGrid->resizeColumnToContents(column);
    m_pGrid->setColumnWidth(column, std::max(share, m_pGrid->columnWidth(column)));
}

void CTaskView::FitColumn(int column) {
    FitColumn(column, ColumnWidths(m_pGrid->viewport()->width())[column]);
}

// A cell the print thread rewrites ("Printing", the progress text) may be
// longer than the column was made for: the column grows to it, and never
// shrinks meanwhile, so that it does not jump.
void CTaskView::GrowColumnToContents(int column) {
    const int before = m_pGrid->columnWidth(column);
    m_pGrid->resizeColumnToContents(column);
    m_pGrid->setColumnWidth(column, std::max(before, m_pGrid->columnWidth(column)));
}

void CTaskView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SetupColWidth(event->size().width());
}

void CTaskView::UpdateSelectionMode() {
    bool single = true;
    if (m_pParam) single = m_pParam->PrinterSeries != "ZRN" && m_pParam->PrintVer != 4;
    m_pGrid->setSelectionMode(single ? QAbstractItemView::SingleSelection
                                     : QAbstractItemView::ExtendedSelection);
}

// ---- rows -------------------------------------------------------------------

void CTaskView::SetCell(int tableRow, int column, const std::string& text) {
    QTableWidgetItem* item = m_pGrid->item(tableRow, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setTextAlignment(Qt::AlignCenter);
        m_pGrid->setItem(tableRow, column, item);
    }
    if (!IsModelListColumn(column)) {
        item->setText(Q(text));
        return;
    }
    item->setText(ModelListTexts::Shown(text));
    item->setData(kStoredValueRole, Q(text));
}

void CTaskView::WriteRow(int tableRow, const Row& row) {
    m_bFilling = true;
    for (int c = 1; c < kColumns; ++c) SetCell(tableRow, c, row[c]);
    m_bFilling = false;
}

void CTaskView::FillTaskRow(TaskItem& task) {
    const int r = m_pGrid->rowCount();
    m_pGrid->insertRow(r);
    m_pGrid->setRowHeight(r, 30);
    if (!m_pParam) return;
    WriteRow(r, FillRow(task, *m_pParam, m_choices));
    SetCell(r, ColNumber, std::to_string(r + 1));
}

Row CTaskView::RowTexts(int index) const {
    Row row;
    for (int c = 0; c < kColumns; ++c) {
        const QTableWidgetItem* item = m_pGrid->item(index, c);
        if (!item) continue;
        const QVariant stored = item->data(kStoredValueRole);
        row[c] = (stored.isValid() ? stored.toString() : item->text()).toStdString();
    }
    return row;
}

bool CTaskView::ReadRowIntoTask(int index) {
    if (index == -1) index = m_nSelectedRow - 1;
    if (index < 0 || index >= static_cast<int>(m_tasks.size()) || !m_pParam) return false;
    std::lock_guard lock(m_mutex);
    ReadRowBack(*m_tasks[index], RowTexts(index), *m_pParam, m_choices);
    return true;
}

bool CTaskView::ChangeTask(TaskItem* task, const std::function<void(TaskItem&)>& change) {
    const int index = FindTaskRow(task) - 1;
    if (index < 0 || !m_pParam) return false;
    {
        std::lock_guard lock(m_mutex);
        change(*task);
    }
    // The settings' cells only: the status and the counts go on showing the
    // print.
    const Row row = FillRow(*task, *m_pParam, m_choices);
    m_bFilling = true;
    for (int c : {ColPrintType, ColSpeed, ColDirection, ColPass}) SetCell(index, c, row[c]);
    SetCell(index, ColSize, SizeText(AllCopiesSizeMm(*task, *m_pParam)));
    m_bFilling = false;
    return true;
}

void CTaskView::RefreshRow(int index) {
    if (index < 0 || index >= static_cast<int>(m_tasks.size()) || !m_pParam) return;
    ReadRowIntoTask(index);
    TaskItem& task = *m_tasks[index];
    if (!m_pParam->ResolutionList.empty() &&
        task.m_nResolutionIndex >= static_cast<int>(m_pParam->ResolutionList.size()))
        task.m_nResolutionIndex = static_cast<int>(m_pParam->ResolutionList.size()) - 1;
    ApplyPrintResolution(task, *m_pParam);
    m_bFilling = true;
    SetCell(index, ColSize, SizeText(AllCopiesSizeMm(task, *m_pParam)));
    SetCell(index, ColPrinted, std::to_string(task.m_nPrintedCount));
    m_bFilling = false;
}

void CTaskView::RefreshAllRows() {
    for (size_t i = 0; i < m_tasks.size(); ++i) RefreshRow(static_cast<int>(i));
}

void CTaskView::SelectRunningTask() {
    if (const int row = FindTaskRow(m_pRunningTask.load()); row > 0) SelectTaskRow(row);
}

void CTaskView::UpdateEditMode() {
    RestoreEditCell();
    m_bFilling = true;  // a change of flags is no edit
    for (int r = 0; r < m_pGrid->rowCount(); ++r)
        for (int c : {static_cast<int>(ColVertCopies), static_cast<int>(ColHoriCopies)})
            if (QTableWidgetItem* item = m_pGrid->item(r, c)) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    m_bFilling = false;
    UpdateSelectionMode();
    RefreshAllRows();
}

void CTaskView::RenumberRows() {
    m_bFilling = true;
    for (int r = 0; r < m_pGrid->rowCount(); ++r) SetCell(r, ColNumber, std::to_string(r + 1));
    m_bFilling = false;
    // Rows came or went: the columns hold what their cells now show.
    SetupColWidth(0);
}

int CTaskView::FindTaskRow(const TaskItem* task) const {
    std::lock_guard lock(m_mutex);
    for (int i = static_cast<int>(m_tasks.size()) - 1; i >= 0; --i)
        if (m_tasks[i].get() == task) return i + 1;
    return 0;
}

void CTaskView::SelectRow(int row) {
    if (row < 1 || row > static_cast<int>(m_tasks.size())) return;
    m_pGrid->clearSelection();
    m_pGrid->selectRow(row - 1);
}

void CTaskView::SelectTaskRow(int row) {
    if (row < 1 || row > static_cast<int>(m_tasks.size())) return;
    SelectRow(row);
    m_nSelectedRow = row;
    m_pSelectedTask = m_tasks[row - 1].get();
    if (m_pSelectedTask->m_bGroup && !LoadGroupMembers(m_pSelectedTask, false)) return;
}

int CTaskView::GetSelectedTaskIndex() {
    const auto ranges = m_pGrid->selectedRanges();
    if (ranges.isEmpty()) return -1;
    const QTableWidgetSelectionRange& range = ranges.first();
    const int index = range.topRow();
    if (index < 0 || index >= static_cast<int>(m_tasks.size())) return -1;
    if (range.leftColumn() > 1 || range.rightColumn() < 16) return -1;
    ReadRowIntoTask(index);
    m_pSelectedTask = m_tasks[index].get();
    return index;
}

void CTaskView::ShowTaskPreview(int row) {
    if (!m_pDocument) return;
    if (row >= 1 && row <= static_cast<int>(m_tasks.size())) {
        m_pDocument->LoadPreviewImage(m_tasks[row - 1]->m_strPreviewPath,
                                      m_pParam ? m_pParam->ShowWhitePreview : 0);
        return;
    }
    m_pGrid->setCurrentItem(nullptr);
    m_pGrid->clearSelection();
    m_pDocument->LoadPreviewImage("EraseBkgnd", 0);
}

int CTaskView::HasTaskFile(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    for (const auto& task : m_tasks)
        if (task->m_strRipPath == path) return 1;
    return 0;
}
