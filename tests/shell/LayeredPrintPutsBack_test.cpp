// A layered print puts back what it found. The operator keeps feather lines
// of his own for every feather mode and has one colour head switched off;
// he opens the layered print from the task's menu on its row, adds a layer,
// gives it the colour heads, feathering or none and lines of its own, and
// presses Print. Once the layer printed on the stand-in, the store holds the
// feather mode, every mode's lines and every head's switch as before, and
// the operator's save afterwards (the toolbar's skip white box) writes the
// model file as his save before the layered print did, but for its own key.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <vector>

#include "SampleModelFixture.h"
#include "TextFiles.h"
#include "config/StoreLock.h"
#include "jobs/LayerPrintManager.h"
#include "shell/MainFrameCommandIds.h"
#include "ui/tasks/CDialogLaminationPrint.h"

namespace {

using namespace sample_model_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

// The layered print is on the menu of the models that check a job's length
// on the table.
constexpr const char* kModel = "RicohGen5_CMYK2WV.ini";
// The operator's own lines of each feather mode: none alike, none as a
// layer's.
constexpr const char* kOwnLines = "0,320,480,0";
// Lines of the operator's layer.
constexpr const char* kLayerLines = "200";

// What the layered print may change for its layers and must put back.
struct Kept {
    FeatherSetting feather;
    int forceYDir = 0;
    std::vector<int> printed;
    bool operator==(const Kept&) const = default;
};

std::string Text(const Kept& k) {
    std::string text = "mode " + std::to_string(k.feather.FeatherMode) + ", lines";
    for (int n : k.feather.FeatherLinesList) text += " " + std::to_string(n);
    text += ", Y dir " + std::to_string(k.forceYDir) + ", heads";
    for (int n : k.printed) text += " " + std::to_string(n);
    return text;
}

class LayeredPrintPutsBack : public SampleModelFixture, public ::testing::WithParamInterface<int> {
protected:
    ~LayeredPrintPutsBack() override {
        if (frame) GetLayerPrintManager()->StopLayerPrint();
    }

    Kept Store() const {
        const auto read = StoreLock::Read();
        return {param->Feather, param->ForcePrintYDir, param->IsPrinted};
    }

    // The model as the operator set it: his feather mode, his lines of
    // every mode, the second colour head switched off.
    void Start(int ownMode) {
        std::string file = EditedSampleModel(home.Home(), kModel, "FeatherMode",
                                             [&](const std::string&) { return std::to_string(ownMode); });
        file = EditedSampleModel(home.Home(), file, "FeatherLinesList", [](const std::string&) { return kOwnLines; });
        file = EditedSampleModel(home.Home(), file, "IsPrinted", [](const std::string& heads) {
            std::string off = heads;
            off[off.find('&') + 1] = '0';
            return off;
        });
        ChooseModel(file.c_str());
        path = home.Home() + "/cfg/" + file;
        ASSERT_NO_FATAL_FAILURE(StartStandIn());
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_TRUE(ProcessEventsUntil([&] { return BoardSetUpSent(); }, 60000)) << "the board's set-up";
        ASSERT_EQ(param->PrintVer, 5) << "the task's menu offers the layered print";
        ASSERT_EQ(param->Feather.FeatherMode, ownMode);
        ASSERT_EQ(param->Feather.FeatherLinesList, (std::vector<int>{0, 320, 480, 0}));
        ASSERT_GE(param->IsPrinted.size(), 2u);
        ASSERT_EQ(param->IsPrinted[0], 1);
        ASSERT_EQ(param->IsPrinted[1], 0) << "a colour head the operator switched off";
        const RipFileHeader h = HeaderOf(SamplePath("SampleCMYK1200.prt"));
        job = home.Home() + "/job.prt";
        WriteJob(job, JobRaster{h.xDpi, h.yDpi, param->ColorNo - param->WhiteColorNo, 60, 40, 1});
        CTaskView& view = *frame->m_pTaskView;
        ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(job, false));
        row = static_cast<int>(view.Tasks().size());
        CDialogLaminationPrint::LayerSetIndex() = 0;
    }

    QTableWidget* List(CDialogLaminationPrint& d) { return d.findChild<QTableWidget*>("layers"); }
    // A click (or a double-click) on a cell of the layer list, as the list
    // tells it.
    void ClickCell(CDialogLaminationPrint& d, int r, int column, bool twice = false) {
        QTableWidget* list = List(d);
        list->setCurrentCell(r, column);
        if (twice) {
            emit list->cellDoubleClicked(r, column);
        } else {
            emit list->cellClicked(r, column);
        }
    }
    static void Type(QWidget* to, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(to, &release);
    }
    // A choice of a column's box picked by its text.
    void Choose(CDialogLaminationPrint& d, int r, int column, const QString& choice) {
        ClickCell(d, r, column);
        auto* combo = qobject_cast<QComboBox*>(List(d)->cellWidget(r, column));
        ASSERT_NE(combo, nullptr) << column;
        const int index = combo->findText(choice);
        ASSERT_GE(index, 0) << choice.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        EXPECT_EQ(List(d)->item(r, column)->text(), choice);
    }

