// CouplesModule: the couples tournament of the sample world (spousefight.msg). The role is wed
// to the sample team role 柳烟 (team.json's bot 90002); the tournament stands at its stage of 8.
//   at the role's login  SSpouseBetrole with the role's standing bet (0: none)
//   CApplySpouse         SApplySpouse Success, HasApplied once applied (the couple then leads
//                        the applied list and stands in the stage's third pairing, against the
//                        couple that had no opponent); no team is kept for it
//   CCheckSpouseHasAppliedTeams  SCheckSpouseHasAppliedTeams: the three sample couples
//   CGoToSpouse          the couple made one team led by the role, through the teams' keeper
//                        (STeam; a team that cannot be formed is logged), then SGoToSpouse
//                        Success at stage 8 and the venue map (MapCfg type 26, kVenueMap) at its
//                        birth point (SEnterMap); NoTeam (logged) before the couple applied,
//                        TimeIsOut (logged) once its road of the tournament has ended, when the
//                        role stands there already or the map cannot be entered
//   on the venue         the server plays the couple's road through the bracket on its clock
//                        (below), then takes the team back where it came from
//   CCheckSpouseRank     SCheckSpouseRank: the last tournament's four sample couples
//   CCheckSpouseBattleRecord  stage 8: pairing 1 fought (the first couple won 2 to 1),
//                        pairing 2 unfought, pairing 3 a bye that advanced (or, once the role
//                        applied, the couple against that couple, with the venue's result),
//                        pairing 4 unfought, the bettors as placed (the role among them once it
//                        bet); any other stage Defeat
//   CSpouseBet           stage 8, a couple of an unfought pairing: kStake silver taken through
//                        the purses' keeper, SSpouseBetrole with the couple, then SSpouseBet
//                        Success; HasBet once the role bet, SilverisLow when the silver is
//                        short, BetTimeisWrong for another stage or couple
//   the role's next login  a role the venue request took to the venue is back where it stood
//                        before (FeatureMaps::ReturnAtLogin): the venue has no leave request
// The venue's matches: once the venue has loaded (the client's map report), the couple's match
// of each stage is one battle of kRoad (battles.json: a tournament battle, type 18, whose entry
// line names the pairing) started by the server: the stage of 8 after prepareSeconds (the stored
// section's; 0: kPrepareSeconds), each next one kBetweenSeconds after the venue is back from the
// last battle (a report of the venue at any other time puts nothing off). A battle won is the
// pairing won 2 to 0: a spoken line (SNoticeTTS, said once the player is free) names the next
// pairing; the final won makes the couple champion. A battle lost ends the couple's road. Either
// end, kLeaveSeconds after the venue is back, pays the place's reward
// (tables/SpouseFightRewardCfg.json row whose id is the place: its silver through the purses'
// keeper, its fixed items through the bags' keeper) and takes the team back where it came from
// (SEnterMap), in one write of the accounts with the road's end; a spoken line says why the team
// leaves and what was given ("……，获得五十银子、一颗经验丹，离开了赛场"); then 柳烟 leaves the team
// (GameCore::DropCompanions). A battle the battles' keeper refuses (the last one not yet left by
// the client) is tried again each kRetrySeconds; after kGiveUpSeconds the road ends the same way,
// with its own line; so does a battle that has not ended kFightSeconds after it started (one the
// client left unshown never raises its result). A road that ended so is the couple's one road of
// the tournament. The road lives in memory with its connection: a new login of the role ends it
// unended (the companion leaves; the login's return takes the role off the venue), and the
// couple may go again.
// The team is not judged: the venue request forms the couple's team rather than asking for one.
// The standing bet is told at the login only in a world with the tournament's table
// (tables/SpouseFightCfg.json).
// Its section of the stored role: "couples" (applied, the couple bet on, prepareSeconds,
// roadRun).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/KnockoutBets.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/RankTables.h"
#include "config/TextTables.h"
#include "engine/Fields.h"
#include "features/couples_tournament/SpouseFightMsg.h"
#include "features/recharge/notice/NoticeMsg.h"

