// What the operator reads is what a start uses. Every edit of the main
// window's docked panes (found by a scan of the panes, so that an edit
// without its row below fails), typed into as the operator types (keys, no
// focus-out, no Enter), and a start pressed at once, on every source of a
// start, through the main window on the board stand-in:
// - a value beyond the field's range is refused before anything moves: the
//   box is the field's own refusal, naming it and its range; the board hears
//   no more than a refused start asks, no pass prints, the carriage and the
//   table stand where they stood, no history line, the store keeps its value;
// - values in range, typed into every edit, are applied by the start that
//   prints with them: the print runs whole and the store holds them.
// A hot-folder file, which no operator started, applies nothing half typed:
// it prints with the values applied, the edits still reading what is typed.

#include <QAbstractSpinBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SheetWatcher.h"
#include "StartSourceSweep.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/FieldRefusal.h"
#include "platform/qt/RefusalText.h"
#include "platform/qt/ShownValues.h"
#include "ui/common/KeyRanges.h"
#include "ui/printsettings/CPrintSettingOrigin.h"

namespace {

using platform::qt::FieldBinder;
using print_road_test::HistoryLines;
using print_road_test::IsTestPrint;
using print_road_test::Source;
using print_road_test::StartSourceSweep;
using stelmar_test::ProcessEventsUntil;

// A typed edit of a pane: the caption its refusal names it by, a value in
// range, the store's value it sets, and the range its refusal names.
struct TypedRow {
    const char* caption;
    double inside;
    std::function<double(const CGlobalParam&)> stored;
    std::function<FieldBinder::Range(const CGlobalParam&, const QWidget&)> range;
};

// The range declared on the field.
FieldBinder::Range DeclaredRange(const CGlobalParam&, const QWidget& field) { return *FieldBinder::RangeOf(&field); }

// An extra length of the ZRN feed: on top of its default, within the key's range.
std::function<FieldBinder::Range(const CGlobalParam&, const QWidget&)> ExtraRange(const char* key,
                                                                                 double CGlobalParam::*base) {
    return [key, base](const CGlobalParam& p, const QWidget&) {
        return FieldBinder::Range{0.0, key_ranges::KeyRange(key).max - p.*base};
    };
}

// Keyed by the pane's class and the edit's name.
const std::map<std::string, TypedRow>& TypedRows() {
    static const std::map<std::string, TypedRow> rows = {
        {"CPrintSetupPro/originX", {"X原点", 300, [](const CGlobalParam& p) { return p.OriginPos; }, DeclaredRange}},
        {"CPrintSetupPro/originY", {"Y原点", 100, [](const CGlobalParam& p) { return p.OriginPosY; }, DeclaredRange}},
        {"CPrintSetupPro/height", {"高度", 7, [](const CGlobalParam& p) { return p.CarriageSetPos; }, DeclaredRange}},
        {"CPrintSetupControl/height",
         {"指定位置", 7, [](const CGlobalParam& p) { return p.CarriageSetPos; }, DeclaredRange}},
        {"CPrintSetupControl/rear",
         {"后方", 5, [](const CGlobalParam& p) { return p.ZRNBeforePrintLength - p.ZRNBeforePrintLengthDefault; },
          ExtraRange("ZRNBeforePrintLength", &CGlobalParam::ZRNBeforePrintLengthDefault)}},
        {"CPrintSetupControl/front",
         {"前方", 6,
          [](const CGlobalParam& p) { return p.ZRNBeforePrintLengthRev - p.ZRNBeforePrintLengthRevDefault; },
          ExtraRange("ZRNBeforePrintLengthRev", &CGlobalParam::ZRNBeforePrintLengthRevDefault)}},
        {"CPrintSetupControl/tension",
         {"张紧设置", 30, [](const CGlobalParam& p) { return p.TightenPaperLength; }, DeclaredRange}},
    };
    return rows;
}

QString AsTyped(double value) { return QString::number(value, 'g', 12); }

// The operator's keys: the edit's text selected, replaced by what is typed.
// No focus moves, no Enter.
void TypeInto(QWidget* field, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (edit == nullptr)
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) edit = spin->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    const auto key = [edit](int code, const QString& character) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, code, Qt::NoModifier, character);
            QApplication::sendEvent(edit, &event);
        }
    };
    edit->selectAll();
    key(Qt::Key_Backspace, QString());
    for (const QChar c : text) key(c.isDigit() ? Qt::Key_0 + c.digitValue() : c.unicode(), QString(c));
    ASSERT_EQ(edit->text(), text);
}

