#pragma once
// What a search running on its own thread hands to the thread that owns the grid's rows. The
// engine writes into a SearchHandoff as its sink and messenger on the search's thread; the owner
// takes what has come so far, in order, and shows it on its own thread. Rows arrive made ready
// (GridRows::Batch), so taking them is a move; the found count and the progress keep only their
// latest value between two takes. The search never waits for the owner: a message is queued
// and counts as answered with OK.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "search/grid_rows.h"
#include "search/result_sink.h"
#include "text/messenger.h"

namespace abonix {

class SearchHandoff : public ResultSink, public Messenger {
 public:
  struct Event {
    enum Kind {
      kRowCount,     // the grid holds value rows (the first row of a search drops earlier rows)
      kRows,         // the rows of batches[value] come next, the first of them row flag_row
      kFound,        // the found count is value; flag asks to show the new rows now
      kStatus,       // status panel 0 says text
      kProgressBar,  // the progress bar shows (flag) or hides
      kProgress,     // the progress bar stands at value percent
      kFocus,        // the search ended with rows: the grid takes the focus
      kMessage,      // a message: text, caption, kind
      kLog,          // a line of the console log
      kEnd,          // the search thread ends: value rows found, text the failure or empty
    };
    Kind kind;
    int value = 0;
    bool flag = false;
    std::string text{};
    std::string caption{};
    MessageKind message_kind = MessageKind::kWarning;
    unsigned buttons = 0;
    int first_row = 0;
  };
  // What one take gives: the events in the order they happened and the rows they name.
  struct Taken {
    std::vector<Event> events;
    std::vector<GridRows::Batch> batches;
  };

  // A new search: the grid holds rows rows, visible of them fit on screen. wake is called on
  // the search's thread when something waits to be taken and nothing was waiting before, and
  // once more at the end; its flag says the owner should take at once (the end: nothing more
  // will come, so it need not wait for more).
  void Begin(int rows, int visible, std::function<void(bool at_once)> wake);
  // Everything given since the last take (on the owner's thread).
  Taken Take();
  // The last word of the search's thread: found rows, and the system's text of a failed read.
  void End(int found, const std::string& error);

  // --- ResultSink, on the search's thread ---
  int VisibleRowCount() const override { return visible_; }
  void SetRowCount(int rows) override;
  int RowCount() const override { return rows_; }
  void SetRow(int row, const ResultRow& cells) override;
  void ShowFoundCount(int found, bool refresh_grid) override;
  void ShowStatus(const std::string& text) override;
  void ShowProgressBar(bool visible) override;
  void ShowProgress(int percent) override;
  void FocusResults() override;

  // --- Messenger, on the search's thread ---
  MessageResult ShowMessage(const std::string& text, const std::string& caption, MessageKind kind,
                            unsigned buttons) override;
  void Log(const std::string& line) override;

 private:
  // Adds an event; the owner is woken when it is the first to wait, or at once when asked.
  void Push(Event event, bool at_once = false);
  // The held-back count and percent join the events (mutex_ held).
  void FlushLatest();

  std::function<void(bool)> wake_;
  int visible_ = 0;
  // The rows the grid will hold once everything given is shown (the search reads it back).
  int rows_ = 1;
  // Rows given in this search, the next row's number less one.
  int given_ = 0;

  std::mutex mutex_;  // guards what follows
  Taken pending_;
  // The latest found count and percent, held back so that the rows around them stay one batch;
  // they join the events before the next other event and at the take.
  std::vector<Event> latest_;
};

}  // namespace abonix