namespace tools {

namespace {

using namespace spousefight::msg;

constexpr std::int64_t kSpouse = 90002;
constexpr const char* kSpouseName = "柳烟";
constexpr std::int32_t kStage = 8;
constexpr std::int32_t kVenueMap = 11;
constexpr std::int64_t kStake = 1000;

constexpr double kPrepareSeconds = 15;
constexpr double kBetweenSeconds = 10;
constexpr double kLeaveSeconds = 2;
constexpr double kRetrySeconds = 1;
constexpr double kGiveUpSeconds = 120;
// The longest a match's battle lasts (six rounds with every line said, the player slow to
// choose): a battle not ended by then never will be (the client left it unshown, or went quiet).
constexpr double kFightSeconds = 300;

// The couple's road: per stage its opponents (the bracket's: the couple without an opponent at
// 8, then the sample's winners of the pairings it meets) and the battle of the match.
struct Match {
  std::int32_t stage;
  std::int32_t battle;
  const char* opponents;
  const char* reached;  // the title of the stage reached by winning it
};
constexpr Match kRoad[] = {
    {8, 1921, "沈青和苏晴", "四强"},
    {4, 1922, "韩松和叶灵", "决赛"},
    {2, 1923, "萧远和白芷", "冠军"},
};

const Match* MatchOf(std::int32_t stage) {
  for (const Match& m : kRoad)
    if (m.stage == stage) return &m;
  return nullptr;
}

// The title of a couple out at the stage (lost there).
const char* OutTitle(std::int32_t stage) {
  switch (stage) {
    case 8:
      return "八强";
    case 4:
      return "四强";
    default:
      return "决赛";
  }
}

struct CouplesState {
  bool applied = false;
  std::int64_t betLeader = 0;
  std::int32_t prepareSeconds = 0;  // 0: kPrepareSeconds
  bool roadRun = false;             // the couple's road of this tournament has ended
  static constexpr auto fields =
      engine::FieldList<&CouplesState::applied, &CouplesState::betLeader,
                        &CouplesState::prepareSeconds, &CouplesState::roadRun>{};
};

SpouseLeaderInfo Couple(std::int64_t leader, const std::string& leaderName, const char* wife,
                        int won = 0, int lost = 0) {
  SpouseLeaderInfo c;
  c.wintimes = won;
  c.losetimes = lost;
  c.leaderid = leader;
  c.roleid1 = leader;
  c.roleid2 = leader + 1;
  c.leadername = leaderName;
  c.rolename1 = leaderName;
  c.rolename2 = wife;
  return c;
}

class CouplesModule final : public FeatureModule {
 public:
  CouplesModule() : FeatureModule("CouplesModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(spousefight::msg::Register);
    core.Speaks(notice::msg::Register);
    state_ = core.Accounts().AddSection<CouplesState>("couples", [] { return CouplesState{}; });
    maps_.Install(core, "couplesReturn");
    // The venue has no way off by request: a stay there ends with its connection.
    maps_.ReturnAtLogin([](const GameRole&, std::int32_t map) { return map == kVenueMap; });
    const content::Log log = ContentLog();
    rewards_ = content::ReadTable<cfg::SpouseFightRewardCfg>(
        TablesDir() / "SpouseFightRewardCfg.json", "CouplesModule.Load", log);
    drops_ = content::ReadTable<cfg::DropMainCfg>(TablesDir() / "DropMainCfg.json",
                                                  "CouplesModule.Load", log);
    items_ =
        content::ReadTable<cfg::ItemCfg>(TablesDir() / "ItemCfg.json", "CouplesModule.Load", log);
    // The silver is named as the client's rewards and purse name it (their unit's text).
    const auto texts =
        content::ReadTable<cfg::Strings>(TablesDir() / "Strings.json", "CouplesModule.Load", log);
    if (auto text = texts.find(Utils::TTS_DROP_SILVER);
        text != texts.end() && !text->second.content.empty())
      silverWord_ = text->second.content;
    else
      core.Log("[CouplesModule.Load] Strings.json has no text " +
               std::to_string(Utils::TTS_DROP_SILVER) + " for silver; the reward says " +
               silverWord_);
    std::error_code error;
    const bool told = std::filesystem::exists(TablesDir() / "SpouseFightCfg.json", error);
    core.OnRoleLogin([this, told](GameConnection& c, const GameRole& role) {
      EndAtLogin(c, role);
      if (!told) return;
      TellStandingBet<SSpouseBetrole>(*core_, c, state_.Of(role).betLeader);
    });
    core.OnMapEntered([this](GameConnection& c, const GameRole&, std::int32_t map) {
      if (GameRole* role = core_->RoleOf(c)) Entered(c, *role, map);
    });
    core.OnTick([this](GameConnection& c, GameRole& role) { Tick(c, role); });
    core.OnBattleWon(
        [this](GameConnection& c, GameRole& role, std::int32_t battle,
               const std::map<std::int32_t, std::int32_t>&) { Fought(c, role, battle, true); });
    core.OnBattleLost([this](GameConnection& c, GameRole& role, std::int32_t battle) {
      Fought(c, role, battle, false);
    });
    core.OnBattleLeft(
        [this](GameConnection& c, GameRole& role, std::int32_t battle) { Left(c, role, battle); });
    Serve<CApplySpouse>("Apply", &CouplesModule::Apply);
    Serve<CCheckSpouseHasAppliedTeams>("Applied", &CouplesModule::Applied);
    Serve<CGoToSpouse>("Go", &CouplesModule::Go);
    core.On<CCheckSpouseRank>([this](GameConnection& c, const CCheckSpouseRank&) { Rank(c); });
    core.On<CCheckSpouseBattleRecord>(
        [this](GameConnection& c, const CCheckSpouseBattleRecord& m) { Bracket(c, m.fight); });
    core.On<CSpouseBet>([this](GameConnection& c, const CSpouseBet& m) { Bet(c, m); });
  }

