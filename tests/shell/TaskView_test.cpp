// The document, the task grid and its commands, driven as the operator does:
// open files, click cells, choose from their lists, type copies, use the
// context menu; the tasks, their files and "Tasks.dat" are checked.
#include <QImage>
#include <thread>
#include <limits>

#include <QApplication>
#include <QHeaderView>

#include "SampleModelFiles.h"
#include "TestPaths.h"
#include "TaskViewFixture.h"
#include "tasks/TaskTexts.h"
#include "tasks/GroupTaskFile.h"
#include "tasks/TaskListFile.h"
#include "shell/CTaskLoopSetup.h"
#include "config/CGlobalParam.h"
#include "platform/StringTable.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/RefusalText.h"
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace TaskRows;
namespace fs = std::filesystem;

// True for a folder as well as a file. This overload of fs::exists throws when the path's status
// cannot be read, so such an error fails the test instead of passing for a missing file.
bool Exists(const std::string& path) { return fs::exists(path); }

// OpenFiles answers how many tasks it added, so three good paths give 3. Tasks(), paths and the
// QTableWidget count from 0, while Cell, OnGridClick and SelectedRow count from 1; hence the i + 1
// in the cell checks here and the mix of 0 and 1 in the tests below.
TEST_F(TaskViewTest, OpeningFilesMakesPreviewsAndOneTaskEachInOrder) {
    const QStringList paths{QString::fromStdString(Job("a.prt")), QString::fromStdString(Job("b.prn", 128)),
                            QString::fromStdString(Job("c.prt", 32, 8, 360))};
    EXPECT_EQ(document->OpenFiles(paths), 3);
    ASSERT_EQ(tasks->Tasks().size(), 3u);
    // A set, so that two tasks sharing one preview file would leave fewer than three entries at
    // the end. Sharing would matter, since removing one task deletes its preview files.
    std::set<std::string> previews;
    for (int i = 0; i < 3; ++i) {
        const TaskItem& task = *tasks->Tasks()[i];
        EXPECT_EQ(task.m_strRipPath, paths[i].toStdString());
        EXPECT_TRUE(Exists(task.m_strPreviewPath)) << task.m_strPreviewPath;
        EXPECT_TRUE(Exists(PreviewCompanionPath(task.m_strPreviewPath, kWhitePreviewSuffix)));
        EXPECT_EQ(fs::path(task.m_strPreviewPath).parent_path(), fs::path(TaskFolders::WorksFolder()));
        previews.insert(task.m_strPreviewPath);
        EXPECT_EQ(Cell(i + 1, ColNumber), std::to_string(i + 1));
    }
    EXPECT_EQ(previews.size(), 3u);
    // Row texts of the first file: 128 dots at 720 dpi, 64 rows of 4 passes
    // (4.5 * 2.7 mm).
    EXPECT_EQ(Cell(1, ColName), "a.prt");
    EXPECT_EQ(Cell(1, ColPlanes), "4");
    EXPECT_EQ(Cell(1, ColFileResolution), "720 * 600");
    EXPECT_EQ(Cell(1, ColPrintType), "720*600(4pass)");
    // Both sides are rounded to whole millimetres: 128 / 720 * 25.4 = 4.52 reads 5, and 64 / 600 *
    // 25.4 = 2.71 reads 3.
    EXPECT_EQ(Cell(1, ColSize), "5 * 3");
    EXPECT_EQ(Cell(3, ColPrintType), "360*600(2pass)") << "the print type of the file's resolution";
    EXPECT_EQ(Cell(1, ColVertCopies), "1");
    EXPECT_EQ(Cell(1, ColPrinted), "0");
    // The last file is selected and its preview shown.
    EXPECT_EQ(tasks->SelectedRow(), 3);
    // Compared by address: the selection must be the listed task itself, not an equal copy of it.
    EXPECT_EQ(tasks->SelectedTask(), tasks->Tasks()[2].get());
    EXPECT_FALSE(document->Image().isNull());
    EXPECT_TRUE(Boxes().empty());
}

// The two-card Ricoh model's heads lay 1200 lines an inch, so its first
// print mode, "600x600 2PASS 生产", prints nothing at its size and Print
// refuses it. The print-type cell offers only the other modes; the mode the
// operator picks there shows by its name in the cell. A 600 x 600 job, which
// no mode prints, shows its true size (2400 dots and 1200 rows at 600 dpi:
// 101.6 x 50.8 mm), not that of its rows laid at the heads' pitch.
TEST_F(TaskViewTest, ThePrintTypeCellOffersOnlyTheModesThatPrintAndShowsThePickedOnesName) {
    // The views go before the model changes and are made again after it, so that the grid under
    // test is set up with the new model in place. The parameter pointer is fetched again before
    // Make for the same reason.
    DropViews();
    sample_model_test::ChooseSampleModel("RicohGen5_CMYK2WV.ini");
    param = CGlobalParam::GetInstance();
    Make();
    ASSERT_EQ(param->PrinterResolution, 1200);
    ASSERT_EQ(param->PrintTypeDisplayList.size(), 5u);
    ASSERT_EQ(param->PrintTypeDisplayList[0], "600x600 2PASS 生产");
    // 300 bytes a row are 2400 dots. Laid at the heads' 1200 lines an inch, the 1200 rows would
    // read 25 mm, where the cell below has to say 51.
    ASSERT_TRUE(document->AddRipFile(Job("half.prt", 1200, 300, 600, 600), false));
    TaskItem& task = *tasks->Tasks()[0];
    EXPECT_EQ(Cell(1, ColSize), "102 * 51");

    tasks->OnGridClick(1, ColPrintType);
    auto* combo = qobject_cast<QComboBox*>(tasks->Grid()->cellWidget(0, ColPrintType));
    ASSERT_NE(combo, nullptr);
    std::vector<std::string> offered;
    // The entries are compared by their item data, which carries the mode's name as the model
    // stores it. The shown text can differ from it, because the list is displayed in the language
    // in use.
    for (int i = 0; i < combo->count(); ++i) offered.push_back(combo->itemData(i).toString().toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"600x1200 3PASS 标准", "900x1200 4PASS 精细",
                                                 "1200x1200 6PASS 高精", "1200x2400 4PASS 超精"}));
    // The picked mode stands at position 1 of the combo box but at index 2 of
    // PrintTypeDisplayList, because entry 0 is not offered. The task must therefore end with index
    // 2; storing the combo position would choose the wrong mode.
    const int picked = combo->findData(QStringLiteral("900x1200 4PASS 精细"));
    ASSERT_GE(picked, 0);
    combo->setCurrentIndex(picked);
    // setCurrentIndex called from code does not emit activated, which Qt keeps for a choice made
    // by the user. The test emits it by hand, otherwise the view would never hear of the pick.
    emit combo->activated(picked);
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return task.m_nPrintTypeIndex == 2; }));
    EXPECT_EQ(task.m_nPrintXDpi, 900);
    EXPECT_EQ(task.m_nPrintYDpi, 1200);
    EXPECT_EQ(Cell(1, ColPrintType), "900x1200 4PASS 精细");
    // Once the choice is taken the list is put away, so the cell shows its own text again without
    // another click.
    EXPECT_EQ(tasks->Grid()->cellWidget(0, ColPrintType), nullptr);
}

