// The workbench's window: its controls, the keys and the wheel it keeps to
// itself, the re-enabling of the first three test buttons and the changes
// that enable Apply.

#include "ui/calibration/CDialogCalibrationMuti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/ShownValues.h"
#include "platform/qt/TypedSpinBox.h"
#include "ui/calibration/CaliTestHost.h"
#include "ui/calibration/HoriPanelTabs.h"
#include "ui/calibration/HoriValuePanel.h"
#include "ui/common/KeyRanges.h"
#include "ui/common/LinkLabel.h"

namespace {

// The copy-to lists show only while they are dropped down.
class CloseUpList : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Qt calls this when the popup closes, after a pick as well as after Escape or a click
    // elsewhere, so the list goes away in each case. The copy buttons therefore have to call
    // show() again before showPopup().
    void hidePopup() override {
        QComboBox::hidePopup();
        hide();
    }
};

// The column of numbered tests, top to bottom.
constexpr const char* kTestButtonTexts[] = {
    QT_TRANSLATE_NOOP("CDialogCalibrationMuti", "1 喷孔检查"),
    QT_TRANSLATE_NOOP("CDialogCalibrationMuti", "2 喷头排列"),
    QT_TRANSLATE_NOOP("CDialogCalibrationMuti", "3 倾斜检查"),
    QT_TRANSLATE_NOOP("CDialogCalibrationMuti", "4 步进测试"),
    QT_TRANSLATE_NOOP("CDialogCalibrationMuti", "5 垂直测试"),
    QT_TRANSLATE_NOOP("CDialogCalibrationMuti", "6 水平测试"),
    QT_TRANSLATE_NOOP("CDialogCalibrationMuti", "7 白色水平测试"),
};

// The white step styles of the step group's list.
constexpr const char* kWhiteStyles[] = {
    QT_TRANSLATE_NOOP("CDialogCalibrationMuti", "全幅打底盖面"),
    QT_TRANSLATE_NOOP("CDialogCalibrationMuti", "半幅打底盖面"),
    QT_TRANSLATE_NOOP("CDialogCalibrationMuti", "彩白彩/白彩光油"),
    QT_TRANSLATE_NOOP("CDialogCalibrationMuti", "彩白黑白彩"),
};

// The parent owns the box through Qt's object tree, so callers keep plain pointers and nothing
// here deletes them.
platform::qt::TypedSpinBox* MakeSpin(int low, int high, QWidget* parent) {
    auto* spin = new platform::qt::TypedSpinBox(parent);
    spin->setRange(low, high);
    return spin;
}

bool IsArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

}  // namespace

// The set-up order matters: the head layout comes first because the controls are built from it,
// the controls exist before the fills write into them, and the change signals are connected last
// so that the first fill does not run their handlers. The dialog takes over the host, while
// m_pParam points to the shared parameter object, which it does not own.
CDialogCalibrationMuti::CDialogCalibrationMuti(std::unique_ptr<CaliTestHost> host, QWidget* parent)
    : QDialog(parent), m_pHost(std::move(host)), m_pParam(CGlobalParam::GetInstance()) {
    setWindowTitle(tr("校准"));
    // Kept above the main window as its own child window; not above every
    // window, or the questions and dialogs it opens could fall behind it.
    setModal(false);
    // The head layout is read once. The panel tabs, the vertical header and the grid all work from
    // this copy, and RefreshAll does not read it again, so a changed layout shows in a newly built
    // dialog.
    m_keys = HeadLayoutKeys::FromStore(*m_pParam);
    m_gridLayout = LayoutHoriGrid(m_keys);
    m_pButtonTimer = new QTimer(this);
    // Starting a single-shot timer that is still running begins its interval anew, so the first
    // three buttons come back 1000 ms after the last start, not after the first.
    m_pButtonTimer->setSingleShot(true);
    m_pButtonTimer->setInterval(kButtonTimerMs);
    connect(m_pButtonTimer, &QTimer::timeout, this, [this] {
        for (int b : {kNozzle, kHeadArray, kTilt}) TestButtonAt(b)->setEnabled(true);
    });
    BuildControls();
    // This has to follow BuildControls, because it installs the filter on the widgets that exist
    // at this moment; a control created later would still react to the wheel and the arrow keys.
    WatchKeys();

    // The dialog's initialisation.
    m_bFilling = true;
    FillMediaList();
    // The selected set goes into the store before the remaining fills run, because they take their
    // values from the store. Without a set, the values the store already holds are shown.
    if (m_pMediaList->count() > 0) m_pParam->LoadCaliSet(MediaName(m_pMediaList->currentIndex()));
    InitStepControls();
    InitSpeedResolutionControls();
    InitTabPanels();
    // The lists must have their entries by now: RefreshAll selects places in them and uses their
    // current indexes to find the step entry and the horizontal row.
    RefreshAll();
    m_bFilling = false;
    ConnectChanges();
    m_pApply->setEnabled(false);
    // Qt shows child widgets together with their parent unless they were hidden explicitly, so
    // both copy-to lists are hidden here, before the dialog is first shown.
    m_pCopyMediaList->hide();
    m_pCopySpeedList->hide();
}

