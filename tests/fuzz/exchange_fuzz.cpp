// The CSV reader (FUZZ_VCARD unset) or the vCard reader (FUZZ_VCARD set) over any bytes: a file is
// refused whole or read into records the notebook holds, and the records read, shown in the grid,
// written out (CSV with the formula guard on or off) and read again, come back as a save of those
// rows would store them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/csv.h"
#include "exchange/vcard.h"
#include "notebook/note_rows.h"

using namespace abonix;

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// vCard has one line break, "\\n", read as CR LF: a lone CR or LF comes back as CR LF.
std::string LineBreaksAsRead(std::string_view text) {
#ifdef FUZZ_VCARD
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out += "\r\n";
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
#else
  return std::string(text);
#endif
}

ImportResult Import(std::string_view bytes) {
#ifdef FUZZ_VCARD
  return ImportVCard(bytes);
#else
  return ImportCsv(bytes);
#endif
}

std::string Export(const GridRows& rows, std::uint8_t pick) {
#ifdef FUZZ_VCARD
  return ExportVCard(rows, 1, rows.RowCount() - 1,
                     pick % 2 ? VCardVersion::k40 : VCardVersion::k30);
#else
  constexpr char kSeparators[] = {';', ',', '\t'};
  return ExportCsv(rows, 1, rows.RowCount() - 1, kSeparators[pick % 3], (pick / 3) % 2 == 1);
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ImportResult first = Import(bytes);
  if (!first.error.empty()) {
    Check(first.records.empty() && first.refused.empty());
    return 0;
  }
  for (const ImportIssue& issue : first.refused) Check(issue.item >= 1 && !issue.text.empty());

#ifdef FUZZ_VCARD
  // No record (cards with nothing the notebook keeps): no card to write, and a file without
  // cards is refused.
  if (first.records.empty()) return 0;
#endif
  GridRows rows;
  rows.StringGridMsg(true);
  AddRecordRows(rows, first.records);
  const ImportResult again = Import(Export(rows, size > 0 ? data[0] : 0));
  Check(again.error.empty());
  // What a save of each row stores, line breaks as the format reads them back; a record whose
  // text grows past a field that way is the one thing refused.
  std::size_t next = 0, refused = 0;
  for (int r = 1; r < rows.RowCount(); ++r) {
    const NoteRecord saved = NoteRecordOfRow(rows, r);
    std::string expected[kNoteFields];
    bool fits = true;
    for (int f = 0; f < kNoteFields; ++f) {
      expected[f] = LineBreaksAsRead(saved[f].view());
      fits = fits && expected[f].size() <= Text255::kCapacity;
    }
    if (!fits) {
      ++refused;
      continue;
    }
    Check(next < again.records.size());
    for (int f = 0; f < kNoteFields; ++f) Check(again.records[next][f].view() == expected[f]);
    ++next;
  }
  Check(next == again.records.size() && refused == again.refused.size());
  return 0;
}
