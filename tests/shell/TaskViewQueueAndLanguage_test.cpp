// The task list view with print-queue tasks beside file tasks, and the
// model's list values in every language: what the grid and the preview show,
// what goes back into the tasks and into "Tasks.dat".

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "TaskViewFixture.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtTestApp.h"
#include "tasks/TaskListFile.h"
#include "tasks/TaskTexts.h"
#include "tasks/TaskRecordFile.h"

namespace {

using namespace TaskRows;

// A print-queue job of 4 planes at 720 x 600 dpi.
RipFileHeader QueueJob() {
    RipFileHeader h = SmallHeader(4, 64, 16, 720);
    h.yDpi = 600;
    return h;
}

TEST_F(TaskViewTest, AQueueTaskShowsNoPreviewNeverThePreviousTasks) {
    ASSERT_TRUE(document->AddRipFile(Job("a.prt"), false));
    ASSERT_FALSE(document->Image().isNull()) << "the file task's preview is shown";
    ASSERT_TRUE(tasks->AddRipTask(QueueJob()));
    EXPECT_EQ(tasks->SelectedRow(), 2);
    EXPECT_EQ(tasks->GetSelectedTaskIndex(), 1) << "the grid selects the new row";
    EXPECT_TRUE(document->Image().isNull());
    EXPECT_TRUE(document->StatusText().isEmpty());

    tasks->OnGridClick(1, ColName);
    EXPECT_FALSE(document->Image().isNull());
    tasks->OnGridClick(2, ColName);
    EXPECT_TRUE(document->Image().isNull());
    EXPECT_TRUE(document->StatusText().isEmpty()) << "no missing-file notice for a stream";
}

// A queue task prints at its print type's resolution and keeps the one its
// stream declares as its file's, so that the print start can hold the
// stream to it: taken from the print type, the two always agreed.
TEST_F(TaskViewTest, AQueueTaskKeepsTheResolutionItsStreamDeclares) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    ASSERT_GE(p.PrintTypeDisplayList.size(), 3u);
    p.PrintTypeID = 2;
    int modeX = 0, modeY = 0;
    ASSERT_EQ(std::sscanf(p.PrintTypeDisplayList[2].c_str(), "%d%*[^0-9]%d", &modeX, &modeY), 2);
    const RipFileHeader stream = QueueJob();
    ASSERT_NE(modeX * 10000 + modeY, stream.xDpi * 10000 + stream.yDpi);
    ASSERT_TRUE(tasks->AddRipTask(stream));
    const TaskItem& task = *tasks->Tasks().back();
    EXPECT_EQ(task.m_nFileXDpi, stream.xDpi);
    EXPECT_EQ(task.m_nFileYDpi, stream.yDpi);
    EXPECT_EQ(task.m_nPrintXDpi, modeX);
    EXPECT_EQ(task.m_nPrintYDpi, modeY);
    EXPECT_EQ(Cell(1, ColFileResolution), "720 * 600");
}

TEST_F(TaskViewTest, QueueRowsOfAnEarlierRunDoNotComeBack) {
    ASSERT_TRUE(document->AddRipFile(Job("a.prt"), false));
    ASSERT_TRUE(tasks->AddRipTask(QueueJob()));
    // Saving everything (as storing a resume point during the job does)
    // writes the file task only.
    ASSERT_TRUE(tasks->SaveAllTasks());
    EXPECT_EQ(TaskListFile::Load(TaskFolders::TaskListPath()).file.tasks.size(), 1u);

    // A list file of an earlier version that holds the queue row too.
    std::vector<const TaskItem*> both;
    for (const auto& task : tasks->Tasks()) both.push_back(task.get());
    ASSERT_TRUE(TaskRecordFile::Write(TaskFolders::TaskListPath(), both));
    DropViews();
    Make();
    ASSERT_TRUE(tasks->LoadTasks());
    ASSERT_EQ(tasks->Tasks().size(), 1u);
    EXPECT_EQ(Cell(1, ColName), "a.prt");
    EXPECT_EQ(tasks->SavedCount(), 1);
    EXPECT_EQ(tasks->Grid()->rowCount(), 1);
}

