// CannibalModule: the cannibal contest of the sample world (cannibal.msg), one contest a role
// plays against one sample team, on the server's clock. A role's stored section "cannibal" says
// whether today's contest is held for it (open; a new role's is not, so the contest's notices
// reach no other road) and may shorten its phases for a road that is walked by keys
// (prepareSeconds, contestSeconds; 0: kPrepareSeconds, kContestSeconds). The settings are the
// first row of tables/CannibalCfg.json: the prepare map and the contest map.
//   the role's login    SCannibalStatus: not open, finished (not today) for a role whose
//                       contest is not held; else open and preparing, and
//                       SCannibalPrepareLeftTime with the prepare's seconds
//   CCannibalEnterPrepare  NotPrepare outside the preparation, TeamMember for a member of a
//                       team (its leader enters for it), else SCannibalPrepareLeftTime (the
//                       preparation runs its seconds from the entry: the sample world's one
//                       team sets its pace), Success and the role taken to the prepare map
//   CCannibalLeavePrepare  NotPrepare outside the preparation, AlreadyOut for a role that has
//                       not entered, else Success and the role taken back
//   the prepare's end   SCannibalContestOpen; a role that entered, teamed with the sample
//                       member kPartner when it has no team (the teams' keeper), is taken on to
//                       the contest map; once it has loaded SCannibal: its own team and the
//                       sample team of kRivalLeader (holding kRivalItems), the contest's seconds,
//                       the boxes kBoxes
//   CCannibalPickUpSpot TimeIsUp outside the contest, AlreadyOut for a role not in it, InBattle
//                       during its fight, NotExist for a box that is not there, else Success
//                       with the box's items (the normal part of the reward, put into the bag)
//                       and SCannibalRemoveSpot
//   CCannibalFight      TimeIsUp outside the contest, NotExist for a role not in it or a team
//                       that is not the sample team, SelfInBattle during its fight, else
//                       Success, SCannibalEnterBattleTeams and the battle kFightBattle (a type-15
//                       battle of battles.json)
//   the fight won or lost  SCannibalFightResult: the loser's items go to the winner;
//                       SCannibalLeaveBattleTeam for both teams; the sample world has no other
//                       team to meet, so the contest ends
//   CCannibalLeaveContest  TimeIsUp outside the contest, InBattle during its fight, AlreadyOut
//                       for a role not in it, else SCannibalTeamLeaveContest, Success and the
//                       role taken back
//   the contest's end (its seconds, or the fight decided)  SCannibalContestClose; for a role in
//                       it SCannibalResult (its place beside the sample team by score, the
//                       score by the table's listItemScore, its items) and the role taken back
// Nothing runs in a world without the settings table. A contest lives in memory only, one a role
// for the server's run: a new login finds it where it stands (the preparation with its seconds
// left, the contest running, or over: finished), so no box or result is had twice. The boxes
// taken are stored with the day (boxesDay, boxesTaken), in the write of their items: a contest
// a restarted server begins again that day has only the boxes not yet taken. A role that
// the connection's end left on the prepare or contest map of a contest it no longer plays (over,
// or none since a restart) is back where it stood at its login; one whose contest runs stays.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/ZonedTimes.h"
#include "config/MapTables.h"
#include "engine/Fields.h"
#include "features/challenges/CannibalMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace cannibal::msg;

constexpr std::int32_t kPrepareSeconds = 185;
constexpr std::int32_t kContestSeconds = 300;
constexpr std::int32_t kFightBattle = 1903;
constexpr std::int32_t kItemDrop = 0;  // cfg.DropType Item
// The normal part of a box's reward (drop.msg.TotalDropInfo's key).
constexpr std::int32_t kNormalPart = 1;
// The sample member who teams with a role that has no team.
constexpr std::int64_t kPartner = 90002;
// The sample team the role meets, and what it holds.
constexpr std::int64_t kRivalTeam = 96002;
constexpr std::int64_t kRivalLeader = 96001;
constexpr const char* kRivalName = "钱豹";
constexpr const char* kRivalPinyin = "qian2 bao4";
constexpr std::int32_t kRivalMembers = 3;
constexpr std::int32_t kRivalCombat = 800;
const std::map<std::int32_t, std::int32_t> kRivalItems = {{30862, 1}};
// The contest map's boxes (cfg.SpotCfg rows of type CannibalTreasure) and each one's items.
const std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> kBoxes = {{3901, {{30861, 2}}},
                                                                             {3902, {{30862, 1}}}};

