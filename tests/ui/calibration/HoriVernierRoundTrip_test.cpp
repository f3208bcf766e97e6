// A horizontal error calibrated as the operator does it, on the board
// stand-in: the workbench's "6 水平测试" > "打印" prints the vernier of the
// layout's family, the operator reads the number under the ticks that line
// up on the stand-in's rebuilt media, adds it to the head's cell, presses
// Apply, prints again and sees the ticks line up at 0.
//
// The stand-in places every dot where the nozzle words put it: it is a
// machine whose heads sit exactly in place, and the media it rebuilds sets
// the stored errors aside. On such a machine the right horizontal value of
// every head is that of the reference head (0 here), so a head whose stored
// value is off stands for a head that was moved on the carriage since it was
// calibrated: its dots land that many columns off, and the vernier shows it.

#include <gtest/gtest.h>

// The rebuilt media before Qt: the engine's layout names a member "slots".
#include "VernierReader.h"
#include "testprint/MediaImageFixture.h"
#include "boardsim/media/SimMediaCommands.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "config/CGlobalParam.h"
#include "config/CIniFile.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/TypedSpinBox.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestPrintRequest.h"
#include "testprint/TestPrintThread.h"
#include "ui/calibration/CDialogCalibrationMuti.h"
#include "ui/calibration/CaliTestHost.h"
#include "ui/calibration/HoriPanelTabs.h"
#include "ui/calibration/HoriValuePanel.h"
#include "TestPaths.h"

namespace {

using boardsim::SimMediaImage;
using boardsim::SimPass;

// The test-print worker's host; it notes the shape of the pattern job while
// the worker prints, since the worker frees the family with its job.
class ShapeNotingHost : public FakeHost {
public:
    using FakeHost::FakeHost;
    PrintFrame& Frame() override {
        if (printing != nullptr) shape = printing->m_Task;
        return FakeHost::Frame();
    }
    const CTestFactroryBase* printing = nullptr;
    TaskItem shape;
};

// The main frame's gate and test-print worker, played on the test's thread.
class InlineHost : public CaliTestHost {
public:
    InlineHost(ShapeNotingHost& host, FakeFrame& frame) : m_host(host), m_frame(frame) {}
    bool TryEnterTestPrint() override {
        m_frame.state = PrintFrame::kPrinting;
        return true;
    }
    void StartTestPrint(std::unique_ptr<TestPrintRequest> r) override {
        r->host = &m_host;
        r->factory->m_strGlyphFolder = stelmar_test::BinDir();
        r->factory->m_nRestMs = 0;
        requests.push_back({r->type, r->speedIndex, r->resolution, r->bitsPerPixel});
        m_host.printing = r->factory.get();
        TestPrintThread::Run(std::move(r));
        m_host.printing = nullptr;
    }
    void ShowNoPattern() override { ++noPattern; }
    void OnNozzleCheckPrint() override {}
    void OnHeadArrayCheckPrint() override {}
    void OnTiltCheckPrint() override {}

