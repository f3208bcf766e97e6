#include "config/HotFolderSettings.h"

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"

std::unique_lock<std::shared_mutex> HotFolderSettings::Lock() { return StoreLock::Write(); }

HotFolderSettings HotFolderSettings::Of(const CGlobalParam& param) {
    const auto lock = StoreLock::Read();
    return {param.AutoDetectFilePrintIfUse, param.AutoDetectFileOrderByTime,
            param.AutoDetectFileJustOpen, param.AutoDetectKeepFileWhenCancel,
            param.AutoDetectFilePrintPath};
}
