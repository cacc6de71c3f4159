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
//   a rise of the level SOpenFunction for each function that the new level opens (GameCore::
//                      LevelRose), in function order.
// It keeps which functions are open to the roles for the other modules (GameCore::FunctionOpen):
// those the rules above open, and those a GM command opened (GameCore::OpenFunction) whatever the
// role's level, told by SOpenFunction and kept.
// The role's level is the role module's, read through the core (GameCore::RoleInfos); the
// functions come from the world's optional function table (SampleWorld.h). Its section of the
// stored role: "guide", the finished guides, the functions battles have opened and those GM
// commands have opened.
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/FeatureModule.h"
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
  std::set<std::int32_t> battleFunctions;   // opened by a won battle
  std::set<std::int32_t> grantedFunctions;  // opened by a GM command
  static constexpr auto fields =
      engine::FieldList<&GuideState::finishedGuides, &GuideState::battleFunctions,
                        &GuideState::grantedFunctions>{};
};

class GuideModule final : public FeatureModule, private GameFunctions {
 public:
  GuideModule() : FeatureModule("GuideModule") {}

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
    core.OnLevelUp([this](GameConnection& c, GameRole& role, std::int32_t from, std::int32_t) {
      LevelRose(c, role, from);
    });
    core.KeepsFunctions(*this);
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
    return OpenAt(function, role, core_->RoleInfos().InfoOf(role).level);
  }
  // Whether it is open to the role at the level: opened by a GM command, or at that level and
  // after its battle's win.
  bool OpenAt(const SampleWorld::Function& function, const GameRole& role,
              std::int32_t level) const {
    const GuideState& state = state_.Of(role);
    if (state.grantedFunctions.count(function.id) != 0) return true;
    if (function.openLevel > level) return false;
    return function.openBattleCfgId == 0 || state.battleFunctions.count(function.id) != 0;
  }

  // GameFunctions
  bool IsOpen(const GameRole& role, std::int32_t functionId) const override {
    auto it = core_->World().functions.find(functionId);
    return it != core_->World().functions.end() && IsOpen(it->second, role);
  }
  bool Open(GameConnection& c, GameRole& role, std::int32_t functionId, std::string* why) override {
    auto it = core_->World().functions.find(functionId);
    if (it == core_->World().functions.end()) {
      *why = "function " + std::to_string(functionId) + " is not in the world's table";
      return false;
    }
    if (IsOpen(it->second, role)) {
      *why = "function " + std::to_string(functionId) + " is open already";
      return false;
    }
    state_.Of(role).grantedFunctions.insert(functionId);
    core_->Changed(GameCore::Write::Now);
    TellOpen(c, role, functionId, "Open", "a GM command");
    return true;
  }

  void TellOpen(GameConnection& c, const GameRole& role, std::int32_t functionId,
                const char* method, const std::string& cause) {
    SOpenFunction open;
    open.function = functionId;
    core_->Send(c, open);
    core_->Log(Head(c, method) + cause + " opens function " + std::to_string(functionId) +
               " to role " + std::to_string(role.roleId));
  }

  void LevelRose(GameConnection& c, GameRole& role, std::int32_t from) {
    for (const auto& [id, function] : core_->World().functions)
      if (!OpenAt(function, role, from) && IsOpen(function, role))
        TellOpen(c, role, id, "LevelRose", "level " + std::to_string(function.openLevel));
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
    line << Head(c, "LoginRole") << "role " << role.roleId << " at level " << level << ", "
         << functions.setFunction.size() << " functions open, " << guides.listGuideCfgId.size()
         << " guides to play";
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
    const std::string head = Head(c, "FinishGuide") + "guide " + std::to_string(guideCfgId);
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
      TellOpen(c, role, id, "BattleWon", "battle " + std::to_string(battleCfgId));
    }
  }

  RoleSection<GuideState> state_;
};

}  // namespace

std::unique_ptr<GameModule> MakeGuideModule() {
  return std::make_unique<GuideModule>();
}

}  // namespace tools
