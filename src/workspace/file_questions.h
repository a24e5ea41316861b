#pragma once
// What the program asks about the open section's file and its recovery (UTF-8): name is the
// section's name as the window shows it, path the file's full path.

#include <cstdint>
#include <string>

namespace abonix {

// Before a save, when another program changed the file: "Да" reads it again, "Нет" writes over
// it, "Отмена" writes nothing.
std::string ChangedOnDiskQuestion(const std::string& name, const std::string& path);
// Before a save, when the file is gone: "OK" writes it anew.
std::string GoneFromDiskQuestion(const std::string& name, const std::string& path);
// When the window is active again and the file changed under a section without changes.
std::string ReloadQuestion(const std::string& name, const std::string& path);
// At start, for a recovery file written at saved_at (seconds since 1970).
std::string RestoreQuestion(const std::string& name, const std::string& path,
                            std::int64_t saved_at);

}  // namespace abonix
