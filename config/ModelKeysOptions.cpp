// Machine options and accessories.
#include <string>

#include "config/CCfgFile.h"
#include "config/CGlobalParam.h"
#include "config/ModelKeyShorthand.h"
#include "config/ModelKeys.h"

namespace {

using namespace model_key_shorthand;

// The purge alternation is saved but never taken from the file: every load
// starts it at 0. Typed, it is a count as its flash twin (FlashAlternation)
// and takes the same range.
void ResetPurgeAlternation(CCfgFile&, const std::string&, const ParamKey&, CGlobalParam& store) {
    // The file, section and key parameters are left unnamed because nothing in them may affect the
    // result: a file holding 7 still loads as 0. The assignment is needed even so, since it also
    // clears a count left in the store by an earlier load. The field is named directly instead of
    // through key.member, so attaching this codec to another key would reset PurgeAlternation and
    // leave that key's own field unset.
    store.PurgeAlternation = 0;
}
// Only the reading slot is filled. The null second slot does not keep the value from being saved,
// so the key can be written to the file and still start at 0 on the next load. The codec is
// constexpr and lives at namespace scope so that the constexpr table below can refer to it.
constexpr ParamKeyCodec kPurgeAlternationCodec{ResetPurgeAlternation, nullptr};

// A row's numbers are minimum, maximum and default, and a fourth number splits the default in two:
// missing key first, value out of range second. FlashFrequency gives 0 when absent but 40 for -5;
// ZRNIfUseMargin gives 1 when absent but 0 for 7. Rows with minimum 1, such as TaskLoopCopiesNo,
// also default to 1, so 0 lies outside their range. Only the eight open and close delays and
// YRedDotPosForW admit negative values. A new row's default should lie within its own limits, as
// those here do. The one codec used ignores other fields, so no row sets another's limit.
constexpr ParamKey kOptionKeys[] = {
    // Flash spraying, purging and moisturizing.
    IntKey("AutoFlash", P, &G::AutoFlash, 0, 1, 0),
    IntKey("PowerOnFlash", P, &G::PowerOnFlash, 0, 1, 0),
    IntKey("FlashFrequency", P, &G::FlashFrequency, 0, 99999999, 0, 40),
    IntKey("FlashAlternation", P, &G::FlashAlternation, 0, 99999999, 0),
    IntKey("FlashIntensity", P, &G::FlashIntensity, 0, 9, 0),
    IntKey("PurgeFrequency", P, &G::PurgeFrequency, 1, 99, 1),
    IntKeyNoRange("PurgeAlternation", P, &G::PurgeAlternation)
        .Typed(0, 99999999)
        .WithCodec(kPurgeAlternationCodec),
    IntKey("PurgePosition", P, &G::PurgePosition, 0, 99999999, 0),
    IntKey("StayPosition", P, &G::StayPosition, 0, 9, 0),
    IntKey("AutoMoisturize", P, &G::AutoMoisturize, 0, 1, 0),
    IntKey("MoisturizeIfInstall", P, &G::MoisturizeIfInstall, 0, 1, 0),

    // UV lamps.
    IntKey("UVTimeSet", P, &G::UVTimeSet, 0, 128, 0),
    IntKey("UvLampType", P, &G::UvLampType, 0, 1, 0),
    IntKey("UVLampCtrl", P, &G::UVLampCtrl, 0, 1, 0),
    IntKey("UVVersion", P, &G::UVVersion, 0, 1, 0),
    IntKey("UvLampAutoClose", P, &G::UvLampAutoClose, 0, 1, 0),
    IntKey("UVLampDelayTime", P, &G::UVLampDelayTime, 0, 5, 0),
    IntKey("UVLeftPower", P, &G::UVLeftPower, 0, 999, 0),
    IntKey("UVRightPower", P, &G::UVRightPower, 0, 999, 0),
    IntKey("UVLedCtrlType", P, &G::UVLedCtrlType, 0, 9, 0),
    IntKey("UVLeftPower2", P, &G::UVLeftPower2, 0, 999, 0),
    IntKey("UVRightPower2", P, &G::UVRightPower2, 0, 999, 0),
    IntKey("UvLightDoor", P, &G::UvLightDoor, 0, 9, 0),
    IntKey("UvLightDoor2", P, &G::UvLightDoor2, 0, 9, 0),
    IntKey("UVLightDoorIntervalPass", P, &G::UVLightDoorIntervalPass, 1, 9, 1),
    RealKey("UVlampWidth", P, &G::UVlampWidth, 0.0, 10000.0, 0.0),
    RealKey("UVPlateWidth", P, &G::UVPlateWidth, 0.0, 10000.0, 0.0),
    RealKey("UVMarginLeft", P, &G::UVMarginLeft, 0.0, 10000.0, 0.0),
    RealKey("UVMarginRight", P, &G::UVMarginRight, 0.0, 10000.0, 0.0),
    IntKey("UVLampExtendDis", P, &G::UVLampExtendDis, 0, 1000, 0),
    IntKey("IfUseOldLightPara", P, &G::IfUseOldLightPara, 0, 1000, 1),
    IntKey("LeftFrontOpenDelay", P, &G::LeftFrontOpenDelay, -2000, 2000, 0),
    IntKey("LeftFrontCloseDelay", P, &G::LeftFrontCloseDelay, -2000, 2000, 0),
    IntKey("LeftRearOpenDelay", P, &G::LeftRearOpenDelay, -2000, 2000, 0),
    IntKey("LeftRearCloseDelay", P, &G::LeftRearCloseDelay, -2000, 2000, 0),
    IntKey("RightFrontOpenDelay", P, &G::RightFrontOpenDelay, -2000, 2000, 0),
    IntKey("RightFrontCloseDelay", P, &G::RightFrontCloseDelay, -2000, 2000, 0),
    IntKey("RightRearOpenDelay", P, &G::RightRearOpenDelay, -2000, 2000, 0),
    IntKey("RightRearCloseDelay", P, &G::RightRearCloseDelay, -2000, 2000, 0),
    IntKey("UVIfShowWarning", P, &G::UVIfShowWarning, 0, 1, 1),

    // Front beam.
    IntKey("HeightBetweenWheelAndFlat", P, &G::HeightBetweenWheelAndFlat, 0, 99999999, 0),
    IntKey("MediaPly", P, &G::MediaPly, 0, 99999999, 0),
    IntKey("IfAutoControl", P, &G::IfAutoControl, 0, 1, 0),
    IntKey("DisBetweenBeamAndMedia", P, &G::DisBetweenBeamAndMedia, 0, 99999999, 0),
    IntKey("DisBeforePrint", P, &G::DisBeforePrint, 0, 99999999, 0),
    RealKey("MmPerPulseBeam", P, &G::MmPerPulseBeam, 0.0, 99999999.0, 0.0).Fixed(10),

    // Carriage height.
    IntKey("CarriageIfInstall", P, &G::CarriageIfInstall, 0, 1, 0),
    RealKey("CarriageMmPerPulse", P, &G::CarriageMmPerPulse, 0.0, 99999999.0, 0.0).Fixed(10),
    RealKey("CarriageAutoUpDownDis", P, &G::CarriageAutoUpDownDis, 0.0, 99999999.0, 0.0),
    RealKey("CarriageRange", P, &G::CarriageRange, 0.0, 99999999.0, 0.0),
    RealKey("CarriageSetPos", P, &G::CarriageSetPos, 0.0, 99999999.0, 0.0),
    RealKey("CarriageMaintenPos", P, &G::CarriageMaintenPos, 0.0, 99999999.0, 0.0),
    RealKey("CarriageUp2MM", P, &G::CarriageUp2MM, 0.0, 100.0, 1.0),
    IntKey("CarriageAutoDetectHeight", P, &G::CarriageAutoDetectHeight, 0, 1, 0),

    // Roller-and-table unit.
    IntKey("RollerFlatIfInstall", P, &G::RollerFlatIfInstall, 0, 1, 0),
    IntKey("RollerFlatMode", P, &G::RollerFlatMode, 0, 1, 0),
    RealKey("RollerFlat_RollerYPos", P, &G::RollerFlat_RollerYPos, 0.0, 99999999.0, 0.0),
    RealKey("RollerFlat_FlatOriginPosX", P, &G::RollerFlat_FlatOriginPosX, 0.0, 99999999.0, 0.0),
    RealKey("RollerFlat_RollerOriginPosX", P, &G::RollerFlat_RollerOriginPosX, 0.0, 99999999.0,
            0.0),

    // Media tension.
    IntKey("TightenPaperIndex", P, &G::TightenPaperIndex, 0, 9999, 0),
    IntKey("TightenPaperCustomIndex", P, &G::TightenPaperCustomIndex, 0, 9999, 0),
    IntKey("TightenPaperLength", P, &G::TightenPaperLength, 0, 999, 0),
    IntKey("TightenPaperTorqueRear", P, &G::TightenPaperTorqueRear, 0, 999, 0),
    IntKey("TightenPaperTurnOnFansBfPrint", P, &G::TightenPaperTurnOnFansBfPrint, 0, 1, 0),

    // Bars and pinch rollers.
    RealKey("ZRNPosBarWidth", P, &G::ZRNPosBarWidth, 0.0, 9999.0, 0.0),
    RealKey("ZRNBeforePrintLength", P, &G::ZRNBeforePrintLength, 0.0, 9990.0, 0.0),
    RealKey("ZRNBeforePrintLengthRev", P, &G::ZRNBeforePrintLengthRev, 0.0, 9990.0, 0.0),
    RealKey("ZRNBeforePrintLengthDefault", P, &G::ZRNBeforePrintLengthDefault, 0.0, 9990.0, 0.0),
    RealKey("ZRNBeforePrintLengthRevDefault", P, &G::ZRNBeforePrintLengthRevDefault, 0.0, 9990.0,
            0.0),
    RealKey("ZRNFrontBeamDis", P, &G::ZRNFrontBeamDis, 0.0, 9999.0, 0.0),
    RealKey("ZRNMediaLength", P, &G::ZRNMediaLength, 0.0, 9999.0, 0.0),
    IntKey("ZRNFrontBeamIfUse", P, &G::ZRNFrontBeamIfUse, 0, 1, 0),
    IntKey("ZRNMediaDir", P, &G::ZRNMediaDir, 0, 1, 0),
    IntKey("ZRNMoveBeforePrintIfUse", P, &G::ZRNMoveBeforePrintIfUse, 0, 1, 0),
    IntKey("ZRNTaskLoopWaitSignal", P, &G::ZRNTaskLoopWaitSignal, 0, 1, 0),
    IntKey("ZRNTaskLoopDelayBetweenJobs", P, &G::ZRNTaskLoopDelayBetweenJobs, 0, 99999, 0),
    IntKey("ZRNAutoFrontBarBfPrint", P, &G::ZRNAutoFrontBarBfPrint, 0, 1, 1),
    IntKey("ZRNIfUsePositionBar", P, &G::ZRNIfUsePositionBar, 0, 1, 1),
    IntKey("ZRNAutoDownRearBarBfPrint", P, &G::ZRNAutoDownRearBarBfPrint, 0, 1, 0),
    IntKey("ZRNAutoFrontBarAfterPrint", P, &G::ZRNAutoFrontBarAfterPrint, 0, 1, 1),
    IntKey("ZRNIfUseMargin", P, &G::ZRNIfUseMargin, 0, 1, 1, 0),
    RealKey("ZRNMarginX", P, &G::ZRNMarginX, 0.0, 99999.0, 0.0),
    RealKey("ZRNMarginY", P, &G::ZRNMarginY, 0.0, 99999.0, 0.0),

    // Wiper and ink tray.
    IntKey("ScrapeBfPrint", P, &G::ScrapeBfPrint, 0, 1, 0),
    IntKey("ScrapeInPrint", P, &G::ScrapeInPrint, 0, 1, 0),
    IntKey("ScrapeAftPrint", P, &G::ScrapeAftPrint, 0, 1, 0),
    IntKey("GotoStayPositionAftScrape", P, &G::GotoStayPositionAftScrape, 0, 1, 0),
    IntKey("ScrapeInt", P, &G::ScrapeInt, 1, 10, 1),
    IntKey("ScrapePass", P, &G::ScrapePass, 0, 99999999, 0),
    IntKey("ScrapeInkPressSec", P, &G::ScrapeInkPressSec, 1, 100, 1),
    IntKey("SalverOrigin", P, &G::SalverOrigin, 0, 99999999, 0),
    IntKey("ScalerSpeed", P, &G::ScalerSpeed, 0, 100, 0),
    IntKey("SalverSpeed", P, &G::SalverSpeed, 0, 100, 0),

    // "Tolv" cleaning station.
    IntKey("TolvMediaType", P, &G::TolvMediaType, 0, 5, 0),
    IntKey("MediaTypeSwitchIfInstall", P, &G::MediaTypeSwitchIfInstall, 0, 1, 0),
    IntKey("TolvCleanIfInstall", P, &G::TolvCleanIfInstall, 0, 1, 0),
    IntKey("TolvCleanMode", P, &G::TolvCleanMode, 0, 9, 0),
    IntKey("TolvFlashFreqForIdle", P, &G::TolvFlashFreqForIdle, 0, 99999, 0),
    IntKey("TolvFlashFreqDuringPrinting", P, &G::TolvFlashFreqDuringPrinting, 0, 99999, 0),
    IntKey("TolvCleaningAtHome", P, &G::TolvCleaningAtHome, 0, 1, 0),
    IntKey("TolvCleaningBeforePrinting", P, &G::TolvCleaningBeforePrinting, 0, 1, 0),
    IntKey("TolvCleaningDuringPrinting", P, &G::TolvCleaningDuringPrinting, 0, 1, 0),
    IntKey("TolvCleaningDuringPrintingFreq", P, &G::TolvCleaningDuringPrintingFreq, 1, 99999, 1),
    IntKey("TolvCleaningDuringPrintingTimes", P, &G::TolvCleaningDuringPrintingTimes, 1, 99, 1),
    IntKey("TolvFlashDuringCleaning", P, &G::TolvFlashDuringCleaning, 0, 1, 0),
    IntKey("TolvCleaningAfterPrinting", P, &G::TolvCleaningAfterPrinting, 0, 1, 0),
    IntKey("TolvFlashJettingAtHome", P, &G::TolvFlashJettingAtHome, 0, 1, 0),
    IntKey("TolvFWCoverUp", P, &G::TolvFWCoverUp, 1, 99999, 1),
    IntKey("TolvFWFlushTimes", P, &G::TolvFWFlushTimes, 1, 999, 1),
    IntKey("TolvFWFlushTime", P, &G::TolvFWFlushTime, 1, 99999, 1),
    IntKey("TolvFWFlushDelay", P, &G::TolvFWFlushDelay, 1, 999999, 1),
    IntKey("TolvFWCoverDown", P, &G::TolvFWCoverDown, 1, 99999, 1),
    IntKey("TolvFWUpDelay", P, &G::TolvFWUpDelay, 1, 99999, 1),
    IntKey("TolvFWDownDelay", P, &G::TolvFWDownDelay, 1, 99999, 1),
    IntKey("TolvFWWipingTimes", P, &G::TolvFWWipingTimes, 1, 999, 1),
    IntKey("TolvFWSprayTimes", P, &G::TolvFWSprayTimes, 1, 999, 1),

    // "Seul" belt washer.
    IntKey("SeulBeltWasherOnTime", P, &G::SeulBeltWasherOnTime, 1, 999999, 1),
    IntKey("SeulBeltWasherOffTime", P, &G::SeulBeltWasherOffTime, 1, 999999, 1),

    // Double-sided printing.
    IntKey("DbPrtShiftLR", P, &G::DbPrtShiftLR, 0, 1000000, 0),
    IntKey("DbPrtShiftUpDown", P, &G::DbPrtShiftUpDown, 0, 1000000, 0),
    IntKey("DbPrtRotateLUp", P, &G::DbPrtRotateLUp, 0, 1000000, 0),
    IntKey("DbPrtRotateRUp", P, &G::DbPrtRotateRUp, 0, 1000000, 0),
    IntKey("DbPrtShiftLR_Real", P, &G::DbPrtShiftLR_Real, 0, 1000000, 0),
    IntKey("DbPrtShiftUpDown_Real", P, &G::DbPrtShiftUpDown_Real, 0, 1000000, 0),
    IntKey("DbPrtRotateLUp_Real", P, &G::DbPrtRotateLUp_Real, 0, 1000000, 0),
    IntKey("DbPrtRotateRUp_Real", P, &G::DbPrtRotateRUp_Real, 0, 1000000, 0),
    IntKey("DBPrtMPHeight", P, &G::DBPrtMPHeight, 0, 1000000, 0),
    IntKey("DBPrtMPSideExtend", P, &G::DBPrtMPSideExtend, 0, 1000000, 0),
    IntKey("DBPrtMPCount", P, &G::DBPrtMPCount, 0, 1000000, 0),
    IntKey("DBPrtLoadAfterCreat", P, &G::DBPrtLoadAfterCreat, 0, 1, 0),

    // Curved glass.
    IntKey("ArcSupport", P, &G::ArcSupport, 0, 1, 0),
    IntKey("ArcIfInArcPrintMode", P, &G::ArcIfInArcPrintMode, 0, 1, 0),
    RealKey("ArcLength", P, &G::ArcLength, 0.0, 99999999.0, 0.0),
    RealKey("ArcWidth", P, &G::ArcWidth, 0.0, 99999999.0, 0.0),
    RealKey("ArcRadius", P, &G::ArcRadius, 0.0, 99999999.0, 0.0),
    IntKey("ArcCopies", P, &G::ArcCopies, 0, 100, 0),
    RealKey("ArcOverFlowX", P, &G::ArcOverFlowX, 0.0, 99999999.0, 0.0),
    RealKey("ArcOverFlowY", P, &G::ArcOverFlowY, 0.0, 99999999.0, 0.0),
    RealKey("ArcStartPosY", P, &G::ArcStartPosY, 0.0, 99999999.0, 0.0),
    RealKey("ArcAnglePerPulse", P, &G::ArcAnglePerPulse, 0.0, 99999999.0, 0.0),
    RealKey("ArcBeamInitPos", P, &G::ArcBeamInitPos, 0.0, 99999999.0, 0.0),
    RealKey("ArcYBalancePos", P, &G::ArcYBalancePos, 0.0, 99999999.0, 0.0),
    IntKey("ArcSBalancePulse", P, &G::ArcSBalancePulse, 0, 99999999, 0),
    RealKey("ArcBedToGlassK", P, &G::ArcBedToGlassK, 0.0, 99999999.0, 0.0),

    // Several print origins.
    IntKey("MultiOriginIfSupport", P, &G::MultiOriginIfSupport, 0, 1, 0),
    IntKey("MultioriginIfInUse", P, &G::MultioriginIfInUse, 0, 1, 0),
    IntKey("MultiOriginIndex", P, &G::MultiOriginIndex, 0, 9, 0),
    IntKey("OriginPosX02", P, &G::OriginPosX02, 0, 99999999, 0),
    IntKey("OriginPosY02", P, &G::OriginPosY02, 0, 99999999, 0),
    RealKey("OriginPosZ02", P, &G::OriginPosZ02, 0.0, 99999999.0, 0.0),
    IntKey("MultiOriginYStayPos", P, &G::MultiOriginYStayPos, 0, 99999999, 0),
    IntKey("MultiOriginBackPrintStyle", P, &G::MultiOriginBackPrintStyle, 0, 9, 0),

    // Loop printing.
    IntKey("TaskLoopIfInUse", P, &G::TaskLoopIfInUse, 0, 1, 0),
    IntKey("TaskLoopMode", P, &G::TaskLoopMode, 0, 9, 0),
    IntKey("TaskLoopCopiesNo", P, &G::TaskLoopCopiesNo, 1, 99999999, 1),
    IntKey("TaskLoopAutoFlash", P, &G::TaskLoopAutoFlash, 0, 1, 0),
    IntKey("TaskLoopAutoFeedingTakeoff", P, &G::TaskLoopAutoFeedingTakeoff, 0, 1, 0),

    // Hot-folder printing.
    IntKey("AutoDetectFilePrintIfUse", P, &G::AutoDetectFilePrintIfUse, 0, 1, 0),
    IntKey("AutoDetectFileJustOpen", P, &G::AutoDetectFileJustOpen, 0, 1, 0),
    IntKey("AutoDetectFileOrderByTime", P, &G::AutoDetectFileOrderByTime, 0, 1, 0),
    IntKey("AutoDetectKeepFileWhenCancel", P, &G::AutoDetectKeepFileWhenCancel, 0, 1, 0),
    TextKey("AutoDetectFilePrintPath", P, &G::AutoDetectFilePrintPath, "C:\\"),

    // Red dot and locating pins.
    IntKey("IfUseRedDot", P, &G::IfUseRedDot, 0, 1, 0),
    IntKey("XRedDotPos", P, &G::XRedDotPos, 0, 99999999, 0),
    IntKey("YRedDotPos", P, &G::YRedDotPos, 0, 99999999, 0),
    IntKey("YRedDotPosForW", P, &G::YRedDotPosForW, -1000, 1000, 0),
    IntKey("IfUseLocatPins", P, &G::IfUseLocatPins, 0, 1, 0),
    RealKey("XLocatPins", P, &G::XLocatPins, 0.0, 99999999.0, 0.0),
    RealKey("YLocatPins", P, &G::YLocatPins, 0.0, 99999999.0, 0.0),

    // Alarm switches and ink checks.
    IntKey("AlarmFeedingMediaSW", P, &G::AlarmFeedingMediaSW, 0, 1, 0),
    IntKey("AlarmWasteTankSensorSW", P, &G::AlarmWasteTankSensorSW, 0, 1, 0),
    IntKey("AlarmDoorSW", P, &G::AlarmDoorSW, 0, 1, 0),
    IntKey("AlarmXSafetyGratingGSW", P, &G::AlarmXSafetyGratingGSW, 0, 1, 0),
    IntKey("bCheckALL", P, &G::bCheckALL, 0, 1, 0),
    IntKey("bCheckK", P, &G::bCheckK, 0, 1, 0),
    IntKey("bCheckC", P, &G::bCheckC, 0, 1, 0),
    IntKey("bCheckM", P, &G::bCheckM, 0, 1, 0),
    IntKey("bCheckY", P, &G::bCheckY, 0, 1, 0),
    IntKey("bCheckLC", P, &G::bCheckLC, 0, 1, 0),
    IntKey("bCheckLM", P, &G::bCheckLM, 0, 1, 0),
    IntKey("IfQueryMainTankInkLevel", P, &G::IfQueryMainTankInkLevel, 0, 1, 0),
    IntKey("IfQuerySystemAlarm", P, &G::IfQuerySystemAlarm, 0, 1, 0),
    IntKey("lackInkStopPrint", P, &G::lackInkStopPrint, 0, 1, 0),

    // Blank jumps and ink test.
    IntKey("BlankJumpMode", P, &G::BlankJumpMode, 0, 9, 0),
    IntKey("BlankJumpPause", P, &G::BlankJumpPause, 0, 1, 0),
    IntKey("InkTestIfUse", P, &G::InkTestIfUse, 0, 1, 0),
    IntKey("InkTestBlankPass", P, &G::InkTestBlankPass, 1, 999999, 1),
    IntKey("InkTestStepLength", P, &G::InkTestStepLength, 0, 999999, 0),

    // Ink level lists.
    ListKey("InkLevelValidList", L, &G::InkLevelValidList),
    ListKey("InkLevelBitList", L, &G::InkLevelBitList),
};

}  // namespace

// The caller gets a view of the static array, not a copy, so nothing has to be freed and the rows
// cannot be altered through it. The length is taken from the array itself, so a row added to the
// table is included without a count to update. The table is a compile-time constant, which means
// this can be called at any point, even while other static objects are still being set up.
std::span<const ParamKey> model_keys::OptionKeys() { return kOptionKeys; }