CDialogCalibrationMuti::~CDialogCalibrationMuti() = default;

void CDialogCalibrationMuti::BuildControls() {
    auto* left = new QVBoxLayout;
    left->addWidget(BuildMediaLine());
    left->addWidget(BuildStepGroup());
    left->addWidget(BuildVerticalGroup());
    left->addWidget(BuildHoriGroup());
    m_pApply = new QPushButton(tr("应用"), this);
    m_pApply->setObjectName(QStringLiteral("apply"));
    // A focused push button with auto-default on takes Enter as a click. With it off, the key
    // travels on to keyPressEvent, which closes the dialog; the other buttons of this window
    // switch it off for the same effect.
    m_pApply->setAutoDefault(false);
    connect(m_pApply, &QPushButton::clicked, this, [this] { OnApply(); });
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_pApply);
    left->addLayout(bottom);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(BuildTestColumn());
}

QWidget* CDialogCalibrationMuti::BuildMediaLine() {
    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    m_pMediaList = new QComboBox(line);
    m_pMediaList->setObjectName(QStringLiteral("media"));
    m_pMediaList->setMinimumWidth(160);
    m_pAddMedia = new QPushButton(QStringLiteral("+"), line);
    m_pDeleteMedia = new QPushButton(QStringLiteral("-"), line);
    m_pCopyMedia = new QPushButton(tr("复制到"), line);
    m_pCopyMediaList = new CloseUpList(line);
    for (QPushButton* b : {m_pAddMedia, m_pDeleteMedia, m_pCopyMedia}) b->setAutoDefault(false);
    row->addWidget(new QLabel(tr("打印介质"), line));
    row->addWidget(m_pMediaList);
    row->addWidget(m_pAddMedia);
    row->addWidget(m_pDeleteMedia);
    row->addWidget(m_pCopyMedia);
    row->addWidget(m_pCopyMediaList);
    row->addStretch();
    connect(m_pAddMedia, &QPushButton::clicked, this, &CDialogCalibrationMuti::OnAddMedia);
    connect(m_pDeleteMedia, &QPushButton::clicked, this, &CDialogCalibrationMuti::OnDeleteMedia);
    connect(m_pCopyMedia, &QPushButton::clicked, this, &CDialogCalibrationMuti::OnCopyMediaButton);
    return line;
}

