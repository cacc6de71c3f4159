// GuideModule: the game functions open to a role and the beginner guides it is to play
// (guide.msg).
//   the role's login   SFunctions: every function of the world's function table that opens at
//                      the role's level or below and, for one that waits for a battle, whose
//                      battle the role has won (the whole set, also when it is empty, so the
//                      client drops what an earlier role had open); then, when there are any,
//                      SGuides: the forced guides of those functions (by the role's sex, in
//                      function order, each once) that the role has not finished. A new role has
//                      finished none, so it is sent the guides of the functions it starts with.
//   CFinishGuide       nothing; the guide is stored as finished (written at once), so no later
//                      login sends it again. A guide that is no forced guide of the world, or a
//                      report without a role logged in, is logged and ignored.
//   a won battle       SOpenFunction for each function that waits for that battle, opens at the
//                      role's level or below and is not open to the role yet (GameCore::
//                      BattleWon); it stays open (written at once), and the client announces it
//                      and queues its forced guides itself.
// The role's level is the role module's, read through the core (GameCore::RoleInfos); the
// functions come from the world's optional function table (SampleWorld.h). Its section of the
// stored role: "guide", the finished guides and the functions battles have opened.
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "common/game_server/GameCore.h"
#include "engine/Fields.h"
#include "features/tasks/GuideMsg.h"

namespace tools {

namespace {

using namespace guide::msg;

// RoleCfg's gender of a male look.
constexpr std::int32_t kMale = 1;

struct GuideState {
  std::set<std::int32_t> finishedGuides;
  std::set<std::int32_t> battleFunctions;  // opened by a won battle
  static constexpr auto fields =
      engine::FieldList<&GuideState::finishedGuides, &GuideState::battleFunctions>{};
};

class GuideModule final : public GameModule {
 public:
  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(guide::msg::Register);
    state_ = core.Accounts().AddSection<GuideState>("guide", [] { return GuideState{}; });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.On<CFinishGuide>(
        [this](GameConnection& c, const CFinishGuide& m) { FinishGuide(c, m.guideCfgId); });
    core.OnBattleWon(
        [this](GameConnection& c, GameRole& role, std::int32_t battleCfgId,
               const std::map<std::int32_t, std::int32_t>&) { BattleWon(c, role, battleCfgId); });
  }

 private:
  const std::vector<std::int32_t>& ForcedGuides(const SampleWorld::Function& function,
                                                const GameRole& role) const {
    auto gender = core_->World().roleGenders.find(role.roleCfgId);
    const bool male = gender != core_->World().roleGenders.end() && gender->second == kMale;
    return male ? function.forcedGuidesMale : function.forcedGuidesFemale;
  }

  // Whether the function is open to the role: at its level, and after its battle's win.
  bool IsOpen(const SampleWorld::Function& function, const GameRole& role) const {
    if (function.openLevel > core_->RoleInfos().InfoOf(role).level) return false;
    return function.openBattleCfgId == 0 || state_.Of(role).battleFunctions.count(function.id) != 0;
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    const std::int32_t level = core_->RoleInfos().InfoOf(role).level;
    const GuideState& state = state_.Of(role);
    SFunctions functions;
    SGuides guides;
    std::set<std::int32_t> queued;
    for (const auto& [id, function] : core_->World().functions) {
      if (!IsOpen(function, role)) continue;
      functions.setFunction.insert(id);
      for (std::int32_t guide : ForcedGuides(function, role))
        if (state.finishedGuides.count(guide) == 0 && queued.insert(guide).second)
          guides.listGuideCfgId.push_back(guide);
    }
    core_->Send(c, functions);
    if (!guides.listGuideCfgId.empty()) core_->Send(c, guides);
    std::ostringstream line;
    line << "[GuideModule.LoginRole] connection " << c.id << ": role " << role.roleId
         << " at level " << level << ", " << functions.setFunction.size() << " functions open, "
         << guides.listGuideCfgId.size() << " guides to play";
    core_->Log(line.str());
  }

  bool IsForcedGuide(std::int32_t guideCfgId) const {
    for (const auto& [id, function] : core_->World().functions)
      for (const auto* list : {&function.forcedGuidesMale, &function.forcedGuidesFemale})
        for (std::int32_t guide : *list)
          if (guide == guideCfgId) return true;
    return false;
  }

  void FinishGuide(GameConnection& c, std::int32_t guideCfgId) {
    const std::string head = "[GuideModule.FinishGuide] connection " + std::to_string(c.id) +
                             ": guide " + std::to_string(guideCfgId);
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(head + " finished with no role logged in; ignored");
      return;
    }
    // Only the world's own guides are stored: the set cannot grow by what a client makes up.
    if (!IsForcedGuide(guideCfgId)) {
      core_->Log(head + " is no guide of the world; ignored");
      return;
    }
    if (state_.Of(*role).finishedGuides.insert(guideCfgId).second)
      core_->Changed(GameCore::Write::Now);
    core_->Log(head + " finished by role " + std::to_string(role->roleId));
  }

  void BattleWon(GameConnection& c, GameRole& role, std::int32_t battleCfgId) {
    for (const auto& [id, function] : core_->World().functions) {
      if (function.openBattleCfgId != battleCfgId || IsOpen(function, role) ||
          function.openLevel > core_->RoleInfos().InfoOf(role).level)
        continue;
      state_.Of(role).battleFunctions.insert(id);
      core_->Changed(GameCore::Write::Now);
      SOpenFunction open;
      open.function = id;
      core_->Send(c, open);
      core_->Log("[GuideModule.BattleWon] connection " + std::to_string(c.id) + ": battle " +
                 std::to_string(battleCfgId) + " opens function " + std::to_string(id) +
                 " to role " + std::to_string(role.roleId));
    }
  }

  GameCore* core_ = nullptr;
  RoleSection<GuideState> state_;
};

}  // namespace

std::unique_ptr<GameModule> MakeGuideModule() {
  return std::make_unique<GuideModule>();
}

}  // namespace tools
