// The notebook scanner: formats 1 (fixed 128-byte records) and 5 (packed records). A record is
// seven length-prefixed texts: subscriber, telephone, street, house, apartment, birthday, remark.

#include <cstdint>
#include <string>

#include "catalogue/database_header.h"
#include "catalogue/street_table.h"
#include "search/block_loop.h"
#include "search/search_engine.h"
#include "text/primitives.h"
#include "text/text255.h"

namespace abonix {

namespace {

constexpr std::int32_t kFixedRecordSize = 128;
constexpr int kNotebookFields = 7;

// Reads the field at offset of the record into out and moves offset past it. Only the bytes
// before limit belong to the record: a field whose length byte lies beyond it is empty, and one
// whose text runs past it gives the bytes up to it.
inline void ReadField(const std::uint8_t* record, std::int32_t& offset, std::int32_t limit,
                      Text255& out) {
  if (offset >= limit) {
    out.clear();
    offset += 1;
    return;
  }
  const std::int32_t length = record[offset];
  const std::int32_t inside = std::min(length, limit - offset - 1);
  out.assign(record + offset + 1, static_cast<std::size_t>(inside));
  offset += 1 + length;
}

// Bytes of the packed record at record when all its seven fields lie within avail, else 0.
inline std::int32_t PackedRecordSize(const std::uint8_t* record, std::int32_t avail) {
  std::int32_t offset = 0;
  for (int field = 0; field < kNotebookFields; ++field) {
    if (offset >= avail) return 0;
    offset += 1 + record[offset];
  }
  return offset <= avail ? offset : 0;
}

}  // namespace

void SearchEngine::RunFindMy(const std::string& path, bool output_all, NotebookKind kind) {
  const bool fixed = kind == kNotebookFixed;
  Text255 phone_code;
  Text255 street;
  Text255 house;
  Text255 apartment;

  RunBlockLoop<kNotebookMargin>(*this, path, [&](const std::uint8_t* record, std::int32_t avail) {
    // A fixed record is whole when all its 128 bytes are there, a packed one when every byte of
    // its seven fields is.
    std::int32_t size;
    if (fixed) {
      if (avail < kFixedRecordSize) return std::int32_t{0};
      size = kFixedRecordSize;
    } else {
      size = PackedRecordSize(record, avail);
      if (size == 0) return std::int32_t{0};
    }

    phone_code.clear();
    ++DbRecordCount;
    if (output_all) SectionRecordBytes += size;

    std::int32_t offset = 0;
    ReadField(record, offset, size, CurAbonent.Name);
    ReadField(record, offset, size, CurAbonent.Phone);
    // A city code in brackets in front of the number is put aside while the number is matched.
    const std::size_t bracket = CurAbonent.Phone.view().find(')');
    if (bracket != std::string_view::npos) {
      phone_code.assign(CurAbonent.Phone.data(), bracket + 1);
      phone_code.push_back(' ');
      CurAbonent.Phone.erase(0, bracket + 1);
      TrimBlanks(CurAbonent.Phone);
    }
    ReadField(record, offset, size, street);
    StreetTable.SetFreeStreet(street);
    ReadField(record, offset, size, house);
    const HouseNumber parsed = ParseStoredHouse(house);
    CurAbonent.House = parsed.house;
    CurAbonent.Letter = parsed.letter;
    CurAbonent.Building = parsed.building;
    ReadField(record, offset, size, apartment);
    CurAbonent.Apartment = static_cast<std::uint16_t>(ReadNumber(apartment.view()).value);
    ReadField(record, offset, size, CurAbonent.Birthday);
    ReadField(record, offset, size, CurAbonent.Remark);

    const bool matched = MatchAbonent();
    if (output_all || matched) {
      if (!phone_code.empty()) {
        phone_code.append(CurAbonent.Phone.view());
        CurAbonent.Phone = phone_code;
      }
      const std::int32_t before = FoundCount;
      OutToStringGridAll();
      // A section being opened keeps every record's bytes beside its row.
      if (output_all && FoundCount > before && Sink->WantsRows())
        Sink->SetStoredRecord(
            FoundCount,
            std::string_view(reinterpret_cast<const char*>(record), static_cast<std::size_t>(size)),
            fixed ? kFormatNotebook : kFormatNotebookPacked);
    }
    return size;
  });
}

}  // namespace abonix
