// The loader map of the table registry: file name -> the loader of that table's class.
//
// Each group of tables adds its classes with AddLoader<T>; the core tables (texts, sounds,
// platforms, notices and the constants record) come from RegisterCoreTables and the tables
// of the game's domains from RegisterDomainTables. AddLoader also enters the class into the
// TableCatalog, so tools see every table that the registry can load.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "config/Table.h"
#include "config/TableCatalog.h"

namespace cfg {

using OnLoaded = std::function<void(const Bytes&)>;
using LoaderMap = std::map<std::string, OnLoaded>;

// Adds T's loader under T::Path. A second loader for the same file name raises TableError.
template <class T>
void AddLoader(LoaderMap& loaders) {
  if (!loaders.emplace(T::Path, [](const Bytes& bytes) { T::Load(bytes); }).second) {
    throw TableError(std::string("duplicate table file : ") + T::Path);
  }
  TableCatalog::Instance().Add(MakeTableInfo<T>());
}

// AddLoader for one row type into the LoaderMap named `loaders`: the action with which a group's
// Register function walks its tables (CFG_GROUP_TABLES of config/TableList.h).
#define CFG_ADD_LOADER(Row) AddLoader<Row>(loaders);

void RegisterCoreTables(LoaderMap& loaders);
void RegisterDomainTables(LoaderMap& loaders);

}  // namespace cfg
