#pragma once
// The search conditions: what the search panel holds, normalised once per search.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "text/text255.h"

namespace abonix {

// Matching modes of the four text fields, in the order of their lists.
enum TextMode : std::uint8_t {
  kModePrefix = 0,     // "совпадение"
  kModeSubstring = 1,  // "вхождение"
  kModeEqual = 2,      // "равенство"
  kModeMask = 3,       // "маска '?'"
  kModeGreaterEq = 4,  // ">="
  kModeLessEq = 5,     // "<="
  kModeRange = 6,      // "от:до"
};
enum HouseMode : std::uint8_t { kHouseExact = 0, kHouseNumber = 1, kHouseBuilding = 2 };
enum ApartmentMode : std::uint8_t {
  kApartmentEqual = 0,
  kApartmentGreaterEq = 1,
  kApartmentLessEq = 2,
  kApartmentRange = 3,
};

struct TTextCondition {
  bool Active = false;
  TextMode Mode = kModePrefix;
  Text255 Value;  // the normalised text, cut before the first ":"
  Text255 UpTo;   // the text after the first ":"; empty (open above) when there is none
};

struct THouseCondition {
  bool Active = false;
  HouseMode Mode = kHouseExact;
  std::uint16_t House = 0;
  std::uint8_t Letter = 0;
  std::uint8_t Building = 0;
};

struct TApartmentCondition {
  bool Active = false;
  ApartmentMode Mode = kApartmentEqual;
  std::uint16_t Value = 0;
  std::uint16_t UpTo = 65535;  // open above when the text holds no ":"
};

// Organization types in slots 0-1, key words in 2-7, slot 8 always empty.
constexpr int kSearchWordSlots = 9;

struct SearchConditions {
  TTextCondition SurnameCond;
  TTextCondition Surname2Cond;
  TTextCondition StreetCond;
  TTextCondition PhoneCond;
  THouseCondition HouseCond;
  TApartmentCondition ApartmentCond;
  std::array<Text255, kSearchWordSlots> SearchWords;
  std::int32_t LastOrgType = -1;  // index of the last type given, -1 none
  std::int32_t LastKeyWord = -1;  // index of the last key word given (2-7), -1 none
};

// The search panel's edit boxes and their mode lists by index: Edit[kFieldSurname] is Edit1,
// ComboBox[kFieldSurname] is ComboBox1.
enum PanelField : std::size_t {
  kFieldSurname = 0,    // Edit1
  kFieldStreet = 1,     // Edit2
  kFieldHouse = 2,      // Edit3
  kFieldApartment = 3,  // Edit4
  kFieldPhone = 4,      // Edit5
  kFieldSurname2 = 5,   // Edit6
};
constexpr std::size_t kPanelFields = 6;
constexpr std::size_t kPanelWordBoxes = 8;

// What the search panel holds, as the window (or the command-line tool) reads it. Texts are
// Windows-1251 as typed, of any length: the automatic mode switching reads them whole, and
// InitArrayEdit keeps their first 255 bytes for the matching.
struct SearchPanel {
  std::array<std::string, kPanelFields> Edit;
  std::array<std::string, kPanelWordBoxes> MaskEdit;  // MaskEdit1-2 organization types,
                                                      // MaskEdit3-8 key words
  // Selected item of ComboBox1-ComboBox6 (the mode lists of Edit1-Edit6).
  std::array<int, 6> ComboBox = {0, 0, 0, 0, 0, 1};
  Text255 CityCode;            // FBoxPhoneCode: empty searches every city
  bool ExtendedSearch = true;  // "&Расширенный поиск": Edit6 in use
  bool Mask63 = true;          // "&Маска '?' - автопереключение"
  bool Mask58 = true;          // "Маска ':' - автопереключение"
};

}  // namespace abonix
