/*
 * Turns records into the byte layouts of the six database formats: fixed-width fields written
 * least significant byte first by the Put helpers, and texts written as raw Windows-1251, mapped
 * byte by byte through WinToDosChar, or packed at six bits a character. The apartment and pager
 * encoders remember the last surname or name they wrote, so a repeat goes out as a control value
 * instead of its bytes. Reset clears that memory between files. In the apartment and pager paths
 * every limit is checked with Require before the first byte is appended. DatabaseFileWriter
 * creates the file, has the header written, then appends buffered record bytes after it.
 */
#include "mkcity/city_encoders.h"

#include <stdexcept>

#include "text/packed_text.h"
#include "text/primitives.h"
#include "text/text255.h"

namespace abonix::city {

namespace {

// The largest 20-bit value, 1,048,575. A telephone's low 4 bits go in one field and its upper 16
// bits in a 16-bit word.
constexpr std::uint32_t kMaxPhone = (1u << 20) - 1;
constexpr char kLetterA = static_cast<char>(0xC0);  // Windows-1251 "А"

void Require(bool condition, const char* what) {
  if (!condition) throw std::invalid_argument(what);
}

// Put8, Put16 and Put32 write the least significant byte first. Put32 is two Put16 calls, low half
// first.
void Put8(std::string& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xFF));
}

void Put16(std::string& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Each Windows-1251 byte becomes one byte through WinToDosChar, so the length does not change.
void PutDos(std::string& out, std::string_view win) {
  for (char c : win) out.push_back(static_cast<char>(WinToDosChar(static_cast<std::uint8_t>(c))));
}

// The address words shared by the apartment and organization records.
struct AddressWords {
  std::uint16_t street_word, house_word;
};

// Packs street (13 bits) over letter (3 bits), and house (10 bits) over building (6 bits), each
// pair filling exactly 16 bits. Street 100 with letter 2 gives 100 << 3 | 2 = 802. House 15 with
// building 1 gives 15 << 6 | 1 = 961.
AddressWords EncodeAddress(std::uint16_t street, std::uint16_t house, std::uint8_t letter,
                           std::uint8_t building) {
  Require(street <= 8191, "street number above 8191");
  Require(house <= 1023, "house number above 1023");
  Require(letter <= 7, "house letter above 7");
  Require(building <= 63, "building above 63");
  return {static_cast<std::uint16_t>(street << 3 | letter),
          static_cast<std::uint16_t>(house << 6 | building)};
}

// Code of each Windows-1251 byte in the packed alphabet, -1 when it has none. Where several codes
// give the same character (the blank), the lowest is taken.
const std::array<std::int8_t, 256>& PackedCodes() {
  static const std::array<std::int8_t, 256> codes = [] {
    std::array<std::int8_t, 256> c;
    c.fill(-1);
    // Walking down from 63 lets a lower code overwrite a higher one that maps to the same byte.
    for (int code = 63; code >= 0; --code)
      c[PackedCharTable[static_cast<std::size_t>(code)]] = static_cast<std::int8_t>(code);
    return c;
  }();
  return codes;
}

// An empty view may carry no pointer at all; Text255 is given none then.
Text255 TextOf(std::string_view bytes) {
  Text255 text;
  if (!bytes.empty()) text.Assign(bytes);
  return text;
}

}  // namespace

// --- apartments ---

ApartmentEncoder::ApartmentEncoder(std::uint8_t format) : format_(format) {
  Require(format == kFormatApartments || format == kFormatApartmentsWin,
          "apartment format must be 2 or 6");
}

