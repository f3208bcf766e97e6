#pragma once

// "张紧设置": the media tension and drying accessories of the roll-fed
// series TVQ and ZRN. Tightens and loosens the media, reads the front and
// rear tension torque and sets the rear one, reads and switches the fans and
// the gear ratio, and keeps the list of media types with their fan, gear
// ratio and torque settings. The dialog never checks the machine state.
// Every number typed is refused with its range (tightening length 0-100 mm,
// gear ratio 0-500, fans 0-100, torque 0-100) before anything is sent or
// stored.

#include <QString>
#include <functional>
#include <string>

#include "platform/qt/ShownValues.h"
#include "ui/machine/MachineDialog.h"
#include "ui/machine/MediaEntry.h"
#include "ui/machine/MediaList.h"
#include "ui/machine/TensionBoard.h"

class QCheckBox;
class QLabel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class CTightenUpSetup : public MachineDialog {
    Q_OBJECT
public:
    explicit CTightenUpSetup(DialogFrame* frame, QWidget* parent = nullptr);
    ~CTightenUpSetup() override;

    enum TimerId { kTimerTighten = 10086, kTimerLoosen = 10087, kTimerTorque = 10088 };
    static constexpr int kTimerMs = 2000;

    // ---- tension --------------------------------------------------------------
    void OnTighten();
    void OnLoosen();
    void OnRefreshFrontTorque();
    void OnRefreshRearTorque();
    void OnSetTorque();
    void OnRefreshStatus();
    void OnCloseFans();
    void OnApplyMedia();
    void OnOK();
    void OnTimer(int id);
    bool TimerActive(int id) const;

    // ---- media list -------------------------------------------------------------
    void OnPresetMedia();
    void OnCustomMedia();
    void OnMediaSelChange();
    void AddMediaEntry();
    void OnEditMedia();
    void OnDeleteMedia();
    void ExportMediaList();
    void ImportMediaList();

    // The file dialogs; tests put their own choice here. An empty path is
    // a cancelled dialog.
    std::function<std::string()> pickSavePath;
    std::function<std::string()> pickOpenPath;

    // ---- controls --------------------------------------------------------------
    QLineEdit* m_length;
    QLineEdit* m_frontTorque;
    QLineEdit* m_rearTorque;
    QLineEdit* m_torqueSet;
    QLineEdit* m_fanStatus[TensionBoard::kFans];
    QLineEdit* m_gearStatus;
    QCheckBox* m_fansBeforePrint;
    QPushButton* m_tighten;
    QPushButton* m_loosen;
    QPushButton* m_refreshFront;
    QPushButton* m_refreshRear;
    QPushButton* m_setTorque;
    QPushButton* m_refreshStatus;
    QPushButton* m_closeFans;
    QPushButton* m_applyMedia;
    QRadioButton* m_soft;
    QRadioButton* m_hard;
    QRadioButton* m_custom;
    QComboBox* m_combo;
    QLineEdit* m_name;
    QLineEdit* m_gear;
    QLineEdit* m_fan[TensionBoard::kFans];
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_export;
    QPushButton* m_import;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QLabel* m_rearLabel;

private:
    void CreateControls();
    QWidget* CreateTensionPart();
    QWidget* CreateMediaPart();
    void OnInitDialog();
    void InitMediaPart();

    bool IsTvq() const;
    bool IsZrn() const;
    void Box(const QString& text);
    void Tension(bool tighten);
    void RefreshTorque(int item);
    void StartTimer(int id);

    // The custom entries in the combo, "Custom..." not counted.
    int CustomItems() const;
    bool CustomItemSelected() const;
    void FillCombo();
    void ShowEntry(int index);
    // The entry the media fields show; false (after the field's message) when
    // one of its numbers is refused.
    bool FieldsEntry(MediaEntry* entry);
    // False (after its message) when the name would break the list.
    bool CheckName(const MediaEntry& entry);
    // Says that the entry (as the list holds it) has a number beyond its
    // range; nothing of it is sent or taken.
    void RefuseEntryNumbers(const std::string& entry);
    // Stores the radios' choice; false (after its message) for a custom
    // choice without a custom entry selected.
    bool StoreMediaChoice(bool forOk);
    void EnableFans(bool enabled);
    void SetNameAndGearEnabled(bool enabled);
    void ShowNewEntryDefaults();

    MediaList m_list;
    TensionBoard m_board;
    QTimer* m_timers[3];
    // What the controls showed once loaded: OK stores only after a change.
    platform::qt::ShownValues m_loaded;
};
