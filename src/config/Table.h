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
// Loading reads the file's bytes in place through the codec's reader (nothing is copied but
// the values themselves), into rows allocated in chunks, and swaps the new containers in only
// once the whole file has been read, so a bad reload never empties or half-fills a table that
// already held rows. The replaced containers are freed after the frame (RetiredTables), so a
// row pointer taken before a reload stays valid until its frame ends. Tables are loaded and
// read on the main thread only.
//
// The loading members (Load, KeyOrder, Install) are defined in config/TableLoad.h. Each table is
// compiled once, in its group's source (`template struct Table<Row, Key>;`), and its group header
// declares that instance extern, both made from the one list of tables (config/TableList.h), so
// a source that loads or reads a table does not compile the table's reading code again.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "config/RetiredTables.h"
#include "config/RowMap.h"
#include "engine/Marshal.h"
#include "engine/Resets.h"

namespace cfg {

using Bytes = std::vector<std::uint8_t>;

// Raised by a table load for faults the codec does not see (a repeated key, a file too large).
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class Row, class Key = std::int32_t>
struct Table {
  using KeyType = Key;
  using RowPtr = std::shared_ptr<const Row>;
  using Map = RowMap<Key, RowPtr>;
  using List = std::vector<RowPtr>;

  // Parses a whole file. On success the new rows replace the old ones, which are freed after
  // the frame. On failure the error is raised to the caller and a table that held rows keeps
  // them; a table loaded for the first time keeps the rows read before the bad one (there is
  // nothing older to protect). A repeated key is such a bad row.
  static void Load(const Bytes& bytes);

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

  // Builds `map` from `list`, whose keys did not arrive in ascending order. When a key repeats,
  // the list is cut before the first row (in file order) that repeats an earlier key, the map
  // holds the rows before it, and that key is returned.
  static std::optional<Key> KeyOrder(List& list, Map& map);

  static void Install(std::shared_ptr<Map> map, std::shared_ptr<List> list);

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
