/*
 * Shows the members of one group task in a grid and carries every edit back into those same
 * TaskItem objects. ShowTask takes the member pointers from the host and fills the grid; m_members
 * and the grid rows then run in the same order, row r standing for m_members[r - 1]. A click
 * closes the combo box left open, reads the whole grid back, writes the group file and only then
 * opens the cell clicked for editing. A choice in a combo box and a move up or down also end in a
 * saved group file. A timer refreshes the printed counts meanwhile, so the pointers must stay
 * valid until the next ShowTask.
 */
#include "ui/tasks/CMultipleTaskDlg.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "platform/qt/QtText.h"
#include "tasks/PrintModeChoice.h"
#include "tasks/TaskRows.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/DialogKeyForwarder.h"
#include "ui/common/ModelListTexts.h"
#include "ui/common/PrintModeList.h"
#include "ui/tasks/MultipleTaskHost.h"

namespace {

// The headers of columns 1..10 (string ids) and their shares of the width.
struct GridColumn {
    int heading;
    double share;
};
// Entry i - 1 belongs to grid column i; column 0, the row number, has no entry. The shares add up
// to 1.45, so the columns together are wider than the window and the grid scrolls sideways.
constexpr GridColumn kGridColumns[10] = {
    {157, 0.22}, {159, 0.08}, {163, 0.15}, {224, 0.15}, {160, 0.25},
    {186, 0.12}, {168, 0.12}, {173, 0.12}, {18, 0.12},  {62031, 0.12},
};
constexpr int kFixedWidth = 50;
constexpr int kHeaderHeight = 30;

// An index out of range falls back to the first entry. The static empty string gives an empty list
// something to refer to, since a reference to a local would dangle. The result refers into the
// list, so it lasts only as long as the list stays unchanged.
const std::string& EntryOrFirst(const std::vector<std::string>& list, int index) {
    static const std::string none;
    if (list.empty()) return none;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : list.front();
}

using platform::qt::Q;

// Index of the first (or last) list entry shown as the text; -1 when none.
int IndexOf(const std::vector<std::string>& list, const QString& text, bool last) {
    return ModelListTexts::IndexOfShown(list, text, last);
}

}  // namespace

CMultipleTaskDlg::CMultipleTaskDlg(DialogFrame* frame, MultipleTaskHost* host, CGlobalParam* param, QWidget* parent)
    : QDialog(parent), m_pFrame(frame), m_pHost(host), m_pParam(param) {
    setWindowTitle(tr("列表任务"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_pGrid = new QTableWidget(this);
    m_pGrid->setObjectName("members");
    m_pGrid->setColumnCount(kColumns);
    m_pGrid->verticalHeader()->hide();
    m_pGrid->verticalHeader()->setDefaultSectionSize(kHeaderHeight);
    m_pGrid->horizontalHeader()->setFixedHeight(kHeaderHeight);
    m_pGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting would break the match between row r and m_members[r - 1], on which every read and
    // write of the grid rests.
    m_pGrid->setSortingEnabled(false);
    layout->addWidget(m_pGrid, 1);
    auto* buttons = new QHBoxLayout;
    m_pUp = new QPushButton(tr("上移"), this);
    m_pUp->setObjectName("up");
    m_pDown = new QPushButton(tr("下移"), this);
    m_pDown->setObjectName("down");
    m_pSave = new QPushButton(tr("保存"), this);
    m_pSave->setObjectName("save");
    for (QPushButton* b : {m_pUp, m_pDown, m_pSave}) {
        // In a dialog an auto-default button is pressed by Enter, so Enter meant for a cell could
        // otherwise move a member or start the preview.
        b->setAutoDefault(false);
        b->setFixedSize(75, 23);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(m_pUp, &QPushButton::clicked, this, &CMultipleTaskDlg::OnMoveUp);
    connect(m_pDown, &QPushButton::clicked, this, &CMultipleTaskDlg::OnMoveDown);
    connect(m_pSave, &QPushButton::clicked, this, &CMultipleTaskDlg::OnSave);
    // Qt counts rows from 0 without the header; the methods here count from 1.
    connect(m_pGrid, &QTableWidget::cellClicked, this, [this](int r, int c) { OnGridClick(r + 1, c); });
    // Typed copies are read back at the next click or choice.
    m_pTimer = new QTimer(this);
    // Single shot, because OnTimer starts it again itself: the first refresh comes after 200 ms,
    // later ones 2000 ms after the one before has finished.
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &CMultipleTaskDlg::OnTimer);
    m_pTimer->start(200);
    // The frame's print keys while the window has the focus.
    const std::pair<int, void (DialogFrame::*)()> keys[] = {
        {Qt::Key_P, &DialogFrame::OnPrintStart}, {Qt::Key_C, &DialogFrame::OnPrintCancel},
        {Qt::Key_R, &DialogFrame::OnPrintReset}, {Qt::Key_B, &DialogFrame::OnCleanReturn},
        {Qt::Key_L, &DialogFrame::OnFlashSpray},
    };
    for (const auto& [key, command] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), this);
        connect(shortcut, &QShortcut::activated, this, [this, command] {
            if (m_pFrame) (m_pFrame->*command)();
        });
    }
    if (frame) new DialogKeyForwarder(this, frame);  // the window owns it
    SetupHeaders();
    // 0 stands for "use the dialog's own width".
    SetupColWidth(0);
}