class TypedValueStartSweep : public StartSourceSweep, public ::testing::WithParamInterface<Source> {
protected:
    Source source() const override { return GetParam(); }

    struct Typed {
        QWidget* field;
        std::string key;  // its row's
    };
    // Every field the operator types a number into on the window's docked
    // panes, each with its row; a field without one fails here.
    std::vector<Typed> TypedFields() {
        std::vector<Typed> fields;
        for (QDockWidget* dock : frame->findChildren<QDockWidget*>())
            for (QWidget* control : platform::qt::ShownValues::Controls(dock)) {
                if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QAbstractSpinBox*>(control)) continue;
                QWidget* pane = control->parentWidget();
                while (pane && pane->objectName().isEmpty()) pane = pane->parentWidget();
                const std::string key = (pane ? pane->objectName() : QString()).toStdString() + "/" +
                                        control->objectName().toStdString();
                EXPECT_TRUE(TypedRows().count(key)) << "a typed field of a docked pane without its row: " << key;
                if (TypedRows().count(key) && control->isEnabled()) fields.push_back({control, key});
            }
        return fields;
    }

    void Prepare() {
        const RipFileHeader h = sample_model_test::HeaderOf(sample_model_test::SamplePath("SampleCMYK1200.prt"));
        StartSourceSweep::Prepare(h.xDpi, h.yDpi);
    }

    // The program on the model against the stand-in, the board set up and
    // the machine ready for the sample job.
    void ReadyOn(const char* modelFile) {
        ChooseModel(modelFile);
        StartStandIn();
        StartProgram();
        ASSERT_TRUE(ProcessEventsUntil([&] { return BoardSetUpSent(); }, 60000)) << "the board's set-up";
        Prepare();
    }

    // What the operator types, then the source's start at once. A queue
    // job's start is its settings window's OK: the operator types while the
    // window is up (its opening takes the focus, as any window's does).
    void TypeAndStart(const std::function<void()>& type) {
        if (source() != Source::QueueJob) {
            type();
            if (HasFatalFailure()) return;
            StartAfresh();
            return;
        }
        // The job's sending waits for the window's answer: the operator's
        // hand types and presses OK once the window shows.
        operatorHand = std::make_unique<QTimer>();
        QObject::connect(operatorHand.get(), &QTimer::timeout, [this, type] {
            auto* window = frame->findChild<CRipSetDlg*>();
            if (window == nullptr || !window->isVisible()) return;
            operatorHand->stop();
            type();
            window->OnOK();
        });
        operatorHand->start(20);
        StartAfresh();
    }

    // The start refused by the field's own refusal before anything moved.
    void ExpectFieldRefusedMovingNothing(const Typed& typed, const QString& text, const std::string& refusal) {
        const Standing stood = WhereItStands();
        const double stored = TypedRows().at(typed.key).stored(*param);
        TypeAndStart([&] { TypeInto(typed.field, text); });
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ProcessEventsUntil([&] { return Shown(refusal) && Ended(stood.historyLines); }, 60000))
            << "refused with " << refusal << "; boxes: " << AllBoxes() << Where();
        std::vector<std::string> shown = boxes.Shown();
        std::erase(shown, platform::LoadStringRes(kStrFolderHoldsFiles));
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), refusal) << "the field's refusal is the first the operator reads: " << AllBoxes();
        EXPECT_EQ(SentBeyondAsks(), std::vector<int>{}) << "nothing moved or printed";
        EXPECT_EQ(model->PassCount(), 0u);
        EXPECT_EQ(model->AxisPosition(0), stood.carriage) << "the carriage stays";
        EXPECT_EQ(model->AxisPosition(1), stood.table) << "the table stays";
        EXPECT_EQ(HistoryLines().size(), stood.historyLines) << "no history line tells of a print";
        EXPECT_DOUBLE_EQ(TypedRows().at(typed.key).stored(*param), stored) << "the store keeps its value";
        if (source() == Source::QueueJob) {
            EXPECT_EQ(queue->Ended(), 0) << "the queue job did not print";
        }
        if (IsTestPrint(source())) {
            EXPECT_FALSE(HeadsSetUp()) << "the test print went no further than its gate";
        }
    }

    // Every field given its value in range, typed and the start pressed at
    // once: the start prints whole.
    void TypeInRangeAndPrint(const std::vector<Typed>& fields) {
        const size_t lines = HistoryLines().size();
        TypeAndStart([&] {
            for (const Typed& typed : fields) TypeInto(typed.field, AsTyped(TypedRows().at(typed.key).inside));
        });
        if (HasFatalFailure()) return;
        ExpectPrinted(lines);
    }

    // Waits for the start to have printed whole.
    void ExpectPrinted(size_t lines) {
        const size_t printedLines = IsTestPrint(source()) ? lines : lines + 1;
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return HistoryLines().size() >= printedLines && model->PassCount() > 0 && Ended(printedLines); },
            120000))
            << AllBoxes() << Where();
        // The hot folder's question at its start, had it found a file there
        // already, is no box of the print.
        std::vector<std::string> shown = boxes.Shown();
        std::erase(shown, platform::LoadStringRes(kStrFolderHoldsFiles));
        EXPECT_EQ(shown, std::vector<std::string>{}) << AllBoxes();
        EXPECT_EQ(model->ShortPassCount(), 0u);
        if (!IsTestPrint(source())) {
            EXPECT_TRUE(print_road_test::PrintedWhole(HistoryLines().back())) << HistoryLines().back();
        }
    }
};

