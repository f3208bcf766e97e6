/*
 * Keeps a working copy of one page of settings between the store and the widgets. CreateControls
 * builds and connects the widgets, LoadFromSettings copies the store into members and widgets, and
 * OnApply checks the numbers before StoreToSettings writes everything back under the write lock.
 * Numbers in edits mostly travel through the field binder, while the mask sliders and white
 * densities have handlers that keep their members current. StoreToSettings changes the store in
 * memory and does not call SaveParam itself.
 */
#include "ui/printsettings/CPrintSettingAdvanced.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "ui/common/KeyRanges.h"
#include "ui/common/ModelListTexts.h"
#include "ui/printsettings/FormBuilder.h"

namespace {

// Positions 0 to 2 of the list are the density values themselves; position 3 is the extra item
// that ShowStripThickness adds for another value.
constexpr int kStripThicknessItems = 3;  // "高", "中", "低"

// The first row belongs to the 2x mask and the second to the 4x mask, by the same index as the
// sliders. The tooltips in CreateControls name these limits as well and have to change with them.
constexpr int kMaskRange[2][3] = {{100, 200, 10}, {100, 400, 30}};  // min, max, tick and page

}  // namespace

// The widget pointers stay null until CreateControls has run, and loading and storing use them
// unchecked, so both have to come after it.
CPrintSettingAdvanced::CPrintSettingAdvanced(DialogFrame* frame, QWidget* parent)
    : PrintSettingsPage(tr("高级设置"), frame, parent), m_pParam(CGlobalParam::GetInstance()) {}

