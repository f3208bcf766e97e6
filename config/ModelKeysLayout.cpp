// Origin, media, job layout, white, oil channel, masks and pass covering.
#include <string>

#include "config/CCfgFile.h"
#include "config/CGlobalParam.h"
#include "config/ModelKeyShorthand.h"
#include "config/ModelKeys.h"
#include "config/ValueHelpers.h"

namespace {

using namespace model_key_shorthand;

// The model's own while a mask preset other than the first rules the
// working value.
bool WriteOwnSolidColor(CCfgFile& file, const std::string& section, const ParamKey& key,
                        const CGlobalParam& store) {
    // A null pointer means that the working value is the model's own and can be saved as it
    // stands.
    const FeatheringValues* own = store.FeatheringToSave();
    // With an own solidColor of 1 and a working SolidColorMode of 3 the file gets 1; with a null
    // pointer it gets 3. Writing the working value in the first case would make the preset's mode
    // the model's own at the next load.
    return file.WriteInt(section, key.name, own ? own->solidColor : store.SolidColorMode);
}
// The reader slot is null because only saving has to choose between two values; this key brings no
// reader of its own.
constexpr ParamKeyCodec kSolidColorCodec{nullptr, WriteOwnSolidColor};

// The pass covering of the print is its own key only while white is printed;
// otherwise it follows the colour's pass covering, and is saved so.
void ReadPassCoverNum(CCfgFile& file, const std::string& section, const ParamKey& key,
                      CGlobalParam& store) {
    // Takes IfPrintWhite and PassCoverNumForColor from the store, so both have to be read first,
    // as the load order arranges. Any switch value but 1 takes this way, and the file's own number
    // is not even looked up: with 3 for colour and 5 in the file, the result is 3 when
    // IfPrintWhite is 0 and 5 when it is 1.
    if (store.IfPrintWhite != 1) {
        // No range test is needed on this way, because the table gives PassCoverNumForColor the
        // same range of 1 to 99.
        store.PassCoverNum = store.PassCoverNumForColor;
        return;
    }
    // The key carries two defaults: missingDefault stands in when the file lacks the key, while
    // rangeDefault goes to the range test that follows.
    const int value = file.GetInt(section, key.name, static_cast<int>(key.missingDefault));
    // A codec's reader has to apply the range itself. It takes the limits from the key's table
    // entry, here 1 and 99, so a change of range in the table needs no change here.
    store.PassCoverNum =
        ClampInt(value, static_cast<int>(key.minimum), static_cast<int>(key.maximum),
                 static_cast<int>(key.rangeDefault));
}
// The store is const here, so the number written can differ from store.PassCoverNum, which keeps
// its value after the save. The result of WriteInt is passed on to the caller.
bool WritePassCoverNum(CCfgFile& file, const std::string& section, const ParamKey& key,
                       const CGlobalParam& store) {
    // Uses the same test as ReadPassCoverNum, so that saving and loading agree. With IfPrintWhite
    // 0, PassCoverNumForColor 2 and PassCoverNum 6 the file gets 2 and the next load sets
    // PassCoverNum to 2; the 6 is not kept. Changing the condition in one of the two functions
    // means changing it in the other.
    return file.WriteInt(section, key.name,
                         store.IfPrintWhite == 1 ? store.PassCoverNum : store.PassCoverNumForColor);
}
// The reader comes first and the writer second. Both codecs have to be defined above the table,
// since its constant initialiser uses them.
constexpr ParamKeyCodec kPassCoverNumCodec{ReadPassCoverNum, WritePassCoverNum};

// The order of the rows does not decide when a key is read or written; the lists in
// ModelKeyOrder.cpp do that by name. A new row therefore also needs its name in a load run and,
// unless it is never to be saved, in a save list. Names have to differ in more than case, as the
// lookup ignores it. Not every range starts at 0: TypesetStyle admits -1, the AdjustLeft and
// AdjustRight keys run from -10000 to 10000, and the mask thicknesses start at 100, which is also
// their default.
constexpr ParamKey kLayoutKeys[] = {
    // Origin.
    IntKey("Origin", P, &G::Origin, 0, 1, 0),
    IntKey("OriginX", P, &G::OriginX, 0, 1, 0),
    IntKey("OriginY", P, &G::OriginY, 0, 1, 0),
    IntKey("OriginPrintStyle", P, &G::OriginPrintStyle, 0, 99999999, 0),
    RealKey("OriginPos", P, &G::OriginPos, 0.0, 99999999.0, 0.0),
    RealKey("OriginPosY", P, &G::OriginPosY, 0.0, 99999999.0, 0.0),
    RealKey("OriginPosShiftX", P, &G::OriginPosShiftX, 0.0, 99999999.0, 0.0),
    RealKey("OriginPosShiftY", P, &G::OriginPosShiftY, 0.0, 99999999.0, 0.0),
    IntKey("MaxOrigin", P, &G::MaxOrigin, 0, 99999999, 0),
    IntKey("HeadToSensorDist", P, &G::HeadToSensorDist, 0, 99999999, 0),
    IntKey("SensorToUvDist", P, &G::SensorToUvDist, 0, 99999999, 0),
    IntKey("MediaSensorToUvDist", P, &G::MediaSensorToUvDist, 0, 99999999, 0),
    IntKey("StepBfPrint", P, &G::StepBfPrint, 0, 1, 0),
    IntKey("OriginZ", P, &G::OriginZ, 0, 1, 0),
    RealKey("OriginPosZ", P, &G::OriginPosZ, 0.0, 99999999.0, 0.0),
    ListKey("OriginPrintStyleList", L, &G::OriginPrintStyleList),

    // Media.
    IntKey("MediaLimit", P, &G::MediaLimit, 0, 1, 0),
    IntKey("NumOfPaper", P, &G::NumOfPaper, 0, 6, 0),
    IntKey("MediaWidth", P, &G::MediaWidth, 0, 99999999, 0),
    IntKey("MediaPos", P, &G::MediaPos, 0, 99999999, 0),
    IntKey("MediaLength", P, &G::MediaLength, 0, 99999999, 0),
    IntKey("MaxPrintWidth", P, &G::MaxPrintWidth, 0, 99999999, 0),
    IntKey("MaxVerticalLength", P, &G::MaxVerticalLength, 0, 99999999, 0),
    IntKey("Strip", P, &G::Strip, 0, 1, 0),
    IntKey("StripPos", P, &G::StripPos, 0, 9, 0),
    IntKey("StripWidth", P, &G::StripWidth, 0, 99999999, 0),
    IntKey("StripTrueWidth", P, &G::StripTrueWidth, 0, 99999999, 0),
    IntKey("StripThickness", P, &G::StripThickness, 0, 100, 0),
    IntKey("IfEdge", P, &G::IfEdge, 0, 1, 0),
    IntKey("AutoEdgeBeforePrint", P, &G::AutoEdgeBeforePrint, 0, 1, 0),
    IntKey("EdgeRefuseWidth", P, &G::EdgeRefuseWidth, 0, 99999999, 0),
    IntKey("OverWidthPrintStyle", P, &G::OverWidthPrintStyle, 0, 99999999, 0),
    IntKey("IfSlope", P, &G::IfSlope, 0, 1, 0),
    IntKey("SlopeRefuseWidth", P, &G::SlopeRefuseWidth, 0, 99999999, 0),
    IntKey("SlopeLength", P, &G::SlopeLength, 0, 99999999, 0),
    ListKey("StripPosList", L, &G::StripPosList),
    ListKey("StripWidthList", L, &G::StripWidthList),

    // Job layout.
    IntKey("TaskGap", P, &G::TaskGap, 0, 99999999, 0),
    IntKey("TaskGapHori", P, &G::TaskGapHori, 0, 99999999, 0),
    IntKey("MaxScanLines", P, &G::MaxScanLines, 0, 999999999, 0),
    IntKey("IgnoreBlank", P, &G::IgnoreBlank, 0, 1, 0),
    IntKey("IfTypeset", P, &G::IfTypeset, 0, 1, 0),
    IntKey("TypesetStyle", P, &G::TypesetStyle, -1, 99999999, 0),
    IntKey("CustomRigthMargin", P, &G::CustomRigthMargin, 0, 99999999, 0),
    IntKey("AdjustLeft", P, &G::AdjustLeft, -10000, 10000, 0),
    IntKey("AdjustRight", P, &G::AdjustRight, -10000, 10000, 0),
    IntKey("AdjustLeft2", P, &G::AdjustLeft2, -10000, 10000, 0),
    IntKey("AdjustRight2", P, &G::AdjustRight2, -10000, 10000, 0),
    IntKey("AdjustLeft3", P, &G::AdjustLeft3, -10000, 10000, 0),
    IntKey("AdjustRight3", P, &G::AdjustRight3, -10000, 10000, 0),
    IntKey("AdjustLeft4", P, &G::AdjustLeft4, -10000, 10000, 0),
    IntKey("AdjustRight4", P, &G::AdjustRight4, -10000, 10000, 0),
    IntKey("AdjustLeft5", P, &G::AdjustLeft5, -10000, 10000, 0),
    IntKey("AdjustRight5", P, &G::AdjustRight5, -10000, 10000, 0),
    IntKey("AdjustLeft6", P, &G::AdjustLeft6, -10000, 10000, 0),
    IntKey("AdjustRight6", P, &G::AdjustRight6, -10000, 10000, 0),
    IntKey("IfSpacePrint", P, &G::IfSpacePrint, 0, 1, 0),
    IntKey("SpaceBeforePic", P, &G::SpaceBeforePic, 0, 99999999, 0),
    IntKey("SpaceAfterPic", P, &G::SpaceAfterPic, 0, 99999999, 0),
    IntKey("ExtraPassAfterPrint", P, &G::ExtraPassAfterPrint, 0, 99, 0),
    IntKey("ExtraPassForColor", P, &G::ExtraPassForColor, 0, 99, 0),
    IntKey("GlassSixColor", P, &G::GlassSixColor, 0, 1, 0),
    IntKey("CombineJobType", P, &G::CombineJobType, 0, 1, 0),
    RealKey("ReverseYOffset", P, &G::ReverseYOffset, -9999.0, 9999.0, 0.0),

    // White.
    IntKey("WhiteColorNo", P, &G::WhiteColorNo, 0, 99999999, 0),
    IntKey("IfPrintWhite", P, &G::IfPrintWhite, 0, 1, 0),
    IntKey("WhiteInkThickness", P, &G::WhiteInkThickness, 0, 99999999, 0),
    IntKey("WhiteHeadVerPos", P, &G::WhiteHeadVerPos, -9999, 99999999, 0),
    IntKey("WhiteHeadNoDummy", P, &G::WhiteHeadNoDummy, 0, 9, 0),
    IntKey("WhiteHeadPrintStyle", P, &G::WhiteHeadPrintStyle, 0, 99999999, 0),
    IntKey("WhiteHeadDataSource", P, &G::WhiteHeadDataSource, 0, 99999999, 0),
    IntKey("ForbidHolesNum", P, &G::ForbidHolesNum, 0, 99999999, 0),
    IntKey("NumOfWhiteInUse", P, &G::NumOfWhiteInUse, 0, 99999999, 0),
    IntKey("WhiteSuperColor", P, &G::WhiteSuperColor, 0, 1, 0),
    IntKey("WhiteRevPrintStytle", P, &G::WhiteRevPrintStytle, 0, 1, 0),
    RealKey("WhiteShrinkLeft", P, &G::WhiteShrinkLeft, 0.0, 99999999.0, 0.0).Fixed(2),
    RealKey("WhiteShrinkRight", P, &G::WhiteShrinkRight, 0.0, 99999999.0, 0.0).Fixed(2),
    IntKey("PrintHeadRowCWCMode", P, &G::PrintHeadRowCWCMode, 0, 2, 0),
    IntKey("CWCModeStyle", P, &G::CWCModeStyle, 0, 9, 0),
    IntKey("PrintHeadRowWCVMode", P, &G::PrintHeadRowWCVMode, 0, 2, 0),

    // Oil (varnish) channel.
    IntKey("IfHasOil", P, &G::IfHasOil, 0, 1, 0, 1),
    IntKey("IfPrintOil", P, &G::IfPrintOil, 0, 1, 0),
    IntKey("OilColorNo", P, &G::OilColorNo, 0, 9, 0),
    IntKey("OilPrintMode", P, &G::OilPrintMode, 0, 9, 0),
    IntKey("OilInkThickness", P, &G::OilInkThickness, 0, 99, 0, 8),
    IntKey("OilInkPrintMode", P, &G::OilInkPrintMode, 0, 99, 0),
    IntKey("OilHeadHoleNo", P, &G::OilHeadHoleNo, 0, 99999999, 0),
    IntKey("OilGroupNo", P, &G::OilGroupNo, 0, 99999999, 0),
    IntKey("OilHeadResY", P, &G::OilHeadResY, 0, 99999999, 0),

    // Masks and pass covering.
    IntKey("Mask2TimesThickness", P, &G::Mask2TimesThickness, 100, 200, 100),
    IntKey("Mask4TimesThickness", P, &G::Mask4TimesThickness, 100, 400, 100),
    IntKey("Mask2WValue", P, &G::Mask2WValue, 0, 1, 0),
    IntKey("Mask2WTimesThickness", P, &G::Mask2WTimesThickness, 100, 200, 100),
    IntKey("Mask4WValue", P, &G::Mask4WValue, 0, 1, 0),
    IntKey("Mask4WTimesThickness", P, &G::Mask4WTimesThickness, 100, 400, 100),
    IntKey("IfUsePassCoverForWhite", P, &G::IfUsePassCoverForWhite, 0, 1, 0),
    IntKey("PassCoverNumForColor", P, &G::PassCoverNumForColor, 1, 99, 1),
    IntKey("PassCoverNumForWhite", P, &G::PassCoverNumForWhite, 1, 99, 1),
    IntKey("PassCoverNum", P, &G::PassCoverNum, 1, 99, 1).WithCodec(kPassCoverNumCodec),
    IntKey("ImproveMaskRev", P, &G::ImproveMaskRev, 0, 1, 0),
    IntKey("SolidColorMode", P, &G::SolidColorMode, 0, 9, 0).WithCodec(kSolidColorCodec),
};

}  // namespace

// The table is local to its source file, so this function is the way other code reaches it.
// Defining it by its qualified name outside the namespace makes the compiler check it against the
// declaration in ModelKeys.h; a changed signature fails here instead of at link time.
// model_keys::Find searches this table third, after the print-mode and machine keys.
std::span<const ParamKey> model_keys::LayoutKeys() { return kLayoutKeys; }
