#pragma once

// The store settings the frame encoders and the message decoder of the PCIe
// board read, taken from the store at every call so that a changed setting
// takes effect at once. A plain copy keeps the encoders free of the store,
// so they can be exercised with any settings.

#include <string_view>

class CGlobalParam;

// Head models as far as the board's frames and registers tell them apart.
enum class HeadKind {
    Other,
    KM512i,
    KM1024i,
    RicohGen5,
    RicohGen6,
    Kyocera,
};

HeadKind HeadKindOf(std::string_view headManufacturer);

struct BoardSettings {
    int outputCardNum = 1;
    int moveCardNum = 1;
    int yMotorHandMoveDir = 0;
    int uMotorHandMoveDir = 0;
    int yMotorAutoMoveDir = 0;
    int isReversePrint = 0;
    int handSpeedX = 0;
    int handSpeedY = 0;
    int fastSpeedX = 0;
    int rasterRes = 0;
    int multiOriginIfSupport = 0;
    int multioriginIfInUse = 0;
    int multiOriginIndex = 0;
    int rollerFlatIfInstall = 0;
    int rollerFlatMode = 0;
    int ifSpacePrint = 0;
    int spaceBeforePic = 0;
    int spaceAfterPic = 0;
    int uvLampExtendDis = 0;
    HeadKind head = HeadKind::Other;
    bool voltagePairs = true;  // HeadVoltageCodec::PairHeadType
    int minJetVoltage = 0;  // whole volts; the head voltage window (HeadVoltageCodec)
    int maxJetVoltage = 0;

    static BoardSettings FromStore(const CGlobalParam& param);

    bool TwoOutputCards() const { return outputCardNum == 2; }
    bool SecondHeadUnit() const { return moveCardNum == 2; }
    bool MultiOriginInUse() const { return multiOriginIfSupport == 1 && multioriginIfInUse == 1; }
    bool FlatRollerInUse() const { return rollerFlatIfInstall == 1 && rollerFlatMode == 1; }
};
