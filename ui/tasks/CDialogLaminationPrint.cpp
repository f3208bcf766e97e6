/*
 * Edits a list of print layers in a table, switches between ten presets and passes the print
 * buttons on to LayerPrintManager. The layers belong to the manager: edits go into it, and Refresh
 * copies its texts back to the table. Clicking a cell opens a combo box or a line edit, and the
 * Commit methods write the value and remove the editor; both kinds share m_nEditRow and
 * m_nEditColumn, so one must be committed before the next opens. OnTimer polls the manager each
 * second and sets m_bBusy, which blocks changes to the list. OnInitDialog has to run before the
 * table is used.
 */
#include "ui/tasks/CDialogLaminationPrint.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "device/DeviceGlobals.h"
#include "engine/TaskItem.h"
#include "jobs/LayerPrintManager.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "platform/qt/QtText.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/DialogKeyForwarder.h"
#include "ui/common/ModelListTexts.h"
#include "ui/printsettings/CDialogInputConfirm.h"

namespace {

// These five are string ids, looked up when a text is shown.
constexpr int kFunctionInvalid = 200;
constexpr int kConfirmSwitch = 62010;
constexpr int kSetNamePrompt = 62012;
constexpr int kYes = 62020;
constexpr int kNo = 62021;

using platform::qt::Res;

// Four columns share heading 62003, and the white number is what tells them apart. A column's
// position in the table below is also the column number used by CellText and the click handlers.
struct ListColumn {
    int heading;  // string id
    int white;    // 1..4 for the white columns, else 0
};
// The fourteen columns of the layer list.
constexpr ListColumn kListColumns[CDialogLaminationPrint::kColumns] = {
    {62001, 0}, {62002, 0}, {62003, 1}, {62003, 2}, {62003, 3}, {62003, 4}, {62013, 0},
    {160, 0},   {168, 0},   {62007, 0}, {186, 0},   {62005, 0}, {62006, 0}, {171, 0},
};

}  // namespace

// A function-local static returned by reference: the chosen preset outlasts the dialog, and
// writing through the reference changes it for the next opening.
int& CDialogLaminationPrint::LayerSetIndex() {
    static int index = 0;
    return index;
}

