// GrabModule: the spot grabbing of the sample world (grab.msg). Every grab of
// tables/GrabCfg.json is open all day; its spots are the grab spots (SpotCfg type 3) of its map,
// each of a grab place of tables/GrabPlaceCfg.json in turn and with the grab's level window. On
// the last of them a sample team (萧远's, three members) fights without end, so that the running
// fight can be asked about.
//   the role's login      SGrabRewardTimes: the rewarded fights the role has used per grab; then
//                         SOpenGrab for every grab with its spots in all and still standing
//   CEnterGrabMap         SEnterGrabMap, then the grab's map at its birth point (SEnterMap);
//                         nothing (logged) for a grab the table does not have, a role outside its
//                         level window, or a map that cannot be entered (the client's wait gives
//                         up)
//   the grab map loaded   SGrab: the spots still standing for the role, the sample team's marked
//                         in battle
//   CLeaveGrabMap         SLeaveGrabMap, then back to where the role stood (SEnterMap)
//   CFightGrabSpot        SFightGrabSpot Normal, SGrabSpotStartFight and the spot's battle through
//                         the core's battles; InBattle for a spot in a battle or no longer
//                         standing
//   a won battle          the battle of the spot the role last fought: SGrabSpotFinishFight,
//                         SRemoveGrabSpot (the spot is the role's until the server restarts),
//                         SGrabSpotNumChanged, and one more rewarded fight used
//                         (SGrabRewardTimesChanged) while the allowance (Consts
//                         GRAB_REWARD_TIMES) lasts
//   CAskForGrabFightInfo  SAskForGrabFightInfo: Normal with the sample team's fight, NotInBattle
//                         for a standing spot without a fight, NotActive for any other
// The team is not judged: the team module keeps its teams to itself (the client checks the
// leader and the members' levels before it asks). Its section of the stored role: "grab", the
// rewarded fights used per grab; the map mover's "grabMap", where the role stood.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/ChallengeTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Fields.h"
#include "features/challenges/GrabMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace grab::msg;

struct GrabState {
  std::map<std::int32_t, std::int32_t> used;  // grab cfg id -> rewarded fights used
  static constexpr auto fields = engine::FieldList<&GrabState::used>{};
};

// The sample team that fights at a grab's last spot.
GrabFightInfo SampleFight() {
  GrabFightInfo info;
  info.leaderName = "萧远";
  info.leaderNamePinyin = "xiao1 yuan3";
  info.teamMemberNum = 3;
  info.curRound = 2;
  info.leftHpRatio = 0.5f;
  return info;
}

class GrabModule final : public FeatureModule {
 public:
  GrabModule() : FeatureModule("GrabModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(grab::msg::Register);
    Load();
    maps_.Install(core, "grabMap");
    state_ = core.Accounts().AddSection<GrabState>(
        "grab", [] { return GrabState{}; },
        [this](const GameRole&, GrabState& state) {
          std::erase_if(state.used, [this](const auto& u) { return grabs_.count(u.first) == 0; });
        });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.OnMapEntered([this](GameConnection& c, const GameRole& role, std::int32_t mapCfgId) {
      MapEntered(c, role, mapCfgId);
    });
    On<CEnterGrabMap>("Enter", &GrabModule::Enter);
    On<CLeaveGrabMap>("Leave", &GrabModule::Leave);
    On<CFightGrabSpot>("Fight", &GrabModule::Fight);
    On<CAskForGrabFightInfo>("Ask", &GrabModule::Ask);
    core.OnBattleWon(
        [this](GameConnection& c, GameRole& role, std::int32_t battleCfgId,
               const std::map<std::int32_t, std::int32_t>&) { BattleWon(c, role, battleCfgId); });
  }

