/*
 * Cuts the source path at its last slash and last dot and builds both output names from the
 * pieces.
 */
#include "jobs/DoubleSideNames.h"

#include "platform/ProgramFolder.h"

DoubleSideNames DoubleSideNames::ForSource(const std::string& sourcePath) {
    DoubleSideNames names;
    std::string base;
    std::string extension;
    const auto slash = sourcePath.rfind('/');
    if (slash == std::string::npos) {
        names.folder = platform::ProgramFolder() + "/";
        base = "Unknow";
    } else {
        names.folder = sourcePath.substr(0, slash + 1);
        const std::string file = sourcePath.substr(slash + 1);
        // Searched in the file name alone, so a dot in a folder does not count: "a.b/pic.v1.prt"
        // gives "pic.v1" and "prt".
        const auto dot = file.rfind('.');
        base = dot == std::string::npos ? file : file.substr(0, dot);
        extension = dot == std::string::npos ? std::string{} : file.substr(dot + 1);
    }
    names.front = names.folder + base + "_front." + extension;
    names.rear = names.folder + base + "_rear." + extension;
    return names;
}
