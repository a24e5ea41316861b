#include "exchange/vcard.h"

#include <algorithm>
#include <array>
#include <vector>

#include "text/cp1251.h"

namespace abonix {

namespace {

// ---- Writing ----

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Escapes a text value: backslash, comma, semicolon and line breaks.
std::string Escaped(std::string_view cp1251) {
  std::string utf8;
  AppendUtf8Of(utf8, cp1251);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '\\' || c == ',' || c == ';') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\r' || c == '\n') {
      out += "\\n";
      if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Appends a content line folded after at most 75 bytes, never inside a UTF-8 character.
void AppendFolded(std::string& out, std::string_view line) {
  std::size_t width = 75;
  while (line.size() > width) {
    std::size_t cut = width;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    width = 74;  // the leading space counts
  }
  out.append(line);
  out += "\r\n";
}

// dd.mm.yyyy as a date of the version, or empty.
std::string DateOf(std::string_view text, VCardVersion version) {
  if (text.size() != 10 || text[2] != '.' || text[5] != '.') return {};
  for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!IsDigit(text[i])) return {};
  const std::string y(text.substr(6, 4)), m(text.substr(3, 2)), d(text.substr(0, 2));
  return version == VCardVersion::k30 ? y + "-" + m + "-" + d : y + m + d;
}

// ---- Reading ----

struct Property {
  std::string group;                                        // upper case, may be empty
  std::string name;                                         // upper case, without the group
  std::vector<std::pair<std::string, std::string>> params;  // names upper case
  std::string value;                                        // as it stands in the file
};

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool HasParam(const Property& p, std::string_view name, std::string_view value) {
  for (const auto& [n, v] : p.params) {
    if (n == name && Upper(v) == value) return true;
    if (v.empty() && n == value) return true;  // vCard 2.1 writes a bare "QUOTED-PRINTABLE"
  }
  return false;
}

std::string ParamValue(const Property& p, std::string_view name) {
  for (const auto& [n, v] : p.params)
    if (n == name) return v;
  return {};
}

// Splits "group.NAME;PARAM=x;PARAM2:value"; false when there is no ":".
bool ParseLine(std::string_view line, Property& p) {
  std::size_t i = 0;
  while (i < line.size() && line[i] != ';' && line[i] != ':') ++i;
  if (i >= line.size()) return false;
  std::string_view name = line.substr(0, i);
  p.group.clear();
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    p.group = Upper(name.substr(0, dot));
    name.remove_prefix(dot + 1);
  }
  p.name = Upper(name);
  p.params.clear();
  while (i < line.size() && line[i] == ';') {
    ++i;
    const std::size_t start = i;
    bool quoted = false;
    while (i < line.size() && (quoted || (line[i] != ';' && line[i] != ':'))) {
      if (line[i] == '"') quoted = !quoted;
      ++i;
    }
    if (i >= line.size()) return false;
    std::string_view param = line.substr(start, i - start);
    const std::size_t eq = param.find('=');
    std::string value;
    if (eq != std::string_view::npos) {
      for (char c : param.substr(eq + 1))
        if (c != '"') value.push_back(c);
    }
    // TYPE=a,b and the 2.1 form TEL;HOME;VOICE are both kept as single entries.
    p.params.emplace_back(Upper(param.substr(0, eq)), value);
  }
  p.value = std::string(line.substr(i + 1));
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string QuotedPrintable(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '=' && i + 2 < s.size()) {
      const int h = HexDigit(s[i + 1]), l = HexDigit(s[i + 2]);
      if (h >= 0 && l >= 0) {
        out.push_back(static_cast<char>(h * 16 + l));
        i += 2;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

// Splits on sep not escaped by a backslash; the parts keep their escapes.
std::vector<std::string> SplitEscaped(std::string_view s, char sep) {
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      parts.back().push_back(s[i]);
      parts.back().push_back(s[++i]);
    } else if (s[i] == sep) {
      parts.emplace_back();
    } else {
      parts.back().push_back(s[i]);
    }
  }
  return parts;
}

std::string Unescaped(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out.push_back(s[i]);
      continue;
    }
    const char c = s[++i];
    if (c == 'n' || c == 'N')
      out += "\r\n";
    else
      out.push_back(c);
  }
  return out;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += between;
    out += p;
  }
  return out;
}

