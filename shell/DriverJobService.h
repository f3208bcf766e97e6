#pragma once

// The main frame's driver-job side: binds the registered message
// "VORNMESSAGE" to the driver-job intake and gives the intake the frame (the
// job settings window, the store, the print commands). Made by the frame
// once it is created, as its child, so it lives as long as the frame.

#include <QObject>
#include <memory>

#include "shell/DriverJobHost.h"

class CMainFrame;
class CRipSetDlg;
class DriverJobIntake;
struct TaskItem;

class DriverJobService : public QObject, public DriverJobHost {
    Q_OBJECT

public:
    explicit DriverJobService(CMainFrame& frame);
    ~DriverJobService() override;

    CGlobalParam& Store() override;
    void SetDriverJob(std::shared_ptr<DriverJobState> job) override;
    void ShowDriverJobDialog() override;
    void HideDriverJobDialog() override;
    void BringToFront() override;
    void SwitchSkipWhiteOff() override;
    void AddRipTask(const RipFileHeader& header) override;
    void EndRipTask() override;
    bool StartDriverPrint(std::shared_ptr<DriverJobState> job, const DriverFirstData& firstData) override;
    std::shared_ptr<DriverStreamJob> DriverPrint() override;
    // The running driver job belongs to the driver print thread, which
    // forgets it itself when it ends.
    void ClearDriverPrint() override {}
    bool PrintRuns() override;
    bool PrintMustWait() override;
    bool Closing() override;
    void CancelPrintFromQueue() override;
    void OnPrintPause() override;
    void OnPrintContinue() override;
    void ReportDriverJobError(const DriverJobReason& reason) override;
    std::string MachineStateText() override;

    // The settings window (m_pDriverJobDialog); null before the first job.
    CRipSetDlg* Dialog() const { return m_pDriverJobDialog; }
    DriverJobIntake& Intake() { return *m_pIntake; }

private:
    CMainFrame& m_frame;
    CRipSetDlg* m_pDriverJobDialog = nullptr;  // a child of the frame
    std::weak_ptr<TaskItem> m_pRipTask;        // the task of the job taken last
    std::unique_ptr<DriverJobIntake> m_pIntake;
};
