/*
 * Shows the stored vertical error of each channel in up to eight rows and writes edited rows back
 * to the heads of the channel. The layout keys read at the start decide the captions and which
 * rows are visible, and the same keys drive loading and storing, so rows and heads stay matched.
 * LoadValues and OnApply both renew the snapshot that OK compares with. The two print buttons pass
 * the selected speed and resolution to the workbench starter, and the vernier print first reloads
 * the rows from the store.
 */
#include "ui/calibration/CTestVertDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "config/ValueHelpers.h"
#include "platform/MessageBox.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/ShownValues.h"
#include "platform/qt/TypedSpinBox.h"
#include "testprint/TestPrintRequest.h"
#include "ui/calibration/CaliHotKeys.h"
#include "ui/calibration/VertDlgRows.h"
#include "ui/calibration/WorkbenchTestStarter.h"
#include "ui/common/ModelListTexts.h"

// The keys must be read before BuildControls, which lays out the rows from them. The row signals
// are already connected when the lists and values are filled, so m_bFilling has to cover that
// stretch.
CTestVertDlg::CTestVertDlg(DialogFrame* frame, CaliTestHost* host, QWidget* parent)
    : QDialog(parent), m_pFrame(frame), m_pHost(host), m_pParam(CGlobalParam::GetInstance()) {
    setWindowTitle(tr("喷头垂直测试"));
    m_keys = HeadLayoutKeys::FromStore(*m_pParam);
    BuildControls();
    new CaliHotKeys(this, frame);
    m_bFilling = true;
    InitLists();
    LoadValues();
    m_bFilling = false;
    m_pApply->setEnabled(false);
}

CTestVertDlg::~CTestVertDlg() = default;

void CTestVertDlg::BuildControls() {
    auto* prints = new QGroupBox(tr("打印测试图"), this);
    auto* printGrid = new QGridLayout(prints);
    m_pResolutionList = new QComboBox(prints);
    m_pSpeedList = new QComboBox(prints);
    // The test prints' options; OK stores the rows only.
    platform::qt::ShownValues::MarkNotStored(m_pResolutionList);
    platform::qt::ShownValues::MarkNotStored(m_pSpeedList);
    printGrid->addWidget(new QLabel(tr("设置测试打印水平分辨率"), prints), 0, 0);
    printGrid->addWidget(m_pResolutionList, 0, 1);
    printGrid->addWidget(new QLabel(tr("设置测试打印速度"), prints), 1, 0);
    printGrid->addWidget(m_pSpeedList, 1, 1);
    auto* print = new QPushButton(tr("打印"), prints);
    auto* check = new QPushButton(tr("检查"), prints);
    for (QPushButton* b : {print, check}) b->setAutoDefault(false);
    printGrid->addWidget(print, 2, 0);
    printGrid->addWidget(check, 2, 1);
    connect(print, &QPushButton::clicked, this, &CTestVertDlg::OnPrint);
    connect(check, &QPushButton::clicked, this, &CTestVertDlg::OnCheck);

    const VertDlgRows rows = LayoutVertDlgRows(m_keys, m_pParam->WhiteHeadNoDummy);
    auto* rowGrid = new QGridLayout;
    // All kRows boxes are created even where a row is hidden, because LoadValues and OnApply go
    // through every row without asking whether it is visible.
    for (int r = 0; r < kRows; ++r) {
        const size_t at = static_cast<size_t>(r);
        m_captions[at] = new QLabel(QString::fromStdString(rows[at].caption), this);
        m_boxes[at] = new platform::qt::TypedSpinBox(this);
        m_boxes[at]->setRange(-100, 100);
        m_boxes[at]->setObjectName(QStringLiteral("row%1").arg(r));
        m_captions[at]->setVisible(rows[at].visible);
        m_boxes[at]->setVisible(rows[at].visible);
        rowGrid->addWidget(m_captions[at], r, 0);
        rowGrid->addWidget(m_boxes[at], r, 1);
        // Connected after setRange and before m_pApply exists, so no row's text may change until
        // BuildControls has created that button.
        connect(m_boxes[at], &platform::qt::TypedSpinBox::textChanged, this, [this] {
            if (!m_bFilling) m_pApply->setEnabled(true);
        });
    }
    // The reference channel.
    m_boxes[0]->setEnabled(false);

    m_pApply = new QPushButton(tr("应用"), this);
    m_pApply->setAutoDefault(false);
    connect(m_pApply, &QPushButton::clicked, this, [this] { OnApply(); });
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    buttons->addButton(m_pApply, QDialogButtonBox::ApplyRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTestVertDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prints);
    layout->addLayout(rowGrid);
    layout->addWidget(buttons);
}

