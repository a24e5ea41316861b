#include "search/grid_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <numeric>
#include <type_traits>

#include "text/cp1251.h"
#include "text/text255.h"

namespace abonix {

namespace {

// A heap copy of size bytes at bytes.
std::unique_ptr<std::uint8_t[]> CopyOf(const std::uint8_t* bytes, std::size_t size) {
  auto copy = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  std::memcpy(copy.get(), bytes, size);
  return copy;
}

constexpr int kBlockColumns = 7;

bool TextLess(std::string_view a, std::string_view b) {
  return Text255::CompareBytes(a, b) < 0;
}

// Unsigned whole numbers without leading zeros order by length first.
bool NumberLess(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return !a.empty() && std::memcmp(a.data(), b.data(), a.size()) < 0;
}

std::size_t LengthBytes(std::size_t n) {
  std::size_t bytes = 1;
  while (n >= 0x80) {
    n >>= 7;
    ++bytes;
  }
  return bytes;
}

std::string Titles1251(const char* utf8) {
  return Utf8ToCp1251(utf8).bytes;  // fixed titles, every character representable
}

}  // namespace

GridRows::GridRows() : col0_(1), blocks_(1), written_(1, 0) {
  StringGridMsg(true);
}

GridRows::~GridRows() {
  for (BlockRef& ref : blocks_) DropBlock(ref);
}

void GridRows::DropBlock(BlockRef& ref) {
  if (ref == 0) return;
  if (ref & 1) {
    if (--chunk_rows_ == 0) {
      chunks_.clear();
      chunks_.shrink_to_fit();
    }
  } else {
    delete[] reinterpret_cast<std::uint8_t*>(ref);
  }
  ref = 0;
}

std::unique_ptr<std::uint8_t[]> GridRows::OwnBlock(BlockRef& ref) {
  if (ref == 0) return nullptr;
  if (ref & 1) {
    // A block in the chunks is copied out: the chunks go once no row of the grid uses them.
    const std::uint8_t* bytes = BlockBytes(ref);
    auto block = CopyOf(bytes, BlockSize(bytes));
    DropBlock(ref);
    return block;
  }
  std::unique_ptr<std::uint8_t[]> block(reinterpret_cast<std::uint8_t*>(ref));
  ref = 0;
  return block;
}

void GridRows::SetBlock(std::size_t r, std::unique_ptr<std::uint8_t[]> block) {
  DropBlock(blocks_[r]);
  blocks_[r] = reinterpret_cast<BlockRef>(block.release());
}

std::uint8_t* GridRows::Batch::Room(std::size_t bytes) {
  // A few rows take a small chunk; the chunks grow with the batch up to 1 MB.
  constexpr std::size_t kFirstChunk = 4096, kLastChunk = std::size_t{1} << 20;
  if (bytes > room_) {
    chunk_size_ = chunk_size_ == 0 ? kFirstChunk : std::min(chunk_size_ * 2, kLastChunk);
    const std::size_t size = std::max(bytes, chunk_size_);
    chunks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(size));
    next_ = chunks_.back().get();
    room_ = size;
  }
  std::uint8_t* at = next_;
  next_ += bytes;
  room_ -= bytes;
  return at;
}
std::string_view GridRows::NumberText(const Number& n) const {
  if (n.len != kLongNumber) return {n.bytes, n.len};
  std::uint32_t index;
  std::memcpy(&index, n.bytes, sizeof index);
  return long0_[index];
}

void GridRows::FreeNumber(Number& n) {
  if (n.len == kLongNumber) {
    std::uint32_t index;
    std::memcpy(&index, n.bytes, sizeof index);
    long0_[index].clear();
    long0_[index].shrink_to_fit();
    free_long0_.push_back(index);
  }
  n.len = 0;
}

bool GridRows::SetShortNumber(Number& n, std::string_view text) {
  if (text.size() > sizeof n.bytes) return false;
  if (!text.empty()) std::memcpy(n.bytes, text.data(), text.size());
  n.len = static_cast<std::uint8_t>(text.size());
  return true;
}

void GridRows::SetNumber(Number& n, std::string_view text) {
  FreeNumber(n);
  if (SetShortNumber(n, text)) return;
  std::uint32_t index;
  if (!free_long0_.empty()) {
    index = free_long0_.back();
    free_long0_.pop_back();
    long0_[index].assign(text);
  } else {
    index = static_cast<std::uint32_t>(long0_.size());
    long0_.emplace_back(text);
  }
  std::memcpy(n.bytes, &index, sizeof index);
  n.len = kLongNumber;
}

