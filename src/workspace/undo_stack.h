#pragma once
// The changes of the grid's rows that can be taken back and done again, newest last, and the
// point at which the rows were as their file holds them (the clean point).
//
// A change keeps only what it changed: the rows it put in or took out and where, the rows whose
// cells it changed as they were, or how a sort moved the rows. Taking a change back and doing it
// again are one operation, each turning the rows the other way; rows taken out of the grid move
// into the change and back, they are not copied.

#include <cstddef>
#include <string>
#include <vector>

#include "search/grid_rows.h"

namespace abonix {

class RowChange {
 public:
  enum class Kind {
    kSplice,    // rows put in or taken out at one place
    kExchange,  // the cells of rows changed in place
    kReorder,   // rows moved (a sort)
  };
  // Rows first to first + added - 1 now stand where removed stood.
  static RowChange Splice(std::string name, int first, GridRows::Slice removed, int added);
  // The rows starting at first were before as before holds them.
  static RowChange Exchange(std::string name, int first, GridRows::Slice before);
  // Row first + k now holds the row that stood at first + order[k].
  static RowChange Reorder(std::string name, int first, std::vector<int> order);

  // Takes the change back when it is done, or does it again when it was taken back.
  void Flip(GridRows& rows);

  // The change's name in the menu's captions ("вставку 200 строк"), UTF-8.
  const std::string& Name() const { return name_; }
  Kind GetKind() const { return kind_; }
  int First() const { return first_; }
  // Rows of the grid the change now covers from First().
  int Rows() const;
  std::size_t Bytes() const;

 private:
  RowChange(Kind kind, std::string name, int first)
      : kind_(kind), name_(std::move(name)), first_(first) {}

  Kind kind_;
  std::string name_;
  int first_;
  GridRows::Slice held_;  // splice: the rows out of the grid; exchange: the other state
  int in_grid_ = 0;       // splice: the rows in the grid from first_
  std::vector<int> order_;
};

class UndoStack {
 public:
  // The changes kept are limited to max_steps and about max_bytes of memory; the oldest go
  // first, the newest is always kept.
  explicit UndoStack(std::size_t max_bytes = std::size_t{256} << 20, int max_steps = 100);

  // A change just done: the changes undone before it cannot be done again any more.
  void Push(RowChange change);
  // The change taken back or done again, or null when there is none.
  const RowChange* Undo(GridRows& rows);
  const RowChange* Redo(GridRows& rows);
  const RowChange* NextUndo() const;
  const RowChange* NextRedo() const;

  // No changes kept; clean: the rows are as their file holds them (else no point is clean).
  void Clear(bool clean = true);
  // The rows as they are now are as their file holds them.
  void MarkClean() { clean_ = done_; }
  // No point of the stack is clean any more (the file changed under all of them).
  void ForgetClean() { clean_ = -1; }
  bool AtClean() const { return clean_ == done_; }

  std::size_t Bytes() const;
  int Size() const { return static_cast<int>(changes_.size()); }

 private:
  void Trim();

  std::vector<RowChange> changes_;
  int done_ = 0;   // changes_[0 .. done_ - 1] are done
  int clean_ = 0;  // done_ at the clean point; -1: none
  std::size_t max_bytes_;
  int max_steps_;
};

// "N строк" with the word after the number as a menu caption wants it ("1 строки", "5 строк").
std::string CountOfRows(int n);
// "N записей" likewise ("1 записи").
std::string CountOfRecords(int n);

}  // namespace abonix
