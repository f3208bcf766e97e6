/*
 * Edits one entry of the step tables at a time. Print mode, feather-line count and white mode
 * select the entry, ShowStepValues puts it into the boxes, and ApplyStepValues reads the boxes,
 * checks them, writes the entry under the store lock and saves. The change signals are connected
 * only after the first fill, and the snapshot that OK compares with is taken last. m_bFilling
 * marks values set by code, so that they do not enable Apply. The test buttons pass the current
 * selections to the workbench starter and store nothing first.
 */
#include "ui/calibration/CTestStepDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/ShownValues.h"
#include "platform/qt/TypedSpinBox.h"
#include "testprint/TestPrintRequest.h"
#include "ui/calibration/CDlgStepFeatherLineSetup.h"
#include "ui/calibration/CDlgStepForWholeFlat.h"
#include "ui/calibration/CaliHotKeys.h"
#include "ui/calibration/StepTableChoice.h"
#include "ui/calibration/WorkbenchTestStarter.h"
#include "ui/common/KeyRanges.h"
#include "ui/common/LinkLabel.h"
#include "ui/common/ModelListTexts.h"

namespace {

// The order is fixed: WhiteStyleIndex returns a row of this list, and WhiteMode passes row + 1 on
// as the number of the white table set. A text inserted in the middle would shift both.
constexpr const char* kWhiteStyles[] = {
    QT_TRANSLATE_NOOP("CTestStepDlg", "全幅打底盖面"),
    QT_TRANSLATE_NOOP("CTestStepDlg", "半幅打底盖面"),
    QT_TRANSLATE_NOOP("CTestStepDlg", "彩白彩"),
    QT_TRANSLATE_NOOP("CTestStepDlg", "彩白黑白彩"),
};

QLabel* MakeLink(const QString& text, const char* name, QWidget* parent) {
    auto* link = new LinkLabel(text, parent);
    link->setObjectName(QString::fromLatin1(name));
    return link;
}

// A selected index outside the list leaves no row selected: with 3 items, 5 gives -1. Setting -1
// explicitly matters because a combo box selects its first item by itself when it is filled from
// empty.
void FillList(QComboBox* list, const std::vector<std::string>& items, int selected) {
    list->clear();
    list->addItems(ModelListTexts::Shown(items));
    list->setCurrentIndex(selected >= 0 && selected < list->count() ? selected : -1);
}

// Turns the stored print style into a row of kWhiteStyles. Styles 2 and 3 share row 1, 4 gives row
// 2, 5 gives row 3, and any other value falls back to row 0.
int WhiteStyleIndex(int printStyle) {
    if (printStyle == 2 || printStyle == 3) return 1;
    if (printStyle == 4) return 2;
    if (printStyle == 5) return 3;
    return 0;
}

// The fine value's spin range in millimetres.
constexpr double kMicroSpinLimit = 99999.0;

void Warn(const QString& text) {
    platform::MessageBox(text.toStdString(), std::string(),
                         platform::MB_OK | platform::MB_ICONWARNING);
}

}  // namespace

// The order counts. InitControls runs before ConnectChanges, so filling the lists calls none of
// the change handlers, and Remember comes last so that the snapshot holds the loaded values rather
// than empty controls.
CTestStepDlg::CTestStepDlg(DialogFrame* frame, CaliTestHost* host, QWidget* parent)
    : QDialog(parent), m_pFrame(frame), m_pHost(host), m_pParam(CGlobalParam::GetInstance()) {
    setWindowTitle(tr("进纸校准"));
    BuildControls();
    new CaliHotKeys(this, frame);
    m_bFilling = true;
    InitControls();
    m_bFilling = false;
    ConnectChanges();
    Unmodified();
    m_loaded.Remember(this);
}

CTestStepDlg::~CTestStepDlg() = default;

