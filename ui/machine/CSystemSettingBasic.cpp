#include "ui/machine/CSystemSettingBasic.h"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ShownValues.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/DialogKeyForwarder.h"
#include "ui/common/KeyRanges.h"
#include "ui/machine/SystemSheetPage.h"

namespace {

using platform::qt::Res;

// Colours of the model caption and the grid (COLORREF 0x0500C8, 0xE0FFFF).
const QColor kModelCaptionColour(0xC8, 0x00, 0x05);
const QColor kGridBackground(0xFF, 0xFF, 0xE0);

constexpr int kFilterHeaders[] = {4097, 4098, 4100, 4101};  // series, colours, head, drop
constexpr int kGridHeaders[] = {4096, 4097, 4100, 4098, 4099, 4101};
constexpr int kStringModelSwitched = 28;
// An edit's frame and margins around its text.
constexpr int kEditFrame = 12;

// An edit at least as wide as the value it shows, from its first character:
// no digit of a number is out of sight.
void FitToText(QLineEdit* edit) {
    const int needed = edit->fontMetrics().horizontalAdvance(edit->text()) + kEditFrame;
    edit->setMinimumWidth(std::max(edit->minimumWidth(), needed));
    edit->setCursorPosition(0);
}
constexpr int kStringModelCaptionTip = 4102;

// Pages of the "SYSTEM" sheet after this one, in the order the opener adds them.
constexpr int kListPage = 1;
constexpr int kHeadTablePage = 2;
constexpr int kMotionPage = 3;

}  // namespace

CSystemSettingBasic::CSystemSettingBasic(DialogFrame* frame, QWidget* parent)
    : PropertyPage(tr("参数"), parent), m_pFrame(frame), m_pParam(CGlobalParam::GetInstance()) {}

CSystemSettingBasic::~CSystemSettingBasic() = default;

QWidget* CSystemSettingBasic::CreateFieldControl(const BasicField& field, BasicValue& value) {
    if (field.kind == BasicFieldKind::Choice) {
        auto* combo = new QComboBox(this);
        for (const BasicChoice& c : field.choices) combo->addItem(tr(c.text));
        m_binder.Bind(combo, &value.number);
        connect(combo, &QComboBox::activated, this, [this] { SetModified(true); });
        return combo;
    }
    auto* edit = new QLineEdit(this);
    // Texts and reals are longer than the counts around them.
    edit->setMinimumWidth(field.kind == BasicFieldKind::Int ? 50 : 90);
    if (field.digits)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    // A number takes its key's range: a typed value the store does not keep
    // is refused with the range, and the old value stays.
    const key_ranges::Range range = key_ranges::KeyRange(field.key);
    switch (field.kind) {
        case BasicFieldKind::Int:
            m_binder.Bind(edit, &value.number, range);
            break;
        case BasicFieldKind::Real:
            m_binder.Bind(edit, &value.real, range);
            break;
        case BasicFieldKind::CardCount:
            m_binder.Bind(edit, &value.text);
            platform::qt::FieldBinder::SetRange(edit, range);
            break;
        default:
            m_binder.Bind(edit, &value.text);
            break;
    }
    connect(edit, &QLineEdit::textEdited, this, [this] { SetModified(true); });
    return edit;
}

