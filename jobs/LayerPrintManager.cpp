/*
 * Runs a layered print on its own thread and keeps the layer table that is edited by list column
 * and stored as numbered sets. A start takes over the selected task and launches the thread, which
 * saves the current settings and then, layer by layer, waits for the machine, applies the layer
 * and asks the host for an ordinary print. The running flag decides who restores: the stop, the
 * offline exit and the normal end each exchange it for false, and the one that finds it true puts
 * the settings back. The save must come before the first layer is applied, since applying
 * overwrites the task and the store.
 */
#include "jobs/LayerPrintManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "device/LampModeCode.h"
#include "engine/BoardWait.h"
#include "engine/TaskItem.h"
#include "jobs/LayerPrintHost.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {

// Machine states: ready, the initial state (also the machine offline),
// return needed.
constexpr uint8_t kReady = 2;
constexpr uint8_t kInitial = 0;
constexpr uint8_t kOffline = 0;
constexpr uint8_t kReturnNeeded = 21;

constexpr int kFunctionInvalid = 200;
constexpr int kLampStatusFailed = 11;
constexpr int kLayerPrintEndedOffline = 62801;
// First of five consecutive string numbers: lamp choice 3 is loaded as 62014 + 3 = 62017.
constexpr int kLampTextFirst = 62014;
constexpr int kForward = 62008;
constexpr int kReverse = 62009;
constexpr int kYes = 62020;
constexpr int kNo = 62021;
// Milliseconds. Applying a layer reads the lamps once, so it can hold up its thread this long when
// the board stays silent.
constexpr int kLampReplyMs = 2000;

// The fields by list column 1..12.
constexpr int32_t OneLayerConfig::*kColumnFields[12] = {
    &OneLayerConfig::UseColor,       &OneLayerConfig::UseWhite1,      &OneLayerConfig::UseWhite2,
    &OneLayerConfig::UseWhite3,      &OneLayerConfig::UseWhite4,      &OneLayerConfig::UVlight,
    &OneLayerConfig::PrintResolution, &OneLayerConfig::WetherSingleWay, &OneLayerConfig::WetherNegtive,
    &OneLayerConfig::PrintSpeed,     &OneLayerConfig::WetherFeather,  &OneLayerConfig::FeatherLineNum,
};

// The layer's lamp choice of the board's lamp status mode code.
struct LampCodeRow {
    int code;
    int choice;
};
// The first three rows are not in step: code 0 is choice 2, code 1 is choice 0 and code 2 is
// choice 1. From 3 on both numbers agree.
constexpr LampCodeRow kLampStatusChoices[] = {{0, 2}, {1, 0}, {2, 1}, {3, 3}, {4, 4}, {5, 5}};

// Returns a reference into the list, valid only while the list is unchanged. With three entries, a
// value of 7 or -1 gives entry 0; an empty list gives the static empty string.
const std::string& EntryOrFirst(const std::vector<std::string>& list, int value) {
    static const std::string none;
    if (list.empty()) return none;
    return value >= 0 && value < static_cast<int>(list.size()) ? list[static_cast<size_t>(value)] : list.front();
}

std::mutex& ManagerMutex() {
    static std::mutex mutex;
    return mutex;
}

// Touch the slot only with ManagerMutex held; it owns the manager.
std::unique_ptr<LayerPrintManager>& ManagerSlot() {
    static std::unique_ptr<LayerPrintManager> manager;
    return manager;
}

}  // namespace

// The caller gets a plain pointer that the slot still owns, so it dangles after
// DestroyLayerPrintManager. A call after that makes a new manager.
LayerPrintManager* GetLayerPrintManager() {
    std::lock_guard lock(ManagerMutex());
    auto& slot = ManagerSlot();
    if (!slot) slot = std::make_unique<LayerPrintManager>(*CGlobalParam::GetInstance(), LayerSetFile::DefaultPath());
    return slot.get();
}

void DestroyLayerPrintManager() {
    // Declared outside the locked block so that the manager is destroyed after the mutex is
    // released: its destructor joins the layer thread, and that wait must not block other users of
    // the mutex.
    std::unique_ptr<LayerPrintManager> manager;
    {
        std::lock_guard lock(ManagerMutex());
        manager = std::move(ManagerSlot());
    }
    // The destructor ends the thread without restoring.
}

