// Layered printing: the layer set file in its key order, the fields by
// column, and whole layered prints against a frame stand-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/EngineFakes.h"
#include "engine/TaskItem.h"
#include "jobs/LayerPrintHost.h"
#include "jobs/LayerPrintManager.h"
#include "jobs/LayerSetFile.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "platform/TempProgramFolder.h"
#include "TestPaths.h"

namespace {

// Seeds 0 to 2 give layers that differ in several fields, so an equality check shows a swapped or
// half-loaded layer. Seed 2 has lamp 2, resolution 2, speed 3 and 20 feather lines. These seeds
// also stay inside the store's lists: speed runs from 1 to 3 of four entries.
OneLayerConfig Layer(int seed) {
    OneLayerConfig l;
    l.UseColor = seed % 2;
    l.UseWhite1 = 1;
    l.UVlight = seed % 5;
    l.PrintResolution = seed;
    l.WetherSingleWay = seed % 2;
    l.WetherNegtive = seed % 2;
    l.PrintSpeed = seed + 1;
    l.WetherFeather = 1;
    l.FeatherLineNum = 10 * seed;
    return l;
}

// Gives the keys of one section in file order, repeats included, so a test can check the order of
// writing and not merely the values.
std::vector<std::string> KeysOf(const std::string& text, const std::string& section) {
    std::vector<std::string> keys;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inside = line == "[" + section + "]";
            continue;
        }
        if (inside && line.find('=') != std::string::npos) keys.push_back(line.substr(0, line.find('=')));
    }
    return keys;
}

// Gives each test its own program folder and a freshly made store with short, known lists, so
// expected values can be worked out by hand. The destructor's body runs before the members go, so
// the store is destroyed while its folder still exists.
class LayerStoreTest : public ::testing::Test {
protected:
    LayerStoreTest() {
        std::ifstream in(stelmar_test::SourceDir() + "/resources/default/stelmar.ini", std::ios::binary);
        home.Write("stelmar.ini", std::string(std::istreambuf_iterator<char>(in), {}));
        // The store is a singleton: one left from an earlier test would otherwise be handed back
        // with that test's values.
        CGlobalParam::DestroyInstance();
        store = CGlobalParam::GetInstance();
        // Two colours, two whites, two groups: channels 0-1 colour, 2-3 white.
        store->ColorNo = 4;
        store->WhiteColorNo = 2;
        store->GroupNo = 2;
        store->HeadHoleNo = 512;
        store->PrintHeadRowCWCMode = 0;
        store->PrintHeadRowWCVMode = 0;
        store->WhiteHeadVerPos = 0;
        // An entry reads channel, then group, and shares its index with IsPrinted: a layer that
        // leaves out the first white (channel 2) turns off entries 4 and 5.
        store->HeadArrayOrder = {"0,0", "0,1", "1,0", "1,1", "2,0", "2,1", "3,0", "3,1"};
        store->IsPrinted = {1, 1, 1, 1, 1, 1, 1, 1};
        store->ResolutionList = {"540*720", "720*720", "720*1440"};
        store->PassList = {"1", "2", "3", "4"};
        // The first number picks from ResolutionList and the second from PassList, both counted
        // from 0: "1,2,0" means 720*720 with pass value 3.
        store->PrintTypeParamList = {"0,1,0", "1,2,0", "2,3,1"};
        store->PrintTypeDisplayList = {"P0", "P1", "P2"};
        store->DirectionList = {"Bi", "Uni"};
        store->SpeedDisplayList = {"S0", "S1", "S2", "S3"};
        store->ToTalPassList = {"2", "3", "4", "6", "8"};
        store->PrinterResolution = 360;
        store->Feather.FeatherMode = 0;
        store->Feather.FeatherLinesList = {0, 8, 16, 32};
        store->ForcePrintYDir = 0;
        store->AutoFlash = 0;
        store->OfflineDebugMode = 0;
        store->InvalidateLookupCaches();
    }
    ~LayerStoreTest() override { CGlobalParam::DestroyInstance(); }