 private:
  // The couple's road on the venue: the stage of its next (or running) match.
  struct Road {
    enum class Step { Waiting, Fighting, Leaving };
    std::int64_t connection = 0;
    std::int32_t stage = kStage;
    Step step = Step::Waiting;
    double at = 0;     // when the next step is taken (Fighting: when the battle is given up)
    double since = 0;  // when the battle was first tried (for the give-up)
    bool refused = false;
    // A battle has ended and the venue's next report is the client back from it: the time to the
    // next step runs from there (any other report of the venue changes nothing).
    bool back = false;
    std::string why;                    // the line said as the team leaves, before the prize
    std::string leaves = "离开了赛场";  // its end
    std::int32_t place = 0;             // the reward row of the place reached (0: none)
  };

  void Apply(GameConnection& c, GameRole& role, const CApplySpouse&) {
    SApplySpouse reply;
    CouplesState& s = state_.Of(role);
    reply.result = s.applied ? SApplySpouse::HasApplied : SApplySpouse::Success;
    s.applied = true;
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, reply);
    core_->Log(Head(c, "Apply") + "result " + std::to_string(reply.result));
  }

  void Applied(GameConnection& c, GameRole& role, const CCheckSpouseHasAppliedTeams&) {
    SCheckSpouseHasAppliedTeams reply;
    auto add = [&reply](std::int64_t leader, const std::string& name, std::int32_t combat) {
      SpouseApplyinfo a;
      a.teamleader = leader;
      a.teamleadername = name;
      a.teamcombat = combat;
      reply.listteaminfo.push_back(a);
    };
    if (state_.Of(role).applied)
      add(role.roleId, role.name, core_->RoleInfos().InfoOf(role).combat);
    add(91001, "萧远", 1820);
    add(91003, "顾长风", 1640);
    add(91005, "沈青", 1510);
    core_->Send(c, reply);
  }

  void Go(GameConnection& c, GameRole& role, const CGoToSpouse&) {
    SGoToSpouse reply;
    reply.result = SGoToSpouse::Success;
    reply.spousefight = kStage;
    // One road a tournament, for a couple that applied.
    const CouplesState& s = state_.Of(role);
    if (!s.applied || s.roadRun) {
      reply.result = s.applied ? SGoToSpouse::TimeIsOut : SGoToSpouse::NoTeam;
      core_->Send(c, reply);
      core_->Log(Head(c, "Go") +
                 (s.applied ? "the couple's road is run" : "the couple has not applied"));
      return;
    }
    std::string why;
    // The couple comes as one team, the role at its head (at the venue it can hand the lead on),
    // before the answer, which shows the team's voice chat; the team is the venue's and ends with
    // the couple's road.
    const bool teamed = core_->InTeam(role);
    if (core_->FormTeam(c, role, kSpouse, &why))
      core_->Log(Head(c, "Go") + "the couple is one team");
    else
      core_->Log(Head(c, "Go") + "no team formed: " + why);
    if (maps_.Enter(c, role, kVenueMap, reply, &why)) {
      core_->Log(Head(c, "Go") + "to the venue");
      return;
    }
    if (!teamed) DropSpouse(c, role);
    SGoToSpouse refused;
    refused.result = SGoToSpouse::TimeIsOut;
    refused.spousefight = kStage;
    core_->Send(c, refused);
    core_->Log(Head(c, "Go") + why);
  }

