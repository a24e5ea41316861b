/*
 * Queues what a search thread reports until the grid's owner takes it. Each report becomes an
 * Event under mutex_, and consecutive rows share one batch. The found count and percent wait in
 * latest_ until another event or a take, so only their newest value survives. wake_ fires when the
 * queue goes from empty to not empty, and fires again with at_once at the end. Begin resets the
 * state for a new search, and Take moves everything out and leaves an empty queue.
 */
#include "workspace/search_handoff.h"

#include <algorithm>
#include <utility>

namespace abonix {

// given_ back at 0 makes the new search's first SetRowCount push a kRowCount event, whatever the
// count.
void SearchHandoff::Begin(int rows, int visible, std::function<void(bool)> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
  rows_ = rows;
  visible_ = visible;
  given_ = 0;
  pending_ = {};
  latest_.clear();
}

SearchHandoff::Taken SearchHandoff::Take() {
  std::lock_guard lock(mutex_);
  FlushLatest();
  // The emptied pending_ makes the next Push or SetRow see first as true, so the owner is woken
  // again after each take.
  return std::exchange(pending_, {});
}

void SearchHandoff::FlushLatest() {
  for (Event& event : latest_) pending_.events.push_back(std::move(event));
  latest_.clear();
}

void SearchHandoff::Push(Event event, bool at_once) {
  bool first;
  {
    std::lock_guard lock(mutex_);
    // Decided before the event is added, so only the event that ends an empty queue wakes the
    // owner.
    first = pending_.events.empty() && latest_.empty();
    if (event.kind == Event::kFound || event.kind == Event::kProgress) {
      // Only the latest count and percent matter to whoever takes them.
      auto same = std::find_if(latest_.begin(), latest_.end(),
                               [&](const Event& e) { return e.kind == event.kind; });
      if (same == latest_.end()) {
        latest_.push_back(std::move(event));
      } else {
        // The flag is ORed so that a replaced count keeps a refresh request: found 10 with the
        // flag set, then 12 without it, gives 12 with the flag set.
        event.flag = event.flag || same->flag;
        *same = std::move(event);
      }
    } else {
      // Flushing first keeps the order: a count given before a status line is taken before it.
      FlushLatest();
      pending_.events.push_back(std::move(event));
    }
  }
  // Called after the lock is released, so a wake that calls Take does not block on mutex_.
  if ((first || at_once) && wake_) wake_(at_once);
}

// With given_ at 5, a count of 6 pushes nothing (the grid grows with row 6 itself), while a count
// of 4 pushes a cut.
void SearchHandoff::SetRowCount(int rows) {
  rows_ = rows;
  // The grid grows by the rows it is given; only the first row (which drops the rows of the
  // search before) and a cut below them change it otherwise.
  if (given_ == 0 || rows < given_ + 1) Push({.kind = Event::kRowCount, .value = rows});
}

void SearchHandoff::SetRow(int row, const ResultRow& cells) {
  // The engine gives every row once, in order: row given_ + 1.
  bool first;
  {
    std::lock_guard lock(mutex_);
    std::vector<Event>& events = pending_.events;
    first = events.empty() && latest_.empty();
    // A new batch opens only when the last queued event is not kRows; its index goes in value and
    // its first row in first_row. Counts held in latest_ stay out of events, so they do not split
    // a run of rows.
    if (events.empty() || events.back().kind != Event::kRows) {
      pending_.batches.emplace_back();
      events.push_back({.kind = Event::kRows,
                        .value = static_cast<int>(pending_.batches.size()) - 1,
                        .first_row = row});
    }
    pending_.batches.back().Add(cells);
  }
  given_ = row;
  if (first && wake_) wake_(false);
}

void SearchHandoff::ShowFoundCount(int found, bool refresh_grid) {
  Push({.kind = Event::kFound, .value = found, .flag = refresh_grid});
}

void SearchHandoff::ShowStatus(const std::string& text) {
  Push({.kind = Event::kStatus, .text = text});
}

void SearchHandoff::ShowProgressBar(bool visible) {
  Push({.kind = Event::kProgressBar, .flag = visible});
}

void SearchHandoff::ShowProgress(int percent) {
  Push({.kind = Event::kProgress, .value = percent});
}

void SearchHandoff::FocusResults() {
  Push({.kind = Event::kFocus});
}

MessageResult SearchHandoff::ShowMessage(const std::string& text, const std::string& caption,
                                         MessageKind kind, unsigned buttons) {
  Push({.kind = Event::kMessage,
        .text = text,
        .caption = caption,
        .message_kind = kind,
        .buttons = buttons});
  // The message is only queued, so the answer is always OK and the search never waits.
  return kResultOk;
}

void SearchHandoff::End(int found, const std::string& error) {
  // at_once wakes the owner even when events already wait, since nothing more will follow.
  Push({.kind = Event::kEnd, .value = found, .text = error}, true);
}

void SearchHandoff::Log(const std::string& line) {
  Push({.kind = Event::kLog, .text = line});
}

}  // namespace abonix
