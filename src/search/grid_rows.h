#pragma once
// The cells of the result grid, without any widget: row 0 holds the titles, rows 1 to
// RowCount() - 1 the data. Cells are Windows-1251 bytes of any length.
//
// Built to hold millions of rows lightly: the "№" column (which never moves in a sort) is kept
// apart in 8-byte slots, columns 1 to 7 of a row share one block (none for an empty row), so a
// row exchange is two swaps and growing or cutting the row count touches only the rows added or
// dropped. The blocks of rows appended in batches (search results) lie side by side in large
// chunks, without an allocation each; a row written later gets a heap block of its own.
//
// It sits in the search layer, beside the result row it stores, so that the notebook's row rules
// (one layer up) can work on it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "search/result_sink.h"

namespace abonix {

class GridRows {
  // Column 0 in place: up to 7 bytes inline, longer texts in long0_ (index in the slot).
  struct Number {
    std::uint8_t len;
    char bytes[7];
  };
  static constexpr std::uint8_t kLongNumber = 0xFF;

 public:
  GridRows();
  ~GridRows();
  GridRows(const GridRows&) = delete;
  GridRows& operator=(const GridRows&) = delete;

  // Rows including the title row; never less than 1.
  int RowCount() const { return static_cast<int>(col0_.size()); }
  // Rows added are empty; rows dropped are gone for good.
  void SetRowCount(int rows);

  // Empty outside the grid.
  std::string_view Cell(int col, int row) const;
  // Ignored outside the grid. Row 0 sets a title.
  void SetCell(int col, int row, std::string_view text);
  // Columns 1 to 7 at once, texts of any length; column 0 and the written order stay.
  void SetCells(int row, const std::array<std::string_view, 7>& cells);
  // Writes all eight cells: the row counts as written now (see RestoreWrittenOrder).
  void SetRow(int row, const ResultRow& cells);
  // Removes rows first to first + count - 1; the rows below move up whole, column 0 included.
  void RemoveRows(int first, int count);
  // Row to := a copy of row from's columns 1 to 7 and stored record (column 0 stays); the row
  // counts as written now.
  void CopyRow(int from, int to);

  // The bytes a row was read from, kept beside its cells and moving with them (sorts, removals),
  // so that what the user did not touch can be written back as it was read. format names their
  // layout, 0 for a row read from nothing. SetCell marks its column edited; SetRow and SetCells
  // make a new row, which has none.
  struct StoredRecord {
    std::string_view bytes;
    std::uint8_t format = 0;
    std::uint8_t edited = 0;  // bit c: column c was changed after reading
  };
  void SetStoredRecord(int row, std::string_view bytes, std::uint8_t format);
  StoredRecord Stored(int row) const;

  // Row 0 := the record titles (true) or the section list titles (false).
  void StringGridMsg(bool records);
  bool RecordTitles() const { return record_titles_; }

  // Compare a column's texts as numbers when sorting: shorter first, then by bytes.
  std::array<bool, kGridColumns> SortAsNumber = DefaultSortAsNumber<bool>();

  // Quicksort of rows L to R by column c, ascending, columns 1 to 7 exchanged, column 0 left in
  // place. Equal keys end in the order this partition scheme gives them. Column 0 as the key
  // means the order the rows were written in.
  void SortGridRows(int c, int L, int R);
  // Rows L to R back in the order they were created or last written by SetRow.
  void RestoreWrittenOrder(int L, int R);
  // The same two sorts, telling where each row came from: order[k] is the row (counted from L)
  // that now stands at L + k.
  void SortGridRows(int c, int L, int R, std::vector<int>& order);
  // Rows first to first + order.size() - 1 rearranged: row first + k := the row that stood at
  // first + order[k] (order a permutation of 0 ... size - 1); column 0 stays in place.
  void ReorderRows(int first, const std::vector<int>& order);

  // Rows taken out of the grid whole, to be put back as they were: their cells, column 0
  // included, what they were read from (with the columns edited since) and their place in the
  // written order.
  class Slice {
   public:
    int Size() const { return static_cast<int>(blocks_.size()); }
    // The memory the rows hold, roughly.
    std::size_t Bytes() const { return bytes_; }

   private:
    friend class GridRows;
    std::vector<std::string> col0_;
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    std::vector<std::uint32_t> written_;
    std::vector<std::unique_ptr<std::uint8_t[]>> stored_;  // empty: none has any
    std::size_t bytes_ = 0;
  };
  // Removes rows first to first + count - 1 (within the data rows) and gives them.
  Slice TakeRows(int first, int count);
  // Puts the slice's rows in before row first (1 to RowCount()); the slice is left empty.
  void PutRows(int first, Slice&& slice);
  // A copy of rows first to first + count - 1, the grid unchanged.
  Slice CopyRows(int first, int count) const;
  // Rows first on exchanged with the slice's, as many as it holds (they must exist).
  void ExchangeRows(int first, Slice& slice);

