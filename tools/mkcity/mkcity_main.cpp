// abonix-mkcity: writes a sample city (Street and one database of every format) into a folder.
//
// Exit status: 0 written (and after --help or --version), 2 bad arguments, 3 an input/output
// error.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "mkcity/city_generator.h"
#include "text/io_error.h"

namespace {

// Printed on stdout for --help and on stderr after each argument error, so its last line must keep
// the trailing newline.
constexpr const char* kUsage =
    "usage: abonix-mkcity [--folder DIR] [--seed N] [--apartments N] [--apartments-win N]\n"
    "                     [--win-copy] [--organizations N] [--pagers N] [--notebook N]\n"
    "                     [--streets N] [--split] [--quiet]\n"
    "       abonix-mkcity --help | --version\n"
    "  --folder DIR         where to write (created when missing; default: the current folder)\n"
    "  --seed N             the same seed and sizes give the same files (default 1)\n"
    "  --apartments N       format-2 records (default 70000)\n"
    "  --apartments-win N   format-6 records of a neighbouring town (default 15000)\n"
    "  --win-copy           format 6 holds the same people as format 2 instead\n"
    "  --organizations N    organizations, 1 to 6 telephone lines each (default 3000)\n"
    "  --pagers N           pager records (default 5000)\n"
    "  --notebook N         records in each of the two notebooks (default 50)\n"
    "  --streets N          street names, 1 to 8191 (default 2000)\n"
    "  --split              one sub-folder per database, each with its own Street\n"
    "  --quiet              write no report\n"
    "  A count of 0 leaves that database out.\n";

// Marks errors in the command line so that the first try block turns them, and only them, into
// exit status 2 with the usage text.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the whole text as a T in decimal or throws UsageError; a leading '+', spaces or trailing
// characters are refused, and "--streets 12x" fails because end stops at 'x'.
template <class T>
T ParseNumber(std::string_view option, std::string_view text) {
  T value{};
  // from_chars reports a value too large for T as result_out_of_range and a minus sign for an
  // unsigned T as invalid_argument, so both end up as "not a number".
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    throw UsageError(std::string(option) + ": not a number: " + std::string(text));
  return value;
}

}  // namespace

// Parses every argument first and only then writes, so a bad option late in the line leaves the
// folder untouched.
int main(int argc, char** argv) {
  abonix::city::CityOptions options;
  std::string folder = ".";
  bool quiet = false;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      // Takes the next argument as the value and advances i past it, so the value is not read
      // again as an option; "--folder --split" takes "--split" as the folder.
      auto value = [&]() -> std::string_view {
        if (i + 1 >= argc) throw UsageError(std::string(arg) + " needs a value");
        return argv[++i];
      };
      if (arg == "--help" || arg == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
      } else if (arg == "--version") {
        // ABONIX_VERSION is joined by string-literal concatenation, so it must expand to a string
        // literal.
        std::fputs("abonix-mkcity " ABONIX_VERSION "\n", stdout);
        return 0;
      } else if (arg == "--folder") {
        folder = value();
      } else if (arg == "--seed") {
        options.seed = ParseNumber<std::uint64_t>(arg, value());
      } else if (arg == "--apartments") {
        // Negative or too large counts pass here; WriteCity checks the ranges and raises
        // std::invalid_argument, which also leads to status 2.
        options.apartments = ParseNumber<std::int64_t>(arg, value());
      } else if (arg == "--apartments-win") {
        options.apartments_win = ParseNumber<std::int64_t>(arg, value());
      } else if (arg == "--win-copy") {
        options.win_copy = true;
      } else if (arg == "--organizations") {
        options.organizations = ParseNumber<std::int64_t>(arg, value());
      } else if (arg == "--pagers") {
        options.pagers = ParseNumber<std::int64_t>(arg, value());
      } else if (arg == "--notebook") {
        options.notebook_records = ParseNumber<int>(arg, value());
      } else if (arg == "--streets") {
        options.streets = ParseNumber<int>(arg, value());
      } else if (arg == "--split") {
        options.split = true;
      } else if (arg == "--quiet") {
        quiet = true;
      } else {
        throw UsageError("unknown option: " + std::string(arg));
      }
    }
  } catch (const UsageError& e) {
    std::fprintf(stderr, "abonix-mkcity: %s\n%s", e.what(), kUsage);
    return 2;
  }

  try {
    // The time covers only WriteCity, not parsing or the report.
    const auto start = std::chrono::steady_clock::now();
    const abonix::city::CityReport report = abonix::city::WriteCity(folder, options);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    if (!quiet) {
      // With --quiet nothing is printed on success, but errors still go to stderr.
      std::printf("Street: %d streets\n", report.streets);
      for (const auto& db : report.databases)
        std::printf("%s: format %d, %lld records, %lld bytes\n", db.path.c_str(), db.format,
                    static_cast<long long>(db.records), static_cast<long long>(db.bytes));
      std::printf("written in %lld ms\n", static_cast<long long>(ms));
    }
    return 0;
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "abonix-mkcity: %s\n%s", e.what(), kUsage);
    return 2;
  } catch (const abonix::IoError& e) {
    std::fprintf(stderr, "abonix-mkcity: %s: %s\n", e.path().c_str(), e.text().c_str());
    return 3;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "abonix-mkcity: %s\n", e.what());
    return 3;
  }
}
