#pragma once
// Record encoders for every database format, the writing side of what the scanners read. The
// program itself writes only notebooks; the sample city and the tests need all six formats.
// Every text given to an encoder is Windows-1251. An encoder appends the record's bytes to a
// caller's buffer and raises std::invalid_argument for a value its format cannot hold.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/database_header.h"
#include "text/file_io.h"

namespace abonix::city {

// --- apartments (formats 2 and 6) ---

struct ApartmentRecord {
  std::string_view surname;                // upper case, 1 to 30 bytes (31 for a feminine form)
  std::array<char, 2> initials{' ', ' '};  // first name, patronymic; two blanks for none
  std::uint16_t street = 0;                // 0 to 8191
  std::uint16_t house = 0;                 // 0 to 1023
  std::uint8_t letter = 0;                 // 0 none, 1 to 7 the letters А to Ж
  std::uint8_t building = 0;               // 0 to 63
  std::uint16_t apartment = 0;             // 0 to 4095
  std::uint32_t phone = 0;                 // 0 to 1,048,575
};

// Encodes a run of apartment records of one file. It keeps the surname the reader will remember
// and chooses the shortest control value: 0 for a repeated surname, 31 for the remembered surname
// followed by "А", else the surname's own bytes. The two formats remember differently after 31
// (format 2 keeps the masculine form, format 6 takes the feminine one), and so does the encoder.
class ApartmentEncoder {
 public:
  explicit ApartmentEncoder(std::uint8_t format);  // kFormatApartments or kFormatApartmentsWin

  void Append(const ApartmentRecord& record, std::string& out);
  // A new file: nothing remembered, so the next record carries its surname.
  void Reset() { remembered_.clear(); }

 private:
  std::uint8_t format_;
  std::string remembered_;  // Windows-1251
};

// --- organizations (format 3) ---

// Types in fields 0-1, key words in 2-7; each at most 7 characters.
using OrganizationWords = std::array<std::string_view, 8>;

struct OrganizationRecord {
  std::string_view name;  // at most 127 characters of the packed alphabet
  std::uint16_t street = 0;
  std::uint16_t house = 0;
  std::uint8_t letter = 0;
  std::uint8_t building = 0;
  std::uint16_t apartment = 0;
  OrganizationWords words{};
};

struct OrganizationLine {
  std::string_view text;  // at most 127 characters of the packed alphabet
  std::uint32_t phone = 0;
};

void AppendOrganization(const OrganizationRecord& record, std::string& out);
void AppendOrganizationLine(const OrganizationLine& line, std::string& out);

// Whether every character of text has a six-bit code.
bool IsPackable(std::string_view text);
// Appends the packed form of text (PackedLength(size) bytes); the inverse of DecodePackedText.
// A blank takes code 0. At most 255 characters.
void PackText(std::string_view text, std::string& out);

// --- pagers (format 4) ---

struct PagerRecord {
  std::string_view name;           // 1 to 63 bytes
  std::string_view street;         // 0 to 63 bytes, free text
  std::uint8_t operator_code = 0;  // 0 to 15
  std::uint32_t phone = 0;         // 0 to 1,048,575
};

// Writes name control 0 when the name repeats the remembered one.
class PagerEncoder {
 public:
  void Append(const PagerRecord& record, std::string& out);
  void Reset() { remembered_.clear(); }

 private:
  std::string remembered_;
};

// --- notebooks (formats 1 and 5) ---

// The seven texts in the record's own order: subscriber, telephone, street, house, apartment,
// birthday, remark. Each at most 255 bytes.
using NotebookRecord = std::array<std::string_view, 7>;

constexpr int kFixedNotebookRecordSize = 128;

// 128 bytes: the fields, then zeros. The texts together may hold at most 121 bytes.
void AppendNotebookFixed(const NotebookRecord& record, std::string& out);
// The fields back to back.
void AppendNotebookPacked(const NotebookRecord& record, std::string& out);

// --- the Street file ---

// One street name as a line of the Street file: CP866, then CR LF.
void AppendStreetLine(std::string_view name, std::string& out);

// --- files ---

struct HeaderFields {
  std::string_view title;  // Windows-1251
  std::uint8_t format = 0;
  std::string_view city_code;  // "(8312)" or empty
  std::string_view city_name;
};

// A database file written in large blocks: the header (through WriteHeader), then whatever the
// encoders append to buffer(). Call MaybeFlush() after records and Close() at the end; a failed
// or short write raises IoError.
class DatabaseFileWriter {
 public:
  static constexpr std::size_t kFlushSize = 1u << 20;

  DatabaseFileWriter(const std::string& path, const HeaderFields& header);
  std::string& buffer() { return buffer_; }
  void MaybeFlush() {
    if (buffer_.size() >= kFlushSize) Flush();
  }
  void Flush();
  void Close();
  std::int64_t bytes_written() const { return written_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  File file_;
  std::string buffer_;
  std::int64_t written_ = 0;
};

// Writes bytes as the whole content of path (created or emptied).
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace abonix::city
