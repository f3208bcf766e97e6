/*
 * Builds the origin page of the print setup sheet and carries its values between the shared store
 * and the controls. Loading copies the store into page members, then selects lists and checks,
 * declares the origin ranges, sets which controls are enabled and shows the fields. Handlers first
 * read the typed fields into those members, change them there and show them again, so a handler's
 * result reaches the store on apply. The origin fields are relative to the locating pins while
 * that box is checked; the store holds the absolute origin. Applying works out what changed,
 * checks both origins, then writes under the store lock.
 */
#include "ui/printsettings/CPrintSettingOrigin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <iterator>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/KeyRanges.h"
#include "ui/common/ModelListTexts.h"
#include "ui/printsettings/CDlgMultiOriginSetup.h"
#include "ui/printsettings/CDlgReverseYOffset.h"
#include "ui/printsettings/CEdgeSetting.h"
#include "ui/printsettings/CMeasureAdjust.h"
#include "ui/printsettings/CReddotCalibration.h"
#include "ui/printsettings/FormBuilder.h"
#include "ui/common/LinkLabel.h"
#include "ui/printsettings/SetupOrigin.h"

namespace {

constexpr int kStrMeasureHint = 4148;
// Shown by OnCorrection when a corrected position falls below MaxOrigin, which acts as the lower
// limit of a position despite its name.
constexpr int kStrBelowMinimum = 4149;

QLabel* Link(QWidget* parent, const QString& name, const QString& caption) {
    auto* link = new LinkLabel(caption, parent);
    link->setObjectName(name);
    return link;
}

// The parameter is a reference to an array of exactly kSlots edits, so a list of another length
// does not compile. One changed slot is enough for true, and the caller then rewrites the whole
// list.
bool AnyChanged(const platform::qt::PropertyPage& page, QLineEdit* const (&edits)[OriginRules::kSlots]) {
    return std::any_of(std::begin(edits), std::end(edits),
                       [&page](const QLineEdit* edit) { return page.ControlChanged(edit); });
}


}  // namespace

CPrintSettingOrigin::CPrintSettingOrigin(DialogFrame* frame, QWidget* parent)
    : PrintSettingsPage(tr("原点设置"), frame, parent), m_pParam(CGlobalParam::GetInstance()) {
    // The default runner of the multi-origin dialog. It reads the check box and m_dX, m_dY when it
    // is called, not when it is made, so the caller has to bring the members up to date first.
    // Unless the dialog is accepted, x and y stay untouched.
    m_multiOrigin = [this](QWidget* owner, double& x, double& y) {
        CDlgMultiOriginSetup dialog(owner, Frame(), m_pPins->isChecked(), m_dX, m_dY);
        if (dialog.DoModal() != QDialog::Accepted) return false;
        x = dialog.X1();
        y = dialog.Y1();
        return true;
    };
}