struct CannibalState {
  bool open = false;
  std::int32_t prepareSeconds = 0;  // 0: kPrepareSeconds
  std::int32_t contestSeconds = 0;  // 0: kContestSeconds
  // The boxes the role took in the contest of the server's day boxesDay (ZonedDay; -1: none),
  // each stored with its items in one write: a contest begun again that day (a restarted
  // server) holds them no more.
  std::int64_t boxesDay = -1;
  std::set<std::int32_t> boxesTaken;
  static constexpr auto fields =
      engine::FieldList<&CannibalState::open, &CannibalState::prepareSeconds,
                        &CannibalState::contestSeconds, &CannibalState::boxesDay,
                        &CannibalState::boxesTaken>{};
};

// One role's contest.
struct Contest {
  enum class Phase { Prepare, Contest, Over };
  Phase phase = Phase::Prepare;
  double endsAt = 0;
  std::int32_t prepareSeconds = kPrepareSeconds;
  std::int32_t contestSeconds = kContestSeconds;
  bool entered = false;  // the role takes part (on the prepare map, then the contest map)
  bool inBattle = false;
  std::int64_t ownTeam = 0;
  std::map<std::int32_t, std::int32_t> ownItems, rivalItems;
  std::set<std::int32_t> boxes;
};

class CannibalModule final : public FeatureModule {
 public:
  CannibalModule() : FeatureModule("CannibalModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(cannibal::msg::Register);
    state_ = core.Accounts().AddSection<CannibalState>("cannibal", [] { return CannibalState{}; });
    maps_.Install(core, "cannibalReturn");
    maps_.ReturnAtLogin([this](const GameRole& role, std::int32_t map) {
      if (!settings_ || (map != settings_->prepareMapCfgId && map != settings_->contestMapCfgId))
        return false;
      auto it = contests_.find(role.roleId);
      return it == contests_.end() || !it->second.entered ||
             it->second.phase == Contest::Phase::Over;
    });
    Load(core.ServerOptions().worldDir);
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnTick([this](GameConnection& c, GameRole& role) { Tick(c, role); });
    core.OnMapEntered([this](GameConnection& c, const GameRole&, std::int32_t map) {
      if (settings_ && map == settings_->contestMapCfgId) Arrived(c);
    });
    core.OnBattleWon([this](GameConnection& c, GameRole& role, std::int32_t battle,
                            const std::map<std::int32_t, std::int32_t>&) {
      if (battle == kFightBattle) Fought(c, role, true);
    });
    core.OnBattleLost([this](GameConnection& c, GameRole& role, std::int32_t battle) {
      if (battle == kFightBattle) Fought(c, role, false);
    });
    core.On<CCannibalEnterPrepare>(
        [this](GameConnection& c, const CCannibalEnterPrepare&) { EnterPrepare(c); });
    core.On<CCannibalLeavePrepare>(
        [this](GameConnection& c, const CCannibalLeavePrepare&) { LeavePrepare(c); });
    core.On<CCannibalPickUpSpot>(
        [this](GameConnection& c, const CCannibalPickUpSpot& m) { PickUp(c, m.spotCfgId); });
    core.On<CCannibalFight>(
        [this](GameConnection& c, const CCannibalFight& m) { Fight(c, m.targetTeamId); });
    core.On<CCannibalLeaveContest>(
        [this](GameConnection& c, const CCannibalLeaveContest&) { LeaveContest(c); });
  }