  // --- The venue's matches -------------------------------------------------------------------

  void Entered(GameConnection& c, GameRole& role, std::int32_t map) {
    auto it = roads_.find(role.roleId);
    const double now = core_->ClockSeconds();
    if (map != kVenueMap) {
      if (it != roads_.end()) End(c, role, it, "the role is off the venue");
      return;
    }
    if (it == roads_.end()) {
      const std::int32_t prepare = state_.Of(role).prepareSeconds;
      Road road;
      road.connection = c.id;
      road.at = now + (prepare > 0 ? prepare : kPrepareSeconds);
      road.since = road.at;
      roads_[role.roleId] = road;
      results_.erase(role.roleId);
      Note(c, "Venue", "the stage of 8 begins in " + Seconds(road.at - now));
      return;
    }
    // The venue back after a battle: time for what the battle's end said. Another report of the
    // venue (a map loaded again) puts nothing off.
    Road& road = it->second;
    if (!road.back) return;
    road.back = false;
    if (road.step == Road::Step::Waiting) {
      road.at = now + kBetweenSeconds;
      road.since = road.at;
    } else if (road.step == Road::Step::Leaving) {
      road.at = now + kLeaveSeconds;
    }
  }

  void Tick(GameConnection& c, GameRole& role) {
    auto it = roads_.find(role.roleId);
    if (it == roads_.end() || it->second.connection != c.id) return;
    Road& road = it->second;
    const double now = core_->ClockSeconds();
    if (now < road.at) return;
    if (road.step == Road::Step::Fighting) {
      Note(c, "Venue",
           "the battle of the stage of " + std::to_string(road.stage) + " has not ended in " +
               Seconds(kFightSeconds));
      road.why = "夫妻争霸赛：比赛没有按时结束";
      road.leaves = "你们离开了赛场";
      Leave(c, role, it);
      return;
    }
    if (road.step == Road::Step::Leaving) {
      Leave(c, role, it);
      return;
    }
    const Match* match = MatchOf(road.stage);
    std::string why;
    if (match != nullptr && core_->StartBattle(c, role, match->battle, &why)) {
      road.step = Road::Step::Fighting;
      road.at = now + kFightSeconds;
      Note(c, "Venue",
           "the match of the stage of " + std::to_string(road.stage) + " against " +
               match->opponents + ": battle " + std::to_string(match->battle));
      return;
    }
    if (match == nullptr) why = "no match at the stage of " + std::to_string(road.stage);
    if (!road.refused) Note(c, "Venue", "the battle waits: " + why);
    road.refused = true;
    if (match != nullptr && now - road.since < kGiveUpSeconds) {
      road.at = now + kRetrySeconds;
      return;
    }
    Note(c, "Venue", "the match is given up: " + why);
    road.why = "夫妻争霸赛：比赛无法进行";
    road.leaves = "你们离开了赛场";
    Leave(c, role, it);
  }

  // The client left the match's battle before its end (it could not show it): the match will not
  // be fought, so the road ends now with the move back, as a battle that never ends does later.
  void Left(GameConnection& c, GameRole& role, std::int32_t battle) {
    auto it = roads_.find(role.roleId);
    if (it == roads_.end() || it->second.step != Road::Step::Fighting ||
        it->second.connection != c.id)
      return;
    const Match* match = MatchOf(it->second.stage);
    if (match == nullptr || match->battle != battle) return;
    Note(c, "Venue",
         "the battle of the stage of " + std::to_string(it->second.stage) +
             " was left before its end");
    it->second.why = "夫妻争霸赛：比赛没有进行完";
    it->second.leaves = "你们离开了赛场";
    Leave(c, role, it);
  }