void CMultipleTaskDlg::OnInitDialog() {
    m_pUp->setEnabled(false);
    m_pDown->setEnabled(false);
}

void CMultipleTaskDlg::SetupHeaders() {
    // The empty first heading is for column 0, so the others line up with columns 1 to 10.
    QStringList headings{QString()};
    for (const GridColumn& c : kGridColumns) headings << Q(platform::LoadStringRes(c.heading));
    m_pGrid->setHorizontalHeaderLabels(headings);
}

// Refuses a grid with more columns than kColumns, because kGridColumns has no share for them.
// Otherwise each share is taken of what the number column leaves. For width 1000 the base is 1000
// - 50 - 4 = 946, and column 1 gets 0.22 * 946 = 208 pixels after truncation.
bool CMultipleTaskDlg::SetupColWidth(int width) {
    if (m_pGrid->columnCount() > kColumns) {
        platform::MessageBox(platform::LoadStringRes(platform::text::kLayoutError));
        return false;
    }
    const int base = width == 0 ? this->width() - kFixedWidth : width - kFixedWidth - 4;
    m_pGrid->setColumnWidth(0, kFixedWidth);
    for (int i = 1; i < kColumns; ++i) {
        // In a very narrow window the base can be small or negative; the floor of 10 pixels keeps
        // each column visible.
        m_pGrid->setColumnWidth(i, std::max(10, static_cast<int>(base * kGridColumns[i - 1].share)));
    }
    return true;
}

// Besides returning the text, this stores the print resolution in the member, so even a mere
// redraw of a row updates m_nPrintXDpi and m_nPrintYDpi. Width comes from dots over the X
// resolution, height from rows over the real row pitch of the printer.
QString CMultipleTaskDlg::CopySize(TaskItem& m, const CGlobalParam& p, bool precise) {
    const std::string& entry = EntryOrFirst(p.ResolutionList, m.m_nResolutionIndex);
    const auto star = entry.find('*');
    // An entry "720*1440" gives X 720 and Y 1440. Without a star the whole entry is read as X and
    // Y becomes 0; an empty entry gives 0 for both.
    m.m_nPrintXDpi = std::atoi(entry.substr(0, star).c_str());
    m.m_nPrintYDpi = star == std::string::npos ? 0 : std::atoi(entry.substr(star + 1).c_str());
    // A member its mode does not print shows its own size, as the task list
    // shows a task's.
    if (PrintModeChoice::FitOf(p, m) != PrintModeChoice::TaskFit::Prints)
        return QString::fromStdString(TaskRows::SizeText(TaskRows::CopySizeMm(m, p)));
    int height = 0;
    if (p.PrinterResolution > 0) {
        // Rounds the Y resolution to a whole multiple of the nominal printer resolution, then
        // applies that multiple to the real one. With Y 720 and a nominal 360, trunc(2.0 + 0.5) =
        // 2, so the pitch is twice RealPrinterResolution. With Y 100 the multiple is trunc(0.78) =
        // 0, and the height stays 0 instead of being divided by zero.
        const double rowsPerInch =
            std::trunc(static_cast<double>(m.m_nPrintYDpi) / p.PrinterResolution + 0.5) * p.RealPrinterResolution;
        if (rowsPerInch > 0) height = static_cast<int>(TaskRows::WholeMm(m.m_nRows / rowsPerInch * 25.4));
    }
    double xd = m.m_nPrintXDpi;
    if (precise) {
        // 362 and 725 are whole-number forms of fractional resolutions, so the exact value is put
        // back before dividing. At 7257 dots, 725 would give 254.2 mm and 725.7143 gives 254.0 mm.
        xd = m.m_nPrintXDpi == 362 ? 362.8571 : m.m_nPrintXDpi == 725 ? 725.7143 : m.m_nPrintXDpi + 0.0000001;
    }
    // A resolution without dots per inch gives no width rather than a division by zero.
    const int width = xd > 0 ? static_cast<int>(TaskRows::WholeMm(m.m_nWidthDots / xd * 25.4)) : 0;
    return QString::asprintf("%d * %d", width, height);
}

