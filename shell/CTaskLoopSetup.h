#pragma once

// The loop set-up window: repeated printing of the selected task (loop
// print), the members of a group task one after another (queue print) or a
// group task as one continuous job (batch print). It edits the loop settings
// of the store, shows three counters while a loop runs, stops the loop and
// releases a waiting job by hand. Modeless; hiding keeps it.

#include <QDialog>
#include <cstdint>
#include <functional>

class CGlobalParam;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct TaskItem;

class CTaskLoopSetup : public QDialog {
    Q_OBJECT

public:
    // What the loop needs of the main frame; a missing one does nothing.
    struct Hooks {
        std::function<uint8_t()> machineState;
        std::function<TaskItem*()> selectedTask;
        std::function<void()> loopPrint;   // the loop print thread
        std::function<void()> queuePrint;  // the queue print thread
        std::function<void()> batchPrint;  // FRAMECMD_BATCH_PRINT
        std::function<void()> cancelPrint; // FRAMECMD_CANCEL
    };

    CTaskLoopSetup(CGlobalParam& param, QWidget* parent = nullptr);
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    Hooks& GetHooks() { return m_hooks; }

    void SetCounters(int total, int member, int copy);
    void EnableControls(bool enable);

    void OnApply();
    void OnLoopPrint();
    void OnExitLoop();
    void OnManualGo();

    QCheckBox* InUseBox() const { return m_pInUse; }
    QComboBox* ModeList() const { return m_pMode; }
    QLineEdit* CopiesEdit() const { return m_pCopies; }
    QCheckBox* AutoFlashBox() const { return m_pAutoFlash; }
    QCheckBox* PinBox() const { return m_pPin; }
    QLineEdit* MediaLengthEdit() const { return m_pMediaLength; }
    QCheckBox* WaitKeyBox() const { return m_pWaitKey; }
    QLineEdit* DelayEdit() const { return m_pDelay; }
    QComboBox* CombineList() const { return m_pCombine; }
    QLabel* TotalLabel() const { return m_pTotal; }
    QLabel* MemberLabel() const { return m_pMember; }
    QLabel* CopyLabel() const { return m_pCopy; }
    QPushButton* LoopButton() const { return m_pLoop; }
    QPushButton* ExitButton() const { return m_pExit; }
    QPushButton* ManualButton() const { return m_pManual; }

protected:
    void showEvent(QShowEvent* event) override;
    void accept() override;

private:
    void LoadFromStore();
    bool StoreSettings(bool withCombine);
    uint8_t MachineState() const { return m_hooks.machineState ? m_hooks.machineState() : 0; }

    CGlobalParam& m_param;
    Hooks m_hooks;
    QCheckBox* m_pInUse;
    QComboBox* m_pMode;
    QLineEdit* m_pCopies;
    QCheckBox* m_pAutoFlash;
    QCheckBox* m_pPin;
    QLineEdit* m_pMediaLength;
    QCheckBox* m_pWaitKey;
    QLineEdit* m_pDelay;
    QComboBox* m_pCombine;
    QLabel* m_pTotal;
    QLabel* m_pMember;
    QLabel* m_pCopy;
    QPushButton* m_pLoop;
    QPushButton* m_pExit;
    QPushButton* m_pManual;
};
