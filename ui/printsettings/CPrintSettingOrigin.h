#pragma once

// The origin page of the print "Setup" sheet ("原点设置"): the origin type
// (carriage or media), the X and Y origin, up to six measured media, the
// image placement on the medium, red-dot and locating-pin positioning and
// the corrections of each medium. Its buttons measure the media, probe the
// tilt and read the carriage X and feed Y positions from the board, and open
// the correction, red-dot and dual origin dialogs. OK and Apply copy the
// page into the store, after checking all of it.

#include <functional>

#include "platform/qt/FieldBinder.h"
#include "ui/printsettings/OriginRules.h"
#include "ui/printsettings/PrintSettingsPage.h"

class CGlobalParam;
class CVornDeviceInterface;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class Event;
}

class CPrintSettingOrigin : public PrintSettingsPage {
    Q_OBJECT

public:
    // Opens a dialog the page only starts (the locating-pin origin, the dual
    // origin); the dual origin's opener gives its first origin on OK.
    using PinsOriginOpener = std::function<void(QWidget* parent)>;
    using MultiOriginOpener = std::function<bool(QWidget* parent, double& x, double& y)>;

    static constexpr int kMeasureWaitMs = 120000;  // per answer
    static constexpr int kReadWaitMs = 30000;
    static constexpr int kSliceMs = 200;

    explicit CPrintSettingOrigin(DialogFrame* frame, QWidget* parent = nullptr);

    void SetPinsOriginOpener(PinsOriginOpener opener) { m_pinsOrigin = std::move(opener); }
    void SetMultiOriginOpener(MultiOriginOpener opener) { m_multiOrigin = std::move(opener); }

    bool OnInitDialog() override;
    bool OnApply() override;
    bool HasChanges() const override;
    bool CheckValues() override;
    void OnOK() override { RecordStartPage(); }
    void OnPrinterChanged() override;

    void ResetOriginTypeList();
    void LoadFromStore();
    // False (with message 209) when a value is out of range: then nothing
    // at all is written. Otherwise each key is written only when the
    // operator changed its controls.
    bool StoreToStore();

    void OnOriginTypeChange();
    void OnMediaCountChange();
    void OnImagePosChange();
    void OnLocatePinsCheck();
    void OnCorrection(int slot);
    void OnRedDotCalibration();
    void OnMultiOrigin();

    void OnMeasureMedia();
    void OnTiltDetect();
    void OnGetXPosition();
    void OnGetYPosition();

    int MediaMeasureCount() const { return m_nMediaMeasureCount; }

protected:
    void CreateControls() override;

private:
    void EnableByOriginType();
    bool OriginRaised() const;
    // The origin (cut to what the store keeps) lies within the print area;
    // else its field is refused.
    bool OriginInArea(double x, double y);
    void StoreOriginSwitches(bool vertical);
    void ShowFields() { m_fields.Load(); }
    bool ReadFields() { return m_fields.Store(); }
    void ClearSlots();
    void PutSlot(int index, int positionMm, int widthMm);
    void EnableCorrections();
    void ApplyMeasuredCorrections();
    void MeasureMediaV3(CVornDeviceInterface& device, int count);
    void MeasureMediaBlock(CVornDeviceInterface& device, int count);
    // Waits for the reply in slices; false when the machine went offline or
    // began reconnecting, or after the bound (which says that no answer came).
    bool PumpingWait(platform::Event& event, int timeoutMs);
    CVornDeviceInterface* Device() const;
    void ShowOriginMinimum(bool pins);

    CGlobalParam* m_pParam;
    platform::qt::FieldBinder m_fields;
    PinsOriginOpener m_pinsOrigin;
    MultiOriginOpener m_multiOrigin;
    bool m_bPinMode = false;
    int m_nMediaMeasureCount = 0;
    double m_dX = 0;
    double m_dY = 0;
    OriginRules::Ints m_pos{};
    OriginRules::Ints m_width{};
    OriginRules::Ints m_loadedPos{};
    OriginRules::Ints m_loadedWidth{};
    int m_nRightMargin = 0;
    int m_nMediaLength = 0;

    QComboBox* m_pOriginType = nullptr;
    QComboBox* m_pMediaCount = nullptr;
    QComboBox* m_pImagePos = nullptr;
    QLineEdit* m_pX = nullptr;
    QLineEdit* m_pY = nullptr;
    QLabel* m_pMinX = nullptr;
    QLabel* m_pMinY = nullptr;
    QWidget* m_pYLabel = nullptr;  // the Y row's caption with its minimum
    QLineEdit* m_pPos[OriginRules::kSlots] = {};
    QLineEdit* m_pWidth[OriginRules::kSlots] = {};
    QLabel* m_pCorrection[OriginRules::kSlots] = {};
    QLineEdit* m_pRightMargin = nullptr;
    QLineEdit* m_pMediaLength = nullptr;
    QCheckBox* m_pAxisX = nullptr;
    QCheckBox* m_pAxisY = nullptr;
    QCheckBox* m_pMediaLimit = nullptr;
    QCheckBox* m_pRedDot = nullptr;
    QCheckBox* m_pPins = nullptr;
    QCheckBox* m_pCorrect = nullptr;
    QLabel* m_pHint = nullptr;
    QPushButton* m_pMeasure = nullptr;
    QPushButton* m_pTilt = nullptr;
    QPushButton* m_pEdge = nullptr;
    QPushButton* m_pGetX = nullptr;
    QPushButton* m_pGetY = nullptr;
    QPushButton* m_pRedDotCalibration = nullptr;
    QPushButton* m_pPinsOrigin = nullptr;
    QLabel* m_pMultiOrigin = nullptr;
    QLabel* m_pReverseOffset = nullptr;
};
