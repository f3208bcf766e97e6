#pragma once

// The Xaar 382 head console: reads the head's identity, status and bank
// mode, selects the head channel, sets Vtrim, the waveform and the bank
// mode, resets the head and downloads a waveform file. It reads and writes
// no stored setting.

#include <QDialog>
#include <functional>
#include <map>
#include <string>

#include "device/DeviceProgressTarget.h"
#include "device/DeviceReplyBlock.h"
#include "platform/qt/FieldBinder.h"

class DialogFrame;
class QComboBox;
class QLineEdit;
class QProgressBar;

class CXaar382CommandDlg : public QDialog, public DeviceProgressTarget {
    Q_OBJECT
public:
    static constexpr int kAnswerWaitMs = 1000;
    static constexpr int kStatusDelayMs = 500;

    CXaar382CommandDlg(QWidget* parent, DialogFrame* frame);

    int DoModal() { return exec(); }
    void OnInitDialog();
    // The controls into the values; a field that does not parse keeps its
    // value (after string 61713).
    void ReadControls();

    void QueryXaarHeadInfo();
    void SetXaarHeadChannel();
    void SetXaarVtrim();
    void SelectXaarWaveform();
    void SetXaarBankMode();
    void ResetXaarHead();
    void BrowseXaarWaveFile();
    void TransferXaarWaveFile();

    void OnDeviceMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    // The open-file dialog of "浏览"; tests put their own answer here.
    std::function<std::string()> pickOpenPath;

    QLineEdit* Field(int id) const;
    QLineEdit* PathEdit() const { return m_pPath; }
    QLineEdit* VtrimEdit() const { return m_pVtrim; }
    QLineEdit* ChannelEdit() const { return m_pChannel; }
    QComboBox* WaveSelector() const { return m_pWave; }
    QComboBox* BankSelector() const { return m_pBank; }
    QProgressBar* Progress() const { return m_pProgress; }

private:
    void BuildControls();
    // Send and wait for the head's answer; false when nothing could be sent
    // (the query ends), true otherwise, with answered telling whether the
    // answer came and `answer` getting the values it came with.
    bool ReadHead(int code, bool* answered, DeviceReplyBlock* answer);
    int Send(int code, const std::string& text, int length);

    DialogFrame* m_pFrame;
    std::string m_strWavePath;
    int m_nVtrim = 0;
    int m_nChannel = 0;
    platform::qt::FieldBinder m_binder;

    std::map<int, QLineEdit*> m_fields;
    QLineEdit* m_pPath = nullptr;
    QLineEdit* m_pVtrim = nullptr;
    QLineEdit* m_pChannel = nullptr;
    QComboBox* m_pWave = nullptr;
    QComboBox* m_pBank = nullptr;
    QProgressBar* m_pProgress = nullptr;
};
