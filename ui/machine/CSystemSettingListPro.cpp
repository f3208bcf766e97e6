/*
 * Edits the head table and the print modes of the selected model in two grids. Refresh fills both
 * from the store, and from then on the grid cells are the working copy: typed text, ticks and
 * added resolution columns stay there until StoreValues reads them back. HeadTable and
 * PrintModeTable translate between cells and store. m_modeRows, kept from the last fill, tells
 * what each print mode row stands for, so the mode grid has to be filled before it is read. Any
 * refill from the store drops edits that were not stored.
 */
#include "ui/machine/CSystemSettingListPro.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "config/CGlobalParam.h"
#include "platform/StringTable.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ShownValues.h"
#include "ui/common/DialogKeyForwarder.h"

namespace {

using platform::qt::Res;
using platform::qt::Q;
// Takes red from the high byte, so 0xFF8000 gives 255, 128, 0. A COLORREF has red in its low byte
// and must not be passed here.
QColor Rgb(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// COLORREF 0xE0FFFF, the cells' background.
const QColor kCellBackground(0xFF, 0xFF, 0xE0);
// How many multiples of the printer's resolution the vertical list offers.
constexpr int kVerticalSteps = 8;
constexpr int kHeadColumnWidth = 45;
constexpr int kModeColumnWidth = 100;

// A column of its usual width, wider where its heading or a cell needs it:
// a position or a mode's name is never cut.
void FitColumn(QTableWidget* grid, int column, int width) {
    // The column is measured first and then widened if needed: with a usual width of 45, contents
    // of 62 give 62 and contents of 30 give 45. The cells must be in place before this is called.
    grid->resizeColumnToContents(column);
    grid->setColumnWidth(column, std::max(width, grid->columnWidth(column)));
}

// firstWidth is the least width of the row headings. gridBackground colours the area without
// cells; the cells get their own background when they are filled.
void SetUpGrid(QTableWidget* grid, int firstWidth, const QColor& gridBackground) {
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setDragEnabled(false);
    grid->setSortingEnabled(false);
    grid->verticalHeader()->setMinimumWidth(firstWidth);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, gridBackground);
    // palette() handed out a copy, so the change takes effect only once it is set back.
    grid->setPalette(palette);
    QFont font("MS Shell Dlg");
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    grid->setFont(font);
}

}  // namespace

CSystemSettingListPro::CSystemSettingListPro(DialogFrame* frame, QWidget* parent)
    : PropertyPage(tr("高级设置"), parent),
      m_pFrame(frame),
      m_pParam(CGlobalParam::GetInstance()) {}

CSystemSettingListPro::~CSystemSettingListPro() = default;

void CSystemSettingListPro::CreateControls() {
    if (m_pFrame) new DialogKeyForwarder(this, m_pFrame);
    auto* layout = new QVBoxLayout(this);
    auto* heads = new QGroupBox(this);
    auto* headsLayout = new QVBoxLayout(heads);
    m_pHeadGrid = new QTableWidget(heads);
    m_pHeadGrid->setObjectName("HeadTable");
    SetUpGrid(m_pHeadGrid, 70, kCellBackground);
    headsLayout->addWidget(m_pHeadGrid);
    layout->addWidget(heads);

    auto* modes = new QGroupBox(this);
    auto* modesLayout = new QVBoxLayout(modes);
    auto* addRow = new QHBoxLayout;
    m_pHoriList = new QComboBox(modes);
    m_pVertList = new QComboBox(modes);
    // The resolution "添加" adds a column for; OK stores the grid.
    platform::qt::ShownValues::MarkNotStored(m_pHoriList);
    platform::qt::ShownValues::MarkNotStored(m_pVertList);
    m_pAdd = new QPushButton(tr("添加"), modes);
    m_pApply = new QPushButton(tr("应用"), modes);
    for (QPushButton* button : {m_pAdd, m_pApply})
        button->setStyleSheet("QPushButton:hover { color: #008000; }");
    addRow->addWidget(m_pHoriList);
    addRow->addWidget(new QLabel("*", modes));
    addRow->addWidget(m_pVertList);
    addRow->addWidget(m_pAdd);
    addRow->addStretch(1);
    addRow->addWidget(m_pApply);
    modesLayout->addLayout(addRow);
    m_pModeGrid = new QTableWidget(modes);
    m_pModeGrid->setObjectName("PrintModeGrid");
    SetUpGrid(m_pModeGrid, 70, Qt::white);
    modesLayout->addWidget(m_pModeGrid);
    // The stretch gives the print modes the spare height; the head table gets a fixed height in
    // FillHeadTable.
    layout->addWidget(modes, 1);
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAddResolution(); });
    connect(m_pApply, &QPushButton::clicked, this, [this] { OnApplyButton(); });
}