TEST_P(TypedValueStartSweep, TypedValuesAreAppliedOrRefusedBeforeTheStartMovesAnything) {
    // The model whose panes show every typed field: origin in X and Y (the
    // table moves to the origin), a carriage the panes move.
    ReadyOn("RicohGen5_CMYK2WV.ini");
    if (HasFatalFailure()) return;
    ASSERT_EQ(param->PrintVer, 5);
    ASSERT_EQ(param->CarriageIfInstall, 1);
    const std::vector<Typed> fields = TypedFields();
    ASSERT_FALSE(fields.empty());
    // Every row is met on this model: each typed field is enabled here.
    std::set<std::string> met;
    for (const Typed& typed : fields) met.insert(typed.key);
    EXPECT_EQ(met.size(), TypedRows().size());

    if (source() == Source::HotFolder) {
        // A file arriving while the operator types prints with the values
        // applied; what is typed stays typed, applied by nothing but the
        // operator.
        std::map<std::string, double> before;
        for (const Typed& typed : fields) before[typed.key] = TypedRows().at(typed.key).stored(*param);
        TypeInRangeAndPrint(fields);
        if (HasFatalFailure()) return;
        for (const Typed& typed : fields) {
            SCOPED_TRACE(typed.key);
            EXPECT_DOUBLE_EQ(TypedRows().at(typed.key).stored(*param), before[typed.key]);
            EXPECT_EQ(qobject_cast<QLineEdit*>(typed.field)->text(), AsTyped(TypedRows().at(typed.key).inside));
        }
        return;
    }

    // One beyond its range in each field in turn: refused, naming the field
    // and its range. The operator then types back what was there.
    for (const Typed& typed : fields) {
        SCOPED_TRACE(typed.key);
        const TypedRow& row = TypedRows().at(typed.key);
        const FieldBinder::Range range = row.range(*param, *typed.field);
        const QString was = qobject_cast<QLineEdit*>(typed.field)->text();
        EXPECT_EQ(platform::qt::FieldRefusal::Caption(typed.field).toStdString(), row.caption);
        ExpectFieldRefusedMovingNothing(typed, AsTyped(range.max + 1),
                                        stelmar_test::Refusal(typed.field, AsTyped(range.min), AsTyped(range.max)));
        if (HasFatalFailure()) return;
        TypeInto(typed.field, was);
        if (HasFatalFailure()) return;
        if (frame->MachineState() == MS_AT_FLASH_POS) {
            frame->OnCleanReturn();
            ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 30000));
        }
    }

    // In range in every field, typed and the start pressed at once: the
    // start applies them all and prints with them.
    model->ClearPasses();
    TypeInRangeAndPrint(fields);
    if (HasFatalFailure()) return;
    for (const Typed& typed : fields) {
        SCOPED_TRACE(typed.key);
        EXPECT_DOUBLE_EQ(TypedRows().at(typed.key).stored(*param), TypedRows().at(typed.key).inside);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, TypedValueStartSweep, ::testing::ValuesIn(print_road_test::kAllSources),
                         [](const auto& info) { return std::string(print_road_test::NameOf(info.param)); });

