// ForgeModule: the equipment upgrade and the forge, each on a service map of its own
// (equipment.msg's upgrade requests and forge.msg).
//   CEnterUpgradeEquipment  SEnterUpgradeEquipment Success, then SEnterMap to the upgrade map
//                           (cfg.Consts MAP_CFG_ID_EQUIP_UPGRADE) at its birth point; refused
//                           (logged, nothing sent) while the upgrade function is not open to
//                           the role or the role is on that map already
//   CLeaveUpgradeEquipment  SLeaveUpgradeEquipment, then SEnterMap back to where the role stood
//                           (for a role that is not on the upgrade map, the answer only)
//   CEnterForge, CLeaveForge  the same for the forge function and the forge map
//                           (MAP_CFG_ID_FORGE), with SEnterForge and SLeaveForge
//   CUpgradeEquipment       SItemChanged for the stones taken, then SUpgradeEquipment with the
//                           slot's new star; refused (logged, nothing sent) outside the upgrade
//                           map, for a slot with nothing worn or at star 24, a stone without a
//                           row for the next star (tables/EquipmentUpgradeCfg.json), a row that
//                           costs copper, or stones not held
//   CForge                  SItemChanged for the books and auxiliary items taken, SAddEquipment
//                           for the new piece (the first equipment of the recipe's fixed drop,
//                           tables/DropMainCfg.json, at its highest quality), then SForge naming
//                           it; refused (logged, nothing sent) outside the forge map, for a recipe
//                           that is not in tables/ForgeCfg.json, of another school, whose drop
//                           gives no piece, or whose books or auxiliary items are not held
// The server's own rule for an upgrade's outcome, deterministic for the sample: the likelier
// outcome happens. A row whose probability is at least half succeeds (one star up); any other
// fails and the slot falls to the row's lowest star (maxDegradeStar when set, else
// minDegradeStar, below the star it had). The role's copper is the role module's, which no other
// module changes, so the sample's rows cost none and a row with a price is refused.
// The sample world has no teams, so an entry is never refused as InTeam. The maps are read from
// the world's constants table (tables/Consts.json); a world without them has no service maps and
// refuses every entry. Its section of the stored role: "forge" (where the role stood before it
// entered a service map, FeatureMaps.h).
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "features/bag/EquipmentMsg.h"
#include "features/bag/ForgeMsg.h"

namespace tools {

namespace {

using namespace equipment::msg;
using namespace forge::msg;

constexpr std::int32_t kTopStar = 24;
constexpr std::int32_t kCertain = 10000;  // a probability of 1, in ten-thousandths
constexpr std::int32_t kAnySchool = 6;    // cfg::MenPai Whichever: a recipe of every school

// One service and its map.
struct Service {
  const char* name;
  std::int32_t function = 0;  // the cfg::Function that gates it
  std::int32_t mapCfgId = 0;  // 0: the world has no such map
};

class ForgeModule final : public FeatureModule {
 public:
  ForgeModule() : FeatureModule("ForgeModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(equipment::msg::Register);
    core.Speaks(forge::msg::Register);
    maps_.Install(core, "forge");
    ReadMaps();
    core.On<CEnterUpgradeEquipment>([this](GameConnection& c, const CEnterUpgradeEquipment&) {
      Enter(c, upgrade_, SEnterUpgradeEquipment{});
    });
    core.On<CLeaveUpgradeEquipment>([this](GameConnection& c, const CLeaveUpgradeEquipment&) {
      Leave(c, upgrade_, SLeaveUpgradeEquipment{});
    });
    core.On<CEnterForge>(
        [this](GameConnection& c, const CEnterForge&) { Enter(c, forge_, SEnterForge{}); });
    core.On<CLeaveForge>(
        [this](GameConnection& c, const CLeaveForge&) { Leave(c, forge_, SLeaveForge{}); });
    On<CForge>("Forge", &ForgeModule::Forge);
    On<CUpgradeEquipment>("Upgrade", &ForgeModule::Upgrade);
  }

 private:
  // The service maps from the world's constants, the upgrade rows.
  void ReadMaps() {
    const std::filesystem::path dir = TablesDir();
    const content::Log log = ContentLog();
    if (auto consts = content::ReadJson(dir / "Consts.json", "ForgeModule.Load", log);
        consts && consts->is_object()) {
      upgrade_.mapCfgId = ConstOf(*consts, "MAP_CFG_ID_EQUIP_UPGRADE");
      forge_.mapCfgId = ConstOf(*consts, "MAP_CFG_ID_FORGE");
    }
    for (const auto& [id, row] : content::ReadTable<cfg::EquipmentUpgradeCfg>(
             dir / "EquipmentUpgradeCfg.json", "ForgeModule.Load", log))
      upgrades_[{row.itemCfgId, row.star}] = row;
    forges_ = content::ReadTable<cfg::ForgeCfg>(dir / "ForgeCfg.json", "ForgeModule.Load", log);
    drops_ =
        content::ReadTable<cfg::DropMainCfg>(dir / "DropMainCfg.json", "ForgeModule.Load", log);
    pieces_ =
        content::ReadTable<cfg::EquipmentCfg>(dir / "EquipmentCfg.json", "ForgeModule.Load", log);
  }
  static std::int32_t ConstOf(const declared::Json& consts, const char* name) {
    auto it = consts.find(name);
    return it != consts.end() && it->is_number_integer() ? it->get<std::int32_t>() : 0;
  }

