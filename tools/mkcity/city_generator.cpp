/*
 * Builds a whole sample city from a seed: street names and surname forms are planned first, then
 * each database is generated straight into its DatabaseFileWriter through the encoders. Weighted
 * choices come from cumulative weight tables. PickCumulative draws one item, and ShareOf splits a
 * fixed record count exactly across the items, so apartment and pager files come out in surname
 * order with exactly the requested counts. Each part draws from its own SplitMix64 stream, seeded
 * with the seed and a tag, so one seed gives the same streets and names whatever the record counts
 * are. WriteCity checks the options, writes the Street file and returns a report of each database.
 */
#include "mkcity/city_generator.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "catalogue/database_header.h"
#include "mkcity/city_encoders.h"
#include "mkcity/city_random.h"
#include "mkcity/city_vocabulary.h"
#include "text/decimal.h"
#include "text/io_error.h"
#include "text/primitives.h"

namespace abonix::city {

namespace {

// Each part of the city draws from its own stream, so that the size of one part does not change
// the others.
enum StreamTag : std::uint64_t {
  // Each value seeds one SplitMix64 together with the user's seed in WriteCity.
  kTagStreets = 1,
  kTagSurnames,
  kTagFlats,
  kTagFlatsWin,
  kTagFirms,
  kTagPagers,
  kTagNotebook,
  kTagNotebookPacked,
};

// WriteCity checks each of the four large record counts against this limit.
constexpr std::int64_t kMaxRecords = 50'000'000;

template <class T>
void Shuffle(std::vector<T>& items, SplitMix64& rng) {
  // Each step swaps item i-1 with the item at rng.Below(i), working from the back. Zero or one
  // item is left as it is.
  for (std::size_t i = items.size(); i > 1; --i)
    std::swap(items[i - 1], items[rng.Below(static_cast<std::uint32_t>(i))]);
}

// Weights falling off with a random rank: a few items are common, most are rare.
std::vector<std::uint64_t> RankedCumulativeWeights(std::size_t n, std::uint32_t flatness,
                                                   SplitMix64& rng) {
  std::vector<std::uint32_t> rank(n);
  for (std::size_t i = 0; i < n; ++i) rank[i] = static_cast<std::uint32_t>(i);
  Shuffle(rank, rng);
  std::vector<std::uint64_t> cumulative(n);
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // The weight is 1,000,000 / (rank + flatness). With flatness 6, rank 0 gets 166,666, rank 1
    // gets 142,857 and rank 94 gets 10,000. A higher flatness evens the weights out. The ranks are
    // shuffled, so which items are common depends on the stream.
    sum += 1'000'000 / (rank[i] + flatness);
    cumulative[i] = sum;
  }
  return cumulative;
}

std::size_t PickCumulative(const std::vector<std::uint64_t>& cumulative, SplitMix64& rng) {
  // r lies in [0, total), and upper_bound finds the first sum above r. With sums 5, 8, 12, r 4
  // picks item 0, r 5 picks item 1 and r 11 picks item 2.
  const std::uint64_t r = rng.Next() % cumulative.back();
  return static_cast<std::size_t>(std::upper_bound(cumulative.begin(), cumulative.end(), r) -
                                  cumulative.begin());
}

// How many of n records fall to item i: the exact split of n by the cumulative weights, so that
// the counts add up to n.
std::int64_t ShareOf(const std::vector<std::uint64_t>& cumulative, std::size_t i, std::int64_t n) {
  // upto(k) is the floor of n times the weight of items 0..k over the total. Consecutive
  // differences add up to upto(last) = n. With n 10 and sums 1, 2, 3, upto gives 3, 6, 10, so the
  // shares are 3, 3, 4.
  const auto upto = [&](std::size_t k) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(n) * cumulative[k] /
                                     cumulative.back());
  };
  return upto(i) - (i == 0 ? 0 : upto(i - 1));
}

void AppendNumber(std::string& out, std::uint32_t value, std::size_t min_digits = 1) {
  assert(min_digits <= kMaxDecimalDigits);
  char digits[kMaxDecimalDigits];
  // WriteDecimal writes into the local array and returns the digit count. min_digits is passed on,
  // as for a birthday's day and month.
  out.append(digits, WriteDecimal(digits, value, min_digits));
}

