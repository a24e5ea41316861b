#pragma once
// The current subscriber record: every scanner decodes one record at a time into it, matching
// tests it and the output turns it into a grid row. Texts are Windows-1251.

#include <cstdint>

#include "text/text255.h"

namespace abonix {

struct TAbonent {
  Text255 Name;                  // subscriber, or organization name
  Text255 Phone;                 // telephone as text, without dashes; what is matched
  std::int32_t PhoneNumber = 0;  // telephone of the directory formats that store a number
  std::uint16_t House = 0;
  std::uint8_t Letter = 0;  // Windows-1251 code of the house letter minus 191; 0 none
  std::uint8_t Building = 0;
  std::uint16_t Apartment = 0;
  Text255 Birthday;
  Text255 Remark;
};

}  // namespace abonix