 private:
  void Load(const fs::path& dir) {
    auto log = [this](const std::string& line) { core_->Log(line); };
    std::error_code error;
    const fs::path table = dir / "tables" / "CannibalCfg.json";
    if (!fs::exists(table, error)) return;
    auto rows = content::ReadTable<cfg::CannibalCfg>(table, "CannibalModule.Load", log);
    if (!rows.empty()) settings_ = rows.begin()->second;
  }

  Contest* ContestOf(GameConnection& c) {
    auto it = contests_.find(c.roleId);
    return it == contests_.end() ? nullptr : &it->second;
  }

  // --- The phases --------------------------------------------------------------------------

  void Login(GameConnection& c, const GameRole& role) {
    if (!settings_) return;
    const CannibalState& stored = state_.Of(role);
    SCannibalStatus status;
    status.openTime = ZonedTime(core_->UnixSeconds());  // the client takes the zone off
    auto kept = contests_.find(role.roleId);
    if (!stored.open || (kept != contests_.end() && kept->second.phase == Contest::Phase::Over)) {
      status.isFinished = true;
      core_->Send(c, status);
      if (stored.open) core_->Log(Head(c, "Login") + "the role's contest is over");
      return;
    }
    if (kept != contests_.end()) {
      // The contest goes on where it stands; a battle does not outlive its connection.
      Contest& contest = kept->second;
      contest.inBattle = false;
      status.isOpened = true;
      status.isPrepare = contest.phase == Contest::Phase::Prepare;
      core_->Send(c, status);
      const double left = contest.endsAt - core_->ClockSeconds();
      if (status.isPrepare) PrepareLeft(c, left > 0 ? static_cast<std::int32_t>(left) : 0);
      core_->Log(Head(c, "Login") + "the role's contest goes on, " +
                 std::to_string(left > 0 ? static_cast<std::int32_t>(left) : 0) + " s left");
      return;
    }
    Contest& contest = contests_[role.roleId];
    if (stored.prepareSeconds > 0) contest.prepareSeconds = stored.prepareSeconds;
    if (stored.contestSeconds > 0) contest.contestSeconds = stored.contestSeconds;
    contest.endsAt = core_->ClockSeconds() + contest.prepareSeconds;
    status.isOpened = true;
    status.isPrepare = true;
    core_->Send(c, status);
    PrepareLeft(c, contest.prepareSeconds);
    core_->Log(Head(c, "Login") + "the preparation runs, " +
               std::to_string(contest.prepareSeconds) + " s");
  }

  void PrepareLeft(GameConnection& c, std::int32_t seconds) {
    SCannibalPrepareLeftTime left;
    left.leftTime = seconds;
    core_->Send(c, left);
  }

  void Tick(GameConnection& c, GameRole& role) {
    Contest* contest = ContestOf(c);
    if (contest == nullptr || core_->ClockSeconds() < contest->endsAt) return;
    if (contest->phase == Contest::Phase::Prepare)
      Open(c, role, *contest);
    else if (contest->phase == Contest::Phase::Contest && !contest->inBattle)
      Close(c, role, *contest);
  }

  void Open(GameConnection& c, GameRole& role, Contest& contest) {
    contest.phase = Contest::Phase::Contest;
    contest.endsAt = core_->ClockSeconds() + contest.contestSeconds;
    core_->Send(c, SCannibalContestOpen{});
    if (!contest.entered) {
      core_->Log(Head(c, "Open") + "the contest opens without the role");
      return;
    }
    std::string why;
    if (!core_->InTeam(role) && !core_->FormTeam(c, role, kPartner, &why))
      core_->Log(Head(c, "Open") + "no team: " + why);
    contest.ownTeam = core_->TeamIdOf(role);
    contest.rivalItems = kRivalItems;
    const CannibalState& stored = state_.Of(role);
    const bool today = stored.boxesDay == ZonedDay(core_->UnixSeconds());
    for (const auto& box : kBoxes)
      if (!today || stored.boxesTaken.count(box.first) == 0) contest.boxes.insert(box.first);
    if (!maps_.MoveOn(c, role, settings_->prepareMapCfgId, settings_->contestMapCfgId, &why)) {
      core_->Log(Head(c, "Open") + "not taken to the contest map: " + why);
      contest.entered = false;
      return;
    }
    core_->Log(Head(c, "Open") + "the contest opens for team " + std::to_string(contest.ownTeam) +
               ", " + std::to_string(contest.contestSeconds) + " s");
  }

