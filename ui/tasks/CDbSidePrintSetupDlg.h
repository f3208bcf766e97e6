#pragma once

// The double-sided print set-up dialog: the calibration region's height,
// side strip width and block count, and "Create files", which splits the
// input job file into its front and rear files on a worker thread and then
// hands both to the task list. A failed build says why and adds nothing.
// While a build runs the dialog cannot be closed and a second build cannot
// be started: the builder lives until its thread is done.

#include <QDialog>
#include <functional>
#include <string>
#include <thread>

#include "engine/DriverJobReason.h"

class CGlobalParam;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class CDbSidePrintSetupDlg : public QDialog {
    Q_OBJECT

public:
    // addFile opens a job file into the task list (on the user-interface thread).
    using AddFile = std::function<void(const std::string& path)>;

    CDbSidePrintSetupDlg(CGlobalParam* param, std::string inputPath, AddFile addFile,
                         QWidget* parent = nullptr);
    ~CDbSidePrintSetupDlg() override;

    void OnInitDialog();
    int DoModal();

    void OnBrowse();
    void OnCreateFiles();
    void StoreValues();
    bool Building() const { return m_worker.joinable() && m_bBuilding; }

    // The builder's progress, on the user-interface thread.
    void OnDuplexProgress(int kind, int percent);

    void accept() override;
    void reject() override;

signals:
    // A build ended (after the files were handed on or the failure shown).
    void BuildFinished(bool ok);

private:
    void OnBuildDone(bool ok, const std::string& front, const std::string& rear, const DriverJobReason& error);
    void JoinWorker();

    CGlobalParam* m_pParam;
    std::string m_strInput;
    AddFile m_addFile;
    bool m_bBuilding = false;
    std::thread m_worker;
    QLineEdit* m_pInput = nullptr;
    QLineEdit* m_pHeight = nullptr;
    QLineEdit* m_pCount = nullptr;
    QLineEdit* m_pBlockWidth = nullptr;
    QPushButton* m_pCreate = nullptr;
    QLabel* m_pStatus = nullptr;
    QProgressBar* m_pProgress = nullptr;
};
