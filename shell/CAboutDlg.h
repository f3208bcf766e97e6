#pragma once

// The About dialog: the program's name and version, and the firmware
// versions of the controller's boards, asked of each board when the dialog
// opens (each query waits at most 200 ms, or 500 ms for the key board).

#include <QDialog>

#include "shell/FirmwareVersions.h"

class QLabel;
class CMainFrame;

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(CMainFrame* frame);

    int DoModal() { return exec(); }
    // Fills the texts and asks the boards; runs before the dialog shows.
    bool OnInitDialog();

    QString ProgramName() const;
    QString VersionText() const;
    QString FirmwareText() const;

    // Tests hand in the version values the board would have answered.
    void SetReplyReader(FirmwareVersions::ReplyReader reader) { m_readReply = std::move(reader); }

private:
    CMainFrame* m_pFrame;
    QLabel* m_pProgramName;  // control 1735
    QLabel* m_pVersion;      // control 1207
    QLabel* m_pPicture;      // control 2038
    QLabel* m_pFirmware;     // control 1664
    FirmwareVersions::ReplyReader m_readReply;
};
