// MaskModule: the sample role's masks and medals (mask.msg and medal.msg).
//   the role's login   SMaskInfos: every mask the role has with its state; SMedals: the medals
//                      held; SMedalCondition: the progress of every medal condition (nothing of
//                      the masks, or of the medals, in a world without their table)
//   CEquipMask         SEquipMask: NoActivate for a mask not activated, HasEquiped for the mask
//                      worn, OtherEquiped while another mask is worn, else Success: the mask is
//                      worn (SMaskInfo first, so the client knows it before the answer)
//   CRealquipMask      the worn mask back to activated and this one worn (an SMaskInfo each),
//                      then SRealquipMask; refused for a mask not activated
//   CUnEquipMask       SUnEquipMask: NoActivate, NoEquiped for a mask not worn, else Success:
//                      the mask is back to activated (SMaskInfo first)
//   CExchangeMedal     SExchangeMedal: NoConditon when the medal's condition is not finished,
//                      MaxTimes when the role holds the medal's activeTimes already, else
//                      Success with an empty drop: one more held (SMedalChanged first)
// Refused requests (a mask or medal the tables do not have, no role logged in) are logged and
// answered by nothing. Mask items and remaining time are not served: the sample gives no mask
// item and keeps no clock. A medal's costs are neither checked nor taken: the role's money is
// the role module's and its bag the items module's (the client checks them before it sends).
//
// What masks and medals are comes from the client's tables (tables/MaskTypeCfg.json,
// MedalCfg.json); the server's own rules are "masks.json" beside world.json: a new role's masks
// (mask id -> state) and medals (medal id -> amount), and the progress of every condition (the
// sample server counts nothing, so the progress is the same for every role). Its section of the
// stored role: "masks".
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/RoleTables.h"
#include "engine/Fields.h"
#include "engine/FileSystem.h"
#include "features/masks/MaskMsg.h"
#include "features/masks/MedalMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using mask::msg::MaskState;
using Log = std::function<void(const std::string&)>;

struct RuleCondition {
  std::int64_t progress = 0;
  bool finished = false;
  static constexpr auto fields =
      engine::FieldList<&RuleCondition::progress, &RuleCondition::finished>{};
};

struct MaskRules {
  std::map<std::int32_t, std::int32_t> masks;        // a new role's: mask id -> state
  std::map<std::int32_t, std::int32_t> medals;       // a new role's: medal id -> amount
  std::map<std::int32_t, RuleCondition> conditions;  // condition id -> progress
  static constexpr auto fields =
      engine::FieldList<&MaskRules::masks, &MaskRules::medals, &MaskRules::conditions>{};
};

// The role's section.
struct MaskRoleState {
  std::map<std::int32_t, std::int32_t> masks;
  std::map<std::int32_t, std::int32_t> medals;
  static constexpr auto fields = engine::FieldList<&MaskRoleState::masks, &MaskRoleState::medals>{};
};

class MaskModule final : public FeatureModule {
 public:
  MaskModule() : FeatureModule("MaskModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(mask::msg::Register);
    core.Speaks(medal::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<MaskRoleState>("masks", [this] { return NewRole(); });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.On<mask::msg::CEquipMask>(
        [this](GameConnection& c, const mask::msg::CEquipMask& m) { Equip(c, m.maskid); });
    core.On<mask::msg::CRealquipMask>(
        [this](GameConnection& c, const mask::msg::CRealquipMask& m) { Replace(c, m.maskid); });
    core.On<mask::msg::CUnEquipMask>(
        [this](GameConnection& c, const mask::msg::CUnEquipMask& m) { TakeOff(c, m.maskid); });
    core.On<medal::msg::CExchangeMedal>(
        [this](GameConnection& c, const medal::msg::CExchangeMedal& m) { Exchange(c, m.medalId); });
  }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const Log log = [this](const std::string& line) { core_->Log(line); };
    maskCfgs_ = content::ReadTable<cfg::MaskTypeCfg>(dir / "tables" / "MaskTypeCfg.json",
                                                     "MaskModule.Load", log);
    medalCfgs_ =
        content::ReadTable<cfg::MedalCfg>(dir / "tables" / "MedalCfg.json", "MaskModule.Load", log);
    if (auto json = content::ReadJson(dir / "masks.json", "MaskModule.Load", log)) {
      try {
        declared::ReadFields(*json, rules_, "masks.json");
      } catch (const std::exception& e) {
        rules_ = {};
        log(std::string("[MaskModule.Load] ") + e.what() + "; a new role has no mask or medal");
      }
    }
  }

  // A new role's masks and medals from the rules: those the tables have, a mask's state one of
  // the three, an amount above 0.
  MaskRoleState NewRole() const {
    MaskRoleState s;
    for (const auto& [id, state] : rules_.masks)
      if (maskCfgs_.count(id) != 0 && state >= MaskState::NoActivate && state <= MaskState::Equiped)
        s.masks[id] = state;
    for (const auto& [id, num] : rules_.medals)
      if (medalCfgs_.count(id) != 0 && num >= 1) s.medals[id] = num;
    return s;
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    const MaskRoleState& s = state_.Of(role);
    // A world without the masks' (the medals') table has nothing of them to tell.
    if (!maskCfgs_.empty()) {
      mask::msg::SMaskInfos masks;
      for (const auto& [id, state] : s.masks) masks.setmaskinfos.push_back({id, state});
      core_->Send(c, masks);
    }
    if (!medalCfgs_.empty()) {
      medal::msg::SMedals medals;
      medals.medals = s.medals;
      core_->Send(c, medals);
      medal::msg::SMedalCondition conditions;
      for (const auto& [id, rule] : rules_.conditions)
        conditions.medalConditionInfos[id] = {id, rule.progress, rule.finished};
      core_->Send(c, conditions);
    }
    if (maskCfgs_.empty() && medalCfgs_.empty()) return;
    core_->Log(Head(c, "LoginRole") + "role " + std::to_string(role.roleId) + " has " +
               std::to_string(s.masks.size()) + " masks, " + std::to_string(s.medals.size()) +
               " kinds of medals");
  }