  CannibalTeamInfo OwnTeam(const GameRole& role, const Contest& contest) const {
    CannibalTeamInfo t;
    t.teamId = contest.ownTeam;
    t.leaderName = role.name;
    t.leaderNamePinyin = role.pinyin;
    t.memberNum = static_cast<std::int32_t>(core_->TeamMembersOf(role).size());
    t.mapItemScore = contest.ownItems;
    t.combat = core_->RoleInfos().InfoOf(role).combat;
    t.inBattle = contest.inBattle;
    return t;
  }

  CannibalTeamInfo RivalTeam(const Contest& contest) const {
    CannibalTeamInfo t;
    t.teamId = kRivalTeam;
    t.leaderName = kRivalName;
    t.leaderNamePinyin = kRivalPinyin;
    t.memberNum = kRivalMembers;
    t.mapItemScore = contest.rivalItems;
    t.combat = kRivalCombat;
    t.inBattle = contest.inBattle;
    return t;
  }

  // The contest map has loaded: its whole state, after the map's own spots.
  void Arrived(GameConnection& c) {
    Contest* contest = ContestOf(c);
    GameRole* role = core_->RoleOf(c);
    if (contest == nullptr || role == nullptr || !contest->entered ||
        contest->phase != Contest::Phase::Contest)
      return;
    SCannibal state;
    if (contest->ownTeam != 0) state.setCannibalTeamInfo.push_back(OwnTeam(*role, *contest));
    state.setCannibalTeamInfo.push_back(RivalTeam(*contest));
    const double left = contest->endsAt - core_->ClockSeconds();
    state.leftTime = left > 0 ? static_cast<std::int32_t>(left) : 0;
    state.setSpotCfgId = contest->boxes;
    core_->Send(c, state);
  }

  std::int32_t Score(const std::map<std::int32_t, std::int32_t>& items) const {
    std::int32_t score = 0;
    for (const auto& [item, count] : items)
      for (const cfg::CannibalItemScore& row : settings_->listItemScore)
        if (row.itemCfgId == item) score += count * row.score;
    return score;
  }

  void Close(GameConnection& c, GameRole& role, Contest& contest) {
    contest.phase = Contest::Phase::Over;
    core_->Send(c, SCannibalContestClose{});
    if (!contest.entered) {
      core_->Log(Head(c, "Close") + "the contest ends without the role");
      return;
    }
    contest.entered = false;
    SCannibalResult result;
    result.score = Score(contest.ownItems);
    result.rank = result.score >= Score(contest.rivalItems) ? 1 : 2;
    result.mapItemScore = contest.ownItems;
    core_->Send(c, result);
    std::string why;
    if (!maps_.Leave(c, role, settings_->contestMapCfgId, &why))
      core_->Log(Head(c, "Close") + "not taken back: " + why);
    core_->Log(Head(c, "Close") + "place " + std::to_string(result.rank) + ", score " +
               std::to_string(result.score));
  }

  // --- Requests ----------------------------------------------------------------------------

