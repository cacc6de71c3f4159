// NpcModule: the services the sample's NPCs offer and the battle an NPC's battle dialogue leads
// to (npc.msg).
//   the role's map loaded  SUpdateNpc for each NPC of that map that offers services (after the
//                          world module's SNpcInfos, which lists every NPC without services)
//   CBattleService         SBattleService (the echo), then the battle through the core's
//                          battles (the battle module's rules and steps) when the NPC stands on
//                          the role's map, offers a battle service whose dialogue is rooted at
//                          the request's root, and the request's node leads to a battle; else
//                          the echo alone and a line saying why (the client awaits only the echo)
// What an NPC offers is the server's own rule, which no client table carries: "npcs.json"
// beside world.json maps an NPC id to its services ({"type": cfg.NpcServiceType, "context":
// the service's argument}) in menu order. The dialogue's nodes come from the client's
// tables/LogicTreeCfg.json (leadToBattleCfgId of the node the player ended on). The module
// keeps no section of the stored role.
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/TaskTables.h"
#include "engine/Fields.h"
#include "engine/FileSystem.h"
#include "features/world/NpcMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using npc::msg::CBattleService;
using npc::msg::SBattleService;

// cfg.NpcServiceType Battle.
constexpr std::int32_t kBattleService = 1;

struct RuleService {
  std::int32_t type = 0;
  std::int32_t context = 0;
  static constexpr auto fields = engine::FieldList<&RuleService::type, &RuleService::context>{};
};

struct NpcRules {
  std::map<std::int32_t, std::vector<RuleService>> services;  // NPC id -> services
  static constexpr auto fields = engine::FieldList<&NpcRules::services>{};
};

class NpcModule final : public FeatureModule {
 public:
  NpcModule() : FeatureModule("NpcModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(npc::msg::Register);
    Load();
    core.OnMapEntered([this](GameConnection& c, const GameRole&, std::int32_t mapCfgId) {
      SendServices(c, mapCfgId);
    });
    core.On<CBattleService>(
        [this](GameConnection& c, const CBattleService& m) { BattleService(c, m); });
  }

 private:
  std::optional<declared::Json> ReadJson(const fs::path& file) {
    return content::ReadJson(file, "NpcModule.Load",
                             [this](const std::string& line) { core_->Log(line); });
  }

  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    if (auto json = ReadJson(dir / "npcs.json")) {
      try {
        declared::ReadFields(*json, rules_, "npcs.json");
      } catch (const std::exception& e) {
        rules_ = {};
        core_->Log(std::string("[NpcModule.Load] ") + e.what() + "; no NPC offers a service");
      }
    }
    auto nodes = ReadJson(dir / "tables" / "LogicTreeCfg.json");
    if (!nodes || !nodes->is_array()) return;
    for (std::size_t i = 0; i < nodes->size(); ++i) {
      cfg::LogicTreeCfg row;
      try {
        declared::ReadFields((*nodes)[i], row, "LogicTreeCfg.json[" + std::to_string(i) + "]");
      } catch (const std::exception& e) {
        core_->Log(std::string("[NpcModule.Load] ") + e.what() + "; the row is left out");
        continue;
      }
      battleOfNode_[row.id] = row.leadToBattleCfgId;
    }
  }

  void SendServices(GameConnection& c, std::int32_t mapCfgId) {
    const SampleWorld& world = core_->World();
    for (const auto& [id, services] : rules_.services) {
      auto npc = world.npcs.find(id);
      if (npc == world.npcs.end() || npc->second.mapCfgId != mapCfgId || services.empty()) continue;
      npc::msg::SUpdateNpc update;
      update.npcInfo.npcCfgId = id;
      for (const RuleService& s : services) {
        npc::msg::NpcServiceInfo info;
        info.type = s.type;
        info.context = s.context;
        update.npcInfo.listService.push_back(info);
      }
      core_->Send(c, update);
      core_->Log(Head(c, "SendServices") + "npc " + std::to_string(id) + " offers " +
                 std::to_string(services.size()) + " services");
    }
  }

  void BattleService(GameConnection& c, const CBattleService& m) {
    SBattleService echo;
    echo.npcCfgId = m.npcCfgId;
    echo.rootCfgId = m.rootCfgId;
    echo.childCfgId = m.childCfgId;
    core_->Send(c, echo);
    std::string why;
    const std::int32_t battleCfgId = BattleOf(c, m, &why);
    GameRole* role = core_->RoleOf(c);
    if (battleCfgId > 0 && role != nullptr && core_->StartBattle(c, *role, battleCfgId, &why)) {
      core_->Log(Head(c, "BattleService") + "npc " + std::to_string(m.npcCfgId) +
                 " starts battle " + std::to_string(battleCfgId));
      return;
    }
    core_->Log(Head(c, "BattleService") + "npc " + std::to_string(m.npcCfgId) + " refused: " + why);
  }

  // The battle the request leads to; 0 with the reason when it leads to none.
  std::int32_t BattleOf(GameConnection& c, const CBattleService& m, std::string* why) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      *why = "no role logged in";
      return 0;
    }
    const SampleWorld& world = core_->World();
    auto npc = world.npcs.find(m.npcCfgId);
    if (npc == world.npcs.end() ||
        npc->second.mapCfgId != core_->Places().PlaceOf(*role).mapCfgId) {
      *why = "the npc is not on the role's map";
      return 0;
    }
    bool offered = false;
    if (auto it = rules_.services.find(m.npcCfgId); it != rules_.services.end())
      for (const RuleService& s : it->second)
        offered = offered || (s.type == kBattleService && s.context == m.rootCfgId);
    if (!offered) {
      *why = "the npc offers no battle dialogue " + std::to_string(m.rootCfgId);
      return 0;
    }
    auto node = battleOfNode_.find(m.childCfgId);
    if (node == battleOfNode_.end() || node->second < 1) {
      *why = "node " + std::to_string(m.childCfgId) + " leads to no battle";
      return 0;
    }
    return node->second;
  }

  NpcRules rules_;
  std::map<std::int32_t, std::int32_t> battleOfNode_;  // LogicTreeCfg id -> leadToBattleCfgId
};

}  // namespace

std::unique_ptr<GameModule> MakeNpcModule() {
  return std::make_unique<NpcModule>();
}

}  // namespace tools
