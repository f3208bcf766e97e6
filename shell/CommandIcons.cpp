#include "shell/CommandIcons.h"

#include <QString>

#include "shell/MainFrameCommandIds.h"

namespace {

struct IconName {
    int id;
    const char* name;
};

// Freedesktop names of the Tango pictures in resources/icons; each is there
// in 16 and 32 pixels.
constexpr IconName kCommandIcons[] = {
    {ID_FILE_OPEN, "document-open"},
    {ID_SAVE_TASKS, "document-save"},
    {ID_PRINT_SETUP_SHEET, "document-properties"},
    {ID_UV_LAMP, "weather-clear"},
    {ID_FLASH_SPRAY, "weather-showers-scattered"},
    {ID_CLEAN_RETURN, "go-home"},
    {ID_AUTO_CLEAN, "edit-clear"},
    {ID_AUTO_CLEAN_STOP, "process-stop"},
    {ID_SCRAPE_SETUP, "edit-cut"},
    {ID_CURVED_GLASS, "view-fullscreen"},
    {ID_ZRN_SETUP, "preferences-system"},
    {ID_CARRIAGE_UP, "go-top"},
    {ID_JOG_UP, "go-up"},
    {ID_JOG_DOWN, "go-down"},
    {ID_JOG_LEFT, "go-previous"},
    {ID_JOG_RIGHT, "go-next"},
    {ID_HELP_TOPICS, "help-browser"},
    {ID_NOZZLE_CHECK, "edit-find"},
    {ID_SHOW_CALIBRATION, "format-justify-center"},
    {ID_PRINT_START, "document-print"},
    {ID_PRINT_PAUSE, "media-playback-pause"},
    {ID_PRINT_CONTINUE, "media-playback-start"},
    {ID_PRINT_CANCEL, "media-playback-stop"},
    {ID_PRINT_RESET, "view-refresh"},
    {ID_VOLTAGE, "battery"},
    {ID_BEAM_CONTROL, "go-jump"},
    {ID_SYSTEM_LOGIN, "system-lock-screen"},
    {ID_APP_ABOUT, "dialog-information"},
    {ID_APP_EXIT, "system-log-out"},
};

// The docking bars: the value pane, the control pane, the tabbed pane, the
// task list and the shortcut bar.
constexpr IconName kBarIcons[] = {
    {20001, "preferences-desktop"}, {20002, "preferences-system"},
    {20003, "document-properties"}, {39, "utilities-system-monitor"},
    {37, "folder"},
};

// Shortcut bar items by the string id of their text: the print folder, the
// test folder and the machine folder.
constexpr IconName kShortcutIcons[] = {
    {142, "document-print"},       {143, "media-playback-stop"},
    {144, "view-refresh"},         {175, "media-playback-pause"},
    {176, "media-playback-start"}, {149, "format-justify-center"},
    {150, "edit-select-all"},      {151, "go-next"},
    {152, "go-down"},              {219, "edit-find"},
    {220, "view-fullscreen"},      {222, "go-jump"},
    {264, "go-top"},               {265, "go-bottom"},
    {266, "preferences-system"},
};

QIcon Named(const char* name) {
    QIcon icon;
    for (int size : {16, 32})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(name)).arg(size),
                     QSize(size, size));
    return icon;
}

template <std::size_t N>
QIcon Find(const IconName (&table)[N], int id) {
    for (const IconName& entry : table)
        if (entry.id == id) return Named(entry.name);
    return {};
}

}  // namespace

namespace command_icons {

QIcon ForCommand(int commandId) { return Find(kCommandIcons, commandId); }
QIcon Application() { return Named("printer"); }
QIcon ForBar(int barId) { return Find(kBarIcons, barId); }
QIcon ForShortcut(int stringId) { return Find(kShortcutIcons, stringId); }

}  // namespace command_icons