std::string_view GridRows::BlockCell(const std::uint8_t* block, int col) {
  if (block == nullptr) return {};
  std::size_t lengths[kBlockColumns];
  const std::uint8_t* p = block;
  for (int k = 0; k < kBlockColumns; ++k) {
    std::size_t n = 0;
    int shift = 0;
    std::uint8_t byte;
    do {
      byte = *p++;
      n |= static_cast<std::size_t>(byte & 0x7F) << shift;
      shift += 7;
    } while (byte & 0x80);
    lengths[k] = n;
  }
  const char* text = reinterpret_cast<const char*>(p);
  for (int k = 0; k < col - 1; ++k) text += lengths[k];
  return {text, lengths[col - 1]};
}

std::size_t GridRows::BlockSize(const std::array<std::string_view, 7>& cells) {
  std::size_t size = 0;
  for (const auto& cell : cells) size += LengthBytes(cell.size()) + cell.size();
  return size == kBlockColumns ? 0 : size;  // none when all are empty
}

std::unique_ptr<std::uint8_t[]> GridRows::MakeBlock(const std::array<std::string_view, 7>& cells) {
  const std::size_t size = BlockSize(cells);
  if (size == 0) return nullptr;
  auto block = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  WriteBlock(cells, block.get());
  return block;
}

// Kept apart from its callers: inlined where the cells come from 255-byte texts, the copies below
// were compiled as string moves (rep movs), slow to start for a few bytes, where the library's
// copy is quick; they took half the time a search spent packing its rows.
[[gnu::noipa]] void GridRows::WriteBlock(const std::array<std::string_view, 7>& cells,
                                         std::uint8_t* p) {
  for (const auto& cell : cells) {
    std::size_t n = cell.size();
    while (n >= 0x80) {
      *p++ = static_cast<std::uint8_t>(n | 0x80);
      n >>= 7;
    }
    *p++ = static_cast<std::uint8_t>(n);
  }
  for (const auto& cell : cells) {
    if (!cell.empty()) std::memcpy(p, cell.data(), cell.size());
    p += cell.size();
  }
}

std::uint32_t GridRows::NextSequence() {
  if (next_sequence_ == std::numeric_limits<std::uint32_t>::max()) {
    // Renumber the rows in their present sequence order so the counter can start again low.
    std::vector<std::uint32_t> order(written_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return written_[a] < written_[b]; });
    std::uint32_t next = 1;
    for (std::uint32_t row : order) written_[row] = next++;
    next_sequence_ = next;
  }
  return next_sequence_++;
}

void GridRows::SetRowCount(int rows) {
  rows = std::max(rows, 1);
  const int old = RowCount();
  if (rows < old) {
    for (int r = rows; r < old; ++r) {
      FreeNumber(col0_[static_cast<std::size_t>(r)]);
      DropBlock(blocks_[static_cast<std::size_t>(r)]);
    }
    col0_.resize(static_cast<std::size_t>(rows));
    blocks_.resize(static_cast<std::size_t>(rows));
    written_.resize(static_cast<std::size_t>(rows));
    if (rows == 1) {
      stored_.clear();
      stored_.shrink_to_fit();
    } else if (!stored_.empty()) {
      stored_.resize(static_cast<std::size_t>(rows));
    }
    // Give back the room of a grid that shrank to a small part of what it was.
    if (col0_.capacity() > 4096 && col0_.size() < col0_.capacity() / 4) {
      col0_.shrink_to_fit();
      blocks_.shrink_to_fit();
      written_.shrink_to_fit();
    }
  } else if (rows > old) {
    col0_.resize(static_cast<std::size_t>(rows), Number{0, {}});
    blocks_.resize(static_cast<std::size_t>(rows), 0);
    if (!stored_.empty()) stored_.resize(static_cast<std::size_t>(rows));
    written_.reserve(static_cast<std::size_t>(rows));
    for (int r = old; r < rows; ++r) written_.push_back(NextSequence());
  }
}

std::string_view GridRows::Cell(int col, int row) const {
  if (col < 0 || col >= kGridColumns || row < 0 || row >= RowCount()) return {};
  if (row == 0) return titles_[static_cast<std::size_t>(col)];
  if (col == 0) return NumberText(col0_[static_cast<std::size_t>(row)]);
  return BlockCell(RowBlock(row), col);
}

