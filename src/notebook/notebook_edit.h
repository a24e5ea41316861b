#pragma once
// The notebook file being worked on: its path, its record layout and its header.

#include <cstdint>
#include <string>

#include "catalogue/database_header.h"

namespace abonix {

struct TNoteBookEdit {
  std::string FileName;               // full path
  NotebookKind Kind = kNotebookNone;  // fixed records (format 1), packed (format 5), or none
  THeader Header{};
  // Bytes at the end of the file that hold no whole record (a damaged end): a save in place
  // drops them, so it asks first.
  std::int64_t DamagedTail = 0;
};

// Stores path in edit, reads up to 256 bytes of the file into its Header (a shorter file leaves
// the rest of Header as it was) and sets Kind from the format byte. Read-only; no messages;
// I/O errors (a missing file among them) raise IoError. Gives the number of bytes read.
int OpenNoteBookFile(TNoteBookEdit& edit, const std::string& path);

}  // namespace abonix