// create_directories, its failure raised as IoError with the system's text, as the header says.
void CreateFolders(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) throw IoError(path, ec.value());
}

// --- streets ---

struct StreetPlan {
  std::vector<std::string> names;  // street number i + 1
  // The street weights by index, from RankedCumulativeWeights with flatness 6.
  std::vector<std::uint64_t> cumulative;
  std::vector<std::uint8_t> exchange;  // first two digits of the street's telephones

  // Street numbers are 1-based, as the encoders and names store them: index 0 is street 1.
  std::uint16_t Pick(SplitMix64& rng) const {
    return static_cast<std::uint16_t>(PickCumulative(cumulative, rng) + 1);
  }
};

StreetPlan MakeStreets(const CityVocabulary& v, int count, SplitMix64& rng) {
  // Every name as a street ("ул.") first, so the main streets are always there; then the squares,
  // lanes and the rest in random order; micro-districts when even those run out.
  const std::string blank = " ";
  const std::string numbered_suffix = ToCp1251("-я ");
  std::vector<std::string> names, rest;
  // These come first, in vocabulary order. The resize below cuts from the end, so it keeps them
  // whenever count is at least the number of bases.
  for (const std::string& base : v.street_bases) names.push_back(base + blank + v.street_kinds[0]);
  for (std::size_t b = 0; b < v.street_bases.size(); ++b) {
    const std::string& base = v.street_bases[b];
    // Adjective bases get kinds 1 and 2 plus five numbered forms such as "1-я <base> <kind 0>".
    // The other bases get every remaining kind.
    if (v.street_base_adjective[b]) {
      for (std::size_t k = 1; k <= 2; ++k) rest.push_back(base + blank + v.street_kinds[k]);
      for (std::uint32_t n = 1; n <= 5; ++n) {
        std::string name;
        AppendNumber(name, n);
        rest.push_back(name + numbered_suffix + base + blank + v.street_kinds[0]);
      }
    } else {
      for (std::size_t k = 1; k < v.street_kinds.size(); ++k)
        rest.push_back(base + blank + v.street_kinds[k]);
    }
  }
  Shuffle(rest, rng);
  names.insert(names.end(), rest.begin(), rest.end());
  const std::string district = ToCp1251("мкр. ");
  // Numbered micro-districts fill any shortfall, so there are always at least count names.
  for (std::uint32_t n = 1; names.size() < static_cast<std::size_t>(count); ++n) {
    std::string name = district;
    AppendNumber(name, n);
    names.push_back(name);
  }
  names.resize(static_cast<std::size_t>(count));
  // The sort comes after the cut, so street numbers follow the Windows-1251 byte order of the
  // names, not the order they were chosen in.
  std::sort(names.begin(), names.end());

  StreetPlan plan;
  plan.names = std::move(names);
  // The weights are drawn after the sort, so they attach to the final street numbers.
  plan.cumulative = RankedCumulativeWeights(plan.names.size(), 6, rng);
  for (std::size_t i = 0; i < plan.names.size(); ++i)
    plan.exchange.push_back(static_cast<std::uint8_t>(rng.Between(20, 79)));
  return plan;
}

// --- people ---

// Every surname form in byte order with its weight.
struct NamePlan {
  std::vector<std::string> forms;
  std::vector<std::uint64_t> cumulative;
};

NamePlan MakeNames(const CityVocabulary& v, SplitMix64& rng) {
  std::vector<std::uint64_t> weights;
  std::vector<std::pair<std::string, std::uint64_t>> forms;
  // Flatness 3 makes the surname weights fall off more steeply than the streets' 6.
  const std::vector<std::uint64_t> ranked = RankedCumulativeWeights(v.surnames.size(), 3, rng);
  for (std::size_t i = 0; i < v.surnames.size(); ++i) {
    // Turns the cumulative sums back into each surname's own weight.
    const std::uint64_t w = ranked[i] - (i == 0 ? 0 : ranked[i - 1]);
    forms.emplace_back(v.surnames[i].masculine, w);
    if (v.surnames[i].feminine != v.surnames[i].masculine)
      forms.emplace_back(v.surnames[i].feminine, w * rng.Between(80, 115) / 100);
  }
  // Sorting the pairs orders the forms by their bytes, the order the apartment and pager files
  // need. The cumulative sums are built after the sort, so they follow that order.
  std::sort(forms.begin(), forms.end());
  NamePlan plan;
  std::uint64_t sum = 0;
  for (auto& [form, w] : forms) {
    plan.forms.push_back(form);
    plan.cumulative.push_back(sum += w);
  }
  return plan;
}

