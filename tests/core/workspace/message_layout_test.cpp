/*
 * Tests the message box helpers that need no window: the button table in display order, which
 * button Enter and Esc pick for a flag set, line-break handling, a multiply-then-divide that
 * rounds halves away from zero, and LayOutMessage, which places the icon, text and buttons. The
 * bracketed sizes in the layout comments come from that rounding, as the MulDivRounded cases
 * 10*7/4 and 10*13/8 show.
 */
#include "workspace/message_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace abonix {
namespace {

// Gives the names of a flag set's buttons in the order MessageButtonsInOrder returns them.
std::vector<std::string> NamesOf(unsigned buttons) {
  std::vector<std::string> names;
  for (const MessageButtonInfo& b : MessageButtonsInOrder(buttons)) names.push_back(b.name);
  return names;
}

TEST(MessageButtons, EveryButtonInDisplayOrderWithCaptionAndResult) {
  // 0x7ff sets the eleven lowest bits, and all eleven buttons come back: "Да" and "Нет" before OK,
  // and "Помощь" last with result 0.
  const std::vector<MessageButtonInfo> all = MessageButtonsInOrder(0x7ffu);
  ASSERT_EQ(all.size(), 11u);
  const std::vector<std::pair<std::string, int>> expected = {
      {"Да", 6},     {"Нет", 7}, {"OK", 1},      {"Отмена", 2},    {"Abort", 3}, {"Retry", 4},
      {"Ignore", 5}, {"All", 8}, {"NoToAll", 9}, {"YesToAll", 10}, {"Помощь", 0}};
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].caption, expected[i].first) << i;
    EXPECT_EQ(all[i].result, expected[i].second) << i;
  }
}

TEST(MessageButtons, SetsTheProgramUsesWithTheirEnterAndEscButtons) {
  struct Case {
    unsigned buttons;
    std::vector<std::string> names;
    unsigned enter, esc;
  };
  // A single OK answers both Enter and Esc. Abort, Retry and Ignore have no Esc button (0), and
  // Help with Ignore has neither.
  const Case cases[] = {
      {kButtonOk, {"ButtonOk"}, kButtonOk, kButtonOk},
      {kButtonYes | kButtonNo, {"ButtonYes", "ButtonNo"}, kButtonYes, kButtonNo},
      {kButtonOk | kButtonCancel, {"ButtonOk", "ButtonCancel"}, kButtonOk, kButtonCancel},
      // Flags given in any order come out in display order.
      {kButtonCancel | kButtonNo | kButtonYes,
       {"ButtonYes", "ButtonNo", "ButtonCancel"},
       kButtonYes,
       kButtonCancel},
      {kButtonAbort | kButtonRetry | kButtonIgnore,
       {"ButtonAbort", "ButtonRetry", "ButtonIgnore"},
       kButtonRetry,
       0},
      {kButtonHelp | kButtonIgnore, {"ButtonIgnore", "ButtonHelp"}, 0, 0},
      // Questions whose go-ahead destroys data: Enter keeps it; the flag is no button.
      {kButtonYes | kButtonNo | kDefaultNo, {"ButtonYes", "ButtonNo"}, kButtonNo, kButtonNo},
      {kButtonOk | kButtonCancel | kDefaultNo,
       {"ButtonOk", "ButtonCancel"},
       kButtonCancel,
       kButtonCancel},
      {kButtonYes | kButtonNo | kButtonCancel | kDefaultNo,
       {"ButtonYes", "ButtonNo", "ButtonCancel"},
       kButtonNo,
       kButtonCancel},
      // Questions where "Да" and "Нет" both lose something: Enter does nothing.
      {kButtonYes | kButtonNo | kButtonCancel | kDefaultCancel,
       {"ButtonYes", "ButtonNo", "ButtonCancel"},
       kButtonCancel,
       kButtonCancel},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NamesOf(c.buttons), c.names) << c.buttons;
    // kDefaultNo moves Enter to No, or to Cancel where no No is shown. kDefaultCancel sends it to
    // Cancel even beside No.
    EXPECT_EQ(DefaultMessageButton(c.buttons), c.enter) << c.buttons;
    EXPECT_EQ(CancelMessageButton(c.buttons), c.esc) << c.buttons;
  }
}