QString CMultipleTaskDlg::Cell(int row, int column) const {
    // An open combo box wins over the item beneath it, whose text is still the old one until
    // ClearComboCell copies the choice down.
    if (auto* combo = qobject_cast<QComboBox*>(m_pGrid->cellWidget(row - 1, column))) return combo->currentText();
    const QTableWidgetItem* item = m_pGrid->item(row - 1, column);
    return item ? item->text() : QString();
}

void CMultipleTaskDlg::SetCell(int row, int column, const QString& text) {
    QTableWidgetItem* item = m_pGrid->item(row - 1, column);
    if (!item) {
        item = new QTableWidgetItem;
        // A new cell starts read-only. An existing one keeps its flags, so writing text does not
        // close a cell that OnGridClick has made editable.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_pGrid->setItem(row - 1, column, item);
    }
    item->setText(text);
}

// Fills columns 1 to 9 from the member. Column 0 belongs to NumberRows and follows the position,
// not the member, so Move need not renumber; column 10 is left to OnTimer.
void CMultipleTaskDlg::FillRow(int row, TaskItem& m, bool preciseSize) {
    const CGlobalParam& p = *m_pParam;
    // Either kind of slash ends the folder part: "D:\jobs\a.prt" shows as "a.prt", and a path
    // without slashes is shown whole.
    const auto slash = m.m_strRipPath.find_last_of("\\/");
    SetCell(row, 1, Q(slash == std::string::npos ? m.m_strRipPath : m.m_strRipPath.substr(slash + 1)));
    SetCell(row, 2, QString::number(m.m_nPlanes));
    SetCell(row, 3, CopySize(m, p, preciseSize));
    SetCell(row, 4, QString::asprintf("%d * %d", m.m_nFileXDpi, m.m_nFileYDpi));
    SetCell(row, 5, ModelListTexts::Shown(EntryOrFirst(p.PrintTypeDisplayList, m.m_nPrintTypeIndex)));
    SetCell(row, 6, ModelListTexts::Shown(EntryOrFirst(p.SpeedDisplayList, m.m_nSpeedIndex)));
    SetCell(row, 7, ModelListTexts::Shown(EntryOrFirst(p.DirectionList, m.m_nDirectionIndex)));
    SetCell(row, 8, QString::number(m.m_nMemberCopies));
    SetCell(row, 9, QString::number(m.m_nHoriCopies));
}

void CMultipleTaskDlg::NumberRows() {
    for (int r = 1; r <= MemberCount(); ++r) SetCell(r, 0, QString::number(r));
}

bool CMultipleTaskDlg::GroupIsRunning() const {
    return m_pGroup && m_pHost && m_pHost->RunningTask() == m_pGroup;
}

