#pragma once

// The Ricoh head waveform editor: the waveform table of one head channel,
// eight waveforms of eight points with their NM flags, drawn as a chart,
// read back from the board, sent to it, and exported and imported as CSV.
// It reads and writes no stored setting.

#include <QDialog>
#include <array>
#include <string>

#include "platform/qt/FieldBinder.h"
#include "ui/headwave/WaveTable.h"

class DialogFrame;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace headwave {
class WaveChartWidget;
}

class CRicohWaveSettingDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kReplyWaitMs = 2000;

    CRicohWaveSettingDlg(QWidget* parent, DialogFrame* frame);
    ~CRicohWaveSettingDlg() override;

    int DoModal() { return exec(); }
    void OnInitDialog();

    // store: the controls into the table's current waveform (NM4-NM7 = 0);
    // load: the selected waveform into the controls. A store refuses (false,
    // after the field's message, the table as it was) a field that holds no
    // number within what its byte of the packet holds.
    bool ExchangeWaveEdits(bool store);
    // The head, sub-channel, platform voltage and start time from their
    // edits; false (after the field's message, the values as they were) when
    // one holds no number within the byte it goes into.
    bool ReadControls();
    void WriteControls();

    // False when a field was refused: nothing drawn.
    bool OnGenerateWave();
    void OnWaveSelChange(int index);
    void QueryRicohWave();
    void SendRicohWave();
    // The CSV file of the table; the file dialogs of the buttons give these
    // their paths.
    void SaveWaveCsv(const std::string& path);
    void LoadWaveCsv(const std::string& path);
    // The header bytes the controls give a packet.
    headwave::WavePacketHeader PacketHeader() const;

    headwave::WaveTable& Table() { return m_table; }
    int CurrentWave() const { return m_nCurWave; }
    headwave::WaveChartWidget* Chart() const { return m_pChart; }
    QComboBox* WaveSelector() const { return m_pWaveSel; }
    QLineEdit* TimeEdit(int point) const { return m_pTime[static_cast<std::size_t>(point)]; }
    QLineEdit* VoltageEdit(int point) const { return m_pVolt[static_cast<std::size_t>(point)]; }
    QCheckBox* NmCheck(int k) const { return m_pNm[static_cast<std::size_t>(k)]; }
    QLineEdit* HeadEdit() const { return m_pHead; }
    QLineEdit* SubEdit() const { return m_pSub; }
    QLineEdit* PlatformEdit() const { return m_pPlatform; }
    QLineEdit* StartEdit() const { return m_pStart; }
    QComboBox* GreySelector() const { return m_pGrey; }
    QRadioButton* TestRadio() const { return m_pTest; }
    QRadioButton* FormalRadio() const { return m_pFormal; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Redraw();
    void OnImport();
    void OnExport();
    bool ForwardShortcut(int key);

    DialogFrame* m_pFrame;
    headwave::WaveTable m_table;
    int m_nCurWave = 0;
    int m_nHeadIndex = 0;
    int m_nSubChannel = 0;
    std::string m_strPlatformVoltage = "17.0";
    double m_dStartTime = 0;
    bool m_bCtrlHeld = false;
    platform::qt::FieldBinder m_binder;

    QComboBox* m_pWaveSel = nullptr;
    std::array<QLineEdit*, headwave::kWavePoints> m_pTime{};
    std::array<QLineEdit*, headwave::kWavePoints> m_pVolt{};
    std::array<QCheckBox*, 4> m_pNm{};
    QLineEdit* m_pHead = nullptr;
    QLineEdit* m_pSub = nullptr;
    QLineEdit* m_pPlatform = nullptr;
    QLineEdit* m_pStart = nullptr;
    QComboBox* m_pGrey = nullptr;
    QRadioButton* m_pTest = nullptr;
    QRadioButton* m_pFormal = nullptr;
    headwave::WaveChartWidget* m_pChart = nullptr;
};
