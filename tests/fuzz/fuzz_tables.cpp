// Fuzzes the loaders of every declared table and of the constants record.
//
// Input: a table class name, a newline, then the file's bytes ("Strings\n..."). Without a
// known name the first bytes pick a table, so any input reaches some loader. A load may fail
// only by raising; a file that loads must also read whole through the tools' schema reader.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "common/TableJson.h"
#include "config/CfgManager.h"
#include "engine/Log.h"

namespace {

const std::vector<const cfg::TableInfo*>& Tables() {
  static const std::vector<const cfg::TableInfo*> tables = [] {
    engine::Log::SetMuted(true);
    cfg::CfgManager::Loaders();
    return cfg::TableCatalog::Instance().All();
  }();
  return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& tables = Tables();
  if (tables.empty()) return 0;
  const std::uint8_t* end = data + size;
  const cfg::TableInfo* table = nullptr;
  const std::uint8_t* body = data;
  for (const std::uint8_t* p = data; p < end && p - data < 64; ++p) {
    if (*p == '\n') {
      table = cfg::TableCatalog::Instance().FindClass(std::string(data, p));
      if (table) body = p + 1;
      break;
    }
  }
  if (!table) {
    const std::size_t pick = size >= 2 ? (std::size_t(data[0]) << 8 | data[1]) : 0;
    table = tables[pick % tables.size()];
    body = size >= 2 ? data + 2 : end;
  }
  const cfg::Bytes bytes(body, end);
  table->reset();
  bool loaded = false;
  try {
    table->load(bytes);
    loaded = true;
  } catch (const std::exception&) {
  }
  if (loaded) {
    // Raises (and so aborts the run) only when the two readers disagree.
    tools::TableJson::Decode(*table, bytes);
  }
  table->reset();
  return 0;
}
