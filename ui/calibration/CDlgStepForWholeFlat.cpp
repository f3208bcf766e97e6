/*
 * Shows the StepForWholeFlat values in a two-column grid, with the row number on the left and an
 * editable value on the right. Both 确定 and the test button go through SaveValues, which checks the
 * whole grid before it touches the store. The test itself is a callback handed in by the opener
 * and runs only after a successful save.
 */
#include "ui/calibration/CDlgStepForWholeFlat.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "config/CGlobalParam.h"
#include "config/ValueHelpers.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/FieldRefusal.h"
#include "ui/common/KeyRanges.h"

namespace {

// Saving reads the grid text back, so digits that this format drops are not kept in the store.
constexpr int kValueDecimals = 4;
// A light yellow behind the values.
const QColor kGridBackground(0xFF, 0xFF, 0xE0);

}  // namespace

CDlgStepForWholeFlat::CDlgStepForWholeFlat(QWidget* parent, TestStarter startTest)
    : QDialog(parent), m_pParam(CGlobalParam::GetInstance()), m_startTest(std::move(startTest)) {
    setWindowTitle(tr("步进全长测试"));
    m_pGrid = new QTableWidget(kStretches, 2, this);
    m_pGrid->setObjectName(QStringLiteral("step"));
    m_pGrid->setHorizontalHeaderLabels({tr("步进"), tr("数值(mm)")});
    m_pGrid->verticalHeader()->setVisible(false);
    QPalette palette = m_pGrid->palette();
    palette.setColor(QPalette::Base, kGridBackground);
    m_pGrid->setPalette(palette);
    auto* test = new QPushButton(tr("检测"), this);
    test->setAutoDefault(false);
    // Without a callback there is nothing to run, so the button is greyed out.
    test->setEnabled(static_cast<bool>(m_startTest));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pGrid);
    layout->addWidget(test);
    layout->addWidget(buttons);
    connect(test, &QPushButton::clicked, this, &CDlgStepForWholeFlat::OnTest);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgStepForWholeFlat::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    FillGrid();
}

CDlgStepForWholeFlat::~CDlgStepForWholeFlat() = default;

// Rows beyond the end of a shorter stored list show 0, so the grid is filled whatever the list's
// length.
void CDlgStepForWholeFlat::FillGrid() {
    const std::vector<double>& values = m_pParam->StepForWholeFlat;
    for (int r = 0; r < kStretches; ++r) {
        auto* number = new QTableWidgetItem(QString::number(r));
        // The row number is only a label, so its cell is closed to editing.
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
        m_pGrid->setItem(r, 0, number);
        const double value =
            static_cast<size_t>(r) < values.size() ? values[static_cast<size_t>(r)] : 0.0;
        m_pGrid->setItem(
            r, 1,
            new QTableWidgetItem(QString::fromStdString(FormatDouble(value, kValueDecimals))));
    }
}

// Every cell must be a number within the key's range; the first that is not
// is shown and refused with the range, and nothing is stored.
bool CDlgStepForWholeFlat::SaveValues() {
    const platform::qt::FieldBinder::Range range = key_ranges::KeyRange("StepForWholeFlat");
    // Values are collected here first, so a bad cell further down leaves the stored list
    // untouched.
    std::vector<double> read(kStretches, 0.0);
    for (int r = 0; r < kStretches; ++r) {
        const QTableWidgetItem* item = m_pGrid->item(r, 1);
        double value = 0.0;
        // A cell without an item keeps the 0.0 that the vector was filled with.
        if (!item) continue;
        if (!platform::qt::FieldBinder::ParseDouble(item->text(), &value) || !std::isfinite(value) ||
            !range.Holds(value)) {
            // Moves the selection to the refused cell so that the operator sees which one is
            // meant.
            m_pGrid->setCurrentCell(r, 1);
            // The refusal names the cell by its row and its column.
            platform::qt::FieldRefusal::SetCaption(
                m_pGrid, m_pGrid->horizontalHeaderItem(0)->text() + QLatin1Char(' ') + m_pGrid->item(r, 0)->text() +
                             QLatin1Char(' ') + m_pGrid->horizontalHeaderItem(1)->text());
            // The return value becomes the result of SaveValues, and both handlers go on only when
            // that is true.
            return platform::qt::FieldBinder::RefuseRange(m_pGrid, range);
        }
        read[static_cast<size_t>(r)] = value;
    }
    std::vector<double>& values = m_pParam->StepForWholeFlat;
    // Grows a short list but does not cut a long one: the copy covers the first kStretches entries
    // and any after them keep their values.
    if (values.size() < static_cast<size_t>(kStretches)) values.resize(kStretches, 0.0);
    std::copy(read.begin(), read.end(), values.begin());
    m_pParam->SaveParam();
    return true;
}

void CDlgStepForWholeFlat::OnOK() {
    if (SaveValues()) accept();
}

void CDlgStepForWholeFlat::OnTest() {
    // The values are saved just as 确定 saves them, so 取消 after a test does not bring the old ones
    // back. The callback is tested again because calling an empty std::function throws.
    if (SaveValues() && m_startTest) m_startTest();
}