void CPrintSettingOrigin::CreateControls() {
    auto* layout = new QGridLayout(this);
    QGridLayout* g = nullptr;

    // g is pointed at the grid of the box being filled and moves on to the media box further down.
    // originRow captures it by value, so the helper stays tied to the origin grid.
    auto* origin = form::Box(this, tr("原点定位类型"), &g);
    m_pOriginType = form::Combo(this, "originType");
    g->addWidget(m_pOriginType, 0, 0, 1, 3);
    // The range follows the caption before the field, so that the row
    // reads "X origin (180 to 3380 mm) [field]"; each row names its axis,
    // the two would read alike otherwise.
    const auto originRow = [this, g](const QString& title, QLineEdit* field, QLabel* range) {
        auto* caption = new QWidget(this);
        auto* line = new QHBoxLayout(caption);
        line->setContentsMargins(0, 0, 0, 0);
        auto* text = new QLabel(title, caption);
        // The field's caption, wherever it sits.
        text->setBuddy(field);
        line->addWidget(text);
        line->addWidget(range);
        line->addStretch();
        // The next free row is read once, before the widgets go in: adding the caption makes the
        // grid grow, and a second rowCount() would put the field one row lower.
        const int row = g->rowCount();
        g->addWidget(caption, row, 0);
        g->addWidget(field, row, 1);
        return caption;
    };
    m_pX = form::Edit(this, "originX");
    m_pMinX = form::Label(this, "minX", QString());
    originRow(tr("X原点位置"), m_pX, m_pMinX);
    m_pY = form::Edit(this, "originY");
    m_pMinY = form::Label(this, "minY", QString());
    // Keeps the whole caption widget, text and range together, because LoadFromStore hides the Y
    // row on models without a Y origin.
    m_pYLabel = originRow(tr("Y原点位置"), m_pY, m_pMinY);
    m_pAxisX = form::Check(this, "axisX", tr("X轴"));
    m_pAxisY = form::Check(this, "axisY", tr("Y轴"));
    m_pGetX = form::Button(this, "getX", tr("获取X轴位置"));
    m_pGetY = form::Button(this, "getY", tr("获取Y轴位置"));
    const int row = g->rowCount();
    g->addWidget(m_pAxisX, row, 0);
    g->addWidget(m_pAxisY, row, 1);
    g->addWidget(m_pGetX, row + 1, 0);
    g->addWidget(m_pGetY, row + 1, 1);
    m_pRedDot = form::Check(this, "redDot", tr("红点定位"));
    m_pPins = form::Check(this, "locatePins", tr("定位销定位"));
    m_pRedDotCalibration = form::Button(this, "redDotCalibration", tr("红点校准"));
    m_pPinsOrigin = form::Button(this, "pinsOrigin", tr("定位销原点"));
    g->addWidget(m_pRedDot, row + 2, 0);
    g->addWidget(m_pRedDotCalibration, row + 2, 1);
    g->addWidget(m_pPins, row + 3, 0);
    g->addWidget(m_pPinsOrigin, row + 3, 1);
    m_pMultiOrigin = Link(this, "multiOrigin", tr("多原点设置"));
    m_pReverseOffset = Link(this, "reverseOffset", tr("反向打印偏移"));
    g->addWidget(m_pMultiOrigin, row + 4, 0);
    g->addWidget(m_pReverseOffset, row + 4, 1);
    layout->addWidget(origin, 0, 0);

    auto* media = form::Box(this, tr("介质"), &g);
    m_pMediaCount = form::Combo(this, "mediaCount", form::Numbers(0, 6));
    form::Row(g, tr("请选择待测材料的数量："), m_pMediaCount);
    // Object names and captions count from 1, the arrays from 0. OnCorrection takes the number
    // from 1, hence i + 1 in the link's handler; i is captured by value, so each link keeps its
    // own slot.
    for (int i = 0; i < OriginRules::kSlots; ++i) {
        m_pPos[i] = form::Edit(this, QString("pos%1").arg(i + 1).toLatin1().constData());
        m_pWidth[i] = form::Edit(this, QString("width%1").arg(i + 1).toLatin1().constData());
        m_pCorrection[i] = Link(this, QString("correction%1").arg(i + 1), tr("修正%1").arg(i + 1));
        const int r = g->rowCount();
        g->addWidget(new QLabel(tr("位置%1 (mm)").arg(i + 1), this), r, 0);
        g->addWidget(m_pPos[i], r, 1);
        g->addWidget(new QLabel(tr("宽度%1 (mm)").arg(i + 1), this), r, 2);
        g->addWidget(m_pWidth[i], r, 3);
        g->addWidget(m_pCorrection[i], r, 4);
        connect(m_pCorrection[i], &QLabel::linkActivated, this, [this, i] { OnCorrection(i + 1); });
    }
    m_pImagePos = form::Combo(this, "imagePos", {tr("介质边界"), tr("居中"), tr("自定义")});
    form::Row(g, tr("图像位置"), m_pImagePos);
    m_pRightMargin = form::Edit(this, "rightMargin");
    form::Row(g, tr("右边距(mm)"), m_pRightMargin);
    m_pMediaLength = form::Edit(this, "mediaLength");
    form::Row(g, tr("介质长度"), m_pMediaLength)->hide();
    m_pMediaLength->hide();
    m_pMeasure = form::Button(this, "measure", tr("测料"));
    m_pTilt = form::Button(this, "tilt", tr("倾斜检测"));
    m_pEdge = form::Button(this, "edge", tr("高级设置..."));
    m_pMediaLimit = form::Check(this, "mediaLimit", tr("料宽限制"));
    m_pCorrect = form::Check(this, "correct", tr("修正"));
    // Hidden in the page's layout; their enable rules are kept.
    for (QWidget* hidden : std::initializer_list<QWidget*>{m_pTilt, m_pEdge, m_pMediaLimit, m_pCorrect,
                                                            m_pReverseOffset})
        hidden->hide();
    const int r = g->rowCount();
    g->addWidget(m_pMeasure, r, 0);
    g->addWidget(m_pTilt, r, 1);
    g->addWidget(m_pEdge, r, 2);
    g->addWidget(m_pMediaLimit, r, 3);
    g->addWidget(m_pCorrect, r, 4);
    m_pHint = form::Label(this, "hint", QString::fromStdString(platform::LoadStringRes(kStrMeasureHint)));
    m_pHint->setWordWrap(true);
    g->addWidget(m_pHint, r + 1, 0, 1, 5);
    layout->addWidget(media, 0, 1);

    // Each number within the range the store keeps its key in; the origin's
    // as the page shows it (see ShowOriginMinimum).
    using key_ranges::KeyRange;
    m_fields.Bind(m_pX, &m_dX, KeyRange("OriginPos"));
    m_fields.Bind(m_pY, &m_dY, KeyRange("OriginPosY"));
    for (int i = 0; i < OriginRules::kSlots; ++i) {
        m_fields.Bind(m_pPos[i], &m_pos[static_cast<std::size_t>(i)], KeyRange("PaperPosList"));
        m_fields.Bind(m_pWidth[i], &m_width[static_cast<std::size_t>(i)], KeyRange("PaperWidthList"));
    }
    m_fields.Bind(m_pRightMargin, &m_nRightMargin, KeyRange("CustomRigthMargin"));
    m_fields.Bind(m_pMediaLength, &m_nMediaLength, KeyRange("MediaLength"));

    // The signals connected here come from the operator's input only: textEdited, clicked and
    // activated stay silent when code sets a text, a check or a selection. LoadFromStore can
    // therefore fill the page without marking it modified.
    auto modified = [this] { SetModified(true); };
    for (QLineEdit* edit : {m_pPos[0], m_pWidth[0], m_pX, m_pY})
        connect(edit, &QLineEdit::textEdited, this, modified);
    for (QCheckBox* box : {m_pAxisX, m_pAxisY, m_pRedDot}) connect(box, &QCheckBox::clicked, this, modified);
    connect(m_pOriginType, &QComboBox::activated, this, [this] { OnOriginTypeChange(); });
    connect(m_pMediaCount, &QComboBox::activated, this, [this] { OnMediaCountChange(); });
    connect(m_pImagePos, &QComboBox::activated, this, [this] { OnImagePosChange(); });
    connect(m_pPins, &QCheckBox::clicked, this, [this] { OnLocatePinsCheck(); });
    connect(m_pMeasure, &QPushButton::clicked, this, [this] { OnMeasureMedia(); });
    connect(m_pTilt, &QPushButton::clicked, this, [this] { OnTiltDetect(); });
    connect(m_pGetX, &QPushButton::clicked, this, [this] { OnGetXPosition(); });
    connect(m_pGetY, &QPushButton::clicked, this, [this] { OnGetYPosition(); });
    connect(m_pRedDotCalibration, &QPushButton::clicked, this, [this] { OnRedDotCalibration(); });
    // The callback is tested at the click, not at connection, so it may be set after the controls
    // exist; without one the button does nothing.
    connect(m_pPinsOrigin, &QPushButton::clicked, this, [this] {
        if (m_pinsOrigin) m_pinsOrigin(nullptr);
    });
    connect(m_pMultiOrigin, &QLabel::linkActivated, this, [this] { OnMultiOrigin(); });
    connect(m_pEdge, &QPushButton::clicked, this, [this] { CEdgeSetting(this).DoModal(); });
    connect(m_pReverseOffset, &QLabel::linkActivated, this, [] { CDlgReverseYOffset().DoModal(); });
}