void CMultipleTaskDlg::ShowTask(TaskItem* task) {
    // Must come before the rows and members go, because it still reads the combo box's cell and
    // compares its row with MemberCount().
    ClearComboCell();
    m_nSelRow = -1;
    m_nSelColumn = -1;
    for (QPushButton* b : {m_pUp, m_pDown, m_pSave}) b->setEnabled(false);
    m_pGrid->setRowCount(0);
    m_members.clear();
    m_pGroup = nullptr;
    // No task, a task that is not a group, or no host leaves an empty grid with all three buttons
    // off and m_pGroup null.
    if (!task || !task->m_bGroup || !m_pHost) {
        m_pGrid->viewport()->update();
        return;
    }
    // GroupIsRunning() cannot be asked yet, as m_pGroup is set only further down; hence the direct
    // comparison with task.
    m_pSave->setEnabled(m_pHost->CompositeAllowed() && m_pHost->RunningTask() != task);
    m_pHost->ReadRowIntoTask(task);
    m_pGroup = task;
    for (TaskItem* member : m_pHost->Members()) {
        // The window keeps bare pointers and never deletes them; edits therefore act on the host's
        // own members.
        m_members.push_back(member);
        m_pGrid->insertRow(m_pGrid->rowCount());
        // After the insertion rowCount() is the 1-based number of the new last row, which is what
        // FillRow expects.
        FillRow(m_pGrid->rowCount(), *member);
    }
    NumberRows();
    m_pGrid->viewport()->update();
}

void CMultipleTaskDlg::OnTimer() {
    for (int r = 1; r <= MemberCount(); ++r) {
        SetCell(r, 10, QString::number(m_members[static_cast<size_t>(r - 1)]->m_nPrintedCount));
    }
    m_pGrid->viewport()->update();
    m_pTimer->start(2000);
}

// Takes speed, direction and both copy counts from the grid. The print type is not read back,
// since OnCellChoice alone sets it along with the values that depend on it. A text found in no
// list leaves the member's index as it was.
void CMultipleTaskDlg::ReadAllRows() {
    const CGlobalParam& p = *m_pParam;
    // Collected over all the rows, so that several bad entries give one message box, not one each.
    std::string faults;
    for (int r = 1; r <= MemberCount(); ++r) {
        TaskItem& m = *m_members[static_cast<size_t>(r - 1)];
        m.m_bSaved = 1;
        if (const int speed = IndexOf(p.SpeedDisplayList, Cell(r, 6), false); speed >= 0) m.m_nSpeedIndex = speed;
        if (!p.DirectionList.empty()) {
            if (const int dir = IndexOf(p.DirectionList, Cell(r, 7), false); dir >= 0) m.m_nDirectionIndex = dir;
        }
        TakeCopies(r, 8, m.m_nMemberCopies, faults);
        TakeCopies(r, 9, m.m_nHoriCopies, faults);
    }
    if (!faults.empty()) platform::MessageBox(faults, std::string(), platform::MB_ICONWARNING);
}

void CMultipleTaskDlg::TakeCopies(int row, int column, int32_t& copies, std::string& faults) {
    const std::string text = Cell(row, column).toStdString();
    // Column 8 takes its heading from kGridColumns[7], the same one shown above the cell, so the
    // message names the column as the operator sees it.
    const std::string heading = platform::LoadStringRes(kGridColumns[column - 1].heading);
    const std::string fault = TaskRows::TypedCopiesFault(heading, text, copies);
    if (fault.empty()) {
        copies = TaskRows::IntOf(text);
        return;
    }
    // The cell shows the member's own copies again, so what is shown is what prints.
    SetCell(row, column, QString::number(copies));
    faults += fault + "\n";
}

void CMultipleTaskDlg::SaveMembers() {
    // With no members there is no group on show, and m_pGroup may be null.
    if (m_members.empty()) return;
    ReadAllRows();
    if (m_pHost) m_pHost->SaveGroupFile(m_pGroup);
}

void CMultipleTaskDlg::ClearComboCell() {
    // -1 means that no combo box is open, so calling this twice does no harm. The text has to be
    // read before the widget is removed, because Cell() finds the choice in the widget.
    if (m_nComboRow < 1) return;
    // The choice stays as the cell's text.
    const QString text = Cell(m_nComboRow, m_nComboColumn);
    m_pGrid->removeCellWidget(m_nComboRow - 1, m_nComboColumn);
    if (m_nComboRow <= MemberCount()) SetCell(m_nComboRow, m_nComboColumn, text);
    m_nComboRow = -1;
    m_nComboColumn = -1;
}

