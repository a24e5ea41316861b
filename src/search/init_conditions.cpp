// The search panel read into the conditions, once per search: trimmed, upper-cased, split at ":"
// and read as numbers, so that matching does no work of this kind per record.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "search/search_engine.h"
#include "text/folding.h"
#include "text/primitives.h"

namespace abonix {

namespace {

// Position of the first ":" or npos.
std::size_t ColonOf(const Text255& text) {
  return text.view().find(':');
}

// Splits a text condition at its first ":" (the ":" dropped, neither part trimmed again). A text
// without ":" leaves the range open above: UpTo is emptied rather than kept from the search
// before, which would silently narrow this one.
void SplitTextCondition(const Text255& text, TTextCondition& cond) {
  Text255 value = text;
  const std::size_t p = ColonOf(text);
  if (p != std::string_view::npos) {
    cond.UpTo.Assign(text.view().substr(p + 1));
    value.truncate(p);
  } else {
    cond.UpTo.clear();
  }
  cond.Value = value;
}

// The number of the apartment field: leading digits whether the reading succeeded or not, in
// 16 bits.
std::uint16_t ApartmentNumber(std::string_view text) {
  return static_cast<std::uint16_t>(ReadNumber(text).value);
}

}  // namespace

void SearchEngine::InitArrayEdit(const SearchPanel& panel) {
  SearchConditions& c = Cond;

  // The boxes' first 255 bytes are what the conditions are made of.
  std::array<Text255, kPanelFields> edit;
  for (std::size_t i = 0; i < kPanelFields; ++i) edit[i].Assign(panel.Edit[i]);
  edit[kFieldPhone] = StripDashes(edit[kFieldPhone]);
  for (std::size_t i = 0; i < kPanelWordBoxes; ++i) c.SearchWords[i].Assign(panel.MaskEdit[i]);
  c.SearchWords[8].clear();
  for (Text255& t : edit) {
    TrimBlanks(t);
    UpperCase1251(t);
  }
  for (int i = 0; i < 8; ++i) {
    TrimBlanks(c.SearchWords[static_cast<std::size_t>(i)]);
    UpperCase1251(c.SearchWords[static_cast<std::size_t>(i)]);
  }

  // Types to the front of slots 0-1, key words to the front of slots 2-7, order kept.
  if (c.SearchWords[0].empty()) {
    c.SearchWords[0] = c.SearchWords[1];
    c.SearchWords[1].clear();
  }
  std::size_t to = 2;
  for (std::size_t from = 2; from <= 7; ++from)
    if (!c.SearchWords[from].empty()) {
      if (to != from) c.SearchWords[to] = c.SearchWords[from];
      ++to;
    }
  for (; to <= 7; ++to) c.SearchWords[to].clear();
  c.LastKeyWord = -1;
  for (int i = 7; i >= 2; --i)
    if (!c.SearchWords[static_cast<std::size_t>(i)].empty()) {
      c.LastKeyWord = i;
      break;
    }
  c.LastOrgType = !c.SearchWords[1].empty() ? 1 : (!c.SearchWords[0].empty() ? 0 : -1);

  c.SurnameCond.Active = !edit[kFieldSurname].empty();
  SplitTextCondition(edit[kFieldSurname], c.SurnameCond);
  c.Surname2Cond.Active = !edit[kFieldSurname2].empty() && panel.ExtendedSearch;
  SplitTextCondition(edit[kFieldSurname2], c.Surname2Cond);
  c.StreetCond.Active = !edit[kFieldStreet].empty();
  SplitTextCondition(edit[kFieldStreet], c.StreetCond);

  c.HouseCond.Active = !edit[kFieldHouse].empty();
  if (c.HouseCond.Active) {
    const HouseNumber h = ParseHouse(edit[kFieldHouse]);
    c.HouseCond.House = h.house;
    c.HouseCond.Letter = h.letter;
    c.HouseCond.Building = h.building;
  }

  // The apartment: a text without ":" leaves the range open above (65535), not the bound of
  // the search before.
  c.ApartmentCond.Active = !edit[kFieldApartment].empty();
  std::string_view apartment = edit[kFieldApartment].view();
  const std::size_t p = apartment.find(':');
  if (p != std::string_view::npos) {
    c.ApartmentCond.UpTo = ApartmentNumber(apartment.substr(p + 1));
    apartment = apartment.substr(0, p);
  } else {
    c.ApartmentCond.UpTo = 65535;
  }
  c.ApartmentCond.Value = ApartmentNumber(apartment);

  c.PhoneCond.Active = !edit[kFieldPhone].empty();
  SplitTextCondition(edit[kFieldPhone], c.PhoneCond);

  Sink->ShowStatus(" Идет поиск");
}

std::array<int, 6> SearchEngine::AutoModes(const SearchPanel& panel) {
  std::array<int, 6> modes = panel.ComboBox;
  // The text fields; the raw texts decide, as typed, whatever their length.
  constexpr PanelField kTextFields[] = {kFieldSurname, kFieldStreet, kFieldPhone, kFieldSurname2};
  auto holds = [&](PanelField field, char c) {
    return panel.Edit[field].find(c) != std::string::npos;
  };
  if (panel.Mask63)
    for (PanelField f : kTextFields)
      if (holds(f, '?')) modes[f] = kModeMask;
  if (panel.Mask58) {
    for (PanelField f : kTextFields)
      if (holds(f, ':')) modes[f] = kModeRange;
    if (holds(kFieldApartment, ':')) modes[kFieldApartment] = kApartmentRange;
  }
  return modes;
}

}  // namespace abonix
