// ContestModule: the sample world's seasonal team contest (contest.msg).
//   at the role's login  SContest: the contest open and not finished, season kSeason from
//                        kSeasonStart to kSeasonEnd (seconds from 1970-01-01 00:00:00, no time
//                        zone), the role's joins, wins, points and records
//   CContestAutoMatch    SContestAutoMatch Success, then SContestAutoMatchSucceed: the leader's
//                        team is matched at once against the sample team, whose contest battle
//                        (kContestBattle, a type-4 battle of battles.json) starts through the
//                        battles' keeper. A role in no team or one that does not lead its team
//                        (by the teams' keeper) is refused with SContestAutoMatch NotOpen
//   the contest battle's end  one join more (SContestJoinTimesChanged), then
//   won                  one win and kWinPoint points (SContestWinTimesChanged,
//                        SContestPointChanged), the battle's record (SContestAddRecord, its time
//                        in UTC seconds plus 28800, the role its only member) and, at a win count
//                        the table's listWinTimesReward names, SContestWinTimesReward with
//                        kWinCopper copper (its general part), paid through the purses' keeper
//   lost                 kLosePoint points fewer (never below 0) and the battle's record
//   the first contest battle the role takes part in, won or lost, once per role
//                        the join reward: SContestJoinTimesReward at its join count with
//                        kJoinCopper copper (its general part), paid through the purses' keeper;
//                        a role that never took part gets no join reward
//   CCancelContestAutoMatch
//                        SCancelContestAutoMatch Success
// The login's part runs only in a world with a contest table
// (tables/ContestCfg.json); the requests are answered in any world.
// Its section of the stored role: "contest" (joins, wins, points, the join reward given).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/ZonedTimes.h"
#include "config/PvpTables.h"
#include "engine/Fields.h"
#include "net/ContestMsg.h"

namespace tools {

namespace {

using namespace contest::msg;

constexpr std::int32_t kSeason = 3;
constexpr std::int32_t kSeasonStart = 86400 * 31 + 3600 * 8;  // 1 February, 8 o'clock
constexpr std::int32_t kSeasonEnd = 86400 * 59;               // 1 March, 0 o'clock
constexpr std::int32_t kJoinCopper = 100;
constexpr std::int32_t kContestBattle = 1901;
constexpr std::int32_t kWinPoint = 25;
constexpr std::int32_t kLosePoint = 15;
constexpr std::int32_t kWinCopper = 200;
constexpr std::int32_t kCopper = 0;  // cfg::Currency
constexpr std::int32_t kGeneralPart = 1;

struct ContestState {
  std::int32_t joinTimes = 0;
  std::int32_t winTimes = 0;
  std::int32_t point = 1000;
  bool joinRewarded = false;
  static constexpr auto fields =
      engine::FieldList<&ContestState::joinTimes, &ContestState::winTimes, &ContestState::point,
                        &ContestState::joinRewarded>{};
};

class ContestModule final : public FeatureModule {
 public:
  ContestModule() : FeatureModule("ContestModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(contest::msg::Register);
    state_ = core.Accounts().AddSection<ContestState>("contest", [] { return ContestState{}; });
    std::error_code error;
    const auto table = TablesDir() / "ContestCfg.json";
    held_ = std::filesystem::exists(table, error);
    if (held_) {
      auto rows = content::ReadTable<cfg::ContestCfg>(table, "ContestModule.Install", ContentLog());
      if (!rows.empty())
        for (const cfg::TimesReward& r : rows.begin()->second.listWinTimesReward)
          winRewards_.insert(r.times);
    }
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    Serve<CContestAutoMatch>("Match", &ContestModule::Match);
    core.OnBattleWon([this](GameConnection& c, GameRole& role, std::int32_t battle,
                            const std::map<std::int32_t, std::int32_t>&) {
      if (battle == kContestBattle) Ended(c, role, true);
    });
    core.OnBattleLost([this](GameConnection& c, GameRole& role, std::int32_t battle) {
      if (battle == kContestBattle) Ended(c, role, false);
    });
    core.On<CCancelContestAutoMatch>([this](GameConnection& c, const CCancelContestAutoMatch&) {
      core_->Send(c, SCancelContestAutoMatch{});
      core_->Log(Head(c, "Cancel") + "matching cancelled");
    });
  }

 private:
  void Login(GameConnection& c, const GameRole& role) {
    if (!held_) return;
    const ContestState& s = state_.Of(role);
    SContest all;
    all.isOpen = true;
    all.joinTimes = s.joinTimes;
    all.winTimes = s.winTimes;
    all.point = s.point;
    all.season = kSeason;
    all.seasonStartTime = kSeasonStart;
    all.seasonEndTime = kSeasonEnd;
    core_->Send(c, all);
  }