// An A6 page (105 x 148 mm) reads its own size whatever it was ripped at:
// at 720 * 600 (2976 dots, 104.99 mm; 3496 rows, 147.997 mm), which a mode
// prints, as at 400 * 400 (1656 dots, 105.16 mm; 2331 rows, 148.02 mm),
// which none prints and so shows at its own resolution.
TEST_F(TaskViewTest, TheSizeColumnReadsAPageToTheNearestMillimetreAtEveryResolution) {
    // Rows come first in Job, then bytes a row: 372 bytes are the 2976 dots of the first file and
    // 207 bytes the 1656 dots of the second.
    ASSERT_EQ(document->OpenFiles({QString::fromStdString(Job("a6-720.prt", 3496, 372, 720, 600)),
                                   QString::fromStdString(Job("a6-400.prt", 2331, 207, 400, 400))}),
              2);
    EXPECT_EQ(Cell(1, ColPrintType), "720*600(4pass)");
    // Cut off instead of rounded, 104.99 x 147.997 mm would read 104 * 147, so this line fails as
    // soon as the fraction is dropped.
    EXPECT_EQ(Cell(1, ColSize), "105 * 148");
    EXPECT_EQ(Cell(2, ColSize), "105 * 148");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(TaskViewTest, OpeningStopsAtACapitalExtensionOrADamagedFile) {
    const std::string good = Job("a.prt");
    const std::string capital = Job("B.PRT");
    // Opening ends at the refused second name and does not skip it: the third path is good, yet
    // one task and one box are the whole result.
    EXPECT_EQ(document->OpenFiles({QString::fromStdString(good), QString::fromStdString(capital),
                                   QString::fromStdString(good)}),
              1);
    EXPECT_EQ(tasks->Tasks().size(), 1u);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "文件名错误或文件名过长！");
    // A header of no planes is refused with the header's message: no task.
    const std::string bad = Home() + "/jobs/bad.prt";
    // Streaming a std::string writes all 48 zero bytes, where a C string would end at the first of
    // them. With every byte zero the plane count reads 0, which is the field the message has to
    // name.
    std::ofstream(bad, std::ios::binary) << std::string(48, '\0');
    EXPECT_FALSE(document->AddRipFile(bad, false));
    EXPECT_EQ(tasks->Tasks().size(), 1u);
    ASSERT_EQ(Boxes().size(), 2u);
    // The header error's text, then the file and the refused field.
    const std::string headerError = TaskTexts::Text(140);
    // rfind with position 0 can match only at the very start, so this asks that the box begin with
    // the header error's text and a line break.
    EXPECT_EQ(Boxes()[1].rfind(headerError + "\n", 0), 0u) << Boxes()[1];
    EXPECT_NE(Boxes()[1].find("bad.prt"), std::string::npos) << Boxes()[1];
    // The start is capped at the text's length because substr throws when it lies beyond the end.
    // A box without a detail then yields an empty string and a plain failure below.
    const std::string detail = Boxes()[1].substr(std::min(Boxes()[1].size(), headerError.size() + 1));
    EXPECT_NE(detail.find("颜色平面数为0"), std::string::npos) << detail;
    // A file that cannot be opened keeps the open error's text alone.
    EXPECT_FALSE(document->AddRipFile(Home() + "/jobs/missing.prt", false));
    ASSERT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(Boxes()[2], TaskTexts::Text(139));
}

// Every heading and every cell is readable whole: a column is never
// narrower than its heading or its widest cell.
TEST_F(TaskViewTest, ColumnsAreWideEnoughForTheirHeadingsAndCells) {
    EXPECT_EQ(document->OpenFiles({QString::fromStdString(Job("a_rather_long_job_name.prt"))}), 1);
    // Narrower than the columns' shares leave room for: the list scrolls.
    tasks->resize(700, 300);
    // The widths are settled while the list is shown and events run, so processEvents follows show
    // and each later change before anything is measured.
    tasks->show();
    QApplication::processEvents();
    // A row added while the list shows widens the columns its cells need.
    EXPECT_EQ(document->OpenFiles({QString::fromStdString(
                  Job("a_job_whose_name_is_longer_than_any_before_it.prt"))}),
              1);
    QApplication::processEvents();
    // The running job's state and progress, as its print thread reports them.
    tasks->SetRunningTask(tasks->Tasks()[0].get());
    tasks->SetStatusCell("A state text longer than any heading");
    tasks->SetRemainingTimeCell("00: 12: 34(42% 1.23/2.93 sqm)(10.52 sqm/h)");
    QApplication::processEvents();
    tasks->SetRunningTask(nullptr);
    const QTableWidget* grid = tasks->Grid();
    const QFontMetrics metrics = grid->horizontalHeader()->fontMetrics();
    for (int column = 1; column < grid->columnCount(); ++column) {
        const QString heading = grid->horizontalHeaderItem(column)->text();
        // Strictly greater, since a column exactly as wide as its text would leave no room for the
        // cell's margins.
        EXPECT_GT(grid->columnWidth(column), metrics.horizontalAdvance(heading))
            << heading.toStdString();
        for (int row = 0; row < grid->rowCount(); ++row) {
            // item() gives null for a cell that was never filled; there is nothing to measure in
            // it.
            if (const QTableWidgetItem* cell = grid->item(row, column)) {
                EXPECT_GT(grid->columnWidth(column), grid->fontMetrics().horizontalAdvance(cell->text()))
                    << cell->text().toStdString();
            }
        }
    }
}

TEST_F(TaskViewTest, DocumentKeepsProgressAndInkLevelsInTheirRanges) {
    document->SetPrintProgress(0.5);
    // A value outside 0 to 1 is ignored, not brought to the nearest end: after 1.5 and after -0.1
    // the earlier 0.5 still stands, while 1.0 itself is accepted.
    document->SetPrintProgress(1.5);
    EXPECT_DOUBLE_EQ(document->PrintProgress(), 0.5);
    document->SetPrintProgress(-0.1);
    EXPECT_DOUBLE_EQ(document->PrintProgress(), 0.5);
    document->SetPrintProgress(1.0);
    EXPECT_DOUBLE_EQ(document->PrintProgress(), 1.0);
    EXPECT_EQ(document->MainTankInkLevels()[3], 205) << "not reported yet";
    // Unlike the progress, a level that is too high is cut to the limit: the last value, 150, is
    // kept as 100.
    document->SetMainTankInkLevels({50, 50, 50, 50, 50, 50, 50, 150});
    EXPECT_EQ(document->MainTankInkLevels(), (CStelmarDoc::InkLevels{50, 50, 50, 50, 50, 50, 50, 100}));
    // 255 passes unchanged, although it is above 100. 205, the value the main tanks hold before a
    // report, has no such exception when it is set: it becomes 100, as 101 does.
    document->SetSubTankInkLevels({255, 0, 101, 100, 7, 205, 1, 2});
    EXPECT_EQ(document->SubTankInkLevels(), (CStelmarDoc::InkLevels{255, 0, 100, 100, 7, 100, 1, 2}));
}