void GridRows::SetCell(int col, int row, std::string_view text) {
  if (col < 0 || col >= kGridColumns || row < 0 || row >= RowCount()) return;
  const auto r = static_cast<std::size_t>(row);
  if (row == 0) {
    titles_[static_cast<std::size_t>(col)].assign(text);
    return;
  }
  if (col == 0) {
    SetNumber(col0_[r], text);
    return;
  }
  // The new text may be a view into this very block: build the new block first.
  std::array<std::string_view, 7> cells;
  for (int k = 1; k < kGridColumns; ++k) cells[k - 1] = BlockCell(RowBlock(row), k);
  cells[static_cast<std::size_t>(col - 1)] = text;
  SetBlock(r, MakeBlock(cells));
  if (!stored_.empty() && stored_[r]) stored_[r][1] |= static_cast<std::uint8_t>(1u << col);
}

void GridRows::SetCells(int row, const std::array<std::string_view, 7>& cells) {
  if (row < 1 || row >= RowCount()) return;
  SetBlock(static_cast<std::size_t>(row), MakeBlock(cells));
  if (!stored_.empty()) stored_[static_cast<std::size_t>(row)].reset();
}

void GridRows::SetRow(int row, const ResultRow& cells) {
  if (row < 0 || row >= RowCount()) return;
  if (row == 0) {
    for (int k = 0; k < kGridColumns; ++k) titles_[k].assign(cells[k].view());
    return;
  }
  const auto r = static_cast<std::size_t>(row);
  SetNumber(col0_[r], cells[0].view());
  std::array<std::string_view, 7> rest;
  for (int k = 1; k < kGridColumns; ++k) rest[k - 1] = cells[k].view();
  SetBlock(r, MakeBlock(rest));
  written_[r] = NextSequence();
  if (!stored_.empty()) stored_[r].reset();
}

void GridRows::Batch::Add(const ResultRow& cells) {
  Number& number = col0_.emplace_back();
  if (!SetShortNumber(number, cells[0].view())) {
    const auto index = static_cast<std::uint32_t>(long0_.size());
    long0_.emplace_back(cells[0].view());
    std::memcpy(number.bytes, &index, sizeof index);
    number.len = kLongNumber;
  }
  std::array<std::string_view, 7> rest;
  for (int k = 1; k < kGridColumns; ++k) rest[k - 1] = cells[k].view();
  const std::size_t size = BlockSize(rest);
  if (size == 0) {
    blocks_.push_back(nullptr);
    return;
  }
  std::uint8_t* block = Room(size + (size & 1));  // the next block starts even
  WriteBlock(rest, block);
  blocks_.push_back(block);
}

void GridRows::Append(Batch& batch) {
  const std::size_t old = col0_.size();
  const std::size_t added = batch.blocks_.size();
  col0_.insert(col0_.end(), batch.col0_.begin(), batch.col0_.end());
  if (!batch.long0_.empty()) {
    for (std::size_t r = old; r < col0_.size(); ++r) {
      if (col0_[r].len != kLongNumber) continue;
      std::uint32_t index;
      std::memcpy(&index, col0_[r].bytes, sizeof index);
      col0_[r].len = 0;
      SetNumber(col0_[r], batch.long0_[index]);
    }
  }
  // The batch's chunks become the grid's, its rows' blocks stay where they were written.
  chunks_.insert(chunks_.end(), std::make_move_iterator(batch.chunks_.begin()),
                 std::make_move_iterator(batch.chunks_.end()));
  blocks_.resize(old + added);
  for (std::size_t k = 0; k < added; ++k) {
    if (std::uint8_t* block = batch.blocks_[k]) {
      blocks_[old + k] = reinterpret_cast<BlockRef>(block) | 1;
      ++chunk_rows_;
    }
  }
  if (!stored_.empty()) stored_.resize(col0_.size());
  written_.resize(old + added);
  for (std::size_t k = 0; k < added; ++k) written_[old + k] = NextSequence();
  batch.col0_.clear();
  batch.long0_.clear();
  batch.chunks_.clear();
  batch.next_ = nullptr;
  batch.room_ = 0;
  batch.chunk_size_ = 0;
  batch.blocks_.clear();
}