CDialogLaminationPrint::CDialogLaminationPrint(DialogFrame* frame, LayerPrintManager* manager,
                                               CGlobalParam* param, QWidget* parent)
    : QDialog(parent), m_pFrame(frame), m_pManager(manager), m_pParam(param) {
    setWindowTitle(tr("分层打印"));
    // OnSave asks for the name through this member. The answer is filled in on cancel too, so the
    // caller has to test the returned bool before using it.
    m_askName = [this](const QString& prompt, const QString& initial, QString& answer) {
        CDialogInputConfirm input(prompt, initial, this);
        const bool ok = input.DoModal() == QDialog::Accepted;
        answer = QString::fromStdString(g_strInputConfirmText);
        return ok;
    };
    auto* top = new QVBoxLayout(this);
    auto* info = new QGroupBox(tr("任务信息"), this);
    auto* form = new QGridLayout(info);
    auto label = [info](const char* name) {
        auto* l = new QLabel(info);
        l->setObjectName(name);
        return l;
    };
    m_pTask = label("task");
    m_pState = label("state");
    m_pColours = label("colours");
    m_pResolution = label("resolution");
    m_pBits = label("bits");
    m_pMirror = label("mirror");
    m_pVertCopies = label("vertCopies");
    m_pHoriCopies = label("horiCopies");
    form->addWidget(m_pTask, 0, 0, 1, 8);
    const std::pair<QString, QLabel*> fields[] = {
        {tr("状态:"), m_pState},       {tr("颜色:"), m_pColours},      {tr("分辨率:"), m_pResolution},
        {tr("灰度:"), m_pBits},        {tr("镜像模式:"), m_pMirror},   {tr("竖直份数:"), m_pVertCopies},
        {tr("水平份数:"), m_pHoriCopies},
    };
    // Four text and value pairs go on each grid row. Field 5 lands on row 1 + 5 / 4 = 2, its text
    // in column (5 % 4) * 2 = 2 and its value in column 3.
    int column = 0;
    for (const auto& [text, value] : fields) {
        form->addWidget(new QLabel(text, info), 1 + column / 4, (column % 4) * 2);
        form->addWidget(value, 1 + column / 4, (column % 4) * 2 + 1);
        ++column;
    }
    top->addWidget(info);

    auto* presets = new QHBoxLayout;
    presets->addWidget(new QLabel(tr("预设方案"), this));
    m_pPresets = new QComboBox(this);
    m_pPresets->setObjectName("presets");
    presets->addWidget(m_pPresets, 1);
    auto* save = new QPushButton(tr("保存"), this);
    save->setObjectName("save");
    // Push buttons in a QDialog are auto-default, so Enter would press one; with that off, Enter
    // in a cell editor just ends the edit.
    save->setAutoDefault(false);
    presets->addWidget(save);
    auto* add = new QToolButton(this);
    add->setObjectName("add");
    add->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    auto* remove = new QToolButton(this);
    remove->setObjectName("remove");
    remove->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    presets->addWidget(add);
    presets->addWidget(remove);
    top->addLayout(presets);

    m_pList = new QTableWidget(this);
    m_pList->setObjectName("layers");
    m_pList->setColumnCount(kColumns);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->verticalHeader()->hide();
    m_pList->setMinimumSize(900, 240);
    top->addWidget(m_pList, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(tr("分层打印中:"), this));
    m_pRunning = label("running");
    // The helper makes its labels children of the info box; this one belongs to the dialog's
    // bottom row.
    m_pRunning->setParent(this);
    buttons->addWidget(m_pRunning);
    buttons->addStretch();
    const std::pair<const char*, QString> actions[] = {
        {"print", tr("打印")},        {"pause", tr("暂停")},          {"continue", tr("继续")},
        {"cancelLayer", tr("取消本层")}, {"cancelPrint", tr("取消打印")},
    };
    // Filled in the order of the actions list; the connections below pick the buttons by that
    // position, so both must change together.
    QPushButton* made[5] = {};
    int i = 0;
    for (const auto& [name, text] : actions) {
        made[i] = new QPushButton(text, this);
        made[i]->setObjectName(name);
        made[i]->setAutoDefault(false);
        buttons->addWidget(made[i]);
        ++i;
    }
    top->addLayout(buttons);

    connect(made[0], &QPushButton::clicked, this, [this] { m_pManager->StartLayerPrint(); });
    connect(made[1], &QPushButton::clicked, this, [this] { m_pManager->RelayLayerPrintPause(); });
    connect(made[2], &QPushButton::clicked, this, [this] { m_pManager->RelayLayerPrintContinue(); });
    // Button 3 cancels through the relay call, button 4 ends the layer print as a whole; they go
    // to different manager methods.
    connect(made[3], &QPushButton::clicked, this, [this] { m_pManager->RelayLayerPrintCancel(); });
    connect(made[4], &QPushButton::clicked, this, [this] { m_pManager->CancelLayerPrint(); });
    connect(add, &QToolButton::clicked, this, &CDialogLaminationPrint::OnAddLayer);
    connect(remove, &QToolButton::clicked, this, &CDialogLaminationPrint::OnDeleteLayer);
    connect(save, &QPushButton::clicked, this, &CDialogLaminationPrint::OnSave);
    connect(m_pList, &QTableWidget::cellClicked, this, &CDialogLaminationPrint::OnCellClicked);
    connect(m_pList, &QTableWidget::cellDoubleClicked, this, &CDialogLaminationPrint::OnCellDoubleClicked);

    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &CDialogLaminationPrint::OnTimer);
    // Ctrl+B returns the carriage, as the main window's key does.
    auto* ctrlB = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), this);
    connect(ctrlB, &QShortcut::activated, this, [this] {
        if (m_pFrame) m_pFrame->OnCleanReturn();
    });
    if (frame) new DialogKeyForwarder(this, frame);  // the dialog owns it
}

int CDialogLaminationPrint::DoModal() {
    OnInitDialog();
    return exec();
}

