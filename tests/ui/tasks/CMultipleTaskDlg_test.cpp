// The group task properties window against a task list stand-in.

#include "ui/tasks/CMultipleTaskDlg.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "engine/TaskItem.h"
#include "platform/qt/LanguageModule.h"
#include "ui/printsettings/PrintSettingsTestSupport.h"
#include "ui/tasks/MultipleTaskHost.h"
#include "TestPaths.h"

namespace {

using namespace stelmar_test;

// Runs the group properties window against a task list held in memory. The list owns the members
// and hands out plain pointers, so what the window writes is read straight from the TaskItems.
// ShowTask fills the grid first; a click then selects a row, and also reads typed cells back into
// the members, while a choice from a list is stored at once. Grid row 0 is the header, so member i
// stands in row i + 1. Refusals end up in the recorded boxes.
class FakeTaskList : public MultipleTaskHost {
public:
    std::vector<std::unique_ptr<TaskItem>> members;
    std::vector<std::vector<std::string>> savedOrders;  // member paths at each save
    const TaskItem* running = nullptr;
    bool compositeAllowed = true;
    int thumbnails = 0;
    std::vector<std::string> previews;

    // Built anew on each call, so the order follows the swaps. A swap exchanges the unique_ptrs
    // and leaves the TaskItems where they are, so pointers handed out earlier stay valid.
    std::vector<TaskItem*> Members() override {
        std::vector<TaskItem*> list;
        for (auto& m : members) list.push_back(m.get());
        return list;
    }
    void SwapMembers(int a, int b) override { std::swap(members[static_cast<size_t>(a)], members[static_cast<size_t>(b)]); }
    // Records the order instead of writing a file, which lets a test see that the save came after
    // the swap.
    bool SaveGroupFile(TaskItem*) override {
        std::vector<std::string> order;
        for (auto& m : members) order.push_back(m->m_strRipPath);
        savedOrders.push_back(order);
        return true;
    }
    void ReadRowIntoTask(TaskItem*) override {}
    bool CompositeAllowed() const override { return compositeAllowed; }
    const TaskItem* RunningTask() const override { return running; }
    // The fixed word tells this call apart from a member preview, which records the member's path.
    void ShowSelectedTaskPreview() override { previews.push_back("selected"); }
    void ShowMemberPreview(const TaskItem& m) override { previews.push_back(m.m_strPreviewPath); }
    void StartThumbnails() override { ++thumbnails; }
};

class MultipleTaskTest : public StoreTest {
protected:
    MultipleTaskTest() {
        param->ResolutionList = {"362*720", "720*720"};
        param->PrintTypeDisplayList = {"P0", "P1"};
        // Choosing P1 is expected to bring resolution index 1 and pass value 4, the entry at index
        // 1 of PassList.
        param->PrintTypeParamList = {"0,0,0", "1,1,0"};
        param->PassList = {"2", "4"};
        param->SpeedDisplayList = {"Slow", "Fast"};
        param->DirectionList = {"Bi", "Uni"};
        param->PrinterResolution = 360;
        param->RealPrinterResolution = 360.0;
        param->PrinterSeries = "X";
        param->InvalidateLookupCaches();
        for (int i = 0; i < 3; ++i) {
            auto m = std::make_unique<TaskItem>();
            m->m_strRipPath = "/w/m" + std::to_string(i) + ".prt";
            m->m_strPreviewPath = "/w/m" + std::to_string(i) + ".jpg";
            m->m_nPlanes = 4;
            m->m_nWidthDots = 3620;  // 254 mm at 362 dpi, 253.4 at 362.8571
            m->m_nRows = 14174;      // 500 mm at 2 x 360 rows
            m->m_nResolutionIndex = 0;
            m->m_nPrintTypeIndex = 0;
            m->m_nFileXDpi = 362;
            m->m_nFileYDpi = 720;
            // The value a refused entry must fall back to; it differs from the 1, 3 and 9999 that
            // the tests type as valid copies.
            m->m_nMemberCopies = 2;
            list.members.push_back(std::move(m));
        }
        group.m_bGroup = 1;
        dialog = std::make_unique<CMultipleTaskDlg>(&frame, &list, param);
        dialog->OnInitDialog();
        dialog->resize(900, 300);
        dialog->show();
    }
    QPushButton* Button(const char* name) { return dialog->findChild<QPushButton*>(name); }

