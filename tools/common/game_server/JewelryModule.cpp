// JewelryModule: the role's jewelry (jewelry.msg): what it owns and wears, wearing and taking
// off, and intensifying on the upgrade map.
//   the role's login         SJewelrys with every owned piece and the worn ones, then
//                            SJewelryTaskFinish (false: the sample has no jewelry task); none
//                            in a world without jewelry (tables/JewelryCfg.json)
//   CChangeJewelry           the piece is worn in its type's slot: SChangeEquipedJewelry, then
//                            SChangeJewelry (combat change 0: the server sums no combat);
//                            refused (logged, nothing sent) for a piece not owned or of another
//                            type
//   CUnequipJewelry          the slot is emptied: SChangeEquipedJewelry, then SUnequipJewelry;
//                            refused for an empty slot
//   COneWear                 the best unworn piece of the type (higher level, then quality)
//                            when it is better than the worn one: SChangeEquipedJewelry, then
//                            SOneWear Success; else SOneWear Defeat
//   CEnterIntensityJewelry   SEnterIntensityJewelry Success, then SEnterMap to the upgrade map
//                            (cfg.Consts MAP_CFG_ID_EQUIP_UPGRADE, FeatureMaps.h); refused for a
//                            role on that map already
//   CLeaveIntensityJewelry   SLeaveIntensityJewelry, then SEnterMap back to where it stood
//   CIntensifyJewelry        SItemChanged for the stones taken, then SIntensifyJewelry with the
//                            new star; refused outside the upgrade map, for a piece not owned, a
//                            stone without a row for the piece's star, a row that costs a
//                            currency, or stones not held
// The outcome of an attempt, deterministic for the sample: the likelier one happens. A row whose
// probability is at least half raises the star by one; any other sets it back by its
// maxDegradeStar (not below 0). What a new role owns and wears is the world's "jewelry.json"
// (its pieces' config ids and qualities; the first of each type is worn). Its sections of the
// stored role: "jewelry" (the pieces, the worn ids) and "jewelryplace" (where the role stood
// before it entered the upgrade map).
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/ItemTables.h"
#include "engine/Fields.h"
#include "features/bag/JewelryMsg.h"

namespace tools {

namespace {

using namespace jewelry::msg;

constexpr std::int32_t kCertain = 10000;  // a probability of 1, in ten-thousandths

struct JewelryState {
  std::vector<JewelryInfo> owned;
  std::vector<std::int32_t> worn;  // instance ids
  static constexpr auto fields = engine::FieldList<&JewelryState::owned, &JewelryState::worn>{};
};

// A piece a new role owns.
struct NewPiece {
  std::int32_t jewelryCfgId = 0;
  std::int32_t quality = 0;
  std::int32_t star = 0;
  static constexpr auto fields =
      engine::FieldList<&NewPiece::jewelryCfgId, &NewPiece::quality, &NewPiece::star>{};
};
struct JewelryRules {
  std::vector<NewPiece> newRole;
  static constexpr auto fields = engine::FieldList<&JewelryRules::newRole>{};
};

class JewelryModule final : public FeatureModule {
 public:
  JewelryModule() : FeatureModule("JewelryModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(jewelry::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<JewelryState>("jewelry", [this] { return NewRole(); });
    maps_.Install(core, "jewelryplace");
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.On<CChangeJewelry>([this](GameConnection& c, const CChangeJewelry& m) {
      Report(c, "ChangeJewelry", Change(c, m.jewelryType, m.instanceId));
    });
    core.On<CUnequipJewelry>([this](GameConnection& c, const CUnequipJewelry& m) {
      Report(c, "UnequipJewelry", Unequip(c, m.jewelryType));
    });
    core.On<COneWear>(
        [this](GameConnection& c, const COneWear& m) { Report(c, "OneWear", OneWear(c, m)); });
    core.On<CEnterIntensityJewelry>([this](GameConnection& c, const CEnterIntensityJewelry&) {
      GameRole* role = core_->RoleOf(c);
      std::string why = "no role logged in";
      if (role != nullptr && maps_.Enter(c, *role, mapCfgId_, SEnterIntensityJewelry{}, &why))
        why.clear();
      Report(c, "EnterIntensity", why);
    });
    core.On<CLeaveIntensityJewelry>([this](GameConnection& c, const CLeaveIntensityJewelry&) {
      GameRole* role = core_->RoleOf(c);
      std::string why = "no role logged in";
      if (role == nullptr)
        core_->Send(c, SLeaveIntensityJewelry{});
      else if (maps_.Leave(c, *role, mapCfgId_, SLeaveIntensityJewelry{}, &why))
        why.clear();
      Report(c, "LeaveIntensity", why);
    });
    core.On<CIntensifyJewelry>([this](GameConnection& c, const CIntensifyJewelry& m) {
      Report(c, "Intensify", Intensify(c, m));
    });
  }

