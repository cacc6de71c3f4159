/*
 * Keeps the table entries in one process-wide map ordered by path; the pointers it hands out stay
 * valid while further entries are added, until Reset clears the map.
 */
#include "config/TableCatalog.h"

namespace cfg {

TableCatalog& TableCatalog::Instance() {
  static TableCatalog catalog;
  return catalog;
}

void TableCatalog::Add(TableInfo info) {
  // The key is copied out first because info, its path included, is moved into the entry by the
  // same call.
  std::string path = info.path;
  entries_.insert_or_assign(std::move(path), std::move(info));
}

const TableInfo* TableCatalog::Find(const std::string& path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? nullptr : &it->second;
}

const TableInfo* TableCatalog::FindClass(const std::string& className) const {
  return Find("cfg." + className + ".oc");
}

std::vector<const TableInfo*> TableCatalog::All() const {
  std::vector<const TableInfo*> out;
  out.reserve(entries_.size());
  for (const auto& [path, info] : entries_) out.push_back(&info);
  return out;
}

void TableCatalog::Reset() {
  Instance().entries_.clear();
}

}  // namespace cfg