bool CSystemSettingListPro::OnInitDialog() {
    Refresh();
    return true;
}

// Edits that were not stored are dropped when the page is left and shown again.
bool CSystemSettingListPro::OnSetActive() {
    ResetResolutionLists();
    Refresh();
    return true;
}

bool CSystemSettingListPro::OnApply() { return StoreValues(); }

// Edits still in the grids are dropped, so that cells typed for one model are not stored into the
// next.
void CSystemSettingListPro::ReloadFromStore() {
    ResetResolutionLists();
    Refresh();
}

void CSystemSettingListPro::ResetResolutionLists() {
    if (!IsCreated()) return;
    m_pHoriList->clear();
    m_pVertList->clear();
}

// Does nothing before the controls exist; OnInitDialog and OnSetActive call it again when the page
// is shown.
void CSystemSettingListPro::Refresh() {
    if (!IsCreated()) return;
    FillHeadTable(HeadTable::HeadCount(*m_pParam));
    FillPrintModeGrid();
    m_pHoriList->clear();
    for (const std::string& x : m_pParam->HoriPrintResolutionList) m_pHoriList->addItem(Q(x));
    m_pVertList->clear();
    // With a PrinterResolution of 360 the list runs from 360 to 2880 in steps of 360.
    for (int k = 1; k <= kVerticalSteps; ++k)
        m_pVertList->addItem(QString::number(k * m_pParam->PrinterResolution));
    m_pHoriList->setCurrentIndex(0);
    m_pVertList->setCurrentIndex(0);
}

// One column per head, one row per property. The columns are indexed without a check, so
// HeadTable::Fill has to return at least as many as heads.
void CSystemSettingListPro::FillHeadTable(int heads) {
    const std::vector<HeadTable::Column> columns = HeadTable::Fill(*m_pParam, heads);
    // clear() removes the headings along with the cells, so both are built again below. The row
    // count must be set before the row names, as Qt drops labels beyond the last row.
    m_pHeadGrid->clear();
    m_pHeadGrid->setColumnCount(heads);
    m_pHeadGrid->setRowCount(HeadTable::kRows);
    QStringList rowNames;
    for (int id : HeadTable::RowNameIds()) rowNames << Res(id);
    m_pHeadGrid->setVerticalHeaderLabels(rowNames);
    for (int j = 0; j < heads; ++j) {
        const HeadTable::Column& column = columns[static_cast<std::size_t>(j)];
        auto* header = new QTableWidgetItem(QString::number(j + 1));
        std::string channel;
        std::string rest;
        // The first part of the top cell is the channel, which picks the heading's colours; the
        // second part is not used here.
        CGlobalParam::SplitPair(column[0], channel, rest);
        const HeadTable::Colours colours = HeadTable::ChannelColours(channel);
        header->setBackground(Rgb(colours.background));
        header->setForeground(Rgb(colours.text));
        m_pHeadGrid->setHorizontalHeaderItem(j, header);
        for (int r = 0; r < HeadTable::kRows; ++r) {
            auto* item = new QTableWidgetItem(Q(column[static_cast<std::size_t>(r)]));
            item->setBackground(kCellBackground);
            m_pHeadGrid->setItem(r, j, item);
        }
        FitColumn(m_pHeadGrid, j, kHeadColumnWidth);
    }
    // The rows need their final heights first, because the fixed height below adds them up through
    // length().
    m_pHeadGrid->resizeRowsToContents();
    // The head table is as high as its rows; the print modes, whose rows
    // grow with the model's modes, take the rest of the page.
    const int scrollBar = m_pHeadGrid->horizontalScrollBar()->sizeHint().height();
    // Room for the horizontal scroll bar is counted even while it is hidden, so that it does not
    // cover the last row when it appears. A heading of 24, rows of 100 in all, a frame of 1 and a
    // bar of 17 give 24 + 100 + 2 + 17 = 143.
    m_pHeadGrid->setFixedHeight(m_pHeadGrid->horizontalHeader()->sizeHint().height() +
                                m_pHeadGrid->verticalHeader()->length() +
                                2 * m_pHeadGrid->frameWidth() + scrollBar);
}

// The column must already exist in the grid. An earlier item in the same place is deleted by the
// grid, which owns its items.
void CSystemSettingListPro::SetModeColumn(int column, const PrintModeColumn& modes) {
    m_pModeGrid->setHorizontalHeaderItem(column, new QTableWidgetItem(Q(modes.header)));
    for (int r = 0; r < static_cast<int>(modes.cells.size()); ++r) {
        const PrintModeColumn::Cell& mode = modes.cells[static_cast<std::size_t>(r)];
        auto* cell = new QTableWidgetItem(Q(mode.text));
        // Each cell carries two values, an editable text and a tick, and ModesFromGrid reads both
        // back.
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable |
                       Qt::ItemIsUserCheckable);
        cell->setCheckState(mode.checked ? Qt::Checked : Qt::Unchecked);
        cell->setBackground(kCellBackground);
        m_pModeGrid->setItem(r, column, cell);
    }
    FitColumn(m_pModeGrid, column, kModeColumnWidth);
}