// A date of the file as dd.mm.yyyy (or dd.mm without a year); anything else as it stands.
std::string BirthdayOf(const std::string& value) {
  std::string digits;
  for (char c : value) {
    if (c == 'T') break;  // a time after the date
    if (IsDigit(c))
      digits.push_back(c);
    else if (c != '-')
      return value;
  }
  if (digits.size() == 8 && value.rfind("--", 0) != 0)
    return digits.substr(6, 2) + "." + digits.substr(4, 2) + "." + digits.substr(0, 4);
  if (digits.size() == 4 && value.rfind("--", 0) == 0)
    return digits.substr(2, 2) + "." + digits.substr(0, 2);
  return value;
}

// What one card has gathered.
struct Card {
  int number = 0;
  std::string fn, n, org, adr, bday, note, problem;
  bool bday_text = false;
  bool organization = false;  // KIND:org, or X-ABShowAs:COMPANY
  struct Phone {
    std::string group, number;
  };
  std::vector<Phone> phones;
  std::vector<std::pair<std::string, std::string>> labels;  // group, X-ABLabel
};

// The value of a property as UTF-8 with its escapes still in: quoted-printable decoded, the
// charset it names converted. Sets problem for a charset that is not understood.
std::string Decoded(const Property& p, std::string& problem) {
  std::string value = p.value;
  if (HasParam(p, "ENCODING", "QUOTED-PRINTABLE")) value = QuotedPrintable(value);
  const std::string charset = Upper(ParamValue(p, "CHARSET"));
  if (charset.empty() || charset == "UTF-8" || charset == "US-ASCII") {
    if (!IsValidUtf8(value)) problem = "свойство " + p.name + ": текст не в кодировке UTF-8";
    return value;
  }
  if (charset == "WINDOWS-1251" || charset == "CP1251") return Cp1251ToUtf8(value);
  problem = "свойство " + p.name + ": кодировка " + charset + " не поддерживается";
  return {};
}

void Take(Card& card, const Property& p) {
  std::string problem;
  const auto value = [&] { return Decoded(p, problem); };
  if (p.name == "FN") {
    if (card.fn.empty()) card.fn = Unescaped(value());
  } else if (p.name == "N") {
    if (card.n.empty()) {
      // family;given;additional;prefix;suffix, read as "family given additional"
      const std::vector<std::string> parts = SplitEscaped(value(), ';');
      std::vector<std::string> named;
      for (std::size_t i = 0; i < parts.size() && i < 3; ++i) named.push_back(Unescaped(parts[i]));
      card.n = Joined(named, " ");
    }
  } else if (p.name == "ORG") {
    if (card.org.empty()) {
      std::vector<std::string> parts;
      for (const std::string& s : SplitEscaped(value(), ';')) parts.push_back(Unescaped(s));
      card.org = Joined(parts, ", ");
    }
  } else if (p.name == "TEL") {
    std::string tel = Unescaped(value());
    if (HasParam(p, "VALUE", "URI") && tel.rfind("tel:", 0) == 0) tel.erase(0, 4);
    if (!tel.empty()) card.phones.push_back({p.group, tel});
  } else if (p.name == "X-ABLABEL") {
    if (!p.group.empty()) card.labels.emplace_back(p.group, Unescaped(value()));
  } else if (p.name == "KIND") {
    card.organization = Upper(value()) == "ORG";
  } else if (p.name == "X-ABSHOWAS") {
    card.organization = Upper(value()) == "COMPANY";
  } else if (p.name == "ADR") {
    if (card.adr.empty()) card.adr = value();
  } else if (p.name == "BDAY") {
    if (card.bday.empty()) {
      card.bday = Unescaped(value());
      card.bday_text = HasParam(p, "VALUE", "TEXT");
    }
  } else if (p.name == "NOTE") {
    if (card.note.empty()) card.note = Unescaped(value());
  }
  if (!problem.empty() && card.problem.empty()) card.problem = problem;
}