void CDialogLaminationPrint::OnInitDialog() {
    QStringList headings;
    // The four white columns get their number appended, so one shared heading shows with 1 to 4
    // behind it.
    for (const ListColumn& c : kListColumns) {
        headings << (c.white ? Res(c.heading) + QString::number(c.white) : Res(c.heading));
    }
    m_pList->setHorizontalHeaderLabels(headings);
    const int divisors[kColumns] = {19, 19, 19, 19, 19, 19, 11, 7, 16, 16, 16, 16, 12, 7};
    // Before it is laid out the table may report a tiny width, so 100 or less is replaced by 1200.
    // Column 0 then gets 1200 / 19 = 63 pixels and column 7 gets 1200 / 7 = 171.
    const int width = m_pList->viewport()->width() > 100 ? m_pList->viewport()->width() : 1200;
    for (int c = 0; c < kColumns; ++c) m_pList->setColumnWidth(c, width / divisors[c]);
    FillTaskData();
    int& index = LayerSetIndex();
    if (index < 0 || index > 9) index = 0;
    FillPresets();
    // Signals are blocked so that setting the stored preset is not taken for a choice by the user,
    // which would ask for confirmation.
    m_pPresets->blockSignals(true);
    m_pPresets->setCurrentIndex(index);
    m_pPresets->blockSignals(false);
    // Connected after the box is filled. The unique connection keeps a second call of OnInitDialog
    // from making OnPresetChanged run twice per change.
    connect(m_pPresets, &QComboBox::currentIndexChanged, this, &CDialogLaminationPrint::OnPresetChanged,
            Qt::UniqueConnection);
    m_pManager->LoadLayerSet(index);
    Refresh();
    // Called directly for the first display; it also starts the one-second cycle.
    OnTimer();
}

void CDialogLaminationPrint::FillTaskData() {
    const std::shared_ptr<const TaskItem> task = m_pManager->SelectedTask();
    // Without a selected task the labels stay blank.
    if (!task) return;
    m_pTask->setText(QString::fromStdString(task->m_strRipPath));
    m_pColours->setText(QString::number(task->m_nPlanes));
    m_pResolution->setText(QString::asprintf("%d*%d", task->m_nFileXDpi, task->m_nFileYDpi));
    m_pBits->setText(QString::number(task->m_nBitsPerDot));
    m_pMirror->setText(Res(task->m_nMirrorIndex == 0 ? 4120 : 4121));
    m_pVertCopies->setText(QString::number(task->m_nVertCopies));
    m_pHoriCopies->setText(QString::number(task->m_nHoriCopies));
}

// Clearing and refilling moves the box's current index, so callers must set it again afterwards.
// Signals are on again when this returns, hence the callers block them once more.
void CDialogLaminationPrint::FillPresets() {
    m_pPresets->blockSignals(true);
    m_pPresets->clear();
    for (int n = 0; n < 10; ++n) m_pPresets->addItem(QString::fromStdString(m_pManager->GetLayerSetName(n)));
    m_pPresets->blockSignals(false);
}

void CDialogLaminationPrint::OnTimer() {
    m_pTimer->start(1000);
    // Tests the flag from the previous tick, before it is renewed. That gives one more Refresh
    // after a run has ended, which wipes the progress text from the last layer's row.
    if (m_bBusy) Refresh();
    m_bBusy = m_pManager->Running();
    m_pRunning->setText(Res(m_bBusy ? kYes : kNo));
    if (m_pFrame) m_pState->setText(Res(m_pFrame->StateTextId()));
}

// Column 0 is the row number counted from 1, and column 13 shows progress for the layer being
// printed and is empty otherwise. The rest comes from the manager's fields.
QString CDialogLaminationPrint::CellText(int row, int column) const {
    if (column == 0) return QString::number(row + 1);
    if (column == 13) {
        const bool current = m_pManager->Running() && m_pManager->CurrentLayer() == row;
        return current ? QString::fromStdString(m_pManager->ProgressText()) : QString();
    }
    return ModelListTexts::Shown(m_pManager->GetLayerFieldText(row, column));
}

void CDialogLaminationPrint::Refresh() {
    const int rows = static_cast<int>(m_pManager->Layers().size());
    m_pList->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // A cell with an open editor is left alone, so the timer's refresh does not disturb
            // it. The Commit methods therefore remove the editor before they call Refresh.
            if (m_pList->cellWidget(r, c)) continue;
            auto* item = m_pList->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                m_pList->setItem(r, c, item);
            }
            item->setText(CellText(r, c));
        }
    }
}

bool CDialogLaminationPrint::RefuseWhileBusy() {
    if (!m_bBusy) return false;
    platform::MessageBox(platform::LoadStringRes(kFunctionInvalid), std::string(), platform::MB_ICONINFORMATION);
    return true;
}

