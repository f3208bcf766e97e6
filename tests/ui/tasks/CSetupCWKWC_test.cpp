// The two-layer file dialog headless: fill the top-layer box, press OK,
// check the task.

#include "ui/tasks/CSetupCWKWC.h"

#include <QLineEdit>
#include <QPushButton>
#include <fstream>

#include "engine/TaskItem.h"
#include "engine/load/RipFileHeader.h"
#include "ui/printsettings/PrintSettingsTestSupport.h"

namespace {

using namespace stelmar_test;

// Fixture that writes small RIP files into the store's home folder and runs the dialog on a task
// without showing it.
class TwoLayerTest : public StoreTest {
protected:
    // Writes a header and zeroed picture data. The default length fits Header(): 48 header bytes
    // plus 4 rows x 4 planes x 4 bytes = 64.
    std::string WriteRip(const std::string& name, RipFileHeader h, size_t bytes = 48 + 64) {
        const std::string path = home.Home() + "/" + name;
        // At least 48 bytes, so that ToBytes() has room for the whole header. The resize
        // afterwards cuts the data to the length asked for, such as 40 for a file that ends inside
        // its header.
        std::vector<uint8_t> data(std::max<size_t>(bytes, 48), 0);
        h.ToBytes(data.data());
        data.resize(bytes);
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a dialog opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                     static_cast<std::streamsize>(data.size()));
        return path;
    }
    static RipFileHeader Header() {
        RipFileHeader h;
        h.xDpi = 720;
        h.yDpi = 600;
        h.bytesPerRow = 4;
        h.rows = 4;
        h.usedWidth = 32;
        h.planes = 4;
        h.bitsPerDot = 1;
        return h;
    }
    // OnInitDialog() comes before the text is set, since it fills the boxes from the task. click()
    // runs the OK handler before it returns, so result() can be read straight away.
    int Ok(TaskItem& task, const QString& top) {
        CSetupCWKWC dialog(task);
        dialog.OnInitDialog();
        dialog.findChild<QLineEdit*>("top")->setText(top);
        dialog.findChild<QPushButton*>("ok")->click();
        return dialog.result();
    }
    RecordedBoxes boxes;
};

TEST_F(TwoLayerTest, APairOfTheSameGeometryIsStored) {
    const std::string bottom = WriteRip("bottom.prt", Header());
    RipFileHeader other = Header();
    other.usedWidth = 30;  // not compared
    other.bitsPerDot = 2;  // not compared
    const std::string top = WriteRip("top.prt", other);
    TaskItem task;
    task.m_strRipPath = bottom;
    EXPECT_EQ(Ok(task, QString::fromStdString(top)), QDialog::Accepted);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(task.m_strSecondRipPath, top);
    EXPECT_EQ(task.m_strRipPath, bottom);
    // Left empty: accepted unchecked, the second file cleared.
    EXPECT_EQ(Ok(task, ""), QDialog::Accepted);
    EXPECT_EQ(task.m_strSecondRipPath, "");
}

TEST_F(TwoLayerTest, RefusedPairsChangeNothing) {
    const std::string bottom = WriteRip("bottom.prt", Header());
    RipFileHeader rows = Header();
    rows.rows = 5;
    // One pair differs by a single row, 5 against 4. The 40-byte file cannot hold a 48-byte header
    // and gets the same message, while a missing file gets one of its own.
    const struct {
        std::string top;
        std::string message;
    } cases[] = {
        {WriteRip("rows.prt", rows), "所选择的文件无法使用此种打印模式"},
        {WriteRip("short.prt", Header(), 40), "所选择的文件无法使用此种打印模式"},
        {home.Home() + "/missing.prt", "文件错误！"},
    };
    for (const auto& c : cases) {
        TaskItem task;
        task.m_strRipPath = bottom;
        // An earlier second path, so that a refusal which cleared or replaced it would be noticed.
        task.m_strSecondRipPath = "/old/second.prt";
        // The recorder belongs to the fixture and outlives a round; without this the count of 1
        // below would fail from the second case on.
        boxes.texts.clear();
        EXPECT_NE(Ok(task, QString::fromStdString(c.top)), QDialog::Accepted) << c.top;
        ASSERT_EQ(boxes.texts.size(), 1u) << c.top;
        EXPECT_EQ(boxes.texts[0], c.message);
        EXPECT_EQ(task.m_strSecondRipPath, "/old/second.prt");
    }
}

// Neither path exists on disk, so filling the boxes must not depend on opening the files.
TEST_F(TwoLayerTest, ShowsBothPathsAndCancelKeepsThem) {
    TaskItem task;
    task.m_strRipPath = "/w/a.prt";
    task.m_strSecondRipPath = "/w/b.prt";
    CSetupCWKWC dialog(task);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("bottom")->text(), "/w/a.prt");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("top")->text(), "/w/b.prt");
    dialog.findChild<QLineEdit*>("top")->setText("/w/c.prt");
    dialog.findChild<QPushButton*>("cancel")->click();
    EXPECT_EQ(task.m_strSecondRipPath, "/w/b.prt");
}

}  // namespace