void GridRows::RemoveRows(int first, int count) {
  first = std::max(first, 1);
  count = std::min(count, RowCount() - first);
  if (count <= 0) return;
  const auto f = col0_.begin() + first;
  for (auto it = f; it != f + count; ++it) FreeNumber(*it);
  for (int r = first; r < first + count; ++r) DropBlock(blocks_[static_cast<std::size_t>(r)]);
  col0_.erase(f, f + count);
  blocks_.erase(blocks_.begin() + first, blocks_.begin() + first + count);
  written_.erase(written_.begin() + first, written_.begin() + first + count);
  if (!stored_.empty()) stored_.erase(stored_.begin() + first, stored_.begin() + first + count);
}

void GridRows::CopyRow(int from, int to) {
  if (from < 1 || to < 1 || from >= RowCount() || to >= RowCount() || from == to) return;
  const auto f = static_cast<std::size_t>(from);
  const auto t = static_cast<std::size_t>(to);
  std::array<std::string_view, 7> cells;
  for (int k = 1; k < kGridColumns; ++k) cells[k - 1] = BlockCell(RowBlock(from), k);
  SetBlock(t, MakeBlock(cells));
  written_[t] = NextSequence();
  if (stored_.empty()) return;
  stored_[t].reset();
  if (const std::uint8_t* s = stored_[f].get()) stored_[t] = CopyOf(s, StoredSize(s));
}

void GridRows::SetStoredRecord(int row, std::string_view bytes, std::uint8_t format) {
  if (row < 1 || row >= RowCount() || bytes.size() > 0xFFFF) return;
  if (stored_.empty()) stored_.resize(col0_.size());
  auto block = std::make_unique_for_overwrite<std::uint8_t[]>(4 + bytes.size());
  block[0] = format;
  block[1] = 0;
  block[2] = static_cast<std::uint8_t>(bytes.size() & 0xFF);
  block[3] = static_cast<std::uint8_t>(bytes.size() >> 8);
  if (!bytes.empty()) std::memcpy(block.get() + 4, bytes.data(), bytes.size());
  stored_[static_cast<std::size_t>(row)] = std::move(block);
}

GridRows::StoredRecord GridRows::Stored(int row) const {
  if (stored_.empty() || row < 1 || row >= RowCount()) return {};
  const std::uint8_t* s = stored_[static_cast<std::size_t>(row)].get();
  if (s == nullptr) return {};
  const std::size_t size = s[2] | (static_cast<std::size_t>(s[3]) << 8);
  return {std::string_view(reinterpret_cast<const char*>(s + 4), size), s[0], s[1]};
}

void GridRows::StringGridMsg(bool records) {
  static const char* const kRecords[kGridColumns] = {
      "№", "Абонент", "Улица", "Дом", "Квартира", "Телефон", "День рождения", "Примечание"};
  static const char* const kSections[kGridColumns] = {
      "№", "Название раздела", "Имя файла", "", "", "", "", ""};
  const char* const* set = records ? kRecords : kSections;
  for (int k = 0; k < kGridColumns; ++k) titles_[k] = Titles1251(set[k]);
  record_titles_ = records;
}

void GridRows::SortGridRows(int c, int L, int R) {
  L = std::max(L, 1);
  R = std::min(R, RowCount() - 1);
  if (c < 0 || c >= kGridColumns || L >= R) return;
  // Column 0 never moves, so as a key it would only shuffle the other columns against it.
  if (c == 0) return RestoreWrittenOrder(L, R);
  Sort(c, L, R, SortAsNumber[static_cast<std::size_t>(c)], nullptr);
}

void GridRows::SortGridRows(int c, int L, int R, std::vector<int>& order) {
  order.clear();
  L = std::max(L, 1);
  R = std::min(R, RowCount() - 1);
  if (c < 0 || c >= kGridColumns || L >= R) return;
  if (c == 0) {
    order = WrittenOrder(L, R);
    ReorderRows(L, order);
    return;
  }
  Sort(c, L, R, SortAsNumber[static_cast<std::size_t>(c)], &order);
}

