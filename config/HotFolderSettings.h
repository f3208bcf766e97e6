#pragma once

// The hot folder's settings in the store, as its thread takes them: that
// thread reads them while the user-interface thread may change them (the
// settings sheet's OK, a load of the store). A writer holds Lock() (the
// store's write lock) while it changes them; the thread takes them as one
// copy.

#include <string>

#include "config/StoreLock.h"

class CGlobalParam;

struct HotFolderSettings {
    int use = 0;
    int byTime = 0;
    int justOpen = 0;
    int keepOnCancel = 0;
    std::string folder;

    // The copy, taken under the lock.
    static HotFolderSettings Of(const CGlobalParam& param);
    // Held by whoever changes the settings in the store.
    static StoreLock::WriteScope Lock();
};