void CTestVertDlg::InitLists() {
    CGlobalParam& p = *m_pParam;
    for (const std::string& item : p.HoriPrintResolutionList)
        m_pResolutionList->addItem(QString::fromStdString(item));
    // A current resolution that is not in the list (negative) selects the first one, so the tests
    // normally have a resolution to print with.
    m_pResolutionList->setCurrentIndex(std::max(p.GetCurHoriResolutionIndex(), 0));
    // For the language entry "TUR" three fixed texts replace the model's speed names. Only the row
    // number goes to the test print, so the order slow, medium, fast has to follow the numbering
    // of p.Speed.
    if (p.Language == FindStringIndex(p.LanguageList, "TUR")) {
        m_pSpeedList->addItems({tr("慢"), tr("中"), tr("快")});
    } else {
        m_pSpeedList->addItems(ModelListTexts::Shown(p.SpeedDisplayList));
    }
    m_pSpeedList->setCurrentIndex(p.Speed);
}

void CTestVertDlg::LoadValues() {
    CGlobalParam& p = *m_pParam;
    VerticalValues values{};
    // The current box values go in first, so a row that the loading leaves alone keeps what it
    // shows instead of dropping to 0.
    for (int r = 0; r < kRows; ++r) values[static_cast<size_t>(r)] = RowBox(r)->value();
    ::LoadVerticalValues(
        m_keys, p.VerErr, [&p](int c, int g) { return p.FindHeadIndex(c, g); }, values, true);
    // The earlier state is restored, not false: the constructor calls this with the flag set,
    // OnPrint's callback with it clear.
    const bool filling = m_bFilling;
    m_bFilling = true;
    for (int r = 0; r < kRows; ++r) RowBox(r)->setValue(values[static_cast<size_t>(r)]);
    m_bFilling = filling;
    // Taken after the rows are filled, so OK sees no change until the operator edits something.
    m_loaded.Remember(this);
}

// One unreadable row stops the whole operation: rows read before it sit only in the local array,
// so VerErr is never half updated by a typing error.
bool CTestVertDlg::OnApply() {
    CGlobalParam& p = *m_pParam;
    VerticalValues values{};
    // Every row is read as typed before anything is stored.
    for (int r = 0; r < kRows; ++r)
        if (!platform::qt::FieldBinder::ReadSpin(RowBox(r), &values[static_cast<size_t>(r)]))
            return false;
    {
        // Held for the change of VerErr only and released at the end of the block, before the
        // settings are saved.
        const auto write = StoreLock::Write();
        ::ApplyVerticalValues(
            m_keys, values, [&p](int c, int g) { return p.FindHeadIndex(c, g); }, p.VerErr);
    }
    p.SaveParam();
    m_pApply->setEnabled(false);
    // What is now stored becomes the new reference, so OK straight after Apply closes without
    // writing again.
    m_loaded.Remember(this);
    return true;
}

// Rows left as they were store nothing: OK would otherwise write each
// channel's shown value over the other head groups of the channel.
void CTestVertDlg::OnOK() {
    // A row that cannot be read makes OnApply return false, and the dialog stays open.
    if (!m_loaded.AnyChanged(this) || OnApply()) accept();
}

// Takes the leading number of the item's text: "720x360" gives 720. Text without one gives 0, and
// that, like a negative number or one above 100000, becomes -1. The upper bound also catches the
// huge value strtol returns on overflow and keeps the cast to int within range.
int CTestVertDlg::SelectedResolutionDpi() const {
    const int index = m_pResolutionList->currentIndex();
    if (index < 0) return -1;
    const long dpi =
        std::strtol(m_pResolutionList->itemText(index).toStdString().c_str(), nullptr, 10);
    return dpi > 0 && dpi <= 100000 ? static_cast<int>(dpi) : -1;
}

void CTestVertDlg::OnPrint() {
    if (!m_pHost) return;
    WorkbenchTestValues values;
    values.type = kTestVerticalCorrection;
    values.speedIndex = m_pSpeedList->currentIndex();
    values.resolution = SelectedResolutionDpi();
    if (values.resolution < 0) {
        platform::MessageBox(tr("没有选择水平分辨率").toStdString());
        return;
    }
    // LoadValues in the callback also renews the snapshot, so OK afterwards does not store the
    // discarded entries. Setting WhiteHeadPrintStyle to 0 is a lasting change: it is saved, and
    // this method does not put the old style back.
    WorkbenchTestStarter(*m_pHost, *m_pParam)
        .Start(WorkbenchStarter::VerCorrection, values, [this] {
            // The vernier prints with the stored values; what was typed
            // without Apply is shown no more.
            LoadValues();
            {
                const auto write = StoreLock::Write();
                m_pParam->WhiteHeadPrintStyle = 0;
            }
            m_pParam->SaveParam();
        });
}

// Unlike OnPrint this passes no callback, so typed rows stay in the boxes and the white print
// style is left as it is.
void CTestVertDlg::OnCheck() {
    if (!m_pHost) return;
    WorkbenchTestValues values;
    values.type = kTestVertical;
    values.speedIndex = m_pSpeedList->currentIndex();
    values.resolution = SelectedResolutionDpi();
    if (values.resolution < 0) {
        platform::MessageBox(tr("没有选择水平分辨率").toStdString());
        return;
    }
    WorkbenchTestStarter(*m_pHost, *m_pParam).Start(WorkbenchStarter::VerticalCheck, values);
}
