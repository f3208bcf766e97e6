// The production statistics page in a sheet, on hand-written month files.

#include "ui/tasks/COutputDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <memory>

#include "TestPaths.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/PropertySheet.h"
#include "ui/printsettings/PrintSettingsTestSupport.h"
#include "ui/tasks/OutputChart.h"

namespace {

using namespace stelmar_test;

// Fixture that puts a COutputDialog in a PropertySheet. A case writes its month files first, then
// calls Open(), and after that drives the page through its named child controls.
class OutputPageTest : public StoreTest {
protected:
    // Writes one month file under STELMAR_HOME, which must be set because a null getenv() result
    // cannot become a path. Binary mode keeps the "\r\r\n" line ends exactly as given, and writing
    // the same name again replaces the file.
    void WriteHistory(const std::string& name, const std::vector<std::string>& lines) {
        const std::filesystem::path folder = std::filesystem::path(std::getenv("STELMAR_HOME")) / "History";
        std::filesystem::create_directories(folder);
        std::ofstream out(folder / name, std::ios::binary);
        for (const auto& line : lines) out << line << "\r\r\n";
    }
    // A failed ASSERT here leaves only Open(), not the calling test, so the caller goes on with
    // whatever page it has.
    void Open() {
        page = new COutputDialog(param, true);
        sheet = std::make_unique<platform::qt::PropertySheet>("Setup");
        sheet->AddPage(page);
        sheet->show();
        ASSERT_TRUE(page->IsCreated());
    }
    template <typename T>
    T* Find(const char* name) {
        // The EXPECT records a missing control but does not stop the test. Null is still returned,
        // and callers use the result at once, so a renamed control shows up as this message
        // followed by a crash.
        T* control = page->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QStringList Row(const char* table, int row) {
        auto* t = Find<QTableWidget>(table);
        QStringList cells;
        // A cell without an item reads as "", so an expected "" matches both a missing item and an
        // empty one.
        for (int c = 0; c < t->columnCount(); ++c) cells << (t->item(row, c) ? t->item(row, c)->text() : "");
        return cells;
    }

    std::unique_ptr<platform::qt::PropertySheet> sheet;
    COutputDialog* page = nullptr;
};

TEST_F(OutputPageTest, QueryByDayThenTheJobsOfARowAndBack) {
    param->Language = 0;
    param->LanguageList = {"CHS", "ENG", "TUR"};
    // Two line forms: a job with eight fields, beginning with its end time and closing with its
    // start time, and a four-field line with date, name, amount and percentage. The 29th comes
    // before the 3rd here, so the sorted summary below cannot come from file order.
    WriteHistory("202402.dat", {"20240229101112>a.prt>08>00>720X600>1.25>100.0>20240229100000",
                                "20240229111112>b.prt>04>01>720X1200>0.75>50.0>20240229110000",
                                "20240203>driver.prn>2.50>100.0", "not a line"});
    WriteHistory("202405.dat", {"20240501090000>may.prt>02>00>360X360>4.00>100.0>20240501080000"});
    Open();
    // Entry 0 is "all" and entry n is the year 2000 + n, so 24 picks 2024. Month entry 2 is
    // February, which leaves May's file out.
    Find<QComboBox>("year")->setCurrentIndex(24);
    Find<QComboBox>("month")->setCurrentIndex(2);
    Find<QPushButton>("query")->click();
    auto* summary = Find<QTableWidget>("summary");
    // Two days and the total row. The 29th adds up to 1.25 + 0.75 = 2.00, the 3rd has 2.50, and
    // the total row shows the number of days, 2, and 4.50.
    ASSERT_EQ(summary->rowCount(), 3);
    EXPECT_EQ(Row("summary", 0), (QStringList{"", "1", "2024 02 03", "2.50"}));
    EXPECT_EQ(Row("summary", 1), (QStringList{"", "2", "2024 02 29", "2.00"}));
    EXPECT_EQ(Row("summary", 2), (QStringList{"合计", "", "2", "4.50"}));
    EXPECT_EQ(summary->horizontalHeaderItem(2)->text(), "日期");
    EXPECT_EQ(Find<OutputChart>("chart")->Bars().size(), 2u);
    EXPECT_EQ(Find<QLabel>("skipped")->text(), "历史文件中有 1 行无法读取,已略过。");

    // The argument counts rows from 1, while Row() counts from 0: 3 is the total row, which opens
    // nothing, and 2 is the day at Row("summary", 1).
    page->OnSummaryDoubleClicked(3);  // the total row
    EXPECT_TRUE(Find<QTableWidget>("jobs")->isHidden());
    page->OnSummaryDoubleClicked(2);  // 2024 02 29
    auto* jobs = Find<QTableWidget>("jobs");
    EXPECT_FALSE(jobs->isHidden());
    EXPECT_TRUE(summary->isHidden());
    ASSERT_EQ(jobs->rowCount(), 2);
    // The second job of the day: its start 11:00:00 comes from the last field of the line, its end
    // 11:11:12 from the first, and the 01 field is shown as "Unbidi".
    EXPECT_EQ(Row("jobs", 1), (QStringList{"2", "20240229", "b.prt", "0.75", "50.0%", "04", "Unbidi",
                                           "720X1200", "11:00:00", "11:11:12"}));
    // Going back empties the job table as well as hiding it, and the summary keeps its three rows
    // without a new query.
    Find<QPushButton>("back")->click();
    EXPECT_EQ(jobs->rowCount(), 0);
    EXPECT_TRUE(jobs->isHidden());
    EXPECT_EQ(summary->rowCount(), 3);

    // Mode 2 groups by year. The month box still stands at February, yet May counts too: 2.50 +
    // 2.00 + 4.00 = 8.50.
    Find<QComboBox>("mode")->setCurrentIndex(2);
    Find<QComboBox>("year")->setCurrentIndex(0);
    Find<QPushButton>("query")->click();
    EXPECT_EQ(Row("summary", 0), (QStringList{"", "1", "2024", "8.50"}));
    page->OnSummaryDoubleClicked(1);
    EXPECT_EQ(jobs->rowCount(), 4);  // every job of 2024, May's included
}

// The captions come from the language module in use.
TEST_F(OutputPageTest, CaptionsInTheLanguageInUseAndNoHistory) {
    param->LanguageList = {"CHS", "ENG", "TUR"};
    const struct {
        const char* module;
        int language;
        const char* month;
        const char* all;
        const char* endTime;
    } cases[] = {
        {"StResEng_x64.qm", 1, "Month", "All", "EndTime"},
        {"StResTur_x64.qm", 2, "Aylık", "Tümü", "Bitiş"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        // Declared before Open() so that the captions are made while the module is loaded, and it
        // lives until the end of the round, after the page is gone.
        platform::qt::LanguageModule language;
        ASSERT_TRUE(language.Load(stelmar_test::BinDir() + "/" + c.module));
        param->Language = c.language;
        Open();
        EXPECT_EQ(Find<QComboBox>("mode")->itemText(1), c.month);
        EXPECT_EQ(Find<QComboBox>("year")->itemText(0), c.all);
        EXPECT_EQ(Find<QComboBox>("year")->itemText(30), "2030");
        EXPECT_EQ(Find<QTableWidget>("jobs")->horizontalHeaderItem(9)->text(), c.endTime);
        EXPECT_EQ(Find<QLabel>("today")->text(), "0.00");
        Find<QPushButton>("query")->click();
        EXPECT_EQ(Find<QTableWidget>("summary")->rowCount(), 0);  // not even a total row
        // The QPointer turns null if destroying the sheet also destroys the page, and deleting
        // null does nothing. The page is thus freed once whether or not the sheet took it, before
        // the next round opens another.
        const QPointer<COutputDialog> shown = page;
        sheet.reset();
        delete shown.data();
        page = nullptr;
    }
}

TEST_F(OutputPageTest, TodaysOutputAndTheStartPage) {
    const HistoryTime now = HistoryTime::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d", now.year, now.month, now.day);
    char file[32];
    std::snprintf(file, sizeof file, "%04d%02d.dat", now.year, now.month);
    // Both line forms count towards today's figure: 1.50 from the job and 0.25 from the short line
    // give 1.75.
    WriteHistory(file, {std::string(stamp) + "101010>t.prt>04>00>720X600>1.50>100.0>" + stamp + "100000",
                        std::string(stamp) + ">drv.prn>0.25>100.0"});
    Open();
    EXPECT_EQ(Find<QLabel>("today")->text(), "1.75");
    int recorded = -1;
    // Starting from -1 tells "never called" apart from page 0, the one page in the sheet. The
    // lambda refers to a local, so the recorder must not run after the test body ends.
    page->SetStartPageRecorder([&](int index) { recorded = index; });
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(recorded, 0);
}

}  // namespace
