// The common page's writing back, its printer switch and its preset handlers.

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <algorithm>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "engine/mask/MaskConfigSet.h"
#include "platform/qt/PropertySheet.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/PrintModeList.h"
#include "ui/printsettings/CPrintSettingCommon.h"
#include "ui/printsettings/FormBuilder.h"

namespace {

// The store value of a list, unchanged when the list has no selection.
void TakeSelection(int& value, const QComboBox* combo) {
    if (combo->currentIndex() >= 0) value = combo->currentIndex();
}

// "X*Y" of ResolutionList; an item without "*" is X 0 and Y its number.
void SplitResolution(const std::string& item, int& x, int& y) {
    const auto star = item.find('*');
    if (star == std::string::npos) {
        x = 0;
        y = std::atoi(item.c_str());
        return;
    }
    x = std::atoi(item.substr(0, star).c_str());
    y = std::atoi(item.substr(star + 1).c_str());
}

}  // namespace

bool CPrintSettingCommon::OnApply() {
    if (!m_fields.Store()) return false;
    m_bApplied = true;
    StoreCustomMaskPreset();
    return StoreToSettings();
}

void CPrintSettingCommon::OnOK() { RecordStartPage(); }

// The page's feathering is the model's own only under the operator's own
// preset (the others rule the controls), and only what the operator changed
// here reaches the store and the shared presets: an OK for another field, or
// the first preset chosen again, rewrites neither them nor the model's
// feathering.
void CPrintSettingCommon::StoreCustomMaskPreset() {
    if (m_pMaskPreset->currentIndex() != 0) return;
    MaskConfigSet* masks = MaskConfigSet::GetInstance();
    const OneMaskConfig own = masks->ShownConfig(0);
    OneMaskConfig shown = own;
    shown.nFeatherMode = std::max(0, Sel(m_pFeatherMode));
    shown.nFeatherBoost = std::max(0, Sel(m_pFeatherBoost));
    shown.nFeatherLine = m_nFeatherLines;  // read within the most already
    shown.nSCMode = std::max(0, Sel(m_pSolidColor));
    if (shown.nFeatherMode == own.nFeatherMode && shown.nFeatherBoost == own.nFeatherBoost &&
        shown.nFeatherLine == own.nFeatherLine && shown.nSCMode == own.nSCMode)
        return;
    masks->SetConfig(0, shown);
    masks->ApplyOwnFeathering(shown);
    masks->SaveAll();
}

// The print mode sets the resolution and the pass too; a mode whose entry
// is incomplete or names no listed resolution keeps the old ones.
void CPrintSettingCommon::StorePrintMode() {
    CGlobalParam& p = *m_pParam;
    if (const int mode = PrintModeList::Selected(m_pPrintMode); mode >= 0) p.PrintTypeID = mode;
    int resolution = -1, pass = -1, third = 0;
    if (!p.ParsePrintModeEntry(p.PrintTypeID, resolution, pass, third)) return;
    if (resolution < 0 || resolution >= static_cast<int>(p.ResolutionList.size())) return;
    p.Resolution = resolution;
    p.PassID = pass;
    SplitResolution(p.ResolutionList[static_cast<std::size_t>(resolution)], p.ResolutionX,
                    p.ResolutionY);
}

void CPrintSettingCommon::StoreCovering() {
    CGlobalParam& p = *m_pParam;
    const int c = std::max(0, Sel(m_pCoverCount)) + 1;
    const int w = std::max(0, Sel(m_pWhiteCoverCount)) + 1;
    if (p.WhiteColorNo != 0) {
        const bool white = m_pWhiteCover->isChecked();
        p.IfUsePassCoverForWhite = white ? 1 : 0;
        p.PassCoverNumForColor = c;
        p.PassCoverNumForWhite = w;
        p.PassCoverNum = white ? std::max(c, w) : c;
    } else {
        p.PassCoverNumForColor = c;
        p.PassCoverNumForWhite = c;
        p.IfUsePassCoverForWhite = 0;
        p.PassCoverNum = c;
    }
}

bool CPrintSettingCommon::StoreToSettings() {
    CGlobalParam& p = *m_pParam;
    m_nFlashPeriod = std::max(1, m_nFlashPeriod);
    m_fields.Load();
    {
        // The board's threads and the hot-folder thread copy these meanwhile.
        const auto write = StoreLock::Write();
        TakeSelection(p.Printer, m_pPrinter);
        StorePrintMode();
        TakeSelection(p.Speed, m_pSpeed);
        TakeSelection(p.Direction, m_pDirection);
        TakeSelection(p.FlashIntensity, m_pFlashIntensity);
        p.FlashFrequency = m_nFlashPeriod * 10;
        p.FlashAlternation = m_nFlashInterval;
        p.PurgeFrequency = m_nPurgeFrequency;
        p.PurgeAlternation = m_nPurgeInterval;
        p.ImproveMaskRev = m_pImproveMask->isChecked() ? 1 : 0;
        StoreCovering();
        TakeSelection(p.ForcePrintYDir, m_pPrintDirection);
        TakeSelection(p.FeatherBoostMode, m_pFeatherBoost);
        TakeSelection(p.SolidColorMode, m_pSolidColor);
        p.AutoDetectFilePrintIfUse = m_pHotFolder->isChecked() ? 1 : 0;
        p.AutoDetectFileOrderByTime = m_pByTime->isChecked() ? 1 : 0;
        p.AutoDetectKeepFileWhenCancel = m_pKeepOnCancel->isChecked() ? 1 : 0;
        p.AutoDetectFileJustOpen = m_pJustOpen->isChecked() ? 1 : 0;
        p.AutoDetectFilePrintPath = m_strPath;
    }
    SendFlash();
    return true;
}

