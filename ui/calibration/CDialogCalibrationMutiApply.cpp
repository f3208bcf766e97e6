// The workbench's refresh, its media calibration sets and its Apply.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "config/ValueHelpers.h"
#include "device/DeviceGlobals.h"
#include "platform/MessageBox.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/TypedSpinBox.h"
#include "ui/calibration/CDialogCalibrationMuti.h"
#include "ui/calibration/CDlgStepFeatherLineSetup.h"
#include "ui/calibration/HoriPanelTabs.h"
#include "ui/calibration/HoriValuePanel.h"
#include "ui/calibration/StepTableChoice.h"
#include "ui/printsettings/CDialogInputConfirm.h"

namespace {

void Warn(const QString& text, const QString& caption) {
    platform::MessageBox(text.toStdString(), caption.toStdString(),
                         platform::MB_OK | platform::MB_ICONWARNING);
}

}  // namespace

// Rebuilds the list from the calibration file and brings the stored index into its range. A failed
// load counts as an empty list and puts the index to 0.
void CDialogCalibrationMuti::FillMediaList() {
    CGlobalParam& p = *m_pParam;
    std::vector<std::string> names;
    if (!p.LoadCaliList(names)) {
        names.clear();
        {
            const auto write = StoreLock::Write();
            p.CaliFileCurIndex = 0;
        }
    }
    const int count = static_cast<int>(names.size());
    // Without a set there is no index to keep: the store keeps the one it
    // has, which is within the key's range, rather than a -1 that the next
    // save would write.
    {
        const auto write = StoreLock::Write();
        // An index left over from a longer list moves to the last entry: with 3 sets a stored 5
        // becomes 2.
        if (count > 0) p.CaliFileCurIndex = std::clamp(p.CaliFileCurIndex, 0, count - 1);
    }
    // The earlier state is put back at the end, rather than false, so a caller that is itself in
    // the middle of a fill keeps its flag raised.
    const bool filling = m_bFilling;
    m_bFilling = true;
    m_pMediaList->clear();
    for (const std::string& name : names) m_pMediaList->addItem(QString::fromStdString(name));
    m_pMediaList->setCurrentIndex(count > 0 ? p.CaliFileCurIndex : -1);
    m_bFilling = filling;
}

void CDialogCalibrationMuti::RefreshAll() {
    CGlobalParam& p = *m_pParam;
    const bool filling = m_bFilling;
    m_bFilling = true;
    // The white style and the feather lines are selected before ShowStepValues runs, since both
    // take part in choosing the step entry it shows.
    SelectWhiteStyle();
    const FeatherSetting& f = p.Feather;
    int feather = 0;
    // FeatherMode 0, or one past the list, selects entry 0. The same happens when the search for
    // the line count returns a negative index.
    if (f.FeatherMode >= 1 && static_cast<size_t>(f.FeatherMode) < f.FeatherLinesList.size())
        feather = std::max(
            p.FindFeatherLinesIndex(f.FeatherLinesList[static_cast<size_t>(f.FeatherMode)], false),
            0);
    m_pFeatherList->setCurrentIndex(feather);
    if (p.BitsPerPixel >= 1 && p.BitsPerPixel <= 2)
        m_pGreyList->setCurrentIndex(p.BitsPerPixel - 1);
    m_bFilling = filling;
    // This is called outright because a list sends no change signal when its index stays the same,
    // even though the stored values behind that index may be new.
    ShowStepValues(m_pPassList->currentIndex());
    LoadVerticalValues();
    ReloadPanels(m_pSpeedList->currentIndex(), m_pResolutionList->currentIndex(), true);
}

void CDialogCalibrationMuti::OnMediaDropDown() { m_nMediaSelAtDrop = m_pMediaList->currentIndex(); }

void CDialogCalibrationMuti::OnMediaSelChange(int selection) {
    CGlobalParam& p = *m_pParam;
    // The set in the store is the one to keep: a selection that comes back to
    // it loads nothing, whatever was selected when the list last dropped down.
    if (selection < 0 || selection == p.CaliFileCurIndex) return;
    // The index moves to the new set after its load has succeeded. On failure the list returns to
    // the stored set; setCurrentIndex() does not send activated, so this handler is not entered
    // again.
    if (!p.LoadCaliSet(MediaName(selection))) {
        m_pMediaList->setCurrentIndex(p.CaliFileCurIndex);
        return;
    }
    {
        const auto write = StoreLock::Write();
        p.CaliFileCurIndex = selection;
    }
    m_bFilling = true;
    RefreshAll();
    RefillFeatherList();
    m_bFilling = false;
    // The controls now show the loaded set, and whatever was typed before is gone, so there is
    // nothing left to apply.
    m_pApply->setEnabled(false);
    p.SaveParam();
}

void CDialogCalibrationMuti::OnAddMedia() {
    CDialogInputConfirm prompt(tr("介质管理"), tr("名称"), this);
    if (prompt.DoModal() != QDialog::Accepted) return;
    // The prompt hands its text over in a global, which is copied here straight after it closes.
    const std::string name = g_strInputConfirmText;
    if (name.empty()) {
        Warn(tr("请输入名称"), tr("提示"));
        return;
    }
    for (int i = 0; i < m_pMediaList->count(); ++i) {
        if (MediaName(i) == name) {
            Warn(tr("名称已经存在"), tr("提示"));
            return;
        }
    }
    // The store refuses names its file cannot keep, and says why.
    if (!m_pParam->SaveCaliSet(name)) return;
    {
        const auto write = StoreLock::Write();
        // The list still has its old entries, so its count is the place behind the last one: with
        // 3 sets the new one gets index 3. This counts on the new set being listed last, and it
        // has to happen before FillMediaList, which selects the stored index.
        m_pParam->CaliFileCurIndex = m_pMediaList->count();
    }
    m_pParam->SaveParam();
    m_bFilling = true;
    FillMediaList();
    RefreshAll();
    m_bFilling = false;
}

