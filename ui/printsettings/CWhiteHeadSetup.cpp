/*
 * Builds the white head page and moves its values between the controls and the shared parameter
 * store. LoadFromSettings fills the controls and ends in OnPrintWhiteClicked, which decides what
 * is enabled; the same handler runs when the user clicks the print-white box. StoreToSettings,
 * reached through OnApply, gives up if a bound number is refused and otherwise writes the store in
 * memory under the write lock. CreateControls must run before a load or a store, since both use
 * the widgets and bindings it makes.
 */
#include "ui/printsettings/CWhiteHeadSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "ui/common/KeyRanges.h"
#include "ui/common/LinkLabel.h"
#include "ui/printsettings/CVarnishHeadSetup.h"
#include "ui/printsettings/FormBuilder.h"
#include "ui/printsettings/HeadSelection.h"

namespace {

// Index of "RIP文件" in the data source combo; it has to follow the order of that list.
constexpr int kRipSource = 1;
// Names and captions are indexed by the Under enum, so the three orders must stay the same.
constexpr const char* kUnderNames[] = {"underAll", "underK", "underC", "underM", "underY", "underLC", "underLM"};
constexpr const char* kUnderCaptions[] = {"全部", "K", "C", "M", "Y", "LC", "LM"};

}  // namespace

CWhiteHeadSetup::CWhiteHeadSetup(DialogFrame* frame, QWidget* parent)
    : PrintSettingsPage(tr("白色喷头设置"), frame, parent), m_pParam(CGlobalParam::GetInstance()) {}

// Decides whether the LC and LM boxes are loaded, enabled and stored. Both counts matter: ColorNo
// 8 qualifies with WhiteColorNo 2 but not with 1.
bool CWhiteHeadSetup::SevenColourLayout(const CGlobalParam& p) {
    return p.ColorNo == 7 || (p.ColorNo == 8 && p.WhiteColorNo == 2) || (p.ColorNo == 10 && p.WhiteColorNo == 4);
}

// When all three conditions hold, the groups combo counts pairs. Loading halves the stored number
// and storing doubles it, so both must ask this same question.
bool CWhiteHeadSetup::WcvPairs() const {
    return m_pParam->PrintHeadRowWCVMode == 1 && m_pParam->ColorNo == 12 && m_pParam->WhiteColorNo == 8;
}

