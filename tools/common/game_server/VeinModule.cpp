// VeinModule: the sample role's veins (vein.msg).
//   the role's login   SVeinTypeLevel, the level of every vein of the client's table
//                      (tables/VeinCfg.json, by property type), then SVeinBreak, the break
//                      reached (0: none); nothing in a world without veins.
//   CUplevelVein       one level for the vein: its item (the row's needitem, itemsPerLevel of
//                      them) is taken from the bag through the core (SItemChanged), then
//                      SUpLevelVein with one level added, and SVeinBreak when the break
//                      changed. Refused (logged, nothing sent) for a type the table lacks, a vein
//                      at its levelLimit, too few items held, or no role logged in: the client
//                      checks the same before it sends.
//   CAllUplevelVein    one level for every vein below its limit, in table order, while the
//                      items last: SAllUpLevelVein with the levels added; maxlevel when every
//                      vein is at its limit, itemlow when none could be paid for.
// The break reached follows the break table (tables/VeinBreakCfg.json) in file order: each row
// whose breakLevel every vein has reached, up to the first one not reached. The server's own
// rules, which no client table carries, are "veins.json" beside world.json: the levels a new
// role's veins start at and how many items one level takes. Its section of the stored role:
// "vein", the levels by property type.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/RoleTables.h"
#include "engine/Fields.h"
#include "engine/FileSystem.h"
#include "features/growth/VeinMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace vein::msg;
using Log = std::function<void(const std::string&)>;

struct VeinRules {
  std::map<std::int32_t, std::int32_t> newRole;  // property type -> a new role's level
  std::int32_t itemsPerLevel = 1;
  static constexpr auto fields =
      engine::FieldList<&VeinRules::newRole, &VeinRules::itemsPerLevel>{};
};

struct VeinState {
  std::map<std::int32_t, std::int32_t> levels;  // property type -> level
  static constexpr auto fields = engine::FieldList<&VeinState::levels>{};
};

// The rows of a client table in file order, read by their field names; a broken file gives
// none, a broken row is left out, each with a line.
template <class Row>
std::vector<Row> ReadRows(const fs::path& file, const Log& log) {
  std::vector<Row> rows;
  auto json = content::ReadJson(file, "VeinModule.Load", log);
  if (!json) return rows;
  const std::string name = file.filename().string();
  if (!json->is_array()) {
    log("[VeinModule.Load] " + name + ": not a list of rows; none of it is used");
    return rows;
  }
  for (std::size_t i = 0; i < json->size(); ++i) {
    Row row;
    try {
      declared::ReadFields((*json)[i], row, name + "[" + std::to_string(i) + "]");
    } catch (const std::exception& e) {
      log(std::string("[VeinModule.Load] ") + e.what() + "; the row is left out");
      continue;
    }
    rows.push_back(row);
  }
  return rows;
}