bool CPrintSettingOrigin::OnInitDialog() {
    form::Select(m_pMediaCount, 0);
    LoadFromStore();
    return true;
}

void CPrintSettingOrigin::ResetOriginTypeList() { m_pOriginType->clear(); }

// The common page calls this after the store has been reloaded for the newly chosen printer, since
// the origin types belong to the model. It calls RememberShownValues right afterwards, so the
// values loaded here do not count as the operator's changes.
void CPrintSettingOrigin::OnPrinterChanged() {
    ResetOriginTypeList();
    LoadFromStore();
}

// ---- loading -----------------------------------------------------------------------

// With the locating pins the origin is shown from the pins: what the field
// takes is the print area moved by the pins' place, so that the origin
// stored (the field plus the pins) keeps to it. Each row shows both ends.
void CPrintSettingOrigin::ShowOriginMinimum(bool pins) {
    const CGlobalParam& p = *m_pParam;
    // The declared ranges and the two captions use the same pins argument, and OriginInArea asks
    // the same range functions. This has to run again whenever the pins switch changes, or the
    // fields would be held to the range of the other mode.
    SetupOrigin::DeclareFields(p, pins, m_pX, m_pY);
    const auto shown = [this](const SetupOrigin::Range& range) {
        return tr("(%1 至 %2 mm)")
            .arg(platform::qt::FieldBinder::FormatDouble(range.min), platform::qt::FieldBinder::FormatDouble(range.max));
    };
    m_pMinX->setText(shown(SetupOrigin::XRange(p, pins)));
    m_pMinY->setText(shown(SetupOrigin::YRange(p, pins)));
}