// Initials as a sortable pair: first letter in the high byte. Two blanks now and then.
std::uint16_t MakeInitials(const CityVocabulary& v, SplitMix64& rng) {
  // 0x2020 is two blanks, the "no initials" of ApartmentRecord.
  if (rng.Percent(2)) return 0x2020;
  const auto a = static_cast<std::uint8_t>(
      v.first_initials[rng.Below(static_cast<std::uint32_t>(v.first_initials.size()))]);
  const auto b = static_cast<std::uint8_t>(
      v.patronymic_initials[rng.Below(static_cast<std::uint32_t>(v.patronymic_initials.size()))]);
  // The first initial goes in the high byte, so sorting the numbers sorts by first initial, then
  // by patronymic.
  return static_cast<std::uint16_t>(a << 8 | b);
}

std::uint32_t MakePhone(const StreetPlan& streets, std::uint16_t street, SplitMix64& rng) {
  // The seven-digit range starts at 1,000,000. kMaxPhone is 1,048,575, which is 1,000,000 +
  // 48,575.
  if (rng.Percent(15)) return 1'000'000 + rng.Below(48'576);  // seven digits, within 20 bits
  // Otherwise the street's exchange gives the first two digits: exchange 43 yields 430,000 plus
  // the four digits below it.
  return streets.exchange[street - 1] * 10'000u + rng.Below(10'000);
}

// The subscribers of an apartment directory in surname order, initials sorted within a surname.
template <class Sink>
void GenerateApartments(const CityVocabulary& v, const StreetPlan& streets, const NamePlan& names,
                        std::int64_t count, SplitMix64& rng, Sink&& sink) {
  std::vector<std::uint16_t> initials;
  for (std::size_t i = 0; i < names.forms.size(); ++i) {
    // ShareOf gives this form its exact share, so the totals over all forms add up to count.
    const std::int64_t k = ShareOf(names.cumulative, i, count);
    initials.clear();
    for (std::int64_t j = 0; j < k; ++j) initials.push_back(MakeInitials(v, rng));
    // Sorting the initials within one surname keeps the file ordered. Every record of the form is
    // emitted together, so the encoder can use its repeat control.
    std::sort(initials.begin(), initials.end());
    for (std::uint16_t pair : initials) {
      ApartmentRecord r;
      r.surname = names.forms[i];
      r.initials = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
      r.street = streets.Pick(rng);
      r.house = static_cast<std::uint16_t>(1 + rng.Low(160));
      r.letter = rng.Percent(7) ? static_cast<std::uint8_t>(1 + rng.Low(7)) : 0;
      r.building = rng.Percent(10) ? static_cast<std::uint8_t>(1 + rng.Low(6)) : 0;
      r.apartment = rng.Percent(6) ? 0 : static_cast<std::uint16_t>(1 + rng.Low(280));
      r.phone = MakePhone(streets, r.street, rng);
      sink(r);
    }
  }
}

// --- organizations ---

