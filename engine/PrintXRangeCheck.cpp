#include "engine/PrintXRangeCheck.h"

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/DeviceReplyBlock.h"
#include "device/ReplyWait.h"
#include "engine/TaskItem.h"
#include "platform/Units.h"

namespace {

// Room beside the outermost head that the carriage needs, mm.
constexpr double kHeadMarginMm = 5.0;

// The width refusal and what to change: the origin, or where the carriage
// stands.
constexpr int kStrWidthOutOfRangeOrigin = 62413;
constexpr int kStrWidthOutOfRangeCarriage = 62414;
constexpr int kStrLengthOutOfRangeOrigin = 62600;
// The arrow that jogs the table the way the job needs: towards home, or
// away from it for a reverse print. Which arrow runs home is the machine's
// (YMotorHandMoveDir: 0, the Down arrow).
constexpr int kStrLengthOutOfRangeTableDown = 62601;
constexpr int kStrLengthOutOfRangeTableUp = 62602;

bool Within(double v, double lo, double hi) { return v >= lo && v <= hi; }

double ExactWidthMm(int bytesPerRow, const TaskItem& task) {
    if (task.m_nPrintXDpi <= 0) return 0.0;
    return bytesPerRow * 8.0 / task.m_nPrintXDpi * kMmPerInch;
}

}  // namespace

PrintXRangeCheck::PrintXRangeCheck(CGlobalParam& param, CVornDeviceInterface* device)
    : m_param(param), m_pDevice(device) {}

int PrintXRangeCheck::RefusalStringId(const CGlobalParam& param) {
    return param.Origin == 1 ? kStrWidthOutOfRangeOrigin : kStrWidthOutOfRangeCarriage;
}

int PrintXRangeCheck::RefusalStringId(const CGlobalParam& param, RangeVerdict verdict) {
    return verdict == RangeVerdict::NoAnswer ? kStrCarriageUnanswered : RefusalStringId(param);
}

int PrintXRangeCheck::LengthRefusalStringId(const CGlobalParam& param, RangeVerdict verdict) {
    return verdict == RangeVerdict::NoAnswer ? kStrTableUnanswered : LengthRefusalStringId(param);
}

int PrintXRangeCheck::LengthRefusalStringId(const CGlobalParam& param) {
    if (param.OriginY == 1) return kStrLengthOutOfRangeOrigin;
    const bool downRunsHome = param.YMotorHandMoveDir != 1;
    const bool towardsHome = param.IsReversePrint != 1;
    return downRunsHome == towardsHome ? kStrLengthOutOfRangeTableDown : kStrLengthOutOfRangeTableUp;
}

bool PrintXRangeCheck::QueryXPosition(int* pulses) {
    if (m_pDevice == nullptr) return false;
    // The position's own answer: a late one to the travel query would
    // otherwise pass for it and leave the last position read standing.
    ReplyWait reply{MSG_X_POSITION};
    if (m_pDevice->SendCommand(CMD_GET_X_POSITION) == -1) return false;
    if (!reply.Wait(kQueryTimeoutMs)) return false;
    *pulses = reply.Answer().axisPos0;
    m_nCarriageXPos = *pulses;
    return true;
}

bool PrintXRangeCheck::QueriedXmm(double* mm) {
    int pulses = 0;
    if (!QueryXPosition(&pulses)) return false;
    *mm = pulses * m_param.MmPerPulseX + m_param.SensorToUvDist;
    return true;
}

double PrintXRangeCheck::WidthMm(int bytesPerRow, const TaskItem& task) {
    return static_cast<int>(ExactWidthMm(bytesPerRow, task));
}

double PrintXRangeCheck::SpacesMm() const {
    return m_param.IfSpacePrint == 1 ? m_param.SpaceBeforePic + m_param.SpaceAfterPic : 0.0;
}

bool PrintXRangeCheck::InPrintRange(double s, double e) const {
    const double lo = m_param.MaxOrigin;
    const double hi = lo + m_param.MaxPrintWidth;
    return Within(s, lo, hi) && Within(e, lo, hi);
}

bool PrintXRangeCheck::InMediaRange(double s, double e) const {
    if (m_param.MediaLimit != 1) return InPrintRange(s, e);
    const double lo = m_param.MediaPos;
    const double hi = lo + m_param.MediaWidth + m_param.EdgeRefuseWidth;
    return Within(s, lo, hi) && Within(e, lo, hi);
}