void CWhiteHeadSetup::CreateControls() {
    auto* layout = new QGridLayout(this);
    QGridLayout* g = nullptr;
    auto* white = form::Box(this, tr("白色"), &g);
    m_pPrintWhite = form::Check(this, "printWhite", tr("打印白色"));
    g->addWidget(m_pPrintWhite, 0, 0, 1, 2);
    m_pMode = form::Combo(this, "mode");
    m_pSource = form::Combo(this, "dataSource", {tr("自动生成"), tr("RIP文件")});
    m_pDensity = form::Combo(this, "density", form::Numbers(1, 8));
    m_pGroups = form::Combo(this, "groups", form::Numbers(0, 4));
    m_pSuper = form::Check(this, "superColor", tr("超浓打印"));
    form::Row(g, tr("打印模式"), m_pMode);
    form::Row(g, tr("数据来源"), m_pSource);
    form::Row(g, tr("打印浓度"), m_pDensity);
    form::Row(g, tr("使用的组数"), m_pGroups);
    g->addWidget(m_pSuper, g->rowCount(), 0, 1, 2);
    m_pVerPos = form::Edit(this, "verPos");
    m_pForbid = form::Edit(this, "forbidHoles");
    // Hidden but still bound below, so the stored values pass through these edits and
    // StoreToSettings writes them back.
    m_pVerPos->hide();
    m_pForbid->hide();
    layout->addWidget(white, 0, 0);

    auto* shrink = form::Box(this, tr("缩进设置(mm)"), &g);
    m_pLeft = form::Edit(this, "shrinkLeft");
    m_pRight = form::Edit(this, "shrinkRight");
    form::Row(g, tr("左缩进"), m_pLeft);
    form::Row(g, tr("右缩进"), m_pRight);
    layout->addWidget(shrink, 1, 0);

    auto* heads = form::Box(this, tr("喷头选择"), &g);
    const char* whiteNames[4] = {"white1", "white2", "white3", "white4"};
    for (int i = 0; i < 4; ++i) {
        m_pWhite[i] = form::Check(this, whiteNames[i], tr("%1号白色").arg(i + 1));
        g->addWidget(m_pWhite[i], 0, i);
    }
    m_pColour = form::Check(this, "colour", tr("彩色喷头"));
    g->addWidget(m_pColour, 1, 0, 1, 2);
    layout->addWidget(heads, 0, 1);

    auto* under = form::Box(this, tr("白色图像底色打印"), &g);
    for (int i = 0; i < kUnder; ++i) {
        // The colour names read alike in every language; "全部" is translated.
        m_pUnder[i] = form::Check(this, kUnderNames[i], i == 0 ? tr("全部") : QString(kUnderCaptions[i]));
        // "All" sits alone on row 0; the others fill row 1 from column 0, which puts LM, index 6,
        // in column 5.
        g->addWidget(m_pUnder[i], i == 0 ? 0 : 1, i == 0 ? 0 : i - 1);
    }
    layout->addWidget(under, 1, 1);
    m_pVarnish = new LinkLabel(tr("光油设置"), this);
    m_pVarnish->setObjectName(QStringLiteral("varnish"));
    layout->addWidget(m_pVarnish, 2, 1);
    layout->setRowStretch(3, 1);

    // Each number within the range the store keeps its key in.
    using key_ranges::KeyRange;
    m_fields.Bind(m_pVerPos, &m_nVerPos, KeyRange("WhiteHeadVerPos"));
    m_fields.Bind(m_pForbid, &m_nForbidHoles, KeyRange("ForbidHolesNum"));
    m_fields.Bind(m_pLeft, &m_dShrinkLeft, KeyRange("WhiteShrinkLeft"));
    m_fields.Bind(m_pRight, &m_dShrinkRight, KeyRange("WhiteShrinkRight"));

    // The signals connected here (clicked, activated, textEdited) answer to the user and not to
    // setChecked, setCurrentIndex or setText, so loading the page does not mark it modified.
    auto modified = [this] { SetModified(true); };
    connect(m_pPrintWhite, &QCheckBox::clicked, this, [this] {
        OnPrintWhiteClicked();
        SetModified(true);
    });
    connect(m_pSource, &QComboBox::activated, this, [this] {
        OnDataSourceChanged();
        SetModified(true);
    });
    connect(m_pUnder[kAll], &QCheckBox::clicked, this, [this] {
        OnAllColoursClicked();
        SetModified(true);
    });
    connect(m_pVarnish, &QLabel::linkActivated, this, [this] { OnVarnish(); });
    for (QComboBox* combo : {m_pMode, m_pGroups, m_pDensity}) connect(combo, &QComboBox::activated, this, modified);
    for (QLineEdit* edit : {m_pLeft, m_pRight}) connect(edit, &QLineEdit::textEdited, this, modified);
    for (QCheckBox* box : m_pWhite) connect(box, &QCheckBox::clicked, this, modified);
    connect(m_pSuper, &QCheckBox::clicked, this, modified);
    for (int i = kK; i < kUnder; ++i) connect(m_pUnder[i], &QCheckBox::clicked, this, modified);
}

bool CWhiteHeadSetup::OnInitDialog() {
    LoadFromSettings();
    return true;
}

