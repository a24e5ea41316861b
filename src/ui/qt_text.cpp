/*
 * Carries text between the core's Windows-1251 bytes and Qt's Unicode strings. Each way out of the
 * code page reads a 256-entry table built once on first use. For UTF-8, Utf8Length sizes the
 * caller's buffer and WriteUtf8 then fills it from the same bytes. The way back maps one code
 * point at a time and gives up at the first one the code page lacks.
 */
#include "ui/qt_text.h"

#include <QList>
#include <array>
#include <cstdint>
#include <cstring>

#include "text/cp1251.h"

namespace abonix {

QString FromCp1251(std::string_view bytes) {
  // Every Windows-1251 byte is one UTF-16 unit; the grid converts every cell it paints this way.
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
      t[static_cast<std::size_t>(b)] =
          static_cast<char16_t>(Cp1251ToCodePoint(static_cast<std::uint8_t>(b)));
    return t;
  }();
  // Sized to the byte count up front and filled through data(), so there is no per-character
  // append or reallocation.
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (std::size_t k = 0; k < bytes.size(); ++k)
    out[k] = QChar(table[static_cast<std::uint8_t>(bytes[k])]);
  return text;
}

namespace {
struct Utf8Bytes {
  std::uint8_t length;
  char bytes[3];
};
const std::array<Utf8Bytes, 256>& Utf8Table() {
  static const std::array<Utf8Bytes, 256> table = [] {
    // One entry per byte value: the byte's UTF-8 form, at most three bytes, and its length.
    std::array<Utf8Bytes, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const std::string utf8 = Cp1251ToUtf8(std::string(1, static_cast<char>(b)));
      auto& entry = t[static_cast<std::size_t>(b)];
      entry.length = static_cast<std::uint8_t>(utf8.size());
      std::memcpy(entry.bytes, utf8.data(), utf8.size());
    }
    return t;
  }();
  return table;
}
}  // namespace

qsizetype Utf8Length(std::string_view bytes) {
  const auto& table = Utf8Table();
  qsizetype length = 0;
  // Example: two bytes whose entries hold 1 and 2 UTF-8 bytes give a length of 3.
  for (char b : bytes) length += table[static_cast<std::uint8_t>(b)].length;
  return length;
}

char* WriteUtf8(std::string_view bytes, char* out) {
  const auto& table = Utf8Table();
  for (char b : bytes) {
    const Utf8Bytes& entry = table[static_cast<std::uint8_t>(b)];
    if (entry.length == 1) {
      *out++ = b;
    } else {
      std::memcpy(out, entry.bytes, entry.length);
      out += entry.length;
    }
  }
  return out;
}

QString FromUtf8(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::optional<std::string> ToCp1251(const QString& text) {
  std::string out;
  // A text never has fewer UTF-16 units than code points, so this covers one output byte per
  // character.
  out.reserve(static_cast<std::size_t>(text.size()));
  for (char32_t cp : text.toUcs4()) {
    const int b = CodePointToCp1251(cp);
    if (b < 0) return std::nullopt;
    out.push_back(static_cast<char>(b));
  }
  return out;
}

QString FirstCharacterOutsideCp1251(const QString& text) {
  for (char32_t cp : text.toUcs4())
    if (CodePointToCp1251(cp) < 0) return QString::fromUcs4(&cp, 1);
  return {};
}

}  // namespace abonix