// The sample models' Chinese values in the print type, speed and direction
// cells: shown in the language in use, chosen from a list in that language,
// and taken back into the task as the index of the stored value.
TEST_F(TaskViewTest, ListCellsShowTheLanguageInUseAndGiveBackTheStoredIndex) {
    param->PrintTypeDisplayList = {"720*600 4PASS 精细", "360*600 2PASS 生产", "720*1200 8PASS 标准"};
    param->SpeedDisplayList = {"高速", "标准"};
    param->DirectionList = {"双向", "单向"};
    const struct {
        const char* module;
        const char* fast;
        const char* standard;
        const char* bidirectional;
        const char* mode;
    } cases[] = {
        {"", "高速", "标准", "双向", "720*600 4PASS 精细"},
        {"StResEng_x64.qm", "Fast", "Standard", "Bidirectional", "720*600 4PASS Fine"},
        {"StResTur_x64.qm", "Hızlı", "Standart", "Çift yönlü", "720*600 4PASS İnce"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        platform::qt::LanguageModule language;
        if (*c.module) {
            ASSERT_TRUE(language.Load(Home() + "/" + c.module));
        }
        DropViews();
        Make();
        ASSERT_TRUE(document->AddRipFile(Job("a.prt"), false));
        EXPECT_EQ(Cell(1, ColSpeed), c.fast);
        EXPECT_EQ(Cell(1, ColDirection), c.bidirectional);
        EXPECT_EQ(Cell(1, ColPrintType), c.mode);

        tasks->OnGridClick(1, ColSpeed);
        auto* combo = qobject_cast<QComboBox*>(tasks->Grid()->cellWidget(0, ColSpeed));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(combo->itemText(1), c.standard);
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return Cell(1, ColSpeed) == c.standard; }));
        ASSERT_TRUE(tasks->SaveAllTasks());
        const TaskListLoad saved = TaskListFile::Load(TaskFolders::TaskListPath());
        ASSERT_EQ(saved.file.tasks.size(), 1u);
        EXPECT_EQ(saved.file.tasks[0]->m_nSpeedIndex, 1);
        EXPECT_EQ(saved.file.tasks[0]->m_nDirectionIndex, 0);
        EXPECT_EQ(param->SpeedDisplayList[1], "标准") << "the store keeps the model's values";
    }
}

// A choice not yet read back survives a switch of language: the rows are read
// back after the new language is in, and refilled in it.
TEST_F(TaskViewTest, ALanguageSwitchKeepsAChoiceNotYetReadBack) {
    param->SpeedDisplayList = {"高速", "标准"};
    platform::qt::LanguageModule language;
    ASSERT_TRUE(language.Load(Home() + "/StResEng_x64.qm"));
    ASSERT_TRUE(document->AddRipFile(Job("a.prt"), false));
    tasks->OnCellChoice(1, ColSpeed, "标准");
    EXPECT_EQ(Cell(1, ColSpeed), "Standard");
    ASSERT_TRUE(language.Load(Home() + "/StResTur_x64.qm"));
    ASSERT_TRUE(tasks->SetupColumns());
    EXPECT_EQ(Cell(1, ColSpeed), "Standart");
    EXPECT_EQ(tasks->Tasks()[0]->m_nSpeedIndex, 1);
}

// Print-queue rows are named "RIP" with the row they came in as; a switch of
// language refills every row in the new language and keeps those names.
TEST_F(TaskViewTest, ALanguageSwitchKeepsTheQueueRowsNames) {
    ASSERT_TRUE(document->AddRipFile(Job("a.prt"), false));
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(tasks->AddRipTask(QueueJob()));
    std::vector<std::string> names;
    for (int row = 1; row <= 12; ++row) names.push_back(Cell(row, ColName));
    EXPECT_EQ(names[1], "RIP2");
    EXPECT_EQ(names[11], "RIP12");
    const std::string readyChinese = Cell(2, ColStatus);
    for (const char* module : {"StResEng_x64.qm", "StResTur_x64.qm"}) {
        SCOPED_TRACE(module);
        platform::qt::LanguageModule language;
        ASSERT_TRUE(language.Load(Home() + "/" + module));
        ASSERT_TRUE(tasks->SetupColumns());
        EXPECT_NE(Cell(2, ColStatus), readyChinese) << "the rows are in the new language";
        for (int row = 1; row <= 12; ++row) EXPECT_EQ(Cell(row, ColName), names[row - 1]);
    }
}