    struct Sent {
        int type, speed, resolution, bits;
    };
    std::vector<Sent> requests;
    int noPattern = 0;

private:
    ShapeNotingHost& m_host;
    FakeFrame& m_frame;
};

// key=value lines of an INI file, by "[section]key".
std::map<std::string, std::string> IniValues(const std::string& path) {
    std::map<std::string, std::string> values;
    std::ifstream in(path, std::ios::binary);
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 1 && line.front() == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const auto eq = line.find('=');
        if (eq != std::string::npos) values["[" + section + "]" + line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

// A horizontal table as the files keep it: rows by "&", heads by ",".
std::vector<std::vector<std::string>> TableCells(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    for (char ch : text + "&") {
        if (ch == ',' || ch == '&') {
            rows.back().push_back(cell);
            cell.clear();
            if (ch == '&') rows.emplace_back();
        } else {
            cell += ch;
        }
    }
    rows.pop_back();
    return rows;
}

struct CellChange {
    std::string key;
    std::size_t row, head;
    std::string before, after;
    bool operator==(const CellChange&) const = default;
};

void PrintTo(const CellChange& c, std::ostream* out) {
    *out << c.key << " row " << c.row << " head " << c.head << ": " << c.before << " -> " << c.after;
}

// What changed between two snapshots of a file: every changed key must be a
// horizontal table, and the changes are listed cell by cell.
std::vector<CellChange> ChangedCells(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
    std::vector<CellChange> changes;
    for (const auto& [key, value] : after) {
        const auto old = before.find(key);
        const std::string was = old == before.end() ? std::string("<none>") : old->second;
        if (was == value) continue;
        if (key.find("HoriPositiveErr") == std::string::npos &&
            key.find("HoriNagetiveErr") == std::string::npos) {
            changes.push_back({key + " " + was + " -> " + value, 0, 0, was, value});
            continue;
        }
        const auto a = TableCells(was), b = TableCells(value);
        for (std::size_t r = 0; r < std::max(a.size(), b.size()); ++r)
            for (std::size_t h = 0; h < std::max(r < a.size() ? a[r].size() : 0,
                                                 r < b.size() ? b[r].size() : 0);
                 ++h) {
                const std::string x = r < a.size() && h < a[r].size() ? a[r][h] : "";
                const std::string y = r < b.size() && h < b[r].size() ? b[r][h] : "";
                if (x != y) changes.push_back({key, r, h, x, y});
            }
    }
    for (const auto& [key, value] : before)
        if (!after.count(key)) changes.push_back({key + " removed", 0, 0, value, ""});
    return changes;
}

class HoriVernierRoundTripTest : public MediaImageTest {
protected:
    HoriVernierRoundTripTest() {
        CGlobalParam& p = StandInModel("KM1024i_8C.ini");
        // Every pass of the pattern is kept for the rebuilt media.
        model->SetKeptDataBudget(1ull << 31);
        frame.state = PrintFrame::kReady;
        // The machine is calibrated: every head at the reference's value.
        for (HoriErrTable* table :
             {&p.HoriPositiveErr, &p.HoriNagetiveErr, &p.HoriPositiveErr01, &p.HoriNagetiveErr01,
              &p.HoriPositiveErr02, &p.HoriNagetiveErr02, &p.HoriPositiveErr03,
              &p.HoriNagetiveErr03, &p.HoriPositiveErr01_2bit, &p.HoriNagetiveErr01_2bit,
              &p.HoriPositiveErr02_2bit, &p.HoriNagetiveErr02_2bit, &p.HoriPositiveErr03_2bit,
              &p.HoriNagetiveErr03_2bit})
            for (auto& row : *table) std::fill(row.begin(), row.end(), 0);
        previousBoxes = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned flags) {
                boxes.push_back(text);
                return platform::DefaultAnswer(flags);
            });
    }
    ~HoriVernierRoundTripTest() override { platform::SetMessageBoxHandler(previousBoxes); }

    // The operator's print: the test button, then "打印" in its menu.
    void PrintFromTheButton(CDialogCalibrationMuti& dialog) {
        model->ClearPasses();
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            ASSERT_FALSE(menu->actions().isEmpty());
            EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("打印"));
            menu->setActiveAction(menu->actions().front());
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(dialog.TestButtonAt(CDialogCalibrationMuti::kHori), Qt::LeftButton);
        EXPECT_EQ(frame.state, PrintFrame::kReady);
        printedPasses = model->Passes();
    }