void CSystemSettingBasic::CreateControls() {
    if (m_pFrame) new DialogKeyForwarder(this, m_pFrame);
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    top->addLayout(left, 3);
    top->addLayout(right, 4);

    // The printer models with their filters.
    auto* models = new QGroupBox(this);
    auto* modelsLayout = new QVBoxLayout(models);
    auto* filterRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* filter = new QComboBox(models);
        // A filter chooses the models the list shows.
        platform::qt::ShownValues::MarkNotStored(filter);
        connect(filter, &QComboBox::activated, this, [this] { OnFilterChanged(); });
        m_filters.push_back(filter);
        filterRow->addWidget(filter);
    }
    modelsLayout->addLayout(filterRow);
    modelsLayout->addSpacing(16);
    m_pGrid = new QTableWidget(models);
    m_pGrid->setObjectName("MachineGrid");
    m_pGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pGrid->setDragEnabled(false);
    m_pGrid->setSortingEnabled(false);
    m_pGrid->verticalHeader()->hide();
    m_pGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette palette = m_pGrid->palette();
    palette.setColor(QPalette::Base, kGridBackground);
    m_pGrid->setPalette(palette);
    connect(m_pGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = m_pGrid->indexAt(at);
        if (index.isValid()) OnGridRClick(index.row(), index.column());
    });
    modelsLayout->addWidget(m_pGrid);
    left->addWidget(models, 1);

    // One group box per group of the value table, in its order.
    QGroupBox* group = nullptr;
    QGridLayout* grid = nullptr;
    int cell = 0;
    int columns = 1;
    const auto fields = SystemBasicFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const BasicField& f = fields[i];
        if (!group || group->title() != tr(f.group)) {
            group = new QGroupBox(tr(f.group), this);
            grid = new QGridLayout(group);
            cell = 0;
            const bool system = i == 0;
            columns = std::string(f.group) == fields[5].group ? 3 : 2;
            (system ? left : right)->addWidget(group);
            if (system) {
                // The language list heads the system options.
                m_pLanguage = new QComboBox(group);
                m_binder.Bind(m_pLanguage, &m_values.language);
                connect(m_pLanguage, &QComboBox::activated, this, [this] { SetModified(true); });
                grid->addWidget(new QLabel(tr("语言选择"), group), 0, 0);
                grid->addWidget(m_pLanguage, 0, 1);
                cell = 1;
            }
        }
        QWidget* control = CreateFieldControl(f, m_values.Values()[i]);
        control->setParent(group);
        m_controls.push_back(control);
        const int row = cell / columns;
        const int column = 2 * (cell % columns);
        grid->addWidget(new QLabel(tr(f.caption), group), row, column);
        grid->addWidget(control, row, column + 1);
        ++cell;
    }

    auto* bottom = new QHBoxLayout;
    m_pModelCaption = new QLabel(this);
    QFont font = m_pModelCaption->font();
    font.setPixelSize(14);
    font.setWeight(QFont::DemiBold);
    m_pModelCaption->setFont(font);
    QPalette captionPalette = m_pModelCaption->palette();
    captionPalette.setColor(QPalette::WindowText, kModelCaptionColour);
    m_pModelCaption->setPalette(captionPalette);
    m_pModelCaption->setToolTip(Res(kStringModelCaptionTip));
    m_pModify = new QPushButton(tr("修改参数"), this);
    connect(m_pModify, &QPushButton::clicked, this, [this] { OnModifyParams(); });
    bottom->addWidget(m_pModelCaption, 1);
    bottom->addWidget(m_pModify);
    right->addLayout(bottom);
    right->addStretch(1);
}

bool CSystemSettingBasic::OnInitDialog() {
    LoadValues();
    m_nStartPrinter = m_pParam->Printer;
    m_strStartPrinterIni = m_pParam->PrinterIni;
    LoadMachineRecords();
    FillMachineGrid(true);
    return true;
}

QWidget* CSystemSettingBasic::FieldControl(const char* key) const {
    const auto fields = SystemBasicFields();
    for (std::size_t i = 0; i < fields.size() && i < m_controls.size(); ++i)
        if (std::string(fields[i].key) == key) return m_controls[i];
    return nullptr;
}

QString CSystemSettingBasic::ModelName() const {
    return m_pModelCaption ? m_pModelCaption->text()
                           : QString::fromStdString(m_pParam->CurrentPrinterName());
}

void CSystemSettingBasic::LoadValues() {
    m_values.Load(*m_pParam);
    if (!IsCreated()) return;
    m_pLanguage->clear();
    for (const std::string& language : m_pParam->LanguageList)
        m_pLanguage->addItem(QString::fromStdString(language));
    m_pModelCaption->setText(QString::fromStdString(m_pParam->CurrentPrinterName()));
    SetEngineeringEnabled(false);
    m_binder.Load();
    for (QWidget* control : m_controls)
        if (auto* edit = qobject_cast<QLineEdit*>(control)) FitToText(edit);
}

