#pragma once

// The calibration-set dialog: the operator picks one of the named sets of
// calibration values (one per print medium) and applies it to the program,
// stores the program's current values into it, adds a new set under a new
// medium name, or deletes one. Its two links close it and ask the main frame
// for the horizontal calibration or the step calibration; the opener sends
// that request once the modal run is over, so the frame acts on it after the
// dialog has gone.
//
// Every success message follows only a store operation that succeeded; the
// store tells the operator itself why it refused one.

#include <QDialog>
#include <string>
#include <vector>

#include "platform/qt/ShownValues.h"

class CGlobalParam;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgCaliFile : public QDialog {
    Q_OBJECT

public:
    // The frame commands the links ask for.
    static constexpr int kShowCalibration = 1447;
    static constexpr int kStepCalibration = 1448;

    explicit CDlgCaliFile(QWidget* parent = nullptr);
    ~CDlgCaliFile() override;

    int DoModal() { return exec(); }

    // The frame command a link asked for; 0 when none was clicked.
    int RequestedFrameCommand() const { return m_nRequestedCommand; }

    QComboBox* MediaList() const { return m_pMediaList; }
    QLineEdit* NameEdit() const { return m_pNameEdit; }

    // Button handlers, in the dialog's order.
    void OnApply();
    void OnAddMedia();
    void OnSave();
    void OnDelete();
    void OnOK();
    void OnHoriLink();
    void OnStepLink();

private:
    void BuildControls();
    void InitList();
    // After an addition or a deletion: the list read again, the last set current.
    void Refill();
    void FillList();
    void SelectCurrent();
    void ShowMembers();
    void AcceptWith(int frameCommand);
    bool ListIsEmpty();

    CGlobalParam* m_pParam = nullptr;
    std::vector<std::string> m_names;
    std::string m_strNewMedia;  // the last name taken from the name box
    int m_nRequestedCommand = 0;

    QComboBox* m_pMediaList = nullptr;
    QLineEdit* m_pNameEdit = nullptr;
    // What the controls showed once loaded: OK stores only after a change.
    platform::qt::ShownValues m_loaded;
};
