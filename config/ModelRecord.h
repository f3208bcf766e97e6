#pragma once

// The printer model's own settings: print modes, board, heads and motion,
// origin, media, job layout, white, oil and masks, machine options and
// accessories. Every member bears the name of the model file key it holds
// (a few are derived by the loader and have no key). Every number starts at
// zero so nothing is read before the loader has set it.

#include <cstdint>
#include <string>
#include <vector>

struct ModelRecord {
    // Empties every list below; a reload refills them. A list member added
    // here must be added to it.
    void ClearModelLists() {
        for (auto* list :
             {&ResolutionList, &SpeedList, &SpeedDisplayList, &PassList, &DirectionList,
              &StripPosList, &ToTalPassList, &PrintTypeDisplayList, &PrintTypeParamList,
              &HoriPrintResolutionList, &TotalSpeedList, &TotalSpeedListFor2Bits,
              &OriginPrintStyleList, &InkLevelValidList}) {
            list->clear();
        }
        for (auto* list : {&StripWidthList, &InkLevelBitList, &TestDexDataList, &Temperature,
                           &Voltage, &VoltageLowA, &VoltageLowB, &VoltBit}) {
            list->clear();
        }
    }

    // ---- print-mode lists and the current print mode ----------------------
    std::vector<std::string> ResolutionList;
    std::vector<std::string> SpeedList;  // current speed choices, refilled by the speed lookups
    std::vector<std::string> SpeedDisplayList;
    std::vector<std::string> PassList;
    std::vector<std::string> DirectionList;
    std::vector<std::string> StripPosList;
    std::vector<int> StripWidthList;
    std::vector<std::string> ToTalPassList;
    std::vector<std::string> PrintTypeDisplayList;
    std::vector<std::string> PrintTypeParamList;
    std::vector<std::string> HoriPrintResolutionList;
    std::vector<std::string> TotalSpeedList;
    std::vector<std::string> TotalSpeedListFor2Bits;
    std::vector<std::string> OriginPrintStyleList;
    std::vector<std::string> InkLevelValidList;
    std::vector<int> InkLevelBitList;
    std::vector<int> TestDexDataList;
    int IfDumpDexData = 0;
    int IfAutoIncData = 0;

    int Resolution = 0;
    int ResolutionX = 0;  // derived from the current ResolutionList item
    int ResolutionY = 0;  // derived from the current ResolutionList item
    int PrintTypeID = 0;
    int Speed = 0;
    int PassID = 0;
    int Direction = 0;
    int ForcePrintYDir = 0;
    int BitsPerPixel = 0;
    int SpeedY = 0;
    int SpeedS = 0;

    // ---- board and communication ------------------------------------------
    int PrintVer = 0;
    std::string OutputInterface;
    int OutputBitWidth = 0;
    int OutputCardNum = 0;
    int MoveCardNum = 0;
    int UsbChannelsMode = 0;
    int Intercommunication = 0;
    int CommandTimeout = 0;
    int DataTimeoutUnbidi = 0;
    int DataTimeoutBidi = 0;

    // ---- heads and resolutions ------------------------------------------
    std::string HeadManufacturer;
    std::string PrinterSeries;
    std::string OneDropVol;
    int GroupNo = 0;
    int ColorNo = 0;
    int HeadHoleNo = 0;
    int PreBlankHoleNo = 0;
    int PostBlankHoleNo = 0;
    int AdjustHoleNo = 0;
    int AdjustHoleMode = 0;
    int PrinterResolution = 0;
    double RealPrinterResolution = 0.0;
    int CaliResolutionX = 0;
    int CaliResolutionY = 0;
    int RasterRes = 0;
    int RicohInternalShift = 0;

    // ---- head temperature and jet voltage ---------------------------------
    int IfTempCtrl = 0;
    int MinJetVoltageVal = 0;
    int MaxJetVoltageVal = 0;
    std::vector<int> Temperature;
    std::vector<int> Voltage;
    std::vector<int> VoltageLowA;
    std::vector<int> VoltageLowB;
    std::vector<int> VoltBit;