bool CSystemSettingBasic::IsCardCount(const QWidget* control) const {
    const auto fields = SystemBasicFields();
    for (std::size_t i = 0; i < fields.size() && i < m_controls.size(); ++i)
        if (m_controls[i] == control) return fields[i].kind == BasicFieldKind::CardCount;
    return false;
}

// A card count is read from the start of its text ("2 cards" is 2), within
// its key's range; a decimal mark after its digits makes it no whole number
// ("2,5" is refused, not read as 2).
bool CSystemSettingBasic::CardCountsHeld() {
    const auto fields = SystemBasicFields();
    for (std::size_t i = 0; i < fields.size() && i < m_controls.size(); ++i) {
        auto* edit = qobject_cast<QLineEdit*>(m_controls[i]);
        if (fields[i].kind != BasicFieldKind::CardCount || !edit) continue;
        const std::string text = edit->text().toStdString();
        char* end = nullptr;
        const long count = std::strtol(text.c_str(), &end, 10);
        const bool mark = *end == '.' || *end == ',';
        const auto range = platform::qt::FieldBinder::RangeOf(edit);
        if (end == text.c_str() || mark || (range && !range->Holds(static_cast<double>(count))))
            return platform::qt::FieldBinder::RefuseRange(edit, range.value_or(key_ranges::KeyRange(fields[i].key)));
    }
    return true;
}

// Every field as OK reads it, the card counts by their own rule.
bool CSystemSettingBasic::CheckValues() {
    for (QWidget* control : platform::qt::ShownValues::Controls(this))
        if (!IsCardCount(control) && !platform::qt::FieldBinder::CheckField(control, ControlChanged(control)))
            return false;
    return CardCountsHeld();
}

bool CSystemSettingBasic::StoreValues() {
    // A field that is no number within its key's range is reported with the
    // range and nothing goes into the store: every value keeps the old one.
    if (!m_binder.Store() || !CardCountsHeld()) return false;
    m_values.Store(*m_pParam);
    return true;
}

// The sheet's OK and Apply: a refused field keeps the sheet open on it.
bool CSystemSettingBasic::OnApply() { return StoreValues(); }

void CSystemSettingBasic::SetEngineeringEnabled(bool enabled) {
    const auto fields = SystemBasicFields();
    for (std::size_t i = 0; i < fields.size() && i < m_controls.size(); ++i)
        if (fields[i].engineering) m_controls[i]->setEnabled(enabled);
}

void CSystemSettingBasic::OnModifyParams() { SetEngineeringEnabled(true); }

void CSystemSettingBasic::LoadMachineRecords() {
    std::vector<PrinterModelInfo> records;
    m_pParam->LoadPrinterList(records);
    m_records.Load(std::move(records));
    if (!IsCreated()) return;
    const std::set<std::string>* sets[] = {&m_records.SeriesSet(), &m_records.ColourSet(),
                                           &m_records.HeadSet(), &m_records.DropSet()};
    for (std::size_t i = 0; i < m_filters.size(); ++i) {
        QComboBox* filter = m_filters[i];
        filter->clear();
        filter->addItem(Res(kFilterHeaders[i]));
        for (const std::string& value : *sets[i]) filter->addItem(QString::fromStdString(value));
        filter->setCurrentIndex(0);
    }
}

