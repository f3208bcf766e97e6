/*
 * Changes here take effect without an Apply button: clicks and list choices at once, the three
 * edits on Enter or when they lose the focus. Origin, height and head choices go through
 * ApplySettings, which checks them, writes them under the store's lock and saves;
 * UpdateFromSettings is the way back and also undoes a refused change. The edit texts in
 * m_shownEdits tell whether there is anything to apply, and m_bApplying stops one apply from
 * starting another. Mask presets and print projects go through their own shared sets instead.
 */
#include "ui/printsettings/CPrintSetupPro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <array>
#include <cstring>

#include "config/CGlobalParam.h"
#include "config/ValueHelpers.h"
#include "config/StoreLock.h"
#include "engine/mask/MaskConfigSet.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"
#include "platform/qt/FieldRefusal.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/KeyRanges.h"
#include "ui/common/NoAnswer.h"
#include "ui/printsettings/BusyScope.h"
#include "ui/printsettings/CDiaologSetProject.h"
#include "ui/printsettings/CarriageBoard.h"
#include "ui/printsettings/FormBuilder.h"
#include "ui/printsettings/HeadSelection.h"
#include "ui/printsettings/LiftHeightField.h"
#include "ui/printsettings/PrintProjectSet.h"
#include "ui/printsettings/SetupOrigin.h"

