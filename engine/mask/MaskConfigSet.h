#pragma once

// The mask presets of the installation, kept in "MaskDatas.ini" in the
// program folder. One of them is applied at a time: its values become the
// current mask values that the feather mask builders read, and its feather
// settings go into the parameter store (which is not saved here). The set is
// made on first use and lives until the main frame goes.
//
// The presets are shared by every printer model of the program folder, the
// store's feather settings are the model's own. What a preset sets of them
// reaches the store, and the pages that show it, only where this model holds
// it (feather lines up to half its nozzles, the other three within their
// keys' ranges); elsewhere the model keeps its own. Preset 0 is the
// operator's own, and its feather settings are the model's: applied (at
// start, chosen again after another, after a model switch) it brings the
// model's own back, and the pages show them for it, so that a preset 0 last
// written under another model never carries that model's settings into this
// one's file. While another preset rules, the store keeps the model's own for
// its saves (CGlobalParam::KeepOwnFeathering).

#include <functional>
#include <string>
#include <vector>

#include "engine/mask/OneMaskConfig.h"

class CGlobalParam;

class MaskConfigSet {
public:
    enum class NameDirection { ToKey, ToDisplay };

    // The most presets the set keeps: the preset lists are picked from by
    // name, and a file that holds more is not one the program wrote.
    static constexpr int kMostPresets = 256;

    // On first use: creates the set on the store's printer, reads the file and
    // applies the default preset.
    static MaskConfigSet* GetInstance();
    // Deletes the set; a later GetInstance reads the file again.
    static void DestroyInstance();
    // The set when it was made, else null (nothing is read).
    static MaskConfigSet* Existing();

    int GetCount() const;
    // A copy of preset i; outside the set an unnamed preset 0, 100, 50, 4, 4,
    // 8, 0, 0, 0, 0.
    OneMaskConfig GetConfig(int i) const;
    // Sets name to preset i's name; nothing outside the set.
    void GetConfigName(int i, std::string& name) const;
    // Every preset's name, in the set's order (the preset lists show them).
    std::vector<std::string> Names() const;
    // Replaces preset i, its feather lines kept within 0..GetMaxFeatherLines.
    // False outside the set or for a name the file cannot hold.
    bool SetConfig(int i, const OneMaskConfig& preset);
    // False, with nothing changed, for a name the file cannot hold or with
    // kMostPresets presets already.
    bool AddConfig(const OneMaskConfig& preset);
    // Stores at i, growing the set with unnamed zero presets; false for an i
    // outside 0..kMostPresets - 1 or a name the file cannot hold.
    bool SetAtGrow(int i, const OneMaskConfig& preset);
    // Removes preset i; nothing outside the set.
    void RemoveConfig(int i);

    // DefaultMaskNum of the file, at most the last index (-1 with no presets).
    int GetDefaultIndex() const;
    bool SetDefaultIndex(int i);

    // Writes TotalMaskNum and every key of every preset; the three built-in
    // names are stored as their keys. Keys of presets beyond the count stay.
    bool SaveAll();
    // Reads the file again; with no presets in it, the three built-in ones.
    // TotalMaskNum is taken only as far as the file holds presets; what it
    // announces beyond them is left unread and told in LoadReport. A damaged
    // file (keys of a preset past one it does not hold, or more presets than
    // kMostPresets) is ignored whole: the built-in presets, and LoadReport
    // names the file and why.
    void LoadAll();
    // What the last LoadAll could not take from the file, in the language in
    // use; empty when nothing.
    const std::string& LoadReport() const { return m_strLoadReport; }
    // Makes preset i current, as this model holds it (see above); nothing
    // outside the set.
    void ApplyConfig(int i);
    // Makes preset 0 current with the feathering the operator changed on a
    // page that showed it (changed: ShownConfig(0) with the operator's
    // changes). Only the values that differ from the model's own reach the
    // store, each within its key's range; a count of lines typed (other than
    // the one shown for the model's mode and the model's for the mode now in
    // use) becomes every mode's.
    void ApplyOwnFeathering(const OneMaskConfig& changed);
    // Makes a feathering chosen elsewhere (a print project's mode and its
    // lines for that mode) the one the prints use and the pages show: the
    // preset in use goes on ruling when it shows that feathering already;
    // else the operator's own preset becomes the one in use, its mode chosen
    // and then its lines typed as on a page (ApplyOwnFeathering), and the
    // presets are saved. Lines above GetMaxFeatherLines are taken as that
    // many; a mode the model's key cannot hold changes nothing, lines below 0
    // keep the mode's own. Not under the store's lock.
    void ApplyFeathering(int mode, int lines);
    // Preset i as the pages show it for the model in the store: preset 0
    // with the model's own feather settings, another preset with the model's
    // own where the model cannot hold the preset's. Outside the set, as
    // GetConfig.
    OneMaskConfig ShownConfig(int i) const;

    // The built-in presets' names between their display forms and the keys
    // the file holds them by. They show in the language in use (the string
    // table's); a Chinese or English name, or the one shown, is taken back.
    std::string TranslateDefaultName(const std::string& name, NameDirection direction) const;
    // Runs change (a switch of the language in use) with the built-in
    // presets' names held as their keys, so that they show in the new
    // language after it.
    void RenameAround(const std::function<void()>& change);

    // True when the file gives the name back as it is: no line break, no "[",
    // "]" or "=", no blank at either end, not wrapped in quotes.
    static bool IsStorableName(const std::string& name);

    const std::string& FilePath() const { return m_strFilePath; }

private:
    explicit MaskConfigSet(CGlobalParam& store);
    // The store's step after each load: the preset in use applied again.
    static void ApplyInUse();
    // The preset with the model's own feather settings where it holds none
    // of its own.
    OneMaskConfig Held(const OneMaskConfig& preset) const;
    // The store's feather settings, as a preset's four values.
    OneMaskConfig WithOwnFeathering(OneMaskConfig preset) const;
    void AddDefaultPresets();
    std::string UnheldReport(int announced, int held) const;

    CGlobalParam& m_store;
    std::vector<OneMaskConfig> m_configs;
    std::string m_strFilePath;
    std::string m_strLoadReport;
};

// The most feather lines a preset may set: HeadHoleNo x GroupNo / 2.
int GetMaxFeatherLines(const CGlobalParam& store);
