#pragma once
// Recovery files: the unsaved rows of an open section, written where the user's files are never
// touched, so that a program ended by a signal, by the desktop session's end or by a crash can
// offer them at its next start. One file per section, named after the section file's path, each
// written whole or not at all (a new file renamed over the old one), and checked whole when read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/database_header.h"
#include "workspace/file_stamp.h"

namespace abonix {

struct RecoveryFile {
  std::string section_path;            // the section file, full path
  std::string title;                   // the section's name as the window showed it (Windows-1251)
  NotebookKind kind = kNotebookFixed;  // the section's layout
  std::int64_t saved_at = 0;           // seconds since 1970
  FileStamp opened;                    // the section file as the program last read or wrote it
  // The rows as a notebook file: a header, then the records in the layout its format byte names.
  std::string image;
};

// Where recovery files live: $XDG_STATE_HOME/abonix/ when that is an absolute path, else
// $HOME/.local/state/abonix/ (either may be null). Ends in "/"; nothing is created here.
std::string RecoveryFolder(const char* xdg_state_home, const char* home);

// A restore reads the rows from a notebook file of the recovery file's name with this added.
inline constexpr const char* kRecoveryImageSuffix = ".Phn";

// The recovery file's name for a section file (without the folder).
std::string RecoveryFileName(const std::string& section_path);

std::string EncodeRecovery(const RecoveryFile& recovery);
// Nothing when bytes are not a whole recovery file.
std::optional<RecoveryFile> DecodeRecovery(std::string_view bytes);

// Writes the recovery file into folder (created when missing, mode 0700), whole or not at all.
// Raises IoError.
void WriteRecovery(const std::string& folder, const RecoveryFile& recovery);
// Removes the section's recovery file from folder when there is one. Raises IoError.
void RemoveRecovery(const std::string& folder, const std::string& section_path);
// The names of the recovery files in folder, sorted; none when it cannot be listed.
std::vector<std::string> RecoveryFileNames(const std::string& folder);
// Removes from folder what interrupted writes of recovery files left (their process gone).
std::vector<std::string> RemoveStaleRecoveryWrites(const std::string& folder);

}  // namespace abonix