std::int64_t WriteOrganizations(const CityVocabulary& v, const StreetPlan& streets,
                                std::int64_t count, SplitMix64& rng, DatabaseFileWriter& out) {
  static constexpr std::uint32_t kLineWeights[] = {25, 25, 20, 15, 10, 5};  // 1 to 6 lines
  // numbers bounds the numbers drawn for numbered kinds and grows with count: 3000 organizations
  // give 200, and any count under 450 gives 30.
  const std::uint32_t numbers = static_cast<std::uint32_t>(std::max<std::int64_t>(30, count / 15));
  std::int64_t records = 0;
  std::string name;
  std::vector<std::size_t> picks;
  for (std::int64_t i = 0; i < count; ++i) {
    const OrganizationKind& kind =
        v.organization_kinds[rng.Below(static_cast<std::uint32_t>(v.organization_kinds.size()))];
    name = kind.name;
    name.push_back(' ');
    if (kind.numbered) {
      AppendNumber(name, 1 + rng.Low(numbers));
    } else {
      name.push_back('"');
      name += v.proper_names[rng.Below(static_cast<std::uint32_t>(v.proper_names.size()))];
      name.push_back('"');
    }
    OrganizationRecord org;
    // org.name views the reused name string; the record is encoded before name changes.
    org.name = name;
    org.street = streets.Pick(rng);
    org.house = static_cast<std::uint16_t>(1 + rng.Low(160));
    org.letter = rng.Percent(5) ? static_cast<std::uint8_t>(1 + rng.Low(7)) : 0;
    org.building = rng.Percent(8) ? static_cast<std::uint8_t>(1 + rng.Low(6)) : 0;
    org.apartment = rng.Percent(5) ? static_cast<std::uint16_t>(1 + rng.Below(40)) : 0;
    org.words[0] = kind.type;
    // Sometimes a second type is added. Numbered kinds draw it from the first two second_types,
    // the other kinds from the rest.
    if (rng.Percent(30))
      org.words[1] = kind.numbered ? v.second_types[rng.Below(2)]
                                   : v.second_types[2 + rng.Below(static_cast<std::uint32_t>(
                                                            v.second_types.size() - 2))];
    // Key words: a random choice of the kind's words, in the kind's order.
    picks.clear();
    for (std::size_t k = 0; k < kind.keywords.size(); ++k) picks.push_back(k);
    Shuffle(picks, rng);
    // Keeps one to six key words, which fill words 2 to 7. Sorting restores the kind's order.
    picks.resize(1 + rng.Below(static_cast<std::uint32_t>(std::min<std::size_t>(6, picks.size()))));
    std::sort(picks.begin(), picks.end());
    for (std::size_t k = 0; k < picks.size(); ++k) org.words[2 + k] = kind.keywords[picks[k]];
    AppendOrganization(org, out.buffer());
    ++records;

    // roll walks the weights 25, 25, 20, 15, 10, 5, which add up to 100. Roll 60 passes 25 (35
    // left) and 25 (10 left), then stops at 20: 3 lines.
    std::uint32_t lines = 1, roll = rng.Below(100);
    for (std::uint32_t w : kLineWeights) {
      if (roll < w) break;
      roll -= w;
      ++lines;
    }
    // An organization never gets more lines than its kind has.
    lines = std::min<std::uint32_t>(lines, static_cast<std::uint32_t>(kind.lines.size()));
    // The first line is the kind's first (the head), the others a random choice.
    picks.clear();
    for (std::size_t k = 1; k < kind.lines.size(); ++k) picks.push_back(k);
    Shuffle(picks, rng);
    picks.resize(lines - 1);
    std::sort(picks.begin(), picks.end());
    picks.insert(picks.begin(), 0);
    for (std::size_t k : picks) {
      // Each line's phone uses the exchange of the organization's street.
      AppendOrganizationLine({kind.lines[k], MakePhone(streets, org.street, rng)}, out.buffer());
      ++records;
    }
    // The writer flushes only after an organization and all its lines.
    out.MaybeFlush();
  }
  // records counts organization records and line records alike.
  return records;
}

// --- pagers ---

