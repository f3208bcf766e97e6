#pragma once

// Layered printing: one task printed several times over itself, layer after
// layer, each with its own channels, lamp mode, print type, direction, feed
// direction, speed and feathering. The layer thread applies each layer's
// settings to the task and the store, sends the layer's lamp mode and starts
// an ordinary print through the frame; when all layers are done it puts the
// settings back as they were before the first layer.
//
// StopLayerPrint ends the thread by its running flag and joins it: every wait
// of the thread is a short slice that looks at the flag. A machine gone
// offline ends the layered print at its wait for a state.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "jobs/LayerSetFile.h"
#include "jobs/OneLayerConfig.h"

class CGlobalParam;
class LayerPrintHost;
struct TaskItem;

class LayerPrintManager {
public:
    LayerPrintManager(CGlobalParam& store, std::string iniPath);
    ~LayerPrintManager();
    LayerPrintManager(const LayerPrintManager&) = delete;
    LayerPrintManager& operator=(const LayerPrintManager&) = delete;

    void SetHost(LayerPrintHost* host) { m_pHost = host; }
    // The task is the task list's: the manager holds the list's share of it,
    // never its address, so that a task deleted from the list (between two
    // layers) is neither printed nor changed, whatever task is made where it
    // was. Empty when the task is gone.
    void SetSelectedTask(std::weak_ptr<TaskItem> task) { m_selectedTask = std::move(task); }
    std::shared_ptr<TaskItem> SelectedTask() const { return m_selectedTask.lock(); }
    // The task the layered print prints (the frame's print start takes it
    // while Running()).
    std::shared_ptr<TaskItem> PrintingTask() const { return m_printingTask.lock(); }

    std::vector<OneLayerConfig>& Layers() { return m_layers; }
    const std::vector<OneLayerConfig>& Layers() const { return m_layers; }
    std::string& SetName() { return m_strSetName; }

    // ---- layer sets ---------------------------------------------------------
    void LoadLayerSet(int n);
    bool SaveLayerSet(int n);
    // " <name>" when the set has a name, else " <n + 1> ".
    std::string GetLayerSetName(int n) const;

    // ---- fields by list column (1..12) ------------------------------------
    void SetLayerField(int layer, int column, int value);
    int GetLayerFieldChoiceCount(int column) const;
    std::string FormatLayerField(int column, int value) const;
    std::string GetLayerFieldText(int layer, int column) const;
    int MaxFeatherLines() const;

    // ---- the layered print ------------------------------------------------
    void StartLayerPrint();
    void StopLayerPrint();
    void CancelLayerPrint();
    void RelayLayerPrintCancel();
    void RelayLayerPrintPause();
    void RelayLayerPrintContinue();
    bool Running() const { return m_bRunning.load(); }
    int CurrentLayer() const { return m_nCurrentLayer.load(); }
    // Joins a thread that has ended by itself (tests, shut-down).
    void WaitForThread();

    // Written by the print engine's pass control, read by the dialog.
    void SetProgressText(const std::string& text);
    std::string ProgressText() const;

    void ApplyLayerSettings(const OneLayerConfig& r);
    // Keeps the task's and the store's settings before the first layer.
    bool SaveCurrentSettings();
    // Reads the lamps' mode into the saved settings; false (and says so)
    // without the board's answer.
    bool QueryLampState();
    // Sends the lamps' mode with their powers as the board tells them now;
    // without its answer it says so and sends nothing.
    void SendLayerUvLampMode(int choice);
    const OneLayerConfig& SavedSettings() const { return m_saved; }

private:
    // The lamps' state as the board answered it.
    struct LampStatus {
        uint8_t code;
        uint8_t right;
        uint8_t left;
    };
    std::optional<LampStatus> ReadLampStatus();
    // The layer's settings of the task itself (the host runs it where the
    // task list shows the task).
    void ApplyToTask(TaskItem& task, const OneLayerConfig& r);
    void LayerPrintThread();
    // The settings kept before the first layer, back: the saved record, then
    // the feather lines of every mode and every head's switch as they were.
    // A layer writes the lines of its own mode and switches heads channel by
    // channel, where the record holds one mode's lines and one switch of
    // each kind of head.
    void PutBackSavedSettings();
    // Waits until the machine state is one of the given ones; false when
    // the running flag dropped, or when the machine went offline (the
    // layered print then ends, its settings put back, and says why).
    bool WaitForStates(std::initializer_list<uint8_t> states);
    void ShowMessage(int stringId);
    int HeadIndex(int channel, int group);
    void SetPrinted(int channel, int group, int value);
    int Printed(int channel, int group);

    CGlobalParam& m_store;
    LayerSetFile m_file;
    LayerPrintHost* m_pHost = nullptr;
    std::weak_ptr<TaskItem> m_selectedTask;
    // Set before the layer thread starts, read by it and the frame.
    std::weak_ptr<TaskItem> m_printingTask;
    std::vector<OneLayerConfig> m_layers;
    std::string m_strSetName;
    mutable std::mutex m_progressMutex;
    std::string m_strProgress;
    std::thread m_thread;
    std::atomic<bool> m_bRunning{false};
    std::atomic<int> m_nCurrentLayer{0};
    OneLayerConfig m_saved;
    // The store's lists as the layered print found them, kept with m_saved.
    std::vector<int> m_savedFeatherLines;
    std::vector<int> m_savedPrinted;
    // m_saved holds this print's settings (written by the layer thread,
    // read after it was joined).
    bool m_bSettingsSaved = false;
};

// The one manager of the program, made on first use with the store and the
// program folder's layer set file.
LayerPrintManager* GetLayerPrintManager();
// At the main frame's end: stops and joins the thread (no restore), frees it.
void DestroyLayerPrintManager();