  void Fought(GameConnection& c, GameRole& role, std::int32_t battle, bool won) {
    auto it = roads_.find(role.roleId);
    if (it == roads_.end() || it->second.step != Road::Step::Fighting) return;
    Road& road = it->second;
    const Match* match = MatchOf(road.stage);
    if (match == nullptr || match->battle != battle) return;
    results_[role.roleId][road.stage] = won;
    road.back = true;
    const double now = core_->ClockSeconds();
    Note(c, "Venue",
         std::string("the stage of ") + std::to_string(road.stage) + (won ? " won" : " lost"));
    const Match* next = won ? MatchOf(road.stage / 2) : nullptr;
    if (next != nullptr) {
      notice::msg::SNoticeTTS line;
      line.content = std::string("夫妻争霸赛：你们战胜了") + match->opponents + "，进入" +
                     match->reached + "，下一场对阵" + next->opponents;
      core_->Send(c, line);
      road.stage = next->stage;
      road.step = Road::Step::Waiting;
      road.refused = false;
      road.at = now + kBetweenSeconds;
      road.since = road.at;
      return;
    }
    road.step = Road::Step::Leaving;
    road.at = now + kBetweenSeconds;
    if (won) {
      road.place = 1;
      road.why = "夫妻争霸赛结束：你们夺得冠军";
    } else if (road.stage == 2) {
      road.place = 2;
      road.why = std::string("夫妻争霸赛结束：你们在决赛败给了") + match->opponents + "，获得亚军";
    } else {
      road.why = std::string("夫妻争霸赛：你们败给了") + match->opponents + "，止步" +
                 OutTitle(road.stage);
    }
  }

  // The road is over, and so is the tournament for the couple: the place's reward, the team back
  // where it came from, the line that says why and what was given, the companion out of the
  // team. What is paid, the road's end and the move are one write: no file holds the reward
  // paid in part, or paid with the role still on the venue.
  void Leave(GameConnection& c, GameRole& role, std::map<std::int64_t, Road>::iterator it) {
    const Road road = it->second;
    roads_.erase(it);
    GameCore::OneWrite write(*core_);
    state_.Of(role).roadRun = true;
    core_->Changed(GameCore::Write::Now);
    const std::string prize = Reward(c, role, road.place);
    std::string why;
    if (!maps_.Leave(c, role, kVenueMap, &why)) Note(c, "Venue", "not taken back: " + why);
    notice::msg::SNoticeTTS line;
    line.content = road.why + (prize.empty() ? "" : "，获得" + prize) + "，" + road.leaves;
    core_->Send(c, line);
    DropSpouse(c, role);
    Note(c, "Venue", "the road ends: " + line.content);
  }

  // A road that ends without its end (the venue left, a new login): the companion goes.
  void End(GameConnection& c, const GameRole& role, std::map<std::int64_t, Road>::iterator it,
           const std::string& why) {
    roads_.erase(it);
    DropSpouse(c, role);
    Note(c, "Venue", "the road ends: " + why);
  }

  void EndAtLogin(GameConnection& c, const GameRole& role) {
    auto it = roads_.find(role.roleId);
    if (it != roads_.end()) End(c, role, it, "a new login");
  }

  void DropSpouse(GameConnection& c, const GameRole& role) {
    std::string why;
    if (!core_->DropCompanions(c, role, {kSpouse}, &why))
      Note(c, "Venue", "no companion dropped: " + why);
  }

  // Pays the place's reward (none below place 1); what was given, as the client's rewards say
  // it ("五十银子、一颗经验丹"), empty when nothing was.
  std::string Reward(GameConnection& c, GameRole& role, std::int32_t place) {
    if (place < 1) return {};
    const std::string head = Head(c, "Reward");
    auto row = rewards_.find(place);
    if (row == rewards_.end()) {
      core_->Log(head + "no reward row for place " + std::to_string(place));
      return {};
    }
    auto drop = drops_.find(row->second.rewardid);
    if (drop == drops_.end()) {
      core_->Log(head + "drop " + std::to_string(row->second.rewardid) +
                 " is not in DropMainCfg.json; nothing is given");
      return {};
    }
    std::vector<std::string> given;
    std::string why;
    if (const std::int64_t silver = drop->second.silver; silver > 0) {
      if (core_->GiveMoney(c, role, cfg::Currency::Silver, silver, &why))
        given.push_back(Utils::GetNumberTTSText(silver) + silverWord_);
      else
        core_->Log(head + "silver x " + std::to_string(silver) + " is not given: " + why);
    }
    std::map<std::int32_t, std::int32_t> items;
    for (const cfg::OneDrop& d : drop->second.listFixedDrop)
      if (d.dropType == 0 && d.num > 0) items[d.id] += d.num;
    if (!items.empty() && !core_->GiveItems(c, role, items, &why)) {
      core_->Log(head + "items not given: " + why);
      items.clear();
    }
    for (const auto& [id, num] : items) given.push_back(ItemSaid(id, num));
    core_->Log(head + "place " + std::to_string(place) + ": drop " +
               std::to_string(row->second.rewardid));
    std::string said;
    for (const std::string& g : given) said += (said.empty() ? "" : "、") + g;
    return said;
  }