void CSystemSettingListPro::FillPrintModeGrid() {
    PrintModeTable table;
    table.Load(*m_pParam);
    // The grid shows only the headings of the rows, so the rows themselves are kept for
    // ModesFromGrid.
    m_modeRows = table.TableRows();
    m_pModeGrid->clear();
    m_pModeGrid->setRowCount(table.RowCount());
    m_pModeGrid->setColumnCount(static_cast<int>(table.Columns().size()));
    QStringList rowNames;
    for (const PrintModeRow& row : m_modeRows) rowNames << Q(PrintModeTable::RowHeading(row));
    m_pModeGrid->setVerticalHeaderLabels(rowNames);
    for (int i = 0; i < static_cast<int>(table.Columns().size()); ++i)
        SetModeColumn(i, table.Columns()[static_cast<std::size_t>(i)]);
}

// Builds the table from what the grid shows now, unstored edits included. Columns are added in
// grid order, so an index into the result is also a grid column.
PrintModeTable CSystemSettingListPro::ModesFromGrid() const {
    PrintModeTable table;
    table.SetRows(m_modeRows);
    for (int i = 0; i < m_pModeGrid->columnCount(); ++i) {
        const QTableWidgetItem* header = m_pModeGrid->horizontalHeaderItem(i);
        // The heading's text is all the grid keeps of a column's resolution, so it is what the
        // column is rebuilt from.
        PrintModeColumn column =
            table.EmptyColumn(header ? header->text().toStdString() : std::string());
        for (int r = 0; r < static_cast<int>(column.cells.size()); ++r) {
            const QTableWidgetItem* cell = m_pModeGrid->item(r, i);
            PrintModeColumn::Cell& mode = column.cells[static_cast<std::size_t>(r)];
            // A place without an item counts as unticked with an empty text.
            mode.checked = cell && cell->checkState() == Qt::Checked;
            mode.text = cell ? cell->text().toStdString() : "";
        }
        table.Columns().push_back(column);
    }
    return table;
}

// A page that was never created holds no edits, so it reports success and leaves the store as it
// is. No cell is refused here: the result is true in either case.
bool CSystemSettingListPro::StoreValues() {
    if (!IsCreated()) return true;
    StoreHeadTable(HeadTable::HeadCount(*m_pParam));
    StorePrintModes();
    return true;
}

// The head count comes from the store, the cells from the grid, and the smaller of the two counts
// is stored. With 8 heads in the store and 6 columns shown, 6 are passed on.
void CSystemSettingListPro::StoreHeadTable(int heads) {
    std::vector<HeadTable::Column> columns(static_cast<std::size_t>(heads));
    for (int j = 0; j < heads && j < m_pHeadGrid->columnCount(); ++j)
        for (int r = 0; r < HeadTable::kRows; ++r)
            if (const QTableWidgetItem* item = m_pHeadGrid->item(r, j))
                columns[static_cast<std::size_t>(j)][static_cast<std::size_t>(r)] =
                    item->text().toStdString();
    // Heads the grid does not show (the model changed under it) are left alone.
    columns.resize(static_cast<std::size_t>(std::min(heads, m_pHeadGrid->columnCount())));
    HeadTable::Store(*m_pParam, columns);
}

void CSystemSettingListPro::StorePrintModes() { ModesFromGrid().Store(*m_pParam); }

// Works on a table read from the grid, not from the store, so edits made before the click survive.
// The new column stays in the grid until the page is stored.
void CSystemSettingListPro::OnAddResolution() {
    PrintModeTable table = ModesFromGrid();
    bool added = false;
    const int column = table.AddResolution(m_pHoriList->currentText().toStdString(),
                                           m_pVertList->currentText().toStdString(), &added);
    if (added) {
        // Inserting moves the later columns to the right with their cells, so just the new one has
        // to be filled.
        m_pModeGrid->insertColumn(column);
        SetModeColumn(column, table.Columns()[static_cast<std::size_t>(column)]);
        SetModified(true);
    }
    // Runs in both cases: when nothing was added, the click still moves the selection to the
    // column AddResolution returned.
    m_pModeGrid->setCurrentCell(0, column);
    m_pModeGrid->viewport()->update();
}

// Stores first and then refills from the store, so the grids show what was kept; the other order
// would lose the edits.
void CSystemSettingListPro::OnApplyButton() {
    StoreValues();
    ResetResolutionLists();
    Refresh();
}
