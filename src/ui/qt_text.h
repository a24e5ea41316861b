#pragma once
// Windows-1251 texts of the core meet Qt's Unicode strings here, and only here.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace abonix {

QString FromCp1251(std::string_view bytes);
QString FromUtf8(const std::string& utf8);
// Windows-1251 bytes as UTF-8: the length first, then the bytes written at out (which must have
// room for them); returns the end of what was written.
qsizetype Utf8Length(std::string_view bytes);
char* WriteUtf8(std::string_view bytes, char* out);
// The Windows-1251 bytes of text, or nothing when the code page cannot hold one of its characters.
std::optional<std::string> ToCp1251(const QString& text);
// The first character of text that Windows-1251 cannot hold; empty when there is none.
QString FirstCharacterOutsideCp1251(const QString& text);

}  // namespace abonix
