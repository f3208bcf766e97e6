/*
 * Copies the board-related store fields into a plain struct and reduces the head manufacturer's
 * name to a HeadKind. The copy is made under one read scope, and callers then work on it without
 * the lock.
 */
#include "device/BoardSettings.h"

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/HeadVoltageCodec.h"

namespace {

struct HeadName {
    std::string_view name;
    HeadKind kind;
};

// A new HeadKind needs a row here, or HeadKindOf never returns it.
const HeadName kHeadNames[] = {
    {"KM512i", HeadKind::KM512i},        {"KM1024i", HeadKind::KM1024i},
    {"Ricoh Gen5", HeadKind::RicohGen5}, {"Ricoh Gen6", HeadKind::RicohGen6},
    {"Kyocera-KJ4A", HeadKind::Kyocera},
};

}  // namespace

// The match is exact, including case and spaces: "Ricoh Gen5" is found, while "ricoh gen5" or an
// empty name gives Other.
HeadKind HeadKindOf(std::string_view headManufacturer) {
    for (const HeadName& entry : kHeadNames)
        if (entry.name == headManufacturer) return entry.kind;
    return HeadKind::Other;
}

BoardSettings BoardSettings::FromStore(const CGlobalParam& param) {
    // Held until the return, so all fields come from the same state of the store. A caller already
    // inside a read or write scope on this thread can call this without blocking on itself.
    const auto read = StoreLock::Read();
    BoardSettings s;
    s.outputCardNum = param.OutputCardNum;
    s.moveCardNum = param.MoveCardNum;
    s.yMotorHandMoveDir = param.YMotorHandMoveDir;
    s.uMotorHandMoveDir = param.UMotorHandMoveDir;
    s.yMotorAutoMoveDir = param.YMotorAutoMoveDir;
    s.isReversePrint = param.IsReversePrint;
    s.handSpeedX = param.HandSpeedX;
    s.handSpeedY = param.HandSpeedY;
    s.fastSpeedX = param.FastSpeedX;
    s.rasterRes = param.RasterRes;
    s.multiOriginIfSupport = param.MultiOriginIfSupport;
    s.multioriginIfInUse = param.MultioriginIfInUse;
    s.multiOriginIndex = param.MultiOriginIndex;
    s.rollerFlatIfInstall = param.RollerFlatIfInstall;
    s.rollerFlatMode = param.RollerFlatMode;
    s.ifSpacePrint = param.IfSpacePrint;
    s.spaceBeforePic = param.SpaceBeforePic;
    s.spaceAfterPic = param.SpaceAfterPic;
    s.uvLampExtendDis = param.UVLampExtendDis;
    // Both head values are derived from the same name under the same lock, so they cannot describe
    // two different heads after a printer switch.
    s.head = HeadKindOf(param.HeadManufacturer);
    s.voltagePairs = HeadVoltageCodec::PairHeadType(param.HeadManufacturer);
    s.minJetVoltage = param.MinJetVoltageVal;
    s.maxJetVoltage = param.MaxJetVoltageVal;
    return s;
}
