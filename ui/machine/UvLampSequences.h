#pragma once

// The sequences both UV lamp dialogs run against the board: reading the lamp
// state and showing it, switching the lamps to new levels or percents (with
// a full-power step and a warm-up wait where the lamp kind needs it), and the
// complete apply of the V3 boards. The dialog supplies its controls through
// UvLampPanel; the sequences read and send nothing else.

#include <optional>
#include <string>

#include "ui/machine/UvLampBoard.h"

class CVornDeviceInterface;

// What the operator chose in the dialog.
struct LampChoices {
    int leftLevel = 0;
    int rightLevel = 0;
    int leftPercent = 0;
    int rightPercent = 0;
    int leftAuxPercent = 0;
    int rightAuxPercent = 0;
    int auxMode = 0;
    int shutter = 0;
    int lampType = 0;  // the dialog's lamp type list: 0 general tube, 1 LED
    int protectTime = 0;
};

// The lamp state as last read from the board: each value as the board told
// it, or nothing when no read told it (a read that went unanswered forgets
// them all). A 0 is a lamp off.
struct LampReadState {
    std::optional<int> left;
    std::optional<int> right;
    std::optional<int> shutter;
    std::optional<int> modeCode;    // V3 boards
    std::optional<int> statusByte;  // older boards
};

class UvLampPanel {
public:
    virtual ~UvLampPanel() = default;

    virtual LampChoices Choices() = 0;
    // The lamp type the reads and the older board's applies go by (the
    // stored one or the list's choice, as the dialog has it).
    virtual int LampTypeForReads() = 0;
    // The older dialog shows shutter codes 0..4 only.
    virtual bool ShowsIntervalMode() = 0;

    virtual void ShowLamps(const std::string& left, const std::string& right) = 0;
    virtual void ShowShutter(int index) = 0;
    virtual void ShowAux(const std::string& left, const std::string& right, int mode) = 0;
    virtual void SetLevelLists(int left, int right) = 0;
    virtual void SetShutterList(int index) = 0;
    // A status read timed out.
    virtual void DisableActions() = 0;
    // The warm-up wait: buttons off and the progress bar shown, step i of
    // 30, then all back.
    virtual void BeginWarmUp() = 0;
    virtual void WarmUpProgress(int step) = 0;
    virtual void EndWarmUp() = 0;
    // Stores the lamp geometry and sends it (the first step of ApplyLampPower).
    virtual void ApplyGeometry() = 0;
};

class UvLampSequences {
public:
    UvLampSequences(UvLampPanel& panel, LampReadState& state, CVornDeviceInterface* device);

    void RefreshLampState();

    void ReadLampLevelsV3(bool setLists);
    void ReadLampLevels5V3(bool setLists);
    void ReadLampPercentV3();
    void QueryUvLampState();
    void ReadLampStatus5Legacy();

    void ApplyLevelsV3();
    void ApplyLevels5V3();
    void ApplyPercentV3();
    void ApplyLevelsLegacy();
    void ApplyLevels5Legacy();
    // The complete apply of the V3 boards; false when it stopped at the
    // minimum power check.
    bool ApplyLampPower();

    void WaitLampWarmUp();

    static constexpr int kStatusWaitMs = 1000;
    static constexpr int kPercentWaitMs = 1500;
    static constexpr int kAuxWaitMs = 1000;
    static constexpr int kLegacyWaitMs = 2000;
    static constexpr int kFullPowerMs = 1500;
    static constexpr int kSettleMs = 1000;
    static constexpr int kLegacySettleMs = 500;
    static constexpr int kWarmUpSteps = 30;
    static constexpr int kWarmUpStepMs = 2000;
    static constexpr int kMinPower = 30;

private:
    // False when the board did not answer (said, and the state forgotten).
    bool ReadLevels(int scaleVersion, bool setLists);
    void ApplyLevelsV3On(int scaleVersion, bool fullPowerStep);
    bool ReadLegacy(bool fiveLevels);
    void ApplyLegacy(bool fiveLevels);
    void ShowReadShutter(int code);
    void ReportReadTimeout();
    // A lamp status read without an answer: said, and the lamps shown blank.
    void LampReadFailed();

    UvLampPanel& m_panel;
    LampReadState& m_state;
    UvLampBoard m_board;
};
