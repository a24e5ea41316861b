#include "ui/qt_text.h"

#include <QList>

#include "text/cp1251.h"

namespace abonix {

QString FromCp1251(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (unsigned char b : bytes) out.append(QChar(static_cast<char16_t>(Cp1251ToCodePoint(b))));
  return out;
}

QString FromUtf8(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::optional<std::string> ToCp1251(const QString& text) {
  std::string out;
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
