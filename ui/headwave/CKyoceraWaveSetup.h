#pragma once

// The head waveform file dialog: downloads a waveform file into one head
// channel of the board. "Kyocera": a text file of 224 wave values as one
// record, which can be read back, compared with the file and saved.
// "Ricoh": a ".dat" file holding a whole Ricoh waveform table, sent as its
// packet. The opener sets the brand before the dialog runs.

#include <QDialog>
#include <functional>
#include <string>

#include "platform/qt/FieldBinder.h"

class DialogFrame;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CKyoceraWaveSetup : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRecordWaitMs = 1000;
    static constexpr int kReadBackWaitMs = 2000;

    CKyoceraWaveSetup(QWidget* parent, DialogFrame* frame);

    int DoModal() { return exec(); }
    void SetHeadBrand(const std::string& brand);
    void OnInitDialog();

    // The fields into the members; false (after the field's message) when
    // the head or channel is no number within what it names.
    bool ReadControls();
    void WriteControls();
    void OnBrowse();
    void OnSend();
    void SendKyoceraWaveFile();
    void ReadBackKyoceraWave();
    void SendRicohWaveDat();

    // The file dialogs; tests put their own answers here. Each gives the
    // chosen path, empty when cancelled.
    std::function<std::string(const std::string& filter)> pickOpenPath;
    std::function<std::string(const std::string& filter)> pickSavePath;

    QLineEdit* PathEdit() const { return m_pPath; }
    QLineEdit* HeadEdit() const { return m_pHead; }
    QLineEdit* ChannelEdit() const { return m_pChannel; }
    QCheckBox* CompareCheck() const { return m_pCompare; }
    QPushButton* ReadBackButton() const { return m_pReadBack; }

private:
    std::string Filter() const;
    static std::string TextFilter();

    DialogFrame* m_pFrame;
    std::string m_strBrand;
    std::string m_strWavePath;
    int m_nHeadIndex = 0;
    int m_nHeadChannel = 1;
    int m_nCompare = 0;
    platform::qt::FieldBinder m_binder;

    QLineEdit* m_pPath = nullptr;
    QLineEdit* m_pHead = nullptr;
    QLineEdit* m_pChannel = nullptr;
    QCheckBox* m_pCompare = nullptr;
    QPushButton* m_pReadBack = nullptr;
};