void CPrintSettingOrigin::LoadFromStore() {
    CGlobalParam& p = *m_pParam;
    m_bPinMode = p.IfUseLocatPins == 1;
    form::Fill(m_pOriginType, ModelListTexts::Shown(p.OriginPrintStyleList), p.OriginPrintStyle);
    form::Select(m_pMediaCount, p.NumOfPaper);
    // No selection gives index -1, which is kept as a count of 0.
    m_nMediaMeasureCount = m_pMediaCount->currentIndex() < 0 ? 0 : m_pMediaCount->currentIndex();
    // Two copies are taken: m_pos and m_width follow the fields, while the loaded ones hold the
    // values last read from the store or applied to it.
    m_loadedPos = m_pos = OriginRules::SixOf(p.PaperPosList);
    m_loadedWidth = m_width = OriginRules::SixOf(p.PaperWidthList);
    EnableCorrections();
    // Two store keys, the typeset switch and its style, become one list index here;
    // StoreImagePosition splits the index again on apply.
    const int imagePos = OriginRules::ImagePosition(p.IfTypeset, p.TypesetStyle);
    form::Select(m_pImagePos, imagePos);
    m_nRightMargin = p.CustomRigthMargin;
    m_nMediaLength = p.MediaLength;
    // An origin below the smallest one is shown raised; the store keeps it until
    // the page is applied, so that Cancel leaves the model as it was.
    const double originX = std::max(p.OriginPos, static_cast<double>(p.MaxOrigin));
    // The raise comes before the pins are taken off, as MaxOrigin limits the absolute origin. With
    // 100 stored, MaxOrigin 180 and the pins at 50, originX is 180 and the field shows 130. Y has
    // no such raise.
    m_dX = m_bPinMode ? originX - p.XLocatPins : originX;
    m_dY = m_bPinMode ? p.OriginPosY - p.YLocatPins : p.OriginPosY;
    ShowOriginMinimum(m_bPinMode);
    m_pAxisX->setChecked(p.OriginX != 0);
    m_pAxisY->setChecked(p.OriginY != 0);
    m_pMediaLimit->setChecked(p.MediaLimit != 0);
    m_pRedDot->setChecked(p.IfUseRedDot != 0);
    m_pPins->setChecked(p.IfUseLocatPins != 0);

    // Models with PrintVer 5 show the red dot controls and the Y row; the others hide them, and
    // StoreToStore then leaves OriginPosY alone.
    const bool vertical = p.PrintVer == 5;
    m_pRedDot->setVisible(vertical);
    m_pRedDotCalibration->setVisible(vertical);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pAxisY, m_pYLabel, m_pY, m_pGetY, m_pMinY})
        w->setVisible(vertical);
    m_pOriginType->setEnabled(p.PrintVer != 6);
    m_pMultiOrigin->setVisible(p.MultiOriginIfSupport == 1);
    // Runs after the type, media count and image position are selected, because it decides from
    // their current indexes.
    EnableByOriginType();
    ShowFields();
}