TEST_F(TaskViewTest, PreviewLoadsTheWhiteLayerClearsAndReportsAMissingFile) {
    const std::string works = TaskFolders::WorksFolder();
    // QImage::save does not create folders, so the previews' folder must exist before the two
    // pictures are written.
    fs::create_directories(works);
    // The two pictures differ in size, so the size of the loaded image tells which file was read
    // even though JPEG alters the colours.
    QImage colour(40, 30, QImage::Format_RGB32);
    colour.fill(Qt::red);
    QImage white(20, 10, QImage::Format_RGB32);
    white.fill(Qt::gray);
    ASSERT_TRUE(colour.save(QString::fromStdString(works + "/a.jpg"), "JPG"));
    ASSERT_TRUE(white.save(QString::fromStdString(works + "/a_White.jpg"), "JPG"));
    // The path given is that of the colour picture both times. With 1 the name is turned into
    // a_White.jpg beside it, with 0 it is read as it stands.
    document->LoadPreviewImage(works + "/a.jpg", 1);
    EXPECT_EQ(document->Image().size(), QSize(20, 10));
    document->LoadPreviewImage(works + "/a.jpg", 0);
    EXPECT_EQ(document->Image().size(), QSize(40, 30));
    // This word is not looked up as a file: it clears the preview and leaves the status text
    // empty, while a path that is missing clears the preview and reports itself.
    document->LoadPreviewImage("EraseBkgnd", 0);
    EXPECT_TRUE(document->Image().isNull());
    EXPECT_TRUE(document->StatusText().isEmpty());
    document->LoadPreviewImage(works + "/gone.jpg", 0);
    EXPECT_TRUE(document->Image().isNull());
    EXPECT_EQ(document->StatusText().toStdString(),
              "文件未找到！请重新加载。\n\"" + works + "/gone.jpg\"");
}

TEST_F(TaskViewTest, ChoiceCellsAndTypedCopiesGoBackIntoTheTask) {
    ASSERT_TRUE(document->AddRipFile(Job("a.prt", 600, 900), false));  // 7200 dots, 600 rows
    TaskItem& task = *tasks->Tasks()[0];
    // Speed: a list in the cell; the choice reaches the task when the row is read back.
    tasks->OnGridClick(1, ColSpeed);
    auto* combo = qobject_cast<QComboBox*>(tasks->Grid()->cellWidget(0, ColSpeed));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    // The choice first changes the cell alone. The task keeps index 0 until ReadRowIntoTask copies
    // the row back, so code that needs the current choice has to read the row first.
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return Cell(1, ColSpeed) == "Fast"; }));
    EXPECT_EQ(task.m_nSpeedIndex, 0) << "taken when the row is read back";
    // ReadRowIntoTask counts from 0, so this is the row that Cell and OnGridClick call 1.
    ASSERT_TRUE(tasks->ReadRowIntoTask(0));
    EXPECT_EQ(task.m_nSpeedIndex, 1);
    // Another click puts the list away.
    tasks->OnGridClick(1, ColName);
    EXPECT_EQ(tasks->Grid()->cellWidget(0, ColSpeed), nullptr);

    // Print type: recomputed at once; the cell shows the chosen type's name.
    tasks->OnCellChoice(1, ColPrintType, "720*1200(8pass)");
    EXPECT_EQ(task.m_nPrintTypeIndex, 2);
    EXPECT_EQ(task.m_nPrintYDpi, 1200);
    EXPECT_EQ(Cell(1, ColPrintType), "720*1200(8pass)");
    EXPECT_EQ(Cell(1, ColPass), "32") << "4 passes of 8 rows each";

    // Copies: 0 is refused, 3 taken, and the size shows three copies.
    const std::string oneCopy = Cell(1, ColSize);
    tasks->OnGridClick(1, ColVertCopies);
    EXPECT_TRUE(tasks->Grid()->item(0, ColVertCopies)->flags() & Qt::ItemIsEditable);
    // setText raises itemChanged just as a finished edit does, so the view's handling of typed
    // copies runs within this call and the results can be checked at once, without processing
    // events.
    tasks->Grid()->item(0, ColVertCopies)->setText("0");
    EXPECT_EQ(task.m_nVertCopies, 1);
    EXPECT_EQ(Cell(1, ColSize), oneCopy);
    tasks->Grid()->item(0, ColVertCopies)->setText("3");
    EXPECT_EQ(task.m_nVertCopies, 3);
    EXPECT_NE(Cell(1, ColSize), oneCopy);

    // Interpolation changes only for a file resolution that suits it.
    param->RasterRes = 6350;
    tasks->OnGridClick(1, ColInterpolation);
    EXPECT_EQ(tasks->Grid()->cellWidget(0, ColInterpolation), nullptr);
    param->RasterRes = 0;
    tasks->OnGridClick(1, ColInterpolation);
    EXPECT_NE(tasks->Grid()->cellWidget(0, ColInterpolation), nullptr);
}

TEST_F(TaskViewTest, SavedTasksComeBackAfterARestart) {
    ASSERT_TRUE(document->AddRipFile(Job("a.prt"), false));
    ASSERT_TRUE(document->AddRipFile(Job("b.prt", 32), false));
    tasks->OnCellChoice(1, ColMirror, QString::fromStdString(tasks->Choices().mirror[1]));
    // Item row 1 is the second task, b.prt, so the two edits lie in different tasks. A restart
    // that mixed up the records would show in the checks below.
    tasks->Grid()->item(1, ColHoriCopies)->setText("2");
    ASSERT_TRUE(tasks->SaveAllTasks());
    // The path is copied because DropViews ends the view that lists the task; the same holds for
    // the unsaved task further down.
    const std::string preview = tasks->Tasks()[0]->m_strPreviewPath;
    DropViews();
    EXPECT_TRUE(Exists(preview)) << "saved tasks keep their previews";
    Make();
    ASSERT_TRUE(tasks->LoadTasks());
    ASSERT_EQ(tasks->Tasks().size(), 2u);
    EXPECT_EQ(tasks->Tasks()[0]->m_nMirrorIndex, 1);
    EXPECT_EQ(tasks->Tasks()[1]->m_nHoriCopies, 2);
    EXPECT_EQ(Cell(1, ColName), "a.prt");
    EXPECT_EQ(Cell(2, ColHoriCopies), "2");
    EXPECT_EQ(tasks->SavedCount(), 2);

    // An unsaved task loses its previews when the program ends.
    ASSERT_TRUE(document->AddRipFile(Job("c.prt"), false));
    // This task is added after SaveAllTasks and never saved, so it is missing from the list file:
    // its preview goes with the views, and LoadTasks brings back the two saved tasks alone.
    const std::string unsaved = tasks->Tasks()[2]->m_strPreviewPath;
    DropViews();
    EXPECT_FALSE(Exists(unsaved));
    Make();
    ASSERT_TRUE(tasks->LoadTasks());
    EXPECT_EQ(tasks->Tasks().size(), 2u);
}

