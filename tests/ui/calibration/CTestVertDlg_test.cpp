// The vertical calibration dialog: rows by layout, values loaded from and
// stored into VerErr, and the two test prints.

#include "ui/calibration/CTestVertDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "CaliDialogHome.h"
#include "CaliFakes.h"
#include "TypedSpinBoxes.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/TypedSpinBox.h"
#include "testprint/TestFactoryRegistry.h"
#include "ui/calibration/VertDlgRows.h"
#include "ui/calibration/WorkbenchFamilyChoice.h"

namespace {

class CTestVertDlgTest : public CaliDialogHome {
protected:
    // `colours` channels of `groups` heads each, in channel order.
    void Layout(int colours, int white, int groups, int whitePos = 0) {
        CGlobalParam& p = *store;
        p.ColorNo = colours;
        p.WhiteColorNo = white;
        p.GroupNo = groups;
        p.WhiteHeadVerPos = whitePos;
        p.HeadArrayOrder.clear();
        for (int g = 0; g < groups; ++g)
            for (int c = 0; c < colours; ++c)
                p.HeadArrayOrder.push_back(std::to_string(c) + "," + std::to_string(g));
        p.VerErr.clear();
        for (int g = 0; g < groups; ++g)
            for (int c = 0; c < colours; ++c) p.VerErr.push_back(10 * c + g);
        p.HoriPrintResolutionList = {"360", "720"};
        p.SpeedDisplayList = {"Low", "High"};
        p.Speed = 1;
    }
    int Head(int channel, int group) { return store->FindHeadIndex(channel, group); }
    int VerErr(int channel, int group) {
        return store->VerErr[static_cast<size_t>(Head(channel, group))];
    }

    RecordingFrame frame;
    RecordingHost host;
};

TEST_F(CTestVertDlgTest, EightChannelsStoreEachRowIntoBothGroups) {
    Layout(8, 0, 2);
    CTestVertDlg dialog(&frame, &host);
    for (int r = 0; r < 8; ++r) {
        EXPECT_TRUE(dialog.RowBox(r)->isVisibleTo(&dialog)) << r;
        EXPECT_EQ(dialog.RowBox(r)->value(), 10 * r) << r;
    }
    EXPECT_EQ(dialog.RowCaption(4)->text(), "B");
    EXPECT_FALSE(dialog.RowBox(0)->isEnabled());
    EXPECT_FALSE(dialog.ApplyButton()->isEnabled());
    dialog.RowBox(3)->setValue(-7);
    EXPECT_TRUE(dialog.ApplyButton()->isEnabled());
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(VerErr(3, 0), -7);
    EXPECT_EQ(VerErr(3, 1), -7);
    // Group 1 of every other channel takes the channel's group-0 value.
    EXPECT_EQ(VerErr(5, 1), 50);
    EXPECT_EQ(store->VerErr.size(), 16u);
    EXPECT_EQ(SavedValue("VerErr", "P_LIST").substr(0, 8), "0&10&20&");
}

// The default model's layout (8 channels, 2 whites, 2 groups): the "W2" row
// shows channel 7 and OK stores it into both of its heads.
TEST_F(CTestVertDlgTest, TheSecondWhiteRowIsLoadedAndStored) {
    Layout(8, 2, 2);
    CTestVertDlg dialog(&frame, &host);
    EXPECT_EQ(dialog.RowCaption(7)->text(), "W2");
    EXPECT_TRUE(dialog.RowBox(7)->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.RowBox(7)->value(), 70);
    dialog.RowBox(7)->setValue(-9);
    dialog.OnOK();
    EXPECT_EQ(VerErr(7, 0), -9);
    EXPECT_EQ(VerErr(7, 1), -9);
    EXPECT_EQ(VerErr(6, 1), 60);
}

TEST_F(CTestVertDlgTest, HeadsNoRowStandsForKeepTheirValues) {
    // Three groups: no row stands for any head; nothing is lost by OK.
    Layout(4, 0, 3);
    const std::vector<int> before = store->VerErr;
    CTestVertDlg dialog(&frame, &host);
    dialog.RowBox(1)->setValue(33);
    dialog.OnOK();
    EXPECT_EQ(store->VerErr, before);
}

TEST_F(CTestVertDlgTest, SevenChannelsOfOneGroupUseSevenRows) {
    Layout(7, 1, 1);
    CTestVertDlg dialog(&frame, &host);
    for (int r = 0; r < 7; ++r) EXPECT_TRUE(dialog.RowBox(r)->isVisibleTo(&dialog)) << r;
    EXPECT_FALSE(dialog.RowBox(7)->isVisibleTo(&dialog));
    dialog.RowBox(6)->setValue(4);
    ASSERT_TRUE(dialog.OnApply());
    EXPECT_EQ(VerErr(6, 0), 4);
}

TEST_F(CTestVertDlgTest, PrintShowsTheStoredValuesAgainAndPrintsWithoutWhiteStyle) {
    Layout(4, 0, 2);
    store->WhiteHeadPrintStyle = 3;
    CTestVertDlg dialog(&frame, &host);
    dialog.ResolutionList()->setCurrentIndex(1);
    dialog.RowBox(2)->setValue(55);
    dialog.OnPrint();
    // The vernier of this layout is the Konica family's.
    if (!TestFactoryRegistry::Knows(workbench_family::kKonica)) {
        // Without it nothing starts and nothing changes: not the rows, not
        // the print style.
        EXPECT_EQ(host.noPattern, 1);
        EXPECT_EQ(host.gateAsked, 0);
        EXPECT_EQ(dialog.RowBox(2)->value(), 55);
        EXPECT_EQ(store->WhiteHeadPrintStyle, 3);
        return;
    }
    ASSERT_EQ(host.started.size(), 1u);
    EXPECT_EQ(dialog.RowBox(2)->value(), 20);
    EXPECT_EQ(VerErr(2, 0), 20);
    EXPECT_EQ(store->WhiteHeadPrintStyle, 0);
    EXPECT_EQ(SavedValue("WhiteHeadPrintStyle"), "0");
    EXPECT_EQ(host.started[0].type, 10);
    EXPECT_EQ(host.started[0].resolution, 720);
    EXPECT_EQ(host.started[0].speed, 1);
}

TEST_F(CTestVertDlgTest, CheckUsesItsOwnFamilyTree) {
    Layout(4, 0, 2);
    store->PrintVer = 2;  // Kt prints the vertical alignment check
    CTestVertDlg dialog(&frame, &host);
    dialog.OnCheck();
    ASSERT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.started[0].type, 5);
    EXPECT_EQ(host.started[0].resolution, 360);
    host.gateOpen = false;
    dialog.OnCheck();
    EXPECT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.gateAsked, 2);
}