void ApartmentEncoder::Append(const ApartmentRecord& r, std::string& out) {
  const AddressWords address = EncodeAddress(r.street, r.house, r.letter, r.building);
  Require(r.apartment <= 4095, "apartment above 4095");
  Require(r.phone <= kMaxPhone, "telephone number above 20 bits");
  Require(!r.surname.empty(), "empty surname");

  std::uint8_t control;
  // A repeat writes no text. The surname must be non-empty, so after Reset the first record never
  // takes this branch.
  if (r.surname == remembered_) {
    control = 0;
  } else if (!remembered_.empty() && r.surname.size() == remembered_.size() + 1 &&
             r.surname.back() == kLetterA && r.surname.starts_with(remembered_)) {
    // 31 needs something remembered and a surname that is exactly it plus a final "А": with ИВАНОВ
    // remembered, ИВАНОВА qualifies. In format 2 ИВАНОВ stays remembered, so a following ИВАНОВ
    // still gets 0 and another ИВАНОВА gets 31 again.
    control = 31;
    // Format 6 remembers the feminine form; format 2 keeps the masculine one.
    if (format_ == kFormatApartmentsWin) remembered_.assign(r.surname);
  } else {
    // Only this branch carries the surname's bytes, so only it is limited to 30. The 31 path
    // allows a 31-byte feminine form.
    Require(r.surname.size() <= 30, "surname longer than 30 bytes");
    control = static_cast<std::uint8_t>(r.surname.size());
    remembered_.assign(r.surname);
  }
  // The apartment's 12 bits share a word with the phone's low 4 bits, and the phone's other 16
  // bits form their own word. Phone 1,048,575 gives low nibble 15 and phone word 65535.
  const std::uint16_t apartment_word =
      static_cast<std::uint16_t>(r.apartment << 4 | (r.phone & 15));
  const std::uint16_t phone_word = static_cast<std::uint16_t>(r.phone >> 4);
  // Text goes out only with a length control; controls 0 and 31 carry none.
  const std::string_view carried = control >= 1 && control <= 30 ? r.surname : std::string_view();

  // Format 2 leads with the control and converts initials and surname with PutDos. Format 6 leads
  // with the phone, keeps both texts in Windows-1251 and puts the initials after the surname.
  if (format_ == kFormatApartments) {
    Put8(out, control);
    Put16(out, address.street_word);
    Put16(out, address.house_word);
    Put16(out, apartment_word);
    Put16(out, phone_word);
    PutDos(out, std::string_view(r.initials.data(), 2));
    PutDos(out, carried);
  } else {
    Put16(out, phone_word);
    Put16(out, apartment_word);
    Put16(out, address.street_word);
    Put16(out, address.house_word);
    Put8(out, control);
    out.append(carried);
    out.append(r.initials.data(), 2);
  }
}

// --- organizations ---

bool IsPackable(std::string_view text) {
  const auto& codes = PackedCodes();
  for (char c : text)
    if (codes[static_cast<std::uint8_t>(c)] < 0) return false;
  return true;
}

void PackText(std::string_view text, std::string& out) {
  Require(text.size() <= 255, "packed text longer than 255 characters");
  const auto& codes = PackedCodes();
  // The lookup throws for a character without a code, whether or not IsPackable was asked first.
  auto code = [&](std::size_t i) {
    const std::int8_t c = codes[static_cast<std::uint8_t>(text[i])];
    Require(c >= 0, "character without a six-bit code");
    return static_cast<unsigned>(c);
  };
  // Every four characters share three bytes. Each byte holds one code in bits 0-5 and two bits of
  // the fourth code in bits 6-7, lowest bits first. Codes 1, 2, 3, 54 give 1+64*2=129, 2+64*1=66
  // and 3+64*3=195.
  const std::size_t groups = text.size() / 4;
  for (std::size_t g = 0; g < groups; ++g) {
    const unsigned c0 = code(4 * g), c1 = code(4 * g + 1), c2 = code(4 * g + 2),
                   c3 = code(4 * g + 3);
    Put8(out, c0 + 64 * (c3 % 4));
    Put8(out, c1 + 64 * ((c3 / 4) % 4));
    Put8(out, c2 + 64 * (c3 / 16));
  }
  // A tail of one to three characters takes one byte each. Five characters take 3 + 1 = 4 bytes,
  // and an empty text takes none.
  for (std::size_t i = groups * 4; i < text.size(); ++i) Put8(out, code(i));
}

void AppendOrganization(const OrganizationRecord& r, std::string& out) {
  const AddressWords address = EncodeAddress(r.street, r.house, r.letter, r.building);
  Require(r.apartment <= 4095, "apartment above 4095");
  Require(r.name.size() <= 127, "organization name longer than 127 characters");
  // Each of the eight word lengths takes 3 bits, from field 0 in bits 29-31 down to field 7 in
  // bits 8-10. Empty fields count as 0.
  std::uint32_t descriptor = 0;
  std::size_t words_size = 0;
  for (std::size_t f = 0; f < r.words.size(); ++f) {
    Require(r.words[f].size() <= 7, "type or key word longer than 7 characters");
    descriptor |= static_cast<std::uint32_t>(r.words[f].size()) << (29 - 3 * f);
    words_size += r.words[f].size();
  }
  descriptor |= static_cast<std::uint32_t>(words_size);  // at most 56: fits bits 0-6

  // A length under 128 keeps the top bit clear, and AppendOrganizationLine sets that bit, so the
  // first byte tells a record from a line.
  Put8(out, static_cast<unsigned>(r.name.size()));
  Put16(out, address.street_word);
  Put16(out, address.house_word);
  // This apartment word has no telephone part: its low four bits are zero.
  Put16(out, static_cast<unsigned>(r.apartment) << 4);
  PackText(r.name, out);
  Put32(out, descriptor);
  // The words go out as one packed text of at most 56 characters. Only the lengths in the
  // descriptor tell where one word ends.
  std::string words;
  for (std::string_view w : r.words) words.append(w);
  PackText(words, out);
}

