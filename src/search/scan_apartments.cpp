// The apartment directory scanners: format 2 (texts in CP866) and format 6 (texts in
// Windows-1251, fields in another order). Records are 11 bytes plus the surname characters they
// carry; a surname that repeats is not stored again.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/street_table.h"
#include "search/apartment_records.h"
#include "search/block_loop.h"
#include "search/search_engine.h"
#include "search/side_index.h"
#include "search/side_indexes.h"
#include "text/io_error.h"
#include "text/primitives.h"
#include "text/text255.h"

namespace abonix {

namespace {

// The address and telephone words, the same in both formats apart from their places.
inline void DecodeWords(TAbonent& abonent, TStreetTable& streets, std::uint32_t street_word,
                        std::uint32_t house_word, std::uint32_t apartment_word,
                        std::uint32_t phone_word) {
  streets.Current = static_cast<std::uint16_t>(street_word >> 3);
  abonent.Letter = static_cast<std::uint8_t>(street_word & 7);
  abonent.House = static_cast<std::uint16_t>(house_word >> 6);
  abonent.Building = static_cast<std::uint8_t>(house_word & 63);
  abonent.Apartment = static_cast<std::uint16_t>(apartment_word >> 4);
  abonent.PhoneNumber = static_cast<std::int32_t>(phone_word * 16 + (apartment_word & 15));
}

// The name is built in place: while a scanner runs nothing else writes CurAbonent.Name, so its
// first bytes hold the remembered surname from the record that carried it on, and a record that
// repeats the surname writes only what follows it. Bytes are written one at a time, so that the
// matching that reads them next never waits for a wider store.

// Name := its first surname_length bytes, then " X.Y." from the initials when with_initials.
// Whatever does not fit in 255 bytes is cut.
inline void EndName(Text255& name, std::size_t surname_length, std::uint8_t first,
                    std::uint8_t second, bool with_initials) {
  std::uint8_t* raw = name.raw_buffer();
  std::size_t n = surname_length;
  if (with_initials) {
    if (n + 5 <= Text255::kCapacity) {
      raw[1 + n] = ' ';
      raw[2 + n] = first;
      raw[3 + n] = '.';
      raw[4 + n] = second;
      raw[5 + n] = '.';
      n += 5;
    } else {
      const std::uint8_t tail[5] = {' ', first, '.', second, '.'};
      for (std::size_t i = 0; n < Text255::kCapacity; ++i) raw[1 + n++] = tail[i];
    }
  }
  raw[0] = static_cast<std::uint8_t>(n);
}

}  // namespace

// The end of a record step of both formats: the telephone text is made before the test only when
// a telephone condition needs it, and always for a row.
inline void SearchEngine::MatchAndShow(bool phone_tested) {
  TAbonent& a = CurAbonent;
  if (phone_tested) PutDecimal(a.Phone, static_cast<std::uint32_t>(a.PhoneNumber), 6);
  if (MatchAbonent()) {
    if (!phone_tested) PutDecimal(a.Phone, static_cast<std::uint32_t>(a.PhoneNumber), 6);
    OutToStringGridAll();
  }
}

// The remembered surname starts empty in every file, so that what a file gives does not depend
// on the database searched before it: a leading control value 0 gives an empty surname, a
// leading 31 the letter "А" alone. Control values with no meaning (32-127) carry no surname
// bytes and give the remembered surname, as value 0 does.
void SearchEngine::RunFindComp(const std::string& path) {
  // CP866 to Windows-1251, one lookup per byte. The surname is converted when it is carried and
  // kept converted, which gives the same bytes as converting the whole name each time.
  std::array<std::uint8_t, 256> dos_to_win;
  for (int c = 0; c < 256; ++c) dos_to_win[c] = DosToWinChar(static_cast<std::uint8_t>(c));
  std::size_t remembered = 0;  // length of the remembered surname at the start of Name
  std::uint8_t* const name = CurAbonent.Name.raw_buffer() + 1;

  CurAbonent.Birthday.clear();
  CurAbonent.Remark.clear();
  const bool phone_tested = Cond.PhoneCond.Active;

  RunBlockLoop<kApartmentMargin>(*this, path, [&](const std::uint8_t* r, std::int32_t avail) {
    if (avail < kApartmentFixedBytes) return std::int32_t{0};
    const std::uint32_t control = r[0] & 0x7F;
    const std::int32_t carried = CarriedSurname(control);
    const std::int32_t size = kApartmentFixedBytes + carried;
    if (avail < size) return std::int32_t{0};

    ++DbRecordCount;
    DecodeWords(CurAbonent, StreetTable, Word16(r + 1), Word16(r + 3), Word16(r + 5),
                Word16(r + 7));
    std::size_t surname_length = remembered;
    if (carried > 0) {
      for (std::int32_t i = 0; i < carried; ++i) name[i] = dos_to_win[r[11 + i]];
      remembered = surname_length = static_cast<std::size_t>(carried);
    } else if (control == 31) {
      // The feminine form, for this record only: the remembered surname stays as it was.
      name[remembered] = dos_to_win[kFeminineEnding866];
      surname_length = remembered + 1;
    }
    EndName(CurAbonent.Name, surname_length, dos_to_win[r[9]], dos_to_win[r[10]],
            r[9] != ' ' || r[10] != ' ');

    MatchAndShow(phone_tested);
    return size;
  });
}

// As in format 2, the remembered surname starts empty in every file, and control values with no
// meaning (32-255) carry no surname bytes and give the remembered surname, as value 0 does.
void SearchEngine::RunFindComp_(const std::string& path) {
  // Value 31 appends to the remembered surname, so it may grow to a whole text.
  std::size_t remembered = 0;  // length of the remembered surname at the start of Name
  std::uint8_t* const name = CurAbonent.Name.raw_buffer() + 1;

  CurAbonent.Birthday.clear();
  CurAbonent.Remark.clear();
  const bool phone_tested = Cond.PhoneCond.Active;

  RunBlockLoop<kApartmentMargin>(*this, path, [&](const std::uint8_t* r, std::int32_t avail) {
    if (avail < kApartmentFixedBytes) return std::int32_t{0};
    const std::uint32_t control = r[8];
    const std::int32_t carried = CarriedSurname(control);
    const std::int32_t size = kApartmentFixedBytes + carried;
    if (avail < size) return std::int32_t{0};

    ++DbRecordCount;
    DecodeWords(CurAbonent, StreetTable, Word16(r + 4), Word16(r + 6), Word16(r + 2),
                Word16(r + 0));
    if (carried > 0) {
      for (std::int32_t i = 0; i < carried; ++i) name[i] = r[9 + i];
      remembered = static_cast<std::size_t>(carried);
    } else if (control == 31 && remembered < Text255::kCapacity) {
      name[remembered++] = kFeminineEnding1251;
    }
    EndName(CurAbonent.Name, remembered, r[9 + carried], r[10 + carried], true);

    MatchAndShow(phone_tested);
    return size;
  });
}

namespace {

// A run costs about as much as scanning this many records: a step of the merge and, far from the
// run before, a read of its own.
constexpr std::uint64_t kRunCost = 64;
// Runs closer than this to the run before are read with it, the bytes between them skipped.
constexpr std::uint64_t kReadThrough = 8192;

// Whether the condition says how a name begins, so that an index of surnames can narrow it.
bool NarrowsNames(const TTextCondition& c) {
  switch (c.Mode) {
    case kModePrefix:
    case kModeEqual:
    case kModeGreaterEq:
    case kModeLessEq:
    case kModeRange:
      return c.Active;
    case kModeMask:
      return c.Active && !c.Value.empty() && c.Value[0] != '?';
    default:
      return false;
  }
}

}  // namespace

bool SearchEngine::RunIndexed(std::uint8_t format, const std::string& path) {
  if (Indexes == nullptr) return false;
  if (!NarrowsNames(Cond.SurnameCond) && !NarrowsNames(Cond.Surname2Cond)) return false;
  File file;
  DatabaseIdentity identity;
  try {
    file = File::OpenRead(path);
    identity = IdentityOf(file);
  } catch (const IoError&) {
    return false;  // the scan reports it
  }
  if (identity.format != format) return false;
  const std::shared_ptr<const SideIndex> index = Indexes->Find(path, identity);
  if (!index) return false;
  // The name condition that leaves the fewest records; the other conditions are tested on them.
  std::optional<SideIndex::Selection> selection;
  for (const TTextCondition* c : {&Cond.SurnameCond, &Cond.Surname2Cond}) {
    if (!NarrowsNames(*c)) continue;
    std::optional<SideIndex::Selection> s = index->Select(*c);
    if (s && (!selection || s->records < selection->records)) selection = std::move(s);
  }
  // A selection of most of the file reads faster as a scan.
  if (!selection || (selection->records + selection->runs * kRunCost) * 2 > index->record_count())
    return false;

  const bool win = format == kFormatApartmentsWin;
  std::array<std::uint8_t, 256> dos_to_win;
  for (int c = 0; c < 256; ++c)
    dos_to_win[static_cast<std::size_t>(c)] =
        win ? static_cast<std::uint8_t>(c) : DosToWinChar(static_cast<std::uint8_t>(c));
  StreetTable.SetFreeStreet(Text255());
  CurAbonent.Birthday.clear();
  CurAbonent.Remark.clear();
  ProgressDone += kDatabaseHeaderSize;
  const bool phone_tested = Cond.PhoneCond.Active;
  std::uint8_t* const buffer = Buffer.data();
  std::uint8_t* const name = CurAbonent.Name.raw_buffer() + 1;

  SideIndex::Merge merge(*index, *selection);
  std::vector<std::pair<IndexRun, std::uint32_t>> batch;
  IndexRun run;
  std::uint32_t key = 0;
  bool more = merge.Next(run, key);
  std::uint32_t name_key = UINT32_MAX;
  std::size_t surname_length = 0;
  std::uint64_t records_done = 0, bytes_done = 0;  // up to the last record read
  while (more && !StopSearch) {
    // One read for this run and the runs close behind it, within a block.
    const std::uint64_t start = run.offset;
    std::uint64_t end = start + run.bytes;
    batch.clear();
    batch.emplace_back(run, key);
    while ((more = merge.Next(run, key)) && run.offset >= end && run.offset - end <= kReadThrough &&
           run.offset + run.bytes - start <= static_cast<std::uint64_t>(BlockBuffer::kBlockSize)) {
      batch.emplace_back(run, key);
      end = run.offset + run.bytes;
    }
    file.Seek(static_cast<std::int64_t>(start));
    const std::size_t got = file.Read(buffer, static_cast<std::size_t>(std::min<std::uint64_t>(
                                                  end - start, BlockBuffer::kBlockSize)));

    for (const auto& [r, k] : batch) {
      if (k != name_key) {
        const std::string_view surname = index->Surname(k);
        surname_length = std::min(surname.size(), Text255::kCapacity);
        std::memcpy(name, surname.data(), surname_length);
        name_key = k;
      }
      std::size_t at = static_cast<std::size_t>(r.offset - start);
      const std::size_t stop = std::min<std::size_t>(at + r.bytes, got);
      std::uint64_t ordinal = r.first_record;
      while (at < stop && !StopSearch) {
        const std::uint8_t* p = buffer + at;
        if (stop - at < static_cast<std::size_t>(kApartmentFixedBytes)) break;
        const std::int32_t carried = CarriedSurname(ApartmentControl(win, p));
        const std::size_t size = static_cast<std::size_t>(kApartmentFixedBytes + carried);
        if (stop - at < size) break;
        if (win) {
          DecodeWords(CurAbonent, StreetTable, Word16(p + 4), Word16(p + 6), Word16(p + 2),
                      Word16(p + 0));
          EndName(CurAbonent.Name, surname_length, p[9 + carried], p[10 + carried], true);
        } else {
          DecodeWords(CurAbonent, StreetTable, Word16(p + 1), Word16(p + 3), Word16(p + 5),
                      Word16(p + 7));
          EndName(CurAbonent.Name, surname_length, dos_to_win[p[9]], dos_to_win[p[10]],
                  p[9] != ' ' || p[10] != ' ');
        }
        MatchAndShow(phone_tested);
        at += size;
        records_done = ++ordinal;
        bytes_done = start + at;
      }
      if (StopSearch) break;
    }
  }

  // The figures a scan gives: every record counted and every byte read, or those up to the
  // record the search stopped after.
  const std::uint64_t data_bytes =
      identity.size > static_cast<std::uint64_t>(kDatabaseHeaderSize)
          ? identity.size - static_cast<std::uint64_t>(kDatabaseHeaderSize)
          : 0;
  if (StopSearch && records_done > 0) {
    DbRecordCount += static_cast<std::int64_t>(records_done);
    ProgressDone += static_cast<std::int64_t>(bytes_done) - kDatabaseHeaderSize;
  } else {
    DbRecordCount += static_cast<std::int64_t>(index->record_count());
    ProgressDone += static_cast<std::int64_t>(data_bytes);
  }
  if (ProgressTotal > 0) {
    const std::int64_t percent = ProgressDone * 100 / ProgressTotal;
    Sink.ShowProgress(static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100)));
  }
  file.Close();
  ++IndexedReads;
  FindUpDate(true);
  return true;
}

}  // namespace abonix
