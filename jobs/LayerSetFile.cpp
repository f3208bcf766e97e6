/*
 * Maps numbered layer sets to sections of an ini file, with one table that pairs each key format
 * with a struct member, so reading and writing use the same names. Load takes the layer count
 * first and then runs the table once for each layer. Save runs the same table over an ini object
 * and ends with a single Commit. The path is fixed at construction, and each call opens its own
 * ini object on it.
 */
#include "jobs/LayerSetFile.h"

#include <cstdio>
#include <cstdlib>

#include "platform/IniEdit.h"
#include "platform/ProgramFolder.h"

namespace {

struct LayerKey {
    // Index 2 turns "UseWhite1_%d" into "UseWhite1_2"; indices start at 0.
    const char* format;  // with the layer index
    int32_t OneLayerConfig::*field;
};

// The twelve stored fields of a layer, in the file's order.
constexpr LayerKey kLayerKeys[] = {
    {"UseColor%d", &OneLayerConfig::UseColor},
    {"UseWhite1_%d", &OneLayerConfig::UseWhite1},
    {"UseWhite2_%d", &OneLayerConfig::UseWhite2},
    {"UseWhite3_%d", &OneLayerConfig::UseWhite3},
    {"UseWhite4_%d", &OneLayerConfig::UseWhite4},
    {"UVlight%d", &OneLayerConfig::UVlight},
    {"PrintResolution%d", &OneLayerConfig::PrintResolution},
    {"WetherSingleWay%d", &OneLayerConfig::WetherSingleWay},
    {"WetherNegtive%d", &OneLayerConfig::WetherNegtive},
    {"PrintSpeed%d", &OneLayerConfig::PrintSpeed},
    {"WetherFeather%d", &OneLayerConfig::WetherFeather},
    {"FeatherLineNum%d", &OneLayerConfig::FeatherLineNum},
};

std::string Section(int n) { return "SavedLayers" + std::to_string(n); }

// The longest format gives 15 letters plus the digits of an int, well within the 64 bytes;
// snprintf would cut a longer key instead of overrunning.
std::string Key(const char* format, int i) {
    char key[64];
    std::snprintf(key, sizeof key, format, i);
    return key;
}

// A missing value and text that does not start with a number both give 0, so the caller cannot
// tell them from a stored 0.
int32_t Number(const std::optional<std::string>& text) {
    return text ? static_cast<int32_t>(std::atol(text->c_str())) : 0;
}

}  // namespace

LayerSetFile::LayerSetFile(std::string path) : m_path(std::move(path)) {}

std::string LayerSetFile::DefaultPath() { return platform::ProgramFolder() + "/LamilationLayers.ini"; }

std::vector<OneLayerConfig> LayerSetFile::Load(int n, std::string& name) const {
    const platform::IniEdit ini(m_path);
    const std::string section = Section(n);
    name = ini.Read(section, "LayersName").value_or("");
    const int count = Number(ini.Read(section, "TotalLayerNum"));
    std::vector<OneLayerConfig> layers;
    // A count of zero or less skips the loop and gives no layers.
    for (int i = 0; i < count; ++i) {
        OneLayerConfig layer;
        for (const LayerKey& key : kLayerKeys) layer.*key.field = Number(ini.Read(section, Key(key.format, i)));
        layers.push_back(layer);
    }
    return layers;
}

bool LayerSetFile::Save(int n, const std::string& name, const std::vector<OneLayerConfig>& layers) const {
    platform::IniEdit ini(m_path);
    const std::string section = Section(n);
    ini.Write(section, "LayersName", name);
    ini.Write(section, "TotalLayerNum", std::to_string(layers.size()));
    for (size_t i = 0; i < layers.size(); ++i) {
        for (const LayerKey& key : kLayerKeys) {
            ini.Write(section, Key(key.format, static_cast<int>(i)), std::to_string(layers[i].*key.field));
        }
    }
    return ini.Commit();
}

std::string LayerSetFile::Name(int n) const {
    return platform::IniEdit(m_path).Read(Section(n), "LayersName").value_or("");
}