void CDialogLaminationPrint::OnAddLayer() {
    if (RefuseWhileBusy()) return;
    auto& layers = m_pManager->Layers();
    const int selected = m_pList->currentRow();
    OneLayerConfig layer;
    // The current row can outlive the selection, since clearSelection leaves it in place, so
    // hasSelection is tested as well. With a row selected the new layer is a copy of it.
    if (selected >= 0 && selected < static_cast<int>(layers.size()) && m_pList->selectionModel()->hasSelection()) {
        layer = layers[static_cast<size_t>(selected)];
        layer.GroupTaskFlag = 0;
    } else {
        // With no row selected the values come from the task and the parameters. Without a task,
        // the three fields here keep the defaults of OneLayerConfig.
        if (const std::shared_ptr<const TaskItem> task = m_pManager->SelectedTask()) {
            layer.PrintResolution = task->m_nPrintTypeIndex;
            layer.WetherSingleWay = task->m_nDirectionIndex;
            layer.PrintSpeed = task->m_nSpeedIndex;
        }
        layer.WetherNegtive = m_pParam->ForcePrintYDir;
        layer.WetherFeather = m_pParam->Feather.FeatherMode;
        const int mode = m_pParam->Feather.FeatherMode;
        const auto& lines = m_pParam->Feather.FeatherLinesList;
        // The mode serves as an index into the list: with three entries, mode 3 or -1 is out of
        // range and gives 0.
        layer.FeatherLineNum = mode >= 0 && mode < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(mode)] : 0;
    }
    // The new layer goes to the end of the list, also when it is a copy of a row further up.
    layers.push_back(layer);
    Refresh();
}

void CDialogLaminationPrint::OnDeleteLayer() {
    if (RefuseWhileBusy()) return;
    auto& layers = m_pManager->Layers();
    const int selected = m_pList->currentRow();
    if (selected < 0 || selected >= static_cast<int>(layers.size()) || !m_pList->selectionModel()->hasSelection()) {
        return;
    }
    // The question shows the number from column 0, so index 2 is asked about as 3.
    const QString question = QString("%1：%2").arg(Res(platform::text::kDeleteSelected)).arg(selected + 1);
    if (platform::MessageBox(question.toStdString(), std::string(),
                             platform::MB_OKCANCEL | platform::MB_ICONQUESTION) != platform::IDOK) {
        return;
    }
    layers.erase(layers.begin() + selected);
    // The layers below move up by one, so a selection left in place would now mark a different
    // layer.
    m_pList->clearSelection();
    Refresh();
}

void CDialogLaminationPrint::OnSave() {
    const int index = m_pPresets->currentIndex();
    QString answer;
    const QString initial = QString::fromStdString(m_pManager->GetLayerSetName(index));
    // Cancelling the name prompt leaves both the name and the stored set as they were.
    if (!m_askName(Res(kSetNamePrompt), initial, answer)) return;
    // The name is set before the save and the box is refilled after it, so that the list shows the
    // new name.
    m_pManager->SetName() = answer.toStdString();
    m_pManager->SaveLayerSet(index);
    FillPresets();
    m_pPresets->blockSignals(true);
    m_pPresets->setCurrentIndex(index);
    m_pPresets->blockSignals(false);
}

void CDialogLaminationPrint::OnPresetChanged(int index) {
    int& current = LayerSetIndex();
    // The combo box has already moved when this slot runs, so a refusal has to move it back.
    // Blocked signals keep that from calling the slot again.
    auto goBack = [this, &current] {
        m_pPresets->blockSignals(true);
        m_pPresets->setCurrentIndex(current);
        m_pPresets->blockSignals(false);
    };
    if (index == current) return;
    if (RefuseWhileBusy()) return goBack();
    const QString question = QString("%1 %2").arg(Res(kConfirmSwitch), m_pPresets->itemText(index));
    if (platform::MessageBox(question.toStdString(), std::string(), platform::MB_OKCANCEL) != platform::IDOK) {
        return goBack();
    }
    // current refers to the static index, so this also sets the preset for the next opening. It is
    // written only after the user agreed, because goBack relies on the old value.
    current = index;
    m_pManager->LoadLayerSet(index);
    Refresh();
}