    TempProgramFolder home;
    CGlobalParam* store = nullptr;
};

}  // namespace

TEST_F(LayerStoreTest, SetsAreSavedInTheirKeyOrderAndLoadBack) {
    LayerPrintManager manager(*store, home.PathOf("LamilationLayers.ini"));
    manager.Layers() = {Layer(1), Layer(2), Layer(0), Layer(1), Layer(2)};
    manager.SetName() = "five";
    ASSERT_TRUE(manager.SaveLayerSet(3));
    const std::vector<std::string> layer0 = {"UseColor0",        "UseWhite1_0",     "UseWhite2_0",
                                             "UseWhite3_0",      "UseWhite4_0",     "UVlight0",
                                             "PrintResolution0", "WetherSingleWay0", "WetherNegtive0",
                                             "PrintSpeed0",      "WetherFeather0",  "FeatherLineNum0"};
    const auto keys = KeysOf(home.Read("LamilationLayers.ini"), "SavedLayers3");
    ASSERT_EQ(keys.size(), 2u + 5u * 12u);
    EXPECT_EQ(keys[0], "LayersName");
    EXPECT_EQ(keys[1], "TotalLayerNum");
    EXPECT_EQ(std::vector<std::string>(keys.begin() + 2, keys.begin() + 14), layer0);
    EXPECT_EQ(keys.back(), "FeatherLineNum4");

    // Two over five: the old keys stay, the count says two.
    manager.Layers() = {Layer(2), Layer(1)};
    ASSERT_TRUE(manager.SaveLayerSet(3));
    EXPECT_EQ(KeysOf(home.Read("LamilationLayers.ini"), "SavedLayers3").size(), 2u + 5u * 12u);
    manager.Layers().clear();
    // The list was emptied just before, so the layers can come only from the file. TotalLayerNum=2
    // bounds the load: the leftover keys of layers 2 to 4 must not bring those layers back.
    manager.LoadLayerSet(3);
    ASSERT_EQ(manager.Layers().size(), 2u);
    EXPECT_EQ(manager.Layers()[0], Layer(2));
    EXPECT_EQ(manager.Layers()[1], Layer(1));
    EXPECT_EQ(manager.SetName(), "five");
    EXPECT_EQ(manager.GetLayerSetName(3), " five");
}

// Loading accepts a partial file: a missing key and a value that is no number both give 0, and the
// count alone decides how many layers appear. Layer 1 has no key here and still comes back, with
// default fields.
TEST_F(LayerStoreTest, MissingKeysReadZeroAndUnnamedSetsShowTheirNumber) {
    home.Write("LamilationLayers.ini",
               "[SavedLayers2]\r\nTotalLayerNum=2\r\nUseColor0=1\r\nPrintSpeed0=x\r\nUVlight0=3\r\n");
    LayerPrintManager manager(*store, home.PathOf("LamilationLayers.ini"));
    manager.LoadLayerSet(2);
    ASSERT_EQ(manager.Layers().size(), 2u);
    EXPECT_EQ(manager.Layers()[0].UseColor, 1);
    EXPECT_EQ(manager.Layers()[0].UVlight, 3);
    EXPECT_EQ(manager.Layers()[0].PrintSpeed, 0);
    EXPECT_EQ(manager.Layers()[1], OneLayerConfig{});
    // Without LayersName the loaded name is the section's own index, 2, while the list text in the
    // next check counts from 1: index 3 shows as 4.
    EXPECT_EQ(manager.SetName(), "2");
    EXPECT_EQ(manager.GetLayerSetName(3), " 4 ");
    manager.LoadLayerSet(7);  // no section: no layers
    EXPECT_TRUE(manager.Layers().empty());
    EXPECT_EQ(manager.SetName(), "7");
}

