#pragma once

// The first page of the print "Setup" sheet: the printer model, print mode,
// speed and direction, flash spraying, feathering and the mask presets,
// pass covering, two options of the enhanced print and the hot folder.
// Everything lives in the store; OK and Apply write it back (the main frame
// saves after the sheet closes) and send the flash setting to the board.

#include <QString>
#include <functional>
#include <string>

#include "config/FeatherSetting.h"
#include "platform/qt/FieldBinder.h"
#include "ui/printsettings/PrintSettingsPage.h"

class CGlobalParam;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

class CPrintSettingCommon : public PrintSettingsPage {
    Q_OBJECT

public:
    // Runs the service password prompt; true when it accepted.
    using ServiceLock = std::function<bool(QWidget* parent)>;
    // Runs the mask preset editor.
    using PresetEditor = std::function<void(QWidget* parent)>;

    explicit CPrintSettingCommon(DialogFrame* frame, QWidget* parent = nullptr);

    // The white head page the common page adds to and removes from the sheet
    // when a printer switch changes whether the model has white inks.
    void SetWhiteHeadPage(platform::qt::PropertyPage* page) { m_pWhiteHeadPage = page; }
    // Without a lock the preset editor stays shut.
    void SetServiceLock(ServiceLock lock) { m_serviceLock = std::move(lock); }
    void SetPresetEditor(PresetEditor editor) { m_presetEditor = std::move(editor); }

    bool OnInitDialog() override;
    bool OnApply() override;
    void OnOK() override;
    void OnCancel() override;

    void LoadFromSettings();
    void FillMaskPresets();
    void StoreCustomMaskPreset();
    bool StoreToSettings();

    void OnPrinterChange(int index);
    void OnFeatherModeChange();
    void OnWhiteCoverCheck();
    void OnMaskPresetChange();
    void OnEditMaskPresets();
    void OnBrowseFolder();

    bool Applied() const { return m_bApplied; }
    int StartPrinter() const { return m_nStartPrinter; }

protected:
    void CreateControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectHandlers();
    void LoadLists();
    void LoadCovering();
    void LoadFeathering();
    // The page's feather lines of the mode, within the most the heads hold.
    int FeatherLinesOfMode(int mode) const;
    void StoreCovering();
    void StorePrintMode();
    void SendFlash();
    void ReloadStore();
    void SwitchWhiteHeadPage(int oldWhite);
    void RefreshSiblings();
    void NotifySiblingsChanging();
    int MaxFeatherLines() const;
    int Sel(QComboBox* combo) const;
    void Modified() { SetModified(true); }

    CGlobalParam* m_pParam;
    platform::qt::PropertyPage* m_pWhiteHeadPage = nullptr;
    ServiceLock m_serviceLock;
    PresetEditor m_presetEditor;
    int m_nStartPrinter = -1;
    bool m_bApplied = false;
    bool m_bLoading = false;
    FeatherSetting m_feather;

    int m_nFlashPeriod = 0;
    int m_nFlashInterval = 0;
    int m_nPurgeFrequency = 0;
    int m_nPurgeInterval = 0;
    int m_nFeatherLines = 0;
    std::string m_strPath;
    platform::qt::FieldBinder m_fields;

    QComboBox* m_pPrinter = nullptr;
    QComboBox* m_pSpeed = nullptr;
    QComboBox* m_pPrintMode = nullptr;
    QComboBox* m_pDirection = nullptr;
    QComboBox* m_pFlashIntensity = nullptr;
    QComboBox* m_pMaskPreset = nullptr;
    QComboBox* m_pFeatherMode = nullptr;
    QComboBox* m_pFeatherBoost = nullptr;
    QComboBox* m_pSolidColor = nullptr;
    QComboBox* m_pCoverCount = nullptr;
    QComboBox* m_pWhiteCoverCount = nullptr;
    QComboBox* m_pPrintDirection = nullptr;
    QCheckBox* m_pWhiteCover = nullptr;
    QCheckBox* m_pImproveMask = nullptr;
    QCheckBox* m_pHotFolder = nullptr;
    QCheckBox* m_pJustOpen = nullptr;
    QCheckBox* m_pByTime = nullptr;
    QCheckBox* m_pKeepOnCancel = nullptr;
    QLineEdit* m_pFlashPeriod = nullptr;
    QLineEdit* m_pFlashInterval = nullptr;
    QLineEdit* m_pPurgeFrequency = nullptr;
    QLineEdit* m_pPurgeInterval = nullptr;
    QLineEdit* m_pFeatherLines = nullptr;
    QLineEdit* m_pPath = nullptr;
    QLabel* m_pMaxLines = nullptr;
    QLabel* m_pPurgeFrequencyLabel = nullptr;
    QLabel* m_pPurgeIntervalLabel = nullptr;
};
