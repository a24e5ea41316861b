/*
 * Turns abonix-find's command line into one Options value: each argument is a "--name" whose value
 * follows an "=" in the same argument or comes as the next argument. Texts go into the search
 * panel's boxes as Windows-1251 bytes, mode names become their position in a fixed list, and --max
 * becomes a bounded integer. Any unknown option, missing or surplus value, or unconvertible text
 * throws UsageError, so the caller gets either a complete Options or an error message.
 */
#include "find_options.h"

#include <climits>
#include <initializer_list>
#include <string>

#include "text/cp1251.h"
#include "text/text255.h"

namespace abonix {

// The mode names listed here are exactly the ones ParseOptions accepts, and their order is the
// order whose position becomes the panel's list index.
const char* const kFindUsage =
    "usage: abonix-find [--folder DIR] [--surname T] [--surname-mode M] [--surname2 T]\n"
    "                   [--surname2-mode M] [--street T] [--street-mode M] [--house T]\n"
    "                   [--house-mode H] [--apartment T] [--apartment-mode A] [--phone T]\n"
    "                   [--phone-mode M] [--type T]... [--keyword T]... [--city CODE] [--max N]\n"
    "                   [--no-notebook] [--no-home] [--no-pagers] [--no-organizations]\n"
    "                   [--no-auto-mask] [--no-auto-range] [--stats] [--count]\n"
    "                   [--format tsv|csv|json] [--similar] [--no-index]\n"
    "       abonix-find --help | --version\n"
    "M: prefix | substring | equal | mask | ge | le | range\n"
    "H: exact | house | building          A: equal | ge | le | range\n"
    "Default folder: the program's own when it holds a database or Phone.cfg, else\n"
    "$XDG_DATA_HOME/abonix (~/.local/share/abonix). Surname indexes of the home\n"
    "telephone databases are kept in $XDG_CACHE_HOME/abonix (~/.cache/abonix).\n"
    "See abonix-find(1).\n";

namespace {

// The panel's boxes hold the text whole; the search keeps what it needs of it.
std::string ToCp1251(const std::string& option, const std::string& utf8) {
  // A character with no Windows-1251 byte fails the whole option instead of being dropped or
  // replaced.
  Utf8ToCp1251Result r = Utf8ToCp1251(utf8);
  if (!r.complete)
    throw UsageError(option + ": the text holds a character that Windows-1251 cannot hold");
  return r.bytes;
}

// Returns the 0-based position of name in names by exact, case-sensitive comparison; for example
// "ge" among the text modes gives 4, and "Ge" throws.
int ModeOf(const std::string& option, const std::string& name,
           std::initializer_list<const char*> names) {
  int i = 0;
  for (const char* n : names) {
    if (name == n) return i;
    ++i;
  }
  throw UsageError(option + ": unknown mode '" + name + "'");
}

std::int32_t MaxOf(const std::string& value) {
  // At most ten digits keep n inside a 64-bit integer while it is built; "2147483648" passes this
  // check and the digit loop, then is refused as too large. Empty text, signs and spaces are
  // refused.
  if (value.empty() || value.size() > 10) throw UsageError("--max: not a number: '" + value + "'");
  std::int64_t n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') throw UsageError("--max: not a number: '" + value + "'");
    n = n * 10 + (c - '0');
  }
  if (n > INT32_MAX) throw UsageError("--max: too large: '" + value + "'");
  return static_cast<std::int32_t>(n);
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
  static const std::initializer_list<const char*> kTextModes = {
      "prefix", "substring", "equal", "mask", "ge", "le", "range"};
  static const std::initializer_list<const char*> kHouseModes = {"exact", "house", "building"};
  static const std::initializer_list<const char*> kApartmentModes = {"equal", "ge", "le", "range"};