void CDialogLaminationPrint::OnCellClicked(int row, int column) {
    if (m_bBusy) return;
    if (column >= 1 && column <= 11) {
        // The open line edit is committed before m_nEditRow and m_nEditColumn change, as
        // CommitEdit writes to the cell they name.
        CommitEdit();
        // A second click on the cell being edited keeps its combo box instead of building a new
        // one.
        if (m_pCombo && m_nEditRow == row && m_nEditColumn == column) {
            m_pCombo->setFocus();
            return;
        }
        CommitCombo();
        m_nEditRow = row;
        m_nEditColumn = column;
        m_pCombo = new QComboBox;
        m_pCombo->setObjectName("cellCombo");
        // Entry i stands for field value i, as CommitCombo stores the entry's index. The choices
        // must stay in that order, without sorting or gaps.
        for (int i = 0; i < m_pManager->GetLayerFieldChoiceCount(column); ++i) {
            m_pCombo->addItem(ModelListTexts::Shown(m_pManager->FormatLayerField(column, i)));
        }
        // When the present text matches no choice, findText gives -1 and the box starts empty;
        // CommitCombo then leaves the field unchanged.
        m_pCombo->setCurrentIndex(m_pCombo->findText(CellText(row, column)));
        m_pList->setCellWidget(row, column, m_pCombo);
        m_pCombo->setFocus();
        // activated comes from the user's choice alone, so the setCurrentIndex above does not
        // trigger a commit.
        connect(m_pCombo, &QComboBox::activated, this, [this] { CommitCombo(); });
        return;
    }
    // Column 12 is edited by double click, and its first click arrives here; OnCellDoubleClicked
    // commits any open editor itself.
    if (column == 12) return;
    CommitEditors();
}

void CDialogLaminationPrint::OnCellDoubleClicked(int row, int column) {
    if (m_bBusy) return;
    if (column == 12) {
        // As in OnCellClicked, both editors are settled before the shared row and column are
        // overwritten.
        CommitCombo();
        if (m_pEdit && m_nEditRow == row && m_nEditColumn == column) {
            m_pEdit->setFocus();
            return;
        }
        CommitEdit();
        m_nEditRow = row;
        m_nEditColumn = column;
        m_pEdit = new QLineEdit(CellText(row, column));
        m_pEdit->setObjectName("cellEdit");
        m_pList->setCellWidget(row, column, m_pEdit);
        m_pEdit->setFocus();
        // Puts the cursor behind the text with nothing selected, so typing adds to the number.
        m_pEdit->end(false);
        connect(m_pEdit, &QLineEdit::editingFinished, this, [this] { CommitEdit(); });
        return;
    }
    if (column >= 1 && column <= 11) return;
    CommitEditors();
}

void CDialogLaminationPrint::CommitEdit() {
    if (!m_pEdit) return;
    QLineEdit* edit = m_pEdit;
    // Cleared first, because removing the widget can take its focus and emit editingFinished
    // again; that second call then returns at the top.
    m_pEdit = nullptr;
    // atol reads the leading digits, so "30x" is stored as 30 and an empty text as 0.
    m_pManager->SetLayerField(m_nEditRow, m_nEditColumn,
                              static_cast<int>(std::atol(edit->text().toUtf8().constData())));
    m_pList->removeCellWidget(m_nEditRow, m_nEditColumn);
    Refresh();
}

void CDialogLaminationPrint::CommitCombo() {
    if (!m_pCombo) return;
    QComboBox* combo = m_pCombo;
    m_pCombo = nullptr;
    if (combo->currentIndex() >= 0) m_pManager->SetLayerField(m_nEditRow, m_nEditColumn, combo->currentIndex());
    m_pList->removeCellWidget(m_nEditRow, m_nEditColumn);
    Refresh();
}

// At most one editor is open at a time, so the order of the two calls does not matter.
void CDialogLaminationPrint::CommitEditors() {
    CommitEdit();
    CommitCombo();
}

// Does not call QDialog::accept, so accepting commits the open editor and leaves the dialog open.
void CDialogLaminationPrint::accept() { CommitEditors(); }

// Escape and the window's close button end here. The open editor's value is kept rather than
// dropped, and DoModal returns Rejected.
void CDialogLaminationPrint::reject() {
    CommitEditors();
    QDialog::reject();
}
