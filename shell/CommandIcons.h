#pragma once

// The pictures of the toolbar buttons, the menu items, the shortcut bar, the
// docking bars and the window, by command id. They are compiled into the
// program, so a missing file cannot leave a button blank.

#include <QIcon>

namespace command_icons {

// The icon of a command, menu item or bar; a null icon when it has none.
QIcon ForCommand(int commandId);
// The program's window icon.
QIcon Application();
// The icon of a docking bar by its pane or content id.
QIcon ForBar(int barId);
// The icon of a shortcut bar item by the string id of its text.
QIcon ForShortcut(int stringId);

}  // namespace command_icons