void Finish(const Card& card, ImportResult& result) {
  if (!card.problem.empty()) {
    result.refused.push_back({card.number, card.problem});
    return;
  }
  std::array<std::string, kNoteFields> fields;
  fields[kNoteName] = !card.fn.empty() ? card.fn : !card.n.empty() ? card.n : card.org;
  if (!card.adr.empty()) {
    // pobox;extended;street;locality;region;code;country: the apartment is the extended address,
    // the street address's first part the street and the rest the house.
    const std::vector<std::string> parts = SplitEscaped(card.adr, ';');
    if (parts.size() > 1) fields[kNoteApartment] = Unescaped(parts[1]);
    if (parts.size() > 2) {
      const std::vector<std::string> street = SplitEscaped(parts[2], ',');
      fields[kNoteStreet] = Unescaped(street[0]);
      std::vector<std::string> house;
      for (std::size_t i = 1; i < street.size(); ++i) house.push_back(Unescaped(street[i]));
      fields[kNoteHouse] = Joined(house, ", ");
    }
  }
  fields[kNoteBirthday] = card.bday_text ? card.bday : BirthdayOf(card.bday);
  fields[kNoteRemark] = card.note;
  std::vector<std::array<std::string, kNoteFields>> rows;
  if (card.organization) {
    // The organization's row as the directory shows it, then a row for each of its lines: the
    // line's name after three blanks, its telephone, the organization's apartment.
    if (!card.org.empty() && card.fn.empty()) fields[kNoteName] = card.org;
    rows.push_back(fields);
    for (const Card::Phone& phone : card.phones) {
      std::array<std::string, kNoteFields>& line = rows.emplace_back();
      line[kNoteName] = "   ";
      for (const auto& [group, label] : card.labels)
        if (!phone.group.empty() && group == phone.group) {
          line[kNoteName] += label;
          break;
        }
      line[kNotePhone] = phone.number;
      line[kNoteApartment] = fields[kNoteApartment];
    }
  } else if (card.phones.empty()) {
    rows.push_back(fields);
  } else {
    for (const Card::Phone& phone : card.phones) {
      fields[kNotePhone] = phone.number;
      rows.push_back(fields);
    }
  }
  std::vector<NoteRecord> records;
  for (const std::array<std::string, kNoteFields>& row : rows) {
    NoteRecord record;
    std::string why;
    if (!RecordOfUtf8Fields(row, record, why)) {
      result.refused.push_back({card.number, why});
      return;  // the card whole or not at all
    }
    // A card with nothing the notebook keeps gives no record.
    if (std::any_of(record.begin(), record.end(), [](const Text255& t) { return !t.empty(); }))
      records.push_back(record);
  }
  for (const NoteRecord& record : records) result.records.push_back(record);
}

}  // namespace

namespace {

bool IsLineRow(const GridRows& rows, int r) {
  return rows.Cell(1, r).starts_with(kLineIndent);
}

// The line rows that follow organization row r up to last: rows whose name begins with the
// three blanks, with a telephone and the organization's apartment and nothing else, as the
// directory shows an organization's lines. 0 when r is no organization row so followed.
int OrganizationLines(const GridRows& rows, int r, int last) {
  if (IsLineRow(rows, r) || !rows.Cell(5, r).empty()) return 0;
  int lines = 0;
  for (int k = r + 1; k <= last && k < rows.RowCount() && IsLineRow(rows, k); ++k) {
    if (rows.Cell(5, k).empty() || rows.Cell(4, k) != rows.Cell(4, r)) break;
    if (!rows.Cell(2, k).empty() || !rows.Cell(3, k).empty() || !rows.Cell(6, k).empty() ||
        !rows.Cell(7, k).empty())
      break;
    ++lines;
  }
  return lines;
}

// A telephone as a card gives it: as the grid shows it, but one that holds a line break without
// the dashes the grid put in, as the notebook stores it (a dash between CR and LF would part them
// into two breaks on the way back).
std::string Telephone(std::string_view cell) {
  if (cell.find_first_of("\r\n") == std::string_view::npos) return Escaped(cell);
  std::string stored;
  for (char c : cell)
    if (c != '-') stored.push_back(c);
  return Escaped(stored);
}

bool RowIsEmpty(const GridRows& rows, int r) {
  for (int c = 1; c < kGridColumns; ++c)
    if (!rows.Cell(c, r).empty()) return false;
  return true;
}

}  // namespace

