// The layered print dialog headless: adding, editing in place, deleting,
// saving and switching layer sets, against a manager on a test store.

#include "ui/tasks/CDialogLaminationPrint.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "engine/TaskItem.h"
#include "jobs/LayerPrintManager.h"
#include "ui/printsettings/PrintSettingsTestSupport.h"

namespace {

using namespace stelmar_test;

// Drives the layered print dialog through child widgets found by object name, and checks the
// outcome in the manager's layers, the table cells and the recorded message boxes. The fixture
// fills the store, builds a manager over a layer file in the test home and gives it the selected
// task. Opening the dialog loads the current layer set, so a test saves its layers into set 0
// before it calls Open. The frame here counts the carriage returns the dialog asks for.
class ReturnFrame : public FakeDialogFrame {
public:
    int returns = 0;
    void OnCleanReturn() override { ++returns; }
    uint16_t StateTextId() const override { return 200; }
};

class LaminationTest : public StoreTest {
protected:
    LaminationTest() {
        param->HeadHoleNo = 512;
        param->GroupNo = 2;
        param->PrintTypeDisplayList = {"P0", "P1", "P2"};
        param->DirectionList = {"Bi", "Uni"};
        param->SpeedDisplayList = {"S0", "S1"};
        param->ForcePrintYDir = 0;
        param->Feather.FeatherMode = 1;
        // The new layer's column 12 is expected to show 24, this list's entry at index 1.
        param->Feather.FeatherLinesList = {0, 24, 48};
        task.m_strRipPath = "/w/job.prt";
        task.m_nPlanes = 5;
        task.m_nFileXDpi = 720;
        task.m_nFileYDpi = 600;
        // Indices into the display lists above: 2 shows as "P2", and the 1s below as "Uni" and
        // "S1".
        task.m_nPrintTypeIndex = 2;
        task.m_nDirectionIndex = 1;
        task.m_nSpeedIndex = 1;
        manager = std::make_unique<LayerPrintManager>(*param, home.Home() + "/LamilationLayers.ini");
        manager->SetSelectedTask(shared);
        // The index is static and outlives a dialog, so a test that switched sets would otherwise
        // leave its set to the next one.
        CDialogLaminationPrint::LayerSetIndex() = 0;
    }
    // The dialog holds plain pointers to the frame and the manager. Each test keeps it in a local,
    // so it is destroyed before the fixture.
    std::unique_ptr<CDialogLaminationPrint> Open() {
        auto dialog = std::make_unique<CDialogLaminationPrint>(&frame, manager.get(), param);
        dialog->OnInitDialog();
        dialog->show();
        return dialog;
    }
    QStringList Row(CDialogLaminationPrint& d, int row) {
        QStringList cells;
        for (int c = 0; c < CDialogLaminationPrint::kColumns; ++c) cells << d.CellText(row, c);
        return cells;
    }
    QTableWidget* List(CDialogLaminationPrint& d) { return d.findChild<QTableWidget*>("layers"); }