// A slot needs both a position and a width before it can be corrected, so 300 with width 0 leaves
// its link disabled. This sets only the enabled state; whether the links are visible depends on
// the origin type.
void CPrintSettingOrigin::EnableCorrections() {
    for (std::size_t i = 0; i < m_pos.size(); ++i)
        m_pCorrection[i]->setEnabled(m_pos[i] != 0 && m_width[i] != 0);
}

// Type 0 opens the typed origin and its axis controls, type 1 the media controls. With another
// index, or -1 for no selection, the controls keep their state.
void CPrintSettingOrigin::EnableByOriginType() {
    const int type = m_pOriginType->currentIndex();
    if (type != 0 && type != 1) return;
    const bool media = type == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{m_pGetX, m_pX, m_pY, m_pGetY, m_pAxisX, m_pAxisY})
        w->setEnabled(!media);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pHint, m_pTilt, m_pEdge, m_pImagePos, m_pCorrect})
        w->setEnabled(media);
    for (int i = 0; i < OriginRules::kSlots; ++i) {
        m_pPos[i]->setEnabled(media);
        m_pWidth[i]->setEnabled(media);
        m_pCorrection[i]->setVisible(media);
    }
    // Two controls need more than the media type: measuring needs a count above 0, and the right
    // margin needs the custom image position, index 2. OnMediaCountChange and OnImagePosChange
    // repeat these conditions, so a change to one belongs in both places.
    m_pMeasure->setEnabled(media && m_pMediaCount->currentIndex() > 0);
    m_pRightMargin->setEnabled(media && m_pImagePos->currentIndex() == 2);
}

// ---- control events ----------------------------------------------------------------

void CPrintSettingOrigin::OnOriginTypeChange() {
    EnableByOriginType();
    SetModified(true);
}

void CPrintSettingOrigin::OnMediaCountChange() {
    // The list index is itself the count, which is why it can be compared with 0 here and stored
    // as NumOfPaper unchanged.
    m_pMeasure->setEnabled(m_pMediaCount->currentIndex() > 0 && m_pOriginType->currentIndex() == 1);
    SetModified(true);
}

void CPrintSettingOrigin::OnImagePosChange() {
    // The origin type need not be tested here: the image position list is disabled outside the
    // media type, so the operator cannot change it then.
    m_pRightMargin->setEnabled(m_pImagePos->currentIndex() == 2);
    SetModified(true);
}

void CPrintSettingOrigin::OnLocatePinsCheck() {
    // The conversion works on the members, so the typed numbers have to be read first; a refused
    // entry ends the handler before anything is converted.
    if (!ReadFields()) return;
    const CGlobalParam& p = *m_pParam;
    if (m_pPins->isChecked()) {
        // Changes the shown number and keeps the absolute origin: 180 with the pins at 50 becomes
        // 130, and unchecking adds the 50 back. A difference below zero is shown as 0, so 30 less
        // 50 gives 0.
        m_dX = std::max(0.0, m_dX - p.XLocatPins);
        m_dY = std::max(0.0, m_dY - p.YLocatPins);
    } else {
        m_dX += p.XLocatPins;
        m_dY += p.YLocatPins;
    }
    // The ranges follow the new state of the box, not the stored switch, which changes only on
    // apply.
    ShowOriginMinimum(m_pPins->isChecked());
    ShowFields();
    SetModified(true);
}