  // Upgrades the slot; the reason when it refuses.
  std::string Upgrade(GameConnection& c, GameRole& role, const CUpgradeEquipment& m) {
    if (upgrade_.mapCfgId == 0 || core_->Places().PlaceOf(role).mapCfgId != upgrade_.mapCfgId)
      return "the role is not on the upgrade map";
    const std::optional<std::int32_t> star = core_->SlotStar(role, m.equipmentType);
    if (!star) return "nothing is worn in slot " + std::to_string(m.equipmentType);
    if (*star >= kTopStar) return "the slot is at the top star";
    auto row = upgrades_.find({m.itemCfgId, *star + 1});
    if (row == upgrades_.end())
      return "stone " + std::to_string(m.itemCfgId) + " has no row for star " +
             std::to_string(*star + 1);
    const cfg::EquipmentUpgradeCfg& r = row->second;
    if (r.price != 0) return "the row costs copper, which only the role module may take";
    std::string why;
    if (!core_->TakeItems(c, role, {{r.itemCfgId, r.itemNum}}, &why)) return why;
    const int loss = r.maxDegradeStar != 0 ? r.maxDegradeStar : r.minDegradeStar;
    const std::int32_t next = r.probability * 2 >= kCertain ? *star + 1 : std::max(*star - loss, 0);
    if (!core_->SetSlotStar(role, m.equipmentType, next, &why)) return why;
    SUpgradeEquipment reply;
    reply.equipmentType = m.equipmentType;
    reply.star = next;
    core_->Send(c, reply);
    core_->Log(Head(c, "Upgrade") + "slot " + std::to_string(m.equipmentType) + " from star " +
               std::to_string(*star) + " to " + std::to_string(next));
    return {};
  }

  // Forges by the recipe; the reason when it refuses.
  std::string Forge(GameConnection& c, GameRole& role, const CForge& m) {
    if (forge_.mapCfgId == 0 || core_->Places().PlaceOf(role).mapCfgId != forge_.mapCfgId)
      return "the role is not on the forge map";
    auto recipe = forges_.find(m.forgeId);
    if (recipe == forges_.end()) return "recipe " + std::to_string(m.forgeId) + " is not known";
    const cfg::ForgeCfg& r = recipe->second;
    const std::int32_t school = core_->RoleInfos().InfoOf(role).menPai;
    if (r.menpai != kAnySchool && (school == 0 || r.menpai != school))
      return "recipe " + std::to_string(r.id) + " is of school " + std::to_string(r.menpai);
    const cfg::EquipmentCfg* piece = PieceOf(r.forgeGet);
    if (piece == nullptr) return "drop " + std::to_string(r.forgeGet) + " gives no known piece";
    std::map<std::int32_t, std::int32_t> cost{{r.forgeBook, r.forgeBookNumber}};
    cost[r.auxiliary] += r.auxiliaryNumber;
    std::string why;
    if (!core_->TakeItems(c, role, cost, &why)) return why;
    const std::optional<std::int32_t> instanceId =
        core_->GiveEquipment(c, role, piece->id, piece->maxQuality, &why);
    if (!instanceId) {
      std::string back;
      core_->GiveItems(c, role, cost, &back);  // nothing was made: the cost is returned
      return why;
    }
    SForge reply;
    reply.dropInfo.setDropDetailInfo.push_back(
        drop::msg::DropDetailInfo{cfg::DropType::Equipment, piece->id, *instanceId, 1});
    core_->Send(c, reply);
    core_->Log(Head(c, "Forge") + "recipe " + std::to_string(r.id) + " made piece " +
               std::to_string(*instanceId));
    return {};
  }
  // The first piece of equipment among the drop's fixed things that the tables know.
  const cfg::EquipmentCfg* PieceOf(std::int32_t dropMainCfgId) const {
    auto drop = drops_.find(dropMainCfgId);
    if (drop == drops_.end()) return nullptr;
    for (const cfg::OneDrop& d : drop->second.listFixedDrop) {
      if (d.dropType != cfg::DropType::Equipment) continue;
      if (auto piece = pieces_.find(d.id); piece != pieces_.end()) return &piece->second;
    }
    return nullptr;
  }

  void Enter(GameConnection& c, const Service& service, const Net::Message& answer) {
    GameRole* role = core_->RoleOf(c);
    std::string why;
    if (role == nullptr)
      why = "no role logged in";
    else if (!maps_.FunctionOpen(*role, service.function))
      why = "function " + std::to_string(service.function) + " is not open to the role";
    else
      maps_.Enter(c, *role, service.mapCfgId, answer, &why);
    Report(c, service, "enters", why);
  }

  void Leave(GameConnection& c, const Service& service, const Net::Message& answer) {
    GameRole* role = core_->RoleOf(c);
    std::string why = "no role logged in";
    if (role == nullptr)
      core_->Send(c, answer);
    else if (maps_.Leave(c, *role, service.mapCfgId, answer, &why))
      why.clear();
    Report(c, service, "leaves", why);
  }

  void Report(GameConnection& c, const Service& service, const char* verb, const std::string& why) {
    std::string line = Head(c, service.name);
    if (why.empty())
      line += std::string("the role ") + verb + " map " + std::to_string(service.mapCfgId);
    else
      line += "refused: " + why;
    core_->Log(line);
  }

  FeatureMaps maps_;
  Service upgrade_{"Upgrade", cfg::Function::EquipUpgrade};
  Service forge_{"Forge", cfg::Function::Forge};
  std::map<std::pair<std::int32_t, std::int32_t>, cfg::EquipmentUpgradeCfg>
      upgrades_;  // (stone, star)
  std::map<std::int32_t, cfg::ForgeCfg> forges_;
  std::map<std::int32_t, cfg::DropMainCfg> drops_;
  std::map<std::int32_t, cfg::EquipmentCfg> pieces_;
};

}  // namespace

std::unique_ptr<GameModule> MakeForgeModule() {
  return std::make_unique<ForgeModule>();
}

}  // namespace tools