    // The task's menu on its row, "分层打印": a layer added from the
    // settings in use, the colour heads on, its feathering (yes or no) and
    // its lines typed; Print, the layer printed, the dialog closed.
    void PrintOneLayer(const QString& feathering) {
        CTaskView& view = *frame->m_pTaskView;
        view.SelectTaskRow(row);
        TaskItem* task = view.Tasks()[static_cast<size_t>(row) - 1].get();
        const int printed = task->m_nPrintedCount;
        LayerPrintManager* manager = GetLayerPrintManager();
        bool ran = false;
        QTimer::singleShot(0, frame.get(), [&] {
            auto* d = frame->findChild<CDialogLaminationPrint*>();
            ASSERT_NE(d, nullptr);
            ran = true;
            const auto close = qScopeGuard([d] { d->reject(); });
            d->findChild<QToolButton*>("add")->click();
            ASSERT_EQ(List(*d)->rowCount(), 1);
            ASSERT_NO_FATAL_FAILURE(Choose(*d, 0, 1, "是"));
            ASSERT_NO_FATAL_FAILURE(Choose(*d, 0, 11, feathering));
            ClickCell(*d, 0, 12, true);
            auto* edit = qobject_cast<QLineEdit*>(List(*d)->cellWidget(0, 12));
            ASSERT_NE(edit, nullptr);
            edit->setText(kLayerLines);
            Type(edit, Qt::Key_Return);
            ASSERT_EQ(List(*d)->item(0, 12)->text(), kLayerLines);
            ASSERT_EQ(manager->Layers().size(), 1u);
            EXPECT_EQ(manager->Layers()[0].WetherFeather, feathering == "是" ? 1 : 0);
            d->findChild<QPushButton*>("print")->click();
            EXPECT_TRUE(ProcessEventsUntil([&] { return task->m_nPrintedCount > printed; }, 300000))
                << "the layer printed; " << AllBoxes();
            EXPECT_TRUE(ProcessEventsUntil([&] { return !manager->Running(); }, 300000));
            manager->WaitForThread();
        });
        std::unique_ptr<QMenu> menu = view.BuildContextMenu(row);
        QAction* layered = MenuCommand(menu.get(), CTaskView::ID_TASK_LAYERED);
        ASSERT_NE(layered, nullptr) << "the task's menu offers the layered print";
        ASSERT_TRUE(layered->isEnabled());
        layered->trigger();
        ASSERT_TRUE(ran) << "the layered print dialog opened";
        const uint8_t waiting = param->AutoFlash == 1 ? MS_AT_FLASH_POS : MS_READY;
        EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == waiting; }, 30000))
            << "state " << int(frame->MachineState());
        DrainUiQueue();
        EXPECT_EQ(task->m_nPrintedCount, printed + 1) << AllBoxes();
        if (frame->MachineState() == MS_AT_FLASH_POS) {
            frame->OnCleanReturn();
            ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 30000));
        }
    }

    std::string path;
    std::string job;
    int row = 0;
};

TEST_P(LayeredPrintPutsBack, EveryModesLinesAndEveryHeadAsTheOperatorSetThem) {
    ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
    const Kept before = Store();
    // The operator's save before: the file as the program writes it.
    QCheckBox* skipWhite = frame->ToolbarCheckBox(ID_CHK_SKIP_WHITE);
    ASSERT_NE(skipWhite, nullptr);
    skipWhite->click();
    DrainUiQueue();
    const std::string file = stelmar_test::ReadFileBytes(path);
    for (const QString& feathering : {QString("否"), QString("是")}) {
        SCOPED_TRACE("the layer's feathering " + feathering.toStdString());
        ASSERT_NO_FATAL_FAILURE(PrintOneLayer(feathering));
        EXPECT_EQ(Store(), before) << "after: " << Text(Store()) << "\nbefore: " << Text(before);
    }
    skipWhite->click();
    DrainUiQueue();
    const std::string saved = stelmar_test::ReadFileBytes(path);
    EXPECT_NE(saved, file) << "the box saved what it set";
    // The working horizontal tables follow the resolution the print took.
    EXPECT_EQ(stelmar_test::ChangedLines(file, saved, {"IgnoreBlank", "HoriPositiveErr", "HoriNagetiveErr"}), "");
}

INSTANTIATE_TEST_SUITE_P(OwnFeatherModes, LayeredPrintPutsBack, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

}  // namespace