namespace {

// Serves both as the visible mark and as the sign by which LabelWcvStyles knows that the first two
// names are already swapped.
constexpr const char* kWcvSuffix = "(WCV)";

// Series whose lift controls stay disabled even with a carriage installed. Names are compared
// whole, so GYVK does not cover KyoceraGYVK and both are listed.
constexpr std::array<const char*, 9> kFixedCarriageSeries = {
    "QMX", "LWJ", "GYVK", "GYVE", "GYV", "GYVU", "XBJ", "KyoceraGYVK", "KyoceraQMX"};

QPushButton* ArrowButton(QWidget* parent, const char* name, Qt::ArrowType arrow) {
    auto* button = form::Button(parent, name, QString());
    button->setIcon(parent->style()->standardIcon(arrow == Qt::UpArrow ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    return button;
}

}  // namespace

CPrintSetupPro::CPrintSetupPro(QWidget* parent, DialogFrame* frame)
    : QWidget(parent), m_pFrame(frame), m_pParam(CGlobalParam::GetInstance()) {
    setObjectName("CPrintSetupPro");
    m_projectEditor = [](QWidget* owner) { CDiaologSetProject(owner).DoModal(); };
    CreateControls();
    UpdateFromSettings();
    FillProjectList();
}

bool CPrintSetupPro::IsFixedCarriageSeries(const std::string& series) {
    for (const char* fixed : kFixedCarriageSeries)
        if (series == fixed) return true;
    return false;
}

void CPrintSetupPro::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    QGridLayout* g = nullptr;

    auto* origin = form::Box(this, tr("原点"), &g);
    m_pCheckX = form::Check(this, "originXCheck", "X");
    m_pEditX = form::Edit(this, "originX");
    m_pCheckY = form::Check(this, "originYCheck", "Y");
    m_pEditY = form::Edit(this, "originY");
    g->addWidget(m_pCheckX, 0, 0);
    g->addWidget(m_pEditX, 0, 1);
    g->addWidget(m_pCheckY, 1, 0);
    g->addWidget(m_pEditY, 1, 1);
    layout->addWidget(origin);

    auto* mask = form::Box(this, tr("羽化方案"), &g);
    m_pMaskPreset = form::Combo(this, "maskPreset");
    // The position in this list is the number kept as nFeatherMode, and in the next list as
    // nFeatherBoost, so the order of the entries is part of the stored data.
    m_pFeatherMode = form::Combo(this, "featherMode", {tr("无羽化"), tr("羽化"), tr("波浪羽化")});
    m_pFineFeather = form::Combo(this, "fineFeather", {tr("无"), tr("低"), tr("中"), tr("高")});
    g->addWidget(m_pMaskPreset, 0, 0, 1, 2);
    form::Row(g, tr("羽化模式"), m_pFeatherMode);
    form::Row(g, tr("精细羽化"), m_pFineFeather);
    layout->addWidget(mask);

    auto* carriage = form::Box(this, tr("小车设置"), &g);
    m_pUp = ArrowButton(this, "liftUp", Qt::UpArrow);
    m_pDown = ArrowButton(this, "liftDown", Qt::DownArrow);
    m_pDetect = form::Button(this, "detectHeight", tr("测高"));
    g->addWidget(m_pUp, 0, 0);
    g->addWidget(m_pDown, 0, 1);
    g->addWidget(m_pDetect, 0, 2);
    m_pHeightLabel = new QLabel(tr("高度"), this);
    m_pHeight = form::Edit(this, "height");
    m_pSetHeight = form::Button(this, "setHeight", tr("设置"));
    g->addWidget(m_pHeightLabel, 1, 0);
    g->addWidget(m_pHeight, 1, 1);
    g->addWidget(m_pSetHeight, 1, 2);
    m_pCurrentLabel = new QLabel(tr("当前高度: "), this);
    m_pCurrent = form::Label(this, "currentHeight", QString());
    m_pRefresh = form::Button(this, "refreshHeight", tr("刷新"));
    g->addWidget(m_pCurrentLabel, 2, 0);
    g->addWidget(m_pCurrent, 2, 1);
    g->addWidget(m_pRefresh, 2, 2);
    layout->addWidget(carriage);

    auto* heads = form::Box(this, tr("喷头选择"), &g);
    m_pPrintWhite = form::Check(this, "printWhite", tr("打印白色"));
    g->addWidget(m_pPrintWhite, 0, 0, 1, 5);
    m_pWhiteLabel = new QLabel(tr("白色"), this);
    g->addWidget(m_pWhiteLabel, 1, 0);
    const char* whiteNames[4] = {"white1", "white2", "white3", "white4"};
    for (int i = 0; i < 4; ++i) {
        m_pWhite[i] = form::Check(this, whiteNames[i], QString::number(i + 1));
        g->addWidget(m_pWhite[i], 1, i + 1);
        connect(m_pWhite[i], &QCheckBox::clicked, this, [this] { ApplySettings(true); });
    }
    m_pColour = form::Check(this, "colour", tr("彩色"));
    g->addWidget(m_pColour, 2, 0, 1, 5);
    // The position chosen is stored as WhiteHeadPrintStyle, so the order carries meaning;
    // LabelWcvStyles changes the first two names but not the position selected.
    m_pWhiteStyle = form::Combo(this, "whiteStyle",
                                {tr("盖面"), tr("打底"), tr("半幅盖面"), tr("半幅打底"), tr("彩白彩"),
                                 tr("彩白黑白彩"), tr("白彩光油"), tr("彩白彩光油")});
    g->addWidget(m_pWhiteStyle, 3, 0, 1, 5);
    layout->addWidget(heads);

    auto* projects = form::Box(this, tr("打印方案"), &g);
    m_pProject = form::Combo(this, "project");
    m_pEditProjects = form::Button(this, "editProjects", tr("设置"));
    g->addWidget(m_pProject, 0, 0);
    g->addWidget(m_pEditProjects, 0, 1);
    layout->addWidget(projects);

    m_pLogo = form::Label(this, "logo", QString());
    layout->addWidget(m_pLogo);
    layout->addStretch(1);
    const QPixmap logo(QString::fromStdString(platform::ProgramPath("Logo.png")));
    if (!logo.isNull()) m_pLogo->setPixmap(logo);

    // Their ranges follow the model (UpdateFromSettings); the check box
    // before each is no caption.
    m_fields.Bind(m_pEditX, &m_dOriginX);
    m_fields.Bind(m_pEditY, &m_dOriginY);
    platform::qt::FieldRefusal::SetCaption(m_pEditX, tr("X原点"));
    platform::qt::FieldRefusal::SetCaption(m_pEditY, tr("Y原点"));
    m_fields.Bind(m_pHeight, &m_dHeight, key_ranges::KeyRange("CarriageSetPos"));

    // The signals clicked and, for the lists, activated follow the operator's action, not
    // setChecked or a selection made in code. UpdateFromSettings can therefore fill the controls
    // without applying them.
    connect(m_pCheckX, &QCheckBox::clicked, this, [this] { ApplySettings(false); });
    connect(m_pCheckY, &QCheckBox::clicked, this, [this] { ApplySettings(false); });
    for (QLineEdit* edit : {m_pEditX, m_pEditY, m_pHeight}) edit->installEventFilter(this);
    connect(m_pPrintWhite, &QCheckBox::clicked, this, [this] { OnPrintWhiteClicked(); });
    connect(m_pColour, &QCheckBox::clicked, this, [this] { ApplySettings(true); });
    connect(m_pWhiteStyle, &QComboBox::activated, this, [this] { ApplySettings(true); });
    connect(m_pMaskPreset, &QComboBox::activated, this, [this] { OnMaskPresetChanged(); });
    connect(m_pFeatherMode, &QComboBox::activated, this, [this] { OnFeatherChanged(); });
    connect(m_pFineFeather, &QComboBox::activated, this, [this] { OnFeatherChanged(); });
    connect(m_pProject, &QComboBox::activated, this, [this] { OnProjectChanged(); });
    connect(m_pEditProjects, &QPushButton::clicked, this, [this] { OnEditProjects(); });
    connect(m_pUp, &QPushButton::pressed, this, [this] { CarriageBoard(Device()).Raise(); });
    connect(m_pDown, &QPushButton::pressed, this, [this] { CarriageBoard(Device()).Lower(); });
    connect(m_pUp, &QPushButton::released, this, [this] { CarriageBoard(Device()).Stop(); });
    connect(m_pDown, &QPushButton::released, this, [this] { CarriageBoard(Device()).Stop(); });
    connect(m_pDetect, &QPushButton::clicked, this, [this] { AutoDetectCarriageHeight(); });
    connect(m_pSetHeight, &QPushButton::clicked, this, [this] { OnSetCarriageHeight(); });
    connect(m_pRefresh, &QPushButton::clicked, this, [this] { RefreshCarriageHeight(); });
}

CVornDeviceInterface* CPrintSetupPro::Device() const { return m_pFrame ? m_pFrame->Device() : nullptr; }

bool CPrintSetupPro::Ready() const { return m_pFrame && m_pFrame->MachineState() == DialogFrame::kStateReady; }

// The edits apply when they lose the focus; Enter applies (the pane's hidden
// default button); Escape does nothing in a pane. Only a changed text
// applies: a refused value is shown restored, and leaving the edit again
// does not ask once more.
bool CPrintSetupPro::eventFilter(QObject* watched, QEvent* event) {
    // The event goes on to the base afterwards, so the edit handles its focus change as usual,
    // whatever the apply gave.
    if (event->type() == QEvent::FocusOut && EditsChanged()) ApplySettings(false);
    return QWidget::eventFilter(watched, event);
}

void CPrintSetupPro::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (EditsChanged()) ApplySettings(false);
            return;
        case Qt::Key_Escape:
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

// ---- loading -----------------------------------------------------------------------

bool CPrintSetupPro::UpdateFromSettings() {
    CGlobalParam& p = *m_pParam;
    FillMaskList();
    const SetupOrigin::Values origin = SetupOrigin::Load(p);
    m_dOriginX = origin.x;
    m_dOriginY = origin.y;
    // The ranges depend on the model and on IfUseLocatPins, so they are declared before Load puts
    // the values into the edits.
    SetupOrigin::DeclareFields(p, p.IfUseLocatPins == 1, m_pEditX, m_pEditY);
    // Only PrintVer 5 has the Y origin enabled; with other values the Y box keeps the tick it had.
    const bool vertical = p.PrintVer == 5;
    m_pEditY->setEnabled(vertical);
    m_pCheckY->setEnabled(vertical);
    m_pCheckX->setChecked(origin.checkX != 0);
    if (vertical) m_pCheckY->setChecked(origin.checkY != 0);
    ShowCarriageBlock();

    m_pPrintWhite->setChecked(p.IfPrintWhite != 0);
    const HeadChoice heads = HeadSelection::Read(p);
    for (int i = 0; i < 4; ++i) m_pWhite[i]->setChecked(heads.white[static_cast<std::size_t>(i)] != 0);
    m_pColour->setChecked(heads.colour != 0);
    // A first setting for the white controls. EnableWhiteSelection runs later and overrides the
    // colour box, and the white boxes for the counts it knows; for a count such as 5, with white
    // printing on, the boxes keep what is set here.
    const bool white = p.WhiteColorNo >= 1;
    m_pPrintWhite->setEnabled(white);
    for (QCheckBox* box : m_pWhite) box->setEnabled(white);
    m_pColour->setEnabled(white);

    SelectWhiteStyle();
    LabelWcvStyles();
    form::Select(m_pWhiteStyle, StoredWhiteStyle());
    // The stored style was just selected, so the layouts that show a style of their own have to
    // select it again.
    if (p.PrintHeadRowCWCMode == 1 || p.IsSixGroupWhiteLayout(true)) SelectWhiteStyle();
    EnableWhiteSelection();

    m_dHeight = p.CarriageSetPos;
    m_pUp->setToolTip(tr("抬高"));
    m_pDown->setToolTip(tr("降低"));
    m_pDetect->setToolTip(tr("自动测高"));
    m_fields.Load();
    RememberShownEdits();
    return true;
}

// Unchanged edits count as applied, and nothing is written or saved; otherwise the answer is that
// of ApplySettings.
bool CPrintSetupPro::ApplyTyped() { return !EditsChanged() || ApplySettings(false); }

bool CPrintSetupPro::EditsChanged() const {
    // Texts are compared, not numbers, so typing 5.0 over 5 counts as a change.
    return m_shownEdits != QStringList{m_pEditX->text(), m_pEditY->text(), m_pHeight->text()};
}

void CPrintSetupPro::RememberShownEdits() {
    m_shownEdits = QStringList{m_pEditX->text(), m_pEditY->text(), m_pHeight->text()};
}

void CPrintSetupPro::ShowCarriageBlock() {
    const CGlobalParam& p = *m_pParam;
    const bool installed = p.CarriageIfInstall == 1;
    // With no carriage all nine controls go grey, and with one outside the fixed series all nine
    // are usable. With a fixed series just the first six are greyed.
    const bool block = installed && !IsFixedCarriageSeries(p.PrinterSeries);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pUp, m_pDown, m_pDetect, m_pHeightLabel, m_pHeight,
                                                       m_pSetHeight})
        w->setEnabled(block);
    // An installed carriage of a fixed series keeps the current-height
    // controls as they were.
    if (block || !installed)
        for (QWidget* w : std::initializer_list<QWidget*>{m_pCurrentLabel, m_pCurrent, m_pRefresh}) w->setEnabled(block);
}

