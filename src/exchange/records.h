#pragma once
// What the file exchange shares: the grid's texts written out as UTF-8, and the records an import
// builds from UTF-8 fields, refusing a record whose text the notebook cannot hold as it is.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "notebook/note_rows.h"
#include "notebook/note_writer.h"

namespace abonix {

// A record an import refused, or a note about it: the line of the file (CSV) or the card (vCard)
// it came from, from 1, and what was wrong (UTF-8).
struct ImportIssue {
  int item = 0;
  std::string text;
};

// Records as an import gathers them, held by the bytes of their texts alone (a NoteRecord takes
// 1,792 bytes whatever it holds: a file of 200,000 records would take 358 MB that way). Read
// back, record i is a NoteRecord again.
class NoteRecords {
 public:
  std::size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  void reserve(std::size_t records, std::size_t bytes) {
    starts_.reserve(records);
    bytes_.reserve(bytes);
  }
  void push_back(const NoteRecord& record);
  void append(const NoteRecords& other);
  NoteRecord operator[](std::size_t i) const;
  // The text of field f of record i, without building the record.
  std::string_view Field(std::size_t i, int f) const;

  // Record by record, each a NoteRecord built on the way.
  class const_iterator {
   public:
    const_iterator(const NoteRecords& records, std::size_t i) : records_(&records), i_(i) {}
    NoteRecord operator*() const { return (*records_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const const_iterator& other) const { return i_ != other.i_; }

   private:
    const NoteRecords* records_;
    std::size_t i_;
  };
  const_iterator begin() const { return {*this, 0}; }
  const_iterator end() const { return {*this, size()}; }

 private:
  std::string bytes_;                  // per record: seven texts, each its length byte and bytes
  std::vector<std::uint32_t> starts_;  // where each record begins in bytes_
};

struct ImportResult {
  // Not empty when the file cannot be read: then records and refused are empty too, nothing of
  // the file is to be taken.
  std::string error;
  NoteRecords records;
  std::vector<ImportIssue> refused;
};

// Appends a row for each record as AddRecordRows of the notebook does; gives the first row added.
int AddRecordRows(GridRows& rows, const NoteRecords& records);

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