 private:
  void Load() {
    const std::filesystem::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    cfgs_ = content::ReadTable<cfg::JewelryCfg>(dir / "tables" / "JewelryCfg.json",
                                                "JewelryModule.Load", log);
    for (const auto& [id, row] : content::ReadTable<cfg::JewelryUpgradeCfg>(
             dir / "tables" / "JewelryUpgradeCfg.json", "JewelryModule.Load", log))
      upgrades_[{row.itemCfgId, row.star}] = row;
    if (auto consts = content::ReadJson(dir / "tables" / "Consts.json", "JewelryModule.Load", log);
        consts && consts->is_object()) {
      auto it = consts->find("MAP_CFG_ID_EQUIP_UPGRADE");
      if (it != consts->end() && it->is_number_integer()) mapCfgId_ = it->get<std::int32_t>();
    }
    if (auto json = content::ReadJson(dir / "jewelry.json", "JewelryModule.Load", log)) {
      try {
        declared::ReadFields(*json, rules_, "jewelry.json");
      } catch (const std::exception& e) {
        rules_ = {};
        log(std::string("[JewelryModule.Load] ") + e.what() + "; a new role owns no jewelry");
      }
    }
  }

  // A new role's pieces (those whose config the table has), ids from 1; the first of each type
  // is worn.
  JewelryState NewRole() const {
    JewelryState s;
    std::set<std::int32_t> types;
    for (const NewPiece& p : rules_.newRole) {
      auto row = cfgs_.find(p.jewelryCfgId);
      if (row == cfgs_.end()) continue;
      JewelryInfo info;
      info.instanceId = static_cast<std::int32_t>(s.owned.size()) + 1;
      info.jewelryCfgId = p.jewelryCfgId;
      info.quality = p.quality;
      info.star = p.star;
      s.owned.push_back(info);
      if (types.insert(row->second.type).second) s.worn.push_back(info.instanceId);
    }
    return s;
  }

  std::int32_t TypeOf(const JewelryInfo& p) const {
    auto row = cfgs_.find(p.jewelryCfgId);
    return row == cfgs_.end() ? 0 : row->second.type;
  }
  JewelryInfo* Owned(JewelryState& s, std::int32_t instanceId) const {
    for (JewelryInfo& p : s.owned)
      if (p.instanceId == instanceId) return &p;
    return nullptr;
  }
  // The worn piece of a type, or null.
  JewelryInfo* WornOf(JewelryState& s, std::int32_t type) const {
    for (std::int32_t id : s.worn)
      if (JewelryInfo* p = Owned(s, id); p != nullptr && TypeOf(*p) == type) return p;
    return nullptr;
  }
  std::vector<JewelryInfo> WornSet(JewelryState& s) const {
    std::vector<JewelryInfo> out;
    for (std::int32_t id : s.worn)
      if (JewelryInfo* p = Owned(s, id)) out.push_back(*p);
    return out;
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    // A world without jewelry has nothing to tell.
    if (cfgs_.empty()) return;
    JewelryState s = state_.Of(role);
    SJewelrys all;
    all.setJewelryInfos = s.owned;
    all.setEquipedJewelryInfos = WornSet(s);
    core_->Send(c, all);
    core_->Send(c, SJewelryTaskFinish{});
  }

  // Puts the piece on in place of the type's worn one and tells the worn set.
  void Wear(GameConnection& c, JewelryState& s, std::int32_t type, std::int32_t instanceId) {
    if (JewelryInfo* old = WornOf(s, type))
      s.worn.erase(std::remove(s.worn.begin(), s.worn.end(), old->instanceId), s.worn.end());
    if (instanceId != 0) s.worn.push_back(instanceId);
    core_->Changed(GameCore::Write::Now);
    SChangeEquipedJewelry worn;
    worn.setEquipedJewelryInfos = WornSet(s);
    core_->Send(c, worn);
  }

