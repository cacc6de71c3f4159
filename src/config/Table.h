// cfg::Table: the shape every table class of the game data shares.
//
// A table class is a plain struct of its columns in file order plus a `fields` list of member
// pointers, deriving from Table<Row, Key>; the key is the first field (int32 for nearly every
// table, a string for the channel tables). A row is declared as a protocol message is, and the
// codec's one walk over `fields` (Share::read_value, engine/Marshal.h) reads it from a table
// file, with the nested records that rows hold inline or in lists. Files carry no header or
// count: rows follow one another until the bytes end. Columns are int32, int64, float32, bool,
// strings, lists and records; a list count larger than the bytes left could hold fails at once
// with the codec's "wrong collection size : " + count.
//
// Loading parses into new containers and swaps them in only once the whole file has been read,
// so a bad reload never empties or half-fills a table that already held rows. Tables are
// loaded and read on the main thread only.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Marshal.h"
#include "engine/Resets.h"

namespace cfg {

using Bytes = std::vector<std::uint8_t>;

// Raised by a table load for faults the codec does not see (a repeated key, a file too large).
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

inline std::string KeyText(std::int32_t key) {
  return std::to_string(key);
}
inline std::string KeyText(const std::string& key) {
  return "\"" + key + "\"";
}

}  // namespace detail

template <class Row, class Key = std::int32_t>
struct Table {
  using KeyType = Key;
  using RowPtr = std::shared_ptr<const Row>;
  using Map = std::map<Key, RowPtr>;
  using List = std::vector<RowPtr>;

  // Parses a whole file. On success the new rows replace the old ones. On failure the error is
  // raised to the caller and a table that held rows keeps them; a table loaded for the first
  // time keeps the rows read before the bad one (there is nothing older to protect).
  static void Load(const Bytes& bytes) {
    using FirstField =
        std::remove_cvref_t<decltype(std::declval<Row&>().*std::get<0>(Row::fields))>;
    static_assert(std::is_same_v<FirstField, Key>, "the key of a table is its first field");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw TableError("file too large");
    (void)&resetEntry_;

    Share::Octets in{Bytes(bytes), static_cast<int>(bytes.size())};
    auto map = std::make_shared<Map>();
    auto list = std::make_shared<List>();
    try {
      while (!in.is_empty()) {
        auto row = std::make_shared<Row>();
        Share::read_value(in, *row);
        const Key& key = (*row).*std::get<0>(Row::fields);
        // Files usually list their keys in ascending order: the end hint makes that O(1).
        auto at = map->emplace_hint(map->end(), key, row);
        if (at->second != row) throw TableError("duplicate key : " + detail::KeyText(key));
        list->push_back(std::move(row));
      }
    } catch (...) {
      if (!all) {
        all = std::move(map);
        allList = std::move(list);
      }
      throw;
    }
    all = std::move(map);
    allList = std::move(list);
  }

  // The row with that key, or nullptr (also before the first load).
  static const Row* Get(const Key& key) {
    if (!all) return nullptr;
    auto it = all->find(key);
    return it == all->end() ? nullptr : it->second.get();
  }

  // The table's own map and list (nullptr before the first load). Code that keeps the shared
  // pointers `all` / `allList` keeps a complete old table across a reload.
  static const Map* GetAll() { return all.get(); }
  static const List* GetAllList() { return allList.get(); }

  // Back to the state before the first load (for tests). Every table the program can load is
  // on the list of resets (engine::Resets) under its file name: Load refers to the entry, so
  // the entry is compiled in wherever Load is.
  static void Reset() {
    all.reset();
    allList.reset();
  }

  static inline std::shared_ptr<const Map> all;
  static inline std::shared_ptr<const List> allList;

 private:
  static std::string ResetName() {
    if constexpr (requires { Row::Path; })
      return Row::Path;
    else
      return typeid(Row).name();
  }
  static inline const engine::Resets::Entry resetEntry_{ResetName(), engine::Resets::kConfig,
                                                        &Table::Reset};
};

}  // namespace cfg