  // The join reward of the first contest battle the role took part in (its joins counted).
  void JoinReward(GameConnection& c, GameRole& role, ContestState& s) {
    if (s.joinRewarded) return;
    s.joinRewarded = true;
    core_->Changed(GameCore::Write::Now);
    SContestJoinTimesReward reward;
    reward.joinTimes = s.joinTimes;
    // The general part is there also when nothing could be paid.
    drop::msg::DropInfo& general = reward.dropInfo.mapDropInfo[kGeneralPart];
    std::string why;
    if (core_->GiveMoney(c, role, kCopper, kJoinCopper, &why))
      general.copper = kJoinCopper;
    else
      core_->Log(Head(c, "Reward") + "no copper paid: " + why);
    core_->Send(c, reward);
    core_->Log(Head(c, "Reward") + "join reward at " + std::to_string(s.joinTimes) + " joins");
  }

  void Ended(GameConnection& c, GameRole& role, bool win) {
    ContestState& s = state_.Of(role);
    const std::int32_t delta = win ? kWinPoint : -std::min(kLosePoint, s.point);
    s.point += delta;
    if (win) ++s.winTimes;
    ++s.joinTimes;
    core_->Changed(GameCore::Write::Now);
    SContestJoinTimesChanged joins;
    joins.joinTimes = s.joinTimes;
    core_->Send(c, joins);
    if (win) {
      SContestWinTimesChanged wins;
      wins.winTimes = s.winTimes;
      core_->Send(c, wins);
    }
    SContestPointChanged point;
    point.point = s.point;
    core_->Send(c, point);
    SContestAddRecord added;
    added.record.win = win;
    added.record.time = ZonedTime(core_->UnixSeconds());
    added.record.deltaPoint = delta;
    const role::msg::RoleInfo info = core_->RoleInfos().InfoOf(role);
    ContestRankRoleInfo self;
    self.roleId = role.roleId;
    self.roleName = role.name;
    self.roleNamePinYin = role.pinyin;
    self.level = info.level;
    self.menPai = info.menPai;
    self.point = s.point;
    added.record.listMember.push_back(self);
    core_->Send(c, added);
    core_->Log(Head(c, "Ended") + (win ? "won" : "lost") + ", " + std::to_string(s.winTimes) +
               " wins, " + std::to_string(s.point) + " points");
    JoinReward(c, role, s);
    if (!win || winRewards_.count(s.winTimes) == 0) return;
    SContestWinTimesReward reward;
    reward.winTimes = s.winTimes;
    drop::msg::DropInfo& general = reward.dropInfo.mapDropInfo[kGeneralPart];
    std::string why;
    if (core_->GiveMoney(c, role, kCopper, kWinCopper, &why))
      general.copper = kWinCopper;
    else
      core_->Log(Head(c, "Ended") + "no copper paid: " + why);
    core_->Send(c, reward);
    core_->Log(Head(c, "Ended") + "win reward at " + std::to_string(s.winTimes) + " wins");
  }

  // Only the leader of a team matches it, as the client asks; the rest is refused with the code
  // the client answers.
  void Match(GameConnection& c, GameRole& role, const CContestAutoMatch&) {
    const std::vector<std::int64_t> members = core_->TeamMembersOf(role);
    std::string why;
    if (!core_->InTeam(role))
      why = "the role stands in no team";
    else if (members.empty() || members.front() != role.roleId)
      why = "the role does not lead its team";
    if (!why.empty()) {
      SContestAutoMatch refused;
      refused.result = SContestAutoMatch::NotOpen;
      core_->Send(c, refused);
      Note(c, "Match", "refused: " + why);
      return;
    }
    core_->Send(c, SContestAutoMatch{});
    core_->Send(c, SContestAutoMatchSucceed{});
    Note(c, "Match", "matched at once");
    if (!core_->StartBattle(c, role, kContestBattle, &why))
      Note(c, "Match", "the contest battle does not start: " + why);
  }

  RoleSection<ContestState> state_;
  // The win counts that earn a reward (the table's listWinTimesReward).
  std::set<std::int32_t> winRewards_;
  // The world holds a team contest.
  bool held_ = false;
};

}  // namespace

std::unique_ptr<GameModule> MakeContestModule() {
  return std::make_unique<ContestModule>();
}

}  // namespace tools
