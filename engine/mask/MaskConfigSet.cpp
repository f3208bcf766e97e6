#include "engine/mask/MaskConfigSet.h"

#include <algorithm>
#include <array>
#include <memory>

#include "config/CGlobalParam.h"
#include "config/CIniFile.h"
#include "config/HeadCaliKeys.h"
#include "config/ModelKeys.h"
#include "config/StoreLock.h"
#include "engine/mask/CurrentMaskConfig.h"
#include "engine/mask/MaskPresetKeys.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

namespace {

constexpr std::string_view kFileName = "MaskDatas.ini";

// The built-in presets' names: Chinese, English, the string-table id of the
// name in the language in use, and the key the file holds them by whatever
// the language.
struct BuiltInName {
    std::string_view chinese;
    std::string_view english;
    int id;
    std::string_view key;
};

constexpr std::array<BuiltInName, 3> kBuiltInNames{{
    {"常规模式", "Noramal", 62466, "default__________99999999999991"},
    {"无羽化模式", "NoFeather", 62467, "default__________99999999999992"},
    {"色块模式", "PureColor", 62468, "default__________99999999999993"},
}};

std::string Shown(const BuiltInName& name) {
    std::string text = platform::LoadStringRes(name.id);
    return text.empty() ? std::string(name.chinese) : text;
}

// The texts of the load report (the file's path is %1 of each).
enum ReportText : int {
    kNoPresetHeld = 62543,   // TotalMaskNum %2, no preset held
    kPresetsHeld = 62544,    // TotalMaskNum %2, presets 0 to %3 held, %4 not read
    kStrayKeys = 62545,      // keys of preset %2, none of preset %3
    kTooManyPresets = 62546, // %2 presets, more than the %3 kept
};

// Why a file's presets cannot be taken as they stand: the report's text and
// its values after the path; no text when they can. The program writes
// presets 0 to n - 1 whole, so keys past a preset the file does not hold are
// not its writing, and neither is a set larger than it keeps.
struct Damage {
    int text = 0;
    std::string first, second;
};

Damage DamageOf(const maskkeys::HeldPresets& held) {
    if (held.strayIndex >= 0)
        return {kStrayKeys, std::to_string(held.strayIndex), std::to_string(held.count)};
    if (held.count > MaskConfigSet::kMostPresets)
        return {kTooManyPresets, std::to_string(held.count), std::to_string(MaskConfigSet::kMostPresets)};
    return {};
}

// A value the store keeps under the key as it is (the key's range holds it).
bool KeyHolds(std::string_view name, int value) {
    const ParamKey* key = head_cali_keys::FindModelKey(name);
    if (!key) key = model_keys::Find(name);
    return !key || !key->hasRange || (value >= key->minimum && value <= key->maximum);
}

std::unique_ptr<MaskConfigSet>& Instance() {
    static std::unique_ptr<MaskConfigSet> instance;
    return instance;
}

}  // namespace

int GetMaxFeatherLines(const CGlobalParam& store) { return store.MaxFeatherLines(); }

MaskConfigSet* MaskConfigSet::GetInstance() {
    auto& instance = Instance();
    if (!instance) {
        instance.reset(new MaskConfigSet(*CGlobalParam::GetInstance()));
        CGlobalParam::EndWithStore(&MaskConfigSet::DestroyInstance);
        instance->LoadAll();
        instance->ApplyConfig(instance->GetDefaultIndex());
        // A model loaded later (a switch, a sheet's store read again) takes
        // the preset in use as this start did.
        instance->m_store.AfterEachLoad(&MaskConfigSet::ApplyInUse);
        if (!instance->LoadReport().empty())
            platform::MessageBox(instance->LoadReport(), std::string(), platform::MB_ICONWARNING);
    }
    return instance.get();
}

void MaskConfigSet::DestroyInstance() { Instance().reset(); }

void MaskConfigSet::ApplyInUse() {
    if (MaskConfigSet* masks = Existing()) masks->ApplyConfig(masks->GetDefaultIndex());
}

MaskConfigSet* MaskConfigSet::Existing() { return Instance().get(); }

MaskConfigSet::MaskConfigSet(CGlobalParam& store)
    : m_store(store), m_strFilePath(platform::ProgramPath(kFileName)) {}

