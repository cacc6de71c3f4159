// The loading members of cfg::Table, defined once for every table.
//
// Reading a file walks every field of every row and record a table holds, which makes a table's
// Load the largest part of the code its class brings. Each table's group header declares its
// instance extern (CFG_EXTERN_TABLE of config/TableList.h), and the group's source includes
// this header and defines the instance (CFG_INSTANCE_TABLE), so the loading
// code of a table is compiled in one source rather than in every source that loads or reads it.
// A table declared anywhere else (a test's own row type) includes this header and is compiled
// where it is used, as before.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/RetiredTables.h"
#include "config/Table.h"
#include "engine/Marshal.h"

namespace cfg {

namespace detail {

inline std::string KeyText(std::int32_t key) {
  return std::to_string(key);
}
inline std::string KeyText(const std::string& key) {
  return "\"" + key + "\"";
}

// The rows of one load, in chunks that never move once allocated. A chunk is sized by the
// caller: a few rows first, then as many as the bytes left should hold at the row size read so
// far, so most files take two or three allocations for all their rows.
template <class Row>
class RowChunks {
 public:
  // A new default row, in a new chunk of `room` rows when the last one is full.
  Row& Add(std::size_t room) {
    if (chunks_.empty() || chunks_.back().size() == chunks_.back().capacity()) {
      chunks_.emplace_back().reserve(std::max<std::size_t>(room, 1));
    }
    return chunks_.back().emplace_back();
  }
  // Whether the next Add starts a new chunk.
  bool Full() const {
    return chunks_.empty() || chunks_.back().size() == chunks_.back().capacity();
  }

 private:
  std::vector<std::vector<Row>> chunks_;
};

// The number of rows to allocate at once when `left` bytes remain after `read` rows took
// `used` bytes: the rows the rest should hold at that size, an eighth more for safety, but
// never more than the rest could hold at the smallest row size.
inline std::size_t ChunkRows(std::size_t read, std::size_t used, std::size_t left,
                             std::size_t minRowBytes) {
  const std::size_t most = left / minRowBytes + 1;
  if (read == 0 || used == 0) return std::min<std::size_t>(most, 64);
  const std::size_t expected = left / std::max<std::size_t>(used / read, 1) + 1;
  return std::min(most, expected + expected / 8 + 16);
}

}  // namespace detail

template <class Row, class Key>
void Table<Row, Key>::Load(const Bytes& bytes) {
  using FirstField =
      std::remove_cvref_t<decltype(std::declval<Row&>().*engine::field<0>(Row::fields))>;
  static_assert(std::is_same_v<FirstField, Key>, "the key of a table is its first field");
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw TableError("file too large");
  (void)&resetEntry_;
  constexpr std::size_t kMinRowBytes = std::size_t(std::max(1, Share::wire_min_size<Row>()));

  // The rows are owned by their chunks; the map's and the list's pointers share that owner.
  auto rows = std::make_shared<detail::RowChunks<Row>>();
  auto map = std::make_shared<Map>();
  auto list = std::make_shared<List>();
  // Keys in ascending order (nearly every file) go straight into the map; after the first
  // one out of order the map is built once the rows are read.
  bool ascending = true;
  try {
    Share::Octets rest;  // receives the bytes of a row cut short by the file's end
    Share::OctetsReader in(bytes.data(), static_cast<int>(bytes.size()), rest);
    const std::size_t total = bytes.size();
    while (in.Size() > 0) {
      std::size_t room = 0;
      if (rows->Full()) {
        const auto left = static_cast<std::size_t>(in.Size());
        room = detail::ChunkRows(list->size(), total - left, left, kMinRowBytes);
        list->reserve(list->size() + room);
        if (ascending) map->reserve(list->size() + room);
      }
      Row& row = rows->Add(room);
      Share::read_value(in, row);
      RowPtr ptr(rows, &row);
      const Key& key = row.*engine::field<0>(Row::fields);
      if (ascending && !map->empty() && !(map->LastKey() < key)) {
        if (!(key < map->LastKey())) throw TableError("duplicate key : " + detail::KeyText(key));
        ascending = false;
      }
      if (ascending) map->Append(key, ptr);
      list->push_back(std::move(ptr));
    }
  } catch (...) {
    // A repeated key before the failing row is the first fault of the file.
    if (!ascending) {
      if (auto repeat = KeyOrder(*list, *map)) {
        if (!all) Install(std::move(map), std::move(list));
        throw TableError("duplicate key : " + detail::KeyText(*repeat));
      }
    }
    if (!all) Install(std::move(map), std::move(list));
    throw;
  }
  if (!ascending) {
    if (auto repeat = KeyOrder(*list, *map)) {
      if (!all) Install(std::move(map), std::move(list));
      throw TableError("duplicate key : " + detail::KeyText(*repeat));
    }
  }
  RetiredTables::Keep(std::move(all));
  RetiredTables::Keep(std::move(allList));
  Install(std::move(map), std::move(list));
}

template <class Row, class Key>
std::optional<Key> Table<Row, Key>::KeyOrder(List& list, Map& map) {
  auto keyOf = [&list](std::uint32_t i) -> const Key& {
    return (*list[i]).*engine::field<0>(Row::fields);
  };
  std::vector<std::uint32_t> order(list.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return keyOf(a) < keyOf(b); });
  std::size_t cut = list.size();
  for (std::size_t i = 1; i < order.size(); ++i) {
    if (!(keyOf(order[i - 1]) < keyOf(order[i]))) cut = std::min<std::size_t>(cut, order[i]);
  }
  std::optional<Key> repeat;
  if (cut < list.size()) {
    repeat = keyOf(static_cast<std::uint32_t>(cut));
    list.resize(cut);
  }
  map.clear();
  map.reserve(list.size());
  for (const auto& row : list) map.Append((*row).*engine::field<0>(Row::fields), row);
  map.Sort();
  return repeat;
}

template <class Row, class Key>
void Table<Row, Key>::Install(std::shared_ptr<Map> map, std::shared_ptr<List> list) {
  all = std::move(map);
  allList = std::move(list);
}

}  // namespace cfg