void CPrintSettingAdvanced::CreateControls() {
    QGridLayout* g = nullptr;
    auto* layout = new QGridLayout(this);
    auto* strip = form::Box(this, tr("色条"), &g);
    m_pStripPos = form::Combo(this, "stripPos");
    form::Row(g, tr("色条位置"), m_pStripPos);
    form::Row(g, tr("色条宽度(mm)"), form::Edit(this, "stripTrueWidth"));
    form::Row(g, tr("色条边距(mm)"), form::Edit(this, "stripWidth"));
    m_pStripThickness = form::Combo(this, "stripThickness", {tr("高"), tr("中"), tr("低")});
    form::Row(g, tr("色条浓度"), m_pStripThickness);
    layout->addWidget(strip, 0, 0);

    auto* blank = form::Box(this, tr("跳白"), &g);
    m_pBlankJump = form::Combo(this, "blankJump", {tr("XY向"), tr("仅Y向")});
    form::Row(g, tr("跳白方式"), m_pBlankJump);
    m_pBlankJumpPause = form::Check(this, "blankJumpPause", tr("跳白时闪喷"));
    g->addWidget(m_pBlankJumpPause, g->rowCount(), 0, 1, 2);
    form::Row(g, tr("竖直间距(mm)"), form::Edit(this, "taskGap"));
    auto* gaps = form::Edit(this, "gaps");
    gaps->setToolTip(tr("支持设置多个间隔,用逗号隔开"));
    form::Row(g, tr("水平间距(mm)"), gaps);
    // This edit and the list after it are hidden and get no row in the form. The edit is still
    // bound below, so TaskGapHori takes the same way through load and store as the visible
    // numbers.
    auto* hidden = form::Edit(this, "taskGapHori");
    hidden->hide();
    m_pHiddenLength = form::Combo(this, "hiddenLength");
    m_pHiddenLength->hide();
    form::Row(g, tr("预览行数"), form::Edit(this, "maxScanLines"));
    layout->addWidget(blank, 1, 0);

    auto* start = form::Box(this, tr("打印"), &g);
    m_pStepBfPrint = form::Check(this, "stepBfPrint", tr(" 打印前步进"));
    m_pPowerOnFlash = form::Check(this, "powerOnFlash", tr("开机闪喷"));
    m_pSpacePrint = form::Check(this, "spacePrint", tr("图像前后加空白"));
    g->addWidget(m_pStepBfPrint, 0, 0);
    g->addWidget(m_pPowerOnFlash, 0, 1);
    g->addWidget(m_pSpacePrint, 1, 0, 1, 2);
    form::Row(g, tr("前空白(mm)"), form::Edit(this, "spaceBefore"));
    form::Row(g, tr("后空白(mm)"), form::Edit(this, "spaceAfter"));
    layout->addWidget(start, 2, 0);

    const QString captions[2] = {tr("2倍蒙板浓度"), tr("4倍蒙板浓度")};
    const QString tips[2] = {tr("2倍白色蒙板的浓度范围应在100-200之间"),
                             tr("4倍白色蒙板的浓度范围应在100-400之间")};
    // The index picks the mask throughout: 0 is the 2x mask and 1 the 4x mask, in the limits, the
    // widget arrays, the members and the row of the right-hand column.
    for (int i = 0; i < 2; ++i) {
        auto* box = form::Box(this, captions[i], &g);
        m_pSlider[i] = new QSlider(Qt::Horizontal, this);
        m_pSlider[i]->setObjectName(i == 0 ? "mask2" : "mask4");
        m_pSlider[i]->setRange(kMaskRange[i][0], kMaskRange[i][1]);
        m_pSlider[i]->setTickInterval(kMaskRange[i][2]);
        m_pSlider[i]->setPageStep(kMaskRange[i][2]);
        m_pSlider[i]->setTickPosition(QSlider::TicksBelow);
        m_pSliderValue[i] = form::Label(this, i == 0 ? "mask2Value" : "mask4Value", "100");
        g->addWidget(m_pSlider[i], 0, 0, 1, 2);
        g->addWidget(m_pSliderValue[i], 0, 2);
        g->addWidget(new QLabel(tr("白色喷头是否单独调节：")), 1, 0);
        m_pWhiteCheck[i] = form::Check(this, i == 0 ? "mask2W" : "mask4W", "W");
        m_pWhiteEdit[i] = form::Edit(this, i == 0 ? "mask2WValue" : "mask4WValue");
        key_ranges::KeyField(m_pWhiteEdit[i],
                             i == 0 ? "Mask2WTimesThickness" : "Mask4WTimesThickness");
        m_pWhiteEdit[i]->setToolTip(tips[i]);
        g->addWidget(m_pWhiteCheck[i], 1, 1);
        g->addWidget(m_pWhiteEdit[i], 1, 2);
        layout->addWidget(box, i, 1);
        // valueChanged also fires when LoadFromSettings sets a slider, so this handler updates the
        // numbers without marking the page; letting go of the dragged handle marks it.
        connect(m_pSlider[i], &QSlider::valueChanged, this, [this] { OnSliderMoved(); });
        connect(m_pSlider[i], &QSlider::sliderReleased, this, [this] { SetModified(true); });
        connect(m_pWhiteCheck[i], &QCheckBox::clicked, this, [this, i] { OnWhiteCheck(i); });
        connect(m_pWhiteEdit[i], &QLineEdit::textEdited, this, [this, i] { OnWhiteDensityEdited(i); });
    }
    layout->setRowStretch(3, 1);

    // Each number within the range the store keeps its key in.
    using key_ranges::KeyRange;
    // Edits without a pointer of their own are looked up by the name given to form::Edit above.
    // After a change of name in one place only, findChild would return null here and in the
    // connect loop below.
    m_fields.Bind(findChild<QLineEdit*>("stripTrueWidth"), &m_nStripTrueWidth,
                  KeyRange("StripTrueWidth"));
    m_fields.Bind(findChild<QLineEdit*>("stripWidth"), &m_nStripWidth, KeyRange("StripWidth"));
    m_fields.Bind(findChild<QLineEdit*>("taskGap"), &m_nTaskGap, KeyRange("TaskGap"));
    m_fields.Bind(hidden, &m_nTaskGapHori, KeyRange("TaskGapHori"));
    m_fields.Bind(findChild<QLineEdit*>("maxScanLines"), &m_nMaxScanLines,
                  KeyRange("MaxScanLines"));
    m_fields.Bind(findChild<QLineEdit*>("spaceBefore"), &m_nSpaceBefore,
                  KeyRange("SpaceBeforePic"));
    m_fields.Bind(findChild<QLineEdit*>("spaceAfter"), &m_nSpaceAfter, KeyRange("SpaceAfterPic"));
    // The comma separates the entries, so "5,10" stands for two gaps, 5 and 10.
    m_fields.Bind(gaps, &m_gaps, KeyRange("TaskGapHoriList"), QLatin1Char(','));

    // The signals connected to this (activated, clicked, textEdited) come from the user's actions
    // and not from changes made by code, so LoadFromSettings can fill these widgets without
    // marking the page as modified.
    auto modifies = [this] { SetModified(true); };
    connect(m_pStripPos, &QComboBox::activated, this, modifies);
    connect(m_pSpacePrint, &QCheckBox::clicked, this, modifies);
    for (const char* name : {"stripTrueWidth", "stripWidth", "taskGap", "maxScanLines",
                             "spaceBefore", "spaceAfter"})
        connect(findChild<QLineEdit*>(name), &QLineEdit::textEdited, this, modifies);
}

