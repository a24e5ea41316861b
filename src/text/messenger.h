#pragma once
// How the core speaks to the user: messages in the one message dialog, and lines in the console
// log. The program's dialog implements it; tests script the answers and record what was said.
// Texts are UTF-8.

#include <string>

namespace abonix {

enum class MessageKind { kWarning, kError, kInformation, kConfirmation };

// Button results, as the dialog gives them back.
enum MessageResult : int {
  kResultHelp = 0,
  kResultOk = 1,
  kResultCancel = 2,
  kResultAbort = 3,
  kResultRetry = 4,
  kResultIgnore = 5,
  kResultYes = 6,
  kResultNo = 7,
  kResultAll = 8,
  kResultNoToAll = 9,
  kResultYesToAll = 10,
};

// Button sets, as bit flags.
enum MessageButton : unsigned {
  kButtonYes = 1u << 0,
  kButtonNo = 1u << 1,
  kButtonOk = 1u << 2,
  kButtonCancel = 1u << 3,
  kButtonAbort = 1u << 4,
  kButtonRetry = 1u << 5,
  kButtonIgnore = 1u << 6,
  kButtonAll = 1u << 7,
  kButtonNoToAll = 1u << 8,
  kButtonYesToAll = 1u << 9,
  kButtonHelp = 1u << 10,
  // Not a button: Enter presses "Нет" (or "Отмена" where there is no "Нет") instead of the usual
  // default. For questions whose other answer destroys data, so that Enter keeps it.
  kDefaultNo = 1u << 16,
  // Not a button: Enter presses "Отмена", for questions where every other answer loses something.
  kDefaultCancel = 1u << 17,
};

inline constexpr const char* kCaptionWarning = "Внимание";
inline constexpr const char* kCaptionError = "Ошибка";

class Messenger {
 public:
  virtual ~Messenger() = default;
  // Shows a modal message and gives the result of the button that closed it.
  virtual MessageResult ShowMessage(const std::string& text, const std::string& caption,
                                    MessageKind kind, unsigned buttons) = 0;
  // Appends one line to the console log.
  virtual void Log(const std::string& line) = 0;

  // The two forms the program uses most: an OK message with the standard caption.
  void ShowError(const std::string& text) {
    ShowMessage(text, kCaptionError, MessageKind::kError, kButtonOk);
  }
  void ShowWarning(const std::string& text) {
    ShowMessage(text, kCaptionWarning, MessageKind::kWarning, kButtonOk);
  }
  // A warning question whose go-ahead destroys data (deletes, overwrites, throws text away):
  // Enter answers with "Нет" or "Отмена", so that only a deliberate choice goes on.
  MessageResult AskBeforeDestroying(const std::string& text, unsigned buttons) {
    return ShowMessage(text, kCaptionWarning, MessageKind::kWarning, buttons | kDefaultNo);
  }
};

// Says nothing and answers every message with OK: for work the user is not to hear of (a count
// run beside a search, a benchmark).
class SilentMessenger : public Messenger {
 public:
  MessageResult ShowMessage(const std::string&, const std::string&, MessageKind,
                            unsigned) override {
    return kResultOk;
  }
  void Log(const std::string&) override {}
};

}  // namespace abonix