TEST_F(TaskViewTest, TypedCopiesOutsideTheRangeAreRefusedWithTheRangeAndTheCellShowsTheTasks) {
    ASSERT_TRUE(document->AddRipFile(Job("a.prt", 600, 900), false));
    TaskItem& task = *tasks->Tasks()[0];
    tasks->OnGridClick(1, ColVertCopies);
    // Raised to 30 first, so that a refusal which fell back to the starting value 1 would be told
    // apart from one that keeps the task's number.
    tasks->Grid()->item(0, ColVertCopies)->setText("30");
    ASSERT_EQ(task.m_nVertCopies, 30);
    const std::string thirty = Cell(1, ColSize);
    // The values lie just outside 1 to 9999 (0 and 10000) and far from it, the largest 32-bit
    // number among them, whose product with the job's rows would overflow 32 bits.
    const struct {
        int column;
        const char* typed;
        const char* kept;
    } cases[] = {{ColVertCopies, "2147483647", "30"}, {ColVertCopies, "10000", "30"},
                 {ColVertCopies, "0", "30"},          {ColHoriCopies, "2147483647", "1"},
                 {ColHoriCopies, "-4", "1"}};
    for (const auto& c : cases) {
        const size_t before = Boxes().size();
        tasks->OnGridClick(1, c.column);
        tasks->Grid()->item(0, c.column)->setText(c.typed);
        EXPECT_EQ(task.m_nVertCopies, 30) << c.typed;
        EXPECT_EQ(task.m_nHoriCopies, 1) << c.typed;
        EXPECT_EQ(Cell(1, c.column), c.kept) << c.typed;
        EXPECT_EQ(Cell(1, ColSize), thirty) << c.typed;
        const std::vector<std::string> shown = Boxes();
        // Exactly one box for a refused number: putting the old number back changes the item once
        // more, and that change must not raise a second box.
        ASSERT_EQ(shown.size(), before + 1) << c.typed;
        // In the built-in language.
        EXPECT_NE(shown.back().find(std::string("“") + c.typed + "”"), std::string::npos) << shown.back();
        EXPECT_NE(shown.back().find("1到9999"), std::string::npos) << shown.back();
    }
    // The most copies are taken without a word.
    const size_t before = Boxes().size();
    tasks->OnGridClick(1, ColHoriCopies);
    // The upper end belongs to the range: 9999 is stored and the size follows it.
    tasks->Grid()->item(0, ColHoriCopies)->setText("9999");
    EXPECT_EQ(task.m_nHoriCopies, 9999);
    EXPECT_NE(Cell(1, ColSize), thirty);
    EXPECT_EQ(Boxes().size(), before);
}