int MaskConfigSet::GetCount() const { return static_cast<int>(m_configs.size()); }

OneMaskConfig MaskConfigSet::GetConfig(int i) const {
    if (i >= 0 && i < GetCount()) return m_configs[static_cast<size_t>(i)];
    OneMaskConfig blank;
    blank.nStartPercent = 100;
    blank.nAddScale = 50;
    blank.nBigX = 4;
    blank.nBigY = 4;
    blank.nNiose = 8;
    return blank;
}

void MaskConfigSet::GetConfigName(int i, std::string& name) const {
    if (i >= 0 && i < GetCount()) name = m_configs[static_cast<size_t>(i)].Name;
}

std::vector<std::string> MaskConfigSet::Names() const {
    std::vector<std::string> names;
    names.reserve(m_configs.size());
    for (const OneMaskConfig& preset : m_configs) names.push_back(preset.Name);
    return names;
}

bool MaskConfigSet::SetConfig(int i, const OneMaskConfig& preset) {
    if (i < 0 || i >= GetCount() || !IsStorableName(preset.Name)) return false;
    OneMaskConfig& target = m_configs[static_cast<size_t>(i)];
    target = preset;
    target.nFeatherLine =
        std::clamp(preset.nFeatherLine, 0, std::max(0, GetMaxFeatherLines(m_store)));
    return true;
}

bool MaskConfigSet::AddConfig(const OneMaskConfig& preset) {
    if (GetCount() >= kMostPresets || !IsStorableName(preset.Name)) return false;
    m_configs.push_back(preset);
    return true;
}

bool MaskConfigSet::SetAtGrow(int i, const OneMaskConfig& preset) {
    if (i < 0 || i >= kMostPresets || !IsStorableName(preset.Name)) return false;
    if (i >= GetCount()) m_configs.resize(static_cast<size_t>(i) + 1);
    m_configs[static_cast<size_t>(i)] = preset;
    return true;
}

void MaskConfigSet::RemoveConfig(int i) {
    if (i >= 0 && i < GetCount()) m_configs.erase(m_configs.begin() + i);
}

int MaskConfigSet::GetDefaultIndex() const {
    CIniFile file(kFileName, CIniFile::IfMissing::Create);
    const int index = file.GetInt(maskkeys::kSection, maskkeys::kDefaultKey, 0);
    return index >= GetCount() ? GetCount() - 1 : index;
}

bool MaskConfigSet::SetDefaultIndex(int i) {
    CIniFile file(kFileName, CIniFile::IfMissing::Create);
    return file.WriteInt(maskkeys::kSection, maskkeys::kDefaultKey, i);
}

bool MaskConfigSet::SaveAll() {
    CIniFile file(kFileName, CIniFile::IfMissing::Create);
    bool ok = file.WriteInt(maskkeys::kSection, maskkeys::kTotalKey, GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        OneMaskConfig stored = m_configs[static_cast<size_t>(i)];
        stored.Name = TranslateDefaultName(stored.Name, NameDirection::ToKey);
        ok = maskkeys::WritePreset(file, i, stored) && ok;
    }
    return ok;
}

void MaskConfigSet::LoadAll() {
    m_configs.clear();
    m_strLoadReport.clear();
    CIniFile file(kFileName, CIniFile::IfMissing::Create);
    const int announced = file.GetInt(maskkeys::kSection, maskkeys::kTotalKey, 0);
    // The count is a claim of the file, not a size to trust: a damaged or
    // hand-edited count would have the program read presets for ever. Only
    // the presets the file holds are read.
    const maskkeys::HeldPresets held =
        announced < 1 ? maskkeys::HeldPresets{} : maskkeys::FindHeldPresets(file, announced);
    const Damage damage = DamageOf(held);
    if (damage.text != 0) {
        m_strLoadReport = platform::FillTextArgs(platform::LoadStringRes(damage.text),
                                                 {m_strFilePath, damage.first, damage.second});
        AddDefaultPresets();
        return;
    }
    const int total = held.count;
    if (total < announced) m_strLoadReport = UnheldReport(announced, total);
    if (total < 1) {
        AddDefaultPresets();
        return;
    }
    for (int i = 0; i < total; ++i) {
        OneMaskConfig preset = maskkeys::ReadPreset(file, i);
        preset.Name = TranslateDefaultName(preset.Name, NameDirection::ToDisplay);
        m_configs.push_back(std::move(preset));
    }
}

