/*
 * Knows the client's table files by name in a fixed order, pairs each with the loader of its table
 * class, and remembers how each file's last load ended. The loaders handed out by GetAll and
 * EarlyGroup are wrapped by Tracked, which writes into one shared map; StateOf, LoadedFiles and
 * GetReport read that map back. A loader taken straight from Loaders() leaves no trace there.
 * LoadFiles runs its entries one after another, and a bad file does not stop the rest.
 */
#include "config/CfgManager.h"

#include <exception>
#include <map>
#include <set>

#include "config/Consts.h"
#include "config/RetiredTables.h"
#include "config/TableList.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resets.h"

namespace cfg {

namespace {

// A name without an entry was not loaded since the last Reset; only Loaded and Failed are ever
// written here.
struct LoadStates {
  std::map<std::string, CfgManager::FileState> byName;
};

// Built at first use, so the order in which source files initialise their statics does not matter.
LoadStates& States() {
  static LoadStates states;
  return states;
}

// Wraps a table's loader so that the registry learns how its file's last load ended.
OnLoaded Tracked(const std::string& name, OnLoaded inner) {
  // The copied name and the moved loader live in the closure, which can therefore outlast the
  // LoaderMap it was made from.
  return [name, inner = std::move(inner)](const Bytes& bytes) {
    try {
      inner(bytes);
    } catch (...) {
      States().byName[name] = CfgManager::FileState::Failed;
      // Rethrown so that the caller still learns of the error; LoadFiles logs it there.
      throw;
    }
    States().byName[name] = CfgManager::FileState::Loaded;
  };
}

const char* const kEarlyGroup[] = {"cfg.Strings.oc",      "cfg.AudioCfg.oc",
                                   "cfg.AudioTypeCfg.oc", "cfg.NotificationCfg.oc",
                                   "cfg.Consts.oc",       "cfg.PlatformLoginCfg.oc"};

}  // namespace

const std::vector<std::string>& CfgManager::FileNames() {
// Each table's file is "cfg." + its class + ".oc" (its Path); the constants record comes last.
#define CFG_TABLE_FILE(Row) "cfg." #Row ".oc",
  // The macro leaves a comma after every name, so Consts::Path can close the list; TowerCfg gives
  // "cfg.TowerCfg.oc".
  static const std::vector<std::string> names = {CFG_EACH_TABLE(CFG_TABLE_FILE) Consts::Path};
#undef CFG_TABLE_FILE
  return names;
}

LoaderMap CfgManager::Loaders() {
  LoaderMap loaders;
  RegisterCoreTables(loaders);
  RegisterDomainTables(loaders);
  return loaders;
}

CfgManager::Registry CfgManager::GetAll() {
  LoaderMap loaders = Loaders();
  Registry registry;
  registry.reserve(FileNames().size());
  std::set<std::string> named;
  for (const auto& name : FileNames()) {
    named.insert(name);
    auto it = loaders.find(name);
    if (it == loaders.end()) {
      engine::Log::Warning("[CfgManager.GetAll] no table class for " + name + ", skipped");
      continue;
    }
    registry.push_back(Entry{name, Tracked(name, it->second)});
  }
  // The reverse check: a loader whose name is not in the list is left out of the result, and this
  // line in the log is the only sign of it.
  for (const auto& [name, loader] : loaders) {
    if (!named.count(name)) {
      engine::Log::Error("[CfgManager.GetAll] " + name + " is not a file of the registry, skipped");
    }
  }
  return registry;
}

CfgManager::Registry CfgManager::EarlyGroup() {
  LoaderMap loaders;
  RegisterCoreTables(loaders);
  Registry group;
  for (const char* name : kEarlyGroup) {
    auto it = loaders.find(name);
    if (it == loaders.end()) continue;  // the core tables are always built
    group.push_back(Entry{name, Tracked(name, it->second)});
  }
  return group;
}

CfgManager::FileState CfgManager::StateOf(const std::string& name) {
  auto it = States().byName.find(name);
  if (it != States().byName.end()) return it->second;
  LoaderMap loaders = Loaders();
  // No load recorded: a name without a loader, a misspelt one included, is NotBuilt.
  return loaders.count(name) ? FileState::NotLoaded : FileState::NotBuilt;
}

std::vector<std::string> CfgManager::LoadedFiles() {
  std::vector<std::string> out;
  for (const auto& name : FileNames()) {
    auto it = States().byName.find(name);
    if (it != States().byName.end() && it->second == FileState::Loaded) out.push_back(name);
  }
  return out;
}

// The sums hold: total = built + notBuilt, and built = loaded + notLoaded + failed.
CfgManager::Report CfgManager::GetReport() {
  LoaderMap loaders = Loaders();
  Report report;
  for (const auto& name : FileNames()) {
    ++report.total;
    if (!loaders.count(name)) {
      report.notBuilt.push_back(name);
      continue;
    }
    ++report.built;
    auto it = States().byName.find(name);
    if (it == States().byName.end() || it->second == FileState::NotLoaded) {
      report.notLoaded.push_back(name);
    } else if (it->second == FileState::Loaded) {
      ++report.loaded;
    } else {
      report.failed.push_back(name);
    }
  }
  return report;
}

CfgManager::Report CfgManager::LoadFiles(const Registry& entries) {
  for (const auto& entry : entries) {
    const std::string path = "res/cfg/" + entry.name;
    const auto file = engine::FileSystem::ResolveOrPackaged(path);
    std::string error;
    auto bytes = file.empty() ? std::nullopt : engine::FileSystem::ReadBytes(file, &error);
    if (!bytes) {
      engine::Log::Error((file.empty() ? path : file.string()) + " " +
                         (error.empty() ? std::string("cannot be read") : error));
      // The loader never ran, so the file keeps whatever state an earlier load recorded.
      continue;
    }
    try {
      entry.onLoaded(*bytes);
    } catch (const std::exception& e) {
      engine::Log::Error("[CfgManager.LoadFiles] " + entry.name + ": " + e.what());
    } catch (...) {
      engine::Log::Error("[CfgManager.LoadFiles] " + entry.name + ": unknown error");
    }
  }
  // Covers the whole registry, not just `entries`: after the early group alone, the other built
  // files still count as not loaded.
  return GetReport();
}

void CfgManager::Reset() {
  States().byName.clear();
}
const engine::Resets::Entry kResetEntry("cfg::CfgManager", engine::Resets::kConfig,
                                        &CfgManager::Reset);

void CfgManager::ResetAllTables() {
  Loaders();  // every built table is in the catalog afterwards
  for (const auto* info : TableCatalog::Instance().All()) info->reset();
  RetiredTables::Release();
  Reset();
}

}  // namespace cfg
