#pragma once
// The console's command language: the word list offered by completion, and the interpreter that
// runs a command line, whether it comes from Phone.cfg, the console or the row-height box.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/text255.h"

namespace abonix {

class CommandTarget;
class Messenger;

struct TCommandShell {
  std::array<Text255, 255> Words;
  std::uint8_t WordCount = 0;
};

// The 13 words completion offers ("stringsort" and "hidesearchpanel" run but are not offered).
void InitCommandShell(TCommandShell& shell);

// The first of the shell's words that begins with text (letter case counts), else text itself.
Text255 CompleteCommand(const TCommandShell& shell, const Text255& text);

// Runs one command line (Windows-1251). An unknown first word adds "Неизвестная команда: " and
// the word to the console log; missing or malformed arguments take their defaults.
void RunCommand(const Text255& line, CommandTarget& target, Messenger& messenger);

// What Enter did with the console's input line.
enum class ConsoleEnter {
  kNothing,  // the line is empty: it stays as it is
  kRan,      // the command ran: empty the line
  kRefused,  // the line holds a character Windows-1251 cannot: the log says which; keep the line
};
// Enter in the console's input line (UTF-8, as the widget holds it). The command is not echoed.
ConsoleEnter RunConsoleLine(std::string_view utf8, CommandTarget& target, Messenger& messenger);

// F1 in the console's input line: the completed word followed by one blank; an empty line stays
// empty.
std::string CompleteConsoleLine(const TCommandShell& shell, std::string_view utf8);

}  // namespace abonix
