#pragma once

// "硬件程序升级": loads an FPGA image file (".bin") into PCIe card 0. The
// operator picks the target board and the file; the dialog checks the file
// (its name must carry the board's token; a regular, non-empty file of a
// sane size), shows its name, size and SHA-256 for confirmation, requires
// an idle machine and a card, and then lets FirmwareUpload stream it while a
// 200-ms timer shows the progress. The result is shown when the upload has
// ended; the dialog cannot be closed while it runs.

#include <QDialog>
#include <memory>
#include <string>

#include "ui/machine/FirmwareUpload.h"

class DialogFrame;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class CDialogUpgradeHardware : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTimerMs = 200;

    explicit CDialogUpgradeHardware(DialogFrame* frame, QWidget* parent = nullptr);
    ~CDialogUpgradeHardware() override;

    int DoModal() { return exec(); }

    void EnableControls(bool enable);
    void OnOpenFile();
    // Checks, confirms and starts the upload; false when it did not start.
    bool OnSend();
    void OnTimer();

    // The text a confirmation shows for the file.
    static std::string ConfirmationText(const std::string& path, const std::vector<uint8_t>& image);

    QComboBox* BoardList() const { return m_pBoards; }
    QLineEdit* PathEdit() const { return m_pPath; }
    QProgressBar* Progress() const { return m_pProgress; }
    QLabel* Percent() const { return m_pPercent; }
    QPushButton* SendButton() const { return m_pSend; }
    const FirmwareUpload& Upload() const { return m_upload; }

protected:
    void reject() override;

private:
    DialogFrame* m_pFrame;
    QComboBox* m_pBoards = nullptr;
    QLineEdit* m_pPath = nullptr;
    QPushButton* m_pOpen = nullptr;
    QPushButton* m_pSend = nullptr;
    QPushButton* m_pCancel = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QLabel* m_pPercent = nullptr;
    QTimer* m_pTimer = nullptr;
    FirmwareUpload m_upload;
};
