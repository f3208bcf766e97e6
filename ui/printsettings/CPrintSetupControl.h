#pragma once

// The print setup control pane of the main window's docking bars (and the
// "Control" tab of the tab container): carriage up, down, automatic height
// detection and a move to a height, the extra feed lengths before printing
// of the ZRN roll system, media tension tighten and loosen, and links to the
// carriage, ZRN and tension dialogs. Apply stores and saves at once.

#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "platform/qt/FieldBinder.h"
#include "platform/qt/ShownValues.h"
#include "platform/qt/TypedValues.h"

class CGlobalParam;
class CVornDeviceInterface;
class DialogFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class CPrintSetupControl : public QWidget, public platform::qt::TypedValueHolder {
    Q_OBJECT

public:
    // Runs one of the main frame's commands (the linked dialogs), which
    // refresh the panes afterwards.
    using FrameCommand = std::function<void(int command)>;
    // Whether one of the main frame's commands can run for the model.
    using CommandEnabled = std::function<bool(int command)>;

    static constexpr int kCarriageLiftCommand = 32928;
    static constexpr int kZrnSetupCommand = 32964;
    static constexpr int kTensionCommand = 32922;
    static constexpr int kButtonPauseMs = 1000;

    CPrintSetupControl(QWidget* parent, DialogFrame* frame);

    void SetMainFrame(DialogFrame* frame) { m_pFrame = frame; }
    void SetFrameCommand(FrameCommand command) { m_frameCommand = std::move(command); }
    // The links follow the commands they run: shown disabled when their
    // command is (refreshed with UpdateFromSettings).
    void SetCommandEnabled(CommandEnabled enabled);

    bool UpdateFromSettings();
    bool OnApply();
    // An operator's start applies what is typed and not yet applied, as
    // Apply would.
    bool ApplyTyped() override;
    void OnDetectHeight();
    void OnSetHeight();
    void OnTighten();
    void OnLoosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    CVornDeviceInterface* Device() const;
    void EnableLinks();
    // The tension edit within the tension's range (after its message).
    bool ReadTension();
    // An extra length on top of its default stays within what the store
    // keeps for the sum; refused with the range otherwise.
    static bool ExtraFits(QLineEdit* edit, double extra, double base, const char* key);
    // The tension in steps: trunc(mm / Y pulse size); false without a scale.
    bool TensionSteps(int& steps) const;

    DialogFrame* m_pFrame;
    CGlobalParam* m_pParam;
    FrameCommand m_frameCommand;
    CommandEnabled m_commandEnabled;
    std::vector<std::pair<QLabel*, int>> m_links;
    platform::qt::FieldBinder m_fields;
    platform::qt::ShownValues m_shown;  // the edits as last loaded or applied
    double m_dHeight = 0;
    double m_dRear = 0;
    double m_dFront = 0;
    int m_nTension = 0;

    QLineEdit* m_pHeight = nullptr;
    QLineEdit* m_pTension = nullptr;
    QLineEdit* m_pRear = nullptr;
    QLineEdit* m_pFront = nullptr;
    QPushButton* m_pUp = nullptr;
    QPushButton* m_pDown = nullptr;
    QPushButton* m_pDetect = nullptr;
    QPushButton* m_pTighten = nullptr;
    QPushButton* m_pLoosen = nullptr;
    QTimer* m_pTightenTimer = nullptr;
    QTimer* m_pLoosenTimer = nullptr;
};
