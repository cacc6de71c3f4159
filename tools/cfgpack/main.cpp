// cfgpack: builds the table files of a content package from editable JSON sources and prints
// any table file in a readable form.
//
//   cfgpack build <source-folder> <output-folder>
//       every <ClassName>.json of the folder becomes <output-folder>/cfg.<ClassName>.oc; each
//       file is checked by loading it through its table's own loader before it is written.
//   cfgpack pack <ClassName> <source.json> <output.oc>
//   cfgpack dump <file.oc> [<ClassName>]
//       the rows (or the constants record) as JSON; the table is taken from the file name
//       "cfg.<ClassName>.oc" unless it is given.
//   cfgpack list
//       every file of the registry and whether this build has its table class.
//
// Exit status 0 on success, 1 on a content error, 2 on a usage error.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/TableJson.h"
#include "config/CfgManager.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

using Json = tools::TableJson::Json;

int Usage() {
  std::cerr << "usage: cfgpack build <source-folder> <output-folder>\n"
               "       cfgpack pack <ClassName> <source.json> <output.oc>\n"
               "       cfgpack dump <file.oc> [<ClassName>]\n"
               "       cfgpack list\n";
  return 2;
}

bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

bool WriteFile(const fs::path& path, const cfg::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Encodes one source and proves the result loads through the table's own loader.
bool PackOne(const cfg::TableInfo& table, const fs::path& source, const fs::path& output) {
  std::string text;
  if (!ReadFile(source, text)) {
    std::cerr << source.string() << ": cannot be read\n";
    return false;
  }
  try {
    const Json json = Json::parse(text);
    const cfg::Bytes bytes = tools::TableJson::Encode(table, json);
    table.reset();
    table.load(bytes);
    if (!WriteFile(output, bytes)) {
      std::cerr << output.string() << ": cannot be written\n";
      return false;
    }
    std::cout << output.filename().string() << ": " << (table.rows ? table.rowCount() : 1)
              << (table.rows ? " rows, " : " record, ") << bytes.size() << " bytes\n";
    return true;
  } catch (const std::exception& e) {
    std::cerr << source.string() << ": " << e.what() << "\n";
    return false;
  }
}

int Build(const fs::path& sources, const fs::path& output) {
  std::error_code ec;
  fs::create_directories(output, ec);
  if (!fs::is_directory(sources)) {
    std::cerr << sources.string() << ": not a folder\n";
    return 1;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(sources)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  bool ok = true;
  for (const auto& file : files) {
    const std::string className = file.stem().string();
    const auto* table = cfg::TableCatalog::Instance().FindClass(className);
    if (!table) {
      std::cerr << file.string() << ": no table class " << className << "\n";
      ok = false;
      continue;
    }
    ok = PackOne(*table, file, output / table->path) && ok;
  }
  return ok ? 0 : 1;
}

int Dump(const fs::path& file, const std::string& givenClass) {
  std::string className = givenClass;
  if (className.empty()) {
    className = file.filename().string();
    if (className.rfind("cfg.", 0) == 0) className = className.substr(4);
    if (className.size() > 3 && className.ends_with(".oc")) className.resize(className.size() - 3);
  }
  const auto* table = cfg::TableCatalog::Instance().FindClass(className);
  if (!table) {
    std::cerr << "no table class " << className << "\n";
    return 1;
  }
  std::string text;
  if (!ReadFile(file, text)) {
    std::cerr << file.string() << ": cannot be read\n";
    return 1;
  }
  const cfg::Bytes bytes(text.begin(), text.end());
  Json partial;
  try {
    std::cout << tools::TableJson::Decode(*table, bytes, &partial).dump(2) << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cout << partial.dump(2) << "\n";
    std::cerr << file.string() << ": " << e.what() << "\n";
    return 1;
  }
}

int List() {
  const auto loaders = cfg::CfgManager::Loaders();
  int built = 0;
  for (const auto& name : cfg::CfgManager::FileNames()) {
    const bool has = loaders.count(name) > 0;
    built += has ? 1 : 0;
    std::cout << name << (has ? "" : "  (no table class)") << "\n";
  }
  std::cout << built << " of " << cfg::CfgManager::FileNames().size()
            << " files have a table class\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetMuted(true);
  cfg::CfgManager::Loaders();  // fills the catalog with every declared table
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  if (args[0] == "build" && args.size() == 3) return Build(args[1], args[2]);
  if (args[0] == "pack" && args.size() == 4) {
    const auto* table = cfg::TableCatalog::Instance().FindClass(args[1]);
    if (!table) {
      std::cerr << "no table class " << args[1] << "\n";
      return 1;
    }
    return PackOne(*table, args[2], args[3]) ? 0 : 1;
  }
  if (args[0] == "dump" && (args.size() == 2 || args.size() == 3)) {
    return Dump(args[1], args.size() == 3 ? args[2] : std::string());
  }
  if (args[0] == "list" && args.size() == 1) return List();
  return Usage();
}
