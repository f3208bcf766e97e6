// The load and save orders name every key of the model tables exactly once,
// and only keys that exist.
#include "config/ModelKeyOrder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/CGlobalParam.h"
#include "config/HeadCaliKeys.h"
#include "config/ModelKeys.h"

namespace {

using model_keys::LoadRun;

// Compares the fixed load and save orders with the key tables by counting names. Count adds a list
// of names to the counts it is given, so one map collects several runs and a name listed twice
// shows up as 2. The tests then compare the map with TableKeys in both directions, which finds
// left-out keys as well as names no table has.
std::map<std::string, int> Count(std::span<const char* const> names,
                                 std::map<std::string, int> counts = {}) {
    for (const char* name : names) ++counts[name];
    return counts;
}

std::map<std::string, int> TableKeys() {
    std::map<std::string, int> keys;
    for (auto table : {model_keys::PrintModeKeys(), model_keys::MachineKeys(),
                       model_keys::LayoutKeys(), model_keys::OptionKeys()}) {
        for (const ParamKey& key : table) ++keys[key.name];
    }
    return keys;
}

TEST(ModelKeyOrder, EveryKeyIsReadOnce) {
    std::map<std::string, int> read = Count(model_keys::KeysReadByDerivedSteps());
    for (LoadRun run :
         {LoadRun::PrintModeLists, LoadRun::ScalarsToUvVersion, LoadRun::ScalarsToHotFolder,
          LoadRun::ScalarsToRowModes, LoadRun::Temperature, LoadRun::JetVoltages,
          LoadRun::VoltageChannels, LoadRun::MotorScales, LoadRun::MotorCompensation}) {
        read = Count(model_keys::LoadRunKeys(run), read);
    }
    std::map<std::string, int> tables = TableKeys();
    // The current speed choices are saved for the record and never read.
    tables.erase("SpeedList");
    // read[name] creates a 0 for a key no run mentions, which then fails against 1. The second
    // loop catches the opposite case, a name in the orders without a table entry.
    for (const auto& [name, count] : tables) EXPECT_EQ(read[name], 1) << name;
    for (const auto& [name, count] : read) EXPECT_EQ(tables.count(name), 1u) << name;
}

TEST(ModelKeyOrder, EveryKeyIsSavedOnceByOneSaver) {
    using Kind = model_keys::SaveStep::Kind;
    // Starting from the keys that are not saved means that a key both listed there and saved
    // counts as 2 and fails.
    std::map<std::string, int> saved = Count(model_keys::KeysNeverSaved());
    for (auto steps : {model_keys::PrinterSaveSteps(), model_keys::HardwareSaveSteps(),
                       model_keys::ListSaveSteps()}) {
        for (const model_keys::SaveStep& step : steps) {
            // Only model keys are counted; a head calibration step just has to name an existing
            // key.
            if (step.kind == Kind::ModelKey) {
                ++saved[step.name];
                EXPECT_NE(model_keys::Find(step.name), nullptr) << step.name;
            } else if (step.kind == Kind::HeadCaliKey) {
                EXPECT_NE(head_cali_keys::FindModelKey(step.name), nullptr) << step.name;
            }
        }
    }
    const std::map<std::string, int> tables = TableKeys();
    for (const auto& [name, count] : tables) EXPECT_EQ(saved[name], 1) << name;
    for (const auto& [name, count] : saved) EXPECT_EQ(tables.count(name), 1u) << name;
}

}  // namespace