    ReturnFrame frame;
    RecordedBoxes boxes;
    // The list's share of the task, as the task list holds it.
    std::shared_ptr<TaskItem> shared = std::make_shared<TaskItem>();
    // Bound to *shared, so it must stay declared after it: members are initialised in declaration
    // order.
    TaskItem& task = *shared;
    std::unique_ptr<LayerPrintManager> manager;
};

TEST_F(LaminationTest, TaskDataAndANewLayerFromTheTask) {
    auto d = Open();
    EXPECT_EQ(d->findChild<QLabel*>("task")->text(), "/w/job.prt");
    EXPECT_EQ(d->findChild<QLabel*>("resolution")->text(), "720*600");
    EXPECT_EQ(d->findChild<QLabel*>("mirror")->text(), "无镜像");
    EXPECT_EQ(d->findChild<QLabel*>("running")->text(), "否");
    EXPECT_EQ(d->findChild<QLabel*>("state")->text(), "功能无效!");
    // Unnamed sets are listed by number counted from 1, so index 3 reads 4.
    EXPECT_EQ(d->findChild<QComboBox*>("presets")->itemText(3), " 4 ");
    EXPECT_EQ(List(*d)->horizontalHeaderItem(3)->text(), "白色2");
    d->findChild<QToolButton*>("add")->click();
    ASSERT_EQ(List(*d)->rowCount(), 1);
    // Comparing whole lists also checks that there are 14 columns.
    EXPECT_EQ(Row(*d, 0), (QStringList{"1", "否", "否", "否", "否", "否", "半开", "P2", "Uni", "正向", "S1", "是",
                                       "24", ""}));
    EXPECT_EQ(List(*d)->item(0, 7)->text(), "P2");
}

TEST_F(LaminationTest, InPlaceEditorsSetTheFields) {
    // Saved as set 0 because opening the dialog reloads that set from the file.
    manager->Layers() = {OneLayerConfig{}};
    manager->SaveLayerSet(0);
    auto d = Open();
    // Column 6 (lamp): a combo box of the five choices.
    d->OnCellClicked(0, 6);
    auto* combo = d->findChild<QComboBox*>("cellCombo");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->itemText(4), "单向全开");
    combo->setCurrentIndex(1);
    d->OnCellClicked(0, 0);  // a click elsewhere commits
    EXPECT_EQ(manager->Layers()[0].UVlight, 1);
    EXPECT_EQ(List(*d)->item(0, 6)->text(), "全开");
    // Column 12: a double-click opens an edit box; 9999 is kept at 512.
    d->OnCellClicked(0, 12);
    EXPECT_EQ(d->findChild<QLineEdit*>("cellEdit"), nullptr);
    d->OnCellDoubleClicked(0, 12);
    auto* edit = d->findChild<QLineEdit*>("cellEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText("9999");
    QTest::keyClick(edit, Qt::Key_Return);
    // 512 is also the HeadHoleNo the fixture gives the store.
    EXPECT_EQ(manager->Layers()[0].FeatherLineNum, 512);
    EXPECT_EQ(List(*d)->item(0, 12)->text(), "512");
    EXPECT_TRUE(d->isVisible());  // Enter keeps the dialog open
}

TEST_F(LaminationTest, DeleteSaveAndSwitchSets) {
    manager->Layers() = {OneLayerConfig{}, OneLayerConfig{}};
    manager->SetName() = "two";
    manager->SaveLayerSet(0);
    manager->Layers() = {OneLayerConfig{}};
    manager->SetName() = "";
    manager->SaveLayerSet(5);
    auto d = Open();
    // The manager was left holding set 5's single layer, so two rows show that opening loaded set
    // 0.
    ASSERT_EQ(List(*d)->rowCount(), 2);
    List(*d)->selectRow(1);
    boxes.answer = platform::IDCANCEL;
    d->findChild<QToolButton*>("remove")->click();
    EXPECT_EQ(List(*d)->rowCount(), 2);
    boxes.answer = platform::IDOK;
    d->findChild<QToolButton*>("remove")->click();
    EXPECT_EQ(List(*d)->rowCount(), 1);
    // The box names the row as the list shows it: index 1 is layer 2.
    EXPECT_EQ(boxes.texts.back(), "删除被选对象\n删除：2");

    // Switching to set 5 and cancelling keeps everything.
    boxes.answer = platform::IDCANCEL;
    d->findChild<QComboBox*>("presets")->setCurrentIndex(5);
    EXPECT_EQ(d->findChild<QComboBox*>("presets")->currentIndex(), 0);
    EXPECT_EQ(CDialogLaminationPrint::LayerSetIndex(), 0);
    EXPECT_EQ(manager->Layers().size(), 1u);
    // Saving without typing keeps the name shown (with its leading blank).
    QString initial;
    // Replaces the name prompt; returning true accepts the answer. The lambda writes to initial by
    // reference, so initial must outlive the save click.
    d->SetAskName([&](const QString&, const QString& shown, QString& answer) {
        initial = shown;
        answer = shown;
        return true;
    });
    d->findChild<QPushButton*>("save")->click();
    EXPECT_EQ(initial, " two");
    // The file's reader drops the blank before a value, as the profile functions did.
    EXPECT_EQ(d->findChild<QComboBox*>("presets")->itemText(0), " two");
    boxes.answer = platform::IDOK;
    d->findChild<QComboBox*>("presets")->setCurrentIndex(5);
    EXPECT_EQ(CDialogLaminationPrint::LayerSetIndex(), 5);
    // Both sets hold one layer by now, so the index above and the name below are what tell them
    // apart.
    EXPECT_EQ(manager->Layers().size(), 1u);
    // Set 5 was saved with an empty name and comes back named after its index.
    EXPECT_EQ(manager->SetName(), "5");
}

TEST_F(LaminationTest, CtrlBReturnsTheCarriageOnce) {
    auto d = Open();
    d->activateWindow();
    // The key press is sent only once the window is active, so that focus cannot decide the
    // result.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    QTest::keyClick(d.get(), Qt::Key_B);
    EXPECT_EQ(frame.returns, 0);
    QTest::keyClick(d.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(frame.returns, 1);
}

}  // namespace
