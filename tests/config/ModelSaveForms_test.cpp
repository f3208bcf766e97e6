// The text form of every real-valued key of the three model savers, one row
// per key: "%.4f" keys write four decimals also for zero, "fixed" keys write
// their own number of decimals and a bare "0" for zero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelFixture.h"

namespace {

using G = CGlobalParam;

// Checks that each listed double member of the store comes out of the savers as the exact text its
// row expects, once for 1.5 and once for 0. The form helpers build the rows, which stand in two
// tables according to the saver that writes them. ExpectForms joins the tables, sets the members,
// lets SaveAll run the three savers on one emptied file and reads each key back through Out. A
// second test does the same for list members and compares the joined text.
struct RealForm {
    const char* key;
    double G::*member;
    // 1.5 is exact in binary, so its text is plain zeros after the 5 at any number of decimals and
    // no rounding enters the comparison.
    const char* atOneAndAHalf;
    const char* atZero;
};

// Differs from Fixed4 only in the zero column: both expect "1.5000" for 1.5, so a key listed under
// the wrong one of the two shows up only in the pass for 0.0.
RealForm Printf4(const char* key, double G::*m) { return {key, m, "1.5000", "0.0000"}; }
RealForm Fixed2(const char* key, double G::*m) { return {key, m, "1.50", "0"}; }
RealForm Fixed4(const char* key, double G::*m) { return {key, m, "1.5000", "0"}; }
RealForm Fixed10(const char* key, double G::*m) { return {key, m, "1.5000000000", "0"}; }

// Written by the print-settings saver, [<printer>].
const std::vector<RealForm> kPrinterReals = {
    Printf4("OriginPosZ", &G::OriginPosZ),
    Printf4("OriginPosZ02", &G::OriginPosZ02),
    Printf4("ZRNPosBarWidth", &G::ZRNPosBarWidth),
    Printf4("ZRNBeforePrintLength", &G::ZRNBeforePrintLength),
    Printf4("ZRNBeforePrintLengthRev", &G::ZRNBeforePrintLengthRev),
    Printf4("ZRNBeforePrintLengthDefault", &G::ZRNBeforePrintLengthDefault),
    Printf4("ZRNBeforePrintLengthRevDefault", &G::ZRNBeforePrintLengthRevDefault),
    Printf4("ZRNFrontBeamDis", &G::ZRNFrontBeamDis),
    Printf4("ZRNMediaLength", &G::ZRNMediaLength),
    Printf4("ZRNMarginX", &G::ZRNMarginX),
    Printf4("ZRNMarginY", &G::ZRNMarginY),
    Printf4("ReverseYOffset", &G::ReverseYOffset),
    Printf4("OriginPos", &G::OriginPos),
    Printf4("OriginPosY", &G::OriginPosY),
    Printf4("OriginPosShiftX", &G::OriginPosShiftX),
    Printf4("OriginPosShiftY", &G::OriginPosShiftY),
    Fixed2("WhiteShrinkLeft", &G::WhiteShrinkLeft),
    Fixed2("WhiteShrinkRight", &G::WhiteShrinkRight),
    Printf4("XLocatPins", &G::XLocatPins),
    Printf4("YLocatPins", &G::YLocatPins),
    Printf4("ArcLength", &G::ArcLength),
    Printf4("ArcWidth", &G::ArcWidth),
    Printf4("ArcRadius", &G::ArcRadius),
    Printf4("ArcOverFlowX", &G::ArcOverFlowX),
    Printf4("ArcOverFlowY", &G::ArcOverFlowY),
    Printf4("ArcStartPosY", &G::ArcStartPosY),
    Printf4("ArcAnglePerPulse", &G::ArcAnglePerPulse),
    Printf4("ArcBeamInitPos", &G::ArcBeamInitPos),
    Printf4("ArcYBalancePos", &G::ArcYBalancePos),
    Printf4("ArcBedToGlassK", &G::ArcBedToGlassK),
    Fixed10("CarriageMmPerPulse", &G::CarriageMmPerPulse),
    Printf4("CarriageAutoUpDownDis", &G::CarriageAutoUpDownDis),
    Printf4("CarriageRange", &G::CarriageRange),
    Printf4("CarriageSetPos", &G::CarriageSetPos),
    Printf4("CarriageMaintenPos", &G::CarriageMaintenPos),
    Printf4("CarriageUp2MM", &G::CarriageUp2MM),
    Printf4("RollerFlat_RollerYPos", &G::RollerFlat_RollerYPos),
    Printf4("RollerFlat_FlatOriginPosX", &G::RollerFlat_FlatOriginPosX),
    Printf4("RollerFlat_RollerOriginPosX", &G::RollerFlat_RollerOriginPosX),
    Printf4("UVlampWidth", &G::UVlampWidth),
    Printf4("UVPlateWidth", &G::UVPlateWidth),
    Printf4("UVMarginLeft", &G::UVMarginLeft),
    Printf4("UVMarginRight", &G::UVMarginRight),
    Printf4("XMotorMoveLength", &G::XMotorMoveLength),
    Printf4("YMotorMoveLength", &G::YMotorMoveLength),
    Printf4("XCompensationLeft", &G::XCompensationLeft),
    Printf4("XCompensationRight", &G::XCompensationRight),
    Printf4("YCompensationFront", &G::YCompensationFront),
    Printf4("YCompensationBehind", &G::YCompensationBehind),
    Printf4("ZBeamCompensationUp", &G::ZBeamCompensationUp),
    Printf4("ZBeamCompensationDown", &G::ZBeamCompensationDown),
    Printf4("ZCarrCompensationUp", &G::ZCarrCompensationUp),
    Printf4("ZCarrCompensationDown", &G::ZCarrCompensationDown),
};

// Written by the hardware saver, [<printer>].
const std::vector<RealForm> kHardwareReals = {
    Fixed10("MmPerPulseX", &G::MmPerPulseX),
    Fixed10("MmPerPulseY", &G::MmPerPulseY),
    Fixed10("MmPerPulseZ", &G::MmPerPulseZ),
    Fixed10("MmPerPulseS", &G::MmPerPulseS),
    Fixed10("MmPerPulseBeam", &G::MmPerPulseBeam),
    Fixed4("RealPrinterResolution", &G::RealPrinterResolution),
};

class ModelSaveFormsTest : public ModelFileTest {
protected:
    std::string Out(const std::string& section, const std::string& key) {
        // A new CIniFile for each lookup, so the value is taken from the saved file and not from
        // the object the savers wrote through.
        CIniFile out("cfg/out.ini");
        return out.GetString(section, key);
    }