void CPrintSettingOrigin::OnCorrection(int slot) {
    if (slot < 1 || slot > OriginRules::kSlots || !ReadFields()) return;
    const std::size_t i = static_cast<std::size_t>(slot - 1);
    // The corrections are read before and after the dialog, and only their differences are
    // applied. If the dialog leaves them as they were, both differences are 0.
    const int oldLeft = OriginRules::AdjustLeft(*m_pParam, slot);
    const int oldRight = OriginRules::AdjustRight(*m_pParam, slot);
    CMeasureAdjust(slot, this).DoModal();
    const int dR = OriginRules::AdjustRight(*m_pParam, slot) - oldRight;
    const int dL = OriginRules::AdjustLeft(*m_pParam, slot) - oldLeft;
    // The right correction moves the position, the left one the far edge, position plus width.
    // With dR 3 and dL 1, position 200 and width 1000 become 203 and 998, so the far edge goes
    // from 1200 to 1201. Neither value drops below 0 here.
    m_pos[i] = std::max(0, m_pos[i] + dR);
    m_width[i] = std::max(0, m_width[i] + dL - dR);
    if (m_pos[i] < m_pParam->MaxOrigin) {
        platform::MessageBox(platform::LoadStringRes(kStrBelowMinimum));
        // The width has to be adjusted while m_pos still holds the low position. With MaxOrigin
        // 180, position 170 and width 1000 become 180 and 990, so the far edge stays at 1170.
        m_width[i] += m_pos[i] - m_pParam->MaxOrigin;
        m_pos[i] = m_pParam->MaxOrigin;
    }
    ShowFields();
}

void CPrintSettingOrigin::OnRedDotCalibration() { CReddotCalibration(nullptr).DoModal(); }

void CPrintSettingOrigin::OnMultiOrigin() {
    double x = 0;
    double y = 0;
    // The order matters: reading the fields first lets the dialog start from the numbers just
    // typed. The result lands in locals, so a refused entry, an absent callback or a cancelled
    // dialog leaves m_dX and m_dY as they were.
    if (!ReadFields() || !m_multiOrigin || !m_multiOrigin(this, x, y)) return;
    m_dX = x;
    m_dY = y;
    ShowFields();
}

// ---- storing -----------------------------------------------------------------------

// A refused entry keeps the sheet open on the page, its values as typed.
bool CPrintSettingOrigin::OnApply() { return StoreToStore(); }

// An origin below the smallest one was shown raised: OK keeps the raised one.
bool CPrintSettingOrigin::OriginRaised() const { return m_pParam->OriginPos < m_pParam->MaxOrigin; }

// A raised origin counts as a change although no control was touched: with 100 stored and
// MaxOrigin 180 the page shows the raised value, and it would not be stored otherwise.
bool CPrintSettingOrigin::HasChanges() const { return ControlsChanged() || OriginRaised(); }

// Outside its field's range an origin is refused as its field's reader
// refuses it, naming the field and its range.
bool CPrintSettingOrigin::OriginInArea(double x, double y) {
    // The check box as it stands now selects the range, because the field is relative to the pins
    // by that state and not by the stored switch.
    const bool pins = m_pPins->isChecked();
    const SetupOrigin::Range xRange = SetupOrigin::XRange(*m_pParam, pins);
    if (!xRange.Holds(x)) return platform::qt::FieldBinder::RefuseRange(m_pX, xRange);
    const SetupOrigin::Range yRange = SetupOrigin::YRange(*m_pParam, pins);
    if (!yRange.Holds(y)) return platform::qt::FieldBinder::RefuseRange(m_pY, yRange);
    return true;
}

// What StoreToStore refuses, refused before any page of the sheet stores.
bool CPrintSettingOrigin::CheckValues() {
    // Both origins are cut as StoreToStore cuts them, so the two checks judge the same numbers.
    // The members themselves keep the uncut values here.
    return PrintSettingsPage::CheckValues() && ReadFields() &&
           OriginInArea(SetupOrigin::Cut3(m_dX), SetupOrigin::Cut3(m_dY));
}

