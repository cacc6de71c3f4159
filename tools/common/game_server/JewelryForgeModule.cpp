// JewelryForgeModule: the jewelry forge on the forge map (jewelry.msg's forge requests).
//   CEnterJewelryForge  SEnterJewelryForge Success, then SEnterMap to the forge map
//                       (cfg.Consts MAP_CFG_ID_FORGE) at its birth point; refused (logged,
//                       nothing sent) while the forge function is not open to the role or the
//                       role is on that map already
//   CLeaveJewelryForge  SLeaveJewelryForge, then SEnterMap back to where the role stood (for a
//                       role that is not on the forge map, the answer only)
//   CJewelryForge       the plan's forge books and auxiliary items (tables/JewelryForgeCfg.json)
//                       are taken from the bag, then SJewelryForge; the drop is empty: the sample
//                       world's server makes no jewelry, so the client hears that nothing came.
//                       Refused (logged, nothing sent) for a plan the table lacks, a role that is
//                       not on the forge map or a bag that holds too few.
// The sample world has no teams, so an entry is never refused as InTeam. Its section of the
// stored role: "jewelryforge" (where the role stood before it entered the forge map).
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "features/bag/JewelryMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace jewelry::msg;

class JewelryForgeModule final : public FeatureModule {
 public:
  JewelryForgeModule() : FeatureModule("JewelryForgeModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(jewelry::msg::Register);
    maps_.Install(core, "jewelryforge");
    Load();
    core.On<CEnterJewelryForge>([this](GameConnection& c, const CEnterJewelryForge&) { Enter(c); });
    core.On<CLeaveJewelryForge>([this](GameConnection& c, const CLeaveJewelryForge&) { Leave(c); });
    core.On<CJewelryForge>([this](GameConnection& c, const CJewelryForge& m) { Forge(c, m); });
  }

 private:
  void Load() {
    const fs::path dir = TablesDir();
    std::ifstream in(dir / "Consts.json");
    const declared::Json consts = declared::Json::parse(in, nullptr, false);
    if (consts.is_object()) {
      auto it = consts.find("MAP_CFG_ID_FORGE");
      if (it != consts.end() && it->is_number_integer()) mapCfgId_ = it->get<std::int32_t>();
    }
    if (fs::exists(dir / "JewelryForgeCfg.json"))
      plans_ = content::ReadTable<cfg::JewelryForgeCfg>(
          dir / "JewelryForgeCfg.json", "JewelryForgeModule.Load",
          [this](const std::string& line) { core_->Log(line); });
  }

  void Enter(GameConnection& c) {
    GameRole* role = core_->RoleOf(c);
    std::string why;
    if (role == nullptr)
      why = "no role logged in";
    else if (!maps_.FunctionOpen(*role, cfg::Function::Forge))
      why = "the forge function is not open to the role";
    else
      maps_.Enter(c, *role, mapCfgId_, SEnterJewelryForge{}, &why);
    core_->Log(Head(c, "Enter") + (why.empty() ? "the role enters map " + std::to_string(mapCfgId_)
                                               : "refused: " + why));
  }

  void Leave(GameConnection& c) {
    GameRole* role = core_->RoleOf(c);
    std::string why = "no role logged in";
    if (role == nullptr)
      core_->Send(c, SLeaveJewelryForge{});
    else if (maps_.Leave(c, *role, mapCfgId_, SLeaveJewelryForge{}, &why))
      why.clear();
    core_->Log(Head(c, "Leave") + (why.empty() ? "the role leaves the forge" : "refused: " + why));
  }

  void Forge(GameConnection& c, const CJewelryForge& m) {
    const std::string head = Head(c, "Forge") + "plan " + std::to_string(m.forgeId);
    GameRole* role = core_->RoleOf(c);
    auto plan = plans_.find(m.forgeId);
    std::string why;
    if (role == nullptr)
      why = "no role logged in";
    else if (plan == plans_.end())
      why = "no such plan";
    else if (mapCfgId_ == 0 || core_->Places().PlaceOf(*role).mapCfgId != mapCfgId_)
      why = "the role is not at the forge";
    if (why.empty()) {
      // One item may be both the book and the auxiliary: the counts add up.
      std::map<std::int32_t, std::int32_t> cost;
      cost[plan->second.forgeBook] += plan->second.forgeBookNumber;
      cost[plan->second.auxiliary] += plan->second.auxiliaryNumber;
      if (!core_->TakeItems(c, *role, cost, &why) && why.empty()) why = "the bag holds too few";
    }
    if (!why.empty()) {
      core_->Log(head + " refused: " + why);
      return;
    }
    core_->Send(c, SJewelryForge{});
    core_->Log(head + " forged");
  }

  FeatureMaps maps_;
  std::int32_t mapCfgId_ = 0;
  std::map<std::int32_t, cfg::JewelryForgeCfg> plans_;
};

}  // namespace

std::unique_ptr<GameModule> MakeJewelryForgeModule() {
  return std::make_unique<JewelryForgeModule>();
}

}  // namespace tools