bool CPrintSettingAdvanced::OnInitDialog() {
    LoadFromSettings();
    return true;
}

// Empties the two lists that LoadFromSettings fills again; the lists with fixed items from
// CreateControls keep theirs.
void CPrintSettingAdvanced::ResetLists() {
    m_pStripPos->clear();
    m_pHiddenLength->clear();
}

// Reloads the whole page from the store, so edits that were not applied before the change of
// printer are lost.
void CPrintSettingAdvanced::OnPrinterChanged() {
    ResetLists();
    LoadFromSettings();
}

// The colour bar list shows the first two items of the model's list swapped.
// A stored density that none of the fixed items stands for is shown as its
// number, an item of its own, and stored back as it was.
void CPrintSettingAdvanced::ShowStripThickness(int value) {
    // An extra item from an earlier load goes first, so that at most one exists, at position 3.
    // With 7 stored, an item "7" carrying 7 as its data is added there and selected; a later load
    // with 1 removes it and selects the second item.
    while (m_pStripThickness->count() > kStripThicknessItems)
        m_pStripThickness->removeItem(kStripThicknessItems);
    const bool listed = value >= 0 && value < kStripThicknessItems;
    if (!listed) m_pStripThickness->addItem(QString::number(value), value);
    form::Select(m_pStripThickness, listed ? value : kStripThicknessItems);
}

// A list of fewer than two items is shown as it is.
void CPrintSettingAdvanced::LoadFromSettings() {
    const CGlobalParam& p = *m_pParam;
    QStringList positions = ModelListTexts::Shown(p.StripPosList);
    // Only the texts change places, not the stored index: StripPos 0 selects the text that stood
    // second before the swap.
    if (positions.size() >= 2) positions.swapItemsAt(0, 1);
    form::Fill(m_pStripPos, positions, p.StripPos);
    form::Fill(m_pHiddenLength, {"Short", "Medium", "Long"}, 0);
    ShowStripThickness(p.StripThickness);
    form::Select(m_pBlankJump, p.BlankJumpMode);
    m_pBlankJumpPause->setChecked(p.BlankJumpPause != 0);
    m_pPowerOnFlash->setChecked(p.PowerOnFlash != 0);
    m_pStepBfPrint->setChecked(p.StepBfPrint != 0);
    m_nStripTrueWidth = p.StripTrueWidth;
    m_nTaskGap = p.TaskGap;
    m_nTaskGapHori = p.TaskGapHori;
    m_nMaxScanLines = p.MaxScanLines;
    m_nStripWidth = p.StripWidth;
    m_gaps = p.TaskGapHoriList;
    const int masks[2] = {p.Mask2TimesThickness, p.Mask4TimesThickness};
    const int whites[2] = {p.Mask2WValue, p.Mask4WValue};
    const int densities[2] = {p.Mask2WTimesThickness, p.Mask4WTimesThickness};
    for (int i = 0; i < 2; ++i) {
        m_pSlider[i]->setValue(masks[i]);
        m_pSliderValue[i]->setText(QString::number(masks[i]));
        m_nWhiteValue[i] = whites[i];
        // Only 1 counts as on. Another number shows as unchecked but stays in m_nWhiteValue, and
        // is stored back unchanged unless the box is clicked.
        m_pWhiteCheck[i]->setChecked(whites[i] == 1);
        m_pWhiteEdit[i]->setEnabled(whites[i] == 1);
        m_nWhiteDensity[i] = densities[i];
        m_pWhiteEdit[i]->setText(QString::number(densities[i]));
    }
    // Set after both sliders, because a setValue that moves a slider runs OnSliderMoved, which
    // takes both members from the slider positions. A stored 250 for the 2x mask stops the handle
    // at 200, yet m_nMask2 keeps 250 until a slider moves, and applying stores 250 again.
    m_nMask2 = masks[0];
    m_nMask4 = masks[1];
    m_pSpacePrint->setChecked(p.IfSpacePrint != 0);
    m_nSpaceBefore = p.SpaceBeforePic;
    m_nSpaceAfter = p.SpaceAfterPic;
    // Shows the bound members in their edits, so it has to follow the last assignment to them.
    m_fields.Load();
}