TEST(MessageLines, CarriageReturnsBreakLinesAndBlanksStay) {
  // A lone \r, \r\n and \n each become one \n. Empty lines and leading blanks or tabs are kept.
  EXPECT_EQ(MessageLines("a\rb\r\nc\nd"), "a\nb\nc\nd");
  EXPECT_EQ(MessageLines("\r\r  x"), "\n\n  x");
  EXPECT_EQ(MessageLines("\tплан\r"), "\tплан\n");
}

TEST(MulDivRounded, HalvesRoundAwayFromZero) {
  struct Case {
    int number, numerator, denominator, expected;
  };
  // 1.5 gives 2 and 1/3 gives 0, while -17.5 gives -18 whether the sign is in the number or the
  // denominator.
  const Case cases[] = {{10, 7, 4, 18},   {14, 13, 8, 23},  {10, 13, 8, 16},
                        {3, 1, 2, 2},     {1, 1, 3, 0},     {2, 1, 3, 1},
                        {-10, 7, 4, -18}, {10, 7, -4, -18}, {50, 100000, 4, 1250000}};
  for (const Case& c : cases) {
    EXPECT_EQ(MulDivRounded(c.number, c.numerator, c.denominator), c.expected)
        << c.number << "*" << c.numerator << "/" << c.denominator;
  }
  // A total of 415 = 52 * 7 + 51 still gives 7, so the leftover 51 is dropped rather than rounded
  // up.
  EXPECT_EQ(AverageLetterWidth(52 * 7 + 51), 7);
}

// cx 7 and cy 16: margins 14 across and 16 down, icon spacing 18 (17.5), text-to-buttons 20,
// buttons 88 (87.5) by 28, 7 apart.
TEST(LayOutMessage, ShortTextUnderTwoButtons) {
  const MessageLayout out = LayOutMessage({7, 16, 100, 16, true, 2});
  EXPECT_EQ(out.icon, (MessageRect{14, 16, 32, 32}));
  EXPECT_EQ(out.text, (MessageRect{64, 16, 100, 32}));  // at least as high as the icon
  EXPECT_EQ(out.client_width, 211);  // the button row: 2 * 88 + 7, plus the margins
  // The height is 16 + 32 + 20 + 28 + 16 = 112: the margin, the text raised to the icon's height,
  // the gap, a button and the margin again.
  EXPECT_EQ(out.client_height, 112);
  ASSERT_EQ(out.buttons.size(), 2u);
  // The button row, 183 wide, is centred in 211 at (211 - 183) / 2 = 14, at height 16 + 32 + 20 =
  // 68.
  EXPECT_EQ(out.buttons[0], (MessageRect{14, 68, 88, 28}));
  EXPECT_EQ(out.buttons[1], (MessageRect{109, 68, 88, 28}));
}

TEST(LayOutMessage, WideTextCentresOneButton) {
  const MessageLayout out = LayOutMessage({7, 16, 400, 48, true, 1});
  EXPECT_EQ(out.text, (MessageRect{64, 16, 400, 48}));
  EXPECT_EQ(out.client_width, 478);  // 400 + 32 + 18 + 2 * 14
  EXPECT_EQ(out.client_height, 128);
  ASSERT_EQ(out.buttons.size(), 1u);
  // (478 - 88) / 2 = 195, at height 16 + 48 + 20 = 84.
  EXPECT_EQ(out.buttons[0], (MessageRect{195, 84, 88, 28}));
}

TEST(LayOutMessage, WithoutIconTheTextStartsAtTheMargin) {
  const MessageLayout out = LayOutMessage({6, 13, 50, 13, false, 3});
  EXPECT_EQ(out.icon, (MessageRect{}));
  EXPECT_EQ(out.text, (MessageRect{12, 13, 50, 13}));
  // Buttons 75 by 23, 6 apart; spacing down 16 (16.25).
  EXPECT_EQ(out.client_width, 3 * 75 + 2 * 6 + 2 * 12);
  EXPECT_EQ(out.client_height, 13 + 23 + 16 + 2 * 13);
  ASSERT_EQ(out.buttons.size(), 3u);
  EXPECT_EQ(out.buttons[0], (MessageRect{12, 42, 75, 23}));
  // The row, 237 wide, starts at (261 - 237) / 2 = 12, and the third button at 12 + 2 * (75 + 6) =
  // 174.
  EXPECT_EQ(out.buttons[2], (MessageRect{174, 42, 75, 23}));
}

}  // namespace
}  // namespace abonix
