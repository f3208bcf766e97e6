#pragma once

// The layered print dialog ("分层打印"): the selected task's data, the layers
// of the current layer set with their settings edited in place (a combo box
// on a click for columns 1-11, an edit box on a double-click for column 12),
// the ten saved sets, the machine state and the buttons that start, pause,
// continue and cancel the layered print. Edits are refused while a layered
// print runs. Enter commits an open editor and keeps the dialog open;
// Ctrl+B returns the carriage.

#include <QDialog>
#include <QString>
#include <functional>

class CGlobalParam;
class DialogFrame;
class LayerPrintManager;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTimer;
class QToolButton;

class CDialogLaminationPrint : public QDialog {
    Q_OBJECT

public:
    static constexpr int kColumns = 14;

    CDialogLaminationPrint(DialogFrame* frame, LayerPrintManager* manager, CGlobalParam* param,
                           QWidget* parent = nullptr);

    void OnInitDialog();
    int DoModal();

    // The current layer set, 0..9, kept between openings.
    static int& LayerSetIndex();

    // Asks for a set name (prompt, initial text); false when cancelled. The
    // one-line input dialog unless a test gives another.
    using AskName = std::function<bool(const QString& prompt, const QString& initial, QString& answer)>;
    void SetAskName(AskName ask) { m_askName = std::move(ask); }

    void OnTimer();
    void Refresh();
    void OnAddLayer();
    void OnDeleteLayer();
    void OnSave();
    void OnPresetChanged(int index);
    void OnCellClicked(int row, int column);
    void OnCellDoubleClicked(int row, int column);
    // Commits the open editors (Enter, Escape, loss of focus).
    void CommitEditors();

    QString CellText(int row, int column) const;
    bool Busy() const { return m_bBusy; }

    void accept() override;
    void reject() override;

private:
    void FillPresets();
    void FillTaskData();
    void CommitEdit();
    void CommitCombo();
    bool RefuseWhileBusy();

    DialogFrame* m_pFrame;
    LayerPrintManager* m_pManager;
    CGlobalParam* m_pParam;
    AskName m_askName;
    bool m_bBusy = false;
    int m_nEditRow = -1;
    int m_nEditColumn = -1;
    QLineEdit* m_pEdit = nullptr;    // open in-place edit box, or null
    QComboBox* m_pCombo = nullptr;   // open in-place combo box, or null
    QTableWidget* m_pList = nullptr;
    QComboBox* m_pPresets = nullptr;
    QLabel* m_pTask = nullptr;
    QLabel* m_pState = nullptr;
    QLabel* m_pColours = nullptr;
    QLabel* m_pResolution = nullptr;
    QLabel* m_pBits = nullptr;
    QLabel* m_pMirror = nullptr;
    QLabel* m_pVertCopies = nullptr;
    QLabel* m_pHoriCopies = nullptr;
    QLabel* m_pRunning = nullptr;
    QTimer* m_pTimer = nullptr;
};