// In the CWC and six-group white layouts the style list shows the CWC style.
void CPrintSetupPro::SelectWhiteStyle() {
    const CGlobalParam& p = *m_pParam;
    if (p.PrintHeadRowCWCMode == 1 || m_pParam->IsSixGroupWhiteLayout(true))
        form::Select(m_pWhiteStyle, HeadSelection::StyleOfCwcMode(p.CWCModeStyle));
    else
        form::Select(m_pWhiteStyle, StoredWhiteStyle());
}

// Read under the store's lock, as the board's threads take their copies of
// the store meanwhile.
int CPrintSetupPro::StoredWhiteStyle() const {
    const auto read = StoreLock::Read();
    return m_pParam->WhiteHeadPrintStyle;
}

// The WCV layout swaps the first two style names and marks the first.
void CPrintSetupPro::LabelWcvStyles() {
    if (m_pWhiteStyle->count() < 2) return;
    const QString a = m_pWhiteStyle->itemText(0);
    const QString b = m_pWhiteStyle->itemText(1);
    // The mark on the first entry tells which order is shown, so repeated calls change nothing.
    // With names A and B the list becomes B(WCV), A; leaving the layout cuts the mark's 5
    // characters and gives A, B again.
    const bool marked = a.endsWith(kWcvSuffix);
    if (m_pParam->PrintHeadRowWCVMode == 1 && !marked) {
        m_pWhiteStyle->setItemText(0, b + kWcvSuffix);
        m_pWhiteStyle->setItemText(1, a);
    } else if (m_pParam->PrintHeadRowWCVMode != 1 && marked) {
        m_pWhiteStyle->setItemText(0, b);
        m_pWhiteStyle->setItemText(1, a.left(a.size() - static_cast<int>(std::strlen(kWcvSuffix))));
    }
}