OneMaskConfig MaskConfigSet::WithOwnFeathering(OneMaskConfig preset) const {
    const FeatheringValues own = m_store.OwnFeathering();
    preset.nFeatherMode = own.mode;
    preset.nFeatherBoost = own.boost;
    preset.nFeatherLine = own.mode > 0 && own.mode < static_cast<int>(own.lines.size())
                              ? own.lines[static_cast<size_t>(own.mode)]
                              : 0;
    preset.nSCMode = own.solidColor;
    return preset;
}

OneMaskConfig MaskConfigSet::Held(const OneMaskConfig& preset) const {
    const OneMaskConfig own = WithOwnFeathering(preset);
    OneMaskConfig held = preset;
    if (!KeyHolds("FeatherMode", preset.nFeatherMode)) held.nFeatherMode = own.nFeatherMode;
    if (!KeyHolds("FeatherBoostMode", preset.nFeatherBoost)) held.nFeatherBoost = own.nFeatherBoost;
    if (!KeyHolds("SolidColorMode", preset.nSCMode)) held.nSCMode = own.nSCMode;
    if (preset.nFeatherLine < 0 || preset.nFeatherLine > GetMaxFeatherLines(m_store))
        held.nFeatherLine = own.nFeatherLine;
    return held;
}

OneMaskConfig MaskConfigSet::ShownConfig(int i) const {
    if (i < 0 || i >= GetCount()) return GetConfig(i);
    const OneMaskConfig& preset = m_configs[static_cast<size_t>(i)];
    return i == 0 ? WithOwnFeathering(preset) : Held(preset);
}

void MaskConfigSet::ApplyConfig(int i) {
    if (i < 0 || i >= GetCount()) return;
    // The board's threads copy the store meanwhile.
    const auto write = StoreLock::Write();
    if (i == 0) {
        // The operator's own preset prints with the model's own feathering,
        // whatever the shared file last kept under another model.
        m_store.OwnFeatheringBack();
        g_CurrentMaskConfig = CurrentMaskConfig::From(ShownConfig(0));
        return;
    }
    const OneMaskConfig& stored = m_configs[static_cast<size_t>(i)];
    const OneMaskConfig preset = Held(stored);
    g_CurrentMaskConfig = CurrentMaskConfig::From(preset);
    m_store.KeepOwnFeathering();
    m_store.Feather.FeatherMode = preset.nFeatherMode;
    m_store.FeatherBoostMode = preset.nFeatherBoost;
    // Lines this model cannot hold leave every mode's lines as the model has them.
    if (preset.nFeatherLine == stored.nFeatherLine)
        std::fill(m_store.Feather.FeatherLinesList.begin(), m_store.Feather.FeatherLinesList.end(),
                  preset.nFeatherLine);
    m_store.SolidColorMode = preset.nSCMode;
}

void MaskConfigSet::ApplyOwnFeathering(const OneMaskConfig& changed) {
    const auto write = StoreLock::Write();
    m_store.OwnFeatheringBack();
    const OneMaskConfig own = ShownConfig(0);
    if (changed.nFeatherMode != own.nFeatherMode && KeyHolds("FeatherMode", changed.nFeatherMode))
        m_store.Feather.FeatherMode = changed.nFeatherMode;
    if (changed.nFeatherBoost != own.nFeatherBoost && KeyHolds("FeatherBoostMode", changed.nFeatherBoost))
        m_store.FeatherBoostMode = changed.nFeatherBoost;
    if (changed.nSCMode != own.nSCMode && KeyHolds("SolidColorMode", changed.nSCMode))
        m_store.SolidColorMode = changed.nSCMode;
    // A count other than the one shown for the model's mode and other than
    // the model's for the mode now in use was typed: it is the preset's one
    // count, every mode's, as any preset gives it. A mode changed alone
    // keeps every mode's lines as the model has them.
    std::vector<int>& lines = m_store.Feather.FeatherLinesList;
    const int mode = m_store.Feather.FeatherMode;
    const bool typed = mode == changed.nFeatherMode && changed.nFeatherLine != own.nFeatherLine &&
                       (mode <= 0 || mode >= static_cast<int>(lines.size()) ||
                        changed.nFeatherLine != lines[static_cast<size_t>(mode)]);
    if (typed && changed.nFeatherLine >= 0 && changed.nFeatherLine <= GetMaxFeatherLines(m_store)) {
        if (lines.size() > 1) std::fill(lines.begin() + 1, lines.end(), changed.nFeatherLine);
        m_store.FeatherLinesStored();
    }
    g_CurrentMaskConfig = CurrentMaskConfig::From(ShownConfig(0));
}