    // The media of the listed passes, rebuilt from what the stand-in printed.
    SimMediaImage Media(const std::vector<int>& passes, const std::vector<int>& channels) {
        CGlobalParam& p = *CGlobalParam::GetInstance();
        const TaskItem& t = shapeHost.shape;
        boardsim::SimMediaJob media(p, {t.m_nPrintXDpi, t.m_nPrintYDpi, 1, p.ColorNo,
                                        t.m_nBytesPerRow, 3 * 2048});
        EXPECT_TRUE(media.Error().empty()) << media.Error();
        const std::vector<SimPass>& printed = printedPasses;
        std::vector<SimPass> chosen;
        for (int i : passes) {
            if (static_cast<std::size_t>(i) >= printed.size()) continue;
            EXPECT_FALSE(printed[static_cast<std::size_t>(i)].data[0].Bytes().empty()) << "pass " << i;
            chosen.push_back(printed[static_cast<std::size_t>(i)]);
        }
        SimMediaImage image;
        std::string error;
        // The first pass puts its band at the top of the media.
        EXPECT_TRUE(
            SimMediaImage::Compose(media, chosen, media.BandRows(), channels, &image, &error))
            << error;
        EXPECT_EQ(image.Outside(), 0);
        return image;
    }

    // The operator types the cell's new value over the old one.
    static void TypeInto(QSpinBox* cell, int value) {
        cell->setFocus();
        cell->selectAll();
        QTest::keyClicks(cell, QString::number(value));
        EXPECT_EQ(cell->value(), value);
    }

    std::string ModelFile() const { return home.Path() + "/cfg/KM1024i_8C.ini"; }
    std::string SetFile() const { return home.Path() + "/Test/ST2513-KM1024i_CALI.ini"; }

    ShapeNotingHost shapeHost{frame};
    std::vector<SimPass> printedPasses;  // of the last print
    platform::MessageBoxHandler previousBoxes;
    std::vector<std::string> boxes;
};

// Width and height of a PNG file, from its header.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {0, 0};
    auto word = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    return {word(16), word(20)};
}

// A test pattern has no RIP file: the stand-in's "image save" takes its shape
// (X and Y resolution, bytes per row, bits per dot when not one) instead,
// and only "image save" does.
TEST_F(HoriVernierRoundTripTest, TheStandInSavesAPatternOfTheShapeGiven) {
    const std::string folder = home.PathOf("media");
    std::filesystem::create_directories(folder);
    struct Case {
        std::vector<std::string> args;
        std::string replyStart;
    };
    const Case cases[] = {
        {{"compare", "720x720:1277"}, "ERR no RIP file 720x720:1277"},
        {{"save", "720x720:0", folder}, "ERR no RIP file 720x720:0"},
        {{"save", "720x720:12x", folder}, "ERR no RIP file 720x720:12x"},
        {{"save", "720x720:1277:3", folder}, "ERR no RIP file 720x720:1277:3"},
        {{"save", "720x720:1277:", folder}, "ERR no RIP file 720x720:1277:"},
        {{"save", "720x720:1277:2", folder}, "OK 8 pictures in " + folder},
        {{"save", "720x720:1277", folder}, "OK 8 pictures in " + folder},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boardsim::RunMediaCommand(*model, c.args).rfind(c.replyStart, 0), 0u)
            << c.args[1];
    // Nothing printed yet: the first pass's band at the top, and one below.
    CGlobalParam& p = *CGlobalParam::GetInstance();
    boardsim::SimMediaJob shape(p, {720, 720, 1, p.ColorNo, 1277, 1});
    EXPECT_EQ(PngSize(folder + "/channel1.png"), std::make_pair(1277 * 8, 2 * shape.BandRows()));
}

struct RoundTripCase {
    const char* name;
    int vernierType;         // HoriTestType: 0 ten dots a tick, 1 one dot
    int resolutionIndex;     // in HoriPrintResolutionList 540, 720, 1080, 1440
    int channel, group;      // the head that was moved
    int forwardOff, reverseOff;  // its stored values, dots off the right ones
};

