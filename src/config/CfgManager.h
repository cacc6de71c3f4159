// cfg::CfgManager: the registry of every table file of the client and its loader.
//
// The registry names the 266 files (265 tables and the constants record) in a fixed order;
// the shell walks GetAll() at the first login and queues each file for loading, and loads the
// six early tables of EarlyGroup() at start. A file whose table class is not part of this
// build is left out of GetAll() with a log line. The loaders handed out here record whether
// their file loaded, so the registry can report which files hold their content.
//
// LoadFiles reads and loads a registry synchronously from the client's folders (the data
// folder's copy of a file wins over the packaged one); tools, tests and benchmarks use it, the
// game itself loads through the shell's queued loader.
//
// Main thread only, like the tables.
#pragma once

#include <string>
#include <vector>

#include "config/TableLoaders.h"

namespace cfg {

class CfgManager {
 public:
  using OnLoaded = cfg::OnLoaded;

  struct Entry {
    std::string name;  // "cfg.TipsCfg.oc"
    OnLoaded onLoaded;
  };
  // Ordered as the registry; a fresh list at every call.
  using Registry = std::vector<Entry>;

  enum class FileState { NotBuilt, NotLoaded, Loaded, Failed };

  struct Report {
    int total = 0;   // files named by the registry (266)
    int built = 0;   // of them, with a table class in this build
    int loaded = 0;  // whose last load succeeded
    std::vector<std::string> notBuilt;
    std::vector<std::string> notLoaded;  // built, never loaded
    std::vector<std::string> failed;     // last load failed
  };

  // The 266 file names in registry order.
  static const std::vector<std::string>& FileNames();
  // The files of the registry whose classes are built, in registry order, each with its loader.
  static Registry GetAll();
  // The six tables loaded at start, in their order (the pinyin dictionary is the shell's).
  static Registry EarlyGroup();
  // Every built table's loader by file name (no state tracking).
  static LoaderMap Loaders();

  static FileState StateOf(const std::string& name);
  static std::vector<std::string> LoadedFiles();
  static Report GetReport();

  // Reads "res/cfg/" + name of every entry (data copy first, else the packaged copy) and hands
  // the bytes to its loader. A missing file or a failing loader is logged and the next file
  // goes on; the returned report says what holds content afterwards.
  static Report LoadFiles(const Registry& entries);

  // Forgets every recorded load state (for tests; the tables keep their rows).
  static void Reset();
  // Returns every built table and the constants to the state before their first load, and
  // forgets the load states (for tests).
  static void ResetAllTables();
};

}  // namespace cfg