// Serves both sliders and refreshes both masks, whichever of them moved.
void CPrintSettingAdvanced::OnSliderMoved() {
    m_nMask2 = m_pSlider[0]->value();
    m_nMask4 = m_pSlider[1]->value();
    m_pSliderValue[0]->setText(QString::number(m_nMask2));
    m_pSliderValue[1]->setText(QString::number(m_nMask4));
}

// The number leads and the box follows: a click flips m_nWhiteValue, and the box and the edit are
// then set from it. A value other than 1 becomes 1 at the first click.
void CPrintSettingAdvanced::OnWhiteCheck(int which) {
    m_nWhiteValue[which] = m_nWhiteValue[which] == 1 ? 0 : 1;
    m_pWhiteCheck[which]->setChecked(m_nWhiteValue[which] == 1);
    m_pWhiteEdit[which]->setEnabled(m_nWhiteValue[which] == 1);
    SetModified(true);
}

void CPrintSettingAdvanced::OnWhiteDensityEdited(int which) {
    // A provisional reading, in which atoi gives 0 for text that does not start with a number;
    // OnApply reads the field again through ReadInt, which can refuse it.
    m_nWhiteDensity[which] = std::atoi(m_pWhiteEdit[which]->text().toStdString().c_str());
    SetModified(true);
}

// Every number is checked before StoreToSettings runs, so a refusal returns false with the store
// unchanged. The white densities are read even while their edits are greyed.
bool CPrintSettingAdvanced::OnApply() {
    // The white densities as typed, within what the store keeps.
    for (int i = 0; i < 2; ++i)
        if (!platform::qt::FieldBinder::ReadInt(m_pWhiteEdit[i], &m_nWhiteDensity[i])) return false;
    return m_fields.Store() && StoreToSettings();
}

bool CPrintSettingAdvanced::StoreToSettings() {
    CGlobalParam& p = *m_pParam;
    {
        // The board's threads copy these meanwhile (the space print, the lamp's extension).
        const auto write = StoreLock::Write();
        // With nothing selected currentIndex is -1, and the stored position stays as it is; the
        // skip mode below is treated alike.
        if (m_pStripPos->currentIndex() >= 0) p.StripPos = m_pStripPos->currentIndex();
        // Reverses ShowStripThickness: position 3 gives back the number kept as the item's data,
        // positions 0 to 2 are stored as themselves, and -1 leaves the stored density alone.
        const int thickness = m_pStripThickness->currentIndex();
        if (thickness >= kStripThicknessItems)
            p.StripThickness = m_pStripThickness->itemData(thickness).toInt();
        else if (thickness >= 0)
            p.StripThickness = thickness;
        if (m_pBlankJump->currentIndex() >= 0) p.BlankJumpMode = m_pBlankJump->currentIndex();
        p.BlankJumpPause = m_pBlankJumpPause->isChecked() ? 1 : 0;
        p.PowerOnFlash = m_pPowerOnFlash->isChecked() ? 1 : 0;
        p.StepBfPrint = m_pStepBfPrint->isChecked() ? 1 : 0;
        p.IfSpacePrint = m_pSpacePrint->isChecked() ? 1 : 0;
        p.StripTrueWidth = m_nStripTrueWidth;
        p.TaskGap = m_nTaskGap;
        p.TaskGapHori = m_nTaskGapHori;
        p.MaxScanLines = m_nMaxScanLines;
        p.StripWidth = m_nStripWidth;
        p.SpaceBeforePic = m_nSpaceBefore;
        p.SpaceAfterPic = m_nSpaceAfter;
        p.TaskGapHoriList = m_gaps;
        p.Mask2TimesThickness = m_nMask2;
        p.Mask4TimesThickness = m_nMask4;
        p.Mask2WValue = m_nWhiteValue[0];
        p.Mask4WValue = m_nWhiteValue[1];
        p.Mask2WTimesThickness = m_nWhiteDensity[0];
        p.Mask4WTimesThickness = m_nWhiteDensity[1];
    }
    return true;
}
