// The workbench's lists, its step values, vertical boxes and horizontal
// panels, the two copy-to prompts and the reset.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "config/ValueHelpers.h"
#include "platform/MessageBox.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/TypedSpinBox.h"
#include "ui/calibration/CDialogCalibrationMuti.h"
#include "ui/calibration/HoriPanelTabs.h"
#include "ui/calibration/HoriValuePanel.h"
#include "ui/calibration/StepTableChoice.h"
#include "ui/calibration/VerticalHeader.h"
#include "ui/common/ModelListTexts.h"

namespace {

// In millimetres, the same bound the micro field is given when it is built.
constexpr double kMicroLimit = 120.0;

QString FormatMicro(double value) { return QString::asprintf("%.4f", value); }

// 0xBBGGRR as the settings keep colours.
QColor FromBgr(unsigned bgr) {
    // Red sits in the lowest byte, the reverse of Qt's own 0xRRGGBB: 0x0000FF gives (255, 0, 0),
    // pure red. Bits above the lower 24 are ignored.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

void FillList(QComboBox* list, const std::vector<std::string>& items) {
    // After this a list that is not empty stands on entry 0, since Qt selects the first item added
    // to an empty list. Callers set the wanted index afterwards.
    list->clear();
    list->addItems(ModelListTexts::Shown(items));
}

// The white style shown for a white print style.
int WhiteStyleIndex(int printStyle) {
    // Several print styles share one entry, such as 4, 6 and 7 on entry 2, so the print style
    // cannot be worked out again from the entry. Styles not named here show entry 0.
    switch (printStyle) {
        case 2:
        case 3:
            return 1;
        case 4:
        case 6:
        case 7:
            return 2;
        case 5:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

bool CDialogCalibrationMuti::Ask(const std::string& text, const std::string& caption) {
    return platform::MessageBox(text, caption, platform::MB_OKCANCEL | platform::MB_ICONQUESTION) ==
           platform::IDOK;
}

std::string CDialogCalibrationMuti::MediaName(int index) const {
    // An index of -1, which a list without a selection returns, gives an empty name.
    if (index < 0 || index >= m_pMediaList->count()) return {};
    return m_pMediaList->itemText(index).toStdString();
}

std::string CDialogCalibrationMuti::SpeedName(int index) const {
    if (index < 0 || index >= m_pSpeedList->count()) return {};
    return m_pSpeedList->itemText(index).toStdString();
}

void CDialogCalibrationMuti::InitStepControls() {
    FillList(m_pPassList, m_pParam->ToTalPassList);
    m_pPassList->setCurrentIndex(m_pParam->GetTotalPassIndex(m_pParam->PrintTypeID));
    SelectWhiteStyle();
    RefillFeatherList();
    const FeatherSetting& f = m_pParam->Feather;
    int feather = 0;
    if (f.FeatherMode > 0 && static_cast<size_t>(f.FeatherMode) < f.FeatherLinesList.size())
        feather = m_pParam->FindFeatherLinesIndex(
            f.FeatherLinesList[static_cast<size_t>(f.FeatherMode)], false);
    // The entries must already be there when the index is set, hence RefillFeatherList above. A
    // negative search result falls back to entry 0.
    m_pFeatherList->setCurrentIndex(std::max(feather, 0));
}

void CDialogCalibrationMuti::SelectWhiteStyle() {
    const bool white = m_pParam->IfPrintWhite != 0 && m_pParam->WhiteColorNo > 0;
    m_pWhiteCheck->setEnabled(white);
    // The check mark itself is left alone. WhiteMode also asks whether the box is enabled, so a
    // mark on a disabled box counts as off.
    if (!white) {
        m_pWhiteStyleList->setEnabled(false);
        m_pWhiteStyleList->setCurrentIndex(0);
        return;
    }
    const bool checked = m_pParam->WhiteStepCheckType > 0;
    m_pWhiteStyleList->setEnabled(checked);
    m_pWhiteCheck->setChecked(checked);
    m_pWhiteStyleList->setCurrentIndex(WhiteStyleIndex(m_pParam->WhiteHeadPrintStyle));
}

void CDialogCalibrationMuti::RefillFeatherList() {
    // The place is remembered, not the number of lines, because clear() loses the selection. If
    // place 4 was selected and the new list has 3 entries, the list stays on entry 0.
    const int selected = m_pFeatherList->currentIndex();
    const bool filling = m_bFilling;
    m_bFilling = true;
    m_pFeatherList->clear();
    for (int lines : m_pParam->StepPass_FeatherLinesList)
        m_pFeatherList->addItem(QString::number(lines));
    if (selected >= 0 && selected < m_pFeatherList->count())
        m_pFeatherList->setCurrentIndex(selected);
    m_bFilling = filling;
}

void CDialogCalibrationMuti::InitSpeedResolutionControls() {
    CGlobalParam& p = *m_pParam;
    if (p.Language == FindStringIndex(p.LanguageList, "TUR")) {
        // These three texts (slow, medium, fast) replace the store's list for one language. Their
        // order must match the store's speeds, since the place in the list is used as p.Speed.
        m_pSpeedList->addItems({tr("慢"), tr("中"), tr("快")});
    } else {
        FillList(m_pSpeedList, p.SpeedDisplayList);
    }
    m_pSpeedList->setCurrentIndex(p.Speed);
    FillList(m_pResolutionList, p.HoriPrintResolutionList);
    m_pResolutionList->setCurrentIndex(std::max(p.GetCurHoriResolutionIndex(), 0));
    InitVerticalHeader();
}

void CDialogCalibrationMuti::InitVerticalHeader() {
    const VerticalHeaderCells cells = LayoutVerticalHeader(m_keys, m_pParam->WhiteHeadNoDummy);
    for (int k = 0; k < kVerticalBoxes; ++k) {
        const VerticalHeaderCell& cell = cells[static_cast<size_t>(k)];
        QLabel* label = VerticalHeader(k);
        label->setText(QString::fromStdString(cell.text));
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, FromBgr(cell.background));
        palette.setColor(QPalette::WindowText, FromBgr(cell.textColour));
        label->setPalette(palette);
        // The header cell decides whether its box takes input, so text, colours and the enabled
        // state all come from one layout.
        VerticalBox(k)->setEnabled(cell.enabled);
    }
}

void CDialogCalibrationMuti::InitTabPanels() {
    m_pPanels->SetApplyButton(m_pApply);
    m_pPanels->DisableCells(m_gridLayout);
    m_pPanels->Tabs()->setCurrentIndex(0);
    if (m_pParam->BitsPerPixel >= 1 && m_pParam->BitsPerPixel <= 2)
        m_pGreyList->setCurrentIndex(m_pParam->BitsPerPixel - 1);
    else
        m_pGreyList->setCurrentIndex(-1);
    const int c = m_pParam->ColorNo;
    const bool whiteApart = m_pParam->WhiteHeadVerPos != 0;
    // With 8 or 10 colours a non-zero WhiteHeadVerPos is enough to show the white horizontal test.
    // With any other number, say 6, WhiteHeadNoDummy must be 1 as well.
    const bool shown =
        (c == 8 || c == 10) ? whiteApart : whiteApart && m_pParam->WhiteHeadNoDummy == 1;
    TestButtonAt(kWhiteHori)->setVisible(shown);
}

// Returns 0 for the plain step values and the style's place plus one for a white style, so the
// four styles give 1 to 4. CheckStepValue, ApplyStepValue and ShowStepValues all ask here, so the
// entry shown is the one checked and written.
int CDialogCalibrationMuti::WhiteMode() const {
    if (m_pWhiteCheck->isEnabled() && m_pWhiteCheck->isChecked())
        return m_pWhiteStyleList->currentIndex() + 1;
    return 0;
}

int CDialogCalibrationMuti::StepIndex(int passIndex) const {
    return StepEntryIndex(passIndex, m_pFeatherList->currentIndex(),
                          static_cast<int>(m_pParam->ToTalPassList.size()));
}

// Shows the stored entry for the given pass together with the selected feather lines and white
// style. It replaces typed text in the step fields, so a change of any of these choices drops
// values that were not applied.
void CDialogCalibrationMuti::ShowStepValues(int passIndex) {
    CGlobalParam& p = *m_pParam;
    const bool filling = m_bFilling;
    m_bFilling = true;
    const StepListPair lists = SelectStepLists(p, WhiteMode(), IsRollerMode(p));
    const int i = StepIndex(passIndex);
    // Without a matching list or entry the two correction fields keep what they showed. The base
    // value below is a single value for all passes and is shown regardless.
    if (lists.Valid() && i >= 0) {
        const size_t at = static_cast<size_t>(i);
        // An entry past a list's end shows 0 rather than a value of another pass.
        m_pCaliValue->setValue(at < lists.step->size() ? (*lists.step)[at] : 0);
        const int micro = at < lists.micro->size() ? (*lists.micro)[at] : 0;
        // Shown in the pulse the entry counts, as Apply converts it back.
        const double pulse = MicroPulseMm(p);
        // One count is a twentieth of a pulse: a count of 40 with a pulse of 0.05 mm gives 40 *
        // 0.05 / 20 = 0.1, shown as 0.1000.
        const double mm = std::clamp(micro * pulse / 20.0, -kMicroLimit, kMicroLimit);
        m_pMicroValue->setText(FormatMicro(mm));
        // What the field takes: the spin's range, and a count an int holds.
        const double limit = MicroMmLimit(pulse, kMicroLimit);
        platform::qt::FieldBinder::SetRange(m_pMicroValue, {-limit, limit},
                                            platform::qt::FieldBinder::Kind::Double);
    }
    m_pBaseValue->setValue(p.AjustForMmPerPulseY);
    m_bFilling = filling;
}

void CDialogCalibrationMuti::OnMicroSpin(int direction) {
    // The arrows step from the number as typed, a decimal comma included.
    double value = 0.0;
    // Text that cannot be read as a number counts as 0, so the first click then gives one pulse up
    // or down.
    if (!platform::qt::FieldBinder::ParseDouble(m_pMicroValue->text(), &value)) value = 0.0;
    const double pulse = m_pParam->GetMmPerPulseY();
    // A click moves by a whole pulse: 0.1000 with a pulse of 0.05 mm becomes 0.1500 upwards or
    // 0.0500 downwards.
    value += direction > 0 ? pulse : -pulse;
    m_pMicroValue->setText(FormatMicro(value));
    EnableApply();
}

void CDialogCalibrationMuti::LoadVerticalValues() {
    CGlobalParam& p = *m_pParam;
    const bool filling = m_bFilling;
    m_bFilling = true;
    ::LoadVerticalValues(
        m_keys, p.VerErr, [&p](int c, int g) { return p.FindHeadIndex(c, g); }, m_nVer);
    // This copy is what ApplyVerticalValues compares against to find the boxes that were edited.
    m_nVerLoaded = m_nVer;
    for (int k = 0; k < kVerticalBoxes; ++k)
        VerticalBox(k)->setValue(m_nVer[static_cast<size_t>(k)]);
    m_bFilling = filling;
}

// Stops at the first refused box, which leaves the array partly filled; a caller must not use it
// after false. OnApply reads into a local array for this reason, so m_nVer stays as it was.
bool CDialogCalibrationMuti::ReadVerticalValues(VerticalValues* values) {
    for (int k = 0; k < kVerticalBoxes; ++k)
        if (!platform::qt::FieldBinder::ReadSpin(VerticalBox(k),
                                                 &(*values)[static_cast<size_t>(k)]))
            return false;
    return true;
}

void CDialogCalibrationMuti::ApplyVerticalValues(const VerticalValues& values) {
    CGlobalParam& p = *m_pParam;
    m_nVer = values;
    // Only the boxes the operator changed: a box shows its channel's group-0
    // head, and writing an unchanged one would level the channel's other
    // heads to it.
    VerticalMask changed{};
    // If the boxes were loaded as 5 and -3 and now read 5 and 2, just the second is marked, and
    // the heads of the first channel keep their separate values.
    for (size_t k = 0; k < changed.size(); ++k) changed[k] = m_nVer[k] != m_nVerLoaded[k];
    ::ApplyVerticalValues(
        m_keys, m_nVer, [&p](int c, int g) { return p.FindHeadIndex(c, g); }, p.VerErr, &changed);
    // The applied values become the new base for comparison, so a second Apply without further
    // edits marks no box as changed.
    m_nVerLoaded = m_nVer;
}

void CDialogCalibrationMuti::ReloadPanels(int speedIndex, int resolutionIndex, bool reload) {
    CGlobalParam& p = *m_pParam;
    {
        const auto write = StoreLock::Write();
        // The tables belong to a number of bits per pixel, so they are selected anew when that
        // number or the store's contents may have changed. A change of row alone skips this.
        if (reload) p.SelectHoriErrTables(p.BitsPerPixel);
    }
    HoriValuePanel* forward = m_pPanels->Forward();
    HoriValuePanel* reverse = m_pPanels->Reverse();
    const int row = HoriTableRow(speedIndex, resolutionIndex,
                                 static_cast<int>(p.HoriPrintResolutionList.size()));
    // Without a known grid or a valid row the panels' values are not refilled, and the cells are
    // redrawn from what they held.
    if (m_gridLayout.known && row >= 0) {
        const size_t r = static_cast<size_t>(row);
        FillPanels(
            m_gridLayout, p.HoriPositiveErr[r], p.HoriNagetiveErr[r],
            [&p](int c, int g) { return p.FindHeadIndex(c, g); }, forward->Values(),
            reverse->Values());
    }
    const bool filling = m_bFilling;
    m_bFilling = true;
    // false carries the panel's values into its cells; WritePanelsToRow passes true for the other
    // direction.
    forward->UpdateData(false);
    reverse->UpdateData(false);
    m_bFilling = filling;
}

bool CDialogCalibrationMuti::WritePanelsToRow() {
    CGlobalParam& p = *m_pParam;
    HoriValuePanel* forward = m_pPanels->Forward();
    HoriValuePanel* reverse = m_pPanels->Reverse();
    // The cells are read before the row is looked up or anything is written, so a refused cell in
    // either panel leaves the tables untouched.
    if (!forward->UpdateData(true) || !reverse->UpdateData(true)) return false;
    // The speed comes from the store and not from the list. OnCopySpeedChosen depends on this: it
    // points p.Speed at the target speed to send the shown cells to that row.
    const int row = HoriTableRow(p.Speed, m_pResolutionList->currentIndex(),
                                 static_cast<int>(p.HoriPrintResolutionList.size()));
    if (!m_gridLayout.known || row < 0) return false;
    const size_t r = static_cast<size_t>(row);
    {
        const auto write = StoreLock::Write();
        StorePanels(
            m_gridLayout, forward->Values(), reverse->Values(),
            [&p](int c, int g) { return p.FindHeadIndex(c, g); }, p.HoriPositiveErr[r],
            p.HoriNagetiveErr[r]);
        p.StoreHoriErrTables();
    }
    return true;
}

void CDialogCalibrationMuti::SaveCurrentCaliSet() {
    // With no media set the values are kept by SaveParam alone.
    if (m_pMediaList->count() > 0) m_pParam->SaveCaliSet(MediaName(m_pMediaList->currentIndex()));
    m_pParam->SaveParam();
}

void CDialogCalibrationMuti::OnReset() {
    if (!Ask(tr("重置").toStdString() + "?", tr("提示").toStdString())) return;
    // The reset concerns the horizontal panels; the step and vertical boxes keep their contents.
    m_pPanels->OnReset();
    m_pApply->setEnabled(true);
}

namespace {

std::string CopyQuestion(const std::string& from, const std::string& to) {
    // Both names go into one arg() call. With two chained calls, a first name such as A%2 would
    // have its own %2 replaced by the second name.
    return QCoreApplication::translate("CDialogCalibrationMuti", "是否将 %1 的数据保存到 %2?")
        .arg(QString::fromStdString(from), QString::fromStdString(to))
        .toStdString();
}

}  // namespace

void CDialogCalibrationMuti::OnCopyMediaButton() {
    if (m_pMediaList->count() < 2) return;
    m_pCopyMediaList->clear();
    // The selected set is listed too, so that a place in this list is the same place in the media
    // list. OnCopyMediaChosen uses the entry as an index there and ignores the selected one.
    for (int i = 0; i < m_pMediaList->count(); ++i)
        m_pCopyMediaList->addItem(m_pMediaList->itemText(i));
    m_pCopyMediaList->show();
    m_pCopyMediaList->showPopup();
}

void CDialogCalibrationMuti::OnCopyMediaChosen(int entry) {
    const int selected = m_pMediaList->currentIndex();
    if (entry < 0 || entry >= m_pMediaList->count() || entry == selected) return;
    const std::string from = MediaName(selected);
    const std::string to = MediaName(entry);
    if (!Ask(CopyQuestion(from, to), tr("提示").toStdString())) return;
    // The target receives the values in the store, so entries typed but not applied are not
    // copied.
    m_pParam->SaveCaliSet(to);
    m_pParam->SaveParam();
    {
        const auto write = StoreLock::Write();
        // The index and the values are put back to the selected set afterwards, so the workbench
        // goes on with the source and not with the copy.
        m_pParam->CaliFileCurIndex = selected;
    }
    m_pParam->LoadCaliSet(from);
}

void CDialogCalibrationMuti::OnCopySpeedButton() {
    m_pCopySpeedList->clear();
    for (int i = 0; i < m_pSpeedList->count(); ++i)
        m_pCopySpeedList->addItem(m_pSpeedList->itemText(i));
    m_pCopySpeedList->show();
    m_pCopySpeedList->showPopup();
}

void CDialogCalibrationMuti::OnCopySpeedChosen(int entry) {
    if (entry < 0 || entry >= m_pSpeedList->count()) return;
    {
        const auto write = StoreLock::Write();
        // The stored speed is switched to the target for the length of the question and the copy,
        // because WritePanelsToRow finds its row through it. With speed 0 shown and entry 2
        // chosen, the row of speed 2 is written.
        m_pParam->Speed = entry;
    }
    if (Ask(CopyQuestion(SpeedName(m_pSpeedList->currentIndex()), SpeedName(entry)),
            tr("提示").toStdString())) {
        // The cells are taken as they stand on screen, so unlike a media copy this includes values
        // typed but not yet applied.
        WritePanelsToRow();
        SaveCurrentCaliSet();
    }
    {
        const auto write = StoreLock::Write();
        // The shown speed is put back on both paths, after a refusal as well as after a copy.
        m_pParam->Speed = m_pSpeedList->currentIndex();
    }
}