// Only what the operator changed is written: each key follows its controls.
bool CPrintSettingOrigin::StoreToStore() {
    // These flags are taken before ShowFields writes the cut numbers back into the edits. Toggling
    // the pins counts as a change of both origins, since the same field value then stands for
    // another absolute origin. X also counts when the stored one lies below MaxOrigin, which has
    // to be asked before OriginPos is written.
    const bool pinsChanged = ControlChanged(m_pPins);
    const bool xChanged = ControlChanged(m_pX) || pinsChanged || OriginRaised();
    const bool yChanged = ControlChanged(m_pY) || pinsChanged;
    const bool positionsChanged = AnyChanged(*this, m_pPos);
    const bool widthsChanged = AnyChanged(*this, m_pWidth);
    const bool axesChanged =
        ControlChanged(m_pAxisX) || ControlChanged(m_pAxisY) || ControlChanged(m_pOriginType);
    if (!ReadFields()) return false;
    // The cut values are shown again, so the fields match what is about to be stored.
    m_dX = SetupOrigin::Cut3(m_dX);
    m_dY = SetupOrigin::Cut3(m_dY);
    ShowFields();
    CGlobalParam& p = *m_pParam;
    const bool pins = m_pPins->isChecked();
    // The store keeps the absolute origin: a field of 130 with the pins at 50 gives 180.
    // LoadFromStore takes the pins off again.
    const double xAbs = m_dX + (pins ? p.XLocatPins : 0.0);
    const double yAbs = m_dY + (pins ? p.YLocatPins : 0.0);
    const bool vertical = p.PrintVer == 5;
    // Everything is checked before anything is written.
    if (!OriginInArea(m_dX, m_dY)) return false;
    // Taken after the last check that can refuse, and held until the function returns, so it also
    // covers StoreOriginSwitches. Other threads copy these values and must not meet an origin that
    // does not yet fit its pins switch.
    const auto write = StoreLock::Write();
    // An index of -1 means no selection and leaves the stored type as it is; the media count below
    // follows the same rule.
    if (ControlChanged(m_pOriginType) && m_pOriginType->currentIndex() >= 0)
        p.OriginPrintStyle = m_pOriginType->currentIndex();
    if (ControlChanged(m_pMediaCount) && m_pMediaCount->currentIndex() >= 0)
        p.NumOfPaper = m_pMediaCount->currentIndex();
    m_loadedPos = m_pos;
    m_loadedWidth = m_width;
    // The gaps are worked out from positions and widths together, so a change to either list
    // rewrites them, while the two lists themselves are written separately.
    if (positionsChanged || widthsChanged)
        OriginRules::StoreSix(p.MultiTaskGapHoriList, OriginRules::Gaps(m_pos, m_width));
    if (positionsChanged) OriginRules::StoreSix(p.PaperPosList, m_pos);
    if (widthsChanged) OriginRules::StoreSix(p.PaperWidthList, m_width);
    if (ControlChanged(m_pImagePos))
        OriginRules::StoreImagePosition(m_pImagePos->currentIndex(), p.IfTypeset, p.TypesetStyle);
    if (ControlChanged(m_pRightMargin)) p.CustomRigthMargin = m_nRightMargin;
    if (xChanged) p.OriginPos = xAbs;
    // MediaPos follows the position of the first slot and no other.
    if (ControlChanged(m_pPos[0])) p.MediaPos = m_pos[0];
    if (vertical && yChanged) p.OriginPosY = yAbs;
    // The origin type is among the triggers of axesChanged because choosing the media origin
    // forces the Origin switch on even when neither axis box was touched.
    if (axesChanged) StoreOriginSwitches(vertical);
    if (ControlChanged(m_pRedDot)) p.IfUseRedDot = m_pRedDot->isChecked() ? 1 : 0;
    if (pinsChanged) p.IfUseLocatPins = pins ? 1 : 0;
    return true;
}

// The X and Y switches, and the origin switch that follows them (always on
// for the media origin).
void CPrintSettingOrigin::StoreOriginSwitches(bool vertical) {
    // Relies on the caller holding the store's write lock. With X checked and Y not, Origin
    // becomes 1; with both unchecked it becomes 0, unless the type is the media origin, where the
    // last line sets it to 1. Models without the Y row always store OriginY as 0.
    CGlobalParam& p = *m_pParam;
    p.OriginY = m_pAxisY->isChecked() ? 1 : 0;
    p.OriginX = m_pAxisX->isChecked() ? 1 : 0;
    p.Origin = p.OriginX != 0 || p.OriginY != 0 ? 1 : 0;
    if (!vertical) p.OriginY = 0;
    if (m_pOriginType->currentIndex() == 1) p.Origin = 1;
}