QWidget* CDialogCalibrationMuti::BuildStepGroup() {
    auto* group = new QGroupBox(tr("步进测试参数"), this);
    auto* grid = new QGridLayout(group);
    m_pPassList = new QComboBox(group);
    // The pass, the feather lines and the resolution choose the step entry
    // and the horizontal table the workbench shows; Apply stores what they show.
    platform::qt::ShownValues::MarkNotStored(m_pPassList);
    m_pWhiteCheck = new QCheckBox(tr("校准改进"), group);
    m_pWhiteStyleList = new QComboBox(group);
    for (const char* text : kWhiteStyles) m_pWhiteStyleList->addItem(tr(text));
    m_pFeatherList = new QComboBox(group);
    platform::qt::ShownValues::MarkNotStored(m_pFeatherList);
    m_pAdvancedLink = new LinkLabel(tr("高级"), group);
    m_pAdvancedLink->setObjectName(QStringLiteral("advanced"));
    // The base value takes what the store keeps its key in.
    m_pBaseValue = MakeSpin(-2000, 2000, group);
    key_ranges::KeyField(m_pBaseValue, "AjustForMmPerPulseY");
    m_pCaliValue = MakeSpin(-120, 120, group);
    m_pMicroValue = new QLineEdit(group);
    m_pMicroValue->setObjectName(QStringLiteral("micro"));
    // This range holds until ShowStepValues sets one that depends on the pulse length and can be
    // narrower than 120 mm.
    platform::qt::FieldBinder::SetRange(m_pMicroValue, {-120, 120},
                                        platform::qt::FieldBinder::Kind::Double);
    auto* microUp = new QToolButton(group);
    auto* microDown = new QToolButton(group);
    microUp->setArrowType(Qt::UpArrow);
    microDown->setArrowType(Qt::DownArrow);
    grid->addWidget(new QLabel(tr("Pass数"), group), 0, 0);
    grid->addWidget(m_pPassList, 0, 1);
    grid->addWidget(m_pWhiteCheck, 0, 2);
    grid->addWidget(m_pWhiteStyleList, 0, 3);
    grid->addWidget(new QLabel(tr("羽化行数"), group), 0, 4);
    grid->addWidget(m_pFeatherList, 0, 5);
    grid->addWidget(m_pAdvancedLink, 0, 6);
    grid->addWidget(new QLabel(tr("基准值"), group), 1, 0);
    grid->addWidget(m_pBaseValue, 1, 1);
    grid->addWidget(new QLabel(tr("校准值") + tr("(象素)"), group), 1, 2);
    grid->addWidget(m_pCaliValue, 1, 3);
    grid->addWidget(new QLabel(tr("微调值") + tr("(毫米)"), group), 1, 4);
    auto* micro = new QHBoxLayout;
    micro->addWidget(m_pMicroValue);
    micro->addWidget(microUp);
    micro->addWidget(microDown);
    grid->addLayout(micro, 1, 5, 1, 2);
    connect(microUp, &QToolButton::clicked, this, [this] { OnMicroSpin(1); });
    connect(microDown, &QToolButton::clicked, this, [this] { OnMicroSpin(-1); });
    connect(m_pAdvancedLink, &QLabel::linkActivated, this, [this] { OnAdvancedLink(); });
    return group;
}

QWidget* CDialogCalibrationMuti::BuildVerticalGroup() {
    auto* group = new QGroupBox(tr("垂直测试参数"), this);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(2);
    for (int k = 0; k < kVerticalBoxes; ++k) {
        const size_t at = static_cast<size_t>(k);
        m_verHeader[at] = new QLabel(group);
        m_verHeader[at]->setAlignment(Qt::AlignCenter);
        // A QLabel does not paint its background by default. Without this, the Window colour that
        // InitVerticalHeader puts into the palette would not be seen.
        m_verHeader[at]->setAutoFillBackground(true);
        m_verBoxes[at] = MakeSpin(-100, 100, group);
        // The index k is at once the grid column, the place in m_verBoxes and m_verHeader, and the
        // number in the object name, so the leftmost box is ver0.
        m_verBoxes[at]->setObjectName(QStringLiteral("ver%1").arg(k));
        grid->addWidget(m_verHeader[at], 0, k);
        grid->addWidget(m_verBoxes[at], 1, k);
    }
    return group;
}

