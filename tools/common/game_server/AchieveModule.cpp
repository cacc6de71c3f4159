// AchieveModule: the sample role's achievements (achieve.msg).
//   the role's login     SAchieves: the role's whole list, the claimed ones included (none sent
//                        in a world without an achievement table)
//   CAchieveGetReward    SAchieveGetReward with the reward the rules give that achievement
//                        (nothing for one they do not name); the record is stored as claimed,
//                        written at once. Refused (logged, nothing sent) for an achievement the
//                        role does not hold, not finished, or claimed already, and for a request
//                        without a role logged in (the client claims finished ones only).
// What an achievement is comes from the client's table (tables/AchieveCfg.json); the server's
// own rules, which no client table carries, are "achievements.json" beside world.json: a new
// role's records (the table's ids only; a record the table lacks is left out) and the reward of
// each claim, a drop of copper, experience and the like, credited after it is told through the
// core's purses and levels (the role module's values). Progress is not tracked: the sample role's
// records stay as the rules made them until a reward is claimed. Its section of the stored role:
// "achieve".
#include <algorithm>
#include <cstdint>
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
#include "features/growth/AchieveMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace achieve::msg;
using Log = std::function<void(const std::string&)>;

struct AchieveRules {
  std::vector<AchieveInfo> achievements;                // a new role's records
  std::map<std::int32_t, drop::msg::DropInfo> rewards;  // achievement id -> what a claim gives
  static constexpr auto fields =
      engine::FieldList<&AchieveRules::achievements, &AchieveRules::rewards>{};
};

// The role's section.
struct AchieveState {
  std::vector<AchieveInfo> achievements;
  static constexpr auto fields = engine::FieldList<&AchieveState::achievements>{};
};

class AchieveModule final : public FeatureModule {
 public:
  AchieveModule() : FeatureModule("AchieveModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(achieve::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<AchieveState>("achieve", [this] { return NewRole(); });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.On<CAchieveGetReward>(
        [this](GameConnection& c, const CAchieveGetReward& m) { Claim(c, m.achieveCfgId); });
  }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const Log log = [this](const std::string& line) { core_->Log(line); };
    if (auto json =
            content::ReadJson(dir / "tables" / "AchieveCfg.json", "AchieveModule.Load", log)) {
      if (!json->is_array()) {
        log("[AchieveModule.Load] AchieveCfg.json: not a list of rows; none of it is used");
      } else {
        for (std::size_t i = 0; i < json->size(); ++i) {
          cfg::AchieveCfg row;
          try {
            declared::ReadFields((*json)[i], row, "AchieveCfg.json[" + std::to_string(i) + "]");
          } catch (const std::exception& e) {
            log(std::string("[AchieveModule.Load] ") + e.what() + "; the row is left out");
            continue;
          }
          ids_.push_back(row.id);
        }
      }
    }
    if (ids_.empty()) return;
    if (auto json = content::ReadJson(dir / "achievements.json", "AchieveModule.Load", log)) {
      try {
        declared::ReadFields(*json, rules_, "achievements.json");
      } catch (const std::exception& e) {
        rules_ = {};
        log(std::string("[AchieveModule.Load] ") + e.what() + "; a new role holds none");
      }
    }
  }

  bool Known(std::int32_t id) const {
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
  }

  // A new role's records: those of the table, one per id (the first kept).
  AchieveState NewRole() const {
    AchieveState s;
    for (const AchieveInfo& info : rules_.achievements) {
      const bool held =
          std::any_of(s.achievements.begin(), s.achievements.end(),
                      [&](const AchieveInfo& a) { return a.achieveCfgId == info.achieveCfgId; });
      if (!Known(info.achieveCfgId) || held) {
        core_->Log("[AchieveModule.NewRole] achievement " + std::to_string(info.achieveCfgId) +
                   (held ? " is named twice" : " is not in the table") + "; left out");
        continue;
      }
      s.achievements.push_back(info);
    }
    return s;
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    // A world without achievements has nothing to tell.
    if (ids_.empty()) return;
    const AchieveState& s = state_.Of(role);
    SAchieves msg;
    msg.setAchieveInfo = s.achievements;
    core_->Send(c, msg);
    const auto waiting =
        std::count_if(s.achievements.begin(), s.achievements.end(),
                      [](const AchieveInfo& a) { return a.finished && !a.rewarded; });
    core_->Log(Head(c, "LoginRole") + "role " + std::to_string(role.roleId) + " has " +
               std::to_string(s.achievements.size()) + " achievements, " + std::to_string(waiting) +
               " rewards to claim");
  }

  void Claim(GameConnection& c, std::int32_t id) {
    const std::string what = "reward of achievement " + std::to_string(id);
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(Head(c, "Claim") + what + " asked with no role logged in; ignored");
      return;
    }
    AchieveState& s = state_.Of(*role);
    auto it = std::find_if(s.achievements.begin(), s.achievements.end(),
                           [&](const AchieveInfo& a) { return a.achieveCfgId == id; });
    std::string why;
    if (it == s.achievements.end())
      why = "the role does not hold it";
    else if (!it->finished)
      why = "it is not finished";
    else if (it->rewarded)
      why = "it is claimed already";
    if (!why.empty()) {
      core_->Log(Head(c, "Claim") + what + " refused: " + why);
      return;
    }
    it->rewarded = true;
    core_->Changed(GameCore::Write::Now);
    SAchieveGetReward reply;
    reply.achieveCfgId = id;
    if (auto reward = rules_.rewards.find(id); reward != rules_.rewards.end())
      reply.dropInfo = reward->second;
    core_->Send(c, reply);
    core_->Log(Head(c, "Claim") + what + " by role " + std::to_string(role->roleId) + ": copper " +
               std::to_string(reply.dropInfo.copper) + ", exp " +
               std::to_string(reply.dropInfo.exp));
    core_->CreditDrop(c, *role, reply.dropInfo, Head(c, "Claim"));
  }

  RoleSection<AchieveState> state_;
  AchieveRules rules_;
  std::vector<std::int32_t> ids_;  // the achievements of the client's table
};

}  // namespace

std::unique_ptr<GameModule> MakeAchieveModule() {
  return std::make_unique<AchieveModule>();
}

}  // namespace tools