void CSystemSettingBasic::FillMachineGrid(bool showAll) {
    if (!IsCreated()) return;
    MachineFilter filter;
    std::string* wanted[] = {&filter.series, &filter.colours, &filter.head, &filter.drop};
    for (std::size_t i = 0; i < m_filters.size(); ++i)
        if (m_filters[i]->currentIndex() > 0)
            *wanted[i] = m_filters[i]->currentText().toStdString();
    const auto rows = m_records.Rows(filter, showAll);

    m_pGrid->clear();
    m_pGrid->setColumnCount(kColCount + 1);
    QStringList headers{QString()};
    for (int id : kGridHeaders) headers << Res(id);
    m_pGrid->setHorizontalHeaderLabels(headers);
    m_pGrid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setFlags(Qt::ItemIsEnabled);
        number->setBackground(m_pGrid->palette().button());
        m_pGrid->setItem(r, 0, number);
        for (int c = 0; c < kColCount; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_pGrid->setItem(r, c + 1, item);
        }
    }
    m_pGrid->resizeColumnsToContents();
    // The model name takes the width the other columns leave.
    int used = 0;
    for (int c = 0; c < m_pGrid->columnCount(); ++c) used += m_pGrid->columnWidth(c);
    const int spare = m_pGrid->viewport()->width() - used;
    if (spare > 0) m_pGrid->setColumnWidth(1, m_pGrid->columnWidth(1) + spare);
}

void CSystemSettingBasic::OnFilterChanged() { FillMachineGrid(false); }

bool CSystemSettingBasic::OnGridRClick(int row, int column) {
    if (!m_pGrid || m_pGrid->selectedItems().isEmpty() || row < 0 || row >= m_pGrid->rowCount())
        return false;
    QTableWidgetItem* item = m_pGrid->item(row, column);
    // The number column is never selected: a click on it counts for its row.
    if (column == 0) item = m_pGrid->item(row, 1);
    if (!item || !item->isSelected()) return false;
    QMenu menu(this);
    QAction* setPrinter = menu.addAction(tr("设置为默认打印机"));
    connect(setPrinter, &QAction::triggered, this, [this] { OnSetPrinter(); });
    menu.exec(QCursor::pos() + QPoint(5, 0));
    platform::MessageBox(platform::LoadStringRes(kStringModelSwitched));
    if (m_pFrame) m_pFrame->CreateCalibrationDialog();
    return true;
}

void CSystemSettingBasic::OnSetPrinter() {
    const QList<QTableWidgetSelectionRange> ranges = m_pGrid->selectedRanges();
    if (ranges.size() != 1 || ranges.front().rowCount() != 1) return;
    const int row = ranges.front().topRow();
    m_pParam->SaveBoardParam();
    m_pParam->SaveParam();
    const QTableWidgetItem* name = m_pGrid->item(row, 1);
    const PrinterModelInfo* record =
        name ? m_records.FindByName(name->text().toStdString()) : nullptr;
    if (record) {
        {
            const auto write = StoreLock::Write();
            m_pParam->PrinterIni = record->ModelFile;
            m_pParam->Printer = record->Position;
        }
        m_pParam->SaveSystemParam();
        m_pParam->ClearLists();
        m_pParam->LoadParam();
        LoadValues();
        ReloadOtherPages();
    }
    SetModified(true);
}

// Activating a page creates it when it was not shown yet, so that every page
// holds the new model's values before the sheet's OK stores them.
void CSystemSettingBasic::ReloadOtherPages() {
    platform::qt::PropertySheet* sheet = m_pFrame ? m_pFrame->SystemSheet() : nullptr;
    if (!sheet) sheet = GetParentSheet();
    if (!sheet) return;
    const int last = m_pParam->IfShowMotinCtrl == 1 ? kMotionPage : kHeadTablePage;
    for (int index = kListPage; index <= last; ++index) {
        if (!sheet->SetActivePage(index)) continue;
        if (auto* page = dynamic_cast<SystemSheetPage*>(sheet->GetPage(index)))
            page->ReloadFromStore();
    }
    sheet->SetActivePage(this);
}

// A model switch that Cancel undoes: both the model file and the printer
// the page started with are selected again, so that the printer index never
// points into another model file's list.
void CSystemSettingBasic::OnCancel() {
    if (m_pParam->Printer == m_nStartPrinter && m_pParam->PrinterIni == m_strStartPrinterIni)
        return;
    {
        const auto write = StoreLock::Write();
        m_pParam->Printer = m_nStartPrinter;
        m_pParam->PrinterIni = m_strStartPrinterIni;
    }
    m_pParam->SaveSystemParam();
    m_pParam->ClearLists();
    m_pParam->LoadParam();
}
