#include "search/similar_readings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/cp1251_literals.h"

namespace abonix {
namespace {

using test::W;

// Each reading as one line: its kind, the text shown, and the surname|street|second surname.
std::string Readings(const char* surname, const char* street, const char* surname2) {
  SearchPanel panel;
  panel.Edit[kFieldSurname] = W(surname);
  panel.Edit[kFieldStreet] = W(street);
  panel.Edit[kFieldSurname2] = W(surname2);
  panel.Edit[kFieldPhone] = "12-34";
  std::string out;
  for (const SimilarReading& r : SimilarReadings(panel)) {
    EXPECT_EQ(r.Panel.Edit[kFieldPhone], "12-34");  // the telephone is never read so
    out += Cp1251ToUtf8(r.Kind) + " «" + Cp1251ToUtf8(r.Shown) + "» " +
           Cp1251ToUtf8(r.Panel.Edit[kFieldSurname] + "|" + r.Panel.Edit[kFieldStreet] + "|" +
                        r.Panel.Edit[kFieldSurname2]) +
           "\n";
  }
  return out;
}

TEST(SimilarReadings, GivesEachReadingThatChangesATextInItsOrder) {
  const struct {
    const char* surname;
    const char* street;
    const char* surname2;
    const char* readings;
  } cases[] = {
      {"Фёдоров", "", "",
       "е вместо ё «Федоров» Федоров||\n"
       "другая раскладка «A`ljhjd» A`ljhjd||\n"},
      {"Bdfyjd", "", "",
       "другая раскладка «Иванов» Иванов||\n"
       "латиница «Бдфыйд» Бдфыйд||\n"},
      {"Ivanov", "Lenina", "",
       "другая раскладка «Шмфтщм» Шмфтщм|Дутштф|\n"
       "латиница «Иванов» Иванов|Ленина|\n"},
      // Only the boxes typed in Latin are read back when any is.
      {"Петров", "Ktybyf", "",
       "ё вместо е «Пётров» Пётров|Ktybyf|\n"
       "другая раскладка «Ленина» Петров|Ленина|\n"
       "латиница «Ктыбыф» Петров|Ктыбыф|\n"},
      {"", "", "Семёнов Bdfy",
       "е вместо ё «Семенов Bdfy» ||Семенов Bdfy\n"
       "ё вместо е «Сёмёнов Bdfy» ||Сёмёнов Bdfy\n"
       "другая раскладка «Семёнов Иван» ||Семёнов Иван\n"
       "латиница «Семёнов Бдфы» ||Семёнов Бдфы\n"},
      // "?" and ":" keep their modes' meanings: those boxes stay as typed.
      {"Bdf?jd", "", "", ""},
      {"Ив:Пе", "Ktybyf", "",
       "другая раскладка «Ленина» Ив:Пе|Ленина|\n"
       "латиница «Ктыбыф» Ив:Пе|Ктыбыф|\n"},
      {"", "", "", ""},
      {"123", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.surname) + "|" + c.street + "|" + c.surname2);
    EXPECT_EQ(Readings(c.surname, c.street, c.surname2), c.readings);
  }
}

}  // namespace
}  // namespace abonix