  std::string Change(GameConnection& c, std::int32_t type, std::int32_t instanceId) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) return "no role logged in";
    JewelryState& s = state_.Of(*role);
    JewelryInfo* p = Owned(s, instanceId);
    if (p == nullptr || TypeOf(*p) != type)
      return "piece " + std::to_string(instanceId) + " is no owned piece of type " +
             std::to_string(type);
    Wear(c, s, type, instanceId);
    core_->Send(c, SChangeJewelry{});
    return {};
  }

  std::string Unequip(GameConnection& c, std::int32_t type) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) return "no role logged in";
    JewelryState& s = state_.Of(*role);
    if (WornOf(s, type) == nullptr) return "nothing is worn of type " + std::to_string(type);
    Wear(c, s, type, 0);
    core_->Send(c, SUnequipJewelry{});
    return {};
  }

  std::string OneWear(GameConnection& c, const COneWear& m) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) return "no role logged in";
    JewelryState& s = state_.Of(*role);
    auto rank = [this](const JewelryInfo& p) {
      auto row = cfgs_.find(p.jewelryCfgId);
      return std::pair{row == cfgs_.end() ? 0 : row->second.level, p.quality};
    };
    const JewelryInfo* worn = WornOf(s, m.jewelryType);
    const JewelryInfo* best = nullptr;
    for (const JewelryInfo& p : s.owned)
      if (TypeOf(p) == m.jewelryType && &p != worn && (best == nullptr || rank(p) > rank(*best)))
        best = &p;
    SOneWear reply;
    reply.result = SOneWear::Defeat;
    if (best != nullptr && (worn == nullptr || rank(*best) > rank(*worn))) {
      Wear(c, s, m.jewelryType, best->instanceId);
      reply.result = SOneWear::Success;
    }
    core_->Send(c, reply);
    return {};
  }

  std::string Intensify(GameConnection& c, const CIntensifyJewelry& m) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) return "no role logged in";
    if (mapCfgId_ == 0 || core_->Places().PlaceOf(*role).mapCfgId != mapCfgId_)
      return "the role is not on the upgrade map";
    JewelryState& s = state_.Of(*role);
    JewelryInfo* p = Owned(s, m.instanceId);
    if (p == nullptr) return "piece " + std::to_string(m.instanceId) + " is not owned";
    auto row = upgrades_.find({m.itemCfgId, p->star});
    if (row == upgrades_.end())
      return "stone " + std::to_string(m.itemCfgId) + " has no row for star " +
             std::to_string(p->star);
    const cfg::JewelryUpgradeCfg& r = row->second;
    if (r.currency != 0) return "the row costs a currency, which only the role module may take";
    std::map<std::int32_t, std::int32_t> cost{{r.itemCfgId, r.needItemNum}};
    if (r.itemCfgId2 > 0) cost[r.itemCfgId2] += r.needItemNum2;
    std::string why;
    if (!core_->TakeItems(c, *role, cost, &why)) return why;
    p->star = r.probability * 2 >= kCertain ? p->star + 1 : std::max(p->star - r.maxDegradeStar, 0);
    core_->Changed(GameCore::Write::Now);
    SIntensifyJewelry reply;
    reply.star = p->star;
    reply.jewelryType = m.jewelryType;
    reply.instanceId = m.instanceId;
    core_->Send(c, reply);
    return {};
  }

  void Report(GameConnection& c, const char* what, const std::string& why) {
    core_->Log(Head(c, what) + (why.empty() ? std::string("done") : "refused: " + why));
  }

  RoleSection<JewelryState> state_;
  FeatureMaps maps_;
  std::int32_t mapCfgId_ = 0;
  JewelryRules rules_;
  std::map<std::int32_t, cfg::JewelryCfg> cfgs_;
  std::map<std::pair<std::int32_t, std::int32_t>, cfg::JewelryUpgradeCfg> upgrades_;
};

}  // namespace

std::unique_ptr<GameModule> MakeJewelryModule() {
  return std::make_unique<JewelryModule>();
}

}  // namespace tools