void CTestStepDlg::BuildControls() {
    m_pModeList = new QComboBox(this);
    // The print mode and the feather lines choose the step entry shown.
    platform::qt::ShownValues::MarkNotStored(m_pModeList);
    m_pPassList = new QComboBox(this);
    m_pResolutionList = new QComboBox(this);
    m_pHoriPassList = new QComboBox(this);
    // Kept for the test prints; they follow the print mode.
    for (QComboBox* hidden : {m_pPassList, m_pResolutionList, m_pHoriPassList}) {
        // Hidden and disabled, yet still in use: StartTest reads the pass index from m_pPassList,
        // and a change of that list shows the entry of its pass.
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    auto* tests = new QGroupBox(tr("测试打印"), this);
    auto* testRow = new QHBoxLayout(tests);
    auto* print = new QPushButton(tr("打印"), tests);
    auto* effect = new QPushButton(tr("效果"), tests);
    auto* check = new QPushButton(tr("检查"), tests);
    for (QPushButton* b : {print, effect, check}) {
        // A push button in a dialog is auto-default unless told otherwise, and Enter on a focused
        // one would then start a print instead of pressing OK.
        b->setAutoDefault(false);
        testRow->addWidget(b);
    }
    connect(print, &QPushButton::clicked, this, &CTestStepDlg::OnPrint);
    connect(effect, &QPushButton::clicked, this, &CTestStepDlg::OnEffect);
    connect(check, &QPushButton::clicked, this, &CTestStepDlg::OnCheck);

    auto* mode = new QGroupBox(tr("校准模式"), this);
    auto* modeGrid = new QGridLayout(mode);
    m_pWhiteCheck = new QCheckBox(tr("校准改进"), mode);
    m_pWhiteStyleList = new QComboBox(mode);
    for (const char* text : kWhiteStyles) m_pWhiteStyleList->addItem(tr(text));
    m_pFeatherList = new QComboBox(mode);
    platform::qt::ShownValues::MarkNotStored(m_pFeatherList);
    QLabel* feather = MakeLink(tr("高级"), "featherLink", mode);
    modeGrid->addWidget(m_pWhiteCheck, 0, 0);
    modeGrid->addWidget(m_pWhiteStyleList, 0, 1);
    modeGrid->addWidget(new QLabel(tr("羽化行数"), mode), 1, 0);
    modeGrid->addWidget(m_pFeatherList, 1, 1);
    modeGrid->addWidget(feather, 1, 2);
    modeGrid->addWidget(new QLabel(tr("注意:") + tr("打印时根据图片羽化行数自动获取校准值"), mode),
                        2, 0, 1, 3);

    // The base value takes what the store keeps its key in.
    m_pBaseValue = new platform::qt::TypedSpinBox(this);
    key_ranges::KeyField(m_pBaseValue, "AjustForMmPerPulseY");
    m_pCaliValue = new platform::qt::TypedSpinBox(this);
    m_pCaliValue->setRange(-120, 120);
    m_pMicroValue = new QLineEdit(this);
    // Seven characters hold the four decimals ShowStepValues writes for values from -9.9999 to
    // 99.9999.
    m_pMicroValue->setMaxLength(7);
    // Only a starting range: ShowStepValues narrows it to the limit that follows from the pulse
    // length each time it shows an entry.
    platform::qt::FieldBinder::SetRange(m_pMicroValue, {-kMicroSpinLimit, kMicroSpinLimit},
                                        platform::qt::FieldBinder::Kind::Double);
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    connect(up, &QToolButton::clicked, this, [this] { OnMicroSpin(1); });
    connect(down, &QToolButton::clicked, this, [this] { OnMicroSpin(-1); });
    auto* values = new QGridLayout;
    values->addWidget(new QLabel(tr("打印方式"), this), 0, 0);
    values->addWidget(m_pModeList, 0, 1, 1, 3);
    values->addWidget(new QLabel(tr("基准值"), this), 1, 0);
    values->addWidget(m_pBaseValue, 1, 1);
    values->addWidget(new QLabel(tr("校准值") + tr("(象素)"), this), 2, 0);
    values->addWidget(m_pCaliValue, 2, 1);
    values->addWidget(new QLabel(tr("微调值") + tr("(毫米)"), this), 3, 0);
    values->addWidget(m_pMicroValue, 3, 1);
    values->addWidget(up, 3, 2);
    values->addWidget(down, 3, 3);

    m_pApply = new QPushButton(tr("应用"), this);
    m_pApply->setAutoDefault(false);
    // Apply needs its own connection, since a button with ApplyRole raises neither accepted nor
    // rejected on the button box.
    connect(m_pApply, &QPushButton::clicked, this, [this] { ApplyStepValues(); });
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    buttons->addButton(m_pApply, QDialogButtonBox::ApplyRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTestStepDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_pWholeFlatLink = MakeLink(tr("高级设置"), "wholeFlatLink", this);
    QLabel* hori = MakeLink(tr("水平校准"), "horiLink", this);
    QLabel* caliFile = MakeLink(tr("校准切换"), "caliFileLink", this);
    auto* links = new QHBoxLayout;
    links->addWidget(m_pWholeFlatLink);
    links->addWidget(hori);
    links->addWidget(caliFile);
    links->addStretch();
    connect(feather, &QLabel::linkActivated, this, &CTestStepDlg::OnFeatherLink);
    connect(m_pWholeFlatLink, &QLabel::linkActivated, this, &CTestStepDlg::OnWholeFlatLink);
    connect(hori, &QLabel::linkActivated, this, &CTestStepDlg::OnHoriLink);
    connect(caliFile, &QLabel::linkActivated, this, &CTestStepDlg::OnCaliFileLink);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(values);
    layout->addWidget(tests);
    layout->addWidget(mode);
    layout->addLayout(links);
    layout->addWidget(buttons);
}

void CTestStepDlg::InitControls() {
    CGlobalParam& p = *m_pParam;
    // White counts only when it is switched on and there is at least one white colour. Otherwise
    // the check box is disabled, and WhiteMode then gives 0 whatever the style list shows.
    const bool white = p.IfPrintWhite != 0 && p.WhiteColorNo > 0;
    m_pWhiteCheck->setEnabled(white);
    m_pWhiteCheck->setChecked(white && p.WhiteStepCheckType > 0);
    m_pWhiteStyleList->setEnabled(white && p.WhiteStepCheckType > 0);
    m_pWhiteStyleList->setCurrentIndex(white ? WhiteStyleIndex(p.WhiteHeadPrintStyle) : 0);
    // The feather list must be filled before its row is set below, and both it and the mode list
    // before ShowStepValues, which works out the entry from their current rows.
    RefillFeatherList();
    const FeatherSetting& f = p.Feather;
    int feather = 0;
    // Position 0 of FeatherLinesList is not looked up: a FeatherMode below 1 or past the end keeps
    // row 0. A line count that the search does not find (negative) is raised to row 0 as well.
    if (f.FeatherMode >= 1 && static_cast<size_t>(f.FeatherMode) < f.FeatherLinesList.size())
        feather = std::max(
            p.FindFeatherLinesIndex(f.FeatherLinesList[static_cast<size_t>(f.FeatherMode)], false),
            0);
    m_pFeatherList->setCurrentIndex(feather);
    m_pBaseValue->setValue(p.AjustForMmPerPulseY);
    FillList(m_pModeList, p.PrintTypeDisplayList, p.PrintTypeID);
    FillList(m_pResolutionList, p.ResolutionList, p.Resolution);
    FillList(m_pHoriPassList, p.PassList, p.PassID);
    FillList(m_pPassList, p.ToTalPassList, p.GetTotalPassIndex(p.PrintTypeID));
    ShowStepValues(-1);
    m_pWholeFlatLink->setVisible(p.PrintVer == 5 || p.PrintVer == 7);
}

void CTestStepDlg::ConnectChanges() {
    connect(m_pModeList, &QComboBox::currentIndexChanged, this, &CTestStepDlg::OnPrintModeChanged);
    // The pass picked here applies to this one display. ApplyStepValues works out its entry from
    // the print mode again.
    connect(m_pPassList, &QComboBox::currentIndexChanged, this,
            [this](int pass) { ShowStepValues(pass); });
    // Another white style or feather count means another entry, so its stored values replace
    // whatever was typed for the previous one.
    auto choice = [this] {
        ShowStepValues(-1);
        if (m_pParam->WhiteStepCheckType > 0) Unmodified();
    };
    connect(m_pWhiteStyleList, &QComboBox::currentIndexChanged, this, choice);
    connect(m_pFeatherList, &QComboBox::currentIndexChanged, this, choice);
    // The clicked signal comes from the user only, not from setChecked. Modified is called by hand
    // because ShowStepValues fills the boxes under m_bFilling and so would not enable Apply
    // itself.
    connect(m_pWhiteCheck, &QCheckBox::clicked, this, [this] {
        m_pWhiteStyleList->setEnabled(m_pWhiteCheck->isChecked());
        Modified();
        ShowStepValues(-1);
    });
    connect(m_pCaliValue, &platform::qt::TypedSpinBox::textChanged, this, &CTestStepDlg::Modified);
    connect(m_pBaseValue, &platform::qt::TypedSpinBox::textChanged, this, &CTestStepDlg::Modified);
    connect(m_pMicroValue, &QLineEdit::textChanged, this, &CTestStepDlg::Modified);
}

void CTestStepDlg::Modified() {
    if (!m_bFilling) m_pApply->setEnabled(true);
}

void CTestStepDlg::Unmodified() { m_pApply->setEnabled(false); }

// Keeps the selection by row, not by line count: row 2 stays row 2 even if it now holds another
// number. If the new list is too short for it, the row that filling selected by itself stays,
// which is 0.
void CTestStepDlg::RefillFeatherList() {
    const int selected = m_pFeatherList->currentIndex();
    const bool filling = m_bFilling;
    // Covers the clear and the refill, which change the current row several times. The earlier
    // flag is put back rather than false, because InitControls calls this with the flag already
    // set.
    m_bFilling = true;
    m_pFeatherList->clear();
    for (int lines : m_pParam->StepPass_FeatherLinesList)
        m_pFeatherList->addItem(QString::number(lines));
    if (selected >= 0 && selected < m_pFeatherList->count())
        m_pFeatherList->setCurrentIndex(selected);
    m_bFilling = filling;
}

// Brings the hidden lists in line with the chosen print mode, then shows that mode's entry. If the
// mode's text cannot be parsed, the resolution and horizontal pass lists keep their rows.
void CTestStepDlg::OnPrintModeChanged() {
    CGlobalParam& p = *m_pParam;
    const int mode = m_pModeList->currentIndex();
    const bool filling = m_bFilling;
    m_bFilling = true;
    m_pPassList->setCurrentIndex(p.GetTotalPassIndex(mode));
    int resolution = -1;
    int pass = -1;
    int third = -1;
    if (p.ParsePrintModeEntry(mode, resolution, pass, third)) {
        m_pResolutionList->setCurrentIndex(resolution);
        m_pHoriPassList->setCurrentIndex(pass);
    }
    m_bFilling = filling;
    // Needed although the pass list's own signal also shows an entry: when two modes have the same
    // total pass, its row does not change and no signal comes.
    ShowStepValues(-1);
}

// 0 stands for no white correction, 1 to 4 for the rows of the style list. Print style 4, for
// example, is row 2 and gives 3 while the box is ticked. Showing, checking, storing and the step
// check all use this number, so they work on the same table set.
int CTestStepDlg::WhiteMode() const {
    if (m_pWhiteCheck->isEnabled() && m_pWhiteCheck->isChecked())
        return m_pWhiteStyleList->currentIndex() + 1;
    return 0;
}

// Combines the pass, the feather row and the number of passes into one position in the step lists.
// A negative pass means the total pass of the selected print mode. Callers must expect a negative
// result, which means there is no such entry.
int CTestStepDlg::EntryIndex(int passIndex) const {
    if (passIndex < 0) passIndex = m_pParam->GetTotalPassIndex(m_pModeList->currentIndex());
    return StepEntryIndex(passIndex, m_pFeatherList->currentIndex(),
                          static_cast<int>(m_pParam->ToTalPassList.size()));
}

void CTestStepDlg::ShowStepValues(int passIndex) {
    CGlobalParam& p = *m_pParam;
    const bool roller = IsRollerMode(p);
    const StepListPair lists = SelectStepLists(p, WhiteMode(), roller);
    const int i = EntryIndex(passIndex);
    // Without a list or an entry the boxes keep what they show.
    if (!lists.Valid() || i < 0) return;
    const size_t at = static_cast<size_t>(i);
    const bool filling = m_bFilling;
    m_bFilling = true;
    // The two lists are checked separately, since either may be shorter than the entry's position.
    // A missing value shows as 0.
    m_pCaliValue->setValue(at < lists.step->size() ? (*lists.step)[at] : 0);
    const int micro = at < lists.micro->size() ? (*lists.micro)[at] : 0;
    const double pulse = MicroPulseMm(p);
    // The stored fine value counts twentieths of a pulse and is shown in millimetres: 40 at a
    // pulse of 0.01 mm gives 40 * 0.01 / 20 = 0.0200.
    m_pMicroValue->setText(QString::asprintf("%.4f", micro * pulse / 20.0));
    const double limit = MicroMmLimit(pulse, kMicroSpinLimit);
    platform::qt::FieldBinder::SetRange(m_pMicroValue, {-limit, limit},
                                        platform::qt::FieldBinder::Kind::Double);
    m_bFilling = filling;
}

// Reads, checks, stores and saves in that order. Each failure returns before the store is touched,
// which leaves the dialog open with the typed text in place.
bool CTestStepDlg::ApplyStepValues() {
    CGlobalParam& p = *m_pParam;
    // Every field is read as typed before anything is kept: a text that is
    // not a number is not a correction of 0.
    double mm = 0;
    int step = 0;
    int base = 0;
    if (!platform::qt::FieldBinder::ReadDouble(m_pMicroValue, &mm) ||
        !platform::qt::FieldBinder::ReadSpin(m_pCaliValue, &step) ||
        !platform::qt::FieldBinder::ReadSpin(m_pBaseValue, &base))
        return false;
    const int w = WhiteMode();
    // Uses -1, so the entry written is that of the print mode on display, with the current feather
    // row.
    const int index = EntryIndex(-1);
    int micro = 0;
    // Besides the verdict, the check hands back in micro the fine value in table units, and
    // StoreStepValue takes that instead of the millimetres.
    switch (CheckStepValue(p, w, index, mm, micro)) {
        case StepValueError::None:
            break;
        case StepValueError::NoEntry:
            Warn(tr("步进表中没有所选打印方式和羽化行数的值"));
            return false;
        case StepValueError::NoPulse:
            Warn(IsRollerMode(p) ? tr("MmPerPulseS 无效，无法换算微调值")
                                 : tr("Y向脉冲长度无效(MmPerPulseY, 基准值)，无法换算微调值"));
            return false;
    }
    {
        // The guard needs a name to live to the end of the block. The block ends before SaveParam,
        // so the lock is not held by this function while the settings are saved.
        const auto write = StoreLock::Write();
        StoreStepValue(p, w, index, step, micro, base);
    }
    p.SaveParam();
    Unmodified();
    return true;
}

void CTestStepDlg::OnMicroSpin(int direction) {
    // The arrows step from the number as typed, a decimal comma included.
    double value = 0.0;
    if (!platform::qt::FieldBinder::ParseDouble(m_pMicroValue->text(), &value)) value = 0.0;
    const double pulse = m_pParam->GetMmPerPulseY();
    m_pMicroValue->setText(QString::asprintf("%.4f", value + (direction > 0 ? pulse : -pulse)));
    // setText signals nothing when the four-decimal text comes out the same, so Apply is enabled
    // here directly.
    Modified();
}

// Does nothing without a host. Only the step check needs the feather row and the white table set,
// and an empty feather list (-1) is passed as row 0.
void CTestStepDlg::StartTest(WorkbenchStarter starter, int type) {
    if (!m_pHost) return;
    WorkbenchTestValues values;
    values.type = type;
    values.passIndex = m_pPassList->currentIndex();
    if (starter == WorkbenchStarter::StepCheck) {
        values.stepFeatherIndex = std::max(m_pFeatherList->currentIndex(), 0);
        values.stepTableSet = WhiteMode();
    }
    WorkbenchTestStarter(*m_pHost, *m_pParam).Start(starter, values);
}

void CTestStepDlg::OnPrint() { StartTest(WorkbenchStarter::StepPrint, kTestStep); }

void CTestStepDlg::OnEffect() { StartTest(WorkbenchStarter::StepPrint, kTestQuickStep); }

void CTestStepDlg::OnCheck() {
    StartTest(WorkbenchStarter::StepCheck,
              m_pParam->IsDebug != 0 ? kTestFullStepCheck : kTestStepCheck);
}

// Controls left as they were opened store nothing.
bool CTestStepDlg::StoreChanges() { return !m_loaded.AnyChanged(this) || ApplyStepValues(); }

void CTestStepDlg::OnOK() {
    if (StoreChanges()) accept();
}

// The command is set before storing and not cleared afterwards. If storing fails the dialog stays
// open, and the request still stands when it is closed some other way.
void CTestStepDlg::OnHoriLink() {
    // The hand-over happens even when the value could not be stored.
    m_nRequestedCommand = kShowCalibration;
    if (StoreChanges()) accept();
}

void CTestStepDlg::OnCaliFileLink() {
    m_nRequestedCommand = kCaliFile;
    if (StoreChanges()) accept();
}

void CTestStepDlg::OnFeatherLink() {
    CDlgStepFeatherLineSetup dialog(this);
    dialog.DoModal();
    // Refilled however the setup dialog was closed, because its result is not looked at.
    RefillFeatherList();
}

void CTestStepDlg::OnWholeFlatLink() {
    CaliTestHost* host = m_pHost;
    CGlobalParam* param = m_pParam;
    CDlgStepForWholeFlat::TestStarter starter;
    if (host) {
        // Captures the two pointers rather than this dialog. With no host the starter stays empty,
        // and CDlgStepForWholeFlat receives an empty function.
        starter = [host, param] {
            WorkbenchTestValues values;
            values.type = kTestWholeFlatStep;
            WorkbenchTestStarter(*host, *param).Start(WorkbenchStarter::WholeFlat, values);
        };
    }
    CDlgStepForWholeFlat dialog(this, starter);
    dialog.DoModal();
}