RangeVerdict PrintXRangeCheck::CheckPrintWidthInRange(int bytesPerRow, const TaskItem& task) {
    m_bTravelUnanswered = false;
    m_nCarriageXPos.reset();
    const double width = WidthMm(bytesPerRow, task);
    const int station = m_param.MultiOriginIndex;
    if (station != 0 && station != 1) return Answer(RangeVerdict::OutOfRange);
    const bool fixedOrigin = m_param.Origin == 1;

    if (m_param.OriginPrintStyle == 1) {
        double s = 0.0;
        if (fixedOrigin)
            s = m_param.PaperPosList.empty() ? 0.0 : m_param.PaperPosList[0];
        else if (!QueriedXmm(&s))
            return Answer(RangeVerdict::NoAnswer);
        return Answer(Judged(InMediaRange(s, s + width + SpacesMm())));
    }
    if (m_param.OriginPrintStyle != 0) return Answer(RangeVerdict::OutOfRange);

    if (station == 0) {
        double s = m_param.OriginPos;
        if (!fixedOrigin && !QueriedXmm(&s)) return Answer(RangeVerdict::NoAnswer);
        return Answer(Judged(InPrintRange(s, s + width + SpacesMm())));
    }
    // Station 2 prints from its origin towards 0: the spaces widen the near end.
    double start = m_param.OriginPosX02 - width;
    if (!fixedOrigin && !QueriedXmm(&start)) return Answer(RangeVerdict::NoAnswer);
    return Answer(Judged(InPrintRange(start - SpacesMm(), start + width)));
}

RangeVerdict PrintXRangeCheck::CheckPrintXRangePcie(int bytesPerRow, const TaskItem& task) {
    m_bTravelUnanswered = false;
    m_nCarriageXPos.reset();
    const double mmPerPulse = m_param.MmPerPulseX;
    if (mmPerPulse <= 0.0 || m_pDevice == nullptr) return Answer(RangeVerdict::OutOfRange);

    ReplyWait reply{MSG_AXIS_VALUE, ReplyWait::Axis{kAxisXTravel}};
    m_pDevice->SendCommand(CMD_QUERY_X_TRAVEL);
    // Without an answer no travel is known: a value left from another
    // query's answer is not this board's word on it now. The job is then
    // judged as on a board that reports none, and the caller says so.
    const bool answered = reply.Wait(kQueryTimeoutMs);
    m_bTravelUnanswered = !answered;
    const int travel = answered ? reply.Answer().axisValue[kAxisXTravel] : 0;

    const double width = WidthMm(bytesPerRow, task);
    const double spaces = SpacesMm();
    const bool origin = m_param.Origin == 1;

    if (m_param.OriginPrintStyle == 0) {
        const double headRoom = m_param.GetMaxHeadHoriPos() + kHeadMarginMm;
        const double margin = m_param.PrinterSeries == "ZRN" && m_param.IsReversePrint == 0 &&
                                      m_param.ZRNIfUseMargin == 1
                                  ? m_param.ZRNMarginX
                                  : 0.0;
        int d = 0;
        int c = 0;
        if (origin) {
            d = static_cast<int>(m_param.OriginPos + 0.0001 + margin);
            c = static_cast<int>((d - m_param.HeadToSensorDist - m_param.MaxAccDist) / mmPerPulse);
        } else {
            int p = 0;
            if (!QueryXPosition(&p)) return Answer(RangeVerdict::NoAnswer);
            d = static_cast<int>(p * mmPerPulse + m_param.SensorToUvDist);
            c = static_cast<int>(
                    (m_param.SensorToUvDist - m_param.HeadToSensorDist - m_param.MaxAccDist) /
                    mmPerPulse) +
                p;
        }
        if (travel > 0) {
            int e = c + static_cast<int>((ExactWidthMm(bytesPerRow, task) +
                                          2.0 * m_param.MaxAccDist + headRoom) /
                                         mmPerPulse);
            if (m_param.IfSpacePrint == 1)
                e +=
                    static_cast<int>((m_param.SpaceAfterPic + m_param.SpaceBeforePic) / mmPerPulse);
            // The carriage reaches every position from its home (0) to the
            // end of its travel: a run that starts at home, as one from
            // where the carriage stands at home does when the sensor lies
            // exactly a run-up beyond the heads, fits.
            return Answer(Judged(Within(c, 0, travel) && Within(e, 0, travel)));
        }
        return Answer(Judged(InPrintRange(d, d + width + spaces)));
    }
    if (m_param.OriginPrintStyle == 1) {
        int d = 0;
        if (origin) {
            d = m_param.PaperPosList.empty() ? 0 : m_param.PaperPosList[0];
        } else {
            int p = 0;
            if (!QueryXPosition(&p)) return Answer(RangeVerdict::NoAnswer);
            d = static_cast<int>(p * mmPerPulse + m_param.SensorToUvDist);
        }
        return Answer(Judged(InMediaRange(d, d + width + spaces)));
    }
    return Answer(RangeVerdict::OutOfRange);
}
