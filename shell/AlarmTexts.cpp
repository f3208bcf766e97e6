/*
 * Maps an alarm code to its row in a constant table, then turns that row into message text. Look
 * the code up first and pass on only a non-null result, since AlarmMessage takes a reference.
 */
#include "shell/AlarmTexts.h"

#include <QCoreApplication>

#include "platform/StringTable.h"
#include "shell/FrameCommands.h"
#include "shell/ShellCommandCodes.h"

namespace {

constexpr AlarmText kAlarmTexts[] = {
    {ALARM_MEDIA_OUT, kStrMediaOut, nullptr, false},
    {ALARM_WASTE_TANK, kStrWasteTank, nullptr, false},
    {ALARM_X_COLLISION, kStrCollisionQuestion, nullptr, true},
    {ALARM_ECP_TIMEOUT, 0, QT_TRANSLATE_NOOP("AlarmTexts", "ECP板超时！"), false},
    {ALARM_X_SERVO, 0, QT_TRANSLATE_NOOP("AlarmTexts", "X电机伺服报警！"), false},
};

}  // namespace

const AlarmText* FindAlarmText(int code) {
    for (const AlarmText& alarm : kAlarmTexts)
        if (alarm.code == code) return &alarm;
    return nullptr;
}

std::string AlarmMessage(const AlarmText& alarm) {
    // A non-zero id wins over fixedText, which is null in those rows.
    return alarm.stringId != 0 ? platform::LoadStringRes(alarm.stringId)
                              : QCoreApplication::translate("AlarmTexts", alarm.fixedText).toStdString();
}