LayerPrintManager::LayerPrintManager(CGlobalParam& store, std::string iniPath)
    : m_store(store), m_file(std::move(iniPath)) {}

LayerPrintManager::~LayerPrintManager() {
    // Cleared before the join, because the thread's waits end on this flag. The thread's own
    // closing exchange then finds false and restores nothing.
    m_bRunning = false;
    WaitForThread();
}

void LayerPrintManager::WaitForThread() {
    // A thread cannot join itself, hence the comparison of ids. A thread never started or already
    // joined is not joinable and is passed over.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

// ---- layer sets ------------------------------------------------------------

void LayerPrintManager::LoadLayerSet(int n) {
    m_layers = m_file.Load(n, m_strSetName);
    if (m_strSetName.empty()) m_strSetName = std::to_string(n);
}

bool LayerPrintManager::SaveLayerSet(int n) {
    // The name is settled before the file is written: set 3 without a name is saved as "3".
    if (m_strSetName.empty()) m_strSetName = std::to_string(n);
    return m_file.Save(n, m_strSetName, m_layers);
}

std::string LayerPrintManager::GetLayerSetName(int n) const {
    const std::string name = m_file.Name(n);
    return name.empty() ? " " + std::to_string(n + 1) + " " : " " + name;
}

// ---- fields ------------------------------------------------------------------

int LayerPrintManager::MaxFeatherLines() const { return m_store.HeadHoleNo * m_store.GroupNo / 2; }

void LayerPrintManager::SetLayerField(int layer, int column, int value) {
    if (value < 0 || layer < 0 || layer >= static_cast<int>(m_layers.size())) return;
    if (column < 1 || column > 12) return;
    // Only this column has an upper limit here. With 180 holes and 2 groups it is 180 * 2 / 2 =
    // 180, so 500 is stored as 180.
    if (column == 12) value = std::min(value, MaxFeatherLines());
    // Columns count from 1 and the table from 0: column 12 picks entry 11, FeatherLineNum. The
    // checks above keep both indexes in range.
    m_layers[static_cast<size_t>(layer)].*kColumnFields[column - 1] = value;
}

int LayerPrintManager::GetLayerFieldChoiceCount(int column) const {
    switch (column) {
        case 6: return 5;
        case 7: return static_cast<int>(m_store.PrintTypeDisplayList.size());
        case 8: return static_cast<int>(m_store.DirectionList.size());
        case 10: return static_cast<int>(m_store.SpeedDisplayList.size());
        case 1: case 2: case 3: case 4: case 5: case 9: case 11: return 2;
        // Column 12 ends here: it takes a number, not a choice.
        default: return 0;
    }
}

std::string LayerPrintManager::FormatLayerField(int column, int value) const {
    switch (column) {
        case 6: return value >= 0 && value <= 4 ? platform::LoadStringRes(kLampTextFirst + value) : std::string();
        case 7: return EntryOrFirst(m_store.PrintTypeDisplayList, value);
        case 8: return EntryOrFirst(m_store.DirectionList, value);
        case 10: return EntryOrFirst(m_store.SpeedDisplayList, value);
        case 9: return platform::LoadStringRes(value == 0 ? kForward : kReverse);
        case 1: case 2: case 3: case 4: case 5: case 11: return platform::LoadStringRes(value != 0 ? kYes : kNo);
        default: return std::to_string(value);
    }
}

std::string LayerPrintManager::GetLayerFieldText(int layer, int column) const {
    const bool inside = layer >= 0 && layer < static_cast<int>(m_layers.size());
    if (column < 1 || column > 12) return {};
    // A layer outside the table is shown as if its value were 0, while a column outside 1..12
    // gives an empty text.
    const int value = inside ? m_layers[static_cast<size_t>(layer)].*kColumnFields[column - 1] : 0;
    return column == 12 ? std::to_string(value) : FormatLayerField(column, value);
}

// ---- progress ------------------------------------------------------------------

void LayerPrintManager::SetProgressText(const std::string& text) {
    std::lock_guard lock(m_progressMutex);
    m_strProgress = text;
}

// Returns a copy made under the lock, so a reader never looks into a string that the printing side
// is replacing.
std::string LayerPrintManager::ProgressText() const {
    std::lock_guard lock(m_progressMutex);
    return m_strProgress;
}

// ---- heads ----------------------------------------------------------------------

int LayerPrintManager::HeadIndex(int channel, int group) {
    const int index = m_store.FindHeadIndex(channel, group);
    // An index past the end of IsPrinted counts as no head, so SetPrinted and Printed need only
    // test for a negative one.
    return index >= 0 && index < static_cast<int>(m_store.IsPrinted.size()) ? index : -1;
}

// A pair without a head is skipped silently, so callers can loop over channels and groups without
// checking that each head exists.
void LayerPrintManager::SetPrinted(int channel, int group, int value) {
    const int index = HeadIndex(channel, group);
    if (index >= 0) m_store.IsPrinted[static_cast<size_t>(index)] = value;
}

int LayerPrintManager::Printed(int channel, int group) {
    const int index = HeadIndex(channel, group);
    return index >= 0 ? m_store.IsPrinted[static_cast<size_t>(index)] : 0;
}

// ---- settings ------------------------------------------------------------------

void LayerPrintManager::ApplyToTask(TaskItem& task, const OneLayerConfig& r) {
    CGlobalParam& p = m_store;
    task.m_nSpeedIndex = r.PrintSpeed;
    task.m_nPrintTypeIndex = r.PrintResolution;
    task.m_nPassIndex = p.GetTotalPassIndex(r.PrintResolution);
    int resolution = 0;
    int pass = 0;
    int mode = 0;
    // When the entry cannot be parsed, the task keeps its earlier resolution, mode and pass value.
    if (p.ParsePrintModeEntry(r.PrintResolution, resolution, pass, mode)) {
        task.m_nResolutionIndex = resolution;
        task.m_nModeValue = mode;
        if (pass >= 0 && pass < static_cast<int>(p.PassList.size())) {
            task.m_nPassValue = std::atoi(p.PassList[static_cast<size_t>(pass)].c_str());
        }
    }
    if (task.m_nResolutionIndex >= 0 && task.m_nResolutionIndex < static_cast<int>(p.ResolutionList.size())) {
        const std::string& entry = p.ResolutionList[static_cast<size_t>(task.m_nResolutionIndex)];
        const auto star = entry.find('*');
        // An entry "720*1440" gives X 720 and Y 1440. Without a star the whole entry is read as X,
        // and Y stays as it was.
        task.m_nPrintXDpi = std::atoi(entry.substr(0, star).c_str());
        if (star != std::string::npos) task.m_nPrintYDpi = std::atoi(entry.substr(star + 1).c_str());
    }
    task.m_nDirectionIndex = r.WetherSingleWay;
    task.m_bGroup = static_cast<uint8_t>(r.GroupTaskFlag);
}

// Serves both for a layer and for the saved record. The task is changed first, then the store
// under its write lock, and the lamps last.
void LayerPrintManager::ApplyLayerSettings(const OneLayerConfig& r) {
    CGlobalParam& p = m_store;
    // The first white channel: colours are 0..u-1 and whites follow. With 6 channels of which 2
    // are white, u is 4 and the whites are 4 and 5.
    const int u = p.ColorNo - p.WhiteColorNo;
    if (m_pHost) {
        // The record is captured by value because the change may run after this call has returned,
        // when the caller's record may be gone.
        m_pHost->ChangeTask(m_printingTask, [this, r](TaskItem& t) { ApplyToTask(t, r); });
    } else if (const std::shared_ptr<TaskItem> task = m_printingTask.lock()) {
        ApplyToTask(*task, r);
    }

    {
        // The board's threads copy the store meanwhile; the layer thread changes it.
        const auto write = StoreLock::Write();
        p.ForcePrintYDir = r.WetherNegtive;
        p.Feather.FeatherMode = r.WetherFeather;
        const int featherIndex = p.Feather.FeatherMode;
        if (featherIndex >= 0 && featherIndex < static_cast<int>(p.Feather.FeatherLinesList.size())) {
            // Only the entry of this layer's feather mode is written. The limit is applied again
            // because layers loaded from a file do not pass through SetLayerField.
            p.Feather.FeatherLinesList[static_cast<size_t>(featherIndex)] = std::min(r.FeatherLineNum, MaxFeatherLines());
        }

        const int whites[4] = {r.UseWhite1, r.UseWhite2, r.UseWhite3, r.UseWhite4};
        // In this layout each white switch covers two neighbouring channels: with u = 4, UseWhite1
        // sets channels 4 and 5, and UseWhite4 sets 10 and 11.
        const bool wcv = p.PrintHeadRowWCVMode == 1 && p.ColorNo == 12 && p.WhiteColorNo == 8;
        const bool cwc = p.PrintHeadRowCWCMode == 1;
        if (wcv) {
            for (int g = 0; g < p.GroupNo; ++g)
                for (int c = 0; c < 8; ++c) SetPrinted(u + c, g, whites[c / 2]);
        } else {
            const bool firstTwoGroups = (p.ColorNo == 6 || p.ColorNo == 8 || p.ColorNo == 10) && p.GroupNo == 4 &&
                                        p.WhiteHeadVerPos != 0;
            // When only the first two groups are handled, the white switches of groups 2 and 3
            // keep the values they had.
            const int groups = firstTwoGroups ? 2 : p.GroupNo;
            // Bounded twice: there are four white switches in a layer, and with two white channels
            // the last two switches are not used.
            for (int k = 1; k <= 4 && k <= p.WhiteColorNo; ++k) {
                for (int g = 0; g < groups; ++g) {
                    // In this mode groups 2 and 3 carry the whites and the other groups the
                    // colours; the colour loop below does the reverse.
                    const bool printsHere = !cwc || g == 2 || g == 3;
                    SetPrinted(u + k - 1, g, printsHere ? whites[k - 1] : 0);
                }
            }
        }

        const size_t heads = std::min(p.HeadArrayOrder.size(), p.IsPrinted.size());
        for (size_t i = 0; i < heads && static_cast<int>(i) < p.ColorNo * p.GroupNo; ++i) {
            int channel = 0;
            int group = 0;
            // White channels are passed over here, otherwise the colour switch would overwrite
            // what was just set for them.
            if (!CGlobalParam::ParseIntPair(p.HeadArrayOrder[i], channel, group) || channel >= u) continue;
            p.IsPrinted[i] = cwc && (group == 2 || group == 3) ? 0 : r.UseColor;
        }
    }

    // Sent after the store lock is released: this waits for the board and may show a message, and
    // threads that copy the store must not be held up meanwhile.
    SendLayerUvLampMode(r.UVlight);
}

bool LayerPrintManager::SaveCurrentSettings() {
    CGlobalParam& p = m_store;
    const int u = p.ColorNo - p.WhiteColorNo;
    OneLayerConfig& s = m_saved;
    {
        const auto read = StoreLock::Read();
        m_savedFeatherLines = p.Feather.FeatherLinesList;
        m_savedPrinted = p.IsPrinted;
    }
    // If the task is gone, these fields keep older values. They have no use then, because the
    // put-back goes to the same expired task.
    if (const std::shared_ptr<TaskItem> task = m_printingTask.lock()) {
        s.PrintSpeed = task->m_nSpeedIndex;
        s.PrintResolution = task->m_nPrintTypeIndex;
        s.WetherSingleWay = task->m_nDirectionIndex;
        s.GroupTaskFlag = task->m_bGroup;
    }
    s.WetherNegtive = p.ForcePrintYDir;
    s.WetherFeather = p.Feather.FeatherMode;
    const int featherIndex = p.Feather.FeatherMode;
    s.FeatherLineNum = featherIndex >= 0 && featherIndex < static_cast<int>(p.Feather.FeatherLinesList.size())
                           ? p.Feather.FeatherLinesList[static_cast<size_t>(featherIndex)]
                           : 0;
    int32_t* whites[4] = {&s.UseWhite1, &s.UseWhite2, &s.UseWhite3, &s.UseWhite4};
    const bool wcv = p.PrintHeadRowWCVMode == 1 && p.ColorNo == 12 && p.WhiteColorNo == 8;
    // One head stands for each white switch: the first channel of each pair in the paired layout
    // (k = 3 reads u + 6), otherwise the white's own channel, in group 2 where that group carries
    // the whites.
    for (int k = 0; k < 4; ++k) {
        if (wcv) {
            *whites[k] = Printed(u + 2 * k, 0);
        } else if (k < p.WhiteColorNo) {
            *whites[k] = Printed(u + k, p.PrintHeadRowCWCMode == 1 ? 2 : 0);
        }
    }
    s.UseColor = p.IsPrinted.empty() ? 0 : p.IsPrinted.front();
    // The result tells only whether the lamps were read; everything else has been kept by now.
    return QueryLampState();
}

void LayerPrintManager::PutBackSavedSettings() {
    // Must come before the lists: it writes one feather entry and switches heads by kind, so run
    // afterwards it would flatten the restored per-head values.
    ApplyLayerSettings(m_saved);
    CGlobalParam& p = m_store;
    // Taken only now, because ApplyLayerSettings takes and releases the same write lock itself.
    const auto write = StoreLock::Write();
    // Lists of another length belong to another model's heads: the record
    // alone goes back onto them.
    if (m_savedFeatherLines.size() == p.Feather.FeatherLinesList.size()) {
        p.Feather.FeatherLinesList = m_savedFeatherLines;
    }
    if (m_savedPrinted.size() == p.IsPrinted.size()) p.IsPrinted = m_savedPrinted;
}

std::optional<LayerPrintManager::LampStatus> LayerPrintManager::ReadLampStatus() {
    CVornDeviceInterface* device = m_pHost ? m_pHost->Device() : nullptr;
    if (!device) return std::nullopt;
    // Set up before the command is sent, so that the answer cannot come ahead of the wait.
    ReplyWait reply{MSG_LAMP_STATUS};
    device->SendCommand(CMD_LAMP_STATUS, -1, -1, -1, -1, 0);
    if (!reply.Wait(kLampReplyMs)) return std::nullopt;
    const DeviceReplyBlock& answer = reply.Answer();
    return LampStatus{answer.lampStatus[0], answer.lampStatus[1], answer.lampStatus[2]};
}

bool LayerPrintManager::QueryLampState() {
    const std::optional<LampStatus> status = ReadLampStatus();
    if (!status) {
        ShowMessage(kLampStatusFailed);
        return false;
    }
    // A board code of 2 is kept as choice 1. A code that is not in the table leaves the saved
    // choice unchanged.
    for (const LampCodeRow& row : kLampStatusChoices)
        if (row.code == status->code) m_saved.UVlight = row.choice;
    return true;
}

void LayerPrintManager::SendLayerUvLampMode(int choice) {
    // The mode goes with the lamps' powers as the board tells them now: a
    // power it did not tell is not 0, and no mode goes without them.
    const std::optional<LampStatus> status = ReadLampStatus();
    if (!status) {
        // An empty status also means there is no host or no board; the message is only for a board
        // that is there but did not answer.
        if (m_pHost && m_pHost->Device()) ShowMessage(kLampStatusFailed);
        return;
    }
    m_pHost->Device()->SendCommand(CMD_LAMP_POWER, LampModeToDeviceCode(choice, m_store.UVLightDoorIntervalPass),
                                   status->right, status->left, -1, 0);
}

void LayerPrintManager::ShowMessage(int stringId) {
    if (m_pHost) m_pHost->ShowMessage(platform::LoadStringRes(stringId), platform::MB_ICONINFORMATION);
}

// ---- the layered print ------------------------------------------------------

void LayerPrintManager::StartLayerPrint() {
    // The check and the start are one step: a second press before the new
    // thread has looked at the machine finds the flag set, instead of
    // joining a thread that prints.
    if (m_bRunning.exchange(true)) {
        ShowMessage(kFunctionInvalid);
        return;
    }
    // The flag was clear, so a thread of an earlier print is past its last
    // wait: it ends at once.
    WaitForThread();
    // Cleared while no layer thread exists. Left true from an earlier print, it would let a quick
    // stop put back that print's settings.
    m_bSettingsSaved = false;
    // A copy, so that selecting another task during the print does not change what the remaining
    // layers print.
    m_printingTask = m_selectedTask;
    m_thread = std::thread([this] { LayerPrintThread(); });
}

void LayerPrintManager::StopLayerPrint() {
    // False here means the thread ended by itself and either restored already or had nothing
    // saved, so this call must not restore again.
    const bool wasRunning = m_bRunning.exchange(false);
    // The thread ends at its next look at the flag; the settings go back
    // once it can no longer change them.
    WaitForThread();
    // A stop before the thread kept the settings has nothing to put back.
    if (wasRunning && m_bSettingsSaved) PutBackSavedSettings();
}

void LayerPrintManager::CancelLayerPrint() {
    if (m_pHost && m_pHost->CancelPrint()) StopLayerPrint();
}

// Leaves the running flag set: only the present layer's print is cancelled, and the thread goes on
// to its next layer.
void LayerPrintManager::RelayLayerPrintCancel() {
    if (m_bRunning && m_pHost) m_pHost->CancelPrint();
}

void LayerPrintManager::RelayLayerPrintPause() {
    if (m_bRunning && m_pHost) m_pHost->PausePrint();
}

void LayerPrintManager::RelayLayerPrintContinue() {
    if (m_bRunning && m_pHost) m_pHost->ContinuePrint();
}

bool LayerPrintManager::WaitForStates(std::initializer_list<uint8_t> states) {
    // The state says what the machine does (a layer printing, the return
    // from the flash position asked of the board): the wait says nothing of
    // its own. A layer cancelled or aborted does not end it.
    BoardWait wait(m_pHost->EngineFrame(), 0, 0);
    const BoardWait::End end =
        wait.ThroughCancel()
            .ThroughAbort()
            .GoneWhen([this] { return m_pHost->MachineState() == kOffline; })
            .While([this] { return m_bRunning.load(); })
            .Until([&] { return std::find(states.begin(), states.end(), m_pHost->MachineState()) != states.end(); });
    // The exchange settles a race with StopLayerPrint: if the stop cleared the flag first, the
    // restore is left to it.
    if (end == BoardWait::End::Gone && m_bRunning.exchange(false)) {
        // No state comes from a board that is gone: the layered print ends
        // here, its settings put back as at its end.
        ShowMessage(kLayerPrintEndedOffline);
        PutBackSavedSettings();
    }
    // A stop and a lost machine both give false, so the thread can simply return: the settings are
    // handled elsewhere in both cases.
    return end == BoardWait::End::Answered;
}

void LayerPrintManager::LayerPrintThread() {
    if (!m_pHost) {
        m_bRunning = false;
        return;
    }
    const uint8_t state = m_pHost->MachineState();
    // A nonzero OfflineDebugMode lets the print start in any state. The early exits here only
    // clear the flag, as nothing has been saved or changed yet.
    if (m_store.OfflineDebugMode == 0 && state != kReturnNeeded && state != kReady) {
        m_bRunning = false;
        ShowMessage(kFunctionInvalid);
        return;
    }
    if (m_layers.empty()) {
        m_bRunning = false;
        return;
    }
    // The thread works on a copy, so edits to the layer table during the print change neither the
    // number nor the content of its layers.
    const std::vector<OneLayerConfig> layers = m_layers;
    m_nCurrentLayer = 0;
    SaveCurrentSettings();
    // Set after the save is complete and before the first layer is applied. StopLayerPrint reads
    // it only after the join, so it needs no lock.
    m_bSettingsSaved = true;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (!WaitForStates({kReady, kInitial, kReturnNeeded})) return;
        // The flag may have dropped just as the wait was answered; without this look a stopped
        // print would still apply a layer.
        if (!m_bRunning) return;
        SetProgressText(std::string());
        ApplyLayerSettings(layers[i]);
        m_nCurrentLayer = static_cast<int>(i);
        // A refused start skips the remaining layers but still goes through the final wait and the
        // restore.
        if (!m_pHost->StartPrint()) break;
        // Runs between layers, not after the last: with three layers it follows the first and the
        // second. The return is asked for only once the machine says it needs one.
        if (m_store.AutoFlash == 1 && i + 1 < layers.size()) {
            if (!WaitForStates({kReturnNeeded})) return;
            m_pHost->CleanReturn();
            if (!WaitForStates({kReady})) return;
        }
    }
    // The last layer may still be printing, and its settings must stay in force until the machine
    // has finished.
    if (!WaitForStates({kReady, kInitial, kReturnNeeded})) return;
    if (m_bRunning.exchange(false)) PutBackSavedSettings();
}
