// cfg::TableCatalog: every table type the program declares, reachable without its C++ type.
//
// Registering a table's loader (AddLoader) also enters it here with its file name, its row
// schema and a few type-erased operations, so content tools, the fuzzer and the benchmarks
// can walk every declared table generically. The game reaches tables through their classes;
// it only uses the catalog indirectly through the registry.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/Table.h"
#include "config/TableSchema.h"

namespace cfg {

struct TableInfo {
  std::string path;       // file name, "cfg." + class name + ".oc"
  std::string className;  // "TerrainSurfaceCfg"
  bool rows = true;       // false for the one-record constants file
  bool stringKey = false;
  std::function<std::shared_ptr<const Schema>()> schema;  // the row record (or the record)
  std::function<void(const Bytes&)> load;
  std::function<long()> rowCount;  // -1 before the first load
  std::function<void()> reset;
};

class TableCatalog {
 public:
  static TableCatalog& Instance();
  // Enters or replaces the entry of info.path.
  void Add(TableInfo info);
  const TableInfo* Find(const std::string& path) const;
  const TableInfo* FindClass(const std::string& className) const;
  // Every entry, by file name.
  std::vector<const TableInfo*> All() const;
  std::size_t Count() const { return entries_.size(); }
  static void Reset();

 private:
  std::map<std::string, TableInfo> entries_;
};

template <class T>
TableInfo MakeTableInfo() {
  TableInfo info;
  info.path = T::Path;
  std::string name = info.path;
  if (name.rfind("cfg.", 0) == 0) name = name.substr(4);
  if (name.size() > 3 && name.compare(name.size() - 3, 3, ".oc") == 0) {
    name.resize(name.size() - 3);
  }
  info.className = name;
  info.stringKey = std::is_same_v<typename T::KeyType, std::string>;
  info.schema = [] { return SchemaOf<T>(); };
  info.load = [](const Bytes& bytes) { T::Load(bytes); };
  info.rowCount = [] {
    const auto* list = T::GetAllList();
    return list ? static_cast<long>(list->size()) : -1L;
  };
  info.reset = [] { T::Reset(); };
  return info;
}

}  // namespace cfg