TEST_F(TaskViewTest, ASavedTaskWithCopiesNoTaskTakesIsLeftOutAtTheStartAndTold) {
    ASSERT_TRUE(document->AddRipFile(Job("a.prt"), false));
    const std::string b = Job("b.prt", 32);
    ASSERT_TRUE(document->AddRipFile(b, false));
    ASSERT_TRUE(tasks->SaveAllTasks());
    DropViews();
    // The second record's vertical copies (offset 36 of its record) damaged.
    std::string file;
    {
        std::ifstream in(TaskFolders::TaskListPath(), std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A 4-byte start and two records of 973 bytes, 1950 in all. If the record's length changes,
    // the test stops here instead of damaging some other field below.
    ASSERT_EQ(file.size(), 4u + 2 * 973u);
    // The bytes are 2147483647 as a little-endian 32-bit number, written at 4 + 973 + 36 = 1013.
    // None of them is zero, so the literal's length is the full 4 bytes.
    file.replace(4 + 973 + 36, 4, "\xff\xff\xff\x7f");

    // The box in the language in use, as the operator reads it at start.
    const std::string list = TaskFolders::TaskListPath();
    const struct {
        const char* module;  // none: the built-in Chinese
        std::string box;
    } languages[] = {
        {"", "任务文件“" + list + "”：第2个任务（“" + b + "”）未列出：竖直份数2147483647不在1到9999之间。\n"},
        {"StResEng_x64.qm", "Task file \"" + list + "\": task 2 (\"" + b +
                                "\") is not listed: vertical copies 2147483647 are not from 1 to 9999.\n"},
        {"StResTur_x64.qm", "Görev dosyası \"" + list + "\": 2. görev (\"" + b +
                                "\") listelenmedi: dikey kopya sayısı 2147483647, 1 ile 9999 arasında değil.\n"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.module);
        // Declared inside the loop so that the language outlives the views made in this pass:
        // DropViews at the end runs before the module is destroyed.
        platform::qt::LanguageModule language;
        if (*l.module != '\0') {
            ASSERT_TRUE(language.Load(stelmar_test::BinDir() + "/" + l.module));
        }
        // The damaged list is written afresh in each pass, so that each start meets both records,
        // whatever the pass before left on the disk.
        std::ofstream(list, std::ios::binary) << file;
        {
            // The recorded boxes are shared under boxMutex. Clearing them here lets the comparison
            // below be with the whole list, which proves one box and no other in this start.
            std::lock_guard lock(boxMutex);
            boxes.clear();
        }
        Make();
        ASSERT_TRUE(tasks->LoadTasks());
        ASSERT_EQ(tasks->Tasks().size(), 1u);
        EXPECT_EQ(Cell(1, ColName), "a.prt");
        EXPECT_EQ(tasks->SavedCount(), 1);
        EXPECT_EQ(Boxes(), std::vector<std::string>{l.box});
        DropViews();
    }
}

TEST_F(TaskViewTest, RemovingATaskTakesItsPreviewsAndOnRequestItsFile) {
    const std::string a = Job("a.prt"), b = Job("b.prt"), c = Job("c.prt");
    for (const std::string& path : {a, b, c}) ASSERT_TRUE(document->AddRipFile(path, false));
    ASSERT_TRUE(tasks->SaveAllTasks());
    const std::string previewC = tasks->Tasks()[2]->m_strPreviewPath;
    // While printing nothing is removed.
    state = CTaskView::kStatePrinting;
    // Row -1 stands for the selected row, which is c.prt as the last file added. The second
    // argument asks for the job file to be deleted too. In the printing state both requests are
    // turned down with one status message.
    tasks->RemoveTask(-1, true);
    EXPECT_EQ(tasks->Tasks().size(), 3u);
    EXPECT_EQ(statusMessages, std::vector<unsigned>{200});
    state = 0;
    tasks->RemoveTask(-1, true);
    EXPECT_EQ(tasks->Tasks().size(), 2u);
    EXPECT_FALSE(Exists(c));
    EXPECT_FALSE(Exists(previewC));
    EXPECT_EQ(tasks->SelectedRow(), 2) << "the new last row";
    // Removal rewrites the saved list as well: three tasks were saved above and two are read back,
    // with no further SaveAllTasks.
    EXPECT_EQ(TaskListFile::Load(TaskFolders::TaskListPath()).file.tasks.size(), 2u);
    // Without the request the job file stays.
    tasks->RemoveTask(1, false);
    EXPECT_TRUE(Exists(a));
    // The rows below a removed one move up and are numbered anew, so a row number kept from before
    // a removal names another task.
    EXPECT_EQ(Cell(1, ColName), "b.prt");
    EXPECT_EQ(Cell(1, ColNumber), "1");
    // Found by its job file's path, which does not shift when rows are removed. With no task left
    // the selected row is -1 and the preview is empty.
    tasks->RemoveTaskByPath(b, false);
    EXPECT_TRUE(tasks->Tasks().empty());
    EXPECT_EQ(tasks->SelectedRow(), -1);
    EXPECT_TRUE(document->Image().isNull());
}

TEST_F(TaskViewTest, DeletingInTheHotFolderTakesOnlyFilesDirectlyInIt) {
    // With this folder in use, OnDeleteTask itself decides whether the job file goes: jobs/a.prt
    // has the folder as its parent and is deleted, jobs/sub/b.prt lies one level deeper and stays.
    param->AutoDetectFilePrintIfUse = 1;
    param->AutoDetectFilePrintPath = Home() + "/jobs";
    fs::create_directories(Home() + "/jobs/sub");
    const std::string direct = Job("a.prt");
    const std::string nested = Job("sub/b.prt");
    ASSERT_TRUE(document->AddRipFile(direct, true));
    ASSERT_TRUE(document->AddRipFile(nested, true));
    tasks->OnDeleteTask();  // the selected one, in the subfolder
    EXPECT_TRUE(Exists(nested));
    // Adding b.prt had selected it, so a.prt must be selected before the second delete, which
    // works on the selection.
    tasks->OnGridClick(1, ColName);
    tasks->OnDeleteTask();
    EXPECT_FALSE(Exists(direct));
}

TEST_F(TaskViewTest, MergingMakesAGroupWithItsFileMembersAndComposite) {
    param->PrinterSeries = "ZRN";
    // Called after the series changes so that the grid takes up the selection mode of a model that
    // merges; selectAll below needs several rows selectable at once.
    tasks->UpdateSelectionMode();
    ASSERT_TRUE(document->AddRipFile(Job("a.prt", 100, 16), false));
    ASSERT_TRUE(document->AddRipFile(Job("b.prt", 300, 12), false));
    tasks->Grid()->item(0, ColVertCopies)->setText("3");
    tasks->Grid()->selectAll();
    tasks->MergeTasks();
    ASSERT_EQ(tasks->Tasks().size(), 3u);
    TaskItem& group = *tasks->Tasks()[2];
    EXPECT_EQ(group.m_bGroup, 1);
    // 100 + 300 rows: a member counts once here, even though a.prt is to be printed three times.
    // The width is that of the wider member, 16 * 8 = 128 dots against 12 * 8 = 96.
    EXPECT_EQ(group.m_nRows, 400);
    EXPECT_EQ(group.m_nWidthDots, 128);
    EXPECT_EQ(tasks->GroupCounter(), 1);
    EXPECT_EQ(Cell(3, ColName), "Group0001");
    EXPECT_TRUE(Exists(group.m_strGroupPath));
    EXPECT_TRUE(Exists(group.m_strPreviewPath));
    EXPECT_TRUE(Exists(PreviewCompanionPath(group.m_strPreviewPath, kWhitePreviewSuffix)));
    EXPECT_EQ(tasks->SelectedTask(), &group);
    ASSERT_EQ(tasks->Members().size(), 2u);
    // The three vertical copies of the task move into m_nMemberCopies, and the member's own
    // m_nVertCopies returns to 1, so that they are not applied twice.
    EXPECT_EQ(tasks->Members()[0]->m_nMemberCopies, 3);
    EXPECT_EQ(tasks->Members()[0]->m_nVertCopies, 1);
    EXPECT_TRUE(Exists(tasks->Members()[1]->m_strPreviewPath));
    // A member has a preview file of its own. Removing the plain task deletes that task's
    // previews, and the group would lose its member's picture if they shared one.
    EXPECT_NE(tasks->Members()[1]->m_strPreviewPath, tasks->Tasks()[1]->m_strPreviewPath);
    // The composite stacks the two previews: taller than either, plus the shadow.
    const QImage composite(QString::fromStdString(group.m_strPreviewPath));
    EXPECT_GT(composite.height(), QImage(QString::fromStdString(tasks->Tasks()[0]->m_strPreviewPath)).height());

    // The composite is made again from the members on a worker.
    fs::remove(group.m_strPreviewPath);
    bool done = false;
    QObject::connect(tasks.get(), &CTaskView::ThumbnailsDone, [&] { done = true; });
    tasks->StartThumbnails();
    EXPECT_TRUE(tasks->ThumbnailsRunning());
    // Ignored while the first run is still going; the state turns false again by the time
    // ThumbnailsDone has been handled.
    tasks->StartThumbnails();  // one at a time
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return done; }));
    EXPECT_FALSE(tasks->ThumbnailsRunning());
    EXPECT_EQ(QImage(QString::fromStdString(group.m_strPreviewPath)).size(), composite.size());

    // After a restart the group's members load from its file.
    DropViews();
    Make();
    ASSERT_TRUE(tasks->LoadTasks());
    EXPECT_EQ(tasks->GroupCounter(), 1);
    // Selecting the group is what loads its members: LoadTasks restores the group's own record,
    // and this click reads the group file.
    tasks->OnGridClick(3, ColName);
    ASSERT_EQ(tasks->Members().size(), 2u);
    EXPECT_EQ(tasks->Members()[0]->m_nMemberCopies, 3);
    EXPECT_EQ(tasks->Members()[1]->m_strRipPath, Home() + "/jobs/b.prt");

    // A finished member's copies are counted once and the file rewritten.
    tasks->ReportGroupMemberDone(0, 2);
    tasks->CountGroupMemberCopies();
    tasks->CountGroupMemberCopies();
    EXPECT_EQ(tasks->Members()[0]->m_nPrintedCount, 2);
    const TaskRecordFileRead reread = GroupTaskFile::Load(tasks->Tasks()[2]->m_strGroupPath, *tasks->Tasks()[2]);
    ASSERT_EQ(reread.tasks.size(), 2u);
    EXPECT_EQ(reread.tasks[0]->m_nPrintedCount, 2);

    // Removing the group takes its file and the members' preview copies.
    const std::string groupFile = tasks->Tasks()[2]->m_strGroupPath;
    const std::string memberPreview = tasks->Members()[0]->m_strPreviewPath;
    tasks->RemoveTask(3, false);
    EXPECT_FALSE(Exists(groupFile));
    EXPECT_FALSE(Exists(memberPreview));
    EXPECT_EQ(tasks->GroupCounter(), 0);
}

