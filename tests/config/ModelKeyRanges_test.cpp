// Every plain number key of the model file's print-mode, machine, layout and
// option groups against generated files: missing (first default), below and
// above its range (second default), and at either bound (kept). The keys
// whose value the loader derives from other keys are worked by hand in
// ModelDerived_test.cpp.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "ModelFixture.h"

namespace {

using G = CGlobalParam;

// Checks the defaults and limits of the plain number keys from four tables, one per group of the
// model file. A Row names the key, its section, the store member it ends up in, its range and its
// two defaults. For one case, Check writes a single file with a value for the rows concerned,
// loads it once and compares the members with what the case expects. Because a whole table is
// loaded together, its values also act on each other, so keys whose result depends on others are
// left to the derived tests. Two further tests cover text keys and keys placed in the wrong
// section.
struct Row {
    const char* key;
    char section;  // 'P' [P], 'L' [P_LIST]
    // Lets integer and real keys share one table. The kind of member held here also decides how
    // the value is written to the file and how it is compared, so a row cannot mix the two.
    std::variant<int G::*, double G::*> member;
    // The bounds are inclusive. "missing" is expected when the key is not in the file, "out" when
    // its value lies outside the range; for PrintVer these are 0 and 3. Integer bounds are held as
    // double too, which represents whole numbers of this size exactly.
    double lo, hi, missing, out;
    // When false, lo, hi and out have no meaning, and the row takes part only in the Missing and
    // Unranged cases.
    bool ranged = true;
};

// Integer rows: key, section, member, lo, hi, missing default, out-of-range default.
Row I(const char* key, int G::*m, double lo, double hi, double missing, double out) {
    // Rows start out in section [P]; InList moves the few that belong to [P_LIST].
    return Row{key, 'P', m, lo, hi, missing, out};
}
// For keys where both defaults are the same. SpeedY, for example, has range 0 to 15 and default 4,
// so a missing key, -1 and 16 all give 4.
Row I(const char* key, int G::*m, double lo, double hi, double d) {
    return I(key, m, lo, hi, d, d);
}
// A missing real key is expected to give 0.0 whatever the out-of-range default is.
// XMotorMoveLength shows the difference: missing gives 0, while 10001 gives 1000.
Row R(const char* key, double G::*m, double lo, double hi, double out) {
    return Row{key, 'P', m, lo, hi, 0.0, out};
}
// The zeros for the range are placeholders that the range cases skip; only the 0 for a missing key
// is compared.
Row Unranged(const char* key, double G::*m) { return Row{key, 'P', m, 0, 0, 0, 0, false}; }
Row InList(Row row) {
    row.section = 'L';
    return row;
}

// Resolution and PrintTypeID have no row here because their result depends on the length of a
// list. BitsPerPixel starts at 1, so its below-range value is 0, which must give 1 like a missing
// key.
const std::vector<Row> kPrintModeRows = {
    I("Speed", &G::Speed, 0, 9, 0),
    I("PassID", &G::PassID, 0, 999, 0),
    I("Direction", &G::Direction, 0, 1, 0),
    I("ForcePrintYDir", &G::ForcePrintYDir, 0, 2, 0),
    I("BitsPerPixel", &G::BitsPerPixel, 1, 99, 1),
    I("SpeedY", &G::SpeedY, 0, 15, 4),
    I("SpeedS", &G::SpeedS, 0, 15, 4),
};

// PrintVer affects other rows of this table, since the jet voltage limits are cleared before
// generation 3. At the upper bounds PrintVer is 99, so the 99 of MinJetVoltageVal and
// MaxJetVoltageVal survives; at the lower bounds both are 0 either way. A test that set the
// voltage keys alone would get 0 back. GroupNo and ColorNo at 99999999 also rely on the loader
// limiting the head count.
const std::vector<Row> kMachineRows = {
    I("PrintVer", &G::PrintVer, 0, 99, 0, 3),
    I("OutputBitWidth", &G::OutputBitWidth, 16, 64, 32),
    I("OutputCardNum", &G::OutputCardNum, 1, 4, 1),
    I("MoveCardNum", &G::MoveCardNum, 1, 4, 1),
    I("UsbChannelsMode", &G::UsbChannelsMode, 0, 9, 1),
    I("Intercommunication", &G::Intercommunication, 0, 1, 0, 1),
    I("CommandTimeout", &G::CommandTimeout, 0, 99999999, 0),
    I("DataTimeoutUnbidi", &G::DataTimeoutUnbidi, 0, 99999999, 0),
    I("DataTimeoutBidi", &G::DataTimeoutBidi, 0, 99999999, 0),
    InList(I("IfDumpDexData", &G::IfDumpDexData, 0, 1, 0)),
    InList(I("IfAutoIncData", &G::IfAutoIncData, 0, 1, 0)),
    I("GroupNo", &G::GroupNo, 0, 99999999, 0),
    I("ColorNo", &G::ColorNo, 0, 99999999, 0),
    I("HeadHoleNo", &G::HeadHoleNo, 0, 99999999, 0),
    I("AdjustHoleMode", &G::AdjustHoleMode, 0, 3, 0),
    I("PrinterResolution", &G::PrinterResolution, 0, 99999999, 0),
    R("RealPrinterResolution", &G::RealPrinterResolution, 0, 99999999, 0),
    I("CaliResolutionX", &G::CaliResolutionX, 0, 99999999, 0),
    I("CaliResolutionY", &G::CaliResolutionY, 0, 99999999, 0),
    I("RasterRes", &G::RasterRes, 0, 99999999, 0),
    I("RicohInternalShift", &G::RicohInternalShift, 0, 1, 0),
    I("IfTempCtrl", &G::IfTempCtrl, 0, 9, 0),
    I("MinJetVoltageVal", &G::MinJetVoltageVal, 0, 99, 0),
    I("MaxJetVoltageVal", &G::MaxJetVoltageVal, 0, 99, 0),
    I("HandSpeedX", &G::HandSpeedX, 0, 99, 6),
    I("FastSpeedX", &G::FastSpeedX, 0, 99, 10),
    I("HandSpeedY", &G::HandSpeedY, 0, 99, 6),
    I("FastSpeedY", &G::FastSpeedY, 0, 99, 8),
    I("MaxAccDist", &G::MaxAccDist, 0, 99999999, 0),
    I("DelayXBeforePrint", &G::DelayXBeforePrint, 0, 99999, 0),
    I("LongPressTime", &G::LongPressTime, 0, 99999999, 0),
    I("ShortPressTime", &G::ShortPressTime, 0, 99999999, 0),
    Unranged("MmPerPulseX", &G::MmPerPulseX),
    Unranged("MmPerPulseY", &G::MmPerPulseY),
    Unranged("MmPerPulseZ", &G::MmPerPulseZ),
    Unranged("MmPerPulseS", &G::MmPerPulseS),
    R("XMotorMoveLength", &G::XMotorMoveLength, 0, 10000, 1000),
    R("YMotorMoveLength", &G::YMotorMoveLength, 0, 10000, 500),
    I("XMotorMoveDir", &G::XMotorMoveDir, 0, 1, 0),
    I("YMotorAutoMoveDir", &G::YMotorAutoMoveDir, 0, 2, 0),
    I("YMotorHandMoveDir", &G::YMotorHandMoveDir, 0, 2, 0),
    I("UMotorHandMoveDir", &G::UMotorHandMoveDir, 0, 2, 0),
    R("XCompensationLeft", &G::XCompensationLeft, 0, 100, 0),
    R("XCompensationRight", &G::XCompensationRight, 0, 100, 0),
    R("YCompensationFront", &G::YCompensationFront, 0, 100, 0),
    R("YCompensationBehind", &G::YCompensationBehind, 0, 100, 0),
    R("ZBeamCompensationUp", &G::ZBeamCompensationUp, 0, 100, 0),
    R("ZBeamCompensationDown", &G::ZBeamCompensationDown, 0, 100, 0),
    R("ZCarrCompensationUp", &G::ZCarrCompensationUp, 0, 100, 0),
    R("ZCarrCompensationDown", &G::ZCarrCompensationDown, 0, 100, 0),
};

// Some rows pass only because the table is loaded as a whole. NumOfWhiteInUse is lowered to
// WhiteColorNo, so its 99999999 is kept just because WhiteColorNo has the same value in that file.
// PrintHeadRowCWCMode stands at 2 there, which leaves PrintHeadRowWCVMode and WhiteHeadPrintStyle
// as read, while 1 would change both. Raising one bound here can therefore make another row fail.
// MaxOrigin, OriginPos, PassCoverNum and WhiteHeadVerPos are missing from the table because their
// values come from more than one key.
const std::vector<Row> kLayoutRows = {
    I("Origin", &G::Origin, 0, 1, 0),
    I("OriginX", &G::OriginX, 0, 1, 0),
    I("OriginY", &G::OriginY, 0, 1, 0),
    I("OriginPrintStyle", &G::OriginPrintStyle, 0, 99999999, 0),
    R("OriginPosY", &G::OriginPosY, 0, 99999999, 0),
    R("OriginPosShiftX", &G::OriginPosShiftX, 0, 99999999, 0),
    R("OriginPosShiftY", &G::OriginPosShiftY, 0, 99999999, 0),
    I("HeadToSensorDist", &G::HeadToSensorDist, 0, 99999999, 0),
    I("SensorToUvDist", &G::SensorToUvDist, 0, 99999999, 0),
    I("MediaSensorToUvDist", &G::MediaSensorToUvDist, 0, 99999999, 0),
    I("StepBfPrint", &G::StepBfPrint, 0, 1, 0),
    I("OriginZ", &G::OriginZ, 0, 1, 0),
    R("OriginPosZ", &G::OriginPosZ, 0, 99999999, 0),
    I("MediaLimit", &G::MediaLimit, 0, 1, 0),
    I("NumOfPaper", &G::NumOfPaper, 0, 6, 0),
    I("MediaWidth", &G::MediaWidth, 0, 99999999, 0),
    I("MediaPos", &G::MediaPos, 0, 99999999, 0),
    I("MediaLength", &G::MediaLength, 0, 99999999, 0),
    I("MaxPrintWidth", &G::MaxPrintWidth, 0, 99999999, 0),
    I("MaxVerticalLength", &G::MaxVerticalLength, 0, 99999999, 0),
    I("Strip", &G::Strip, 0, 1, 0),
    I("StripPos", &G::StripPos, 0, 9, 0),
    I("StripWidth", &G::StripWidth, 0, 99999999, 0),
    I("StripTrueWidth", &G::StripTrueWidth, 0, 99999999, 0),
    I("StripThickness", &G::StripThickness, 0, 100, 0),
    I("IfEdge", &G::IfEdge, 0, 1, 0),
    I("AutoEdgeBeforePrint", &G::AutoEdgeBeforePrint, 0, 1, 0),
    I("EdgeRefuseWidth", &G::EdgeRefuseWidth, 0, 99999999, 0),
    I("OverWidthPrintStyle", &G::OverWidthPrintStyle, 0, 99999999, 0),
    I("IfSlope", &G::IfSlope, 0, 1, 0),
    I("SlopeRefuseWidth", &G::SlopeRefuseWidth, 0, 99999999, 0),
    I("SlopeLength", &G::SlopeLength, 0, 99999999, 0),
    I("TaskGap", &G::TaskGap, 0, 99999999, 0),
    I("TaskGapHori", &G::TaskGapHori, 0, 99999999, 0),
    I("MaxScanLines", &G::MaxScanLines, 0, 999999999, 0),
    I("IgnoreBlank", &G::IgnoreBlank, 0, 1, 0),
    I("IfTypeset", &G::IfTypeset, 0, 1, 0),
    I("TypesetStyle", &G::TypesetStyle, -1, 99999999, 0),
    I("CustomRigthMargin", &G::CustomRigthMargin, 0, 99999999, 0),
    I("AdjustLeft", &G::AdjustLeft, -10000, 10000, 0),
    I("AdjustRight", &G::AdjustRight, -10000, 10000, 0),
    I("AdjustLeft2", &G::AdjustLeft2, -10000, 10000, 0),
    I("AdjustRight2", &G::AdjustRight2, -10000, 10000, 0),
    I("AdjustLeft3", &G::AdjustLeft3, -10000, 10000, 0),
    I("AdjustRight3", &G::AdjustRight3, -10000, 10000, 0),
    I("AdjustLeft4", &G::AdjustLeft4, -10000, 10000, 0),
    I("AdjustRight4", &G::AdjustRight4, -10000, 10000, 0),
    I("AdjustLeft5", &G::AdjustLeft5, -10000, 10000, 0),
    I("AdjustRight5", &G::AdjustRight5, -10000, 10000, 0),
    I("AdjustLeft6", &G::AdjustLeft6, -10000, 10000, 0),
    I("AdjustRight6", &G::AdjustRight6, -10000, 10000, 0),
    I("IfSpacePrint", &G::IfSpacePrint, 0, 1, 0),
    I("SpaceBeforePic", &G::SpaceBeforePic, 0, 99999999, 0),
    I("SpaceAfterPic", &G::SpaceAfterPic, 0, 99999999, 0),
    I("ExtraPassAfterPrint", &G::ExtraPassAfterPrint, 0, 99, 0),
    I("ExtraPassForColor", &G::ExtraPassForColor, 0, 99, 0),
    I("GlassSixColor", &G::GlassSixColor, 0, 1, 0),
    I("CombineJobType", &G::CombineJobType, 0, 1, 0),
    R("ReverseYOffset", &G::ReverseYOffset, -9999, 9999, 0),
    I("WhiteColorNo", &G::WhiteColorNo, 0, 99999999, 0),
    I("IfPrintWhite", &G::IfPrintWhite, 0, 1, 0),
    I("WhiteInkThickness", &G::WhiteInkThickness, 0, 99999999, 0),
    I("WhiteHeadNoDummy", &G::WhiteHeadNoDummy, 0, 9, 0),
    I("WhiteHeadPrintStyle", &G::WhiteHeadPrintStyle, 0, 99999999, 0),
    I("WhiteHeadDataSource", &G::WhiteHeadDataSource, 0, 99999999, 0),
    I("ForbidHolesNum", &G::ForbidHolesNum, 0, 99999999, 0),
    I("NumOfWhiteInUse", &G::NumOfWhiteInUse, 0, 99999999, 0),
    I("WhiteSuperColor", &G::WhiteSuperColor, 0, 1, 0),
    I("WhiteRevPrintStytle", &G::WhiteRevPrintStytle, 0, 1, 0),
    R("WhiteShrinkLeft", &G::WhiteShrinkLeft, 0, 99999999, 0),
    R("WhiteShrinkRight", &G::WhiteShrinkRight, 0, 99999999, 0),
    I("PrintHeadRowCWCMode", &G::PrintHeadRowCWCMode, 0, 2, 0),
    I("CWCModeStyle", &G::CWCModeStyle, 0, 9, 0),
    I("PrintHeadRowWCVMode", &G::PrintHeadRowWCVMode, 0, 2, 0),
    I("IfHasOil", &G::IfHasOil, 0, 1, 0, 1),
    I("IfPrintOil", &G::IfPrintOil, 0, 1, 0),
    I("OilColorNo", &G::OilColorNo, 0, 9, 0),
    I("OilPrintMode", &G::OilPrintMode, 0, 9, 0),
    I("OilInkThickness", &G::OilInkThickness, 0, 99, 0, 8),
    I("OilInkPrintMode", &G::OilInkPrintMode, 0, 99, 0),
    I("OilHeadHoleNo", &G::OilHeadHoleNo, 0, 99999999, 0),
    I("OilGroupNo", &G::OilGroupNo, 0, 99999999, 0),
    I("OilHeadResY", &G::OilHeadResY, 0, 99999999, 0),
    I("Mask2TimesThickness", &G::Mask2TimesThickness, 100, 200, 100),
    I("Mask4TimesThickness", &G::Mask4TimesThickness, 100, 400, 100),
    I("Mask2WValue", &G::Mask2WValue, 0, 1, 0),
    I("Mask2WTimesThickness", &G::Mask2WTimesThickness, 100, 200, 100),
    I("Mask4WValue", &G::Mask4WValue, 0, 1, 0),
    I("Mask4WTimesThickness", &G::Mask4WTimesThickness, 100, 400, 100),
    I("IfUsePassCoverForWhite", &G::IfUsePassCoverForWhite, 0, 1, 0),
    I("PassCoverNumForColor", &G::PassCoverNumForColor, 1, 99, 1),
    I("PassCoverNumForWhite", &G::PassCoverNumForWhite, 1, 99, 1),
    I("ImproveMaskRev", &G::ImproveMaskRev, 0, 1, 0),
    I("SolidColorMode", &G::SolidColorMode, 0, 9, 0),
};

// Most rows fall back to one value, but a few differ. FlashFrequency gives 0 when missing and 40
// when out of range, CarriageUp2MM gives 0 and 1, and ZRNIfUseMargin goes the other way, 1 when
// missing and 0 when out of range. PurgeAlternation and UVLampCtrl have no row: the first is 0
// whatever the file says, the second also depends on PrintVer.
const std::vector<Row> kOptionRows = {
    I("AutoFlash", &G::AutoFlash, 0, 1, 0),
    I("PowerOnFlash", &G::PowerOnFlash, 0, 1, 0),
    I("FlashFrequency", &G::FlashFrequency, 0, 99999999, 0, 40),
    I("FlashAlternation", &G::FlashAlternation, 0, 99999999, 0),
    I("FlashIntensity", &G::FlashIntensity, 0, 9, 0),
    I("PurgeFrequency", &G::PurgeFrequency, 1, 99, 1),
    I("PurgePosition", &G::PurgePosition, 0, 99999999, 0),
    I("StayPosition", &G::StayPosition, 0, 9, 0),
    I("AutoMoisturize", &G::AutoMoisturize, 0, 1, 0),
    I("MoisturizeIfInstall", &G::MoisturizeIfInstall, 0, 1, 0),
    I("UVTimeSet", &G::UVTimeSet, 0, 128, 0),
    I("UvLampType", &G::UvLampType, 0, 1, 0),
    I("UVVersion", &G::UVVersion, 0, 1, 0),
    I("UvLampAutoClose", &G::UvLampAutoClose, 0, 1, 0),
    I("UVLampDelayTime", &G::UVLampDelayTime, 0, 5, 0),
    I("UVLeftPower", &G::UVLeftPower, 0, 999, 0),
    I("UVRightPower", &G::UVRightPower, 0, 999, 0),
    I("UVLedCtrlType", &G::UVLedCtrlType, 0, 9, 0),
    I("UVLeftPower2", &G::UVLeftPower2, 0, 999, 0),
    I("UVRightPower2", &G::UVRightPower2, 0, 999, 0),
    I("UvLightDoor", &G::UvLightDoor, 0, 9, 0),
    I("UvLightDoor2", &G::UvLightDoor2, 0, 9, 0),
    I("UVLightDoorIntervalPass", &G::UVLightDoorIntervalPass, 1, 9, 1),
    R("UVlampWidth", &G::UVlampWidth, 0, 10000, 0),
    R("UVPlateWidth", &G::UVPlateWidth, 0, 10000, 0),
    R("UVMarginLeft", &G::UVMarginLeft, 0, 10000, 0),
    R("UVMarginRight", &G::UVMarginRight, 0, 10000, 0),
    I("UVLampExtendDis", &G::UVLampExtendDis, 0, 1000, 0),
    I("IfUseOldLightPara", &G::IfUseOldLightPara, 0, 1000, 1),
    I("LeftFrontOpenDelay", &G::LeftFrontOpenDelay, -2000, 2000, 0),
    I("LeftFrontCloseDelay", &G::LeftFrontCloseDelay, -2000, 2000, 0),
    I("LeftRearOpenDelay", &G::LeftRearOpenDelay, -2000, 2000, 0),
    I("LeftRearCloseDelay", &G::LeftRearCloseDelay, -2000, 2000, 0),
    I("RightFrontOpenDelay", &G::RightFrontOpenDelay, -2000, 2000, 0),
    I("RightFrontCloseDelay", &G::RightFrontCloseDelay, -2000, 2000, 0),
    I("RightRearOpenDelay", &G::RightRearOpenDelay, -2000, 2000, 0),
    I("RightRearCloseDelay", &G::RightRearCloseDelay, -2000, 2000, 0),
    I("UVIfShowWarning", &G::UVIfShowWarning, 0, 1, 1),
    I("HeightBetweenWheelAndFlat", &G::HeightBetweenWheelAndFlat, 0, 99999999, 0),
    I("MediaPly", &G::MediaPly, 0, 99999999, 0),
    I("IfAutoControl", &G::IfAutoControl, 0, 1, 0),
    I("DisBetweenBeamAndMedia", &G::DisBetweenBeamAndMedia, 0, 99999999, 0),
    I("DisBeforePrint", &G::DisBeforePrint, 0, 99999999, 0),
    R("MmPerPulseBeam", &G::MmPerPulseBeam, 0, 99999999, 0),
    I("CarriageIfInstall", &G::CarriageIfInstall, 0, 1, 0),
    R("CarriageMmPerPulse", &G::CarriageMmPerPulse, 0, 99999999, 0),
    R("CarriageAutoUpDownDis", &G::CarriageAutoUpDownDis, 0, 99999999, 0),
    R("CarriageRange", &G::CarriageRange, 0, 99999999, 0),
    R("CarriageSetPos", &G::CarriageSetPos, 0, 99999999, 0),
    R("CarriageMaintenPos", &G::CarriageMaintenPos, 0, 99999999, 0),
    R("CarriageUp2MM", &G::CarriageUp2MM, 0, 100, 1),
    I("CarriageAutoDetectHeight", &G::CarriageAutoDetectHeight, 0, 1, 0),
    I("RollerFlatIfInstall", &G::RollerFlatIfInstall, 0, 1, 0),
    I("RollerFlatMode", &G::RollerFlatMode, 0, 1, 0),
    R("RollerFlat_RollerYPos", &G::RollerFlat_RollerYPos, 0, 99999999, 0),
    R("RollerFlat_FlatOriginPosX", &G::RollerFlat_FlatOriginPosX, 0, 99999999, 0),
    R("RollerFlat_RollerOriginPosX", &G::RollerFlat_RollerOriginPosX, 0, 99999999, 0),
    I("TightenPaperIndex", &G::TightenPaperIndex, 0, 9999, 0),
    I("TightenPaperCustomIndex", &G::TightenPaperCustomIndex, 0, 9999, 0),
    I("TightenPaperLength", &G::TightenPaperLength, 0, 999, 0),
    I("TightenPaperTorqueRear", &G::TightenPaperTorqueRear, 0, 999, 0),
    I("TightenPaperTurnOnFansBfPrint", &G::TightenPaperTurnOnFansBfPrint, 0, 1, 0),
    R("ZRNPosBarWidth", &G::ZRNPosBarWidth, 0, 9999, 0),
    R("ZRNBeforePrintLength", &G::ZRNBeforePrintLength, 0, 9990, 0),
    R("ZRNBeforePrintLengthRev", &G::ZRNBeforePrintLengthRev, 0, 9990, 0),
    R("ZRNBeforePrintLengthDefault", &G::ZRNBeforePrintLengthDefault, 0, 9990, 0),
    R("ZRNBeforePrintLengthRevDefault", &G::ZRNBeforePrintLengthRevDefault, 0, 9990, 0),
    R("ZRNFrontBeamDis", &G::ZRNFrontBeamDis, 0, 9999, 0),
    R("ZRNMediaLength", &G::ZRNMediaLength, 0, 9999, 0),
    I("ZRNFrontBeamIfUse", &G::ZRNFrontBeamIfUse, 0, 1, 0),
    I("ZRNMediaDir", &G::ZRNMediaDir, 0, 1, 0),
    I("ZRNMoveBeforePrintIfUse", &G::ZRNMoveBeforePrintIfUse, 0, 1, 0),
    I("ZRNTaskLoopWaitSignal", &G::ZRNTaskLoopWaitSignal, 0, 1, 0),
    I("ZRNTaskLoopDelayBetweenJobs", &G::ZRNTaskLoopDelayBetweenJobs, 0, 99999, 0),
    I("ZRNAutoFrontBarBfPrint", &G::ZRNAutoFrontBarBfPrint, 0, 1, 1),
    I("ZRNIfUsePositionBar", &G::ZRNIfUsePositionBar, 0, 1, 1),
    I("ZRNAutoDownRearBarBfPrint", &G::ZRNAutoDownRearBarBfPrint, 0, 1, 0),
    I("ZRNAutoFrontBarAfterPrint", &G::ZRNAutoFrontBarAfterPrint, 0, 1, 1),
    I("ZRNIfUseMargin", &G::ZRNIfUseMargin, 0, 1, 1, 0),
    R("ZRNMarginX", &G::ZRNMarginX, 0, 99999, 0),
    R("ZRNMarginY", &G::ZRNMarginY, 0, 99999, 0),
    I("ScrapeBfPrint", &G::ScrapeBfPrint, 0, 1, 0),
    I("ScrapeInPrint", &G::ScrapeInPrint, 0, 1, 0),
    I("ScrapeAftPrint", &G::ScrapeAftPrint, 0, 1, 0),
    I("GotoStayPositionAftScrape", &G::GotoStayPositionAftScrape, 0, 1, 0),
    I("ScrapeInt", &G::ScrapeInt, 1, 10, 1),
    I("ScrapePass", &G::ScrapePass, 0, 99999999, 0),
    I("ScrapeInkPressSec", &G::ScrapeInkPressSec, 1, 100, 1),
    I("SalverOrigin", &G::SalverOrigin, 0, 99999999, 0),
    I("ScalerSpeed", &G::ScalerSpeed, 0, 100, 0),
    I("SalverSpeed", &G::SalverSpeed, 0, 100, 0),
    I("TolvMediaType", &G::TolvMediaType, 0, 5, 0),
    I("MediaTypeSwitchIfInstall", &G::MediaTypeSwitchIfInstall, 0, 1, 0),
    I("TolvCleanIfInstall", &G::TolvCleanIfInstall, 0, 1, 0),
    I("TolvCleanMode", &G::TolvCleanMode, 0, 9, 0),
    I("TolvFlashFreqForIdle", &G::TolvFlashFreqForIdle, 0, 99999, 0),
    I("TolvFlashFreqDuringPrinting", &G::TolvFlashFreqDuringPrinting, 0, 99999, 0),
    I("TolvCleaningAtHome", &G::TolvCleaningAtHome, 0, 1, 0),
    I("TolvCleaningBeforePrinting", &G::TolvCleaningBeforePrinting, 0, 1, 0),
    I("TolvCleaningDuringPrinting", &G::TolvCleaningDuringPrinting, 0, 1, 0),
    I("TolvCleaningDuringPrintingFreq", &G::TolvCleaningDuringPrintingFreq, 1, 99999, 1),
    I("TolvCleaningDuringPrintingTimes", &G::TolvCleaningDuringPrintingTimes, 1, 99, 1),
    I("TolvFlashDuringCleaning", &G::TolvFlashDuringCleaning, 0, 1, 0),
    I("TolvCleaningAfterPrinting", &G::TolvCleaningAfterPrinting, 0, 1, 0),
    I("TolvFlashJettingAtHome", &G::TolvFlashJettingAtHome, 0, 1, 0),
    I("TolvFWCoverUp", &G::TolvFWCoverUp, 1, 99999, 1),
    I("TolvFWFlushTimes", &G::TolvFWFlushTimes, 1, 999, 1),
    I("TolvFWFlushTime", &G::TolvFWFlushTime, 1, 99999, 1),
    I("TolvFWFlushDelay", &G::TolvFWFlushDelay, 1, 999999, 1),
    I("TolvFWCoverDown", &G::TolvFWCoverDown, 1, 99999, 1),
    I("TolvFWUpDelay", &G::TolvFWUpDelay, 1, 99999, 1),
    I("TolvFWDownDelay", &G::TolvFWDownDelay, 1, 99999, 1),
    I("TolvFWWipingTimes", &G::TolvFWWipingTimes, 1, 999, 1),
    I("TolvFWSprayTimes", &G::TolvFWSprayTimes, 1, 999, 1),
    I("SeulBeltWasherOnTime", &G::SeulBeltWasherOnTime, 1, 999999, 1),
    I("SeulBeltWasherOffTime", &G::SeulBeltWasherOffTime, 1, 999999, 1),
    I("DbPrtShiftLR", &G::DbPrtShiftLR, 0, 1000000, 0),
    I("DbPrtShiftUpDown", &G::DbPrtShiftUpDown, 0, 1000000, 0),
    I("DbPrtRotateLUp", &G::DbPrtRotateLUp, 0, 1000000, 0),
    I("DbPrtRotateRUp", &G::DbPrtRotateRUp, 0, 1000000, 0),
    I("DbPrtShiftLR_Real", &G::DbPrtShiftLR_Real, 0, 1000000, 0),
    I("DbPrtShiftUpDown_Real", &G::DbPrtShiftUpDown_Real, 0, 1000000, 0),
    I("DbPrtRotateLUp_Real", &G::DbPrtRotateLUp_Real, 0, 1000000, 0),
    I("DbPrtRotateRUp_Real", &G::DbPrtRotateRUp_Real, 0, 1000000, 0),
    I("DBPrtMPHeight", &G::DBPrtMPHeight, 0, 1000000, 0),
    I("DBPrtMPSideExtend", &G::DBPrtMPSideExtend, 0, 1000000, 0),
    I("DBPrtMPCount", &G::DBPrtMPCount, 0, 1000000, 0),
    I("DBPrtLoadAfterCreat", &G::DBPrtLoadAfterCreat, 0, 1, 0),
    I("ArcSupport", &G::ArcSupport, 0, 1, 0),
    I("ArcIfInArcPrintMode", &G::ArcIfInArcPrintMode, 0, 1, 0),
    R("ArcLength", &G::ArcLength, 0, 99999999, 0),
    R("ArcWidth", &G::ArcWidth, 0, 99999999, 0),
    R("ArcRadius", &G::ArcRadius, 0, 99999999, 0),
    I("ArcCopies", &G::ArcCopies, 0, 100, 0),
    R("ArcOverFlowX", &G::ArcOverFlowX, 0, 99999999, 0),
    R("ArcOverFlowY", &G::ArcOverFlowY, 0, 99999999, 0),
    R("ArcStartPosY", &G::ArcStartPosY, 0, 99999999, 0),
    R("ArcAnglePerPulse", &G::ArcAnglePerPulse, 0, 99999999, 0),
    R("ArcBeamInitPos", &G::ArcBeamInitPos, 0, 99999999, 0),
    R("ArcYBalancePos", &G::ArcYBalancePos, 0, 99999999, 0),
    I("ArcSBalancePulse", &G::ArcSBalancePulse, 0, 99999999, 0),
    R("ArcBedToGlassK", &G::ArcBedToGlassK, 0, 99999999, 0),
    I("MultiOriginIfSupport", &G::MultiOriginIfSupport, 0, 1, 0),
    I("MultioriginIfInUse", &G::MultioriginIfInUse, 0, 1, 0),
    I("MultiOriginIndex", &G::MultiOriginIndex, 0, 9, 0),
    I("OriginPosX02", &G::OriginPosX02, 0, 99999999, 0),
    I("OriginPosY02", &G::OriginPosY02, 0, 99999999, 0),
    R("OriginPosZ02", &G::OriginPosZ02, 0, 99999999, 0),
    I("MultiOriginYStayPos", &G::MultiOriginYStayPos, 0, 99999999, 0),
    I("MultiOriginBackPrintStyle", &G::MultiOriginBackPrintStyle, 0, 9, 0),
    I("TaskLoopIfInUse", &G::TaskLoopIfInUse, 0, 1, 0),
    I("TaskLoopMode", &G::TaskLoopMode, 0, 9, 0),
    I("TaskLoopCopiesNo", &G::TaskLoopCopiesNo, 1, 99999999, 1),
    I("TaskLoopAutoFlash", &G::TaskLoopAutoFlash, 0, 1, 0),
    I("TaskLoopAutoFeedingTakeoff", &G::TaskLoopAutoFeedingTakeoff, 0, 1, 0),
    I("AutoDetectFilePrintIfUse", &G::AutoDetectFilePrintIfUse, 0, 1, 0),
    I("AutoDetectFileJustOpen", &G::AutoDetectFileJustOpen, 0, 1, 0),
    I("AutoDetectFileOrderByTime", &G::AutoDetectFileOrderByTime, 0, 1, 0),
    I("AutoDetectKeepFileWhenCancel", &G::AutoDetectKeepFileWhenCancel, 0, 1, 0),
    I("IfUseRedDot", &G::IfUseRedDot, 0, 1, 0),
    I("XRedDotPos", &G::XRedDotPos, 0, 99999999, 0),
    I("YRedDotPos", &G::YRedDotPos, 0, 99999999, 0),
    I("YRedDotPosForW", &G::YRedDotPosForW, -1000, 1000, 0),
    I("IfUseLocatPins", &G::IfUseLocatPins, 0, 1, 0),
    R("XLocatPins", &G::XLocatPins, 0, 99999999, 0),
    R("YLocatPins", &G::YLocatPins, 0, 99999999, 0),
    I("AlarmFeedingMediaSW", &G::AlarmFeedingMediaSW, 0, 1, 0),
    I("AlarmWasteTankSensorSW", &G::AlarmWasteTankSensorSW, 0, 1, 0),
    I("AlarmDoorSW", &G::AlarmDoorSW, 0, 1, 0),
    I("AlarmXSafetyGratingGSW", &G::AlarmXSafetyGratingGSW, 0, 1, 0),
    I("bCheckALL", &G::bCheckALL, 0, 1, 0),
    I("bCheckK", &G::bCheckK, 0, 1, 0),
    I("bCheckC", &G::bCheckC, 0, 1, 0),
    I("bCheckM", &G::bCheckM, 0, 1, 0),
    I("bCheckY", &G::bCheckY, 0, 1, 0),
    I("bCheckLC", &G::bCheckLC, 0, 1, 0),
    I("bCheckLM", &G::bCheckLM, 0, 1, 0),
    I("IfQueryMainTankInkLevel", &G::IfQueryMainTankInkLevel, 0, 1, 0),
    I("IfQuerySystemAlarm", &G::IfQuerySystemAlarm, 0, 1, 0),
    I("lackInkStopPrint", &G::lackInkStopPrint, 0, 1, 0),
    I("BlankJumpMode", &G::BlankJumpMode, 0, 9, 0),
    I("BlankJumpPause", &G::BlankJumpPause, 0, 1, 0),
    I("InkTestIfUse", &G::InkTestIfUse, 0, 1, 0),
    I("InkTestBlankPass", &G::InkTestBlankPass, 1, 999999, 1),
    I("InkTestStepLength", &G::InkTestStepLength, 0, 999999, 0),
};

// Writes a row's value the way it should stand in the model file.
std::string Text(double value, bool integer) {
    // An integer key gets plain digits without a decimal point, so the test checks its range and
    // not how a fraction is read.
    if (integer) return std::to_string(static_cast<long long>(value));
    char buffer[64];
    // Four decimals lose nothing here, because the bounds of the real rows are whole numbers: 9990
    // + 1 is written as "9991.0000" and reads back as the same double. The longest text,
    // "100000000.0000", fits the buffer easily.
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    return buffer;
}

// Joins the file writing of ModelFileTest with a table as test parameter. The parameter is a
// pointer, so the table is not copied; it must point to something that lives as long as the tests,
// as the tables at namespace level do.
class ModelKeyRangesTest : public ModelFileTest,
                           public ::testing::WithParamInterface<const std::vector<Row>*> {
protected:
    // The five cases other than Unranged and Missing's shared handling differ only in the value
    // written and the value expected; a new case needs a branch in both switches of Check.
    enum class Case { Missing, Below, Above, AtLowerBound, AtUpperBound, Unranged };

    // One file with every key of the group set for the case, loaded; then
    // each key is compared with what the case expects of it.
    void Check(Case c) {
        const std::vector<Row>& rows = *GetParam();
        Lines printerLines;
        Lines listLines;
        for (const Row& row : rows) {
            // Asked per row, since a table mixes integer and real keys.
            const bool integer = std::holds_alternative<int G::*>(row.member);
            std::string value;
            switch (c) {
                case Case::Missing:
                    // Writes no line at all, so in this case both sections of the file stay empty.
                    continue;
                case Case::Below:
                    if (!row.ranged) continue;
                    // One whole unit below the bound, for real keys too: a range from 0 is tested
                    // with -1, and the range from -10000 with -10001.
                    value = Text(row.lo - 1, integer);
                    break;
                case Case::Above:
                    if (!row.ranged) continue;
                    // The largest bound, 999999999, gives 1000000000, which still fits an int. The
                    // value is thus refused for its range and not because the number cannot be
                    // held.
                    value = Text(row.hi + 1, integer);
                    break;
                case Case::AtLowerBound:
                    if (!row.ranged) continue;
                    value = Text(row.lo, integer);
                    break;
                case Case::AtUpperBound:
                    if (!row.ranged) continue;
                    value = Text(row.hi, integer);
                    break;
                case Case::Unranged:
                    if (row.ranged) continue;
                    // Negative and fractional on purpose: raising it to 0 or cutting it to a whole
                    // number would show up in the comparison.
                    value = "-0.0125";
                    break;
            }
            (row.section == 'P' ? printerLines : listLines)
                .push_back(std::string(row.key) + "=" + value);
        }
        // The file is loaded once for the whole table and not once per row. That keeps the test
        // short, but it also means that a row is checked beside the values of its neighbours.
        const CGlobalParam& store = Load(printerLines, listLines);
        // This loop must skip the same rows as the first one. A row left out of the file but
        // compared here would hold its missing default and fail against the bound.
        for (const Row& row : rows) {
            double expected = 0;
            switch (c) {
                case Case::Missing:
                    // Rows without a range are compared here too; a missing scale factor gives 0.
                    expected = row.missing;
                    break;
                case Case::Below:
                case Case::Above:
                    if (!row.ranged) continue;
                    // Both sides of the range lead to the same default. AdjustLeft gives 0 for
                    // -10001 and for 10001, and neither is moved to the nearer bound.
                    expected = row.out;
                    break;
                case Case::AtLowerBound:
                    if (!row.ranged) continue;
                    expected = row.lo;
                    break;
                case Case::AtUpperBound:
                    if (!row.ranged) continue;
                    expected = row.hi;
                    break;
                case Case::Unranged:
                    if (row.ranged) continue;
                    // The same literal as the text written above; the two must be changed
                    // together.
                    expected = -0.0125;
                    break;
            }
            // get_if returns a pointer to the stored member pointer, hence the two stars: the
            // inner one fetches the member pointer, the outer one applies it to the store.
            if (const auto* m = std::get_if<int G::*>(&row.member)) {
                EXPECT_EQ(store.**m, static_cast<int>(expected)) << row.key;
            } else {
                // Compares with a small tolerance for rounding, since the value has been through
                // text.
                EXPECT_DOUBLE_EQ(store.*std::get<double G::*>(row.member), expected) << row.key;
            }
        }
    }
};

// With both sections empty, PrintVer is expected to be 0, OutputBitWidth 32 and ZRNIfUseMargin 1.
TEST_P(ModelKeyRangesTest, MissingKeysTakeTheirFirstDefault) { Check(Case::Missing); }
// For OilInkThickness the file holds -1 and the store must hold 8, where a missing key would give
// 0.
TEST_P(ModelKeyRangesTest, ValuesBelowTheRangeTakeTheSecondDefault) { Check(Case::Below); }
// IfHasOil=2 must give 1, though a missing key gives 0; a loader that used one default for both
// would fail on such rows.
TEST_P(ModelKeyRangesTest, ValuesAboveTheRangeTakeTheSecondDefault) { Check(Case::Above); }
// These are two separate loads, as a key can hold only one value in a file. The second call writes
// the file anew and replaces the store of the first.
TEST_P(ModelKeyRangesTest, TheBoundsAreKept) {
    Check(Case::AtLowerBound);
    Check(Case::AtUpperBound);
}
// Only the machine table has rows for this case, the four MmPerPulse keys for X, Y, Z and S. For
// the other tables the file stays empty and nothing is compared.
TEST_P(ModelKeyRangesTest, ScaleFactorsAreStoredAsRead) { Check(Case::Unranged); }

// Runs the five parameterised tests once with this table. A further table needs a line like this,
// otherwise its rows are not checked.
INSTANTIATE_TEST_SUITE_P(PrintMode, ModelKeyRangesTest, ::testing::Values(&kPrintModeRows));
INSTANTIATE_TEST_SUITE_P(Machine, ModelKeyRangesTest, ::testing::Values(&kMachineRows));
INSTANTIATE_TEST_SUITE_P(Layout, ModelKeyRangesTest, ::testing::Values(&kLayoutRows));
INSTANTIATE_TEST_SUITE_P(Options, ModelKeyRangesTest, ::testing::Values(&kOptionRows));

// Texts: a missing or empty value takes the default text.
TEST_F(ModelFileTest, TextKeysTakeTheirDefaultWhenMissingOrEmpty) {
    // OneDropVol is present but empty and gives "N/A", the same as HeadManufacturer, which is not
    // in the file. The default of OutputInterface is itself empty.
    const CGlobalParam& missing = Load({"OneDropVol="});
    EXPECT_EQ(missing.OutputInterface, "");
    EXPECT_EQ(missing.HeadManufacturer, "N/A");
    EXPECT_EQ(missing.OneDropVol, "N/A");
    EXPECT_EQ(missing.AutoDetectFilePrintPath, "C:\\");

    // Given texts are stored as written, with their inner space and the trailing slash of the
    // path.
    const CGlobalParam& given =
        Load({"OutputInterface=UV_PCIE_V3", "HeadManufacturer=Ricoh Gen5", "OneDropVol=7pl",
              "AutoDetectFilePrintPath=/srv/hot folder/"});
    EXPECT_EQ(given.OutputInterface, "UV_PCIE_V3");
    EXPECT_EQ(given.HeadManufacturer, "Ricoh Gen5");
    EXPECT_EQ(given.OneDropVol, "7pl");
    EXPECT_EQ(given.AutoDetectFilePrintPath, "/srv/hot folder/");
}

// Each key is read from the section its table names only.
TEST_F(ModelFileTest, KeysInTheOtherSectionAreNotSeen) {
    // The keys are deliberately put in the section they do not belong to. The planted values
    // differ from the defaults, 16 against 32 for OutputBitWidth and 5 against 0 for Speed, so a
    // loader that looked in both sections would be noticed.
    const CGlobalParam& store =
        Load({"PassList=1&2", "IfDumpDexData=1"}, {"Speed=5", "OutputBitWidth=16"});
    EXPECT_TRUE(store.PassList.empty());
    EXPECT_EQ(store.IfDumpDexData, 0);
    EXPECT_EQ(store.Speed, 0);
    EXPECT_EQ(store.OutputBitWidth, 32);
}

}  // namespace