  // Rows made ready away from the grid (a search on its own thread), then appended in one go.
  // A batch is built on one thread and appended on another, never both at once.
  class Batch {
   public:
    // A row as SetRow writes it.
    void Add(const ResultRow& cells);
    int Size() const { return static_cast<int>(blocks_.size()); }
    bool Empty() const { return blocks_.empty(); }

   private:
    friend class GridRows;
    std::uint8_t* Room(std::size_t bytes);
    // Column 0 as the grid keeps it; a longer text's slot indexes long0_ here.
    std::vector<Number> col0_;
    std::vector<std::string> long0_;
    // The rows' blocks, written one after the other into chunks that grow with the batch and
    // go over to the grid whole.
    std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
    std::uint8_t* next_ = nullptr;
    std::size_t room_ = 0;
    std::size_t chunk_size_ = 0;
    std::vector<std::uint8_t*> blocks_;  // each row's block, null when all its columns are empty
  };
  // The batch's rows below the last row, in its order, as written now; the batch is left empty.
  void Append(Batch& batch);

  // Clipboard text of a block: columns max(left, 1) to right (at least the first), TAB between
  // cells, CR LF after every row. progress gets the rows done whenever the row number is a
  // multiple of 512.
  std::string CopyBlock(int left, int right, int top, int bottom,
                        const std::function<void(int rows_done)>& progress = {}) const;
  // The same text in the pieces it is made of (cells, TABs, line ends), in order, each handed to
  // piece, so that a caller can count it first and then write it where it is to stay.
  template <class Piece>
  void ForEachCopyPiece(int left, int right, int top, int bottom, Piece&& piece,
                        const std::function<void(int rows_done)>& progress = {}) const {
    const int first = left == 0 ? 1 : left;
    for (int r = top; r <= bottom; ++r) {
      piece(Cell(first, r));
      for (int k = first + 1; k <= right; ++k) {
        piece(std::string_view("\t", 1));
        piece(Cell(k, r));
      }
      piece(std::string_view("\r\n", 2));
      if (r % 512 == 0 && progress) progress(r - top + 1);
    }
  }

 private:
  // n := text when it fits inline (false: it does not, n untouched).
  static bool SetShortNumber(Number& n, std::string_view text);
  std::string_view NumberText(const Number& n) const;
  void SetNumber(Number& n, std::string_view text);
  void FreeNumber(Number& n);
  // Columns 1 to 7 of a row block: seven lengths (7 bits a byte, high bit = more), then bytes.
  static std::string_view BlockCell(const std::uint8_t* block, int col);
  static std::size_t BlockSize(const std::array<std::string_view, 7>& cells);
  static void WriteBlock(const std::array<std::string_view, 7>& cells, std::uint8_t* out);
  static std::unique_ptr<std::uint8_t[]> MakeBlock(const std::array<std::string_view, 7>& cells);
  // A row's block: 0 when all its columns are empty, else the block's address, with the low bit
  // set for a block in the chunks (every block starts at an even address).
  using BlockRef = std::uintptr_t;
  static const std::uint8_t* BlockBytes(BlockRef ref) {
    return reinterpret_cast<const std::uint8_t*>(ref & ~BlockRef{1});
  }
  const std::uint8_t* RowBlock(int row) const {
    return BlockBytes(blocks_[static_cast<std::size_t>(row)]);
  }
  // Row r's block := block (a heap block or none); the old one is freed.
  void SetBlock(std::size_t r, std::unique_ptr<std::uint8_t[]> block);
  void DropBlock(BlockRef& ref);
  // The block ref stood for, as a heap block of its own (copied out of the chunks); ref := none.
  std::unique_ptr<std::uint8_t[]> OwnBlock(BlockRef& ref);
  // order (counted from L) of a stable sort of rows L to R by their write sequence.
  std::vector<int> WrittenOrder(int L, int R) const;
  void Sort(int c, int L, int R, bool as_number, std::vector<int>* order);
  static std::size_t BlockSize(const std::uint8_t* block);
  static std::size_t StoredSize(const std::uint8_t* stored);
  std::uint32_t NextSequence();

  std::array<std::string, kGridColumns> titles_;
  bool record_titles_ = true;
  std::vector<Number> col0_;      // [0] unused (titles)
  std::vector<BlockRef> blocks_;  // columns 1-7
  // The chunks of the appended rows' blocks, freed together once no row uses them.
  std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
  std::size_t chunk_rows_ = 0;          // rows whose block is in the chunks
  std::vector<std::uint32_t> written_;  // write sequence per row
  // Per row: format, edited columns, two length bytes, then the bytes read; null for none. Empty
  // while no row has one (search results never do).
  std::vector<std::unique_ptr<std::uint8_t[]>> stored_;
  std::uint32_t next_sequence_ = 1;
  std::vector<std::string> long0_;
  std::vector<std::uint32_t> free_long0_;
};

}  // namespace abonix
