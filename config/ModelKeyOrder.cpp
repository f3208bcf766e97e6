/*
 * Holds, as constant tables, the sequence in which the printer model file's keys are loaded and
 * saved, and hands the tables out as spans. A loader takes one run at a time from LoadRunKeys and
 * can compute values in between; a saver walks a step list and acts on each step's kind. Some keys
 * rest on earlier ones: a limit, an index or a condition has to be in the store before the key
 * that uses it is read, and a store fix has to run before the keys it changes are written. The
 * names are plain strings, so a misspelt one still compiles.
 */
#include "config/ModelKeyOrder.h"

#include "config/CGlobalParam.h"

namespace model_keys {

namespace {

// ---- loading -------------------------------------------------------------------

constexpr const char* kPrintModeLists[] = {
    "ResolutionList", "TotalSpeedList", "TotalSpeedListFor2Bits", "SpeedDisplayList",
    "ToTalPassList", "PrintTypeDisplayList", "PrintTypeParamList", "HoriPrintResolutionList",
    "PassList", "DirectionList", "StripPosList", "StripWidthList", "OriginPrintStyleList",
    "InkLevelValidList", "InkLevelBitList", "TestDexDataList", "IfDumpDexData", "IfAutoIncData",
    // Indexes ResolutionList and sets ResolutionX and ResolutionY.
    "Resolution"};

// HeadHoleNo stands before PreBlankHoleNo and PostBlankHoleNo because it bounds them; the other
// way round they would be held against the head size from before this load. PrintTypeID needs the
// print-mode lists, so this run has to follow PrintModeLists. PrintVer leads the run and is known
// by the time the jet voltage run, which depends on it, is due.
constexpr const char* kScalarsToUvVersion[] = {
    // Board and communication.
    "PrintVer", "OutputInterface", "OutputBitWidth", "OutputCardNum", "MoveCardNum",
    "UsbChannelsMode", "Intercommunication", "CommandTimeout", "DataTimeoutUnbidi",
    "DataTimeoutBidi",
    // Current print mode.
    "Speed", "PassID", "Direction", "ForcePrintYDir", "BitsPerPixel", "SpeedY", "SpeedS",
    // Flash and purge (PurgeAlternation starts at 0).
    "AutoFlash", "PowerOnFlash", "FlashFrequency", "FlashAlternation", "FlashIntensity",
    "PurgeFrequency", "PurgeAlternation", "PurgePosition", "StayPosition", "AutoMoisturize",
    "MoisturizeIfInstall",
    // Head counts; the blank nozzles are bounded by HeadHoleNo.
    "GroupNo", "ColorNo", "HeadHoleNo", "PreBlankHoleNo", "PostBlankHoleNo",
    // Lowered to the last print mode.
    "PrintTypeID",
    // Resolutions and heads.
    "PrinterResolution", "RealPrinterResolution", "CaliResolutionX", "CaliResolutionY", "RasterRes",
    "RicohInternalShift", "IfTempCtrl",
    // UV lamps up to the controller version.
    "UVTimeSet", "UvLampType", "UVLampCtrl", "UVVersion"};

// PassCoverNum has to stay behind IfPrintWhite and PassCoverNumForColor, since its reader takes
// both from the store. Moved ahead of them, it would be decided by the white switch and the
// colour's pass covering of whatever was in the store before.
constexpr const char* kScalarsToHotFolder[] = {
    // UV lamps.
    "UvLampAutoClose", "UVLampDelayTime", "UVLeftPower", "UVRightPower", "UVLedCtrlType",
    "UVLeftPower2", "UVRightPower2", "UvLightDoor", "UvLightDoor2", "UVLightDoorIntervalPass",
    "UVlampWidth", "UVPlateWidth", "UVMarginLeft", "UVMarginRight", "UVLampExtendDis",
    "IfUseOldLightPara", "LeftFrontOpenDelay", "LeftFrontCloseDelay", "LeftRearOpenDelay",
    "LeftRearCloseDelay", "RightFrontOpenDelay", "RightFrontCloseDelay", "RightRearOpenDelay",
    "RightRearCloseDelay", "UVIfShowWarning",
    // Motion.
    "HandSpeedX", "FastSpeedX", "HandSpeedY", "FastSpeedY", "MaxAccDist", "DelayXBeforePrint",
    "LongPressTime", "ShortPressTime",
    // Origin (OriginPos follows later, by its style).
    "Origin", "OriginX", "OriginY", "OriginPrintStyle", "OriginPosY", "OriginPosShiftX",
    "OriginPosShiftY", "MaxOrigin", "HeadToSensorDist", "SensorToUvDist", "MediaSensorToUvDist",
    "StepBfPrint", "OriginZ", "OriginPosZ",
    // Media.
    "MediaLimit", "NumOfPaper", "MediaWidth", "MediaPos", "MediaLength", "MaxPrintWidth",
    "MaxVerticalLength", "Strip", "StripPos", "StripWidth", "StripTrueWidth", "StripThickness",
    "IfEdge", "AutoEdgeBeforePrint", "EdgeRefuseWidth", "OverWidthPrintStyle", "IfSlope",
    "SlopeRefuseWidth", "SlopeLength",
    // Job layout.
    "TaskGap", "TaskGapHori", "MaxScanLines", "IgnoreBlank", "IfTypeset", "TypesetStyle",
    "CustomRigthMargin", "AdjustLeft", "AdjustRight", "AdjustLeft2", "AdjustRight2", "AdjustLeft3",
    "AdjustRight3", "AdjustLeft4", "AdjustRight4", "AdjustLeft5", "AdjustRight5", "AdjustLeft6",
    "AdjustRight6", "IfSpacePrint", "SpaceBeforePic", "SpaceAfterPic", "ExtraPassAfterPrint",
    "ExtraPassForColor", "GlassSixColor", "CombineJobType", "ReverseYOffset",
    // White.
    "WhiteColorNo", "IfPrintWhite", "WhiteInkThickness", "WhiteHeadVerPos", "WhiteHeadNoDummy",
    "WhiteHeadPrintStyle", "WhiteHeadDataSource", "ForbidHolesNum", "NumOfWhiteInUse",
    "WhiteSuperColor", "WhiteRevPrintStytle", "WhiteShrinkLeft", "WhiteShrinkRight",
    // Oil channel.
    "IfHasOil", "IfPrintOil", "OilColorNo", "OilPrintMode", "OilInkThickness", "OilInkPrintMode",
    "OilHeadHoleNo", "OilGroupNo", "OilHeadResY",
    // Masks and pass covering (PassCoverNum is read only while white is printed).
    "Mask2TimesThickness", "Mask4TimesThickness", "Mask2WValue", "Mask2WTimesThickness",
    "Mask4WValue", "Mask4WTimesThickness", "IfUsePassCoverForWhite", "PassCoverNumForColor",
    "PassCoverNumForWhite", "PassCoverNum", "ImproveMaskRev", "SolidColorMode",
    // Front beam.
    "HeightBetweenWheelAndFlat", "MediaPly", "IfAutoControl", "DisBetweenBeamAndMedia",
    "DisBeforePrint", "MmPerPulseBeam",
    // Carriage height.
    "CarriageIfInstall", "CarriageMmPerPulse", "CarriageAutoUpDownDis", "CarriageRange",
    "CarriageSetPos", "CarriageMaintenPos", "CarriageUp2MM", "CarriageAutoDetectHeight",
    // Roller-and-table unit.
    "RollerFlatIfInstall", "RollerFlatMode", "RollerFlat_RollerYPos", "RollerFlat_FlatOriginPosX",
    "RollerFlat_RollerOriginPosX",
    // Media tension.
    "TightenPaperIndex", "TightenPaperCustomIndex", "TightenPaperLength", "TightenPaperTorqueRear",
    "TightenPaperTurnOnFansBfPrint",
    // Bars and pinch rollers.
    "ZRNPosBarWidth", "ZRNBeforePrintLength", "ZRNBeforePrintLengthRev",
    "ZRNBeforePrintLengthDefault", "ZRNBeforePrintLengthRevDefault", "ZRNFrontBeamDis",
    "ZRNMediaLength", "ZRNFrontBeamIfUse", "ZRNMediaDir", "ZRNMoveBeforePrintIfUse",
    "ZRNTaskLoopWaitSignal", "ZRNTaskLoopDelayBetweenJobs", "ZRNAutoFrontBarBfPrint",
    "ZRNIfUsePositionBar", "ZRNAutoDownRearBarBfPrint", "ZRNAutoFrontBarAfterPrint",
    "ZRNIfUseMargin", "ZRNMarginX", "ZRNMarginY",
    // Wiper and ink tray.
    "ScrapeBfPrint", "ScrapeInPrint", "ScrapeAftPrint", "GotoStayPositionAftScrape", "ScrapeInt",
    "ScrapePass", "ScrapeInkPressSec", "SalverOrigin", "ScalerSpeed", "SalverSpeed",
    // Cleaning station and belt washer.
    "TolvMediaType", "MediaTypeSwitchIfInstall", "TolvCleanIfInstall", "TolvCleanMode",
    "TolvFlashFreqForIdle", "TolvFlashFreqDuringPrinting", "TolvCleaningAtHome",
    "TolvCleaningBeforePrinting", "TolvCleaningDuringPrinting", "TolvCleaningDuringPrintingFreq",
    "TolvCleaningDuringPrintingTimes", "TolvFlashDuringCleaning", "TolvCleaningAfterPrinting",
    "TolvFlashJettingAtHome", "TolvFWCoverUp", "TolvFWFlushTimes", "TolvFWFlushTime",
    "TolvFWFlushDelay", "TolvFWCoverDown", "TolvFWUpDelay", "TolvFWDownDelay", "TolvFWWipingTimes",
    "TolvFWSprayTimes", "SeulBeltWasherOnTime", "SeulBeltWasherOffTime",
    // Double-sided printing.
    "DbPrtShiftLR", "DbPrtShiftUpDown", "DbPrtRotateLUp", "DbPrtRotateRUp", "DbPrtShiftLR_Real",
    "DbPrtShiftUpDown_Real", "DbPrtRotateLUp_Real", "DbPrtRotateRUp_Real", "DBPrtMPHeight",
    "DBPrtMPSideExtend", "DBPrtMPCount", "DBPrtLoadAfterCreat",
    // Curved glass.
    "ArcSupport", "ArcIfInArcPrintMode", "ArcLength", "ArcWidth", "ArcRadius", "ArcCopies",
    "ArcOverFlowX", "ArcOverFlowY", "ArcStartPosY", "ArcAnglePerPulse", "ArcBeamInitPos",
    "ArcYBalancePos", "ArcSBalancePulse", "ArcBedToGlassK",
    // Print origins, loop printing, hot folder.
    "MultiOriginIfSupport", "MultioriginIfInUse", "MultiOriginIndex", "OriginPosX02",
    "OriginPosY02", "OriginPosZ02", "MultiOriginYStayPos", "MultiOriginBackPrintStyle",
    "TaskLoopIfInUse", "TaskLoopMode", "TaskLoopCopiesNo", "TaskLoopAutoFlash",
    "TaskLoopAutoFeedingTakeoff", "AutoDetectFilePrintIfUse", "AutoDetectFileJustOpen",
    "AutoDetectFileOrderByTime", "AutoDetectKeepFileWhenCancel", "AutoDetectFilePrintPath"};

// The bound of AdjustHoleNo is a product of two keys from the first scalar run, so this run cannot
// go before that one: HeadHoleNo 512 and GroupNo 2 give a bound of 1024. The three head and series
// texts are read here but have no save step; see kNeverSaved.
constexpr const char* kScalarsToRowModes[] = {
    // Red dot and locating pins.
    "IfUseRedDot", "XRedDotPos", "YRedDotPos", "YRedDotPosForW", "IfUseLocatPins", "XLocatPins",
    "YLocatPins",
    // Alarm switches and ink checks.
    "AlarmFeedingMediaSW", "AlarmWasteTankSensorSW", "AlarmDoorSW", "AlarmXSafetyGratingGSW",
    "bCheckALL", "bCheckK", "bCheckC", "bCheckM", "bCheckY", "bCheckLC", "bCheckLM",
    "IfQueryMainTankInkLevel", "IfQuerySystemAlarm", "lackInkStopPrint",
    // Blank jumps and ink test.
    "BlankJumpMode", "BlankJumpPause", "InkTestIfUse", "InkTestBlankPass", "InkTestStepLength",
    // Head and series texts ("N/A" or the model's name when empty).
    "HeadManufacturer", "PrinterSeries", "OneDropVol",
    // Bounded by HeadHoleNo x GroupNo.
    "AdjustHoleNo", "AdjustHoleMode",
    // Head row modes.
    "PrintHeadRowCWCMode", "CWCModeStyle", "PrintHeadRowWCVMode"};

// A run of one key is still an array, so that LoadRunKeys can return each run as the same span
// type. The printer save writes this key between two blocks.
constexpr const char* kTemperature[] = {"Temperature"};

// The five are read or left out together, because the loader skips a whole run and not single
// keys. A key that has to be read for each PrintVer therefore belongs in another run.
constexpr const char* kJetVoltages[] = {"MinJetVoltageVal", "MaxJetVoltageVal", "Voltage",
                                        "VoltageLowA", "VoltageLowB"};

// Kept apart from kJetVoltages so that the PrintVer condition of that run does not reach it. It is
// saved by the list steps, not with the voltages.
constexpr const char* kVoltageChannels[] = {"VoltBit"};

// Two saves share this run: the four MmPerPulse keys are hardware steps, while the move lengths
// and XMotorMoveDir are printer steps. After a change to both halves, both saves are needed to
// bring the file up to date.
constexpr const char* kMotorScales[] = {"MmPerPulseX",  "MmPerPulseY",      "MmPerPulseZ",
                                        "MmPerPulseS",  "XMotorMoveLength", "YMotorMoveLength",
                                        "XMotorMoveDir"};

// The printer save writes these in two places, the three directions among the early options and
// the eight compensations near its end, so the order here says nothing about their order in a
// save.
constexpr const char* kMotorCompensation[] = {
    "YMotorAutoMoveDir",     "YMotorHandMoveDir",   "UMotorHandMoveDir",    "XCompensationLeft",
    "XCompensationRight",    "YCompensationFront",  "YCompensationBehind",  "ZBeamCompensationUp",
    "ZBeamCompensationDown", "ZCarrCompensationUp", "ZCarrCompensationDown"};

// OriginPos has a table entry and a save step but stands in no run above. It is named here to
// account for that gap; adding it to a run as well would read it twice.
constexpr const char* kReadByDerivedSteps[] = {"OriginPos"};

// The runs above read these keys, but none of the three step lists names them. A value changed in
// the store therefore does not reach the file through those steps, and the next load brings the
// file's value back. A key that is given a save step has to leave this list, or the two contradict
// each other.
constexpr const char* kNeverSaved[] = {
    "SpeedDisplayList",     "DirectionList",      "StripPosList",
    "OriginPrintStyleList", "PurgePosition",      "HeightBetweenWheelAndFlat",
    "HeadManufacturer",     "PrinterSeries",      "OneDropVol",
    "DbPrtShiftLR",         "DbPrtShiftUpDown",   "DbPrtRotateLUp",
    "DbPrtRotateRUp",       "DbPrtShiftLR_Real",  "DbPrtShiftUpDown_Real",
    "DbPrtRotateLUp_Real",  "DbPrtRotateRUp_Real"};

// ---- saving --------------------------------------------------------------------

using K = SaveStep::Kind;

// Keeps only the pointer, so the name has to be a literal or live as long as the table. As the
// helpers are constexpr, the step lists are built at compile time and are ready before any global
// object's constructor runs.
constexpr SaveStep Key(const char* name) { return SaveStep{K::ModelKey, name}; }
// Here name finds the entry in the key tables and saveAs is the text that goes into the file.
constexpr SaveStep KeyAs(const char* name, const char* saveAs) {
    return SaveStep{K::ModelKey, name, saveAs};
}
// Fills the same fields as Key; the kind alone sends the saver to the calibration block instead of
// the model tables.
constexpr SaveStep CaliKey(const char* name) { return SaveStep{K::HeadCaliKey, name}; }
// One step that writes several keys. Its name and saveAs stay null, so code that walks a list has
// to test the kind before it touches the name.
constexpr SaveStep Block(void (CGlobalParam::*block)(CCfgFile&, const std::string&)) {
    return SaveStep{K::HeadCaliBlock, nullptr, nullptr, block};
}
// The fix takes the store by non-const reference, so a save whose list holds one cannot work on a
// const store. The fields are filled by position: a new SaveStep field put ahead of fix would
// shift this initialiser and the one in Block.
constexpr SaveStep Fix(void (*fix)(CGlobalParam&)) {
    return SaveStep{K::StoreFix, nullptr, nullptr, nullptr, fix};
}

// The origin of the roller or the table, whichever is in use, follows the
// origin being saved, so that file and store agree on it.
void OriginToRollerFlat(CGlobalParam& store) {
    // Without the unit both of its origins keep their values, whatever OriginPos is.
    if (store.RollerFlatIfInstall != 1) return;
    // Mode 1 means the roller and any other value the table. With OriginPos 120 and mode 1,
    // RollerFlat_RollerOriginPosX becomes 120 and the table's origin is left alone; with mode 0 it
    // is the other way round.
    if (store.RollerFlatMode == 1) {
        store.RollerFlat_RollerOriginPosX = store.OriginPos;
    } else {
        store.RollerFlat_FlatOriginPosX = store.OriginPos;
    }
}

// White is never printed by a machine without white channels.
void NoWhiteWithoutWhiteChannels(CGlobalParam& store) {
    // Changes the store itself, so the switch stays off after the save too. The later PassCoverNum
    // step depends on it: WhiteColorNo 0, IfPrintWhite 1, PassCoverNumForColor 2 and PassCoverNum
    // 4 put IfPrintWhite 0 and PassCoverNum 2 into the file. With white channels present the
    // switch is left as it was set.
    if (store.WhiteColorNo == 0) store.IfPrintWhite = 0;
}

// The numbers in the comments count written keys from 1: 54 keys stand before mark 55. A fix is
// not counted (the 37 keys after the one at 117 lead to 154), and a block counts with all its keys
// (303 to 320 makes 17). Each fix has to stay ahead of the keys it touches: OriginToRollerFlat
// before the two roller-and-table origins further down, NoWhiteWithoutWhiteChannels before
// IfPrintWhite and PassCoverNum. Placed later, it would leave the old value in the file and the
// new one in the store.
constexpr SaveStep kPrinterSaveSteps[] = {
    Key("Mask2TimesThickness"), Key("Mask4TimesThickness"), Key("Mask2WValue"),
    Key("Mask2WTimesThickness"), Key("Mask4WValue"), Key("Mask4WTimesThickness"), Key("Resolution"),
    Key("Speed"), Key("SpeedY"), Key("SpeedS"), Key("HandSpeedX"), Key("FastSpeedX"),
    Key("HandSpeedY"), Key("FastSpeedY"), Key("PassID"), Key("Direction"), Key("FlashFrequency"),
    Key("FlashAlternation"), Key("FlashIntensity"), Key("PurgeFrequency"), Key("PurgeAlternation"),
    Key("Origin"), Key("Strip"), Key("AutoFlash"), Key("PowerOnFlash"), Key("StripPos"),
    Key("TaskGap"), Key("TaskGapHori"), Key("MaxScanLines"), Key("LongPressTime"),
    Key("ShortPressTime"), Key("IgnoreBlank"), Key("OriginPrintStyle"), Key("bCheckALL"),
    Key("bCheckK"), Key("bCheckC"), Key("bCheckM"), Key("bCheckY"), Key("bCheckLC"),
    Key("bCheckLM"), Key("IfQueryMainTankInkLevel"), Key("IfQuerySystemAlarm"),
    Key("YMotorAutoMoveDir"), Key("YMotorHandMoveDir"), Key("UMotorHandMoveDir"),
    Key("ExtraPassAfterPrint"), Key("ExtraPassForColor"), Key("GlassSixColor"), Key("StayPosition"),
    Key("AutoMoisturize"), Key("MultiOriginIfSupport"), Key("MultioriginIfInUse"),
    Key("MultiOriginIndex"), Key("OriginZ"),
    // 55
    Key("OriginPosZ"), Key("OriginPosX02"), Key("OriginPosY02"), Key("OriginPosZ02"),
    Key("MultiOriginYStayPos"), Key("MultiOriginBackPrintStyle"), Key("TaskLoopIfInUse"),
    Key("TaskLoopMode"), Key("TaskLoopCopiesNo"), Key("TaskLoopAutoFlash"),
    Key("TaskLoopAutoFeedingTakeoff"), Key("ForcePrintYDir"), Key("AutoDetectFilePrintIfUse"),
    Key("AutoDetectFileOrderByTime"), Key("AutoDetectKeepFileWhenCancel"),
    // 70
    Key("AutoDetectFilePrintPath"), Key("AutoDetectFileJustOpen"), Key("TightenPaperIndex"),
    Key("TightenPaperCustomIndex"), Key("TightenPaperLength"), Key("TightenPaperTorqueRear"),
    Key("TightenPaperTurnOnFansBfPrint"), Key("ZRNPosBarWidth"), Key("ZRNBeforePrintLength"),
    Key("ZRNBeforePrintLengthRev"), Key("ZRNBeforePrintLengthDefault"),
    Key("ZRNBeforePrintLengthRevDefault"), Key("ZRNFrontBeamDis"), Key("ZRNMediaLength"),
    Key("ZRNFrontBeamIfUse"), Key("ZRNMediaDir"), Key("ZRNMoveBeforePrintIfUse"),
    Key("ZRNTaskLoopWaitSignal"), Key("ZRNTaskLoopDelayBetweenJobs"), Key("ZRNAutoFrontBarBfPrint"),
    Key("ZRNIfUsePositionBar"), Key("ZRNAutoDownRearBarBfPrint"), Key("ZRNAutoFrontBarAfterPrint"),
    Key("ZRNIfUseMargin"), Key("ZRNMarginX"), Key("ZRNMarginY"),
    // 96
    CaliKey("CaliFileCurIndex"), Key("ReverseYOffset"), CaliKey("FeatherBoostMode"),
    CaliKey("AjustForMmPerPulseY"), Key("SolidColorMode"), Key("RicohInternalShift"),
    Key("CombineJobType"), Key("StripThickness"), Key("AlarmFeedingMediaSW"),
    Key("AlarmWasteTankSensorSW"), Key("AlarmDoorSW"), Key("AlarmXSafetyGratingGSW"),
    Key("BlankJumpMode"), Key("BlankJumpPause"), CaliKey("XbdFeatherMode"), Key("lackInkStopPrint"),
    Key("NumOfPaper"), Key("MediaPos"), Key("MediaWidth"), Key("MediaLength"), Key("MediaLimit"),
    // 117
    Fix(OriginToRollerFlat), Key("OriginPos"), Key("StripTrueWidth"), Key("StripWidth"),
    Key("PrintTypeID"), Key("WhiteColorNo"), Key("IfEdge"), Key("AutoEdgeBeforePrint"),
    Key("IfSlope"), Key("IfTypeset"), Key("EdgeRefuseWidth"), Key("OverWidthPrintStyle"),
    Key("SlopeRefuseWidth"), Key("SlopeLength"), Key("TypesetStyle"), Key("CustomRigthMargin"),
    Key("AdjustLeft"), Key("AdjustRight"), Key("AdjustLeft2"), Key("AdjustRight2"),
    Key("AdjustLeft3"), Key("AdjustRight3"), Key("AdjustLeft4"), Key("AdjustRight4"),
    Key("AdjustLeft5"), Key("AdjustRight5"), Key("AdjustLeft6"), Key("AdjustRight6"),
    Key("OriginX"), Key("OriginY"), Key("OriginPosY"), Key("OriginPosShiftX"),
    Key("OriginPosShiftY"), Key("StepBfPrint"), Key("MediaPly"), Key("IfAutoControl"),
    Key("DisBetweenBeamAndMedia"), Key("DisBeforePrint"),
    // 154
    Fix(NoWhiteWithoutWhiteChannels), Key("IfPrintWhite"), Key("WhiteInkThickness"),
    Key("WhiteHeadVerPos"), Key("WhiteHeadNoDummy"), Key("WhiteHeadPrintStyle"),
    Key("WhiteHeadDataSource"), Key("ForbidHolesNum"), Key("NumOfWhiteInUse"),
    Key("WhiteSuperColor"), Key("WhiteRevPrintStytle"), Key("WhiteShrinkLeft"),
    Key("WhiteShrinkRight"), Key("IfUsePassCoverForWhite"), Key("PassCoverNumForColor"),
    Key("PassCoverNumForWhite"), Key("PassCoverNum"),
    // 170
    Key("DelayXBeforePrint"), Key("IfSpacePrint"), Key("SpaceBeforePic"), Key("SpaceAfterPic"),
    Key("IfUseRedDot"), Key("XRedDotPos"), Key("YRedDotPos"), Key("YRedDotPosForW"),
    Key("IfUseLocatPins"), Key("XLocatPins"), Key("YLocatPins"),
    // 181
    Key("ScrapeBfPrint"), Key("ScrapeInPrint"), Key("ScrapeAftPrint"),
    Key("GotoStayPositionAftScrape"), Key("ScrapeInt"), Key("ScrapePass"), Key("ScrapeInkPressSec"),
    Key("SalverOrigin"), Key("ScalerSpeed"), Key("SalverSpeed"), Key("TolvMediaType"),
    Key("MediaTypeSwitchIfInstall"), Key("TolvCleanIfInstall"), Key("TolvCleanMode"),
    Key("TolvFlashFreqForIdle"), Key("TolvFlashFreqDuringPrinting"), Key("TolvCleaningAtHome"),
    Key("TolvCleaningBeforePrinting"), Key("TolvCleaningDuringPrinting"),
    Key("TolvCleaningDuringPrintingFreq"), Key("TolvCleaningDuringPrintingTimes"),
    Key("TolvFlashDuringCleaning"), Key("TolvCleaningAfterPrinting"), Key("TolvFlashJettingAtHome"),
    Key("TolvFWCoverUp"), Key("TolvFWFlushTimes"), Key("TolvFWFlushTime"), Key("TolvFWFlushDelay"),
    Key("TolvFWCoverDown"), Key("TolvFWDownDelay"), Key("TolvFWUpDelay"), Key("TolvFWWipingTimes"),
    Key("TolvFWSprayTimes"), Key("SeulBeltWasherOnTime"), Key("SeulBeltWasherOffTime"),
    Key("DBPrtMPHeight"), Key("DBPrtMPSideExtend"), Key("DBPrtMPCount"), Key("DBPrtLoadAfterCreat"),
    Key("ArcSupport"), Key("ArcIfInArcPrintMode"),
    // 222
    Key("ArcLength"), Key("ArcWidth"), Key("ArcRadius"), Key("ArcOverFlowX"), Key("ArcOverFlowY"),
    Key("ArcStartPosY"), Key("ArcAnglePerPulse"), Key("ArcCopies"), Key("ArcBeamInitPos"),
    Key("ArcYBalancePos"), Key("ArcSBalancePulse"), Key("ArcBedToGlassK"), Key("AdjustHoleNo"),
    Key("AdjustHoleMode"), Key("CarriageIfInstall"), Key("CarriageMmPerPulse"),
    Key("CarriageAutoUpDownDis"), Key("CarriageRange"), Key("CarriageSetPos"),
    Key("CarriageMaintenPos"), Key("CarriageUp2MM"), Key("CarriageAutoDetectHeight"),
    Key("RollerFlatIfInstall"), Key("RollerFlatMode"), Key("RollerFlat_RollerYPos"),
    Key("RollerFlat_FlatOriginPosX"), Key("RollerFlat_RollerOriginPosX"),
    // 249
    Key("ImproveMaskRev"), Key("BitsPerPixel"), Key("MoisturizeIfInstall"), Key("InkTestIfUse"),
    Key("InkTestBlankPass"), Key("InkTestStepLength"), Key("IfHasOil"), Key("IfPrintOil"),
    Key("OilColorNo"), Key("OilPrintMode"), Key("OilInkThickness"), Key("OilInkPrintMode"),
    Key("OilHeadHoleNo"), Key("OilGroupNo"), Key("OilHeadResY"), Key("IfTempCtrl"),
    Key("PrintHeadRowCWCMode"), Key("CWCModeStyle"), Key("PrintHeadRowWCVMode"), Key("UVTimeSet"),
    Key("UvLampType"), Key("UVLampCtrl"), Key("UvLampAutoClose"), Key("UVLampDelayTime"),
    Key("UVLeftPower"), Key("UVRightPower"), Key("UVLedCtrlType"), Key("UVLeftPower2"),
    Key("UVRightPower2"), Key("UvLightDoor"), Key("UvLightDoor2"), Key("UVLightDoorIntervalPass"),
    CaliKey("HoriTestType"), CaliKey("HoriTestHeightIndex"),
    // 283
    Key("UVlampWidth"), Key("UVPlateWidth"), Key("UVMarginLeft"), Key("UVMarginRight"),
    Key("UVLampExtendDis"), Key("IfUseOldLightPara"), Key("LeftFrontOpenDelay"),
    Key("LeftFrontCloseDelay"), Key("LeftRearOpenDelay"), Key("LeftRearCloseDelay"),
    Key("RightFrontOpenDelay"), Key("RightFrontCloseDelay"), Key("RightRearOpenDelay"),
    Key("RightRearCloseDelay"), Key("UVIfShowWarning"), Key("XMotorMoveLength"),
    Key("YMotorMoveLength"), Key("XMotorMoveDir"), CaliKey("CaliLineWidthHori"),
    CaliKey("CaliLineWidthVer"),
    // 303: media list, horizontal tables, BidiErr
    Block(&CGlobalParam::SaveMediaAndHoriKeys),
    // 320
    Key("Temperature"),
    // 321: VerErr, step tables, whole-bed steps
    Block(&CGlobalParam::SaveStepKeys),
    // 341
    Key("MinJetVoltageVal"), Key("MaxJetVoltageVal"), Key("Voltage"), Key("VoltageLowA"),
    Key("VoltageLowB"),
    // 346: ink type, feather setting, copy gaps
    Block(&CGlobalParam::SaveInkTypeAndFeatherKeys),
    // 352
    Key("XCompensationLeft"), Key("XCompensationRight"), Key("YCompensationFront"),
    Key("YCompensationBehind"), Key("ZBeamCompensationUp"), Key("ZBeamCompensationDown"),
    Key("ZCarrCompensationUp"), Key("ZCarrCompensationDown"), CaliKey("NewTestPicNotUse")};

// None of these keys is among the printer steps, so a printer save leaves board, head counts and
// pulse scales in the file as they are. The order differs from the load order, which does no harm:
// HeadHoleNo has to precede the blank nozzles when they are checked on reading, not when finished
// values are written.
constexpr SaveStep kHardwareSaveSteps[] = {Key("PrintVer"),
                                           Key("OutputBitWidth"),
                                           Key("OutputCardNum"),
                                           Key("MoveCardNum"),
                                           Key("UsbChannelsMode"),
                                           Key("Intercommunication"),
                                           Key("OutputInterface"),
                                           Key("ColorNo"),
                                           Key("GroupNo"),
                                           Key("HeadHoleNo"),
                                           Key("PreBlankHoleNo"),
                                           Key("PostBlankHoleNo"),
                                           Key("MaxAccDist"),
                                           Key("MmPerPulseX"),
                                           Key("MmPerPulseY"),
                                           Key("MmPerPulseZ"),
                                           Key("MmPerPulseS"),
                                           Key("MmPerPulseBeam"),
                                           Key("CommandTimeout"),
                                           Key("DataTimeoutUnbidi"),
                                           Key("DataTimeoutBidi"),
                                           Key("RasterRes"),
                                           Key("CaliResolutionX"),
                                           Key("CaliResolutionY"),
                                           Key("HeadToSensorDist"),
                                           Key("SensorToUvDist"),
                                           Key("MediaSensorToUvDist"),
                                           Key("MaxPrintWidth"),
                                           Key("MaxVerticalLength"),
                                           Key("MaxOrigin"),
                                           Key("RealPrinterResolution"),
                                           Key("PrinterResolution"),
                                           Key("UVVersion")};

// The current choices that go with these lists, such as Resolution and PrintTypeID, are printer
// steps. Resolution is an index into ResolutionList, so after a list is reordered or shortened
// both saves have to run, or the index in the file points at another item. The respelt speed list
// differs from its table name in case only, which model_keys::Find ignores.
constexpr SaveStep kListSaveSteps[] = {
    // Media places, copy gaps, axis speeds.
    Block(&CGlobalParam::SaveMediaPlaceKeys), Key("ResolutionList"), Key("SpeedList"),
    Key("PassList"), Key("StripWidthList"),
    // Head positions, order, merge partners, heaters, ink order, printing switches.
    Block(&CGlobalParam::SaveHeadListKeys), Key("InkLevelValidList"), Key("InkLevelBitList"),
    Key("PrintTypeDisplayList"), Key("PrintTypeParamList"), Key("HoriPrintResolutionList"),
    Key("ToTalPassList"),
    // The speed lists have always been written under this spelling.
    KeyAs("TotalSpeedList", "ToTalSpeedList"), Key("TotalSpeedListFor2Bits"),
    Key("TestDexDataList"), Key("IfDumpDexData"), Key("IfAutoIncData"), CaliKey("HeadLevelList"),
    Key("VoltBit"), CaliKey("VoltCorrectionValue"), CaliKey("VerOffset")};

}  // namespace

// Returns a view of a fixed table, not a copy; the arrays have static storage, so the span stays
// valid until the program ends. The order of the runs and any condition on them are up to the
// caller: the JetVoltages names are handed out whatever PrintVer holds.
std::span<const char* const> LoadRunKeys(LoadRun run) {
    // There is no default label, so a compiler with switch warnings turned on can point out a
    // LoadRun value that was added without a case.
    switch (run) {
        case LoadRun::PrintModeLists:
            return kPrintModeLists;
        case LoadRun::ScalarsToUvVersion:
            return kScalarsToUvVersion;
        case LoadRun::ScalarsToHotFolder:
            return kScalarsToHotFolder;
        case LoadRun::ScalarsToRowModes:
            return kScalarsToRowModes;
        case LoadRun::Temperature:
            return kTemperature;
        case LoadRun::JetVoltages:
            return kJetVoltages;
        case LoadRun::VoltageChannels:
            return kVoltageChannels;
        case LoadRun::MotorScales:
            return kMotorScales;
        case LoadRun::MotorCompensation:
            return kMotorCompensation;
    }
    // Reached only by a value outside the enumeration, for instance through a cast. The empty span
    // makes a loop over the keys do nothing.
    return {};
}

// To be carried out from front to back, because two of the steps change the store for steps after
// them.
std::span<const SaveStep> PrinterSaveSteps() { return kPrinterSaveSteps; }
// Each step here is a ModelKey, so no block, fix or calibration key has to be dealt with.
std::span<const SaveStep> HardwareSaveSteps() { return kHardwareSaveSteps; }
// Holds three of the four kinds, StoreFix being absent, and the one step with a saveAs. A saver
// has to prefer saveAs over name when it is not null, or the speed list changes its spelling in
// the file.
std::span<const SaveStep> ListSaveSteps() { return kListSaveSteps; }
std::span<const char* const> KeysReadByDerivedSteps() { return kReadByDerivedSteps; }
// The elements are char pointers, so a name has to be compared as text; equal literals in
// different places need not share one address.
std::span<const char* const> KeysNeverSaved() { return kNeverSaved; }

}  // namespace model_keys
