#pragma once

// The driver job settings window ("打印设置"): shown for every job printed
// through the print queue so that the operator checks the job (size, file
// resolution, colours) and chooses its print mode, speed and direction. It
// is modeless: made once, kept by the main frame, shown again for each job.
// Its answer goes to g_nDriverJobDialogState and the three chosen positions
// (DriverJobGlobals.h), which the driver-job intake waits for.

#include <QDialog>
#include <string>

#include "engine/load/RipFileHeader.h"
#include "tasks/TaskRows.h"

class CGlobalParam;
class QComboBox;
class QLabel;
class QLineEdit;

class CRipSetDlg : public QDialog {
    Q_OBJECT

public:
    explicit CRipSetDlg(QWidget* parent, CGlobalParam& store);

    // The window's own set-up: the size of g_driverJobHeader's job and the
    // three lists. Runs once, when the window is first shown.
    void OnInitDialog();
    // The main frame's filling for a job: file resolution, the print mode
    // that fits it (or the store's), the job's size (JobSizeMm at that
    // mode's resolution), the store's speed and direction, the colours.
    void FillFromJob(const RipFileHeader& header);

    void OnOK();
    void OnCancel();

    // Texts and selections, for the frame and for tests.
    QComboBox* PrintModeBox() const { return m_comboPrintMode; }
    QComboBox* SpeedBox() const { return m_comboSpeed; }
    QComboBox* DirectionBox() const { return m_comboDirection; }
    QString SizeText() const;
    QString ResolutionText() const;
    QString ColoursText() const;

    // The job's size in millimetres printed at the resolution x by y (dots
    // per inch across, along the feed): as the heads lay it when that is the
    // job's own resolution and the heads lay its lines, else the job's own
    // size at its resolution (Print refuses it), as the task list shows it.
    static TaskRows::SizeMm JobSizeMm(const RipFileHeader& header, int xDpi, int yDpi,
                                      const CGlobalParam& store);

    // What the status bar says while a queue job's window opens behind a
    // modal window, which blocks it until that window is closed.
    static constexpr const char* kWaitsBehindModal = QT_TRANSLATE_NOOP(
        "CRipSetDlg", "打印队列作业在等待：请先关闭打开的窗口，然后在“打印设置”窗口中确认该作业。");

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    void CreateControls();
    void SetSize(int xDpi, int yDpi);

    CGlobalParam& m_store;
    bool m_bInitDone = false;
    QComboBox* m_comboPrintMode = nullptr;  // 1170
    QComboBox* m_comboSpeed = nullptr;      // 1337
    QLineEdit* m_editResolution = nullptr;  // 1076
    QLineEdit* m_editSize = nullptr;        // 1568
    QComboBox* m_comboDirection = nullptr;  // 848
    QLineEdit* m_editColours = nullptr;     // 1220
    QLabel* m_noMode = nullptr;  // that no mode prints the job, and what to do
    // What printing the job brings (skip-white printing off) and that Cancel
    // prints it too, with the settings in use: said only of a job a mode prints.
    QLabel* m_skipWhiteNote = nullptr;
    QLabel* m_cancelNote = nullptr;
    RipFileHeader m_header;

protected:
    void showEvent(QShowEvent* event) override;
};
