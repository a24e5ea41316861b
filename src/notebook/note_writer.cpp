/*
 * Builds notebook records and appends them to a notebook file without loading it. A record's texts
 * are copied, each with its length byte, into the writer's RecordImage, padded with zeros to 128
 * bytes in the fixed layout, then appended with one write that undoes itself on failure.
 * OpenNoteWriter comes first and gives an empty file its header; CloseNoteWriter comes last.
 */
#include "notebook/note_writer.h"

#include <cstring>

#include "catalogue/database_header.h"
#include "text/io_error.h"

namespace abonix {

namespace {

// Counts only the texts' bytes, not their seven length bytes, which is why it is compared with
// kFixedTextLimit (128 - 7 = 121).
std::int32_t TextBytes(const NoteRecord& record) {
  std::int32_t bytes = 0;
  for (const Text255& text : record) bytes += static_cast<std::int32_t>(text.size());
  return bytes;
}

// Writes n bytes at the end of the file; on failure the file goes back to the size it had and
// the error travels on.
void AppendWhole(File& file, const void* bytes, std::size_t n) {
  // The end offset is the file's size before the write, the size Truncate restores.
  const std::int64_t before = file.SeekEnd();
  try {
    file.Write(bytes, n);
  } catch (const IoError&) {
    try {
      file.Truncate(before);
      file.Seek(before);
    } catch (const IoError&) {
      // The first error is the one to report.
    }
    throw;
  }
}

}  // namespace

bool FitsFixedRecord(const NoteRecord& record) {
  return TextBytes(record) <= kFixedTextLimit;
}

bool CutToFixedRecord(NoteRecord& record) {
  // Example: texts of 100, 30 and 5 bytes: the first keeps 100 and room drops to 21, the second is
  // cut to 21 and room to 0, the third is cut to 0.
  std::size_t room = kFixedTextLimit;
  bool cut = false;
  for (Text255& text : record) {
    if (text.size() > room) {
      text.truncate(room);
      cut = true;
    }
    // After a cut the text is exactly room long, so room never goes below zero.
    room -= text.size();
  }
  return cut;
}

void OpenNoteWriter(TNoteWriter& writer, const std::string& path, bool packed) {
  writer.file = File::OpenOrCreate(path);
  // Only an empty file gets a header; an existing file keeps its own format byte whatever packed
  // says.
  if (writer.file.Size() == 0) {
    THeader header{};
    header[kHeaderFormatOffset] = packed ? kFormatNotebookPacked : kFormatNotebook;
    AppendWhole(writer.file, header.data(), header.size());
  }
  writer.file.SeekEnd();
}

void PutNoteField(TNoteWriter& writer, const Text255& text) {
  const std::size_t n = text.size() + 1;
  std::memcpy(writer.RecordImage.data() + writer.RecordLength, text.raw(), n);
  writer.RecordLength += static_cast<std::int32_t>(n);
}

bool WriteNoteRecord(TNoteWriter& writer, const NoteRecord& record, bool packed) {
  // Works on a copy, so the caller's record is never cut.
  NoteRecord texts = record;
  const bool cut = !packed && CutToFixedRecord(texts);
  writer.RecordLength = 0;
  for (const Text255& text : texts) PutNoteField(writer, text);
  if (!packed) {
    // After the cut the texts and length bytes take at most 121 + 7 = 128 bytes, so the padding
    // length is never negative.
    std::memset(writer.RecordImage.data() + writer.RecordLength, 0,
                static_cast<std::size_t>(kFixedRecordSize - writer.RecordLength));
    writer.RecordLength = kFixedRecordSize;
  }
  AppendWhole(writer.file, writer.RecordImage.data(),
              static_cast<std::size_t>(writer.RecordLength));
  return cut;
}

void CloseNoteWriter(TNoteWriter& writer) {
  writer.file.Close();
}

}  // namespace abonix