// Columns count from 1 in the order of the saved keys, so 1 is UseColor, 6 UVlight, 7
// PrintResolution and 12 FeatherLineNum. A write with a bad layer, column or sign leaves the layer
// as it was, and too many feather lines are cut to a ceiling.
TEST_F(LayerStoreTest, FieldsByColumn) {
    LayerPrintManager manager(*store, home.PathOf("L.ini"));
    manager.Layers() = {OneLayerConfig{}};
    manager.SetLayerField(0, 12, 1000);
    EXPECT_EQ(manager.Layers()[0].FeatherLineNum, 512);  // 512 x 2 / 2
    manager.SetLayerField(0, 7, 2);
    manager.SetLayerField(0, 6, 3);
    manager.SetLayerField(0, 9, 1);
    manager.SetLayerField(0, 1, -1);  // negative: ignored
    manager.SetLayerField(1, 1, 1);   // no such layer
    manager.SetLayerField(0, 13, 1);  // no such column
    const OneLayerConfig& l = manager.Layers()[0];
    EXPECT_EQ(l.PrintResolution, 2);
    EXPECT_EQ(l.UVlight, 3);
    EXPECT_EQ(l.UseColor, 0);
    const struct {
        int column;
        std::string text;
    } texts[] = {{1, "否"}, {6, "半开(前)"}, {7, "P2"}, {8, "Bi"}, {9, "反向"}, {10, "S0"}, {12, "512"}, {13, ""}};
    for (const auto& t : texts) EXPECT_EQ(manager.GetLayerFieldText(0, t.column), t.text) << t.column;
    EXPECT_EQ(manager.FormatLayerField(7, 9), "P0");  // beyond the list: the first entry
    EXPECT_EQ(manager.FormatLayerField(6, 5), "");
    EXPECT_EQ(manager.FormatLayerField(11, 1), "是");
    // Indexed by column. Columns 7, 8 and 10 follow the store's lists (three print types, two
    // directions, four speeds). Column 12 is a free number, so it offers no choices, like 0 and
    // 13, which are no columns.
    const int counts[] = {0, 2, 2, 2, 2, 2, 5, 3, 2, 2, 4, 2, 0, 0};
    for (int c = 0; c < 14; ++c) EXPECT_EQ(manager.GetLayerFieldChoiceCount(c), counts[c]) << c;
}

namespace {

// The main frame: a machine whose state the test sets, a print start that
// records what the printing task and the store hold.
class FakeHost : public LayerPrintHost {
public:
    // One snapshot per StartPrint call. It is filled by position there, so a member added or moved
    // here must move there as well.
    struct Print {
        int printType, speed, direction, xDpi, yDpi, passValue, feather;
        std::vector<int> isPrinted;
    };
    explicit FakeHost(LayerPrintManager& m, CGlobalParam& s) : manager(m), store(s) {}

    uint8_t MachineState() const override { return state.load(); }
    CVornDeviceInterface* Device() override { return nullptr; }
    PrintFrame& EngineFrame() override { return frame; }
    // Runs the change at once on the calling thread. A task that has already gone is skipped, and
    // the lock keeps a live one from being destroyed during the change.
    void ChangeTask(std::weak_ptr<TaskItem> task, const std::function<void(TaskItem&)>& change) override {
        if (const std::shared_ptr<TaskItem> held = task.lock()) change(*held);
    }
    // Called with the layer's settings already in place, so the snapshot shows what that layer
    // prints with; a printing task must be set by then. Recording comes before the accept check,
    // so a refused start still counts as one print.
    bool StartPrint() override {
        std::lock_guard lock(mutex);
        const std::shared_ptr<const TaskItem> t = manager.PrintingTask();
        prints.push_back({t->m_nPrintTypeIndex, t->m_nSpeedIndex, t->m_nDirectionIndex, t->m_nPrintXDpi,
                          t->m_nPrintYDpi, t->m_nPassValue, store.Feather.FeatherLinesList[0], store.IsPrinted});
        if (!accept) return false;
        // This is the state the manager sees next: 2 lets the sequence go on, 10 keeps it waiting,
        // and 21 calls for a carriage return when AutoFlash is on.
        state = afterPrint;
        return true;
    }
    bool CancelPrint() override {
        ++cancels;
        return confirmCancel;
    }
    void PausePrint() override {}
    void ContinuePrint() override {}
    void CleanReturn() override {
        ++returns;
        state = 2;
    }
    void ShowMessage(const std::string& text, unsigned) override {
        std::lock_guard lock(mutex);
        messages.push_back(text);
    }
    size_t Prints() {
        std::lock_guard lock(mutex);
        return prints.size();
    }

