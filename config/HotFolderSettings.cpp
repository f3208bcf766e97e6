/*
 * Copies the five settings in one go under the store's read lock, so a writer holding Lock()
 * cannot change them halfway through.
 */
#include "config/HotFolderSettings.h"

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"

StoreLock::WriteScope HotFolderSettings::Lock() { return StoreLock::Write(); }

HotFolderSettings HotFolderSettings::Of(const CGlobalParam& param) {
    const auto lock = StoreLock::Read();
    return {param.AutoDetectFilePrintIfUse, param.AutoDetectFileOrderByTime,
            param.AutoDetectFileJustOpen, param.AutoDetectKeepFileWhenCancel,
            param.AutoDetectFilePrintPath};
}
