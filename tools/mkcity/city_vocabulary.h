#pragma once
// The words the sample city is made of, in Windows-1251: surnames with their feminine forms,
// initials, street names, kinds of organizations with their types, key words and telephone lines,
// notebook texts.

#include <string>
#include <vector>

namespace abonix::city {

struct OrganizationKind {
  std::string name;       // "ШКОЛА", or the prefix of a quoted name ("МАГАЗИН")
  bool numbered = false;  // "ШКОЛА 5" rather than МАГАЗИН "ВОЛГА"
  std::string type;       // organization type 1, at most 7 characters
  std::vector<std::string> keywords;  // at most 7 characters each
  std::vector<std::string> lines;     // texts of telephone lines
};

struct CityVocabulary {
  // Masculine and feminine form of each surname (the same text for surnames that do not change).
  struct Surname {
    std::string masculine, feminine;
  };
  std::vector<Surname> surnames;
  std::string first_initials;  // letters to draw initials from, frequent ones repeated
  std::string patronymic_initials;
  std::vector<std::string> street_bases;    // "Ленина", "Садовая"
  std::vector<bool> street_base_adjective;  // true for "Садовая": only ул., пл., наб.
  std::vector<std::string> street_kinds;    // "ул.", "пер." ...
  std::vector<OrganizationKind> organization_kinds;
  std::vector<std::string> second_types;  // "МУП", "ГОС" (public), then "ООО" ... (firms)
  std::vector<std::string> proper_names;  // quoted names of shops and firms
  // Notebook texts, mixed case.
  std::vector<std::string> first_names, patronymics, remarks;
};

// Builds the vocabulary (converting the source's UTF-8 words once).
CityVocabulary MakeVocabulary();

// A UTF-8 text of the source as Windows-1251; raises std::logic_error for a character the code
// page cannot hold.
std::string ToCp1251(const char* utf8);

}  // namespace abonix::city