    // ---- motion ------------------------------------------------------------
    int HandSpeedX = 0;
    int FastSpeedX = 0;
    int HandSpeedY = 0;
    int FastSpeedY = 0;
    int MaxAccDist = 0;
    int DelayXBeforePrint = 0;
    int LongPressTime = 0;
    int ShortPressTime = 0;
    double MmPerPulseX = 0.0;
    double MmPerPulseY = 0.0;
    double MmPerPulseZ = 0.0;
    double MmPerPulseS = 0.0;
    double XMotorMoveLength = 0.0;
    double YMotorMoveLength = 0.0;
    int XMotorMoveDir = 0;
    int YMotorAutoMoveDir = 0;
    int YMotorHandMoveDir = 0;
    int UMotorHandMoveDir = 0;
    double XCompensationLeft = 0.0;
    double XCompensationRight = 0.0;
    double YCompensationFront = 0.0;
    double YCompensationBehind = 0.0;
    double ZBeamCompensationUp = 0.0;
    double ZBeamCompensationDown = 0.0;
    double ZCarrCompensationUp = 0.0;
    double ZCarrCompensationDown = 0.0;

    // ---- origin ------------------------------------------------------------
    int Origin = 0;
    int OriginX = 0;
    int OriginY = 0;
    int OriginPrintStyle = 0;
    double OriginPos = 0.0;
    double OriginPosY = 0.0;
    double OriginPosShiftX = 0.0;
    double OriginPosShiftY = 0.0;
    int MaxOrigin = 0;
    int HeadToSensorDist = 0;
    int SensorToUvDist = 0;
    int MediaSensorToUvDist = 0;
    int StepBfPrint = 0;
    int OriginZ = 0;
    double OriginPosZ = 0.0;

    // ---- media -------------------------------------------------------------
    int MediaLimit = 0;
    int NumOfPaper = 0;
    int MediaWidth = 0;
    int MediaPos = 0;
    int MediaLength = 0;
    int MaxPrintWidth = 0;
    int MaxVerticalLength = 0;
    int Strip = 0;
    int StripPos = 0;
    int StripWidth = 0;
    int StripTrueWidth = 0;
    int StripThickness = 0;
    int IfEdge = 0;
    int AutoEdgeBeforePrint = 0;
    int EdgeRefuseWidth = 0;
    int OverWidthPrintStyle = 0;
    int IfSlope = 0;
    int SlopeRefuseWidth = 0;
    int SlopeLength = 0;

    // ---- job layout --------------------------------------------------------
    int TaskGap = 0;
    int TaskGapHori = 0;
    int MaxScanLines = 0;
    int IgnoreBlank = 0;
    int IfTypeset = 0;
    int TypesetStyle = 0;
    int CustomRigthMargin = 0;
    int AdjustLeft = 0;
    int AdjustRight = 0;
    int AdjustLeft2 = 0;
    int AdjustRight2 = 0;
    int AdjustLeft3 = 0;
    int AdjustRight3 = 0;
    int AdjustLeft4 = 0;
    int AdjustRight4 = 0;
    int AdjustLeft5 = 0;
    int AdjustRight5 = 0;
    int AdjustLeft6 = 0;
    int AdjustRight6 = 0;
    int IfSpacePrint = 0;
    int SpaceBeforePic = 0;
    int SpaceAfterPic = 0;
    int ExtraPassAfterPrint = 0;
    int ExtraPassForColor = 0;
    int GlassSixColor = 0;
    int CombineJobType = 0;
    double ReverseYOffset = 0.0;