void CWhiteHeadSetup::LoadFromSettings() {
    CGlobalParam& p = *m_pParam;
    form::Fill(m_pMode,
               {tr("盖面"), tr("打底"), tr("半幅盖面"), tr("半幅打底"), tr("彩白彩"), tr("彩白黑白彩"), tr("白彩光油"),
                tr("彩白彩光油")},
               p.WhiteHeadPrintStyle);
    m_pPrintWhite->setChecked(p.IfPrintWhite != 0);
    // The list starts at 1, so a stored thickness of 8 is index 7; StoreToSettings adds the 1
    // again.
    form::Select(m_pDensity, p.WhiteInkThickness - 1);
    m_nVerPos = p.WhiteHeadVerPos;
    form::Select(m_pSource, p.WhiteHeadDataSource);
    m_nForbidHoles = p.ForbidHolesNum;
    m_pSuper->setChecked(p.WhiteSuperColor != 0);
    m_dShrinkLeft = p.WhiteShrinkLeft;
    m_dShrinkRight = p.WhiteShrinkRight;
    // Replaces the mode selected above with the one derived from CWCModeStyle, so it must come
    // after the combo is filled.
    if (p.PrintHeadRowCWCMode == 1 || p.IsSixGroupWhiteLayout(true))
        form::Select(m_pMode, HeadSelection::StyleOfCwcMode(p.CWCModeStyle));
    // The list starts at 0, so index and count agree. With pairs, a stored 4 selects index 2, and
    // storing writes 2 * 2 = 4.
    form::Select(m_pGroups, WcvPairs() ? p.NumOfWhiteInUse / 2 : p.NumOfWhiteInUse);
    m_pGroups->setEnabled(p.WhiteColorNo > 1);
    const HeadChoice heads = HeadSelection::Read(p);
    for (int i = 0; i < 4; ++i) m_pWhite[i]->setChecked(heads.white[static_cast<std::size_t>(i)] != 0);
    m_pColour->setChecked(heads.colour != 0);

    const bool seven = SevenColourLayout(p);
    const int flags[kUnder] = {p.bCheckALL, p.bCheckK, p.bCheckC, p.bCheckM, p.bCheckY, p.bCheckLC, p.bCheckLM};
    for (int i = 0; i < kUnder; ++i)
        if (seven || (i != kLC && i != kLM)) m_pUnder[i]->setChecked(flags[i] != 0);
    // OnAllColoursClicked toggles from this copy, so it has to match the "all" box after each
    // load.
    m_nAll = p.bCheckALL != 0 ? 1 : 0;
    if (p.PrintHeadRowWCVMode == 1) {
        for (int i = 0; i < 4; ++i) m_pWhite[i]->setText(tr("%1号白色").arg(i + 1) + (i < 2 ? "(W)" : "(V)"));
        // Swaps the first two captions: item 0 becomes "打底(WCV)" and item 1 "盖面". Both texts are
        // read first, as the first setItemText would overwrite one. The stored index keeps its
        // value and only reads differently.
        const QString a = m_pMode->itemText(0);
        const QString b = m_pMode->itemText(1);
        m_pMode->setItemText(0, b + "(WCV)");
        m_pMode->setItemText(1, a);
        form::Select(m_pMode, p.WhiteHeadPrintStyle);
    }
    m_fields.Load();
    // Comes last because the enabling rules read the print-white box, the data source and the
    // "all" box loaded above.
    OnPrintWhiteClicked();
}

// The under-colour boxes: none with the RIP's own white; with "all" only
// "all"; else the colours the layout has.
void CWhiteHeadSetup::EnableUnderColours() {
    const bool rip = m_pSource->currentIndex() == kRipSource;
    const bool seven = SevenColourLayout(*m_pParam);
    for (int i = 0; i < kUnder; ++i) {
        bool on = false;
        // Relies on the enum order, with K to Y before LC and LM. Without "all" ticked, a layout
        // that lacks LC and LM enables indexes 0 to 4.
        if (!rip) on = i == kAll || (!m_pUnder[kAll]->isChecked() && (i <= kY || seven));
        m_pUnder[i]->setEnabled(on);
    }
}

void CWhiteHeadSetup::OnPrintWhiteClicked() {
    const bool on = m_pPrintWhite->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_pVerPos, m_pMode, m_pSource, m_pDensity, m_pForbid, m_pLeft,
                                                       m_pRight, m_pSuper, m_pColour})
        w->setEnabled(on);
    m_pGroups->setEnabled(on && m_pParam->WhiteColorNo > 1);
    // -1 marks a white count without a rule here: the head boxes then keep their enabled state
    // while white is on, but are still disabled when it is off. A count of 2 enables boxes 0 and
    // 1.
    int enabled = -1;
    switch (m_pParam->WhiteColorNo) {
        case 1: enabled = 1; break;
        case 2: enabled = 2; break;
        case 3: enabled = 3; break;
        case 4:
        case 8: enabled = 4; break;
        default: break;
    }
    for (int i = 0; i < 4; ++i)
        if (!on || enabled >= 0) m_pWhite[i]->setEnabled(on && i < enabled);
    if (on)
        EnableUnderColours();
    else
        for (QCheckBox* box : m_pUnder) box->setEnabled(false);
    // Must follow the loop above, which enables the mode combo: a negative stored position keeps
    // it disabled even while white prints.
    if (m_pParam->WhiteHeadVerPos < 0) m_pMode->setEnabled(false);
}