    void SaveAll(CGlobalParam& store) {
        // Empties the file left by the previous pass, so that no text saved for 1.5 is there when
        // the keys are read for 0.0.
        home.Write("cfg/out.ini", "");
        CIniFile out("cfg/out.ini", CIniFile::IfMissing::Create);
        // A failed ASSERT_TRUE returns from this helper only; the caller still goes on to compare
        // its keys.
        ASSERT_TRUE(store.SavePrinterParam(out));
        ASSERT_TRUE(store.SaveHardwareParam(out));
        ASSERT_TRUE(store.SaveListParam(out));
    }

    void ExpectForms(double value) {
        CGlobalParam& store = Load({});
        // One loop can serve both tables because the printer and the hardware saver write their
        // reals into the same section, [P].
        std::vector<RealForm> rows = kPrinterReals;
        rows.insert(rows.end(), kHardwareReals.begin(), kHardwareReals.end());
        // Set after loading and directly on the members, so no default or range rule of the loader
        // comes between the value and its text. All rows share one value, so a saver that copies
        // one member into another, as OriginPos into RollerFlat_RollerOriginPosX, still gives the
        // expected text.
        for (const RealForm& row : rows) store.*row.member = value;
        SaveAll(store);
        for (const RealForm& row : rows) {
            // Only 0.0 and 1.5 fit as arguments: every nonzero value is compared with the text for
            // 1.5.
            EXPECT_EQ(Out("P", row.key), value == 0.0 ? row.atZero : row.atOneAndAHalf)
                << row.key << " at " << value;
        }
    }
};

TEST_F(ModelSaveFormsTest, EveryRealKeyIsSavedWithItsOwnDecimals) {
    ExpectForms(1.5);
    ExpectForms(0.0);
}

// Two entries per list make the joining character visible: it is "&" except for TaskGapHoriList,
// which uses a comma. In the lists of doubles a zero entry is bare even beside entries with four
// decimals, so {0.0, 1.5} becomes 0&1.5000.
TEST_F(ModelSaveFormsTest, ListsAreJoinedInTheirOwnForm) {
    CGlobalParam& store = Load({"GroupNo=1", "ColorNo=2"});
    store.HeadHoriPosList = {0.0, 1.5};
    store.HeadVerPosList = {-2.25, 0.0};
    store.VoltCorrectionValue = {1.0, 0.0};
    store.TaskGapHoriList = {5, -6};
    store.VerOffset = {3, -1};
    store.Voltage = {120, 125};
    SaveAll(store);
    const std::pair<const char*, const char*> expected[] = {
        {"HeadHoriPosList", "0&1.5000"},
        {"HeadVerPosList", "-2.2500&0"},
        {"VoltCorrectionValue", "1.0000&0"},
        {"TaskGapHoriList", "5,-6"},
        {"VerOffset", "3&-1"},
        {"Voltage", "120&125"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(Out("P_LIST", key), value) << key;
}

}  // namespace