// The board's start key while the Setup sheet is open: an X origin typed on
// its Origin page beyond the print area (160 to 1960 mm on this model) is
// refused by the field's own refusal before anything moves, the sheet open
// on the page; typed in range, the start applies the sheet and prints.
class TypedOnSheetStart : public TypedValueStartSweep {};

TEST_P(TypedOnSheetStart, TheStartKeyAppliesOrRefusesTheOpenSheet) {
    ReadyOn("KyoceraKJ4A_CMYK.ini");
    if (HasFatalFailure()) return;
    ASSERT_EQ(param->MaxOrigin, 160);
    ASSERT_EQ(param->MaxPrintWidth, 1800);
    frame->resize(1200, 700);
    frame->show();
    const double origin = param->OriginPos;
    bool acted = false;
    stelmar_test::SheetWatcher watcher([&](CSetupPropertySheet& sheet) {
        acted = true;
        CPrintSettingOrigin* page = nullptr;
        for (int i = 0; i < sheet.GetPageCount() && !page; ++i)
            if ((page = qobject_cast<CPrintSettingOrigin*>(sheet.GetPage(i)))) sheet.SetActivePage(i);
        if (page == nullptr) {
            ADD_FAILURE() << "the Setup sheet has its Origin page";
            sheet.PressCancel();
            return;
        }
        auto* x = page->findChild<QLineEdit*>("originX");
        ASSERT_NE(x, nullptr);
        ExpectFieldRefusedMovingNothing({x, "CPrintSetupPro/originX"}, "3000", stelmar_test::Refusal(x, "160", "1960"));
        const std::string said = boxes.Shown().empty() ? std::string() : boxes.Shown().front();
        EXPECT_NE(said.find(platform::qt::FieldRefusal::Caption(x).toStdString()), std::string::npos) << said;
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_DOUBLE_EQ(param->OriginPos, origin);

        TypeInto(x, "400");
        const size_t lines = HistoryLines().size();
        StartAfresh();
        ExpectPrinted(lines);
        EXPECT_DOUBLE_EQ(param->OriginPos, 400);
        sheet.PressCancel();
    });
    frame->Action(ID_PRINT_SETUP_SHEET)->trigger();
    EXPECT_TRUE(acted);
}

INSTANTIATE_TEST_SUITE_P(StartKey, TypedOnSheetStart, ::testing::Values(Source::StartKey),
                         [](const auto& info) { return std::string(print_road_test::NameOf(info.param)); });

}  // namespace