void CPrintSetupPro::EnableWhiteSelection() {
    const bool on = m_pPrintWhite->isChecked();
    // Greyed boxes keep their ticks, and ApplySettings stores the ticks whether or not a box is
    // enabled, so switching white printing off does not clear the choice of heads.
    m_pColour->setEnabled(on);
    m_pWhiteLabel->setEnabled(on);
    m_pWhiteStyle->setEnabled(on);
    if (!on) {
        for (QCheckBox* box : m_pWhite) box->setEnabled(false);
        return;
    }
    // Counts 1 to 3 enable that many boxes from the first on, so 3 leaves the fourth greyed; 4 and
    // 8 enable all four. The -1 stands for any other count.
    int enabled = -1;
    switch (m_pParam->WhiteColorNo) {
        case 1: enabled = 1; break;
        case 2: enabled = 2; break;
        case 3: enabled = 3; break;
        case 4:
        case 8: enabled = 4; break;
        default: break;  // other counts leave the boxes as they are
    }
    if (enabled >= 0)
        for (int i = 0; i < 4; ++i) m_pWhite[i]->setEnabled(i < enabled);
}

// ---- applying ----------------------------------------------------------------------

bool CPrintSetupPro::ApplySettings(bool headSelection) {
    // A refusal box takes the focus from the edit, which would apply again.
    if (m_bApplying) return false;
    m_bApplying = true;
    // Clears the flag on every way out, including the early returns below; a flag left set would
    // make all later applies fail.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_bApplying};
    if (!m_fields.Store()) {
        UpdateFromSettings();  // the refused text is not kept: the store's values show again
        return false;
    }
    CGlobalParam& p = *m_pParam;
    // The values after Cut3 go back into the edits first, so the operator sees the very numbers
    // that are tested and stored.
    m_dOriginX = SetupOrigin::Cut3(m_dOriginX);
    m_dOriginY = SetupOrigin::Cut3(m_dOriginY);
    m_fields.Load();
    SetupOrigin::Values origin{m_dOriginX, m_dOriginY, m_pCheckX->isChecked() ? 1 : 0, m_pCheckY->isChecked() ? 1 : 0};
    // Declared outside the block so that the lock ends before any refusal message opens; the first
    // value is overwritten by Apply.
    SetupOrigin::Result applied = SetupOrigin::Result::OutOfRange;
    {
        const auto write = StoreLock::Write();
        applied = SetupOrigin::Apply(p, origin);
    }
    if (applied != SetupOrigin::Result::Stored) {
        // The fields' ranges are the area's: the field it does not hold says so.
        const bool pins = p.IfUseLocatPins == 1;
        // X is tested first and Y is named only when X holds. If both are outside their ranges,
        // the operator is told about X alone.
        const SetupOrigin::Range x = SetupOrigin::XRange(p, pins);
        if (x.Holds(m_dOriginX))
            platform::qt::FieldBinder::RefuseRange(m_pEditY, SetupOrigin::YRange(p, pins));
        else
            platform::qt::FieldBinder::RefuseRange(m_pEditX, x);
        UpdateFromSettings();  // nothing was applied: the controls say so
        return false;
    }
    {
        const auto write = StoreLock::Write();
        // Clicks on the head and white controls pass true. The edits and the origin boxes pass
        // false, so leaving an edit stores the origin and height without touching the stored head
        // choice.
        if (headSelection) {
            p.IfPrintWhite = m_pPrintWhite->isChecked() ? 1 : 0;
            // An empty selection is -1 and leaves the stored style as it was.
            if (m_pWhiteStyle->currentIndex() >= 0) p.WhiteHeadPrintStyle = m_pWhiteStyle->currentIndex();
            HeadChoice heads;
            for (int i = 0; i < 4; ++i) heads.white[static_cast<std::size_t>(i)] = m_pWhite[i]->isChecked() ? 1 : 0;
            heads.colour = m_pColour->isChecked() ? 1 : 0;
            HeadSelection::Write(p, heads);
        }
        // The height is stored here without moving the lift; OnSetCarriageHeight does the move.
        p.CarriageSetPos = m_dHeight;
    }
    p.SaveOriginParams();
    // Makes the edits count as applied, so the next loss of focus does not save again.
    RememberShownEdits();
    return true;
}

