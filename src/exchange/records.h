#pragma once
// What the file exchange shares: the grid's texts written out as UTF-8, and the records an import
// builds from UTF-8 fields, refusing a record whose text the notebook cannot hold as it is.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "notebook/note_writer.h"

namespace abonix {

// A record an import refused, or a note about it: the line of the file (CSV) or the card (vCard)
// it came from, from 1, and what was wrong (UTF-8).
struct ImportIssue {
  int item = 0;
  std::string text;
};

struct ImportResult {
  // Not empty when the file cannot be read: then records and refused are empty too, nothing of
  // the file is to be taken.
  std::string error;
  std::vector<NoteRecord> records;
  std::vector<ImportIssue> refused;
};

// The notebook's field names as the grid titles them, UTF-8, in the record's order.
extern const std::array<std::string_view, kNoteFields> kNoteFieldTitles;

// Appends the Windows-1251 text as UTF-8.
void AppendUtf8Of(std::string& out, std::string_view cp1251);

// The record of seven UTF-8 fields in the record's order. The telephone loses its "-" as the
// notebook stores it. Gives false, with why (UTF-8), when a text holds a character Windows-1251
// has not or a field is longer than 255 bytes: nothing of such a record is to be written.
bool RecordOfUtf8Fields(const std::array<std::string, kNoteFields>& fields, NoteRecord& record,
                        std::string& why);

// Whether the bytes are UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);

}  // namespace abonix