void MaskConfigSet::ApplyFeathering(int mode, int lines) {
    if (GetCount() < 1 || !KeyHolds("FeatherMode", mode)) return;
    // Lines belong to a feathering mode; without feathering there are none.
    const bool withLines = mode > 0 && lines >= 0;
    const int held = std::min(lines, std::max(0, GetMaxFeatherLines(m_store)));
    const int inUse = GetDefaultIndex();
    if (inUse > 0) {
        // Another preset that prints this feathering already stays in use:
        // nothing the prints use would change.
        const OneMaskConfig shown = ShownConfig(inUse);
        if (shown.nFeatherMode == mode && (!withLines || shown.nFeatherLine == held)) return;
        SetDefaultIndex(0);
    }
    // As on a page: the mode chosen (its lines the model's for it), then the
    // count typed.
    OneMaskConfig changed = ShownConfig(0);
    changed.nFeatherMode = mode;
    ApplyOwnFeathering(changed);
    if (withLines) {
        changed = ShownConfig(0);
        changed.nFeatherLine = held;
        ApplyOwnFeathering(changed);
    }
    SetConfig(0, ShownConfig(0));
    SaveAll();
}

std::string MaskConfigSet::TranslateDefaultName(const std::string& name,
                                                NameDirection direction) const {
    for (const BuiltInName& builtIn : kBuiltInNames) {
        if (direction == NameDirection::ToKey) {
            if (name == builtIn.chinese || name == builtIn.english || name == Shown(builtIn))
                return std::string(builtIn.key);
        } else if (name == builtIn.key || name == builtIn.chinese) {
            return Shown(builtIn);
        }
    }
    return name;
}

bool MaskConfigSet::IsStorableName(const std::string& name) {
    // A line break would end the key's line; brackets and "=" are how the
    // file marks sections and keys.
    if (name.find_first_of("\r\n[]=") != std::string::npos) return false;
    if (name.empty()) return true;
    // The file drops blanks at the ends of a value and one pair of quotes
    // around it, so such a name would come back changed.
    if (platform::IsBlank(name.front()) || platform::IsBlank(name.back())) return false;
    const bool quoted = name.size() >= 2 && ((name.front() == '"' && name.back() == '"') ||
                                             (name.front() == '\'' && name.back() == '\''));
    return !quoted;
}

void MaskConfigSet::AddDefaultPresets() {
    const int maxLines = GetMaxFeatherLines(m_store);
    m_configs.push_back({Shown(kBuiltInNames[0]), 0, 100, 50, 4, 4, 8, 1, m_store.FeatherBoostMode,
                         maxLines / 2, m_store.SolidColorMode});
    m_configs.push_back({Shown(kBuiltInNames[1]), 0, 100, 50, 0, 0, 8, 0, 0, 0, 0});
    m_configs.push_back(
        {Shown(kBuiltInNames[2]), 5, 95, 50, 4, 4, 8, 1, 1, std::min(maxLines / 4, 128), 0});
}

std::string MaskConfigSet::UnheldReport(int announced, int held) const {
    if (held < 1)
        return platform::FillTextArgs(platform::LoadStringRes(kNoPresetHeld),
                                      {m_strFilePath, std::to_string(announced)});
    return platform::FillTextArgs(platform::LoadStringRes(kPresetsHeld),
                                  {m_strFilePath, std::to_string(announced), std::to_string(held - 1),
                                   std::to_string(announced - held)});
}

void MaskConfigSet::RenameAround(const std::function<void()>& change) {
    for (OneMaskConfig& preset : m_configs) preset.Name = TranslateDefaultName(preset.Name, NameDirection::ToKey);
    change();
    for (OneMaskConfig& preset : m_configs)
        preset.Name = TranslateDefaultName(preset.Name, NameDirection::ToDisplay);
}
