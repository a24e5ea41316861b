/*
 * Decides the message dialog's buttons and geometry as plain data. kButtons fixes the order,
 * captions, results and object names, and the button functions filter it by the caller's flag
 * bits. LayOutMessage turns dialog units, taken from the font's average letter width and height,
 * into pixels and places the icon, the text and a centred row of buttons.
 */
#include "workspace/message_layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace abonix {

namespace {

// The order of this table, not the order of the flag bits, is the left-to-right order of the
// buttons.
constexpr std::array<MessageButtonInfo, 11> kButtons = {{
    {kButtonYes, "Да", kResultYes, "ButtonYes"},
    {kButtonNo, "Нет", kResultNo, "ButtonNo"},
    {kButtonOk, "OK", kResultOk, "ButtonOk"},
    {kButtonCancel, "Отмена", kResultCancel, "ButtonCancel"},
    {kButtonAbort, "Abort", kResultAbort, "ButtonAbort"},
    {kButtonRetry, "Retry", kResultRetry, "ButtonRetry"},
    {kButtonIgnore, "Ignore", kResultIgnore, "ButtonIgnore"},
    {kButtonAll, "All", kResultAll, "ButtonAll"},
    {kButtonNoToAll, "NoToAll", kResultNoToAll, "ButtonNoToAll"},
    {kButtonYesToAll, "YesToAll", kResultYesToAll, "ButtonYesToAll"},
    {kButtonHelp, "Помощь", kResultHelp, "ButtonHelp"},
}};

// Gives the first of choices that buttons contains, or 0; the order of choices is the preference.
unsigned FirstOf(unsigned buttons, std::initializer_list<MessageButton> choices) {
  for (MessageButton b : choices) {
    if (buttons & b) return b;
  }
  return 0;
}

}  // namespace

std::vector<MessageButtonInfo> MessageButtonsInOrder(unsigned buttons) {
  std::vector<MessageButtonInfo> chosen;
  for (const MessageButtonInfo& b : kButtons) {
    if (buttons & b.flag) chosen.push_back(b);
  }
  return chosen;
}

unsigned DefaultMessageButton(unsigned buttons) {
  // kDefaultCancel wins over kDefaultNo and has no fallback: without a Cancel button, Enter
  // presses nothing.
  if (buttons & kDefaultCancel) return FirstOf(buttons, {kButtonCancel});
  if (buttons & kDefaultNo) return FirstOf(buttons, {kButtonNo, kButtonCancel});
  return FirstOf(buttons, {kButtonOk, kButtonYes, kButtonRetry});
}

unsigned CancelMessageButton(unsigned buttons) {
  return FirstOf(buttons, {kButtonCancel, kButtonNo, kButtonOk});
}

std::string MessageLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      lines += '\n';
      // A CR LF pair becomes one LF, so "a CR LF b CR c" gives "a LF b LF c".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lines += text[i];
    }
  }
  return lines;
}

int MulDivRounded(int number, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{number} * numerator;
  const std::int64_t d = denominator < 0 ? -std::int64_t{denominator} : denominator;
  const std::int64_t p = denominator < 0 ? -product : product;
  // Halves round away from zero: 7/2 gives 4 and -7/2 gives -4. The denominator's sign is moved
  // onto the product first, and the product is taken in 64 bits.
  const std::int64_t rounded = p >= 0 ? (p + d / 2) / d : -((-p + d / 2) / d);
  return static_cast<int>(rounded);
}

int AverageLetterWidth(int width_of_52_letters) {
  return width_of_52_letters / 52;
}

MessageLayout LayOutMessage(const MessageLayoutInput& in) {
  // Horizontal values are in quarters of cx and vertical ones in eighths of cy. With cx 8 and cy
  // 16, both margins are 16, a button is 100 by 28, and buttons are 8 apart.
  const int horz_margin = MulDivRounded(8, in.cx, 4);
  const int vert_margin = MulDivRounded(8, in.cy, 8);
  const int horz_spacing = MulDivRounded(10, in.cx, 4);
  const int vert_spacing = MulDivRounded(10, in.cy, 8);
  const int button_width = MulDivRounded(50, in.cx, 4);
  const int button_height = MulDivRounded(14, in.cy, 8);
  const int button_spacing = MulDivRounded(4, in.cx, 4);

  MessageLayout out;
  int text_left = horz_margin;
  int text_height = in.text_height;
  int text_row_width = in.text_width;
  if (in.icon) {
    out.icon = {horz_margin, vert_margin, kMessageIconSize, kMessageIconSize};
    text_left += kMessageIconSize + horz_spacing;
    text_height = std::max(text_height, kMessageIconSize);
    // The icon widens the text row, but the text rectangle keeps its measured width; the row width
    // is what decides the client width.
    text_row_width += kMessageIconSize + horz_spacing;
  }
  out.text = {text_left, vert_margin, in.text_width, text_height};

  const int count = std::max(in.button_count, 0);
  const int group_width = count > 0 ? count * button_width + (count - 1) * button_spacing : 0;
  out.client_width = std::max(text_row_width, group_width) + 2 * horz_margin;
  out.client_height = text_height + button_height + vert_spacing + 2 * vert_margin;

  // With the numbers above, two buttons make a 208-wide group, centred by halving the spare width.
  int x = (out.client_width - group_width) / 2;
  const int y = vert_margin + text_height + vert_spacing;
  for (int i = 0; i < count; ++i) {
    out.buttons.push_back({x, y, button_width, button_height});
    x += button_width + button_spacing;
  }
  return out;
}

}  // namespace abonix