// On a model that merges: jobs a and b as tasks 1 and 2, and their group as task 3.
class TaskViewGroupTest : public TaskViewTest {
protected:
    // An ASSERT in a helper returns from the helper alone. Callers therefore wrap the call in
    // ASSERT_NO_FATAL_FAILURE, or they would go on to use Tasks()[2] without a group there.
    void MergeTwoJobs() {
        param->PrinterSeries = "ZRN";
        tasks->UpdateSelectionMode();
        ASSERT_TRUE(document->AddRipFile(Job("a.prt"), false));
        ASSERT_TRUE(document->AddRipFile(Job("b.prt"), false));
        tasks->Grid()->selectAll();
        tasks->MergeTasks();
        ASSERT_EQ(tasks->Tasks().size(), 3u);
    }
};

TEST_F(TaskViewGroupTest, AGroupWhoseFileWentIsRemovedWhenSelectedAndMixedPlanesAreRefused) {
    ASSERT_NO_FATAL_FAILURE(MergeTwoJobs());
    fs::remove(tasks->Tasks()[2]->m_strGroupPath);
    // The merge left the group selected. Going to row 1 and back makes the view select it anew and
    // read its file, which is when the loss is noticed.
    tasks->OnGridClick(1, ColName);
    tasks->OnGridClick(3, ColName);
    EXPECT_EQ(tasks->Tasks().size(), 2u);
    EXPECT_EQ(TaskListFile::Load(TaskFolders::TaskListPath()).file.tasks.size(), 2u);

    // Five planes against the four of a.prt and b.prt: with all three rows selected the merge adds
    // no group, so the count stays at 3.
    ASSERT_TRUE(document->AddRipFile(Job("c.prt", 64, 16, 720, 600, 5), false));
    tasks->Grid()->selectAll();
    tasks->MergeTasks();
    EXPECT_EQ(tasks->Tasks().size(), 3u);
    EXPECT_EQ(Boxes().back(), "不支持");
}

TEST_F(TaskViewGroupTest, AGroupMemberWithCopiesNoTaskTakesIsLeftOutWhenSelectedAndTold) {
    ASSERT_NO_FATAL_FAILURE(MergeTwoJobs());
    const TaskItem& group = *tasks->Tasks()[2];
    TaskRecordFileRead read = GroupTaskFile::Load(group.m_strGroupPath, group);
    ASSERT_EQ(read.tasks.size(), 2u);
    // The damage is made through the group file's own load and save, so the file is well formed
    // and this one number is the reason for the refusal.
    read.tasks[0]->m_nMemberCopies = std::numeric_limits<int32_t>::max();
    ASSERT_TRUE(GroupTaskFile::Save(group.m_strGroupPath, {read.tasks[0].get(), read.tasks[1].get()}));

    tasks->OnGridClick(1, ColName);
    tasks->OnGridClick(3, ColName);
    ASSERT_EQ(tasks->Members().size(), 1u);
    EXPECT_EQ(tasks->Members()[0]->m_strRipPath, Job("b.prt"));
    // The message counts members from 1, so the first one is named although it is index 0 in the
    // file. The other member is loaded as usual.
    EXPECT_NE(Boxes().back().find("第1个成员（“" + Job("a.prt") + "”）未装载：成员份数2147483647"),
              std::string::npos)
        << Boxes().back();
    EXPECT_EQ(tasks->Tasks().size(), 3u) << "the group stays, with the members it can print";
}

// Maps each command's id to whether it is enabled; a command that the menu lacks has no entry.
// Reading a missing id with [] inserts false, so a false result means greyed or absent, and
// count() has to be asked before [] to tell the two apart.
std::map<int, bool> MenuState(QMenu* menu) {
    std::map<int, bool> items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) items[action->data().toInt()] = action->isEnabled();
    return items;
}

TEST_F(TaskViewTest, TheContextMenuOffersWhatTheTaskAndTheMachineAllow) {
    ASSERT_TRUE(document->AddRipFile(Job("poster_rear.prt"), false));
    std::unique_ptr<QMenu> menu = tasks->BuildContextMenu(1);
    ASSERT_TRUE(menu);
    auto items = MenuState(menu.get());
    EXPECT_FALSE(items.count(CTaskView::ID_TASK_MERGE));
    EXPECT_FALSE(items.count(CTaskView::ID_TASK_PROPERTIES));
    EXPECT_FALSE(items.count(CTaskView::ID_TASK_LAYERED));
    EXPECT_TRUE(items[CTaskView::ID_TASK_PRINT]);
    EXPECT_TRUE(items[CTaskView::ID_TASK_DELETE]);
    EXPECT_TRUE(items[CTaskView::ID_TASK_SAVE]);
    EXPECT_FALSE(items[CTaskView::ID_TASK_LOOP_SETUP]) << "no multi-origin printing";
    // The special jobs' dialogs are not part of the program: greyed.
    EXPECT_FALSE(items[CTaskView::ID_TASK_CUT_PRINT]);
    EXPECT_FALSE(items[CTaskView::ID_TASK_DUPLEX_ADJUST]);
    int opened = 0;
    CTaskView::DialogHooks hooks;
    hooks.cutPrint = [&](TaskItem&) { ++opened; };
    hooks.duplexAdjust = [&](TaskItem&) { ++opened; };
    // The hooks decide what the menu offers: with a handler present the two entries become enabled
    // the next time the menu is built, and RunCommand calls the handler.
    tasks->SetDialogHooks(hooks);
    items = MenuState(tasks->BuildContextMenu(1).get());
    EXPECT_TRUE(items[CTaskView::ID_TASK_CUT_PRINT]);
    EXPECT_TRUE(items[CTaskView::ID_TASK_DUPLEX_ADJUST]) << "the name ends in _rear";
    tasks->RunCommand(CTaskView::ID_TASK_CUT_PRINT);
    EXPECT_EQ(opened, 1);

    // Paused: print, resume, two-layer, delete and save greyed; cut print stays.
    state = 22;
    items = MenuState(tasks->BuildContextMenu(1).get());
    EXPECT_FALSE(items[CTaskView::ID_TASK_PRINT]);
    EXPECT_FALSE(items[CTaskView::ID_TASK_RESUME]);
    EXPECT_FALSE(items[CTaskView::ID_TASK_DELETE]);
    EXPECT_FALSE(items[CTaskView::ID_TASK_SAVE]);
    EXPECT_TRUE(items[CTaskView::ID_TASK_CUT_PRINT]);
    state = 0;

    // Save greys once the task is saved; print starts the frame's print.
    tasks->RunCommand(CTaskView::ID_TASK_SAVE);
    EXPECT_FALSE(MenuState(tasks->BuildContextMenu(1).get())[CTaskView::ID_TASK_SAVE]);
    // Print makes the selected task the running one before the frame's print starts, so the print
    // finds its task through RunningTask().
    tasks->RunCommand(CTaskView::ID_TASK_PRINT);
    EXPECT_EQ(printStarts, 1);
    EXPECT_EQ(tasks->RunningTask(), tasks->Tasks()[0].get());
    // Resume asks whether the machine lost power.
    answer = platform::IDNO;
    tasks->RunCommand(CTaskView::ID_TASK_RESUME);
    EXPECT_EQ(tasks->Tasks()[0]->m_bResume, 1);
    EXPECT_EQ(tasks->Tasks()[0]->m_bPowerLost, 0);
    EXPECT_EQ(printStarts, 2);

    // A row that is not the selected one has no menu.
    ASSERT_TRUE(document->AddRipFile(Job("b.prt"), false));
    // Adding b.prt selected row 2, so row 1 yields a null pointer. A caller has to test the result
    // before it shows the menu.
    EXPECT_FALSE(tasks->BuildContextMenu(1));
}