void CPrintSettingCommon::SendFlash() {
    const CGlobalParam& p = *m_pParam;
    const bool known = p.OutputInterface == kBoardUsb || p.OutputInterface == kBoardUsbV3 ||
                       p.OutputInterface == kBoardPcieV3;
    CVornDeviceInterface* device = Frame() ? Frame()->Device() : nullptr;
    if (p.PrintVer >= 6 || !known || !device) return;
    const int intensity = std::max(0, Sel(m_pFlashIntensity));
    device->SendCommand(CMD_SET_FLASH, m_nFlashPeriod * 10, 100 - 10 * intensity, -1, -1, 0);
}

// ---- printer switch ------------------------------------------------------------

void CPrintSettingCommon::NotifySiblingsChanging() {
    platform::qt::PropertySheet* sheet = GetParentSheet();
    if (!sheet) return;
    for (int i = 1; i < sheet->GetPageCount(); ++i)
        if (auto* page = dynamic_cast<PrintSettingsPage*>(sheet->GetPage(i)); page && page->IsCreated())
            page->OnPrinterChanging();
}

void CPrintSettingCommon::ReloadStore() {
    NotifySiblingsChanging();
    m_pParam->ClearLists();
    m_pParam->LoadParam();
}

void CPrintSettingCommon::SwitchWhiteHeadPage(int oldWhite) {
    platform::qt::PropertySheet* sheet = GetParentSheet();
    if (!sheet || !m_pWhiteHeadPage) return;
    const int newWhite = m_pParam->WhiteColorNo;
    const bool present = sheet->GetPageIndex(m_pWhiteHeadPage) >= 0;
    if (oldWhite > 0 && newWhite < 1 && present) sheet->RemovePage(m_pWhiteHeadPage);
    if (oldWhite <= 0 && newWhite > 0 && !present) sheet->AddPage(m_pWhiteHeadPage);
}

void CPrintSettingCommon::RefreshSiblings() {
    platform::qt::PropertySheet* sheet = GetParentSheet();
    if (!sheet) return;
    for (int i = 1; i < sheet->GetPageCount(); ++i) {
        sheet->SetActivePage(i);
        if (auto* page = dynamic_cast<PrintSettingsPage*>(sheet->GetPage(i))) {
            page->OnPrinterChanged();
            // It shows the new model as loaded: left so, it stores nothing.
            page->RememberShownValues();
        }
    }
    sheet->SetActivePage(0);
}

void CPrintSettingCommon::OnPrinterChange(int index) {
    m_bApplied = false;
    const int oldWhite = m_pParam->WhiteColorNo;
    {
        const auto write = StoreLock::Write();
        m_pParam->Printer = index;
    }
    m_pParam->SaveSystemParam();
    ReloadStore();
    LoadFromSettings();
    SwitchWhiteHeadPage(oldWhite);
    RefreshSiblings();
    Modified();
}

// Reads nothing the operator typed: Cancel stores nothing, so a field it
// would refuse has nothing to say.
void CPrintSettingCommon::OnCancel() {
    if (m_bApplied || m_pPrinter->currentIndex() == m_nStartPrinter || m_nStartPrinter < 0) return;
    {
        const auto write = StoreLock::Write();
        m_pParam->Printer = m_nStartPrinter;
    }
    m_pParam->SaveSystemParam();
    ReloadStore();
}

// ---- feathering and presets ------------------------------------------------------

void CPrintSettingCommon::OnFeatherModeChange() {
    m_fields.Store();
    const bool typed = m_nFeatherLines != FeatherLinesOfMode(m_feather.FeatherMode);
    const int mode = Sel(m_pFeatherMode);
    m_feather.FeatherMode = mode >= 0 && mode <= 4 ? mode : 0;
    // A count the operator left as the last mode had it shows the new
    // mode's; one typed stays.
    if (!typed) m_nFeatherLines = FeatherLinesOfMode(m_feather.FeatherMode);
    m_fields.Load();
    Modified();
}

void CPrintSettingCommon::OnWhiteCoverCheck() {
    m_pWhiteCoverCount->setEnabled(m_pWhiteCover->isChecked());
    Modified();
}

void CPrintSettingCommon::OnMaskPresetChange() {
    const int index = Sel(m_pMaskPreset);
    MaskConfigSet* masks = MaskConfigSet::GetInstance();
    masks->SetDefaultIndex(index);
    masks->ApplyConfig(index);
    // The page's copy of the feathering follows what the preset made of it.
    LoadFeathering();
    FillMaskPresets();
    Modified();
}

void CPrintSettingCommon::OnEditMaskPresets() {
    if (!m_serviceLock || !m_serviceLock(this)) return;
    if (m_presetEditor) m_presetEditor(this);
    FillMaskPresets();
}

void CPrintSettingCommon::OnBrowseFolder() {
    m_fields.Store();
    const QString folder = QFileDialog::getExistingDirectory(this, QString(),
                                                             QString::fromStdString(m_strPath));
    if (folder.isEmpty()) return;
    m_strPath = folder.toStdString();
    m_fields.Load();
}