    // ---- white -------------------------------------------------------------
    int WhiteColorNo = 0;
    int IfPrintWhite = 0;
    int WhiteInkThickness = 0;
    int WhiteHeadVerPos = 0;
    int WhiteHeadNoDummy = 0;
    int WhiteHeadPrintStyle = 0;
    int WhiteHeadDataSource = 0;
    int ForbidHolesNum = 0;
    int NumOfWhiteInUse = 0;
    int WhiteSuperColor = 0;
    int WhiteRevPrintStytle = 0;
    double WhiteShrinkLeft = 0.0;
    double WhiteShrinkRight = 0.0;
    int PrintHeadRowCWCMode = 0;
    int CWCModeStyle = 0;
    int PrintHeadRowWCVMode = 0;
    // Derived by the loader: 1 when white, colour and varnish print in rows
    // with the white style 1, which prints in reverse. The job check sets
    // IsReversePrint again for each job; a test pattern prints without the
    // reversed rows as its own choice, leaving WhiteRowMode as it is.
    int IsReversePrint = 0;
    int WhiteRowMode = 0;
    // Not in the model file either: the cleaning interval of the common print
    // settings page (0 after loading), and the row of the step tables that
    // the job being printed uses, chosen by the job from its feather lines.
    int CleanInterval = 0;
    int CurFeatherLinesIndex = 0;

    // ---- oil (varnish) channel ---------------------------------------------
    int IfHasOil = 0;
    int IfPrintOil = 0;
    int OilColorNo = 0;
    int OilPrintMode = 0;
    int OilInkThickness = 0;
    int OilInkPrintMode = 0;
    int OilHeadHoleNo = 0;
    int OilGroupNo = 0;
    int OilHeadResY = 0;

    // ---- masks and pass covering ---------------------------------------------
    int Mask2TimesThickness = 0;
    int Mask4TimesThickness = 0;
    int Mask2WValue = 0;
    int Mask2WTimesThickness = 0;
    int Mask4WValue = 0;
    int Mask4WTimesThickness = 0;
    int IfUsePassCoverForWhite = 0;
    int PassCoverNumForColor = 0;
    int PassCoverNumForWhite = 0;
    int PassCoverNum = 0;
    int ImproveMaskRev = 0;
    int SolidColorMode = 0;

    // ---- flash spraying, purging and moisturizing ----------------------------
    int AutoFlash = 0;
    int PowerOnFlash = 0;
    int FlashFrequency = 0;
    int FlashAlternation = 0;
    int FlashIntensity = 0;
    int PurgeFrequency = 0;
    int PurgeAlternation = 0;  // written on save, never read: the loader clears it
    int PurgePosition = 0;
    int StayPosition = 0;
    int AutoMoisturize = 0;
    int MoisturizeIfInstall = 0;

    // ---- UV lamps ------------------------------------------------------------
    int UVTimeSet = 0;
    int UvLampType = 0;
    int UVLampCtrl = 0;
    int UVVersion = 0;
    int UvLampAutoClose = 0;
    int UVLampDelayTime = 0;
    int UVLeftPower = 0;
    int UVRightPower = 0;
    int UVLedCtrlType = 0;
    int UVLeftPower2 = 0;
    int UVRightPower2 = 0;
    int UvLightDoor = 0;
    int UvLightDoor2 = 0;
    int UVLightDoorIntervalPass = 0;
    double UVlampWidth = 0.0;
    double UVPlateWidth = 0.0;
    double UVMarginLeft = 0.0;
    double UVMarginRight = 0.0;
    int UVLampExtendDis = 0;
    int IfUseOldLightPara = 0;
    int LeftFrontOpenDelay = 0;
    int LeftFrontCloseDelay = 0;
    int LeftRearOpenDelay = 0;
    int LeftRearCloseDelay = 0;
    int RightFrontOpenDelay = 0;
    int RightFrontCloseDelay = 0;
    int RightRearOpenDelay = 0;
    int RightRearCloseDelay = 0;
    int UVIfShowWarning = 0;

