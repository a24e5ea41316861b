#pragma once
// What the fuzz targets share: a scratch folder for the file a target reads, a sink and a
// messenger that keep nothing, and search conditions taken from the fuzzer's bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "search/conditions.h"
#include "search/result_sink.h"
#include "text/messenger.h"

namespace abonix::fuzz {

// A folder of this process under /dev/shm (or /tmp), emptied of its files between runs.
const std::string& ScratchFolder();
// Writes bytes as the folder's file name (replacing it) and gives its full path.
std::string WriteScratchFile(std::string_view name, const std::uint8_t* data, std::size_t size);
// Removes every file of the scratch folder.
void ClearScratchFolder();

// Reads every row it is given, so that a cell past its data shows up under the sanitizers.
class TouchingSink : public ResultSink {
 public:
  int VisibleRowCount() const override { return 20; }
  void SetRowCount(int rows) override { rows_ = rows; }
  int RowCount() const override { return rows_; }
  void SetRow(int, const ResultRow& cells) override;
  void ShowFoundCount(int, bool) override {}
  void ShowStatus(const std::string&) override {}
  void ShowProgressBar(bool) override {}
  void ShowProgress(int percent) override;
  unsigned checksum = 0;

 private:
  int rows_ = 1;
};

class QuietMessenger : public Messenger {
 public:
  MessageResult ShowMessage(const std::string& text, const std::string&, MessageKind,
                            unsigned) override {
    said += text.size();
    return kResultOk;
  }
  void Log(const std::string& line) override { said += line.size(); }
  std::size_t said = 0;
};

// Search panel texts, modes and switches from the fuzzer's bytes.
SearchPanel ConsumePanel(FuzzedDataProvider& in);

}  // namespace abonix::fuzz