std::string ExportVCard(const GridRows& rows, int first, int last, VCardVersion version) {
  std::string out;
  const bool v4 = version == VCardVersion::k40;
  for (int r = std::max(first, 1); r <= last && r < rows.RowCount(); ++r) {
    if (RowIsEmpty(rows, r)) continue;
    const int lines = OrganizationLines(rows, r, last);
    out += "BEGIN:VCARD\r\n";
    out += v4 ? "VERSION:4.0\r\n" : "VERSION:3.0\r\n";
    const std::string name = Escaped(rows.Cell(1, r));
    if (lines > 0) {
      out += v4 ? "KIND:org\r\n" : "X-ABShowAs:COMPANY\r\n";
      AppendFolded(out, "FN:" + name);
      out += "N:;;;;\r\n";
      AppendFolded(out, "ORG:" + name);
    } else {
      AppendFolded(out, "FN:" + name);
      AppendFolded(out, "N:" + name + ";;;;");
    }
    if (!rows.Cell(5, r).empty())
      AppendFolded(out, std::string(v4 ? "TEL;TYPE=voice:" : "TEL;TYPE=VOICE:") +
                            Telephone(rows.Cell(5, r)));
    // The organization's lines: each telephone with the line's name as its label, grouped as
    // address books write a labelled number.
    for (int k = 1; k <= lines; ++k) {
      const std::string item = "item" + std::to_string(k) + ".";
      AppendFolded(
          out, item + (v4 ? "TEL;TYPE=work:" : "TEL;TYPE=WORK:") + Telephone(rows.Cell(5, r + k)));
      AppendFolded(out,
                   item + "X-ABLabel:" + Escaped(rows.Cell(1, r + k).substr(kLineIndent.size())));
    }
    const std::string_view street = rows.Cell(2, r), house = rows.Cell(3, r),
                           apartment = rows.Cell(4, r);
    if (!street.empty() || !house.empty() || !apartment.empty()) {
      std::string adr = "ADR:;" + Escaped(apartment) + ";" + Escaped(street);
      if (!house.empty()) adr += "," + Escaped(house);
      AppendFolded(out, adr + ";;;;");
    }
    const std::string_view birthday = rows.Cell(6, r);
    if (!birthday.empty()) {
      const std::string date = DateOf(birthday, version);
      AppendFolded(out, date.empty() ? "BDAY;VALUE=" + std::string(v4 ? "text" : "TEXT") + ":" +
                                           Escaped(birthday)
                                     : "BDAY:" + date);
    }
    if (!rows.Cell(7, r).empty()) AppendFolded(out, "NOTE:" + Escaped(rows.Cell(7, r)));
    out += "END:VCARD\r\n";
    r += lines;
  }
  return out;
}

ImportResult ImportVCard(std::string_view bytes) {
  ImportResult result;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const auto fail = [&](int line, const std::string& what) {
    result = ImportResult{};
    result.error = (line > 0 ? "Строка " + std::to_string(line) + ": " : std::string()) + what;
    return result;
  };
  // Physical lines, without their CR LF or LF.
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  Card card;
  bool in_card = false;
  int nested = 0;  // cards inside a card (vCard 2.1 AGENT), skipped
  int cards = 0;
  int card_line = 0;
  Property p;
  for (std::size_t i = 0; i < lines.size();) {
    const int line_number = static_cast<int>(i) + 1;
    std::string line(lines[i++]);
    // Folded lines go on after a space or TAB; a quoted-printable line ending in "=" goes on in
    // the next line whatever it starts with.
    const bool qp =
        Upper(line.substr(0, line.find(':'))).find("QUOTED-PRINTABLE") != std::string::npos;
    while (i < lines.size()) {
      if (qp && !line.empty() && line.back() == '=') {
        line.pop_back();
        line.append(lines[i++]);
      } else if (!lines[i].empty() && (lines[i][0] == ' ' || lines[i][0] == '\t')) {
        line.append(lines[i++].substr(1));
      } else {
        break;
      }
    }
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (!ParseLine(line, p)) {
      if (!in_card) return fail(line_number, "ожидалось начало карточки BEGIN:VCARD.");
      continue;  // the tail of something the reader does not take, as a picture's data
    }
    const std::string value = Upper(p.value);
    if ((p.name == "BEGIN" && value == "VCARD") || (p.name == "AGENT" && value == "BEGIN:VCARD")) {
      if (in_card) {
        ++nested;
        continue;
      }
      in_card = true;
      card = Card{};
      card.number = ++cards;
      card_line = line_number;
      continue;
    }
    if (p.name == "END" && value == "VCARD") {
      if (!in_card) return fail(line_number, "END:VCARD без начала карточки.");
      if (nested > 0) {
        --nested;
        continue;
      }
      in_card = false;
      Finish(card, result);
      continue;
    }
    if (!in_card) return fail(line_number, "ожидалось начало карточки BEGIN:VCARD.");
    if (nested == 0) Take(card, p);
  }
  if (in_card) return fail(card_line, "карточка не закончена: в файле нет её END:VCARD.");
  if (cards == 0) return fail(0, "В файле нет карточек vCard.");
  return result;
}

}  // namespace abonix