  Options o;
  o.panel.ExtendedSearch = true;  // the second surname is always in use
  o.panel.CityCode.clear();       // every city
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // "--" alone, single-dash options and bare words are all refused here.
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0)
      throw UsageError("unexpected argument '" + arg + "'");
    std::string value;
    bool has_value = false;
    // Only the first "=" splits, so "--street=a=b" gives the value "a=b"; "--max=" gives an empty
    // value that still counts as given.
    const std::size_t eq = arg.find('=');
    if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      has_value = true;
    }
    // Without an inline value the next argument is consumed and i advances past it, even when that
    // argument itself starts with "--".
    auto take = [&]() -> const std::string& {
      if (!has_value) {
        if (i + 1 >= argc) throw UsageError(arg + ": a value is missing");
        value = argv[++i];
        has_value = true;
      }
      return value;
    };
    // A switch written with "=" is refused, even with an empty value, as in "--count=".
    auto flag = [&](bool& target) {
      if (has_value) throw UsageError(arg + " takes no value");
      target = true;
    };

    if (arg == "--help") {
      flag(o.help);
    } else if (arg == "--version") {
      flag(o.version);
    } else if (arg == "--folder") {
      o.folder = take();
      o.folder_given = true;
    } else if (arg == "--surname") {
      o.panel.Edit[kFieldSurname] = ToCp1251(arg, take());
    } else if (arg == "--surname-mode") {
      o.panel.ComboBox[kFieldSurname] = ModeOf(arg, take(), kTextModes);
    } else if (arg == "--surname2") {
      o.panel.Edit[kFieldSurname2] = ToCp1251(arg, take());
    } else if (arg == "--surname2-mode") {
      o.panel.ComboBox[kFieldSurname2] = ModeOf(arg, take(), kTextModes);
    } else if (arg == "--street") {
      o.panel.Edit[kFieldStreet] = ToCp1251(arg, take());
    } else if (arg == "--street-mode") {
      o.panel.ComboBox[kFieldStreet] = ModeOf(arg, take(), kTextModes);
    } else if (arg == "--house") {
      o.panel.Edit[kFieldHouse] = ToCp1251(arg, take());
    } else if (arg == "--house-mode") {
      o.panel.ComboBox[kFieldHouse] = ModeOf(arg, take(), kHouseModes);
    } else if (arg == "--apartment") {
      o.panel.Edit[kFieldApartment] = ToCp1251(arg, take());
    } else if (arg == "--apartment-mode") {
      o.panel.ComboBox[kFieldApartment] = ModeOf(arg, take(), kApartmentModes);
    } else if (arg == "--phone") {
      o.panel.Edit[kFieldPhone] = ToCp1251(arg, take());
    } else if (arg == "--phone-mode") {
      o.panel.ComboBox[kFieldPhone] = ModeOf(arg, take(), kTextModes);
    } else if (arg == "--type") {
      // Organization types fill MaskEdit slots 0 and 1, key words slots 2 to 7; each counter is
      // checked before it grows, so a third --type or a seventh --keyword throws.
      if (o.types == 2) throw UsageError("--type: at most 2 organization types");
      o.panel.MaskEdit[static_cast<std::size_t>(o.types++)] = ToCp1251(arg, take());
    } else if (arg == "--keyword") {
      if (o.keywords == 6) throw UsageError("--keyword: at most 6 key words");
      o.panel.MaskEdit[static_cast<std::size_t>(2 + o.keywords++)] = ToCp1251(arg, take());
    } else if (arg == "--city") {
      o.panel.CityCode = Text255(ToCp1251(arg, take()));  // cut to 255 bytes
    } else if (arg == "--max") {
      o.max = MaxOf(take());
    } else if (arg == "--no-notebook") {
      flag(o.no_notebook);
    } else if (arg == "--no-home") {
      flag(o.no_home);
    } else if (arg == "--no-pagers") {
      flag(o.no_pagers);
    } else if (arg == "--no-organizations") {
      flag(o.no_organizations);
    } else if (arg == "--no-auto-mask") {
      // The local flag only makes "--no-auto-mask=x" an error; the option's effect is clearing
      // Mask63.
      bool off = false;
      flag(off);
      o.panel.Mask63 = false;
    } else if (arg == "--no-auto-range") {
      bool off = false;
      flag(off);
      o.panel.Mask58 = false;
    } else if (arg == "--stats") {
      flag(o.stats);
    } else if (arg == "--count") {
      flag(o.count);
    } else if (arg == "--similar") {
      flag(o.similar);
    } else if (arg == "--no-index") {
      flag(o.no_index);
    } else if (arg == "--format") {
      // The index 0, 1 or 2 is cast to RowFormat in the listed order.
      o.format = static_cast<RowFormat>(ModeOf(arg, take(), {"tsv", "csv", "json"}));
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  // A repeated option overwrites its earlier value, except --type and --keyword, which accumulate
  // into successive slots.
  return o;
}

}  // namespace abonix
