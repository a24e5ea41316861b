#pragma once
// What the notebook benchmarks share: the large section they work on (200,000 records in the
// packed layout, the same records as clipboard text, and their surnames), the rows it opens into
// without a window, and a messenger that only prints.

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "search/grid_rows.h"
#include "search/result_sink.h"
#include "text/cp1251.h"
#include "text/messenger.h"

namespace abonix::bench {

constexpr int kRecords = 200'000;

inline std::string W(const char* utf8) {
  return Utf8ToCp1251(utf8).bytes;
}

struct Made {
  std::string file;                // header and packed records
  std::string clipboard;           // the same records as TAB-separated lines
  std::vector<std::string> names;  // the sort keys, for the baseline
};

inline Made MakeSection() {
  const char* surnames[] = {"Иванов",  "Петров",  "Сидоров", "Кузнецов", "Смирнов", "Попов",
                            "Соколов", "Новиков", "Морозов", "Волков",   "Лебедев", "Козлов"};
  const char* streets[] = {"Большая Покровская", "Рождественская", "Горького", "Минина", "Ванеева",
                           "Белинского"};
  std::mt19937 random(7);
  Made m;
  m.file.assign(256, '\0');
  m.file[10] = 5;
  auto put = [&](const std::string& text) {
    m.file.push_back(static_cast<char>(text.size()));
    m.file += text;
  };
  for (int k = 0; k < kRecords; ++k) {
    const std::string name = W(surnames[random() % 12]) + " " + std::to_string(random() % 100000);
    const std::string phone = std::to_string(200000 + random() % 800000);
    const std::string street = W(streets[random() % 6]);
    const std::string house = std::to_string(1 + random() % 150);
    const std::string flat = std::to_string(1 + random() % 300);
    const std::string remark = k % 7 == 0 ? W("друг семьи") : std::string();
    for (const std::string* t : {&name, &phone, &street, &house, &flat, &remark, &remark}) put(*t);
    m.clipboard +=
        name + '\t' + street + '\t' + house + '\t' + flat + '\t' + phone + "\t\t" + remark + "\r\n";
    m.names.push_back(name);
  }
  return m;
}

// The grid's rows as a search fills them.
class RowsSink : public ResultSink {
 public:
  explicit RowsSink(GridRows& rows) : rows_(rows) {}
  int VisibleRowCount() const override { return 40; }
  void SetRowCount(int rows) override { rows_.SetRowCount(rows); }
  int RowCount() const override { return rows_.RowCount(); }
  void SetRow(int row, const ResultRow& cells) override { rows_.SetRow(row, cells); }
  void ShowFoundCount(int, bool) override {}
  void ShowStatus(const std::string&) override {}
  void ShowProgressBar(bool) override {}
  void ShowProgress(int) override {}

 private:
  GridRows& rows_;
};

class QuietMessenger : public Messenger {
 public:
  MessageResult ShowMessage(const std::string& text, const std::string&, MessageKind,
                            unsigned) override {
    std::fprintf(stderr, "message: %s\n", text.c_str());
    return kResultOk;
  }
  void Log(const std::string&) override {}
};

}  // namespace abonix::bench