struct RowCase {
    int colours, white, groups, whitePos, oil, verOffset, dummy;
    const char* captions;
    const char* shown;
};

TEST(VertDlgRowsTest, RowsAndCaptionsFollowTheLayout) {
    const RowCase cases[] = {
        {4, 0, 2, 0, 0, 0, 0, "K: C: M: Y: LC: LM: W: O:", "11110000"},
        {5, 1, 2, 0, 0, 0, 0, "K: C: M: Y: LC: LM: W: O:", "11110010"},
        {6, 2, 2, 0, 1, 0, 0, "K: C: M: Y: W V W: O:", "11111100"},
        {6, 2, 2, 0, 0, 0, 0, "K: C: M: Y: W0 W2 W: O:", "11111100"},
        {7, 1, 1, 1, 0, 0, 0, "K: C: M: Y: LC: LM: W: O:", "11111100"},
        {8, 0, 2, 0, 0, 0, 0, "K: C: M: Y: B G R O:", "11111111"},
        {8, 2, 4, 0, 0, 0, 0, "K: C: M: Y: LC: LM: W0 W4", "11111111"},
        {8, 2, 4, 1, 0, 0, 1, "K: C: M: Y: LC: LM: W0 W4", "11111100"},
        {8, 4, 2, 0, 0, 0, 0, "K: C: M: Y: W0 W2 W4 W6", "11111111"},
        {8, 4, 4, 0, 0, 0, 0, "K: C: M: Y: W V B G", "11111110"},
        {8, 1, 2, 1, 0, 0, 0, "K: C: M: Y: LC: LM: W: O:", "11110000"},
        {10, 4, 4, 1, 0, 0, 0, "K: C: M: Y: LC: LM: W: O:", "11111110"},
    };
    for (const RowCase& c : cases) {
        HeadLayoutKeys keys;
        keys.colorNo = c.colours;
        keys.whiteColorNo = c.white;
        keys.groupNo = c.groups;
        keys.whiteHeadVerPos = c.whitePos;
        keys.oilColorNo = c.oil;
        keys.maxVerOffset = c.verOffset;
        const VertDlgRows rows = LayoutVertDlgRows(keys, c.dummy);
        std::string captions, shown;
        for (const VertDlgRow& r : rows) {
            captions += (captions.empty() ? "" : " ") + r.caption;
            shown += r.visible ? '1' : '0';
        }
        EXPECT_EQ(captions, c.captions) << "C" << c.colours << " W" << c.white << " G" << c.groups;
        EXPECT_EQ(shown, c.shown) << "C" << c.colours << " W" << c.white << " G" << c.groups;
    }
}

}  // namespace

namespace {

// The sample models keep a value per head: OK with no row changed leaves
// every head's value, also where a group's value differs from the
// channel's first group, and saves nothing.
TEST_F(CTestVertDlgTest, OkWithNoRowChangedStoresNothing) {
    Layout(8, 2, 2);
    const std::vector<int> before = store->VerErr;
    CTestVertDlg dialog(&frame, &host);
    dialog.SpeedList()->setCurrentIndex(0);  // a print option, not a stored value
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(store->VerErr, before);
    EXPECT_EQ(SavedValue("VerErr", "P_LIST"), "");
}

// A row typed key by key beyond -100..100 shows as typed; Apply and OK
// refuse it with the range and store nothing.
TEST_F(CTestVertDlgTest, ARowTypedBeyondItsRangeIsRefusedWithTheRange) {
    Layout(4, 0, 2);
    const std::vector<int> stored = store->VerErr;
    CTestVertDlg dialog(&frame, &host);
    for (const char* typed : {"500", "-101", ""}) {
        SCOPED_TRACE(typed);
        TypeInto(dialog.RowBox(1), typed);
        EXPECT_EQ(dialog.RowBox(1)->text(), typed);
        boxes.clear();
        EXPECT_FALSE(dialog.OnApply());
        dialog.OnOK();
        EXPECT_EQ(boxes, (std::vector<std::string>(2, RangeRefusal(dialog.RowBox(1), "-100", "100"))));
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(store->VerErr, stored);
    }
    TypeInto(dialog.RowBox(1), "-100");
    EXPECT_TRUE(dialog.OnApply());
    EXPECT_EQ(VerErr(1, 0), -100);
}

}  // namespace
