#pragma once

#include <optional>
#include <string>
#include <vector>

// FeatherLinesList as the model file has it, while the load kept entries of
// it within the heads' rows: the heads print with the kept lines, and the
// file keeps its own text until feather lines are stored. A save writes the
// file's text back as long as the store holds the lines the load made of
// it; lines changed since, or stored by the operator as they are, are
// written as the store holds them.
class FeatherLinesOfFile {
public:
    // The load replaced entries of the file's `fileText`, which gave `kept`.
    void Replaced(std::string fileText, std::vector<int> kept);
    // Nothing of the file to keep: a load that replaced nothing, or feather
    // lines the operator stored.
    void Forget();
    // The text a save writes for the lines the store holds: the file's own
    // while they are still what the load made of it, else nullptr.
    const std::string* TextToSave(const std::vector<int>& held) const;

private:
    struct Kept {
        std::string fileText;
        std::vector<int> lines;
    };
    std::optional<Kept> m_kept;
};
