/*
 * Interprets the console's command language. RunCommand matches the first word of a Windows-1251
 * line against kCommandWords, reads its arguments from the rest of the line, and calls the
 * matching CommandTarget members. Most arguments default to the target's present state, so a
 * missing value changes nothing. RunConsoleLine converts the widget's UTF-8 to Windows-1251 first
 * and refuses lines that cannot be converted. CompleteConsoleLine does case-sensitive prefix
 * completion against a TCommandShell. Its word list is empty until InitCommandShell fills it.
 */
#include "workspace/command_shell.h"

#include "search/result_sink.h"  // kGridColumns, kDefaultMaxOutItem
#include "text/cp1251.h"
#include "text/messenger.h"
#include "text/primitives.h"
#include "workspace/command_target.h"

namespace abonix {

namespace {

// Completion offers the first 13; the interpreter knows all 15, in this order.
constexpr std::array<std::string_view, 15> kCommandWords = {
    "GridColWidths", "GridRowHeight",   "Top",          "Left",       "Height",
    "Width",         "DataBase",        "NoteBook",     "maxoutitem", "maximized",
    "extsearch",     "gridlinevisible", "screencenter", "stringsort", "hidesearchpanel",
};
// Only the first 13 words are copied into the shell, so "stringsort" and "hidesearchpanel" run but
// are never completed.
constexpr int kCompletedWords = 13;

// Values start at 1 so each equals its word's index in kCommandWords plus one. 0 is left for a
// word that matched nothing and falls to the default case. The order must match kCommandWords
// exactly.
enum Command : int {
  kGridColWidths = 1,
  kGridRowHeight,
  kTop,
  kLeft,
  kHeight,
  kWidth,
  kDataBase,
  kNoteBook,
  kMaxOutItem,
  kMaximized,
  kExtSearch,
  kGridLineVisible,
  kScreenCenter,
  kStringSort,
  kHideSearchPanel,
};

// A box's handler runs only when its state actually changes.
void Tick(CommandTarget& target, OptionBox box, bool ticked) {
  // Skipping an unchanged box keeps its click handler from running a second time for the same
  // state.
  if (target.OptionTicked(box) != ticked) target.SetOptionTicked(box, ticked);
}

}  // namespace

void InitCommandShell(TCommandShell& shell) {
  shell.WordCount = kCompletedWords;
  // Words past the first 13 keep their default value, and WordCount bounds every search over them.
  for (int i = 0; i < kCompletedWords; ++i) shell.Words[i] = Text255(kCommandWords[i]);
}

Text255 CompleteCommand(const TCommandShell& shell, const Text255& text) {
  // The first match in list order wins: "G" gives "GridColWidths", never "GridRowHeight". An empty
  // text matches the first word.
  for (int i = 0; i < shell.WordCount; ++i)
    if (shell.Words[i].view().starts_with(text.view())) return shell.Words[i];
  return text;
}

void RunCommand(const Text255& line, CommandTarget& target, Messenger& messenger) {
  Text255 rest = line;
  const Text255 word = NextWord(rest);
  int command = 0;
  // The comparison is exact and case-sensitive: "top" is unknown, while "maxoutitem" must be
  // written in lower case.
  for (int i = 0; i < static_cast<int>(kCommandWords.size()) && command == 0; ++i)
    if (word.view() == kCommandWords[i]) command = i + 1;

  switch (command) {
    case kGridColWidths:
      // Each column's default is its present width, so "GridColWidths 40 80" sets columns 0 and 1
      // and leaves the others as they are.
      for (int c = 0; c < kGridColumns; ++c)
        target.SetGridColWidth(c, NextInt(rest, target.GridColWidth(c)));
      break;
    case kGridRowHeight:
      target.SetGridRowHeight(NextInt(rest, target.GridRowHeight()));
      // The box shows the height read back from the grid, not the raw argument.
      target.ShowGridRowHeight(target.GridRowHeight());
      break;
    case kTop:
      target.SetWindowTop(NextInt(rest, target.WindowGeometry().Top));
      break;
    case kLeft:
      target.SetWindowLeft(NextInt(rest, target.WindowGeometry().Left));
      break;
    case kHeight:
      target.SetWindowHeight(NextInt(rest, target.WindowGeometry().Height));
      break;
    case kWidth:
      target.SetWindowWidth(NextInt(rest, target.WindowGeometry().Width));
      break;
    case kDataBase: {
      // A false flag flips its toggle whatever its state; the defaults keep the present one.
      bool keep[kDatabaseKinds];
      // All flags are read before any toggle runs, so every default is the state from before the
      // command.
      for (int i = 0; i < kDatabaseKinds; ++i)
        keep[i] = NextFlag(rest, target.DatabaseEnabled(kAllDatabaseKinds[i]));
      for (int i = 0; i < kDatabaseKinds; ++i)
        if (!keep[i]) target.ToggleDatabase(kAllDatabaseKinds[i]);
      break;
    }
    case kNoteBook:
      // The switch flips the mode, so every "NoteBook 1" changes it again. A missing flag does
      // nothing.
      if (NextFlag(rest, 0)) target.SwitchNotebookMode();
      break;
    case kMaxOutItem: {
      // Unlike the other commands, a missing count falls back to kDefaultMaxOutItem, not to the
      // present cap.
      const std::int32_t count = NextInt(rest, kDefaultMaxOutItem);
      target.SetMaxOutItem(count);
      target.ShowMaxOutItem(count);
      break;
    }
    case kMaximized:
      target.SetWindowMaximized(NextFlag(rest, 0));
      break;
    case kExtSearch:
      Tick(target, OptionBox::kExtendedSearch, NextFlag(rest, 0));
      break;
    case kGridLineVisible:
      Tick(target, OptionBox::kGridLines, NextFlag(rest, 0));
      break;
    case kScreenCenter:
      Tick(target, OptionBox::kScreenCenter, NextFlag(rest, 0));
      // The creation steps run again whether or not the box changed.
      target.RunCreationSteps();
      break;
    case kStringSort:
      for (int c = 0; c < kGridColumns; ++c)
        target.SetSortAsNumber(c, static_cast<std::uint8_t>(NextInt(rest, target.SortAsNumber(c))));
      // Column 0 ("№") has no box; a box whose state changes writes its column once more.
      for (int c = 1; c < kGridColumns; ++c)
        Tick(target, SortBoxOfColumn(c), target.SortAsNumber(c) != 0);
      break;
    case kHideSearchPanel:
      Tick(target, OptionBox::kHideSearchPanel, NextFlag(rest, 0));
      break;
    default:
      // The unknown word is converted to UTF-8 for the log.
      messenger.Log("Неизвестная команда: " + Cp1251ToUtf8(word.view()));
      break;
  }
}

ConsoleEnter RunConsoleLine(std::string_view utf8, CommandTarget& target, Messenger& messenger) {
  // An empty line is neither run nor logged.
  if (utf8.empty()) return ConsoleEnter::kNothing;
  const Utf8ToCp1251Result line = Utf8ToCp1251(utf8);
  if (!line.complete) {
    // Quote the whole offending character: its UTF-8 sequence runs to the next lead byte.
    std::size_t end = line.first_bad + 1;
    while (end < utf8.size() && (static_cast<std::uint8_t>(utf8[end]) & 0xC0) == 0x80) ++end;
    // For example, a character encoded as E4 B8 AD has first_bad at E4, and end steps past B8 and
    // AD, so all three bytes are quoted.
    messenger.Log("Команда не выполнена: символ «" +
                  std::string(utf8.substr(line.first_bad, end - line.first_bad)) +
                  "» не входит в кодировку Windows-1251. Исправьте строку.");
    return ConsoleEnter::kRefused;
  }
  // The converted line goes through the same interpreter that runs Phone.cfg lines.
  RunCommand(Text255(line.bytes), target, messenger);
  return ConsoleEnter::kRan;
}

std::string CompleteConsoleLine(const TCommandShell& shell, std::string_view utf8) {
  if (utf8.empty()) return std::string();
  const Utf8ToCp1251Result text = Utf8ToCp1251(utf8);
  // A text no word can begin with (too long, or not Windows-1251) stays as the user typed it.
  if (!text.complete || text.bytes.size() > Text255::kCapacity) return std::string(utf8) + " ";
  // For example, "Gri" gives "GridColWidths " and "zz" gives "zz ". Without a match the typed text
  // comes back with the blank added.
  return Cp1251ToUtf8(CompleteCommand(shell, Text255(text.bytes)).view()) + " ";
}

}  // namespace abonix