    LayerPrintManager& manager;
    CGlobalParam& store;
    FakeFrame frame;
    // Atomic because a test may change it while the layer thread reads it. In state 2 a print can
    // start, 10 is busy and 0 is offline.
    std::atomic<uint8_t> state{2};
    uint8_t afterPrint = 2;
    bool accept = true;
    bool confirmCancel = true;
    std::atomic<int> cancels{0};
    std::atomic<int> returns{0};
    std::mutex mutex;
    std::vector<Print> prints;
    std::vector<std::string> messages;
};

}  // namespace

// Three layers that differ in heads, print type, speed or direction are followed through the
// snapshots, then task and store are compared with their values from before the start. No layer
// uses the task's speed 3, so a missed restore would show.
TEST_F(LayerStoreTest, ThreeLayersPrintInOrderAndTheSettingsComeBack) {
    platform::ScopedClockScale fast(50);
    LayerPrintManager manager(*store, home.PathOf("L.ini"));
    FakeHost host(manager, *store);
    manager.SetHost(&host);
    const auto shared = std::make_shared<TaskItem>();
    TaskItem& task = *shared;
    task.m_nPrintTypeIndex = 1;
    task.m_nSpeedIndex = 3;
    task.m_nDirectionIndex = 1;
    task.m_bGroup = 1;
    manager.SetSelectedTask(shared);
    // Colour and the second white without the first: channels 0, 1 and 3 print in both groups,
    // which gives IsPrinted entries 0 to 3, 6 and 7.
    OneLayerConfig a;
    a.UseColor = 1;
    a.UseWhite1 = 0;
    a.UseWhite2 = 1;
    a.PrintResolution = 0;
    a.PrintSpeed = 0;
    a.FeatherLineNum = 100;
    OneLayerConfig b = a;
    b.UseColor = 0;
    b.UseWhite1 = 1;
    b.PrintResolution = 2;
    b.PrintSpeed = 2;
    OneLayerConfig c = a;
    c.PrintResolution = 1;
    c.WetherSingleWay = 1;
    manager.Layers() = {a, b, c};
    manager.StartLayerPrint();
    // Once the layer thread has ended, the host's vectors can be read without its lock. The wait
    // is also needed before the scope closes, since the host is declared after the manager and
    // destroyed first.
    manager.WaitForThread();
    ASSERT_EQ(host.prints.size(), 3u);
    EXPECT_EQ(host.prints[0].printType, 0);
    EXPECT_EQ(host.prints[0].xDpi, 540);
    EXPECT_EQ(host.prints[0].yDpi, 720);
    EXPECT_EQ(host.prints[0].passValue, 2);
    EXPECT_EQ(host.prints[0].feather, 100);
    EXPECT_EQ(host.prints[0].isPrinted, (std::vector<int>{1, 1, 1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(host.prints[1].printType, 2);
    EXPECT_EQ(host.prints[1].speed, 2);
    EXPECT_EQ(host.prints[1].xDpi, 720);
    EXPECT_EQ(host.prints[1].yDpi, 1440);
    EXPECT_EQ(host.prints[1].passValue, 4);
    EXPECT_EQ(host.prints[1].isPrinted, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(host.prints[2].printType, 1);
    EXPECT_EQ(host.prints[2].direction, 1);
    // Back as before the first layer (the lamp query, without a board, failed).
    EXPECT_FALSE(manager.Running());
    EXPECT_EQ(task.m_nPrintTypeIndex, 1);
    EXPECT_EQ(task.m_nSpeedIndex, 3);
    EXPECT_EQ(task.m_nDirectionIndex, 1);
    EXPECT_EQ(task.m_bGroup, 1);
    EXPECT_EQ(store->IsPrinted, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(store->Feather.FeatherLinesList[0], 0);
    EXPECT_EQ(host.messages, (std::vector<std::string>{"获取UV灯状态失败"}));
}

// Two ways to be turned away. A busy machine is found by the layer thread, which reports it and
// never calls StartPrint. A refused start ends the sequence after one recorded attempt, and the
// speed 2 that Layer(1) asks for gives way to the task's own 3 again.
TEST_F(LayerStoreTest, ABusyMachineRefusesAndARefusedPrintEndsTheSequence) {
    platform::ScopedClockScale fast(50);
    LayerPrintManager manager(*store, home.PathOf("L.ini"));
    FakeHost host(manager, *store);
    manager.SetHost(&host);
    const auto shared = std::make_shared<TaskItem>();
    TaskItem& task = *shared;
    manager.SetSelectedTask(shared);
    manager.Layers() = {Layer(1), Layer(2)};
    host.state = 10;
    manager.StartLayerPrint();
    manager.WaitForThread();
    EXPECT_TRUE(host.prints.empty());
    EXPECT_EQ(host.messages, (std::vector<std::string>{"功能无效!"}));

    host.state = 2;
    host.accept = false;
    task.m_nSpeedIndex = 3;
    manager.StartLayerPrint();
    manager.WaitForThread();
    EXPECT_EQ(host.prints.size(), 1u);
    EXPECT_FALSE(manager.Running());
    EXPECT_EQ(task.m_nSpeedIndex, 3);
}

// A second press of Print while the first press's thread has not yet looked
// at the machine is refused at once ("功能无效!"): it must not wait for the
// thread that prints (on the user-interface thread that froze the window).
TEST_F(LayerStoreTest, ASecondPressBeforeTheThreadLooksIsRefusedWithoutWaiting) {
    LayerPrintManager manager(*store, home.PathOf("L.ini"));
    // The machine answers the layer thread's first look only when let go.
    class HeldHost : public FakeHost {
    public:
        using FakeHost::FakeHost;
        uint8_t MachineState() const override {
            // A promise can be set just once and a second set_value would throw, so the exchange
            // lets the first look alone through.
            if (!lookedOnce.exchange(true)) looked.set_value();
            release.wait();
            return FakeHost::MachineState();
        }
        mutable std::atomic<bool> lookedOnce{false};
        mutable std::promise<void> looked;
        // Must be assigned before the manager starts, as waiting on an empty shared_future is
        // undefined. Once released, later looks pass straight through.
        std::shared_future<void> release;
    };
    HeldHost host(manager, *store);
    std::promise<void> letGo;
    host.release = letGo.get_future().share();
    host.state = 10;  // busy: the first press's thread refuses once it looks
    manager.SetHost(&host);
    const auto shared = std::make_shared<TaskItem>();
    manager.SetSelectedTask(shared);
    manager.Layers() = {Layer(1)};
    manager.StartLayerPrint();
    host.looked.get_future().wait();  // the thread is at its look
    // Pressed from another thread, so that a press that blocks still leaves the test able to time
    // out and let go.
    auto second = std::async(std::launch::async, [&] { manager.StartLayerPrint(); });
    // Bounds only a failure (the press joining the held thread); a refused
    // press returns at once.
    const bool returned = second.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // Let go before waiting: if the second press is stuck behind the held thread, this order lets
    // both finish, and the test fails instead of hanging.
    letGo.set_value();
    second.wait();
    manager.WaitForThread();
    EXPECT_TRUE(returned) << "the second press waited for the first press's thread";
    // One comes from the second press and one from the first press's thread after it finds state
    // 10. The texts are equal, so their order does not matter.
    EXPECT_EQ(host.messages, (std::vector<std::string>{"功能无效!", "功能无效!"}));
    EXPECT_FALSE(manager.Running());
    EXPECT_TRUE(host.prints.empty());
}

// With the machine held at 10 the sequence stays on its first layer, which leaves time to try both
// cancels. Relaying passes one cancel to the host and keeps the sequence alive. Cancelling the
// whole print passes another, ends the sequence and restores the task before it returns, so no
// wait stands between the call and the checks.
TEST_F(LayerStoreTest, CancellingTheWholePrintStopsAndRestoresAtOnce) {
    platform::ScopedClockScale fast(20);
    LayerPrintManager manager(*store, home.PathOf("L.ini"));
    FakeHost host(manager, *store);
    manager.SetHost(&host);
    const auto shared = std::make_shared<TaskItem>();
    TaskItem& task = *shared;
    task.m_nSpeedIndex = 3;
    manager.SetSelectedTask(shared);
    manager.Layers() = {Layer(1), Layer(2), Layer(0)};
    host.afterPrint = 10;  // the machine keeps printing
    manager.StartLayerPrint();
    while (host.Prints() < 1) platform::Clock::Sleep(10);
    // Cancel of this layer only relays the cancel.
    manager.RelayLayerPrintCancel();
    EXPECT_EQ(host.cancels, 1);
    EXPECT_TRUE(manager.Running());
    manager.CancelLayerPrint();
    EXPECT_FALSE(manager.Running());
    EXPECT_EQ(host.cancels, 2);
    EXPECT_EQ(task.m_nSpeedIndex, 3);
    // An idle machine would now let Layer(2) start if the sequence had survived; the sleep gives
    // it time to do so.
    host.state = 2;
    platform::Clock::Sleep(3000);
    EXPECT_EQ(host.Prints(), 1u);
}

// Three prints have two gaps, hence two returns. The last print also ends in state 21, yet no
// layer follows it.
TEST_F(LayerStoreTest, AutoFlashReturnsTheCarriageBetweenLayersOnly) {
    platform::ScopedClockScale fast(50);
    store->AutoFlash = 1;
    LayerPrintManager manager(*store, home.PathOf("L.ini"));
    FakeHost host(manager, *store);
    manager.SetHost(&host);
    const auto shared = std::make_shared<TaskItem>();
    manager.SetSelectedTask(shared);
    manager.Layers() = {Layer(1), Layer(2), Layer(0)};
    host.afterPrint = 21;  // each print ends needing a return
    manager.StartLayerPrint();
    manager.WaitForThread();
    EXPECT_EQ(host.prints.size(), 3u);
    EXPECT_EQ(host.returns, 2);
}

// The machine goes offline while the carriage returns between two layers:
// no state comes from a board that is gone, so the layered print ends there
// (no layer after), its settings back as before, and says why.
TEST_F(LayerStoreTest, AMachineGoneOfflineBetweenLayersEndsThePrintAndSaysSo) {
    platform::ScopedClockScale fast(50);
    store->AutoFlash = 1;
    LayerPrintManager manager(*store, home.PathOf("L.ini"));
    class GoneOnReturn : public FakeHost {
    public:
        using FakeHost::FakeHost;
        // State 0 replaces the 2 of the base class: the return never completes, and the manager
        // must not go on waiting for it.
        void CleanReturn() override {
            ++returns;
            state = 0;
        }
    };
    GoneOnReturn host(manager, *store);
    manager.SetHost(&host);
    const auto shared = std::make_shared<TaskItem>();
    shared->m_nSpeedIndex = 3;
    manager.SetSelectedTask(shared);
    manager.Layers() = {Layer(1), Layer(2), Layer(0)};
    host.afterPrint = 21;  // the print ends needing a return
    manager.StartLayerPrint();
    // The thread's end, with a bound no loaded machine comes near.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (manager.Running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(manager.Running()) << "the layered print waits for a machine that is gone";
    // Ends a thread that is still running when the bound above has run out, before the host it
    // calls is destroyed.
    manager.StopLayerPrint();
    EXPECT_EQ(host.Prints(), 1u);
    EXPECT_EQ(host.returns, 1);
    EXPECT_EQ(shared->m_nSpeedIndex, 3);
    std::lock_guard lock(host.mutex);
    EXPECT_NE(std::find(host.messages.begin(), host.messages.end(), platform::LoadStringRes(62801)),
              host.messages.end());
}
