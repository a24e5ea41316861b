#include "text/folding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/cp1251_literals.h"

namespace abonix {
namespace {

using test::W;

std::string U(const std::string& bytes) {
  return Cp1251ToUtf8(bytes);
}

TEST(UpperCase1251, RaisesLatinAndRussianLettersButNotYo) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"abcxyz ABC 09 {}@`", "ABCXYZ ABC 09 {}@`"},
      {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕёЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
      {"ёж", "ёЖ"},
      {"Ёё№ђљґії", "Ёё№ђљґії"},  // no other letter of the code page changes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    const Text255 source = test::T(c.in);
    const Text255 copy = UpperCase1251Copy(source);
    EXPECT_EQ(test::U(copy), c.out);
    EXPECT_EQ(test::U(source), c.in);  // the copying form leaves the source alone
    Text255 in_place = source;
    UpperCase1251(in_place);
    EXPECT_EQ(test::U(in_place), c.out);
    EXPECT_EQ(U(UpperCase1251(std::string_view(W(c.in)))), c.out);  // the longer texts' form
  }
}

TEST(FoldYo, TurnsYoIntoYeOnlyAndBothCases) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Фёдоров", "Федоров"}, {"ЁЛКИН", "ЕЛКИН"}, {"Семёнов Пётр", "Семенов Петр"},
      {"Федоров", "Федоров"}, {"", ""},           {"abc ё-123", "abc е-123"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(U(FoldYo(W(c.in))), c.out);
    EXPECT_EQ(HasYo(W(c.in)), std::string(c.in) != c.out);
  }
}

TEST(YoGuesses, EveryChoiceOfTheFirstThreeYeFewestFirst) {
  const struct {
    const char* in;
    std::vector<std::string> out;
  } cases[] = {
      {"Семенов", {"Сёменов", "Семёнов", "Сёмёнов"}},
      {"ЕЛКИН", {"ЁЛКИН"}},
      {"Петр Елена",
       {"Пётр Елена", "Петр Ёлена", "Петр Елёна", "Пётр Ёлена", "Пётр Елёна", "Петр Ёлёна",
        "Пётр Ёлёна"}},
      {"Ерементеев",  // the fourth "е" stays as typed
       {"Ёрементеев", "Ерёментеев", "Еремёнтеев", "Ёрёментеев", "Ёремёнтеев", "Ерёмёнтеев",
        "Ёрёмёнтеев"}},
      {"Иванов", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const std::string& g : YoGuesses(W(c.in))) got.push_back(U(g));
    EXPECT_EQ(got, c.out) << c.in;
  }
}

TEST(KeyboardLayout, MapsEveryLetterKeyBothWays) {
  const struct {
    const char* latin;
    const char* cyrillic;
  } cases[] = {
      {"Bdfyjd", "Иванов"},
      {"GTNHJD", "ПЕТРОВ"},
      {"Cvbhyjd", "Смирнов"},
      {"Ult;tcrbq", "Гдежеский"},  // ; is Ж: the key, not a separator
      {"Ctvtyjd", "Семенов"},
      {"Ctv`yjd", "Семёнов"},
      {"{jhjitdf", "Хорошева"},
      {"Gjgjd-Ckfdby", "Попов-Славин"},  // the hyphen is on the same key in both layouts
      {"Ktybycrbq ghjcgtrn", "Ленинский проспект"},
      {"<fhfyjdf", "Баранова"},
      {"\"ktrnhjpfdjlcrfz", "Электрозаводская"},
      {"'ktrnhjpfdjlcrfz", "электрозаводская"},
      {"Ie,bycrfz", "Шубинская"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.latin);
    EXPECT_EQ(U(LatinKeysToCyrillic(c.latin)), c.cyrillic);
    EXPECT_EQ(CyrillicToLatinKeys(W(c.cyrillic)), c.latin);
  }
  // Digits, blanks and the keys that give no letter stay as they are.
  EXPECT_EQ(U(LatinKeysToCyrillic("12 /-?:5")), "12 /-?Ж5");
  EXPECT_EQ(CyrillicToLatinKeys(W("12 .,-5№")), W("12 .,-5№"));
}

TEST(Transliteration, ReadsCommonSurnamesAndStreets) {
  const struct {
    const char* latin;
    const char* cyrillic;
  } cases[] = {
      {"Ivanov", "Иванов"},
      {"IVANOV", "ИВАНОВ"},
      {"Kuznetsov", "Кузнецов"},
      {"Smirnov", "Смирнов"},
      {"Shchukin", "Щукин"},
      {"Zhukov", "Жуков"},
      {"Khrushchev", "Хрущев"},
      {"Chaykovsky", "Чайковский"},
      {"Tchaikovsky", "Тчаиковский"},  // the old French-style spelling is not the scheme's
      {"Yakovlev", "Яковлев"},
      {"Fyodorov", "Фёдоров"},
      {"Vasilyev", "Васильев"},
      {"Solovyov", "Соловьёв"},
      {"Zaytsev", "Зайцев"},
      {"Sergey", "Сергей"},
      {"Dmitriy", "Дмитрий"},
      {"Yuriy Gagarin", "Юрий Гагарин"},
      {"Belyaeva", "Беляева"},
      {"Shishkina", "Шишкина"},
      {"Mayakovskogo", "Маяковского"},
      {"Lenina 5", "Ленина 5"},
      {"Aleksandrov-Ivanov", "Александров-Иванов"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.latin);
    EXPECT_TRUE(HasLatinLetter(c.latin));
    EXPECT_EQ(U(TransliterateToCyrillic(c.latin)), c.cyrillic);
  }
  EXPECT_FALSE(HasLatinLetter(W("Иванов 12-34")));
  EXPECT_EQ(U(TransliterateToCyrillic(W("Иванов 12"))), "Иванов 12");
}

TEST(OneTypo, TakesOneChangeOfEachKindAndNothingMore) {
  const struct {
    const char* a;
    const char* b;
    bool apart;
  } cases[] = {
      {"ИВАНОВ", "ИВАНОВ", false},    // equal
      {"ИВАНОВ", "ИВАНЕВ", true},     // one letter wrong
      {"ИВАНОВ", "ЫВАНОВ", true},     // wrong at the start
      {"ИВАНОВ", "ИВАНОЖ", true},     // wrong at the end
      {"ИВАНОВ", "ИВНОВ", true},      // missing
      {"ИВАНОВ", "ВАНОВ", true},      // first missing
      {"ИВАНОВ", "ИВАНО", true},      // last missing
      {"ИВАНОВ", "ИВАННОВ", true},    // extra
      {"ИВАНОВ", "ИВАНОВА", true},    // extra at the end
      {"ИВАНОВ", "ИАВНОВ", true},     // two neighbours swapped
      {"ИВАНОВ", "ИВАНВО", true},     // swapped at the end
      {"ИВАНОВ", "ИВОНАВ", false},    // swapped, but not neighbours
      {"ИВАНОВ", "ИВЕНЕВ", false},    // two wrong
      {"ИВАНОВ", "ИВНВ", false},      // two missing
      {"ИВАНОВ", "ИВАНОВСК", false},  // two extra
      {"ИВАНОВ", "ВИАНОВ Я", false},  // swapped and extra
      {"", "А", true},
      {"", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(IsOneTypoApart(W(c.a), W(c.b)), c.apart);
    EXPECT_EQ(IsOneTypoApart(W(c.b), W(c.a)), c.apart);
  }
}

}  // namespace
}  // namespace abonix