void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class RoundTrip : public HoriVernierRoundTripTest,
                  public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, TheReadNumberAddedToTheCellBringsTheTicksTogetherAtZero) {
    const RoundTripCase& c = GetParam();
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.HoriTestType = c.vernierType;
    const int step = c.vernierType == 0 ? 10 : 1;
    const int head = p.FindHeadIndex(c.channel, c.group);
    ASSERT_GE(head, 0);
    const int resolutions = static_cast<int>(p.HoriPrintResolutionList.size());
    const auto row = static_cast<std::size_t>(p.Speed * resolutions + c.resolutionIndex);
    // The head's values in the working row and in the stored 1-bit copy the
    // worker selects before the print.
    for (HoriErrTable* t : {&p.HoriPositiveErr, &p.HoriPositiveErr01})
        (*t)[row][static_cast<std::size_t>(head)] = c.forwardOff;
    for (HoriErrTable* t : {&p.HoriNagetiveErr, &p.HoriNagetiveErr01})
        (*t)[row][static_cast<std::size_t>(head)] = c.reverseOff;
    ASSERT_TRUE(p.SaveCaliSet("PET"));
    p.CaliFileCurIndex = 0;
    p.SaveParam();

    auto owned = std::make_unique<InlineHost>(shapeHost, frame);
    InlineHost& inline_ = *owned;
    CDialogCalibrationMuti dialog(std::move(owned));
    dialog.show();
    ASSERT_EQ(dialog.MediaList()->currentText(), "PET");
    dialog.ResolutionList()->setCurrentIndex(c.resolutionIndex);
    const int dpi = std::stoi(p.HoriPrintResolutionList[static_cast<std::size_t>(c.resolutionIndex)]);
    HoriValuePanel* forward = dialog.Panels()->Forward();
    HoriValuePanel* reverse = dialog.Panels()->Reverse();
    ASSERT_EQ(forward->Cell(c.channel, c.group)->value(), c.forwardOff);
    ASSERT_EQ(reverse->Cell(c.channel, c.group)->value(), c.reverseOff);

    // The first print and its reading.
    PrintFromTheButton(dialog);
    ASSERT_EQ(inline_.requests.size(), 1u);
    EXPECT_EQ(inline_.requests[0].type, kTestHorizontal);
    EXPECT_EQ(inline_.requests[0].resolution, dpi);
    EXPECT_EQ(shapeHost.shape.m_nPrintXDpi, dpi);
    EXPECT_TRUE(shapeHost.messages.empty()) << shapeHost.messages.front();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    // Passes 0 and 2 print forward: the reference and the compared head's
    // forward scale; pass 3 prints backward: its backward scale. Pass 1 draws
    // nothing and feeds nothing; it is left out of the rebuilt media.
    const SimMediaImage forwardMedia = Media({0, 2}, {0, c.channel});
    const SimMediaImage reverseMedia = Media({0, 3}, {0, c.channel});
    const std::optional<VernierReading> first = ReadVernier(forwardMedia, c.channel, 0);
    const std::optional<VernierReading> firstBack = ReadVernier(reverseMedia, c.channel, 0);
    ASSERT_TRUE(first && firstBack);
    EXPECT_TRUE(first->exact && firstBack->exact);
    // Dots stored n columns right make the tick n / step right of the middle
    // line up, under the number -n / step.
    EXPECT_EQ(first->number, -c.forwardOff / step);
    EXPECT_EQ(firstBack->number, -c.reverseOff / step);

    // The operator adds the reading, in dots, to the head's cells and applies.
    const auto modelBefore = IniValues(ModelFile());
    const auto setBefore = IniValues(SetFile());
    const int newForward = c.forwardOff + first->number * step;
    const int newReverse = c.reverseOff + firstBack->number * step;
    dialog.Panels()->Tabs()->setCurrentIndex(0);
    TypeInto(forward->Cell(c.channel, c.group), newForward);
    dialog.Panels()->Tabs()->setCurrentIndex(1);
    TypeInto(reverse->Cell(c.channel, c.group), newReverse);
    ASSERT_TRUE(dialog.ApplyButton()->isEnabled());
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.ApplyButton()->isEnabled());
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    // The store and both files changed in these cells and nowhere else.
    EXPECT_EQ(p.HoriPositiveErr[row][static_cast<std::size_t>(head)], newForward);
    EXPECT_EQ(p.HoriNagetiveErr[row][static_cast<std::size_t>(head)], newReverse);
    const std::string was = std::to_string(c.forwardOff), wasBack = std::to_string(c.reverseOff);
    const std::string now = std::to_string(newForward), nowBack = std::to_string(newReverse);
    const auto h = static_cast<std::size_t>(head);
    const std::string printer = "[" + p.CurrentPrinterName() + "_LIST]";
    const std::vector<CellChange> inModel = {
        {printer + "HoriNagetiveErr", row, h, wasBack, nowBack},
        {printer + "HoriNagetiveErr01", row, h, wasBack, nowBack},
        {printer + "HoriPositiveErr", row, h, was, now},
        {printer + "HoriPositiveErr01", row, h, was, now},
    };
    EXPECT_EQ(ChangedCells(modelBefore, IniValues(ModelFile())), inModel);
    const std::vector<CellChange> inSet = {
        {"[PET_TestParameters]HoriNagetiveErr", row, h, wasBack, nowBack},
        {"[PET_TestParameters]HoriNagetiveErr01", row, h, wasBack, nowBack},
        {"[PET_TestParameters]HoriPositiveErr", row, h, was, now},
        {"[PET_TestParameters]HoriPositiveErr01", row, h, was, now},
    };
    EXPECT_EQ(ChangedCells(setBefore, IniValues(SetFile())), inSet);

    // The second print: the ticks line up at the middle, in both directions.
    PrintFromTheButton(dialog);
    ASSERT_EQ(inline_.requests.size(), 2u);
    const std::optional<VernierReading> second = ReadVernier(Media({0, 2}, {0, c.channel}), c.channel, 0);
    const std::optional<VernierReading> secondBack = ReadVernier(Media({0, 3}, {0, c.channel}), c.channel, 0);
    ASSERT_TRUE(second && secondBack);
    EXPECT_TRUE(second->exact && secondBack->exact);
    EXPECT_EQ(second->number, 0);
    EXPECT_EQ(secondBack->number, 0);
    EXPECT_EQ(inline_.noPattern, 0);
}

