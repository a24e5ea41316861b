#pragma once
// The folder listing the program relies on: regular files only, in a fixed order (the names
// sorted by their bytes), and names looked up the way a case-insensitive file system would.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace abonix {

// Names (without the folder) of the folder's regular files, dot-files included, links followed;
// folders and broken links are left out. Sorted by their bytes. A folder that does not exist
// gives an empty list; any other failure raises IoError.
std::vector<std::string> ListRegularFiles(const std::string& folder);

// Whether path names something a read could open as a file: a missing path or a folder does not
// (a path that cannot even be looked at does, so that opening it reports the system's text).
bool FileExists(const std::string& path);

// Whether two file names are equal ignoring letter case (Latin and Russian letters of UTF-8).
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// Whether name ends in suffix, letter case ignored.
bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix);

// The name of the folder's regular file that equals name ignoring letter case; the first in
// byte order when several do. Nothing when there is none.
std::optional<std::string> FindFileIgnoringCase(const std::string& folder, std::string_view name);

// Like FindFileIgnoringCase, but over every name the folder lists whatever it is (a FIFO, a
// folder, a device, a broken link): what is there under the name, to say why it is not read.
std::optional<std::string> FindEntryIgnoringCase(const std::string& folder, std::string_view name);

// What the file dialogs' type column says of a folder entry (UTF-8): "База данных" for a name
// ending in ".phn", "Улицы" for Street, "Настройки" for Phone.cfg (letter case ignored), "Папка"
// for a folder, "Файл" for anything else.
std::string FileTypeName(std::string_view name, bool folder);

// Whether something exists at path that is not a regular file to read: a FIFO, a device, a
// socket, a folder or a link that points nowhere. A missing path is not.
bool IsSkippedEntry(const std::string& path);

}  // namespace abonix