// A file whose header is refused, opened as the operator opens files: the
// box names the file and the refused field with the header's values, in
// the language in use.
TEST_F(TaskViewTest, ARefusedHeaderIsToldInTheLanguageInUse) {
    // A 4-plane header of 64 rows at 720 x 600 dpi with one change, then
    // `raster` bytes.
    const auto put = [&](const std::string& name, void (*change)(RipFileHeader&), std::size_t raster) {
        RipFileHeader h = SmallHeader(4, 64, 16, 720);
        h.yDpi = 600;
        change(h);
        std::vector<uint8_t> bytes(RipFileHeader::kSize + raster, 0x11);
        h.ToBytes(bytes.data());
        const std::string path = Home() + "/jobs/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    };
    const std::string nine = put("nine.prt", [](RipFileHeader& h) { h.planes = 9; }, 9 * 16 * 64);
    const std::string wide = put("wide.prt", [](RipFileHeader& h) { h.bytesPerRow = 100000; }, 100);
    const std::string flat = put("flat.prt", [](RipFileHeader& h) { h.xDpi = 0; }, 4 * 16 * 64);
    const struct {
        const char* module;
        std::string path;
        std::string detail;  // below the header error's text
    } cases[] = {
        {"", nine, "RIP文件“" + nine + "”：作业头的颜色平面数为9，不在1到8之间"},
        {"", wide, "RIP文件“" + wide + "”：作业头给出的每行为400000字节，多于文件的100个光栅字节"},
        {"", flat, "RIP文件“" + flat + "”：作业头的分辨率为0 x 600 dpi，不大于0"},
        {"StResEng_x64.qm", nine, "RIP file \"" + nine + "\": the job's header gives 9 planes, not 1 to 8"},
        {"StResEng_x64.qm", wide,
         "RIP file \"" + wide + "\": the job's header gives rows of 400000 bytes, more than the file's 100 raster bytes"},
        {"StResEng_x64.qm", flat,
         "RIP file \"" + flat + "\": the job's header gives a resolution of 0 x 600 dpi, not above 0"},
        {"StResTur_x64.qm", nine, "RIP dosyası \"" + nine + "\": iş başlığı 9 düzlem veriyor; 1 ile 8 arasında değil"},
        {"StResTur_x64.qm", wide,
         "RIP dosyası \"" + wide + "\": iş başlığı 400000 baytlık satırlar veriyor; dosyanın 100 raster baytından fazla"},
        {"StResTur_x64.qm", flat,
         "RIP dosyası \"" + flat + "\": iş başlığı 0 x 600 dpi çözünürlük veriyor; 0'dan büyük değil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " " + c.path);
        platform::qt::LanguageModule language;
        if (*c.module) {
            ASSERT_TRUE(language.Load(Home() + "/" + c.module));
        }
        const std::size_t before = Boxes().size();
        EXPECT_EQ(document->OpenFiles({QString::fromStdString(c.path)}), 0);
        ASSERT_EQ(Boxes().size(), before + 1);
        EXPECT_EQ(Boxes().back(), TaskTexts::Text(140) + "\n" + c.detail);
    }
    EXPECT_TRUE(tasks->Tasks().empty());
}

// A job whose preview cannot be written (a file stands where the previews
// go), opened as the operator opens files: the box says why in the language
// in use, never in the system's English, and no task is added.
TEST_F(TaskViewTest, APreviewThatCannotBeSavedIsToldInTheLanguageInUse) {
    const std::string job = Job("good.prt");
    const std::string works = TaskFolders::WorksFolder();
    std::filesystem::remove_all(works);
    std::ofstream(works) << "not a folder";
    const std::string why = std::to_string(ENOTDIR);
    const struct {
        const char* module;
        std::string text;
    } cases[] = {
        {"", "“" + job + "”的预览图无法保存到“" + works + "”：系统错误" + why +
                 "\nRIP文件没有损坏；待该文件夹可写入后请重新打开。"},
        {"StResEng_x64.qm", "The preview of \"" + job + "\" cannot be saved in \"" + works + "\": system error " +
                                why + "\nThe RIP file is not damaged; open it again once the folder can be written."},
        {"StResTur_x64.qm", "\"" + job + "\" önizlemesi \"" + works + "\" klasörüne kaydedilemiyor: sistem hatası " +
                                why + "\nRIP dosyası hasarlı değil; klasöre yazılabildiğinde yeniden açın."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        platform::qt::LanguageModule language;
        if (*c.module) {
            ASSERT_TRUE(language.Load(Home() + "/" + c.module));
        }
        const std::size_t before = Boxes().size();
        EXPECT_EQ(document->OpenFiles({QString::fromStdString(job)}), 0);
        ASSERT_EQ(Boxes().size(), before + 1);
        EXPECT_EQ(Boxes().back(), c.text);
    }
    EXPECT_TRUE(tasks->Tasks().empty());
    std::filesystem::remove(works);
}

}  // namespace