QWidget* CDialogCalibrationMuti::BuildHoriGroup() {
    auto* group = new QGroupBox(tr("水平测试参数"), this);
    auto* layout = new QVBoxLayout(group);
    auto* lists = new QHBoxLayout;
    m_pResolutionList = new QComboBox(group);
    platform::qt::ShownValues::MarkNotStored(m_pResolutionList);
    m_pSpeedList = new QComboBox(group);
    m_pCopySpeed = new QPushButton(tr("复制到"), group);
    m_pCopySpeed->setAutoDefault(false);
    m_pCopySpeedList = new CloseUpList(group);
    m_pGreyList = new QComboBox(group);
    // The place in the list plus one is BitsPerPixel: entry 0 stands for 1 and entry 1 for 2.
    // RefreshAll, OnApply and the change handler rely on this order.
    m_pGreyList->addItems({QStringLiteral("1 bit"), QStringLiteral("2 bit")});
    lists->addWidget(new QLabel(tr("水平分辨率"), group));
    lists->addWidget(m_pResolutionList);
    lists->addWidget(new QLabel(tr("打印速度"), group));
    lists->addWidget(m_pSpeedList);
    lists->addWidget(m_pCopySpeed);
    lists->addWidget(m_pCopySpeedList);
    lists->addWidget(new QLabel(tr("灰度值"), group));
    lists->addWidget(m_pGreyList);
    lists->addStretch();
    layout->addLayout(lists);
    m_pPanels = new HoriPanelTabs(m_keys, group);
    layout->addWidget(m_pPanels);
    m_pReset = new QPushButton(tr("归零"), group);
    m_pReset->setAutoDefault(false);
    auto* reset = new QHBoxLayout;
    reset->addStretch();
    reset->addWidget(m_pReset);
    layout->addLayout(reset);
    connect(m_pReset, &QPushButton::clicked, this, &CDialogCalibrationMuti::OnReset);
    connect(m_pCopySpeed, &QPushButton::clicked, this, &CDialogCalibrationMuti::OnCopySpeedButton);
    return group;
}

QWidget* CDialogCalibrationMuti::BuildTestColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    for (int b = 0; b < kTestButtons; ++b) {
        // The texts are indexed by TestButton, so kTestButtonTexts needs one text for each value
        // below kTestButtons, in the enum's order; with fewer, this would read past its end.
        // Object names count from 1, so kNozzle is test1 and kWhiteHori is test7.
        auto* button = new QPushButton(tr(kTestButtonTexts[b]), column);
        button->setAutoDefault(false);
        button->setObjectName(QStringLiteral("test%1").arg(b + 1));
        m_testButtons[static_cast<size_t>(b)] = button;
        layout->addWidget(button);
        // The button number is captured by value because the loop variable is gone by the time a
        // click arrives.
        connect(button, &QPushButton::clicked, this, [this, b] { OnTestButton(b); });
    }
    layout->addStretch();
    return column;
}