// Hoare partition around the middle row's key. The smaller part is sorted by a call and the
// larger by the loop, so the depth stays below log2 of the row count; the parts are disjoint,
// so the order of the rows comes out as with recursion into both in turn. items[k] stands for
// row L + k at the start: its rank among the keys in the high half, the row's index in the low.
namespace {
void HoareSort(std::vector<std::uint64_t>& items, std::ptrdiff_t L, std::ptrdiff_t R) {
  const auto rank = [&](std::ptrdiff_t k) { return items[static_cast<std::size_t>(k)] >> 32; };
  while (L < R) {
    const std::uint64_t pivot = rank(L + (R - L) / 2);
    std::ptrdiff_t i = L;
    std::ptrdiff_t j = R;
    do {
      // The bounds never stop a scan (the pivot's own rank stops it first).
      while (i <= R && rank(i) < pivot) ++i;
      while (j >= L && pivot < rank(j)) --j;
      if (i <= j) {
        if (i < j)
          std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - L < R - i) {
      if (L < j) HoareSort(items, L, j);
      L = i;
    } else {
      if (i < R) HoareSort(items, i, R);
      R = j;
    }
  }
}

// The first sixteen bytes of a key as two numbers that order as the keys do wherever they
// differ: text keys by their bytes (short keys padded with 0), number keys by their length first
// (all lengths from 255 on alike), then their first fifteen bytes.
struct KeyPrefix {
  std::uint64_t high = 0, low = 0;
  bool operator==(const KeyPrefix&) const = default;
  bool operator<(const KeyPrefix& o) const { return high != o.high ? high < o.high : low < o.low; }
};
constexpr std::uint32_t kPrefixBytes = 16;

KeyPrefix PrefixOf(std::string_view key, bool as_number) {
  KeyPrefix prefix;
  std::size_t at = 0;  // the byte of the 16 the next key byte goes to
  if (as_number) {
    if (key.size() >= 0xFF) return {~std::uint64_t{0}, ~std::uint64_t{0}};
    prefix.high = static_cast<std::uint64_t>(key.size()) << 56;
    at = 1;
  }
  for (std::size_t k = 0; k < key.size() && at < kPrefixBytes; ++k, ++at) {
    const auto byte = static_cast<std::uint64_t>(static_cast<std::uint8_t>(key[k]));
    if (at < 8)
      prefix.high |= byte << (56 - 8 * at);
    else
      prefix.low |= byte << (56 - 8 * (at - 8));
  }
  return prefix;
}
}  // namespace

void GridRows::Sort(int c, int L, int R, bool as_number, std::vector<int>* order) {
  // The partition scheme decides where equal keys end, and it sees only which of two keys is
  // less: it gives the same order on the keys' ranks as on the keys. The ranks come from one
  // sort by the keys' leading bytes (the texts are read only where those are equal); the rows'
  // blocks then move once, to where the partitions put them.
  const std::size_t n = static_cast<std::size_t>(R - L + 1);
  std::vector<std::uint32_t> rank(n);
  {
    // Each key's first bytes and length beside its row, sorted in place: the texts themselves
    // are read only for two long keys alike in their first bytes.
    struct Key {
      KeyPrefix prefix;
      std::uint32_t row;   // less L
      std::uint32_t size;  // the key's length, cut to whole + 1
    };
    // A key the prefix holds whole: a number of up to 15 bytes (its length is in the prefix), a
    // text of up to 16 (of two such texts with one prefix, the shorter is less).
    const std::uint32_t whole = as_number ? kPrefixBytes - 1 : kPrefixBytes;
    std::vector<Key> keys(n);
    for (std::size_t k = 0; k < n; ++k) {
      const std::string_view key = BlockCell(RowBlock(L + static_cast<int>(k)), c);
      keys[k] = {PrefixOf(key, as_number), static_cast<std::uint32_t>(k),
                 static_cast<std::uint32_t>(std::min<std::size_t>(key.size(), whole + 1))};
    }
    const auto less = [&](const Key& a, const Key& b) {
      if (!(a.prefix == b.prefix)) return a.prefix < b.prefix;
      if (a.size <= whole && b.size <= whole) return a.size < b.size;
      const std::string_view x = BlockCell(RowBlock(L + static_cast<int>(a.row)), c);
      const std::string_view y = BlockCell(RowBlock(L + static_cast<int>(b.row)), c);
      return as_number ? NumberLess(x, y) : TextLess(x, y);
    };
    std::sort(keys.begin(), keys.end(), less);
    std::uint32_t r = 0;
    for (std::size_t k = 0; k < n; ++k) {
      if (k > 0 && less(keys[k - 1], keys[k])) ++r;
      rank[keys[k].row] = r;
    }
  }
  std::vector<std::uint64_t> items(n);
  for (std::size_t k = 0; k < n; ++k) items[k] = (static_cast<std::uint64_t>(rank[k]) << 32) | k;
  rank.clear();
  rank.shrink_to_fit();
  HoareSort(items, 0, static_cast<std::ptrdiff_t>(n) - 1);
  if (order) {
    order->resize(n);
    for (std::size_t k = 0; k < n; ++k) (*order)[k] = static_cast<int>(items[k] & 0xFFFFFFFFu);
  }

  const auto place = [&](auto& column) {
    using Cell = typename std::remove_reference_t<decltype(column)>::value_type;
    std::vector<Cell> moved(n);
    for (std::size_t k = 0; k < n; ++k)
      moved[k] = std::move(column[static_cast<std::size_t>(L) + (items[k] & 0xFFFFFFFFu)]);
    std::move(moved.begin(), moved.end(), column.begin() + L);
  };
  place(blocks_);
  place(written_);
  if (!stored_.empty()) place(stored_);
}

void GridRows::RestoreWrittenOrder(int L, int R) {
  std::vector<int> order;
  SortGridRows(0, L, R, order);
}

std::vector<int> GridRows::WrittenOrder(int L, int R) const {
  // (sequence, row) pairs sorted as numbers: the order of a stable sort by sequence, without
  // reading the sequences from all over the rows at every comparison.
  std::vector<std::uint64_t> pairs(static_cast<std::size_t>(R - L + 1));
  for (int row = L; row <= R; ++row)
    pairs[static_cast<std::size_t>(row - L)] =
        (static_cast<std::uint64_t>(written_[static_cast<std::size_t>(row)]) << 32) |
        static_cast<std::uint32_t>(row - L);
  std::sort(pairs.begin(), pairs.end());
  std::vector<int> order(pairs.size());
  for (std::size_t k = 0; k < pairs.size(); ++k)
    order[k] = static_cast<int>(pairs[k] & 0xFFFFFFFFu);
  return order;
}

void GridRows::ReorderRows(int first, const std::vector<int>& order) {
  const std::size_t n = order.size();
  if (first < 1 || first + static_cast<int>(n) > RowCount()) return;
  const auto f = static_cast<std::size_t>(first);
  std::vector<BlockRef> blocks(n);
  std::vector<std::uint32_t> written(n);
  for (std::size_t k = 0; k < n; ++k) {
    blocks[k] = blocks_[f + static_cast<std::size_t>(order[k])];
    written[k] = written_[f + static_cast<std::size_t>(order[k])];
  }
  std::copy(blocks.begin(), blocks.end(), blocks_.begin() + first);
  std::copy(written.begin(), written.end(), written_.begin() + first);
  if (!stored_.empty()) {
    std::vector<std::unique_ptr<std::uint8_t[]>> stored(n);
    for (std::size_t k = 0; k < n; ++k)
      stored[k] = std::move(stored_[f + static_cast<std::size_t>(order[k])]);
    std::move(stored.begin(), stored.end(), stored_.begin() + first);
  }
}

std::size_t GridRows::BlockSize(const std::uint8_t* block) {
  if (block == nullptr) return 0;
  // The last column's text ends the block.
  const std::string_view last = BlockCell(block, kBlockColumns);
  return static_cast<std::size_t>(reinterpret_cast<const std::uint8_t*>(last.data()) - block) +
         last.size();
}

std::size_t GridRows::StoredSize(const std::uint8_t* stored) {
  if (stored == nullptr) return 0;
  return 4 + (stored[2] | (static_cast<std::size_t>(stored[3]) << 8));
}

GridRows::Slice GridRows::TakeRows(int first, int count) {
  Slice slice;
  first = std::max(first, 1);
  count = std::min(count, RowCount() - first);
  if (count <= 0) return slice;
  const auto f = static_cast<std::size_t>(first);
  const auto n = static_cast<std::size_t>(count);
  slice.col0_.reserve(n);
  // Each row's bookkeeping (number slot, block and order pointers) beside its texts.
  slice.bytes_ = n * 48;
  for (std::size_t k = 0; k < n; ++k) {
    slice.col0_.emplace_back(NumberText(col0_[f + k]));
    slice.bytes_ += BlockSize(RowBlock(first + static_cast<int>(k)));
  }
  slice.blocks_.reserve(n);
  for (std::size_t k = 0; k < n; ++k) slice.blocks_.push_back(OwnBlock(blocks_[f + k]));
  slice.written_.assign(written_.begin() + first, written_.begin() + first + count);
  if (!stored_.empty()) {
    slice.stored_.assign(std::make_move_iterator(stored_.begin() + first),
                         std::make_move_iterator(stored_.begin() + first + count));
    for (const auto& s : slice.stored_) slice.bytes_ += StoredSize(s.get());
  }
  RemoveRows(first, count);
  return slice;
}

void GridRows::PutRows(int first, Slice&& slice) {
  const std::size_t n = slice.blocks_.size();
  if (n == 0 || first < 1 || first > RowCount()) return;
  const auto f = static_cast<std::size_t>(first);
  col0_.insert(col0_.begin() + first, n, Number{0, {}});
  for (std::size_t k = 0; k < n; ++k) SetNumber(col0_[f + k], slice.col0_[k]);
  blocks_.insert(blocks_.begin() + first, n, 0);
  for (std::size_t k = 0; k < n; ++k) SetBlock(f + k, std::move(slice.blocks_[k]));
  written_.insert(written_.begin() + first, slice.written_.begin(), slice.written_.end());
  if (!slice.stored_.empty() || !stored_.empty()) {
    if (stored_.empty()) stored_.resize(col0_.size() - n);
    if (slice.stored_.empty()) slice.stored_.resize(n);
    stored_.insert(stored_.begin() + first, std::make_move_iterator(slice.stored_.begin()),
                   std::make_move_iterator(slice.stored_.end()));
  }
  slice = Slice{};
}

GridRows::Slice GridRows::CopyRows(int first, int count) const {
  Slice slice;
  first = std::max(first, 1);
  count = std::min(count, RowCount() - first);
  if (count <= 0) return slice;
  const auto f = static_cast<std::size_t>(first);
  const auto n = static_cast<std::size_t>(count);
  slice.bytes_ = n * 48;
  slice.col0_.reserve(n);
  slice.blocks_.resize(n);
  slice.written_.assign(written_.begin() + first, written_.begin() + first + count);
  for (std::size_t k = 0; k < n; ++k) {
    slice.col0_.emplace_back(NumberText(col0_[f + k]));
    if (const std::uint8_t* b = RowBlock(first + static_cast<int>(k))) {
      const std::size_t size = BlockSize(b);
      slice.blocks_[k] = CopyOf(b, size);
      slice.bytes_ += size;
    }
  }
  if (!stored_.empty()) {
    slice.stored_.resize(n);
    for (std::size_t k = 0; k < n; ++k)
      if (const std::uint8_t* s = stored_[f + k].get()) {
        const std::size_t size = StoredSize(s);
        slice.stored_[k] = CopyOf(s, size);
        slice.bytes_ += size;
      }
  }
  return slice;
}

void GridRows::ExchangeRows(int first, Slice& slice) {
  const std::size_t n = slice.blocks_.size();
  if (n == 0 || first < 1 || first + static_cast<int>(n) > RowCount()) return;
  const auto f = static_cast<std::size_t>(first);
  if (!slice.stored_.empty() && stored_.empty()) stored_.resize(col0_.size());
  if (slice.stored_.empty() && !stored_.empty()) slice.stored_.resize(n);
  std::size_t bytes = n * 48;
  for (std::size_t k = 0; k < n; ++k) {
    const std::string number(NumberText(col0_[f + k]));
    SetNumber(col0_[f + k], slice.col0_[k]);
    slice.col0_[k] = number;
    std::unique_ptr<std::uint8_t[]> block = OwnBlock(blocks_[f + k]);
    SetBlock(f + k, std::move(slice.blocks_[k]));
    slice.blocks_[k] = std::move(block);
    std::swap(written_[f + k], slice.written_[k]);
    bytes += BlockSize(slice.blocks_[k].get());
    if (!stored_.empty()) {
      stored_[f + k].swap(slice.stored_[k]);
      bytes += StoredSize(slice.stored_[k].get());
    }
  }
  slice.bytes_ = bytes;
}

std::string GridRows::CopyBlock(int left, int right, int top, int bottom,
                                const std::function<void(int)>& progress) const {
  std::string text;
  ForEachCopyPiece(
      left, right, top, bottom, [&text](std::string_view piece) { text += piece; }, progress);
  return text;
}

}  // namespace abonix