class VeinModule final : public FeatureModule {
 public:
  VeinModule() : FeatureModule("VeinModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(vein::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<VeinState>("vein", [this] { return NewRole(); });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.On<CUplevelVein>([this](GameConnection& c, const CUplevelVein& m) { Up(c, m.proptype); });
    core.On<CAllUplevelVein>([this](GameConnection& c, const CAllUplevelVein&) { UpAll(c); });
  }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const Log log = [this](const std::string& line) { core_->Log(line); };
    for (const cfg::VeinCfg& row : ReadRows<cfg::VeinCfg>(dir / "tables" / "VeinCfg.json", log)) {
      if (std::any_of(veins_.begin(), veins_.end(),
                      [&](const cfg::VeinCfg& v) { return v.propType == row.propType; })) {
        log("[VeinModule.Load] VeinCfg.json: property type " + std::to_string(row.propType) +
            " repeated; the later row is left out");
        continue;
      }
      veins_.push_back(row);
    }
    breaks_ = ReadRows<cfg::VeinBreakCfg>(dir / "tables" / "VeinBreakCfg.json", log);
    if (auto json = content::ReadJson(dir / "veins.json", "VeinModule.Load", log)) {
      try {
        declared::ReadFields(*json, rules_, "veins.json");
      } catch (const std::exception& e) {
        rules_ = {};
        log(std::string("[VeinModule.Load] ") + e.what() + "; a new role's veins are at level 0");
      }
    }
    if (rules_.itemsPerLevel < 1) {
      log("[VeinModule.Load] veins.json: itemsPerLevel " + std::to_string(rules_.itemsPerLevel) +
          " is below 1; one item a level is used");
      rules_.itemsPerLevel = 1;
    }
  }

  // A new role's levels: the rules' level of each vein of the table, within its limit.
  VeinState NewRole() const {
    VeinState s;
    for (const auto& [type, level] : rules_.newRole)
      if (const cfg::VeinCfg* row = Row(type))
        s.levels[type] = std::clamp(level, 0, std::max(row->levelLimit, 0));
    return s;
  }

  const cfg::VeinCfg* Row(std::int32_t type) const {
    for (const cfg::VeinCfg& row : veins_)
      if (row.propType == type) return &row;
    return nullptr;
  }

  static std::int32_t LevelOf(const VeinState& s, std::int32_t type) {
    auto it = s.levels.find(type);
    return it == s.levels.end() ? 0 : it->second;
  }

  // The break reached: the last of the rows, in file order, whose breakLevel every vein has
  // reached (0: none).
  std::int32_t BreakOf(const VeinState& s) const {
    if (veins_.empty()) return 0;
    std::int32_t lowest = LevelOf(s, veins_.front().propType);
    for (const cfg::VeinCfg& row : veins_) lowest = std::min(lowest, LevelOf(s, row.propType));
    std::int32_t reached = 0;
    for (const cfg::VeinBreakCfg& row : breaks_) {
      if (row.breakLevel > lowest) break;
      reached = row.id;
    }
    return reached;
  }

  void SendBreak(GameConnection& c, std::int32_t id) {
    SVeinBreak msg;
    msg.breakLevelId = id;
    core_->Send(c, msg);
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    // A world without veins has nothing to tell.
    if (veins_.empty()) return;
    const VeinState& s = state_.Of(role);
    SVeinTypeLevel levels;
    for (const cfg::VeinCfg& row : veins_)
      levels.maptypelevel[row.propType] = LevelOf(s, row.propType);
    core_->Send(c, levels);
    const std::int32_t reached = BreakOf(s);
    SendBreak(c, reached);
    core_->Log(Head(c, "LoginRole") + "role " + std::to_string(role.roleId) + " has " +
               std::to_string(levels.maptypelevel.size()) + " veins, break " +
               std::to_string(reached));
  }

  // Pays for one level of the vein and adds it; false, with the reason, when it cannot.
  bool Raise(GameConnection& c, GameRole& role, VeinState& s, const cfg::VeinCfg& row,
             std::string* why) {
    if (LevelOf(s, row.propType) >= row.levelLimit) {
      *why = "the vein is at its limit " + std::to_string(row.levelLimit);
      return false;
    }
    if (!core_->TakeItems(c, role, {{row.needitem, rules_.itemsPerLevel}}, why)) return false;
    s.levels[row.propType] = LevelOf(s, row.propType) + 1;
    return true;
  }

  void Up(GameConnection& c, std::int32_t type) {
    const std::string head = Head(c, "Up") + "vein " + std::to_string(type);
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(head + " asked with no role logged in; ignored");
      return;
    }
    const cfg::VeinCfg* row = Row(type);
    if (row == nullptr) {
      core_->Log(head + " is no vein of the world; ignored");
      return;
    }
    VeinState& s = state_.Of(*role);
    const std::int32_t before = BreakOf(s);
    std::string why;
    if (!Raise(c, *role, s, *row, &why)) {
      core_->Log(head + " refused: " + why);
      return;
    }
    core_->Changed(GameCore::Write::Now);
    SUpLevelVein reply;
    reply.proptype = type;
    reply.addlevel = 1;
    core_->Send(c, reply);
    const std::int32_t after = BreakOf(s);
    if (after != before) SendBreak(c, after);
    core_->Log(head + " by role " + std::to_string(role->roleId) + ": level " +
               std::to_string(LevelOf(s, type)) + ", break " + std::to_string(after));
  }

  void UpAll(GameConnection& c) {
    const std::string head = Head(c, "UpAll") + "all veins";
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(head + " asked with no role logged in; ignored");
      return;
    }
    VeinState& s = state_.Of(*role);
    const std::int32_t before = BreakOf(s);
    SAllUpLevelVein reply;
    bool belowLimit = false;
    for (const cfg::VeinCfg& row : veins_) {
      if (LevelOf(s, row.propType) >= row.levelLimit) continue;
      belowLimit = true;
      std::string why;
      if (Raise(c, *role, s, row, &why)) reply.maptypeaddlevel[row.propType] = 1;
    }
    reply.maxlevel = !belowLimit;
    reply.itemlow = belowLimit && reply.maptypeaddlevel.empty();
    if (!reply.maptypeaddlevel.empty()) core_->Changed(GameCore::Write::Now);
    core_->Send(c, reply);
    const std::int32_t after = BreakOf(s);
    if (after != before) SendBreak(c, after);
    core_->Log(head + " by role " + std::to_string(role->roleId) + ": " +
               std::to_string(reply.maptypeaddlevel.size()) + " raised" +
               (reply.maxlevel ? ", all at their limits" : "") +
               (reply.itemlow ? ", too few items" : "") + ", break " + std::to_string(after));
  }

  RoleSection<VeinState> state_;
  std::vector<cfg::VeinCfg> veins_;
  std::vector<cfg::VeinBreakCfg> breaks_;
  VeinRules rules_;
};

}  // namespace

std::unique_ptr<GameModule> MakeVeinModule() {
  return std::make_unique<VeinModule>();
}

}  // namespace tools