void CPrintSetupPro::OnPrintWhiteClicked() {
    // The controls follow the new tick first; a refusal in ApplySettings reloads the pane from the
    // store and so puts them back.
    EnableWhiteSelection();
    ApplySettings(true);
}

// ---- mask presets and projects --------------------------------------------------------

void CPrintSetupPro::FillMaskList() {
    MaskConfigSet* masks = MaskConfigSet::GetInstance();
    const int index = masks->GetDefaultIndex();
    form::Fill(m_pMaskPreset, form::Texts(masks->Names()), index);
    const OneMaskConfig preset = masks->ShownConfig(index);
    form::Select(m_pFeatherMode, preset.nFeatherMode);
    form::Select(m_pFineFeather, preset.nFeatherBoost);
    // Preset 0 is the operator's own and the only one whose feathering can be edited in this pane;
    // the others show theirs greyed.
    m_pFeatherMode->setEnabled(index == 0);
    m_pFineFeather->setEnabled(index == 0);
}

void CPrintSetupPro::OnMaskPresetChanged() {
    const int i = m_pMaskPreset->currentIndex();
    if (i < 0) return;
    MaskConfigSet* masks = MaskConfigSet::GetInstance();
    masks->SetDefaultIndex(i);
    masks->ApplyConfig(i);
    // Reads the list again so that the feathering shown and its enabled state belong to the preset
    // just chosen.
    FillMaskList();
}