    FakeDialogFrame frame;
    RecordedBoxes boxes;
    FakeTaskList list;
    TaskItem group;
    // Declared last so that it is destroyed first, while the frame, list and group it points to
    // still exist.
    std::unique_ptr<CMultipleTaskDlg> dialog;
};

TEST_F(MultipleTaskTest, RowsOfTheMembersAndMovingThem) {
    dialog->ShowTask(&group);
    ASSERT_EQ(dialog->MemberCount(), 3);
    EXPECT_EQ(dialog->Cell(1, 0), "1");
    EXPECT_EQ(dialog->Cell(1, 1), "m0.prt");
    // Before any choice the nominal 362 dpi is used: 3620 / 362 x 25.4 = 254.
    EXPECT_EQ(dialog->Cell(1, 3), "254 * 500");
    EXPECT_EQ(dialog->Cell(1, 5), "P0");
    EXPECT_EQ(dialog->Cell(1, 8), "2");
    dialog->OnGridClick(1, 1);
    // The first row has nothing above it and the last nothing below, so one button is greyed at
    // each end.
    EXPECT_FALSE(Button("up")->isEnabled());
    EXPECT_TRUE(Button("down")->isEnabled());
    dialog->OnGridClick(3, 1);
    EXPECT_TRUE(Button("up")->isEnabled());
    EXPECT_FALSE(Button("down")->isEnabled());
    EXPECT_EQ(list.previews.back(), "/w/m2.jpg");
    dialog->OnGridClick(2, 1);
    // Swaps members 0 and 1 and saves the group. The selection follows the moved member to row 1,
    // where it can go no higher.
    Button("up")->click();
    EXPECT_EQ(dialog->Cell(1, 1), "m1.prt");
    EXPECT_EQ(dialog->Cell(2, 1), "m0.prt");
    EXPECT_EQ(list.members[0]->m_strRipPath, "/w/m1.prt");
    ASSERT_FALSE(list.savedOrders.empty());
    EXPECT_EQ(list.savedOrders.back(), (std::vector<std::string>{"/w/m1.prt", "/w/m0.prt", "/w/m2.prt"}));
    EXPECT_EQ(dialog->SelectedRow(), 1);
    EXPECT_FALSE(Button("up")->isEnabled());
}

TEST_F(MultipleTaskTest, ChoicesAndTypedCopiesAreReadBack) {
    dialog->ShowTask(&group);
    dialog->OnGridClick(1, 5);
    auto* combo = dialog->findChild<QComboBox*>("cellCombo");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    // Called directly with the text, as the combo box would report it; the member changes without
    // a further click.
    dialog->OnCellChoice(1, 5, "P1");
    TaskItem& m = *list.members[0];
    EXPECT_EQ(m.m_nPrintTypeIndex, 1);
    EXPECT_EQ(m.m_nResolutionIndex, 1);
    EXPECT_EQ(m.m_nPassValue, 4);
    // P1 (720 * 720) does not print the member ripped at 362 * 720: the
    // size stays its own (3620 / 362.8571 x 25.4), not 3620 / 720 x 25.4.
    EXPECT_EQ(dialog->Cell(1, 3), "253 * 500");
    // Copies: 3 is taken at the next click; 0 is refused with the range and
    // the cell shows the member's copies again.
    dialog->OnGridClick(2, 8);
    EXPECT_TRUE(dialog->CellEditable(2, 8));
    dialog->SetCell(2, 8, "0");
    // Row 3 has no editor open, yet its 3 is stored as well: the next click reads every row, not
    // just the one being edited.
    dialog->SetCell(3, 8, "3");
    boxes.texts.clear();
    dialog->OnGridClick(1, 9);
    EXPECT_FALSE(dialog->CellEditable(1, 9));  // not a ZRN printer
    EXPECT_EQ(list.members[1]->m_nMemberCopies, 2);
    EXPECT_EQ(list.members[2]->m_nMemberCopies, 3);
    EXPECT_EQ(dialog->Cell(2, 8), "2");
    // One box for two typed cells: the 0 is reported, the 3 passes silently.
    ASSERT_EQ(boxes.texts.size(), 1u);
    // In the built-in language.
    EXPECT_NE(boxes.texts[0].find("不接受“0”"), std::string::npos) << boxes.texts[0];
    EXPECT_NE(boxes.texts[0].find("1到9999"), std::string::npos) << boxes.texts[0];
    param->PrinterSeries = "ZRN";
    // Whether the cell can be edited is decided at the click, so the new printer series needs
    // another one.
    dialog->OnGridClick(1, 9);
    EXPECT_TRUE(dialog->CellEditable(1, 9));
    // A 362 dpi resolution uses 362.8571 after a choice.
    EXPECT_EQ(dialog->Cell(2, 3), "254 * 500");
    // The row already had P0, but choosing it again moves the size to the real resolution: 3620 /
    // 362.8571 x 25.4 = 253.4, shown as 253.
    dialog->OnCellChoice(2, 5, "P0");
    EXPECT_EQ(dialog->Cell(2, 3), "253 * 500");
}

// Member copies repeat the member in the group's print: only 1..9999 are
// taken, whatever is typed; the rest keep the member's copies and say why.
TEST_F(MultipleTaskTest, TypedMemberCopiesOutsideTheRangeAreRefusedWithTheRange) {
    param->PrinterSeries = "ZRN";  // the across copies can be typed too
    dialog->ShowTask(&group);
    struct Case {
        const char* typed;
        int32_t stored;
        bool told;
    };
    // Both ends of the range, one past the top, the largest int32_t, a negative, text, an empty
    // cell, and a number too big for 32 bits, which must be refused rather than wrapped into the
    // range.
    const Case cases[] = {{"9999", 9999, false}, {"1", 1, false},         {"10000", 2, true},
                          {"2147483647", 2, true}, {"-5", 2, true},        {"abc", 2, true},
                          {"", 2, true},          {"99999999999", 2, true}};
    for (const Case& c : cases) {
        for (const int column : {8, 9}) {
            TaskItem& m = *list.members[0];
            // The members and both cells go back to 2 each time, because an accepted 9999 would
            // otherwise stay. With the other column valid, any box comes from the column under
            // test.
            m.m_nMemberCopies = m.m_nHoriCopies = 2;
            dialog->SetCell(1, 8, "2");
            dialog->SetCell(1, 9, "2");
            dialog->SetCell(1, column, c.typed);
            boxes.texts.clear();
            // Clicking another row is what makes the window read row 1.
            dialog->OnGridClick(2, 1);
            const int32_t got = column == 8 ? m.m_nMemberCopies : m.m_nHoriCopies;
            EXPECT_EQ(got, c.stored) << c.typed << " in column " << column;
            EXPECT_EQ(dialog->Cell(1, column), QString::number(c.stored)) << c.typed;
            ASSERT_EQ(boxes.texts.size(), c.told ? 1u : 0u) << c.typed;
            if (c.told) {  // in the built-in language
                EXPECT_NE(boxes.texts[0].find("1到9999"), std::string::npos) << boxes.texts[0];
                EXPECT_NE(boxes.texts[0].find("任务保留2"), std::string::npos) << boxes.texts[0];
            }
        }
    }
    EXPECT_EQ(list.members[1]->m_nMemberCopies, 2) << "other rows are left as they were";
}

// The model's Chinese list values show in the language in use; a choice goes
// back into the member as its index, and shows again as the same text.
TEST_F(MultipleTaskTest, ListValuesShowTranslatedAndAChoiceKeepsItsIndex) {
    param->SpeedDisplayList = {"高速", "标准", "精细"};
    param->DirectionList = {"双向", "单向"};
    param->PrintTypeDisplayList = {"362x720 2PASS 生产", "720x720 4PASS 标准"};
    const struct {
        const char* module;
        const char* fine;
        const char* unidirectional;
        const char* mode;
    } cases[] = {
        {"", "精细", "单向", "720x720 4PASS 标准"},
        {"StResEng_x64.qm", "Fine", "Unidirectional", "720x720 4PASS Standard"},
        {"StResTur_x64.qm", "İnce", "Tek yönlü", "720x720 4PASS Standart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        // Lives for one pass of the loop. It is loaded before ShowTask so that the cells are
        // filled in its language; the empty module name runs in the built-in one.
        platform::qt::LanguageModule language;
        if (*c.module) {
            ASSERT_TRUE(language.Load(std::string(stelmar_test::BinDir()) + "/" + c.module));
        }
        TaskItem& m = *list.members[0];
        // The previous pass left the speed at 2, so without this reset the choice below would
        // prove nothing.
        m.m_nSpeedIndex = 0;
        m.m_nDirectionIndex = 1;
        m.m_nPrintTypeIndex = 1;
        dialog->ShowTask(&group);
        EXPECT_EQ(dialog->Cell(1, 7), c.unidirectional);
        EXPECT_EQ(dialog->Cell(1, 5), c.mode);
        dialog->OnGridClick(1, 6);
        // The table widget does not count the header, so its row 0 is the dialog's row 1.
        auto* combo = qobject_cast<QComboBox*>(dialog->findChild<QTableWidget*>()->cellWidget(0, 6));
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(2), c.fine);
        combo->setCurrentIndex(2);
        // Qt emits activated only when the user picks an entry, not for setCurrentIndex, so the
        // test emits it itself.
        emit combo->activated(2);
        EXPECT_EQ(m.m_nSpeedIndex, 2);
        // Reading every row back (at the next click) keeps what the cells show.
        dialog->OnGridClick(2, 1);
        EXPECT_EQ(m.m_nSpeedIndex, 2);
        EXPECT_EQ(m.m_nDirectionIndex, 1);
        dialog->ShowTask(&group);
        EXPECT_EQ(dialog->Cell(1, 6), c.fine);
        EXPECT_EQ(param->SpeedDisplayList[2], "精细") << "the store keeps its values";
    }
}

TEST_F(MultipleTaskTest, AnOrdinaryTaskEmptiesTheGridAndARunningGroupIsNotMoved) {
    dialog->ShowTask(&group);
    EXPECT_TRUE(Button("save")->isEnabled());
    Button("save")->click();
    EXPECT_EQ(list.thumbnails, 1);
    // The button stays greyed from the start of the thumbnails until OnThumbnailsDone, so a second
    // save cannot start meanwhile.
    EXPECT_FALSE(Button("save")->isEnabled());
    dialog->OnThumbnailsDone();
    EXPECT_TRUE(Button("save")->isEnabled());
    list.running = &group;
    // The middle row of three could move either way, so the greyed up button is due to the running
    // group and not to the row's position.
    dialog->OnGridClick(2, 1);
    EXPECT_FALSE(Button("up")->isEnabled());
    EXPECT_FALSE(Button("save")->isEnabled());
    // Without the group mark it counts as an ordinary task, which has no members to list.
    TaskItem single;
    dialog->ShowTask(&single);
    EXPECT_EQ(dialog->MemberCount(), 0);
    EXPECT_EQ(dialog->findChild<QTableWidget*>("members")->rowCount(), 0);
    for (const char* b : {"up", "down", "save"}) EXPECT_FALSE(Button(b)->isEnabled()) << b;
}

}  // namespace