  // Items as a reward names them: the count in words, the item's unit and its name ("一颗经验
  // 丹"); an item the table does not name is a count of things.
  std::string ItemSaid(std::int32_t id, std::int32_t num) const {
    const std::string count = Utils::GetNumberTTSText(num);
    auto row = items_.find(id);
    if (row == items_.end() || row->second.name.empty()) return count + "件物品";
    return count + (row->second.unit.empty() ? "个" : row->second.unit) + row->second.name;
  }

  static std::string Seconds(double s) {
    return std::to_string(static_cast<long long>(s + 0.5)) + " s";
  }

  // --- The lists -----------------------------------------------------------------------------

  void Rank(GameConnection& c) {
    SCheckSpouseRank reply;
    const char* couples[][2] = {
        {"萧远", "白芷"}, {"顾长风", "林婉"}, {"沈青", "苏晴"}, {"韩松", "叶灵"}};
    int place = 1;
    for (const auto& couple : couples) {
      SpouseRank r;
      r.rank = place++;
      r.rolename1 = couple[0];
      r.rolename2 = couple[1];
      reply.listrank.push_back(r);
    }
    core_->Send(c, reply);
  }

  // The stage's bracket with the bets placed; an applied couple meets the couple that had no
  // opponent, with the venue's result once it was fought.
  SCheckSpouseBattleRecord Stage8(const GameRole& role) const {
    SCheckSpouseBattleRecord r;
    r.checkcounterresult = SCheckSpouseBattleRecord::Success;
    r.counterlist1 = {Couple(91001, "萧远", "白芷", 2, 1), Couple(91011, "陆川", "秦雪")};
    r.counterlist2 = {Couple(91003, "顾长风", "林婉"), Couple(91013, "程远", "宋萍")};
    r.counterlist3 = {Couple(91005, "沈青", "苏晴", 2)};
    if (state_.Of(role).applied) {
      int won = 0, lost = 0;
      if (auto fought = results_.find(role.roleId); fought != results_.end())
        if (auto stage = fought->second.find(kStage); stage != fought->second.end())
          (stage->second ? won : lost) = 2;
      SpouseLeaderInfo couple = Couple(role.roleId, role.name, kSpouseName, won, lost);
      couple.roleid2 = kSpouse;
      r.counterlist3 = {couple, Couple(91005, "沈青", "苏晴")};
    }
    r.counterlist4 = {Couple(91007, "韩松", "叶灵"), Couple(91017, "周正", "许兰")};
    r.betleaderid2sets82[91003].spousebetrole = {92001, 92002};
    r.betleaderid2sets82[91013].spousebetrole = {92003};
    r.betleaderid2sets84[91007].spousebetrole = {};
    r.betleaderid2sets84[91017].spousebetrole = {92004};
    MarkBettor(r, kStage, state_.Of(role).betLeader, role.roleId, &SpouseBetroles::spousebetrole);
    return r;
  }

  void Bracket(GameConnection& c, std::int32_t fight) {
    GameRole* role = Role(c, "Bracket");
    if (role == nullptr) return;
    if (fight != kStage) {
      core_->Send(c, SCheckSpouseBattleRecord{});
      return;
    }
    core_->Send(c, Stage8(*role));
  }

  void Bet(GameConnection& c, const CSpouseBet& m) {
    GameRole* role = Role(c, "Bet");
    if (role == nullptr) return;
    const bool open = m.fight == kStage && OpenForBets(Stage8(*role), kStage, m.betleaderid);
    AnswerBet<SSpouseBet, SSpouseBetrole>(*core_, c, *role, m, open, kStake,
                                          state_.Of(*role).betLeader, Head(c, "Bet"));
  }

  RoleSection<CouplesState> state_;
  FeatureMaps maps_;
  std::map<std::int32_t, cfg::SpouseFightRewardCfg> rewards_;
  std::map<std::int32_t, cfg::DropMainCfg> drops_;
  std::map<std::int32_t, cfg::ItemCfg> items_;
  std::string silverWord_ = "银子";
  std::map<std::int64_t, Road> roads_;                            // role id -> its road
  std::map<std::int64_t, std::map<std::int32_t, bool>> results_;  // role id -> stage -> won
};

}  // namespace

std::unique_ptr<GameModule> MakeCouplesModule() {
  return std::make_unique<CouplesModule>();
}

}  // namespace tools