    // ---- front beam ----------------------------------------------------------
    int HeightBetweenWheelAndFlat = 0;
    int MediaPly = 0;
    int IfAutoControl = 0;
    int DisBetweenBeamAndMedia = 0;
    int DisBeforePrint = 0;
    double MmPerPulseBeam = 0.0;

    // ---- carriage height -----------------------------------------------------
    int CarriageIfInstall = 0;
    double CarriageMmPerPulse = 0.0;
    double CarriageAutoUpDownDis = 0.0;
    double CarriageRange = 0.0;
    double CarriageSetPos = 0.0;
    double CarriageMaintenPos = 0.0;
    double CarriageUp2MM = 0.0;
    int CarriageAutoDetectHeight = 0;

    // ---- roller-and-table unit ---------------------------------------------
    int RollerFlatIfInstall = 0;
    int RollerFlatMode = 0;
    double RollerFlat_RollerYPos = 0.0;
    double RollerFlat_FlatOriginPosX = 0.0;
    double RollerFlat_RollerOriginPosX = 0.0;

    // ---- media tension -------------------------------------------------------
    int TightenPaperIndex = 0;
    int TightenPaperCustomIndex = 0;
    int TightenPaperLength = 0;
    int TightenPaperTorqueRear = 0;
    int TightenPaperTurnOnFansBfPrint = 0;

    // ---- bars and pinch rollers ("ZRN" series) -------------------------------
    double ZRNPosBarWidth = 0.0;
    double ZRNBeforePrintLength = 0.0;
    double ZRNBeforePrintLengthRev = 0.0;
    double ZRNBeforePrintLengthDefault = 0.0;
    double ZRNBeforePrintLengthRevDefault = 0.0;
    double ZRNFrontBeamDis = 0.0;
    double ZRNMediaLength = 0.0;
    int ZRNFrontBeamIfUse = 0;
    int ZRNMediaDir = 0;
    int ZRNMoveBeforePrintIfUse = 0;
    int ZRNTaskLoopWaitSignal = 0;
    int ZRNTaskLoopDelayBetweenJobs = 0;
    int ZRNAutoFrontBarBfPrint = 0;
    int ZRNIfUsePositionBar = 0;
    int ZRNAutoDownRearBarBfPrint = 0;
    int ZRNAutoFrontBarAfterPrint = 0;
    int ZRNIfUseMargin = 0;
    double ZRNMarginX = 0.0;
    double ZRNMarginY = 0.0;

    // ---- wiper and ink tray ----------------------------------------------------
    int ScrapeBfPrint = 0;
    int ScrapeInPrint = 0;
    int ScrapeAftPrint = 0;
    int GotoStayPositionAftScrape = 0;
    int ScrapeInt = 0;
    int ScrapePass = 0;
    int ScrapeInkPressSec = 0;
    int SalverOrigin = 0;
    int ScalerSpeed = 0;
    int SalverSpeed = 0;

    // ---- "Tolv" cleaning station -----------------------------------------------
    int TolvMediaType = 0;
    int MediaTypeSwitchIfInstall = 0;
    int TolvCleanIfInstall = 0;
    int TolvCleanMode = 0;
    int TolvFlashFreqForIdle = 0;
    int TolvFlashFreqDuringPrinting = 0;
    int TolvCleaningAtHome = 0;
    int TolvCleaningBeforePrinting = 0;
    int TolvCleaningDuringPrinting = 0;
    int TolvCleaningDuringPrintingFreq = 0;
    int TolvCleaningDuringPrintingTimes = 0;
    int TolvFlashDuringCleaning = 0;
    int TolvCleaningAfterPrinting = 0;
    int TolvFlashJettingAtHome = 0;
    int TolvFWCoverUp = 0;
    int TolvFWFlushTimes = 0;
    int TolvFWFlushTime = 0;
    int TolvFWFlushDelay = 0;
    int TolvFWCoverDown = 0;
    int TolvFWUpDelay = 0;
    int TolvFWDownDelay = 0;
    int TolvFWWipingTimes = 0;
    int TolvFWSprayTimes = 0;