void CMultipleTaskDlg::ClearSelection() {
    m_pGrid->clearSelection();
    m_pGrid->setCurrentCell(-1, -1);
    m_nSelRow = -1;
    m_nSelColumn = -1;
    m_pUp->setEnabled(false);
    m_pDown->setEnabled(false);
}

void CMultipleTaskDlg::UpdateMoveButtons() {
    // With three members, row 1 allows only down, row 2 both and row 3 only up. With no selection
    // (-1) both are off.
    m_pUp->setEnabled(m_nSelRow > 1);
    m_pDown->setEnabled(m_nSelRow >= 1 && m_nSelRow < MemberCount());
}

QStringList CMultipleTaskDlg::ListFor(int column) const {
    // Print modes: only those the heads lay, which Print can print in.
    if (column == 5) return PrintModeList::ShownNames(*m_pParam);
    return ModelListTexts::Shown(column == 6 ? m_pParam->SpeedDisplayList : m_pParam->DirectionList);
}

bool CMultipleTaskDlg::CellEditable(int row, int column) const {
    const QTableWidgetItem* item = m_pGrid->item(row - 1, column);
    return item && (item->flags() & Qt::ItemIsEditable);
}

// The order matters: closing the old combo box first turns its choice into cell text, and
// SaveMembers then reads that text and any typed copies before the new cell opens. A click outside
// the member rows, or on the number column, drops the selection and brings back the preview of the
// selected task.
void CMultipleTaskDlg::OnGridClick(int row, int column) {
    ClearComboCell();
    SaveMembers();
    if (row < 1 || row > MemberCount() || column < 1 || column > 10) {
        if (m_pHost) m_pHost->ShowSelectedTaskPreview();
        ClearSelection();
    } else {
        if (m_pHost) m_pHost->ShowMemberPreview(*m_members[static_cast<size_t>(row - 1)]);
        m_nSelRow = row;
        m_nSelColumn = column;
        UpdateMoveButtons();
        // Only the cell clicked may be edited, and only where its column allows.
        for (int r = 1; r <= MemberCount(); ++r)
            for (int c = 1; c < kColumns; ++c)
                if (auto* item = m_pGrid->item(r - 1, c)) item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        const bool typed = column == 8 || (column == 9 && m_pParam->PrinterSeries == "ZRN");
        if (column >= 5 && column <= 7) {
            auto* combo = new QComboBox;
            combo->setObjectName("cellCombo");
            combo->addItems(ListFor(column));
            combo->setCurrentIndex(combo->findText(Cell(row, column)));
            // The grid takes ownership of the combo box; m_nComboRow and m_nComboColumn are what
            // ClearComboCell needs to find it again.
            m_pGrid->setCellWidget(row - 1, column, combo);
            m_nComboRow = row;
            m_nComboColumn = column;
            // activated comes only from the operator's own choice, not from setCurrentIndex above.
            // The captured row stays right because Move closes the combo box before it swaps rows.
            connect(combo, &QComboBox::activated, this, [this, row, column, combo] {
                OnCellChoice(row, column, combo->currentText());
            });
        } else if (typed) {
            auto* item = m_pGrid->item(row - 1, column);
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            // Edit triggers hold for the whole grid, so it is the flag on this one item that
            // limits typing to the cell clicked.
            m_pGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
        } else {
            m_pGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        }
    }
    // Comes last so that it overrides what UpdateMoveButtons has just enabled: a running group can
    // be looked at but not reordered.
    if (GroupIsRunning()) {
        for (QPushButton* b : {m_pUp, m_pDown, m_pSave}) b->setEnabled(false);
    } else {
        m_pSave->setEnabled(true);
    }
}