std::int64_t WritePagers(const CityVocabulary& v, const StreetPlan& streets, const NamePlan& names,
                         std::int64_t count, SplitMix64& rng, DatabaseFileWriter& out) {
  // A fresh encoder for the file, so its first name is always written out.
  PagerEncoder encoder;
  std::vector<std::uint16_t> initials;
  std::string name, street;
  std::int64_t written = 0;
  for (std::size_t i = 0; i < names.forms.size(); ++i) {
    const std::int64_t k = ShareOf(names.cumulative, i, count);
    initials.clear();
    // Some subscribers hold two pagers: their second record repeats the name.
    for (std::int64_t j = 0; j < k; ++j) {
      std::uint16_t pair = MakeInitials(v, rng);
      // A blank pair is drawn once more. A second blank becomes 0xC0C0, both initials "А".
      if (pair == 0x2020) pair = MakeInitials(v, rng);  // a pager name always has initials
      if (pair == 0x2020) pair = 0xC0C0;
      initials.push_back(pair);
    }
    // Sorted initials put equal ones next to each other. The same name then repeats, and the
    // encoder writes control 0 for the second record.
    std::sort(initials.begin(), initials.end());
    for (std::size_t j = 0; j < initials.size(); ++j) {
      name = names.forms[i];
      name.push_back(' ');
      name.push_back(static_cast<char>(initials[j] >> 8));
      name.push_back('.');
      name.push_back(static_cast<char>(initials[j] & 0xFF));
      name.push_back('.');
      street.clear();
      if (rng.Percent(65)) {
        const std::uint16_t s = streets.Pick(rng);
        // When Percent(65) holds, the street text is "<street>, <house>-<apartment>", cut to the
        // encoder's 63-byte limit.
        street = streets.names[s - 1] + ", ";
        street += FormatHouse(static_cast<std::uint16_t>(1 + rng.Low(160)),
                              rng.Percent(7) ? static_cast<std::uint8_t>(1 + rng.Low(7)) : 0, 0)
                      .view();
        street.push_back('-');
        AppendNumber(street, 1 + rng.Low(280));
        if (street.size() > 63) street.resize(63);
      }
      const std::uint32_t roll = rng.Below(100);
      PagerRecord r;
      r.name = name;
      r.street = street;
      // Operator 1 for rolls 0-34, 2 for 35-74, 3 for 75-99.
      r.operator_code = roll < 35 ? 1 : roll < 75 ? 2 : 3;
      // The other numbers are six-digit; 999,999 and the seven-digit range both fit in 20 bits.
      r.phone = rng.Percent(20) ? 1'000'000 + rng.Below(48'576) : rng.Between(100'000, 999'999);
      encoder.Append(r, out.buffer());
      ++written;
      out.MaybeFlush();
    }
  }
  return written;
}

// --- notebooks ---

// "ИВАНОВА" as "Иванова".
std::string Capitalized(std::string_view upper) {
  std::string s(upper);
  for (std::size_t i = 1; i < s.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(s[i]);
    // Bytes 192-223 are the Windows-1251 capitals А to Я, and adding 32 gives the small letter.
    // The first byte stays a capital.
    if (c >= 192 && c <= 223) s[i] = static_cast<char>(c + 32);
  }
  return s;
}

bool IsFeminineWord(std::string_view word) {
  // Windows-1251 "а" (224) and "я" (255) end the feminine first names and patronymics.
  const auto last = static_cast<std::uint8_t>(word.back());
  return last == 224 || last == 255;
}

std::int64_t WriteNotebook(const CityVocabulary& v, const StreetPlan& streets, int count,
                           bool packed, SplitMix64& rng, DatabaseFileWriter& out) {
  const std::string city_code = "(8312)";
  const std::string moscow_code = "(095)";
  std::string subscriber, phone, street, house, apartment, birthday, remark;
  for (int i = 0; i < count; ++i) {
    const bool first = i == 0;  // always a full record: "(8312)", house 5а/1, birthday, remark
    const std::string& first_name =
        v.first_names[rng.Below(static_cast<std::uint32_t>(v.first_names.size()))];
    const bool feminine = IsFeminineWord(first_name);
    const CityVocabulary::Surname& s =
        v.surnames[rng.Below(static_cast<std::uint32_t>(v.surnames.size()))];
    // The surname form follows the gender of the first name.
    subscriber = Capitalized(feminine ? s.feminine : s.masculine) + " " + first_name;
    // Up to eight draws for a patronymic of the same gender. If none matches, the subscriber has
    // no patronymic.
    for (int tries = 0; tries < 8; ++tries) {
      const std::string& p =
          v.patronymics[rng.Below(static_cast<std::uint32_t>(v.patronymics.size()))];
      if (IsFeminineWord(p) == feminine) {
        subscriber += " " + p;
        break;
      }
    }
    // Kind below 4 gives the city code and six digits, 4 gives "(095)" and seven digits, and
    // anything higher gives six digits alone. The first record takes kind 0.
    const std::uint32_t kind = first ? 0 : rng.Below(10);
    phone = kind < 4 ? city_code : kind == 4 ? moscow_code : std::string();
    AppendNumber(phone,
                 kind == 4 ? rng.Between(1'000'000, 9'999'999) : rng.Between(200'000, 799'999));
    const std::uint16_t s_number = streets.Pick(rng);
    street = first || rng.Percent(90) ? streets.names[s_number - 1] : std::string();
    house.clear();
    if (first) {
      house = ToCp1251("5а/1");
    } else {
      AppendNumber(house, 1 + rng.Low(160));
      if (rng.Percent(20)) house.push_back(static_cast<char>(224 + rng.Low(6)));  // а to е
      if (rng.Percent(10)) {
        house.push_back('/');
        AppendNumber(house, 1 + rng.Low(5));
      }
    }
    apartment.clear();
    if (first || rng.Percent(85)) AppendNumber(apartment, 1 + rng.Low(280));
    birthday.clear();
    if (first || rng.Percent(60)) {
      // Days stop at 28, so every month gives a valid date. Day and month are written with at
      // least two digits.
      AppendNumber(birthday, rng.Between(1, 28), 2);
      birthday.push_back('.');
      AppendNumber(birthday, rng.Between(1, 12), 2);
      birthday.push_back('.');
      AppendNumber(birthday, rng.Between(1930, 1995));
    }
    remark.clear();
    if (first || rng.Percent(50))
      remark = v.remarks[rng.Below(static_cast<std::uint32_t>(v.remarks.size()))];

    NotebookRecord record{subscriber, phone, street, house, apartment, birthday, remark};
    if (packed) {
      AppendNotebookPacked(record, out.buffer());
    } else {
      // A fixed record holds 121 bytes of text: the street goes first, then the remark.
      auto size = [&] {
        std::size_t n = 0;
        for (std::string_view f : record) n += f.size();
        return n;
      };
      // While the texts exceed 121 bytes, the limit AppendNotebookFixed enforces, the street is
      // dropped first and then the remark.
      if (size() > 121) record[2] = {};
      if (size() > 121) record[6] = {};
      AppendNotebookFixed(record, out.buffer());
    }
  }
  // Every record is written, so count is returned as it is.
  return count;
}

// --- files ---

struct DatabaseTitle {
  const char* title;
  const char* city_code;
  const char* city_name;
};

}  // namespace

