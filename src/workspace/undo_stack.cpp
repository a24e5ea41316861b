/*
 * Keeps the grid's row edits as reversible RowChanges. Each change holds what its Flip needs to
 * swap the rows between before and after, and Flip turns the change into its own inverse, so one
 * call serves both undo and redo. UndoStack keeps the changes in order, with done_ counting those
 * applied. A Push drops the redo tail, and Trim drops the oldest changes beyond the step or byte
 * limit. clean_ is the done_ count marked clean, or -1 when no undo or redo reaches it.
 */
#include "workspace/undo_stack.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace abonix {

namespace {

// 21 and 101 give the singular form ("21 строки"), while 11 and 111 do not ("11 строк").
bool GenitiveSingular(int n) {
  return n % 10 == 1 && n % 100 != 11;
}

}  // namespace

std::string CountOfRows(int n) {
  return std::to_string(n) + (GenitiveSingular(n) ? " строки" : " строк");
}

std::string CountOfRecords(int n) {
  return std::to_string(n) + (GenitiveSingular(n) ? " записи" : " записей");
}

RowChange RowChange::Splice(std::string name, int first, GridRows::Slice removed, int added) {
  RowChange c(Kind::kSplice, std::move(name), first);
  c.held_ = std::move(removed);
  c.in_grid_ = added;
  return c;
}

RowChange RowChange::Exchange(std::string name, int first, GridRows::Slice before) {
  RowChange c(Kind::kExchange, std::move(name), first);
  c.held_ = std::move(before);
  return c;
}

RowChange RowChange::Reorder(std::string name, int first, std::vector<int> order) {
  RowChange c(Kind::kReorder, std::move(name), first);
  c.order_ = std::move(order);
  return c;
}

int RowChange::Rows() const {
  switch (kind_) {
    case Kind::kSplice:
      return in_grid_;
    case Kind::kExchange:
      return held_.Size();
    case Kind::kReorder:
      return static_cast<int>(order_.size());
  }
  return 0;
}

std::size_t RowChange::Bytes() const {
  return sizeof(RowChange) + name_.size() + held_.Bytes() + order_.size() * sizeof(int);
}

void RowChange::Flip(GridRows& rows) {
  switch (kind_) {
    case Kind::kSplice: {
      // With 3 rows removed and 1 added, an undo takes the 1 row out, puts the 3 back and holds
      // the 1; the redo then swaps them again.
      GridRows::Slice out = rows.TakeRows(first_, in_grid_);
      in_grid_ = held_.Size();
      rows.PutRows(first_, std::move(held_));
      held_ = std::move(out);
      break;
    }
    case Kind::kExchange:
      rows.ExchangeRows(first_, held_);
      break;
    case Kind::kReorder: {
      // Back: the row now at k goes to order[k]; the inverse then moves it forward again.
      std::vector<int> inverse(order_.size());
      // The order {2,0,1} gives the inverse {1,2,0}. Storing the inverse makes the next Flip undo
      // this one.
      for (std::size_t k = 0; k < order_.size(); ++k)
        inverse[static_cast<std::size_t>(order_[k])] = static_cast<int>(k);
      rows.ReorderRows(first_, inverse);
      order_ = std::move(inverse);
      break;
    }
  }
}

// At least one step is kept whatever max_steps is.
UndoStack::UndoStack(std::size_t max_bytes, int max_steps)
    : max_bytes_(max_bytes), max_steps_(std::max(max_steps, 1)) {}

void UndoStack::Push(RowChange change) {
  // The changes past done_ are the redo tail, which a new change replaces.
  changes_.erase(changes_.begin() + done_, changes_.end());
  // The clean point was among the changes just dropped: no undo reaches it again.
  if (clean_ > done_) clean_ = -1;
  changes_.push_back(std::move(change));
  ++done_;
  Trim();
}

void UndoStack::Trim() {
  std::size_t bytes = Bytes();
  int drop = 0;
  // The newest change is always kept, even when it alone exceeds max_bytes. With max_steps 3 and 5
  // changes, 2 are dropped.
  while (Size() - drop > 1 && (Size() - drop > max_steps_ || bytes > max_bytes_)) {
    bytes -= changes_[static_cast<std::size_t>(drop)].Bytes();
    ++drop;
  }
  if (drop == 0) return;
  changes_.erase(changes_.begin(), changes_.begin() + drop);
  done_ -= drop;
  // The clean point shifts down with the dropped changes; with clean_ at 1 and 2 dropped, it
  // becomes -1.
  if (clean_ >= 0) clean_ = clean_ >= drop ? clean_ - drop : -1;
}

const RowChange* UndoStack::NextUndo() const {
  return done_ > 0 ? &changes_[static_cast<std::size_t>(done_ - 1)] : nullptr;
}

const RowChange* UndoStack::NextRedo() const {
  return done_ < Size() ? &changes_[static_cast<std::size_t>(done_)] : nullptr;
}

const RowChange* UndoStack::Undo(GridRows& rows) {
  if (done_ == 0) return nullptr;
  // The pre-decrement flips change done_ - 1; Redo flips change done_ and then counts it applied.
  RowChange& change = changes_[static_cast<std::size_t>(--done_)];
  change.Flip(rows);
  return &change;
}

const RowChange* UndoStack::Redo(GridRows& rows) {
  if (done_ == Size()) return nullptr;
  RowChange& change = changes_[static_cast<std::size_t>(done_++)];
  change.Flip(rows);
  return &change;
}

void UndoStack::Clear(bool clean) {
  changes_.clear();
  done_ = 0;
  // A clean Clear marks the empty stack, done_ 0, as the clean point.
  clean_ = clean ? 0 : -1;
}

std::size_t UndoStack::Bytes() const {
  return std::accumulate(changes_.begin(), changes_.end(), std::size_t{0},
                         [](std::size_t sum, const RowChange& c) { return sum + c.Bytes(); });
}

}  // namespace abonix