// Typed text and a new white style, feather or grey value enable Apply. Choosing another pass,
// speed or resolution merely shows other stored values, so those handlers leave the button as it
// is.
void CDialogCalibrationMuti::ConnectChanges() {
    auto changed = [this] { EnableApply(); };
    using platform::qt::TypedSpinBox;
    connect(m_pCaliValue, &TypedSpinBox::textChanged, this, changed);
    connect(m_pBaseValue, &TypedSpinBox::textChanged, this, changed);
    connect(m_pMicroValue, &QLineEdit::textChanged, this, changed);
    for (TypedSpinBox* box : m_verBoxes) connect(box, &TypedSpinBox::textChanged, this, changed);
    connect(m_pPassList, &QComboBox::currentIndexChanged, this,
            [this](int p) { ShowStepValues(p); });
    auto stepChoice = [this] {
        ShowStepValues(m_pPassList->currentIndex());
        EnableApply();
    };
    connect(m_pWhiteStyleList, &QComboBox::currentIndexChanged, this, stepChoice);
    connect(m_pFeatherList, &QComboBox::currentIndexChanged, this, stepChoice);
    // The clicked signal comes from the operator alone. The setChecked() in SelectWhiteStyle does
    // not send it, so a refresh from the store does not pass through this handler.
    connect(m_pWhiteCheck, &QCheckBox::clicked, this, [this, stepChoice] {
        m_pWhiteStyleList->setEnabled(m_pWhiteCheck->isChecked());
        stepChoice();
    });
    // The last argument is false because speed and resolution choose a row within the tables
    // already selected. Choosing other tables is needed when the grey value changes.
    auto reloadPanels = [this] {
        ReloadPanels(m_pSpeedList->currentIndex(), m_pResolutionList->currentIndex(), false);
    };
    connect(m_pResolutionList, &QComboBox::currentIndexChanged, this, reloadPanels);
    connect(m_pSpeedList, &QComboBox::currentIndexChanged, this, reloadPanels);
    // The grey value goes into the store at once, without waiting for Apply, because ReloadPanels
    // selects the horizontal tables by the stored BitsPerPixel. The inner block gives up the write
    // lock before ReloadPanels takes its own.
    connect(m_pGreyList, &QComboBox::currentIndexChanged, this, [this](int s) {
        // During a fill the value comes from the store, so there is nothing to write back. An
        // index of -1 means no selection and would otherwise store 0 bits.
        if (m_bFilling || s < 0) return;
        EnableApply();
        {
            const auto write = StoreLock::Write();
            m_pParam->BitsPerPixel = s + 1;
        }
        ReloadPanels(m_pSpeedList->currentIndex(), m_pResolutionList->currentIndex(), true);
    });
    // A keyboard selection changes the list without dropping it down.
    connect(m_pMediaList, &QComboBox::activated, this, &CDialogCalibrationMuti::OnMediaSelChange);
    // The activated signal is not sent by clear() or addItem(), so filling a copy-to list starts
    // no copy. It is sent even when the current entry is picked again, which matters here: a
    // freshly filled list already stands on entry 0, and currentIndexChanged would stay silent if
    // the operator chose that one.
    connect(m_pCopyMediaList, &QComboBox::activated, this,
            &CDialogCalibrationMuti::OnCopyMediaChosen);
    connect(m_pCopySpeedList, &QComboBox::activated, this,
            &CDialogCalibrationMuti::OnCopySpeedChosen);
}

// The filter goes on child widgets at every depth but not on the dialog itself. Because text
// fields are among them, the arrow keys do not move the caret there either.
void CDialogCalibrationMuti::WatchKeys() {
    // The arrow keys and the wheel would step a list or a box by accident
    // while the operator reads the pattern: they do nothing here. The media
    // list's drop-down is seen here too.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

bool CDialogCalibrationMuti::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the event here: neither the control nor its parents see it.
    if (event->type() == QEvent::Wheel) return true;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (IsArrowKey(static_cast<QKeyEvent*>(event)->key())) return true;
    }
    // The press is noted and then passed on, so the media list still drops down. Returning true
    // here would keep it shut.
    if (watched == m_pMediaList && event->type() == QEvent::MouseButtonPress) OnMediaDropDown();
    return QDialog::eventFilter(watched, event);
}

void CDialogCalibrationMuti::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_bFilling = true;
    // The reload sends the same change signals as typing would, and the raised flag keeps
    // EnableApply and the grey list's handler quiet for its whole length.
    RefreshAll();
    m_bFilling = false;
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // The window is centred again at every show, 20 pixels below the middle. With an area of
        // 1920 by 1040 at the origin and a window of 800 by 600, it lands at x = 560 and y = 220 +
        // 20 = 240. The area's own x and y are added because a second screen does not start at 0.
        move(area.x() + (area.width() - width()) / 2,
             area.y() + (area.height() - height()) / 2 + 20);
    }
}

void CDialogCalibrationMuti::keyPressEvent(QKeyEvent* event) {
    // Enter takes the values and hides the window, as OK would.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // accept() sets the dialog's result and hides it. It does not go through OnApply, which is
        // the way typed step, vertical and horizontal values get into the store.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Setting a value in code sends the same signals as typing it, and m_bFilling is what tells the
// two apart. Code that fills controls has to raise the flag first, or Apply would light up with
// nothing changed.
void CDialogCalibrationMuti::EnableApply() {
    if (!m_bFilling) m_pApply->setEnabled(true);
}