  void EnterPrepare(GameConnection& c) {
    SCannibalEnterPrepare reply;
    Contest* contest = ContestOf(c);
    GameRole* role = core_->RoleOf(c);
    if (contest == nullptr || role == nullptr || contest->phase != Contest::Phase::Prepare) {
      reply.result = SCannibalEnterPrepare::NotPrepare;
    } else if (const auto members = core_->TeamMembersOf(*role);
               !members.empty() && members.front() != role->roleId) {
      reply.result = SCannibalEnterPrepare::TeamMember;
    }
    std::string why;
    if (reply.result != SCannibalEnterPrepare::Success || contest->entered) {
      core_->Send(c, reply);
    } else {
      contest->endsAt = core_->ClockSeconds() + contest->prepareSeconds;
      PrepareLeft(c, contest->prepareSeconds);
      contest->entered = maps_.Enter(c, *role, settings_->prepareMapCfgId, reply, &why);
      if (!contest->entered) {
        reply.result = SCannibalEnterPrepare::NotPrepare;
        core_->Send(c, reply);
      }
    }
    core_->Log(Head(c, "EnterPrepare") + "result " + std::to_string(reply.result) +
               (why.empty() ? "" : " (" + why + ")"));
  }

  void LeavePrepare(GameConnection& c) {
    SCannibalLeavePrepare reply;
    Contest* contest = ContestOf(c);
    GameRole* role = core_->RoleOf(c);
    if (contest == nullptr || role == nullptr || contest->phase != Contest::Phase::Prepare)
      reply.result = SCannibalLeavePrepare::NotPrepare;
    else if (!contest->entered)
      reply.result = SCannibalLeavePrepare::AlreadyOut;
    std::string why;
    if (reply.result == SCannibalLeavePrepare::Success) {
      contest->entered = false;
      if (!maps_.Leave(c, *role, settings_->prepareMapCfgId, reply, &why))
        core_->Log(Head(c, "LeavePrepare") + why);
    } else {
      core_->Send(c, reply);
    }
    core_->Log(Head(c, "LeavePrepare") + "result " + std::to_string(reply.result));
  }

  void PickUp(GameConnection& c, std::int32_t spotCfgId) {
    SCannibalPickUpSpot reply;
    reply.spotCfgId = spotCfgId;
    Contest* contest = ContestOf(c);
    GameRole* role = core_->RoleOf(c);
    if (contest != nullptr) reply.teamId = contest->ownTeam;
    const auto box = kBoxes.find(spotCfgId);
    if (contest == nullptr || role == nullptr || contest->phase != Contest::Phase::Contest)
      reply.result = SCannibalPickUpSpot::TimeIsUp;
    else if (!contest->entered)
      reply.result = SCannibalPickUpSpot::AlreadyOut;
    else if (contest->inBattle)
      reply.result = SCannibalPickUpSpot::InBattle;
    else if (box == kBoxes.end() || contest->boxes.count(spotCfgId) == 0)
      reply.result = SCannibalPickUpSpot::NotExist;
    if (reply.result != SCannibalPickUpSpot::Success) {
      core_->Send(c, reply);
      core_->Log(Head(c, "PickUp") + "box " + std::to_string(spotCfgId) + ": result " +
                 std::to_string(reply.result));
      return;
    }
    contest->boxes.erase(spotCfgId);
    // The box is stored as taken in the write that puts its items into the bag.
    CannibalState& stored = state_.Of(*role);
    if (const std::int64_t today = ZonedDay(core_->UnixSeconds()); stored.boxesDay != today) {
      stored.boxesDay = today;
      stored.boxesTaken.clear();
    }
    stored.boxesTaken.insert(spotCfgId);
    core_->Changed(GameCore::Write::Now);
    drop::msg::DropInfo& part = reply.dropInfo.mapDropInfo[kNormalPart];
    for (const auto& [item, count] : box->second) {
      part.setDropDetailInfo.push_back({kItemDrop, item, 0, count});
      contest->ownItems[item] += count;
    }
    std::string why;
    if (!core_->GiveItems(c, *role, box->second, &why))
      core_->Log(Head(c, "PickUp") + "the items are not put into the bag: " + why);
    core_->Send(c, reply);
    SCannibalRemoveSpot gone;
    gone.spotCfgId = spotCfgId;
    core_->Send(c, gone);
    core_->Log(Head(c, "PickUp") + "team " + std::to_string(contest->ownTeam) + " takes box " +
               std::to_string(spotCfgId));
  }

