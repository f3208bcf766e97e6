#pragma once

// "LamilationLayers.ini" in the program folder: up to ten named layer sets,
// one section "SavedLayers<n>" each. A set is written in one replace of the
// file, so it is never left half-written; keys of layers beyond a shorter
// new set stay in the file and are never read.

#include <string>
#include <vector>

#include "jobs/OneLayerConfig.h"

class LayerSetFile {
public:
    static constexpr int kSets = 10;

    explicit LayerSetFile(std::string path);
    // "<program folder>/LamilationLayers.ini".
    static std::string DefaultPath();

    const std::string& Path() const { return m_path; }

    // Set n: its name (empty when none) and layers (GroupTaskFlag 0). A
    // missing file or section gives no layers.
    std::vector<OneLayerConfig> Load(int n, std::string& name) const;
    bool Save(int n, const std::string& name, const std::vector<OneLayerConfig>& layers) const;
    // "LayersName" of set n, empty when none.
    std::string Name(int n) const;

private:
    std::string m_path;
};