  // The role's section for a request about a mask of the table; none, with a line, otherwise.
  MaskRoleState* MaskRequest(GameConnection& c, const std::string& head, std::int32_t maskId) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(head + " asked with no role logged in; ignored");
      return nullptr;
    }
    if (maskCfgs_.count(maskId) == 0) {
      core_->Log(head + " is no mask of the tables; ignored");
      return nullptr;
    }
    return &state_.Of(*role);
  }

  static std::int32_t StateOf(const MaskRoleState& s, std::int32_t maskId) {
    auto it = s.masks.find(maskId);
    return it == s.masks.end() ? MaskState::NoActivate : it->second;
  }

  void SetMask(GameConnection& c, MaskRoleState& s, std::int32_t maskId, std::int32_t state) {
    s.masks[maskId] = state;
    mask::msg::SMaskInfo info;
    info.maskId = maskId;
    info.state = state;
    core_->Send(c, info);
  }

  // The mask worn other than `maskId`, or 0.
  static std::int32_t OtherWorn(const MaskRoleState& s, std::int32_t maskId) {
    for (const auto& [id, state] : s.masks)
      if (id != maskId && state == MaskState::Equiped) return id;
    return 0;
  }

  void Equip(GameConnection& c, std::int32_t maskId) {
    const std::string head = Head(c, "Equip") + "mask " + std::to_string(maskId);
    MaskRoleState* s = MaskRequest(c, head, maskId);
    if (s == nullptr) return;
    mask::msg::SEquipMask reply;
    const std::int32_t state = StateOf(*s, maskId);
    if (state == MaskState::NoActivate) {
      reply.result = mask::msg::SEquipMask::NoActivate;
    } else if (state == MaskState::Equiped) {
      reply.result = mask::msg::SEquipMask::HasEquiped;
    } else if (OtherWorn(*s, maskId) != 0) {
      reply.result = mask::msg::SEquipMask::OtherEquiped;
    } else {
      reply.result = mask::msg::SEquipMask::Success;
      SetMask(c, *s, maskId, MaskState::Equiped);
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    core_->Log(head + ": result " + std::to_string(reply.result));
  }

  void Replace(GameConnection& c, std::int32_t maskId) {
    const std::string head = Head(c, "Replace") + "mask " + std::to_string(maskId);
    MaskRoleState* s = MaskRequest(c, head, maskId);
    if (s == nullptr) return;
    if (StateOf(*s, maskId) == MaskState::NoActivate) {
      core_->Log(head + " is not activated; ignored");
      return;
    }
    const std::int32_t worn = OtherWorn(*s, maskId);
    if (worn != 0) SetMask(c, *s, worn, MaskState::Activate);
    SetMask(c, *s, maskId, MaskState::Equiped);
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, mask::msg::SRealquipMask{});
    core_->Log(head + " worn in place of mask " + std::to_string(worn));
  }

  void TakeOff(GameConnection& c, std::int32_t maskId) {
    const std::string head = Head(c, "TakeOff") + "mask " + std::to_string(maskId);
    MaskRoleState* s = MaskRequest(c, head, maskId);
    if (s == nullptr) return;
    mask::msg::SUnEquipMask reply;
    const std::int32_t state = StateOf(*s, maskId);
    if (state == MaskState::NoActivate) {
      reply.result = mask::msg::SUnEquipMask::NoActivate;
    } else if (state != MaskState::Equiped) {
      reply.result = mask::msg::SUnEquipMask::NoEquiped;
    } else {
      reply.result = mask::msg::SUnEquipMask::Success;
      SetMask(c, *s, maskId, MaskState::Activate);
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    core_->Log(head + ": result " + std::to_string(reply.result));
  }

  void Exchange(GameConnection& c, std::int32_t medalId) {
    const std::string head = Head(c, "Exchange") + "medal " + std::to_string(medalId);
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(head + " asked with no role logged in; ignored");
      return;
    }
    auto row = medalCfgs_.find(medalId);
    if (row == medalCfgs_.end()) {
      core_->Log(head + " is no medal of the tables; ignored");
      return;
    }
    MaskRoleState& s = state_.Of(*role);
    auto condition = rules_.conditions.find(row->second.activeCondition);
    const std::int32_t held = s.medals.count(medalId) ? s.medals[medalId] : 0;
    medal::msg::SExchangeMedal reply;
    if (condition == rules_.conditions.end() || !condition->second.finished) {
      reply.result = medal::msg::SExchangeMedal::NoConditon;
    } else if (held >= row->second.activeTimes) {
      reply.result = medal::msg::SExchangeMedal::MaxTimes;
    } else {
      reply.result = medal::msg::SExchangeMedal::Success;
      s.medals[medalId] = held + 1;
      medal::msg::SMedalChanged changed;
      changed.medalId = medalId;
      changed.num = held + 1;
      core_->Send(c, changed);
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    core_->Log(head + " by role " + std::to_string(role->roleId) + ": result " +
               std::to_string(reply.result));
  }

  RoleSection<MaskRoleState> state_;
  MaskRules rules_;
  std::map<std::int32_t, cfg::MaskTypeCfg> maskCfgs_;
  std::map<std::int32_t, cfg::MedalCfg> medalCfgs_;
};

}  // namespace

std::unique_ptr<GameModule> MakeMaskModule() {
  return std::make_unique<MaskModule>();
}

}  // namespace tools