 private:
  struct Grab {
    cfg::GrabCfg row;
    std::vector<GrabSpotInfo> spots;  // in spot id order
    std::int32_t running = 0;         // the sample team's spot
  };

  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "GrabModule.Load";
    const auto rows = content::ReadTable<cfg::GrabCfg>(dir / "tables" / "GrabCfg.json", where, log);
    const auto places =
        content::ReadTable<cfg::GrabPlaceCfg>(dir / "tables" / "GrabPlaceCfg.json", where, log);
    spots_ = content::ReadTable<cfg::SpotCfg>(dir / "tables" / "SpotCfg.json", where, log);
    allowance_ =
        content::ReadIntConst(dir / "tables" / "Consts.json", "GRAB_REWARD_TIMES", where, log);
    std::vector<std::int32_t> placeIds;
    for (const auto& [id, place] : places) placeIds.push_back(id);
    for (const auto& [id, row] : rows) {
      Grab& grab = grabs_[id];
      grab.row = row;
      for (const auto& [spotId, spot] : spots_) {
        if (spot.type != cfg::SpotType::Grab || spot.mapCfgId != row.mapCfgId) continue;
        const std::int32_t place =
            placeIds.empty() ? 0 : placeIds[grab.spots.size() % placeIds.size()];
        grab.spots.push_back({spotId, place, false, row.minLevel, row.maxLevel});
      }
      if (grab.spots.empty()) {
        log("[GrabModule.Load] grab " + std::to_string(id) + " has no grab spot on map " +
            std::to_string(row.mapCfgId));
        continue;
      }
      grab.running = grab.spots.back().spotCfgId;
      grab.spots.back().inBattle = true;
    }
  }

  // The spots of the grab still standing for the role.
  std::vector<GrabSpotInfo> Standing(const GameRole& role, const Grab& grab) const {
    std::vector<GrabSpotInfo> out;
    auto taken = taken_.find(role.roleId);
    for (const GrabSpotInfo& spot : grab.spots) {
      if (taken != taken_.end() && taken->second.count(spot.spotCfgId) != 0) continue;
      GrabSpotInfo s = spot;
      auto fight = fighting_.find(role.roleId);
      if (fight != fighting_.end() && fight->second.second == s.spotCfgId) s.inBattle = true;
      out.push_back(s);
    }
    return out;
  }

  const Grab* GrabOfMap(std::int32_t mapCfgId) const {
    const Grab* found = nullptr;
    for (const auto& [id, grab] : grabs_)
      if (grab.row.mapCfgId == mapCfgId) found = &grab;  // the later row of a repeated map
    return found;
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    fighting_.erase(role.roleId);
    if (grabs_.empty()) return;
    SGrabRewardTimes times;
    for (const auto& [grab, used] : state_.Of(role).used) times.mapRewardTimes[grab] = used;
    core_->Send(c, times);
    for (const auto& [id, grab] : grabs_) {
      SOpenGrab open;
      open.grabCfgId = id;
      open.grabSpotTotalNum = static_cast<std::int32_t>(grab.spots.size());
      open.grabSpotCurrentNum = static_cast<std::int32_t>(Standing(role, grab).size());
      core_->Send(c, open);
    }
  }

  void MapEntered(GameConnection& c, const GameRole& role, std::int32_t mapCfgId) {
    const Grab* grab = GrabOfMap(mapCfgId);
    if (grab == nullptr) return;
    SGrab all;
    all.grabCfgId = grab->row.id;
    all.setGrabSpot = Standing(role, *grab);
    all.grabSpotTotalNum = static_cast<std::int32_t>(grab->spots.size());
    core_->Send(c, all);
    core_->Log(Head(c, "MapEntered") + "grab " + std::to_string(all.grabCfgId) + ": " +
               std::to_string(all.setGrabSpot.size()) + " spots standing");
  }

  void Enter(GameConnection& c, GameRole& role, const CEnterGrabMap& m) {
    auto grab = grabs_.find(m.grabCfgId);
    const std::int32_t level = core_->RoleInfos().InfoOf(role).level;
    std::string why;
    if (grab == grabs_.end()) {
      why = "grab " + std::to_string(m.grabCfgId) + " is not in GrabCfg.json";
    } else if (!cfg::GrabCfg::InLevelWindow(grab->second.row, level)) {
      why = "level " + std::to_string(level) + " is outside grab " + std::to_string(m.grabCfgId) +
            "'s window";
    } else {
      SEnterGrabMap reply;
      reply.grabCfgId = m.grabCfgId;
      if (maps_.Enter(c, role, grab->second.row.mapCfgId, reply, &why)) {
        core_->Log(Head(c, "Enter") + "to grab " + std::to_string(m.grabCfgId) + "'s map");
        return;
      }
    }
    core_->Log(Head(c, "Enter") + "refused: " + why);
  }

  void Leave(GameConnection& c, GameRole& role, const CLeaveGrabMap&) {
    const Grab* grab = GrabOfMap(core_->Places().PlaceOf(role).mapCfgId);
    std::string why = "the role stands on no grab map";
    if (grab != nullptr && maps_.Leave(c, role, grab->row.mapCfgId, SLeaveGrabMap(), &why)) {
      core_->Log(Head(c, "Leave") + "back from grab " + std::to_string(grab->row.id));
      return;
    }
    if (grab == nullptr) core_->Send(c, SLeaveGrabMap());
    core_->Log(Head(c, "Leave") + why);
  }

  void Fight(GameConnection& c, GameRole& role, const CFightGrabSpot& m) {
    SFightGrabSpot reply;
    reply.grabCfgId = m.grabCfgId;
    reply.spotCfgId = m.spotCfgId;
    reply.result = SFightGrabSpot::InBattle;
    auto grab = grabs_.find(m.grabCfgId);
    const GrabSpotInfo* spot = nullptr;
    std::vector<GrabSpotInfo> standing;
    if (grab != grabs_.end()) {
      standing = Standing(role, grab->second);
      for (const GrabSpotInfo& s : standing)
        if (s.spotCfgId == m.spotCfgId) spot = &s;
    }
    const std::string what = "spot " + std::to_string(m.spotCfgId);
    if (spot == nullptr || spot->inBattle) {
      core_->Send(c, reply);
      core_->Log(Head(c, "Fight") + what +
                 " refused: " + (spot == nullptr ? "not standing" : "in a battle"));
      return;
    }
    reply.result = SFightGrabSpot::Normal;
    core_->Send(c, reply);
    SGrabSpotStartFight start;
    start.grabCfgId = m.grabCfgId;
    start.spotCfgId = m.spotCfgId;
    core_->Send(c, start);
    std::string why;
    if (!core_->StartBattle(c, role, spots_.at(m.spotCfgId).battleCfgId, &why)) {
      core_->Log(Head(c, "Fight") + what + ": no battle starts: " + why);
      return;
    }
    fighting_[role.roleId] = {m.grabCfgId, m.spotCfgId};
    core_->Log(Head(c, "Fight") + "role " + std::to_string(role.roleId) + " fights for " + what);
  }

  void BattleWon(GameConnection& c, GameRole& role, std::int32_t battleCfgId) {
    auto fight = fighting_.find(role.roleId);
    if (fight == fighting_.end()) return;
    const auto [grabId, spotId] = fight->second;
    if (spots_.at(spotId).battleCfgId != battleCfgId) return;
    fighting_.erase(fight);
    taken_[role.roleId].insert(spotId);
    SGrabSpotFinishFight finish;
    finish.grabCfgId = grabId;
    finish.spotCfgId = spotId;
    core_->Send(c, finish);
    SRemoveGrabSpot removed;
    removed.grabCfgId = grabId;
    removed.spotCfgId = spotId;
    core_->Send(c, removed);
    const Grab& grab = grabs_.at(grabId);
    SGrabSpotNumChanged counts;
    counts.grabCfgId = grabId;
    counts.grabSpotTotalNum = static_cast<std::int32_t>(grab.spots.size());
    counts.grabSpotCurrentNum = static_cast<std::int32_t>(Standing(role, grab).size());
    core_->Send(c, counts);
    std::int32_t& used = state_.Of(role).used[grabId];
    if (used < allowance_) {
      ++used;
      core_->Changed(GameCore::Write::Now);
      SGrabRewardTimesChanged times;
      times.grabCfgId = grabId;
      times.rewardTimes = used;
      core_->Send(c, times);
    }
    core_->Log(Head(c, "BattleWon") + "spot " + std::to_string(spotId) + " taken by role " +
               std::to_string(role.roleId) + ", " + std::to_string(used) + " rewarded fights used");
  }

  void Ask(GameConnection& c, GameRole& role, const CAskForGrabFightInfo& m) {
    SAskForGrabFightInfo reply;
    reply.grabCfgId = m.grabCfgId;
    reply.spotCfgId = m.spotCfgId;
    reply.result = SAskForGrabFightInfo::NotActive;
    auto grab = grabs_.find(m.grabCfgId);
    if (grab != grabs_.end()) {
      if (grab->second.running == m.spotCfgId) {
        reply.result = SAskForGrabFightInfo::Normal;
        reply.grabFightInfo = SampleFight();
      } else {
        for (const GrabSpotInfo& s : Standing(role, grab->second))
          if (s.spotCfgId == m.spotCfgId) reply.result = SAskForGrabFightInfo::NotInBattle;
      }
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Ask") + "spot " + std::to_string(m.spotCfgId) + ": result " +
               std::to_string(reply.result));
  }

  FeatureMaps maps_;
  RoleSection<GrabState> state_;
  std::map<std::int32_t, Grab> grabs_;
  std::map<std::int32_t, cfg::SpotCfg> spots_;
  std::int32_t allowance_ = 0;
  // role id -> the grab and spot its battle is for
  std::map<std::int64_t, std::pair<std::int32_t, std::int32_t>> fighting_;
  std::map<std::int64_t, std::set<std::int32_t>> taken_;  // role id -> spots it took
};

}  // namespace

std::unique_ptr<GameModule> MakeGrabModule() {
  return std::make_unique<GrabModule>();
}

}  // namespace tools
