/*
 * Tests decoding of the packed text form, in which each group of four 6-bit codes is stored in
 * three bytes and a shorter tail is stored one code per byte. Pack builds such bytes from codes.
 * DecodeInBuffer places them behind a stale length byte in a Text255, so the in-place decoder must
 * set the length and expand three bytes into four within the same buffer. The pointer form is
 * checked to give the same text as the in-place form.
 */
#include "text/packed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cp1251_literals.h"

namespace abonix {
namespace {

using test::U;

// Packs codes the way the organization directory stores them.
std::vector<std::uint8_t> Pack(const std::vector<std::uint8_t>& codes) {
  std::vector<std::uint8_t> bytes;
  std::size_t i = 0;
  // In each full group the first three codes keep their own bytes, and the fourth code's six bits
  // are split two at a time into their top bits. For 10, 22, 27, 42: 42 % 4 = 2, 42 / 4 % 4 = 2
  // and 42 / 16 = 2, so each byte gains 128, giving 0x8A, 0x96, 0x9B.
  for (; i + 4 <= codes.size(); i += 4) {
    const std::uint8_t c3 = codes[i + 3];
    bytes.push_back(static_cast<std::uint8_t>(codes[i] + 64 * (c3 % 4)));
    bytes.push_back(static_cast<std::uint8_t>(codes[i + 1] + 64 * (c3 / 4 % 4)));
    bytes.push_back(static_cast<std::uint8_t>(codes[i + 2] + 64 * (c3 / 16)));
  }
  // Fewer than four codes left are written as they are, one byte each.
  for (; i < codes.size(); ++i) bytes.push_back(codes[i]);
  return bytes;
}

// Decodes through the 256-byte buffer form, with the packed bytes behind a stale length byte.
Text255 DecodeInBuffer(const std::vector<std::uint8_t>& packed, std::uint8_t n) {
  // 255 '#' characters set the length byte to 255, the stale value the decoder must replace with
  // n.
  Text255 buffer(std::string(255, '#'));
  // Offset 1 skips the length byte, so the packed bytes sit where the text's characters go.
  std::copy(packed.begin(), packed.end(), buffer.raw_buffer() + 1);
  DecodePackedText(buffer, n);
  return buffer;
}

TEST(PackedText, LengthsOfPackedTexts) {
  // Three bytes per four characters plus one per tail character: 255 characters are 63 groups (189
  // bytes) and a 3-character tail, 192 bytes in all.
  const int cases[][2] = {{0, 0}, {1, 1}, {3, 3}, {4, 3}, {5, 4}, {8, 6}, {255, 192}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(PackedLength(static_cast<std::uint8_t>(c[0])), c[1]);
  }
}

TEST(PackedText, DecodesTheWorkedGroup) {
  const std::array<std::uint8_t, 4> codes = UnpackGroup(0x8A, 0x96, 0x9B);
  EXPECT_EQ(codes, (std::array<std::uint8_t, 4>{10, 22, 27, 42}));
  EXPECT_EQ(U(DecodeInBuffer({0x8A, 0x96, 0x9B}, 4)), "0АЕФ");
}

TEST(PackedText, GroupsAndTailBytesForShortLengths) {
  const struct {
    std::vector<std::uint8_t> packed;
    std::uint8_t n;
    std::string text;
  } cases[] = {
      {{}, 0, ""},
      {{10, 22, 27}, 3, "0АЕ"},              // three tail bytes, no group
      {{0x8A, 0x96, 0x9B}, 4, "0АЕФ"},       // one group
      {{0x8A, 0x96, 0x9B, 53}, 5, "0АЕФЯ"},  // one group and one tail byte
      {{0x8A, 0x96, 0x9B, 54, 55, 56}, 7, "0АЕФь=+"},
      {{64, 200, 255}, 3, "   "},  // tail bytes above 63 are blanks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.n));
    const Text255 decoded = DecodeInBuffer(c.packed, c.n);
    EXPECT_EQ(decoded.size(), c.n);
    EXPECT_EQ(U(decoded), c.text);
    // The pointer form reads exactly the packed bytes: the sanitizer build sees any byte more.
    const std::vector<std::uint8_t> exact(c.packed);
    // Starting from other content shows that the output is replaced, not appended to.
    Text255 out(std::string("stale"));
    DecodePackedText(exact.data(), c.n, out);
    EXPECT_EQ(out, decoded);
  }
}

TEST(PackedText, EveryCodeHasItsCharacter) {
  std::vector<std::uint8_t> codes;
  for (int c = 0; c < 64; ++c) codes.push_back(static_cast<std::uint8_t>(c));
  // The 64 codes make 16 full groups, 48 bytes, with no tail.
  const Text255 decoded = DecodeInBuffer(Pack(codes), 64);
  EXPECT_EQ(U(decoded), " \"'()*,-./0123456789?|АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯь=+       ");
  for (std::size_t c = 0; c < 64; ++c) EXPECT_EQ(PackedCharTable[c], decoded[c]) << c;
}

TEST(PackedText, DecodesTheLongestTextInPlace) {
  std::vector<std::uint8_t> codes;
  std::string expected;
  for (int i = 0; i < 255; ++i) {
    // 7 and 64 share no factor, so the first 64 codes are all different and every code is used.
    const auto code = static_cast<std::uint8_t>((i * 7 + 3) % 64);
    codes.push_back(code);
    expected.push_back(static_cast<char>(PackedCharTable[code]));
  }
  const std::vector<std::uint8_t> packed = Pack(codes);
  ASSERT_EQ(packed.size(), 192u);
  EXPECT_EQ(DecodeInBuffer(packed, 255).view(), expected);
}

}  // namespace
}  // namespace abonix