// A print type brings its pass, resolution and mode with it, so all of them are set together and
// the size cell is worked out anew. Speed and direction change only their own index. A text that
// matches no entry changes nothing in the member.
void CMultipleTaskDlg::OnCellChoice(int row, int column, const QString& text) {
    if (row < 1 || row > MemberCount()) return;
    TaskItem& m = *m_members[static_cast<size_t>(row - 1)];
    CGlobalParam& p = *m_pParam;
    if (column == 5) {
        const int type = PrintModeList::ModeOfShown(p, text, true);
        if (type >= 0) {
            m.m_nPrintTypeIndex = type;
            m.m_nPassIndex = p.GetTotalPassIndex(type);
            int resolution = 0;
            int pass = 0;
            int mode = 0;
            if (p.ParsePrintModeEntry(type, resolution, pass, mode)) {
                m.m_nResolutionIndex = resolution;
                m.m_nModeValue = mode;
                // The pass number comes from parsing the entry, so it is checked against PassList
                // before use; out of range, the old pass value stays.
                if (pass >= 0 && pass < static_cast<int>(p.PassList.size())) {
                    m.m_nPassValue = std::atoi(p.PassList[static_cast<size_t>(pass)].c_str());
                }
            }
            SetCell(row, 3, CopySize(m, p, true));
        }
    } else if (column == 6) {
        if (const int speed = IndexOf(p.SpeedDisplayList, text, true); speed >= 0) m.m_nSpeedIndex = speed;
    } else if (column == 7) {
        if (const int dir = IndexOf(p.DirectionList, text, true); dir >= 0) m.m_nDirectionIndex = dir;
    }
    // The combo box is still open here, and ReadAllRows gets the new choice from it through
    // Cell().
    SaveMembers();
}

// Swaps the selected member with its neighbour, step being -1 or 1. From row 3 with step -1 the
// target is row 2, and list entries 2 and 1 change places. At either end of the list nothing
// happens.
void CMultipleTaskDlg::Move(int step) {
    if (m_nSelRow < 1 || GroupIsRunning()) return;
    const int target = m_nSelRow + step;
    if (target < 1 || target > MemberCount()) return;
    // A cell widget stays with its grid row, so a combo box left open would end up over the other
    // member.
    ClearComboCell();
    m_pGrid->clearSelection();
    m_pGrid->setCurrentCell(-1, -1);
    // The host's list and m_members are swapped by the same indices; if only one were, rows and
    // members would no longer agree.
    if (m_pHost) m_pHost->SwapMembers(m_nSelRow - 1, target - 1);
    std::swap(m_members[static_cast<size_t>(m_nSelRow - 1)], m_members[static_cast<size_t>(target - 1)]);
    FillRow(target, *m_members[static_cast<size_t>(target - 1)]);
    FillRow(m_nSelRow, *m_members[static_cast<size_t>(m_nSelRow - 1)]);
    if (m_pHost) m_pHost->SaveGroupFile(m_pGroup);
    m_nSelRow = target;
    UpdateMoveButtons();
    QScrollBar* bar = m_pGrid->verticalScrollBar();
    // One more than the row count, which also keeps the divisor above zero. With 9 rows and a
    // scroll maximum of 100 the shift is 10 + 0.3, cut to 10, so the view follows the moved row by
    // about one row's share.
    const int rows = m_pGrid->rowCount() + 1;
    const int shift = static_cast<int>(bar->maximum() / rows + bar->maximum() * 0.03 / rows);
    bar->setValue(bar->value() + (step < 0 ? -shift : shift));
    m_pGrid->setCurrentCell(m_nSelRow - 1, std::max(0, m_nSelColumn));
    m_pGrid->selectRow(m_nSelRow - 1);
}

void CMultipleTaskDlg::OnMoveUp() { Move(-1); }
void CMultipleTaskDlg::OnMoveDown() { Move(1); }

void CMultipleTaskDlg::OnSave() {
    // Stays off while the thumbnails are made, so a second press cannot start them again;
    // OnThumbnailsDone turns it back on. The group file is not written here, as each edit has
    // already saved it.
    m_pSave->setEnabled(false);
    if (GroupIsRunning()) return;
    m_pGrid->setFocus();
    if (m_pHost) m_pHost->StartThumbnails();
    m_pGrid->setFocus();
}

void CMultipleTaskDlg::OnThumbnailsDone() {
    if (m_pHost && m_pHost->CompositeAllowed()) m_pSave->setEnabled(true);
}

void CMultipleTaskDlg::OnDeactivated() {
    if (m_pHost) m_pHost->ShowSelectedTaskPreview();
    ClearSelection();
    m_pSave->setEnabled(!GroupIsRunning() && m_pGroup != nullptr);
}

void CMultipleTaskDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Qt sends this event both when the window gains and when it loses activation; only the loss
    // is acted on.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) OnDeactivated();
}
