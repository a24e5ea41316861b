#pragma once
// Notebook records and the append writer, which adds records to the end of a notebook file
// without loading it. A record is seven length-prefixed texts; the fixed layout (format 1) gives
// every record 128 bytes, the packed one (format 5) exactly the bytes of its texts.

#include <array>
#include <cstdint>
#include <string>

#include "text/file_io.h"
#include "text/text255.h"

namespace abonix {

// The seven texts in the order a record stores them (the telephone second).
enum NoteField : int {
  kNoteName,
  kNotePhone,
  kNoteStreet,
  kNoteHouse,
  kNoteApartment,
  kNoteBirthday,
  kNoteRemark,
};
constexpr int kNoteFields = 7;
using NoteRecord = std::array<Text255, kNoteFields>;

constexpr std::int32_t kFixedRecordSize = 128;
// What the seven texts of a fixed record may hold together, after their seven length bytes.
constexpr std::int32_t kFixedTextLimit = kFixedRecordSize - kNoteFields;

// Whether the texts fit a fixed record, so that it reads back as written.
bool FitsFixedRecord(const NoteRecord& record);
// Cuts the texts from the end of the record until they fit a fixed record: the text that crosses
// the limit keeps what fits, those after it become empty. Gives whether anything was cut.
bool CutToFixedRecord(NoteRecord& record);

struct TNoteWriter {
  File file;
  std::int32_t RecordLength = 0;
  // The padding of a fixed record is zeros, so no text of an earlier record lingers in it.
  std::array<std::uint8_t, 4096> RecordImage{};
};

// Opens the notebook at path for appending. A missing or empty file is created with a 256-byte
// header of zeros but for the format code: 5 when packed records are to follow, else 1. Raises
// IoError; a header that could not be written whole is cut back to an empty file.
void OpenNoteWriter(TNoteWriter& writer, const std::string& path, bool packed);

// Appends one record: the seven texts, then, in the fixed layout, zeros up to 128 bytes. A
// record too long for the fixed layout is cut as CutToFixedRecord does (the result says so).
// A write that fails cuts the file back to its size before the record and raises IoError: no
// part of a record is ever left behind.
bool WriteNoteRecord(TNoteWriter& writer, const NoteRecord& record, bool packed);

// Copies the text's length byte and bytes into RecordImage at RecordLength and advances it.
void PutNoteField(TNoteWriter& writer, const Text255& text);

void CloseNoteWriter(TNoteWriter& writer);

}  // namespace abonix