// Forward and backward errors of a head of the first head group: at the
// sample model's vernier (ten dots a tick) and 720 dpi, and at the fine
// vernier (one dot a tick) and 540 dpi, another row of the tables.
INSTANTIATE_TEST_SUITE_P(
    Heads, RoundTrip,
    ::testing::Values(RoundTripCase{"CoarseCyanAt720", 0, 1, 1, 0, 30, -20},
                      RoundTripCase{"FineCyanAt540", 1, 0, 1, 0, -4, 6}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The columns by which a row of `after` lies right of the same row of
// `before` (0 when equal), or none when it is not a shifted copy within
// `reach` columns.
std::optional<int> RowShift(const SimMediaImage& before, const SimMediaImage& after, int channel,
                            int row, int reach) {
    const int bytes = before.Shape().bytesPerRow;
    if (std::equal(before.Row(channel, row), before.Row(channel, row) + bytes, after.Row(channel, row)))
        return 0;
    const int width = 8 * bytes;
    for (int d = 1; d <= reach; ++d)
        for (int shift : {d, -d}) {
            bool same = true;
            for (int x = 0; x < width && same; ++x) {
                const int from = x - shift;
                const bool was = from >= 0 && from < width && before.Dot(channel, row, from);
                same = was == after.Dot(channel, row, x);
            }
            if (same) return shift;
        }
    return std::nullopt;
}

struct LastHeadCase {
    const char* name;
    bool backward;  // the value is the head's backward one, else its forward one
    int value;
};

void PrintTo(const LastHeadCase& c, std::ostream* out) { *out << c.name; }

class LastHead : public HoriVernierRoundTripTest,
                 public ::testing::WithParamInterface<LastHeadCase> {};

// The head farthest along the carriage widens the print window by its
// value's margin. The widened pass must still put every other head's dots
// where they were, in either direction, and move only that head's dots.
TEST_P(LastHead, ItsValueMovesItsOwnDotsAndNoOtherHeads) {
    const LastHeadCase& c = GetParam();
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.HoriTestType = 1;  // one dot a tick
    const int last = p.GetMaxHeadHoriPosIndex();
    ASSERT_EQ(last, static_cast<int>(p.HeadArrayOrder.size()) - 1);
    // Every group-0 head of the other channels is read against channel 0.
    const int lastChannel = p.ColorNo - 1;
    ASSERT_EQ(p.FindHeadIndex(lastChannel, p.GroupNo - 1), last);
    const auto row = static_cast<std::size_t>(p.Speed * static_cast<int>(p.HoriPrintResolutionList.size()));
    std::vector<int> channels;
    for (int ch = 0; ch < p.ColorNo; ++ch) channels.push_back(ch);

    struct Print {
        std::vector<std::optional<VernierReading>> forward, backward;
        SimMediaImage scale;
    };
    auto print = [&](int value) {
        HoriErrTable& working = c.backward ? p.HoriNagetiveErr : p.HoriPositiveErr;
        HoriErrTable& stored = c.backward ? p.HoriNagetiveErr01 : p.HoriPositiveErr01;
        working[row][static_cast<std::size_t>(last)] = value;
        stored[row][static_cast<std::size_t>(last)] = value;
        EXPECT_TRUE(p.SaveCaliSet("PET"));
        p.CaliFileCurIndex = 0;
        p.SaveParam();
        CDialogCalibrationMuti dialog(std::make_unique<InlineHost>(shapeHost, frame));
        dialog.show();
        dialog.ResolutionList()->setCurrentIndex(0);
        PrintFromTheButton(dialog);
        Print out;
        const SimMediaImage forwardMedia = Media({0, 2}, channels);
        SimMediaImage backwardMedia = Media({0, 3}, channels);
        for (int ch = 1; ch < p.ColorNo; ++ch) {
            out.forward.push_back(ReadVernier(forwardMedia, ch, 0));
            out.backward.push_back(ReadVernier(backwardMedia, ch, 0));
        }
        out.scale = c.backward ? std::move(backwardMedia) : forwardMedia;
        return out;
    };
    const Print before = print(0);
    const Print after = print(c.value);

    // No group-0 head's reading moved, in either direction.
    for (std::size_t i = 0; i < before.forward.size(); ++i) {
        const int ch = static_cast<int>(i) + 1;
        ASSERT_TRUE(before.forward[i] && before.backward[i] && after.forward[i] && after.backward[i])
            << "channel " << ch;
        EXPECT_EQ(before.forward[i]->number, 0) << "channel " << ch;
        EXPECT_EQ(before.backward[i]->number, 0) << "channel " << ch;
        EXPECT_EQ(after.forward[i]->number, 0) << "channel " << ch;
        EXPECT_EQ(after.backward[i]->number, 0) << "channel " << ch;
    }
    // On the media of the scale's pass, only the last channel's rows moved,
    // and those by the value exactly: the rows of its last head. The value is
    // where the head's dots are taken from, so they land that many columns
    // to the left.
    int moved = 0, kept = 0;
    for (int ch = 0; ch < p.ColorNo; ++ch)
        for (int r = 0; r < before.scale.Shape().rows; ++r) {
            const std::optional<int> shift = RowShift(before.scale, after.scale, ch, r, c.value + 8);
            ASSERT_TRUE(shift) << "channel " << ch << " row " << r;
            if (*shift == 0) {
                ++kept;
                continue;
            }
            EXPECT_EQ(ch, lastChannel) << "row " << r;
            EXPECT_EQ(*shift, -c.value) << "channel " << ch << " row " << r;
            ++moved;
        }
    // The pattern draws nothing with the last head (its group's scale is not
    // printed), so no row may move here at all.
    EXPECT_EQ(moved, 0);
    EXPECT_GT(kept, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, LastHead,
    ::testing::Values(LastHeadCase{"Backward7", true, 7}),
    [](const ::testing::TestParamInfo<LastHeadCase>& info) { return std::string(info.param.name); });

}  // namespace
