#pragma once

// "压轮控制": the positioning bar and the front and rear pinch rollers of the
// roll-to-roll series, raised and lowered by hand, and the settings with
// which a print start positions the media and works the rollers. Every
// field is read within the range the store keeps its key in (a loading
// with its reference) before anything is stored.

#include <functional>

#include "platform/qt/ShownValues.h"
#include "ui/machine/MachineDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgZrnSetup : public MachineDialog {
    Q_OBJECT
public:
    explicit CDlgZrnSetup(DialogFrame* frame, QWidget* parent = nullptr);
    ~CDlgZrnSetup() override;

    enum Roller { kBar = 1, kFront = 2, kRear = 3 };
    // Sends the roller's raise (1) or lower (0) and waits for the answer.
    void OnRoller(int roller, int action);
    // "设置" of the rear (0) or front (1) reference.
    void OnSetReference(int which);
    void OnOK();

    // Runs the reference dialog; tests put their own here.
    std::function<void(int which)> runReferenceDialog;

    QLineEdit* m_barWidth;
    QLineEdit* m_rearLoading;
    QLineEdit* m_frontLoading;
    QLabel* m_rearReference;
    QLabel* m_frontReference;
    QLineEdit* m_frontRollerDistance;
    QLineEdit* m_mediaLength;
    QComboBox* m_direction;
    QCheckBox* m_frontRollerInPrint;
    QCheckBox* m_moveBeforePrint;
    QCheckBox* m_raiseFrontBefore;
    QCheckBox* m_useBar;
    QCheckBox* m_lowerRearBefore;
    QCheckBox* m_raiseFrontAfter;
    QCheckBox* m_useMargin;
    QLineEdit* m_marginX;
    QLineEdit* m_marginY;
    QPushButton* m_rollerButtons[6];
    QPushButton* m_ok;
    QPushButton* m_cancel;

private:
    void CreateControls();
    void ShowReferences();
    // What the controls showed once loaded: OK stores only after a change.
    platform::qt::ShownValues m_loaded;
    // The loading's range: what its key keeps less the reference shown.
    static void LimitLoading(QLineEdit* loading, const QLabel* reference, const char* key);
    static double ShownReference(const QLabel* reference);
};