void CPrintSetupPro::OnFeatherChanged() {
    const int i = m_pMaskPreset->currentIndex();
    if (i < 0) return;
    MaskConfigSet* masks = MaskConfigSet::GetInstance();
    // What the pane showed with the operator's change: the rest of the
    // preset as this model holds it.
    OneMaskConfig preset = masks->ShownConfig(i);
    preset.nFeatherMode = m_pFeatherMode->currentIndex();
    preset.nFeatherBoost = m_pFineFeather->currentIndex();
    if (i == 0) {
        // The operator's own preset is the model's feathering.
        masks->ApplyOwnFeathering(preset);
        // Read back after applying, so what is kept as preset 0 is what the set now reports for
        // the model.
        preset = masks->ShownConfig(0);
        masks->SetConfig(0, preset);
    } else {
        // ApplyConfig takes only the index, so the changed preset has to be in the set before it
        // is applied.
        masks->SetConfig(i, preset);
        masks->ApplyConfig(i);
    }
    masks->SaveAll();
}

void CPrintSetupPro::FillProjectList() {
    PrintProjectSet* projects = PrintProjectSet::Instance();
    QStringList names;
    for (int i = 0; i < projects->GetCount(); ++i) {
        std::string name;
        // An entry is added whatever GetProjectName finds, so the position in the list stays the
        // project's number, which OnProjectChanged relies on.
        projects->GetProjectName(i, name);
        names << QString::fromStdString(name);
    }
    form::Fill(m_pProject, names, projects->GetDefaultProject());
}

