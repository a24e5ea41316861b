#pragma once
// The desktop's trash, as the freedesktop.org trash rules lay it out: the user's home trash
// ($XDG_DATA_HOME/Trash, by default ~/.local/share/Trash) with a files/ folder for what was
// deleted and an info/ folder saying where each came from and when, so that the desktop's file
// manager can put it back.

#include <string>

#include "workspace/data_folder.h"

namespace abonix {

// The home trash folder, ending in "/".
std::string HomeTrashFolder(const DataHome& env);

// Moves the file at path (absolute) into the home trash of env; gives false where that trash
// cannot take it (another file system, a trash that cannot be made), leaving the file where it
// was.
bool MoveToTrash(const std::string& path, const DataHome& env);

}  // namespace abonix
