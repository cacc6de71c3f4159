// The loaders of the core tables: texts, sounds, platforms, notices and the constants record.
#include "config/Consts.h"
#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TextTables.h"

namespace cfg {

namespace {

void AddConsts(LoaderMap& loaders) {
  if (!loaders.emplace(Consts::Path, [](const Bytes& bytes) { Consts::Load(bytes); }).second) {
    throw TableError(std::string("duplicate table file : ") + Consts::Path);
  }
  TableInfo info;
  info.path = Consts::Path;
  info.className = "Consts";
  info.rows = false;
  info.schema = [] { return Consts::GetSchema(); };
  info.load = [](const Bytes& bytes) { Consts::Load(bytes); };
  info.rowCount = [] { return Consts::Loaded() ? 1L : -1L; };
  info.reset = [] { Consts::Reset(); };
  TableCatalog::Instance().Add(std::move(info));
}

}  // namespace

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Text, CFG_INSTANCE_TABLE)

void RegisterCoreTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Text, CFG_ADD_LOADER)
  AddConsts(loaders);
}

}  // namespace cfg