void CPrintSetupPro::OnProjectChanged() {
    const int n = m_pProject->currentIndex();
    if (n < 0) return;
    PrintProjectSet* projects = PrintProjectSet::Instance();
    projects->SetDefaultProject(n);
    projects->ApplyProject(n);
    // The pane is loaded again to show the settings as the project left them. The project list is
    // not refilled by this, so the operator's choice stays selected.
    UpdateFromSettings();
}

void CPrintSetupPro::OnEditProjects() {
    if (m_projectEditor) m_projectEditor(this);
    FillProjectList();
    // With no project left there is nothing to apply. Otherwise the selected one is applied again
    // even if the editor changed nothing, since its outcome is not asked for.
    if (m_pProject->count() < 1) return;
    OnProjectChanged();
}

// ---- carriage ----------------------------------------------------------------------

void CPrintSetupPro::AutoDetectCarriageHeight() {
    if (!Ready()) {
        platform::MessageBox(platform::LoadStringRes(platform::text::kInvalidOperation));
        return;
    }
    CarriageBoard::Detect result;
    {
        BusyScope busy(this);
        result = CarriageBoard(Device()).DetectHeight();
    }
    const bool timedOut = result == CarriageBoard::Detect::TimedOut;
    if (timedOut) platform::MessageBox(platform::LoadStringRes(platform::text::kTimeOut));
    if (result == CarriageBoard::Detect::Failed) platform::MessageBox(platform::LoadStringRes(platform::text::kDetectError));
    {
        BusyScope busy(this);
        // Nothing sets this event, so the wait runs its full kSettleMs. It comes before the height
        // is read, and takes place after a failed or timed-out detection too.
        platform::Event never;
        platform::WaitPumping(never, CarriageBoard::kSettleMs);
    }
    // A board that did not answer the detection was told of once.
    RefreshCarriageHeight(!timedOut);
}

void CPrintSetupPro::RefreshCarriageHeight(bool tellNoAnswer) {
    std::optional<double> height;
    {
        BusyScope busy(this);
        height = CarriageBoard(Device()).CurrentHeight(m_pParam->CarriageMmPerPulse);
    }
    if (height) {
        m_pCurrent->setText(QString::asprintf("%.2fmm", *height));
        return;
    }
    // The height shown before is no longer the lift's.
    m_pCurrent->setText(no_answer::Blank());
    // Without a device the field is blanked in silence; the message is for a device that gave no
    // height, and only when the caller has not reported that already.
    if (tellNoAnswer && Device()) no_answer::Tell();
}

void CPrintSetupPro::OnSetCarriageHeight() {
    // Checks all the bound edits, so a refused origin also stops the move. The height goes into
    // m_dHeight alone; CarriageSetPos in the store is not written here.
    if (!m_fields.Store()) return;
    if (!Ready()) {
        platform::MessageBox(platform::LoadStringRes(platform::text::kInvalidOperation));
        return;
    }
    CarriageBoard::Move result;
    {
        BusyScope busy(this);
        result = CarriageBoard(Device()).MoveToHeight(m_dHeight, m_pParam->CarriageMmPerPulse, true,
                                                      lift_height_field::WithinTravel(m_pHeight));
    }
    switch (result) {
        case CarriageBoard::Move::Moved:
            // The height asked for is not simply shown as reached: the board is asked for the
            // current one.
            RefreshCarriageHeight();
            break;
        case CarriageBoard::Move::NoScale:
            platform::MessageBox(platform::LoadStringRes(platform::text::kInvalidOperation));
            break;
        case CarriageBoard::Move::QueryTimedOut:
            platform::MessageBox(platform::LoadStringRes(platform::text::kTimeOut));
            break;
        case CarriageBoard::Move::MoveTimedOut:
            // The lift moved, or began to: the height shown before is no
            // longer its own, and the board did not say where it stopped.
            m_pCurrent->setText(no_answer::Blank());
            no_answer::Tell();
            break;
        // Other results end without a message and leave the shown height as it was.
        default:
            break;
    }
}