TEST_F(TaskViewTest, ZrnModelsOfferMergeAndGroupsTheirProperties) {
    param->PrinterSeries = "ZRN";
    tasks->UpdateSelectionMode();
    ASSERT_TRUE(document->AddRipFile(Job("a.prt"), false));
    auto items = MenuState(tasks->BuildContextMenu(1).get());
    EXPECT_TRUE(items[CTaskView::ID_TASK_MERGE]);
    EXPECT_FALSE(items[CTaskView::ID_TASK_PROPERTIES]);
    EXPECT_FALSE(items[CTaskView::ID_TASK_LOOP_SETUP]);
    ASSERT_TRUE(document->AddRipFile(Job("b.prt"), false));
    // Several selected rows cut the menu down whichever of them it is opened on; here it is row 2.
    tasks->Grid()->selectAll();
    items = MenuState(tasks->BuildContextMenu(2).get());
    EXPECT_TRUE(items[CTaskView::ID_TASK_MERGE]) << "several rows: merge only";
    EXPECT_FALSE(items[CTaskView::ID_TASK_PRINT]);
    EXPECT_FALSE(items.count(CTaskView::ID_TASK_CUT_PRINT));
    tasks->MergeTasks();
    items = MenuState(tasks->BuildContextMenu(3).get());
    EXPECT_FALSE(items[CTaskView::ID_TASK_MERGE]);
    EXPECT_FALSE(items[CTaskView::ID_TASK_RESUME]);
    EXPECT_FALSE(items[CTaskView::ID_TASK_LOOP_SETUP]) << "odd PrintVer";
    // The version is read when the menu is built, so the even number 4 enables the loop setup at
    // the next call, with the same view and group.
    param->PrintVer = 4;
    EXPECT_TRUE(MenuState(tasks->BuildContextMenu(3).get())[CTaskView::ID_TASK_LOOP_SETUP]);
}

TEST_F(TaskViewTest, PrintThreadsWriteCellsThroughTheUserInterfaceThread) {
    ASSERT_TRUE(document->AddRipFile(Job("a.prt"), false));
    ASSERT_TRUE(document->AddRipFile(Job("b.prt"), false));
    TaskItem* running = tasks->Tasks()[0].get();
    // A task that is not in the list. SetCopiesCount has to answer false for it and leave its
    // copies at 1, while the same call for the listed task succeeds.
    TaskItem gone;
    EXPECT_FALSE(tasks->SetResumePoint(3, 4)) << "no running task";
    tasks->SetRunningTask(running);
    std::atomic<int> refusals{0};
    std::thread printer([&] {
        for (int i = 0; i < 200; ++i) {
            // The last round has i = 199, and 199 % 60 = 19, which is the 00:00:19 expected at the
            // end. The last progress is 199 / 200.
            tasks->SetRemainingTimeCell("00:00:" + std::to_string(i % 60));
            tasks->SetCopiesCell(running, std::to_string(i) + "(1)");
            tasks->SetPrintProgress(i / 200.0, 0);
            if (!tasks->SetCopiesCount(&gone, 5)) ++refusals;
        }
        tasks->SetStatusCell("打印");
        tasks->SetResumePoint(12, 34);
        // The last call of the thread serves as the mark to wait for. The loop's texts end in (1),
        // so a bare 7 in the copies cell can come from here alone.
        tasks->SetCopiesCount(running, 7);
    });
    // Events run while the printer thread is still working, so a call that waits for this thread
    // can finish. Joining first would hold both up in that case.
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return Cell(1, ColVertCopies) == "7"; }));
    printer.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(refusals, 200);
    EXPECT_EQ(gone.m_nVertCopies, 1);
    EXPECT_EQ(running->m_nVertCopies, 7);
    EXPECT_EQ(Cell(1, ColStatus), "打印");
    EXPECT_EQ(Cell(1, ColTime), "00:00:19");
    // The other row's time stays empty: the texts without a task go to the running row alone.
    EXPECT_EQ(Cell(2, ColTime), "");
    EXPECT_EQ(running->m_nResumePass, 12);
    EXPECT_EQ(running->m_nResumePosition, 34);
    // The resume point is read back from the file although the test never calls SaveAllTasks:
    // SetResumePoint stores it, so it is there after an abrupt end of the program.
    const TaskListLoad saved = TaskListFile::Load(TaskFolders::TaskListPath());
    ASSERT_EQ(saved.file.tasks.size(), 2u);
    EXPECT_EQ(saved.file.tasks[0]->m_nResumePass, 12);
    EXPECT_NEAR(tasks->Progress(), 199 / 200.0, 1e-9);
}

}  // namespace

