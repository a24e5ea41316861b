#pragma once
// Database files for catalogue tests, built byte by byte (not through the writer under test).

#include <string>
#include <string_view>

namespace abonix::test {

// A 256-byte header with the given format byte and raw field bytes (length byte + characters).
inline std::string MakeHeaderBytes(unsigned char format, std::string_view title = {},
                                   std::string_view city_code = {},
                                   std::string_view city_name = {}) {
  std::string h(256, '\0');
  h[10] = static_cast<char>(format);
  auto put = [&h](std::size_t offset, std::string_view text) {
    h[offset] = static_cast<char>(text.size());
    h.replace(offset + 1, text.size(), text);
  };
  put(20, title);
  put(70, city_code);
  put(82, city_name);
  return h;
}

}  // namespace abonix::test
