#include "shell/AlarmTexts.h"

#include "platform/StringTable.h"
#include "shell/FrameCommands.h"
#include "shell/ShellCommandCodes.h"

namespace {

constexpr AlarmText kAlarmTexts[] = {
    {ALARM_MEDIA_OUT, kStrMediaOut, nullptr, false},
    {ALARM_WASTE_TANK, kStrWasteTank, nullptr, false},
    {ALARM_X_COLLISION, kStrCollisionQuestion, nullptr, true},
    {ALARM_ECP_TIMEOUT, 0, "ECP board timeout!", false},
    {ALARM_X_SERVO, 0, "X motor servo alarm!", false},
};

}  // namespace

const AlarmText* FindAlarmText(int code) {
    for (const AlarmText& alarm : kAlarmTexts)
        if (alarm.code == code) return &alarm;
    return nullptr;
}

std::string AlarmMessage(const AlarmText& alarm) {
    return alarm.stringId != 0 ? platform::LoadStringRes(alarm.stringId) : alarm.fixedText;
}
