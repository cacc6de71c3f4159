// ContentFiles: how the server's modules read their content: a JSON file of their own rules and
// the client's tables they share. A broken file is used as none, a broken row is left out, each
// with a line that names the module's step ("[ItemsModule.Load] ItemCfg.json: not JSON; none of
// it is used"), so that a module always starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "common/game_server/DeclaredJson.h"
#include "engine/FileSystem.h"

namespace tools::content {

using Log = std::function<void(const std::string&)>;

// The file's JSON; none when it cannot be read or is not JSON. `where` is the head of the log
// lines ("ItemsModule.Load").
inline std::optional<declared::Json> ReadJson(const std::filesystem::path& file,
                                              const std::string& where, const Log& log) {
  std::string error;
  auto text = engine::FileSystem::ReadText(file, &error);
  if (!text) {
    log("[" + where + "] " + file.filename().string() + ": cannot be read; none of it is used");
    return std::nullopt;
  }
  declared::Json json = declared::Json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    log("[" + where + "] " + file.filename().string() + ": not JSON; none of it is used");
    return std::nullopt;
  }
  return json;
}

// The integer constant `name` of a constants file (tables/Consts.json); 0 when the file cannot be
// read (logged as by ReadJson) or holds no integer of that name.
inline std::int32_t ReadIntConst(const std::filesystem::path& file, const std::string& name,
                                 const std::string& where, const Log& log) {
  auto consts = ReadJson(file, where, log);
  if (!consts || !consts->is_object()) return 0;
  auto it = consts->find(name);
  return it != consts->end() && it->is_number_integer() ? it->get<std::int32_t>() : 0;
}

// The number constant `name` of a constants file (tables/Consts.json), integer or not; 0 when the
// file cannot be read (logged as by ReadJson) or holds no number of that name.
inline double ReadNumberConst(const std::filesystem::path& file, const std::string& name,
                              const std::string& where, const Log& log) {
  auto consts = ReadJson(file, where, log);
  if (!consts || !consts->is_object()) return 0;
  auto it = consts->find(name);
  return it != consts->end() && it->is_number() ? it->get<double>() : 0;
}

// The rows of a client table by key (its first field), read by their field names; a broken
// file gives none, a broken row is left out.
template <class Row>
std::map<std::int32_t, Row> ReadTable(const std::filesystem::path& file, const std::string& where,
                                      const Log& log) {
  std::map<std::int32_t, Row> rows;
  auto json = ReadJson(file, where, log);
  if (!json) return rows;
  const std::string name = file.filename().string();
  if (!json->is_array()) {
    log("[" + where + "] " + name + ": not a list of rows; none is used");
    return rows;
  }
  for (std::size_t i = 0; i < json->size(); ++i) {
    Row row;
    try {
      declared::ReadFields((*json)[i], row, name + "[" + std::to_string(i) + "]");
    } catch (const std::exception& e) {
      log("[" + where + "] " + e.what() + "; the row is left out");
      continue;
    }
    rows[row.*engine::field<0>(Row::fields)] = row;
  }
  return rows;
}

// A module's own rules, a declared record read by its field names; a missing, broken or
// ill-formed file gives the record's defaults, with a line that says what then follows
// (`without`, e.g. "no activity is open").
template <class Rules>
Rules ReadRules(const std::filesystem::path& file, const std::string& where, const Log& log,
                const std::string& without) {
  Rules rules{};
  auto json = ReadJson(file, where, log);
  if (!json) return rules;
  try {
    declared::ReadFields(*json, rules, file.filename().string());
  } catch (const std::exception& e) {
    log("[" + where + "] " + e.what() + "; " + without);
    return Rules{};
  }
  return rules;
}

}  // namespace tools::content