void CDialogCalibrationMuti::OnDeleteMedia() {
    if (m_pMediaList->count() == 0) return;
    const int a = m_pMediaList->currentIndex();
    const std::string name = MediaName(a);
    const std::string question = tr("确认删除").toStdString() + "：" + name + "?";
    if (!Ask(question, tr("提示").toStdString())) return;
    CGlobalParam& p = *m_pParam;
    if (!p.DeleteCaliSet(name)) return;
    m_bFilling = true;
    FillMediaList();
    // The place of the deleted set is kept where possible. Deleting entry 1 of 4 selects the set
    // that moved up to 1, and deleting entry 3 selects min(3, 2) = 2. After the last set is gone
    // this is -1: nothing is loaded and the store's present values stay on show.
    const int s = std::min(a, m_pMediaList->count() - 1);
    if (s >= 0) {
        {
            const auto write = StoreLock::Write();
            p.CaliFileCurIndex = s;
        }
        m_pMediaList->setCurrentIndex(s);
        p.LoadCaliSet(MediaName(s));
        p.SaveParam();
    }
    RefreshAll();
    m_bFilling = false;
}

bool CDialogCalibrationMuti::CheckStepValue(StepFields& fields) const {
    CGlobalParam& p = *m_pParam;
    using platform::qt::FieldBinder;
    // A text that is not a number is not a correction of 0: nothing is kept.
    double mm = 0;
    // The chain stops at the first refused field, so the later ones are not read.
    if (!FieldBinder::ReadSpin(m_pCaliValue, &fields.step) ||
        !FieldBinder::ReadSpin(m_pBaseValue, &fields.base) ||
        !FieldBinder::ReadDouble(m_pMicroValue, &mm))
        return false;
    // The leading :: calls the free function of the same name, which turns the millimetres into
    // the stored count or says why it cannot. Only the count in fields is filled in here; the
    // store is left for ApplyStepValue.
    switch (::CheckStepValue(p, WhiteMode(), StepIndex(m_pPassList->currentIndex()), mm,
                             fields.microCount)) {
        case StepValueError::None:
            return true;
        case StepValueError::NoEntry:
            Warn(tr("步进表中没有所选Pass数和羽化行数的值"), tr("提示"));
            return false;
        case StepValueError::NoPulse:
            Warn(IsRollerMode(p) ? tr("MmPerPulseS 无效，无法换算微调值")
                                 : tr("Y向脉冲长度无效(MmPerPulseY, 基准值)，无法换算微调值"),
                 tr("提示"));
            return false;
    }
    return false;
}

// Takes no lock of its own: OnApply calls it with the write lock held, after CheckStepValue has
// accepted the same pass, feather and white choice.
void CDialogCalibrationMuti::ApplyStepValue(const StepFields& fields) {
    StoreStepValue(*m_pParam, WhiteMode(), StepIndex(m_pPassList->currentIndex()), fields.step,
                   fields.microCount, fields.base);
}

bool CDialogCalibrationMuti::OnApply() {
    CGlobalParam& p = *m_pParam;
    // Everything is read as typed and checked before anything is written.
    StepFields step;
    VerticalValues vertical{};
    if (!CheckStepValue(step) || !ReadVerticalValues(&vertical) ||
        !m_pPanels->Forward()->CellsHold() || !m_pPanels->Reverse()->CellsHold())
        return false;
    // With no speed selected, the stored speed decides the row, matching the write below, which
    // then leaves p.Speed alone.
    const int row = HoriTableRow(
        m_pSpeedList->currentIndex() >= 0 ? m_pSpeedList->currentIndex() : p.Speed,
        m_pResolutionList->currentIndex(), static_cast<int>(p.HoriPrintResolutionList.size()));
    // A missing row is refused when the head grid is known. With an unknown grid there are no
    // cells to store, so the step and vertical values are still applied and WritePanelsToRow
    // returns without writing.
    if (m_gridLayout.known && row < 0) {
        Warn(tr("所选速度和分辨率没有水平校准表"), tr("提示"));
        return false;
    }
    {
        const auto write = StoreLock::Write();
        // The speed has to be in the store before WritePanelsToRow runs, because that method takes
        // its row from p.Speed and not from the list.
        if (m_pSpeedList->currentIndex() >= 0) p.Speed = m_pSpeedList->currentIndex();
        if (m_pGreyList->currentIndex() >= 0) p.BitsPerPixel = m_pGreyList->currentIndex() + 1;
        ApplyStepValue(step);
        ApplyVerticalValues(vertical);
    }
    // This stands outside the block above because it takes the write lock itself. The cells were
    // checked before the first write, so a bad cell cannot leave the step values stored without
    // them.
    WritePanelsToRow();
    SaveCurrentCaliSet();
    m_pApply->setEnabled(false);
    return true;
}

void CDialogCalibrationMuti::OnAdvancedLink() {
    CDlgStepFeatherLineSetup dialog(this);
    if (dialog.DoModal() == QDialog::Accepted) OnApply();
    // The list is refilled after a cancel as well, and the selected place is kept if the new list
    // still reaches that far.
    RefillFeatherList();
}
