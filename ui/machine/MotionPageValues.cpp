/*
 * Copies the motion page's settings between CGlobalParam and the page's own values. Load brings
 * stored values into a form the page can show, cutting compensations to whole millimetres, fixing
 * the length of the speed tables and turning unusable list choices into -1. Store writes the
 * values back under the store's write lock and skips the choices that are negative.
 */
#include "ui/machine/MotionPageValues.h"

#include <cmath>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"

namespace {

using RealMember = double CGlobalParam::*;

// One row per group in the order X, Y, beam, carriage, with the first and second value in the
// columns. Load and Store both go through this table, so the two directions cannot drift apart.
constexpr RealMember kCompensations[4][2] = {
    {&CGlobalParam::XCompensationLeft, &CGlobalParam::XCompensationRight},
    {&CGlobalParam::YCompensationFront, &CGlobalParam::YCompensationBehind},
    {&CGlobalParam::ZBeamCompensationUp, &CGlobalParam::ZBeamCompensationDown},
    {&CGlobalParam::ZCarrCompensationUp, &CGlobalParam::ZCarrCompensationDown},
};

// NaN and infinity become 0, because casting them to int is undefined. Otherwise 3.9 gives 3 and
// -3.9 gives -3.
int Truncated(double mm) {
    if (!std::isfinite(mm)) return 0;
    return static_cast<int>(std::trunc(mm));
}

// The result has exactly count entries: a short stored table is filled up with the default speed,
// a longer one is cut.
void LoadSpeeds(std::vector<int>& speeds, const std::vector<int>& stored, int count) {
    speeds.assign(static_cast<std::size_t>(count), MotionPageValues::kDefaultSpeed);
    for (int i = 0; i < count && i < static_cast<int>(stored.size()); ++i)
        speeds[static_cast<std::size_t>(i)] = stored[static_cast<std::size_t>(i)];
}

// -1 stands for no selection; with 3 items only 0, 1 and 2 pass.
int Selection(int stored, int items) { return stored >= 0 && stored < items ? stored : -1; }

}  // namespace

void MotionPageValues::Load(const CGlobalParam& s, int stayItems, int ledItems) {
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < 2; ++k) compensation[g][k] = Truncated(s.*kCompensations[g][k]);
    LoadSpeeds(xSpeeds, s.XSpeed, kXSpeeds);
    LoadSpeeds(ySpeeds, s.YSpeed, kYSpeeds);
    handSpeedY = s.HandSpeedY;
    handSpeedX = s.HandSpeedX;
    fastSpeedX = s.FastSpeedX;
    // Unlike the list choices below, a direction outside 0-2 falls back to 0.
    carriageDirection =
        s.UMotorHandMoveDir >= 0 && s.UMotorHandMoveDir <= 2 ? s.UMotorHandMoveDir : 0;
    inkTestIfUse = s.InkTestIfUse;
    inkTestBlankPass = s.InkTestBlankPass;
    inkTestStepLength = s.InkTestStepLength;
    bitsPerPixel = s.BitsPerPixel;
    stayPosition = Selection(s.StayPosition, stayItems);
    multiOrigin = s.MultiOriginIfSupport;
    ledType = Selection(s.UVLedCtrlType, ledItems);
    ricohInternalShift = s.RicohInternalShift;
    alarmFeedingMedia = s.AlarmFeedingMediaSW;
    alarmWasteTank = s.AlarmWasteTankSensorSW;
    alarmDoor = s.AlarmDoorSW;
    alarmXGrating = s.AlarmXSafetyGratingGSW;
    fullCpuMode = s.FullCPUMode;
    lackInkStopPrint = s.lackInkStopPrint;
}

void MotionPageValues::Store(CGlobalParam& s) const {
    // The board's threads copy the store meanwhile.
    const auto write = StoreLock::Write();
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < 2; ++k) s.*kCompensations[g][k] = compensation[g][k];
    s.XSpeed = xSpeeds;
    // Keeps the stored table at its fixed length, whatever length the page's vector has.
    s.XSpeed.resize(kXSpeeds, kDefaultSpeed);
    s.YSpeed = ySpeeds;
    s.YSpeed.resize(kYSpeeds, kDefaultSpeed);
    if (carriageDirection >= 0) s.UMotorHandMoveDir = carriageDirection;
    s.HandSpeedY = handSpeedY;
    s.HandSpeedX = handSpeedX;
    s.FastSpeedX = fastSpeedX;
    s.InkTestIfUse = inkTestIfUse;
    s.InkTestBlankPass = inkTestBlankPass;
    s.InkTestStepLength = inkTestStepLength;
    s.BitsPerPixel = bitsPerPixel;
    // With no selection the stored value stays, so one that Load could not match to an item is not
    // overwritten.
    if (stayPosition >= 0) s.StayPosition = stayPosition;
    s.MultiOriginIfSupport = multiOrigin;
    if (ledType >= 0) s.UVLedCtrlType = ledType;
    s.RicohInternalShift = ricohInternalShift;
    s.FullCPUMode = fullCpuMode;
    s.AlarmFeedingMediaSW = alarmFeedingMedia;
    s.AlarmWasteTankSensorSW = alarmWasteTank;
    s.AlarmDoorSW = alarmDoor;
    s.AlarmXSafetyGratingGSW = alarmXGrating;
    s.lackInkStopPrint = lackInkStopPrint;
}