void AppendOrganizationLine(const OrganizationLine& line, std::string& out) {
  Require(line.text.size() <= 127, "line text longer than 127 characters");
  Require(line.phone <= kMaxPhone, "telephone number above 20 bits");
  Put8(out, 0x80 | static_cast<unsigned>(line.text.size()));
  Put8(out, line.phone & 15);
  Put16(out, line.phone >> 4);
  PackText(line.text, out);
}

// --- pagers ---

void PagerEncoder::Append(const PagerRecord& r, std::string& out) {
  Require(!r.name.empty() && r.name.size() <= 63, "pager name must be 1 to 63 bytes");
  Require(r.street.size() <= 63, "pager street longer than 63 bytes");
  Require(r.operator_code <= 15, "operator code above 15");
  Require(r.phone <= kMaxPhone, "telephone number above 20 bits");
  // The comparison runs before remembered_ changes. After Reset remembered_ is empty and the name
  // is not, so the first record always carries its name.
  const bool repeat = r.name == remembered_;
  Put8(out, repeat ? 0 : static_cast<unsigned>(r.name.size()));
  Put8(out, static_cast<unsigned>(r.street.size()));
  // The phone's low nibble and the operator code share one byte.
  Put8(out, (r.phone & 15) | static_cast<unsigned>(r.operator_code) << 4);
  Put16(out, r.phone >> 4);
  if (!repeat) {
    // Name and street are written as given, in Windows-1251, without PutDos.
    out.append(r.name);
    remembered_.assign(r.name);
  }
  out.append(r.street);
}

// --- notebooks ---

void AppendNotebookPacked(const NotebookRecord& record, std::string& out) {
  // Each of the seven fields is a length byte followed by its bytes.
  for (std::string_view field : record) {
    Require(field.size() <= 255, "notebook text longer than 255 bytes");
    Put8(out, static_cast<unsigned>(field.size()));
    out.append(field);
  }
}

void AppendNotebookFixed(const NotebookRecord& record, std::string& out) {
  std::size_t size = 0;
  // Each field costs a length byte, so seven fields plus at most 121 text bytes fill 128.
  for (std::string_view field : record) size += 1 + field.size();
  Require(size <= kFixedNotebookRecordSize, "fixed notebook record texts exceed 121 bytes");
  AppendNotebookPacked(record, out);
  // Zeros pad the record to exactly 128 bytes: 100 text bytes take 107 and get 21 zeros.
  out.append(kFixedNotebookRecordSize - size, '\0');
}

// --- Street ---

void AppendStreetLine(std::string_view name, std::string& out) {
  PutDos(out, name);
  out.append("\r\n");
}

// --- files ---

DatabaseFileWriter::DatabaseFileWriter(const std::string& path, const HeaderFields& header)
    : path_(path) {
  // Creating and closing the file first makes it exist and be empty before WriteHeader is given
  // its path.
  File::CreateTruncate(path).Close();
  THeader buffer{};
  WriteHeader(buffer, path, TextOf(header.title), header.format, TextOf(header.city_code),
              TextOf(header.city_name));
  file_ = File::OpenReadWrite(path);
  // Records start after the header. written_ counts the header too, so bytes_written is the file's
  // size.
  file_.Seek(kHeaderSize);
  written_ = kHeaderSize;
  // Reserving beyond the flush threshold leaves room for what is appended between MaybeFlush
  // calls.
  buffer_.reserve(kFlushSize + 4096);
}

void DatabaseFileWriter::Flush() {
  if (buffer_.empty()) return;
  file_.Write(buffer_.data(), buffer_.size());
  // written_ grows and the buffer is emptied only after Write returns.
  written_ += static_cast<std::int64_t>(buffer_.size());
  buffer_.clear();
}

void DatabaseFileWriter::Close() {
  // Nothing else writes what remains in the buffer, so a writer dropped without Close loses its
  // last records.
  Flush();
  file_.Close();
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  File file = File::CreateTruncate(path);
  file.Write(bytes.data(), bytes.size());
  file.Close();
}

}  // namespace abonix::city
