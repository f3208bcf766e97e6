#pragma once

// "电压控制": the drive voltages of the KM1024i and KM1024a head pairs, one
// pair at a time: the stored voltages of its two heads with the ink type's
// correction, sent to the board as one block and saved, and the pair's
// current voltages read back from the board. A voltage or correction
// factor typed beyond what the block carries is refused with its range
// before anything is stored or sent.

#include "device/DeviceReplyBlock.h"
#include "platform/qt/ShownValues.h"
#include "ui/machine/KmHeadVoltages.h"
#include "ui/machine/MachineDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgVoltKM1024i : public MachineDialog {
    Q_OBJECT
public:
    explicit CDlgVoltKM1024i(DialogFrame* frame, QWidget* parent = nullptr);
    ~CDlgVoltKM1024i() override;

    static constexpr int kQueryWaitMs = 500;
    static constexpr int kAfterSetMs = 300;
    // Set edits by column (0 left, 1 right) and channel (VH2, VH1A, VH1B).
    enum Channel { kVH2, kVH1A, kVH1B };

    void OnHeadPairChange();
    void OnInkTypeChange();
    // One step of a voltage edit's arrows: delta at or below 0 is up.
    void OnVoltageSpin(int column, int channel, int delta);
    void OnRefresh();
    // False (after its message, nothing stored or sent) when a corrected
    // value does not fit the board.
    bool OnApply();
    void OnOK();

    QComboBox* m_pair;
    QComboBox* m_inkType;
    QLabel* m_inkTypeLabel;
    QLineEdit* m_set[2][3];
    QWidget* m_arrows[2][3];
    QLineEdit* m_factor[2];
    QLabel* m_setHeader[2];
    QLabel* m_setLabel[2][3];
    QPushButton* m_apply;
    QLabel* m_hint;
    QLineEdit* m_index;
    QLineEdit* m_current[2][3];
    QLabel* m_currentHeader[2];
    QLabel* m_currentLabel[2][3];
    QPushButton* m_refresh;
    QPushButton* m_ok;
    QPushButton* m_cancel;

private:
    void CreateControls();
    void UseFourChannelLayout();
    void ShowPairHeaders();
    void ShowPairSetVoltages();
    void QueryPairVoltages(int values);
    int Pair() const;

    KmHeadVoltages m_heads;
    // What the controls showed once loaded or applied: OK applies only after
    // a change.
    platform::qt::ShownValues m_loaded;
    int m_nInkType = 0;
};