    // ---- "Seul" belt washer ----------------------------------------------------
    int SeulBeltWasherOnTime = 0;
    int SeulBeltWasherOffTime = 0;

    // ---- double-sided printing -------------------------------------------------
    int DbPrtShiftLR = 0;
    int DbPrtShiftUpDown = 0;
    int DbPrtRotateLUp = 0;
    int DbPrtRotateRUp = 0;
    int DbPrtShiftLR_Real = 0;
    int DbPrtShiftUpDown_Real = 0;
    int DbPrtRotateLUp_Real = 0;
    int DbPrtRotateRUp_Real = 0;
    int DBPrtMPHeight = 0;
    int DBPrtMPSideExtend = 0;
    int DBPrtMPCount = 0;
    int DBPrtLoadAfterCreat = 0;

    // ---- curved glass ----------------------------------------------------------
    int ArcSupport = 0;
    int ArcIfInArcPrintMode = 0;
    double ArcLength = 0.0;
    double ArcWidth = 0.0;
    double ArcRadius = 0.0;
    int ArcCopies = 0;
    double ArcOverFlowX = 0.0;
    double ArcOverFlowY = 0.0;
    double ArcStartPosY = 0.0;
    double ArcAnglePerPulse = 0.0;
    double ArcBeamInitPos = 0.0;
    double ArcYBalancePos = 0.0;
    int ArcSBalancePulse = 0;
    double ArcBedToGlassK = 0.0;

    // ---- several print origins -------------------------------------------------
    int MultiOriginIfSupport = 0;
    int MultioriginIfInUse = 0;
    int MultiOriginIndex = 0;
    int OriginPosX02 = 0;
    int OriginPosY02 = 0;
    double OriginPosZ02 = 0.0;
    int MultiOriginYStayPos = 0;
    int MultiOriginBackPrintStyle = 0;

    // ---- loop printing ---------------------------------------------------------
    int TaskLoopIfInUse = 0;
    int TaskLoopMode = 0;
    int TaskLoopCopiesNo = 0;
    int TaskLoopAutoFlash = 0;
    int TaskLoopAutoFeedingTakeoff = 0;

    // ---- hot-folder printing ---------------------------------------------------
    int AutoDetectFilePrintIfUse = 0;
    int AutoDetectFileJustOpen = 0;
    int AutoDetectFileOrderByTime = 0;
    int AutoDetectKeepFileWhenCancel = 0;
    std::string AutoDetectFilePrintPath;

    // ---- red dot and locating pins ---------------------------------------------
    int IfUseRedDot = 0;
    int XRedDotPos = 0;
    int YRedDotPos = 0;
    int YRedDotPosForW = 0;
    int IfUseLocatPins = 0;
    double XLocatPins = 0.0;
    double YLocatPins = 0.0;

    // ---- alarm switches and ink checks -----------------------------------------
    int AlarmFeedingMediaSW = 0;
    int AlarmWasteTankSensorSW = 0;
    int AlarmDoorSW = 0;
    int AlarmXSafetyGratingGSW = 0;
    int bCheckALL = 0;
    int bCheckK = 0;
    int bCheckC = 0;
    int bCheckM = 0;
    int bCheckY = 0;
    int bCheckLC = 0;
    int bCheckLM = 0;
    int IfQueryMainTankInkLevel = 0;
    int IfQuerySystemAlarm = 0;
    int lackInkStopPrint = 0;

    // ---- blank jumps and ink test ----------------------------------------------
    int BlankJumpMode = 0;
    int BlankJumpPause = 0;
    int InkTestIfUse = 0;
    int InkTestBlankPass = 0;
    int InkTestStepLength = 0;

    // Whole records compare equal when every field does (whether anything changed).
    bool operator==(const ModelRecord&) const = default;
};