void CWhiteHeadSetup::OnDataSourceChanged() {
    const bool rip = m_pSource->currentIndex() == kRipSource;
    const bool seven = SevenColourLayout(*m_pParam);
    for (int i = 0; i < kUnder; ++i) m_pUnder[i]->setEnabled(!rip && (seven || (i != kLC && i != kLM)));
}

void CWhiteHeadSetup::OnAllColoursClicked() {
    const bool seven = SevenColourLayout(*m_pParam);
    // Qt has already toggled the box when clicked arrives, so flipping m_nAll brings the two into
    // step. Going from 0 to 1 ticks and locks the colours; going back clears and unlocks them. LC
    // and LM are left alone where the layout lacks them.
    m_nAll = m_nAll == 1 ? 0 : 1;
    m_pUnder[kAll]->setChecked(m_nAll == 1);
    for (int i = kK; i < kUnder; ++i) {
        if (!seven && (i == kLC || i == kLM)) continue;
        m_pUnder[i]->setChecked(m_nAll == 1);
        m_pUnder[i]->setEnabled(m_nAll == 0);
    }
}

// The varnish dialog stores and saves by itself, so the page is not marked modified.
void CWhiteHeadSetup::OnVarnish() { CVarnishHeadSetup(this).DoModal(); }

bool CWhiteHeadSetup::StoreToSettings() {
    // Runs before the store is touched, so a refused number leaves every setting as it was and
    // OnApply returns false.
    if (!m_fields.Store()) return false;
    CGlobalParam& p = *m_pParam;
    {
        const auto write = StoreLock::Write();
        p.IfPrintWhite = m_pPrintWhite->isChecked() ? 1 : 0;
        // An index of -1 means nothing is selected; the stored value then stays, here and for mode
        // and source.
        if (m_pDensity->currentIndex() >= 0) p.WhiteInkThickness = m_pDensity->currentIndex() + 1;
        p.WhiteHeadVerPos = m_nVerPos;
        if (m_pMode->currentIndex() >= 0) p.WhiteHeadPrintStyle = m_pMode->currentIndex();
        if (m_pSource->currentIndex() >= 0) p.WhiteHeadDataSource = m_pSource->currentIndex();
        p.ForbidHolesNum = m_nForbidHoles;
        p.WhiteSuperColor = m_pSuper->isChecked() ? 1 : 0;
        // Negative indents are stored as 0, so -0.5 becomes 0.
        p.WhiteShrinkLeft = std::max(0.0, m_dShrinkLeft);
        p.WhiteShrinkRight = std::max(0.0, m_dShrinkRight);
        // Unlike the combos above, no selection counts as 0 groups here.
        const int groups = std::max(0, m_pGroups->currentIndex());
        p.NumOfWhiteInUse = WcvPairs() ? groups * 2 : groups;
        HeadChoice heads;
        for (int i = 0; i < 4; ++i) heads.white[static_cast<std::size_t>(i)] = m_pWhite[i]->isChecked() ? 1 : 0;
        heads.colour = m_pColour->isChecked() ? 1 : 0;
        HeadSelection::Write(p, heads);
        auto flag = [this](int i) { return m_pUnder[i]->isChecked() ? 1 : 0; };
        p.bCheckALL = flag(kAll);
        p.bCheckK = flag(kK);
        p.bCheckC = flag(kC);
        p.bCheckM = flag(kM);
        p.bCheckY = flag(kY);
        // Without these colours the boxes were not loaded either, so the stored LC and LM flags
        // are kept.
        if (SevenColourLayout(p)) {
            p.bCheckLC = flag(kLC);
            p.bCheckLM = flag(kLM);
        }
    }
    return true;
}