  void Fight(GameConnection& c, std::int64_t target) {
    SCannibalFight reply;
    reply.targetTeamId = target;
    Contest* contest = ContestOf(c);
    GameRole* role = core_->RoleOf(c);
    if (contest == nullptr || role == nullptr || contest->phase != Contest::Phase::Contest)
      reply.result = SCannibalFight::TimeIsUp;
    else if (!contest->entered || target != kRivalTeam)
      reply.result = SCannibalFight::NotExist;
    else if (contest->inBattle)
      reply.result = SCannibalFight::SelfInBattle;
    core_->Send(c, reply);
    core_->Log(Head(c, "Fight") + "team " + std::to_string(target) + ": result " +
               std::to_string(reply.result));
    if (reply.result != SCannibalFight::Success) return;
    std::string why;
    if (!core_->StartBattle(c, *role, kFightBattle, &why)) {
      core_->Log(Head(c, "Fight") + "the battle does not start: " + why);
      return;
    }
    contest->inBattle = true;
    SCannibalEnterBattleTeams teams;
    teams.teamId1 = contest->ownTeam;
    teams.teamId2 = kRivalTeam;
    core_->Send(c, teams);
  }

  void Fought(GameConnection& c, GameRole& role, bool won) {
    Contest* contest = ContestOf(c);
    if (contest == nullptr || !contest->inBattle) return;
    contest->inBattle = false;
    auto& winner = won ? contest->ownItems : contest->rivalItems;
    auto& loser = won ? contest->rivalItems : contest->ownItems;
    SCannibalFightResult result;
    result.teamIdWin = won ? contest->ownTeam : kRivalTeam;
    result.teamIdLose = won ? kRivalTeam : contest->ownTeam;
    result.mapItemScore = loser;
    for (const auto& [item, count] : loser) winner[item] += count;
    loser.clear();
    core_->Send(c, result);
    for (std::int64_t team : {contest->ownTeam, kRivalTeam}) {
      SCannibalLeaveBattleTeam left;
      left.teamId = team;
      core_->Send(c, left);
    }
    core_->Log(Head(c, "Fought") + (won ? "won" : "lost") + " against team " +
               std::to_string(kRivalTeam));
    Close(c, role, *contest);
  }

  void LeaveContest(GameConnection& c) {
    SCannibalLeaveContest reply;
    Contest* contest = ContestOf(c);
    GameRole* role = core_->RoleOf(c);
    if (contest == nullptr || role == nullptr || contest->phase != Contest::Phase::Contest)
      reply.result = SCannibalLeaveContest::TimeIsUp;
    else if (contest->inBattle)
      reply.result = SCannibalLeaveContest::InBattle;
    else if (!contest->entered)
      reply.result = SCannibalLeaveContest::AlreadyOut;
    std::string why;
    if (reply.result == SCannibalLeaveContest::Success) {
      contest->entered = false;
      SCannibalTeamLeaveContest gone;
      gone.teamId = contest->ownTeam;
      core_->Send(c, gone);
      if (!maps_.Leave(c, *role, settings_->contestMapCfgId, reply, &why))
        core_->Log(Head(c, "LeaveContest") + why);
    } else {
      core_->Send(c, reply);
    }
    core_->Log(Head(c, "LeaveContest") + "result " + std::to_string(reply.result));
  }

  RoleSection<CannibalState> state_;
  FeatureMaps maps_;
  std::optional<cfg::CannibalCfg> settings_;
  std::map<std::int64_t, Contest> contests_;  // by role id
};

}  // namespace

std::unique_ptr<GameModule> MakeCannibalModule() {
  return std::make_unique<CannibalModule>();
}

}  // namespace tools
