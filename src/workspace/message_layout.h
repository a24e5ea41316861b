#pragma once
// What the message dialog decides without a widget: which buttons it carries, in which order,
// with which captions and results, which of them Enter and Esc press, and where everything goes.
// Kept below the windows, without Qt, so the rule is tested without a widget.

#include <string>
#include <string_view>
#include <vector>

#include "text/messenger.h"

namespace abonix {

struct MessageButtonInfo {
  MessageButton flag;
  const char* caption;  // UTF-8
  MessageResult result;
  const char* name;  // objectName of the button
};

// The chosen buttons, left to right: Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll,
// YesToAll, Help.
std::vector<MessageButtonInfo> MessageButtonsInOrder(unsigned buttons);

// The button Enter presses: OK, else Yes, else Retry; with kDefaultNo, No, else Cancel. 0 when
// the set has none of them.
unsigned DefaultMessageButton(unsigned buttons);
// The button Esc and the close box press: Cancel, else No, else OK; 0 when none.
unsigned CancelMessageButton(unsigned buttons);

// CR, CR LF and LF each end a line; the result breaks lines with LF alone.
std::string MessageLines(std::string_view text);

// round(number * numerator / denominator), halves away from zero; denominator not 0.
int MulDivRounded(int number, int numerator, int denominator);

// The average width of A-Z a-z, given the width of the 52 letters written together.
int AverageLetterWidth(int width_of_52_letters);

struct MessageRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const MessageRect&) const = default;
};

struct MessageLayoutInput {
  int cx = 0;           // average letter width of the message font
  int cy = 0;           // height of the message font
  int text_width = 0;   // the wrapped text as measured
  int text_height = 0;  //
  bool icon = false;    // a 32 x 32 icon at the top left
  int button_count = 0;
};

struct MessageLayout {
  int client_width = 0, client_height = 0;
  MessageRect icon;                  // empty without an icon
  MessageRect text;                  // at least 32 high with an icon
  std::vector<MessageRect> buttons;  // left to right
};

inline constexpr int kMessageIconSize = 32;

MessageLayout LayOutMessage(const MessageLayoutInput& in);

}  // namespace abonix
