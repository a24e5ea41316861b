/*
 * Reads a notebook file's leading header bytes into the edit state and sets its notebook kind from
 * the header's format.
 */
#include "notebook/notebook_edit.h"

#include <algorithm>

#include "text/file_io.h"

namespace abonix {

int OpenNoteBookFile(TNoteBookEdit& edit, const std::string& path) {
  edit.FileName = path;
  THeader read{};
  File file = File::OpenRead(path);
  const std::size_t count = file.Read(read.data(), read.size());
  file.Close();
  // Only the bytes actually read are copied, so a file shorter than the header leaves the rest of
  // Header unchanged.
  std::copy_n(read.begin(), count, edit.Header.begin());
  edit.Kind = NotebookKindOf(HeaderFormat(edit.Header));
  return static_cast<int>(count);
}

}  // namespace abonix
