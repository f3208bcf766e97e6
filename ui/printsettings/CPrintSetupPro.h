#pragma once

// The print setup value pane of the main window's docking bars (and the
// "Value" tab of the tab container): the X and Y print origin, the mask
// preset and its feathering, the carriage height, which white and colour
// heads print, the white print mode and the print project. Every change is
// written to the store and saved at once; UpdateFromSettings reloads it.

#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/qt/FieldBinder.h"
#include "platform/qt/TypedValues.h"

class CGlobalParam;
class CVornDeviceInterface;
class DialogFrame;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CPrintSetupPro : public QWidget, public platform::qt::TypedValueHolder {
    Q_OBJECT

public:
    // Runs the print project editor modally.
    using ProjectEditor = std::function<void(QWidget* parent)>;

    CPrintSetupPro(QWidget* parent, DialogFrame* frame);

    void SetMainFrame(DialogFrame* frame) { m_pFrame = frame; }
    void SetProjectEditor(ProjectEditor editor) { m_projectEditor = std::move(editor); }

    bool UpdateFromSettings();
    // Stores the origin (and with headSelection the white and colour heads)
    // and saves; false when the origin was refused, and the controls then
    // show the store again.
    bool ApplySettings(bool headSelection);
    // An operator's start applies the origin and the height typed and not
    // yet applied, as Enter would.
    bool ApplyTyped() override;
    void EnableWhiteSelection();
    void FillMaskList();
    void FillProjectList();

    void OnMaskPresetChanged();
    void OnFeatherChanged();
    void OnProjectChanged();
    void OnEditProjects();
    void OnPrintWhiteClicked();

    void AutoDetectCarriageHeight();
    // Shows the lift's current height; without an answer the field is blanked
    // and, when tellNoAnswer, the time-out is said.
    void RefreshCarriageHeight(bool tellNoAnswer = true);
    void OnSetCarriageHeight();

    // Series whose carriage the pane does not move.
    static bool IsFixedCarriageSeries(const std::string& series);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    int StoredWhiteStyle() const;
    void SelectWhiteStyle();
    void LabelWcvStyles();
    void ShowCarriageBlock();
    CVornDeviceInterface* Device() const;
    bool Ready() const;
    // The edits' texts differ from what the pane last showed of the store.
    bool EditsChanged() const;
    void RememberShownEdits();

    DialogFrame* m_pFrame;
    CGlobalParam* m_pParam;
    ProjectEditor m_projectEditor;
    platform::qt::FieldBinder m_fields;
    double m_dOriginX = 0;
    double m_dOriginY = 0;
    double m_dHeight = 0;
    bool m_bApplying = false;
    QStringList m_shownEdits;  // the edits' texts as last loaded or applied

    QCheckBox* m_pCheckX = nullptr;
    QCheckBox* m_pCheckY = nullptr;
    QLineEdit* m_pEditX = nullptr;
    QLineEdit* m_pEditY = nullptr;
    QComboBox* m_pMaskPreset = nullptr;
    QComboBox* m_pFeatherMode = nullptr;
    QComboBox* m_pFineFeather = nullptr;
    QPushButton* m_pUp = nullptr;
    QPushButton* m_pDown = nullptr;
    QPushButton* m_pDetect = nullptr;
    QLabel* m_pHeightLabel = nullptr;
    QLineEdit* m_pHeight = nullptr;
    QPushButton* m_pSetHeight = nullptr;
    QLabel* m_pCurrentLabel = nullptr;
    QLabel* m_pCurrent = nullptr;
    QPushButton* m_pRefresh = nullptr;
    QCheckBox* m_pPrintWhite = nullptr;
    QLabel* m_pWhiteLabel = nullptr;
    QCheckBox* m_pWhite[4] = {};
    QCheckBox* m_pColour = nullptr;
    QComboBox* m_pWhiteStyle = nullptr;
    QComboBox* m_pProject = nullptr;
    QPushButton* m_pEditProjects = nullptr;
    QLabel* m_pLogo = nullptr;
};
