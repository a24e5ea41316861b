#pragma once
// Cyrillic in the tests: cases are written in UTF-8 and turned into Windows-1251 bytes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/cp1251.h"
#include "text/text255.h"

namespace abonix::test {

// The Windows-1251 bytes of a UTF-8 literal (which must be representable).
inline std::string W(std::string_view utf8) {
  Utf8ToCp1251Result r = Utf8ToCp1251(utf8);
  EXPECT_TRUE(r.complete) << utf8;
  return r.bytes;
}
inline Text255 T(std::string_view utf8) {
  return Text255(W(utf8));
}
// A Windows-1251 text shown as UTF-8, for comparisons that read well in failures.
inline std::string U(const Text255& text) {
  return Cp1251ToUtf8(text.view());
}

}  // namespace abonix::test
