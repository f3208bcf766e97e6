#include "config/HotFolderSettings.h"

#include "config/CGlobalParam.h"

std::unique_lock<std::mutex> HotFolderSettings::Lock() {
    // One store per process: one lock for its hot-folder settings.
    static std::mutex mutex;
    return std::unique_lock(mutex);
}

HotFolderSettings HotFolderSettings::Of(const CGlobalParam& param) {
    const auto lock = Lock();
    return {param.AutoDetectFilePrintIfUse, param.AutoDetectFileOrderByTime,
            param.AutoDetectFileJustOpen, param.AutoDetectKeepFileWhenCancel,
            param.AutoDetectFilePrintPath};
}
