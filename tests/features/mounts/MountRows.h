/*
 * Builds table rows and mount records in memory, so that a mount test can state its own data next
 * to its expectations. Each factory fills the fields it is given and leaves the rest at their
 * defaults, and LoadRows writes the finished rows in table form and loads them through the row
 * type's own loader. Loaded tables are static, so a test resets them when it ends.
 */
#pragma once
// Rows of the mount tables and mount records for the mount tests, field by field.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/TableWriter.h"
#include "config/MountTables.h"
#include "config/RoleTables.h"
#include "features/mounts/MountMsg.h"

namespace mounttest {

// Loads a table from rows built in the test.
template <class Row>
void LoadRows(const std::vector<Row>& rows) {
  Row::Load(tools::TableWriter::Write(rows));
}

inline mount::msg::MountInfo Mount(const std::string& seq, int cfgId, int level, int status,
                                   std::int64_t exp = 0) {
  // Feeding state and the time of the last hit are not set here, so a caller that needs them fills
  // them in afterwards.
  mount::msg::MountInfo m;
  m.mounts_seq_id = seq;
  m.mount_cfg_id = cfgId;
  m.level = level;
  m.status = status;
  m.exp = exp;
  return m;
}

inline cfg::MountCfg MountRow(int id, const std::string& name, const std::string& desc = {}) {
  cfg::MountCfg r;
  r.id = id;
  r.name = name;
  r.getDesc = desc;
  return r;
}

inline cfg::MountAdditionCfg Addition(int id, int mountCfgId, int level, float speedAdd,
                                      std::vector<cfg::MountAttribute> attribute = {}) {
  cfg::MountAdditionCfg r;
  r.id = id;
  r.mountCfgId = mountCfgId;
  r.level = level;
  r.speedAdd = speedAdd;
  r.attribute = std::move(attribute);
  return r;
}

// The slot count is the total open at this level, not the number added by it.
inline cfg::MountLevelCfg Level(int id, int mountCfgId, int level, int needExp, int equipCount) {
  cfg::MountLevelCfg r;
  r.id = id;
  r.mountCfgId = mountCfgId;
  r.level = level;
  r.needExp = needExp;
  r.equipCount = equipCount;
  return r;
}

inline cfg::MountEquipCfg EquipRow(int id, const std::string& name, int quality) {
  cfg::MountEquipCfg r;
  r.id = id;
  r.name = name;
  r.quality = quality;
  return r;
}

inline cfg::MountEquipLevelCfg EquipLevel(int id, int equipCfgId, int level) {
  cfg::MountEquipLevelCfg r;
  r.id = id;
  r.equipCfgId = equipCfgId;
  r.level = level;
  return r;
}

inline cfg::PropTypeCfg Prop(int type, const std::string& name, bool isPercent = false) {
  cfg::PropTypeCfg r;
  r.propType = type;
  r.name = name;
  r.isPercent = isPercent;
  return r;
}

}  // namespace mounttest