CityReport WriteCity(const std::string& folder_in, const CityOptions& o) {
  auto in_range = [](std::int64_t n) { return n >= 0 && n <= kMaxRecords; };
  if (!in_range(o.apartments) || !in_range(o.apartments_win) || !in_range(o.organizations) ||
      !in_range(o.pagers) || o.notebook_records < 0 || o.notebook_records > 1'000'000)
    throw std::invalid_argument("record counts must be 0 to 50000000 (notebooks to 1000000)");
  // 8191 is the largest street number the encoders accept, 13 bits.
  if (o.streets < 1 || o.streets > 8191)
    throw std::invalid_argument("the number of streets must be 1 to 8191");

  // A slash is added unless the folder is empty or already ends in one. An empty folder stays
  // empty so paths are relative, and "." is created instead.
  const std::string folder =
      folder_in.empty() || folder_in.back() == '/' ? folder_in : folder_in + "/";
  CreateFolders(folder.empty() ? "." : folder);

  const CityVocabulary v = MakeVocabulary();
  // Streets and names take separate streams, so neither depends on the record counts.
  SplitMix64 street_rng(o.seed, kTagStreets), name_rng(o.seed, kTagSurnames);
  const StreetPlan streets = MakeStreets(v, o.streets, street_rng);
  const NamePlan names = MakeNames(v, name_rng);
  std::string street_file;
  // The Street file holds the names in street-number order, one line each.
  for (const std::string& s : streets.names) AppendStreetLine(s, street_file);

  CityReport report;
  report.streets = static_cast<int>(streets.names.size());
  // Without split, one Street file serves every database in the folder.
  if (!o.split) WriteWholeFile(folder + "Street", street_file);
  // The path of one database; with split its own folder, with its own Street.
  auto place = [&](const CityFileName& f) {
    if (!o.split) return folder + f.file;
    const std::string sub = folder + f.folder + "/";
    CreateFolders(sub);
    WriteWholeFile(sub + "Street", street_file);
    return sub + f.file;
  };
  auto open = [&](const CityFileName& f, std::uint8_t format, const DatabaseTitle& t) {
    const std::string title = ToCp1251(t.title), code = ToCp1251(t.city_code),
                      city = ToCp1251(t.city_name);
    // The writer writes the header when it is constructed, so the file exists before any record.
    return DatabaseFileWriter(place(f), {title, format, code, city});
  };
  auto close = [&](DatabaseFileWriter& w, std::uint8_t format, std::int64_t records) {
    w.Close();
    // bytes_written includes the header.
    report.databases.push_back({w.path(), format, records, w.bytes_written()});
  };

  // The empty title is never used; only the code and the city name are shared.
  constexpr DatabaseTitle kCity{"", "(8312)", "Нижний Новгород"};
  if (o.apartments > 0) {
    DatabaseFileWriter flats =
        open(kFlatsFile, kFormatApartments,
             {"Квартирные телефоны Нижнего Новгорода", kCity.city_code, kCity.city_name});
    ApartmentEncoder dos(kFormatApartments);
    SplitMix64 rng(o.seed, kTagFlats);
    // With win_copy, one generator run feeds both encoders from the same stream, so the format 6
    // file holds the same records as the format 2 file.
    if (o.win_copy) {
      DatabaseFileWriter win =
          open(kFlatsWinFile, kFormatApartmentsWin,
               {"Квартирные телефоны (Windows)", kCity.city_code, kCity.city_name});
      ApartmentEncoder windows(kFormatApartmentsWin);
      GenerateApartments(v, streets, names, o.apartments, rng, [&](const ApartmentRecord& r) {
        dos.Append(r, flats.buffer());
        flats.MaybeFlush();
        windows.Append(r, win.buffer());
        win.MaybeFlush();
      });
      close(win, kFormatApartmentsWin, o.apartments);
    } else {
      GenerateApartments(v, streets, names, o.apartments, rng, [&](const ApartmentRecord& r) {
        dos.Append(r, flats.buffer());
        flats.MaybeFlush();
      });
    }
    // o.apartments is the exact record count, because ShareOf splits it without remainder.
    close(flats, kFormatApartments, o.apartments);
  }
  // This file and the win copy both use kFlatsWinFile, so this one is written only without
  // win_copy.
  if (!o.win_copy && o.apartments_win > 0) {
    DatabaseFileWriter win = open(kFlatsWinFile, kFormatApartmentsWin,
                                  {"Квартирные телефоны г. Арзамас", "(247)", "Арзамас"});
    ApartmentEncoder windows(kFormatApartmentsWin);
    SplitMix64 rng(o.seed, kTagFlatsWin);
    GenerateApartments(v, streets, names, o.apartments_win, rng, [&](const ApartmentRecord& r) {
      windows.Append(r, win.buffer());
      win.MaybeFlush();
    });
    close(win, kFormatApartmentsWin, o.apartments_win);
  }
  if (o.organizations > 0) {
    DatabaseFileWriter firms =
        open(kFirmsFile, kFormatOrganizations,
             {"Организации Нижнего Новгорода", kCity.city_code, kCity.city_name});
    SplitMix64 rng(o.seed, kTagFirms);
    // WriteOrganizations counts organizations and lines together.
    const std::int64_t records = WriteOrganizations(v, streets, o.organizations, rng, firms);
    close(firms, kFormatOrganizations, records);
  }
  if (o.pagers > 0) {
    DatabaseFileWriter pagers =
        open(kPagersFile, kFormatPagers, {"Пейджинговая связь", "", kCity.city_name});
    SplitMix64 rng(o.seed, kTagPagers);
    const std::int64_t records = WritePagers(v, streets, names, o.pagers, rng, pagers);
    close(pagers, kFormatPagers, records);
  }
  // The fixed and packed notebooks get the same count but their own streams, so their contents
  // differ.
  if (o.notebook_records > 0) {
    DatabaseFileWriter fixed =
        open(kNotebookFile, kFormatNotebook, {"Моя записная книжка", "", ""});
    SplitMix64 rng(o.seed, kTagNotebook);
    close(fixed, kFormatNotebook, WriteNotebook(v, streets, o.notebook_records, false, rng, fixed));
    DatabaseFileWriter packed =
        open(kNotebookPackedFile, kFormatNotebookPacked, {"Работа", "(8312)", kCity.city_name});
    SplitMix64 rng_packed(o.seed, kTagNotebookPacked);
    close(packed, kFormatNotebookPacked,
          WriteNotebook(v, streets, o.notebook_records, true, rng_packed, packed));
  }
  return report;
}

}  // namespace abonix::city