namespace {

TEST_F(TaskViewTest, LoopSetupPrintsTheSelectedTaskThroughTheFramesLoop) {
    ASSERT_TRUE(document->AddRipFile(Job("a.prt"), false));
    int loops = 0;
    // The callback receives the dialog that the command opens and fills in its loopPrint, so it is
    // set before RunCommand.
    tasks->SetLoopHooks([&](CTaskLoopSetup& dialog) { dialog.GetHooks().loopPrint = [&] { ++loops; }; });
    tasks->RunCommand(CTaskView::ID_TASK_LOOP_SETUP);
    ASSERT_NE(tasks->LoopDialog(), nullptr);
    EXPECT_TRUE(tasks->LoopDialog()->isVisible());
    tasks->UpdateLoopCounters(5, 1, 2);
    EXPECT_EQ(tasks->LoopDialog()->TotalLabel()->text(), "5");
    state = CTaskView::kStatePrinting;
    // The state is asked at the click, so the same open dialog starts no loop while printing and
    // one as soon as the state is 0 again.
    tasks->LoopDialog()->LoopButton()->click();
    EXPECT_EQ(loops, 0) << "not while printing";
    state = 0;
    tasks->LoopDialog()->LoopButton()->click();
    EXPECT_EQ(loops, 1);
}

// A loop setting typed beyond what its key keeps is refused with the range,
// by OK, Apply and the loop button alike: nothing is stored, the window stays
// and no loop starts.
TEST_F(TaskViewTest, LoopSetupRefusesANumberItsKeyDoesNotKeepWithTheRange) {
    ASSERT_TRUE(document->AddRipFile(Job("a.prt"), false));
    int loops = 0;
    tasks->SetLoopHooks([&](CTaskLoopSetup& dialog) { dialog.GetHooks().loopPrint = [&] { ++loops; }; });
    tasks->RunCommand(CTaskView::ID_TASK_LOOP_SETUP);
    CTaskLoopSetup* dialog = tasks->LoopDialog();
    ASSERT_NE(dialog, nullptr);
    CGlobalParam& store = *param;
    struct Case {
        QLineEdit* field;
        const char* typed;
        const char* low;
        const char* high;
    };
    // For each field the values just outside its range, and for the copies and the media length
    // also text that is no number, the copies' empty field included.
    const Case cases[] = {
        {dialog->CopiesEdit(), "abc", "1", "99999999"},   {dialog->CopiesEdit(), "", "1", "99999999"},
        {dialog->CopiesEdit(), "0", "1", "99999999"},     {dialog->CopiesEdit(), "100000000", "1", "99999999"},
        {dialog->MediaLengthEdit(), "x", "0", "9999"},    {dialog->MediaLengthEdit(), "-1", "0", "9999"},
        {dialog->MediaLengthEdit(), "10000", "0", "9999"}, {dialog->DelayEdit(), "-1", "0", "99999"},
        {dialog->DelayEdit(), "100000", "0", "99999"},
    };
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    for (const Case& c : cases) {
        // Both buttons are cast to their common base because a braced list in a range-for needs
        // one element type.
        for (QAbstractButton* press : {static_cast<QAbstractButton*>(ok),
                                       static_cast<QAbstractButton*>(dialog->LoopButton())}) {
            SCOPED_TRACE(std::string(c.typed) + " by " + press->text().toStdString());
            // The three stored settings are noted before the press. All of them are compared
            // afterwards, so a refusal that had already stored a sound neighbouring field would be
            // caught.
            const int copies = store.TaskLoopCopiesNo;
            const double length = store.ZRNMediaLength;
            const int delay = store.ZRNTaskLoopDelayBetweenJobs;
            const QString old = c.field->text();
            c.field->setText(c.typed);
            { std::lock_guard lock(boxMutex); boxes.clear(); }
            press->click();
            // The expected text is built while the field still holds the refused entry; the old
            // text comes back only at the end of the round, which leaves the next case with a
            // single bad field.
            EXPECT_EQ(Boxes(), std::vector<std::string>{stelmar_test::Refusal(c.field, c.low, c.high)});
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(loops, 0);
            EXPECT_EQ(store.TaskLoopCopiesNo, copies);
            EXPECT_EQ(store.ZRNMediaLength, length);
            EXPECT_EQ(store.ZRNTaskLoopDelayBetweenJobs, delay);
            c.field->setText(old);
        }
    }
    // Mended, the loop runs with what was typed.
    dialog->CopiesEdit()->setText("3");
    { std::lock_guard lock(boxMutex); boxes.clear(); }
    dialog->LoopButton()->click();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(store.TaskLoopCopiesNo, 3);
    EXPECT_EQ(loops, 1);
}

TEST_F(TaskViewTest, TheRunningTaskBecomesTheSelectedOne) {
    ASSERT_TRUE(document->AddRipFile(Job("a.prt"), false));
    ASSERT_TRUE(document->AddRipFile(Job("b.prt", 32), false));
    tasks->SelectTaskRow(1);
    tasks->SelectRunningTask();  // none runs: the selection stays
    // GetSelectedTaskIndex counts from 0 and SelectedRow from 1, so the second task below is index
    // 1 and row 2.
    EXPECT_EQ(tasks->GetSelectedTaskIndex(), 0);
    tasks->SetRunningTask(tasks->Tasks()[1].get());
    tasks->SelectRunningTask();
    EXPECT_EQ(tasks->GetSelectedTaskIndex(), 1);
    EXPECT_EQ(tasks->SelectedRow(), 2);
    tasks->SetRunningTask(nullptr);
}

}  // namespace

namespace {

// The time left grows its column while a job prints; the job's end empties
// the cell and the column takes the width it had before.
TEST_F(TaskViewTest, TheTimeColumnGivesItsRoomBackWhenThePrintEnds) {
    EXPECT_EQ(document->OpenFiles({QString::fromStdString(Job("a.prt"))}), 1);
    tasks->show();
    QApplication::processEvents();
    const QTableWidget* grid = tasks->Grid();
    // Measured after the list is shown and its events have run. Taken earlier, the width might
    // still change for reasons that have nothing to do with the time.
    const int before = grid->columnWidth(ColTime);
    tasks->SetRunningTask(tasks->Tasks()[0].get());
    std::thread job([&] { tasks->SetRemainingTimeCell("00: 12: 34(42% 1.23/2.93 sqm)(10.52 sqm/h)"); });
    // This thread handles no events during the join, so the call has to return without waiting for
    // it. The text reaches the cell afterwards, while ProcessEventsUntil runs the queue.
    job.join();
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return !Cell(1, ColTime).empty(); }));
    EXPECT_GT(grid->columnWidth(ColTime), before);
    std::thread end([&] { tasks->SetRemainingTimeCell(""); });
    end.join();
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return Cell(1, ColTime).empty(); }));
    // Exactly the earlier width, not merely a smaller one: the column is fitted anew to its
    // heading and cells, and no trace of the long text remains.
    EXPECT_EQ(grid->columnWidth(ColTime), before);
    tasks->SetRunningTask(nullptr);
}

}  // namespace
