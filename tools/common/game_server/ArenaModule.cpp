// ArenaModule: the bloody arena (bloody.msg) and the ladder (ladder.msg) of the sample world.
// The arena (function 36) is open; its map is the arena settings row's (cfg.Consts
// BLOODY_CFG_ID in tables/BloodyCfg.json):
//   at the role's login  (in a world with the arena's settings row) SBloody (open, points,
//                        streak, the stored records oldest first, the challenges left),
//                        SBloodyInfo (today's and this week's battles and wins, the tier),
//                        SBloodyLeftRewardTimes
//   CEnterBloody         SEnterBloody Success, then the arena map at its birth point
//                        (SEnterMap); refused with the function closed or where the map cannot
//                        be entered (logged, the answer sent all the same)
//   CLeaveBloody         SLeaveBloody, then back to where the role stood; at the role's next
//                        login a role left on the arena map is back there likewise
//                        (FeatureMaps::ReturnAtLogin)
//   CBloodyAutoMatch     SBloodyAutoMatch Success, SBloodyMatchSucceed and the battle against
//                        the sample opponent 石敢当 (kArenaBattle, an arena battle of type 9);
//                        NotOpen with the function closed
//   CCancelBloodyAutoMatch  SCancelBloodyAutoMatch Success (a match is found at once)
//   the arena battle won SBloodyPointChanged (+20), SBloodyWinStreakChanged,
//                        SBloodyRankExpChanged (+10 experience, the tier kept), SBloodyInfo,
//                        SBloodyLeftRewardTimes (one less) and SAddBloodyRecord (won against
//                        石敢当); the role keeps at most kRecords records
//   CMyBloodyRank        SMyBloodyRank: group 1, place 12
//   CCheckBloodyMyRank, CCheckBloodyMyWinRate  season 1, the stored tier and experience; the
//                        win rates of the stored battles (thousandths)
//   CCheckBloodyXianshiTask  three tasks: one battle today (1), one win today (2), reach tier
//                        15 (3), reached as the stored counts say, taken once asked for
//   CGetBloodyReward     Success for a reached task not taken yet, Defeate otherwise
//   CCheckBloodyFactionPointRank  twelve sample factions by points
//   CCheckBloodyOtherRank  the opponent's tier 15 with 52.34 % and 48 %
// The ladder (function 16):
//   at the role's login  SLadderTimesChange: the challenges left, which the activity calendar
//                        reads (in a world with the calendar, tables/ActivityCfg.json)
//   CLadderMy            SLadderMy: the stored rank (120 at first), challenges left (5) and
//                        records, newest first
//   CSearchOpponents     SSearchOpponents Success: five opponents above the role, players and
//                        computer opponents (cfg.LadderAi 1 and 2)
//   CBeginLadderBattle   SBeginLadderBattle Success for an offered rank with challenges left,
//                        then SLadderTimesChange and the battle (kLadderBattle, type 1); NoTimes
//                        without challenges, OpponentInBattle for a rank not offered
//   the ladder battle won  the ranks change places, a record, SEndLadderBattle(true)
//   CLadderRewardList    SLadderRewardList: one reward per row of tables/LadderReward.json
//   CLadderRank          SLadderRank: the opponents' page
// Its section of the stored role: "arena" (points, streak, battles, wins, tier, experience,
// records, tasks taken, ladder rank, challenges, ladder records).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/PvpTables.h"
#include "engine/Fields.h"
#include "net/BloodyMsg.h"
#include "net/LadderMsg.h"

namespace tools {

namespace {

using namespace bloody::msg;
using namespace ladder::msg;

constexpr std::int32_t kArenaFunction = 36;
constexpr std::int32_t kLadderFunction = 16;
constexpr std::int32_t kArenaBattle = 1501;
constexpr std::int32_t kLadderBattle = 1502;
constexpr std::size_t kRecords = 10;
constexpr std::int32_t kStartTier = 14;
constexpr std::int32_t kNextTier = 15;
constexpr std::int32_t kTierExp = 100;
constexpr std::int32_t kStartRank = 120;
constexpr std::int32_t kLadderTimes = 5;
constexpr std::int32_t kRewardTimes = 5;
constexpr std::int64_t kOpponentId = 93001;

struct ArenaLadderRecord {
  std::int64_t id = 0;
  bool isPlayer = false;
  bool isWin = false;
  std::int32_t otherRank = 0;
  std::int32_t myRank = 0;
  std::string name;
  static constexpr auto fields =
      engine::FieldList<&ArenaLadderRecord::id, &ArenaLadderRecord::isPlayer,
                        &ArenaLadderRecord::isWin, &ArenaLadderRecord::otherRank,
                        &ArenaLadderRecord::myRank, &ArenaLadderRecord::name>{};
};

struct ArenaState {
  std::int32_t point = 100;
  std::int32_t streak = 0;
  std::int32_t battles = 0;
  std::int32_t wins = 0;
  std::int32_t tier = kStartTier;
  std::int32_t exp = 0;
  std::int32_t rewardTimes = kRewardTimes;
  std::vector<std::int32_t> records;  // 1 won, 0 lost against the sample opponent, oldest first
  std::vector<std::int32_t> tasksTaken;
  std::int32_t ladderRank = kStartRank;
  std::int32_t ladderTimes = kLadderTimes;
  std::int32_t challenged = 0;                   // the rank of the running ladder battle's opponent
  std::vector<ArenaLadderRecord> ladderRecords;  // newest first
  static constexpr auto fields =
      engine::FieldList<&ArenaState::point, &ArenaState::streak, &ArenaState::battles,
                        &ArenaState::wins, &ArenaState::tier, &ArenaState::exp,
                        &ArenaState::rewardTimes, &ArenaState::records, &ArenaState::tasksTaken,
                        &ArenaState::ladderRank, &ArenaState::ladderTimes, &ArenaState::challenged,
                        &ArenaState::ladderRecords>{};
};

BloodyRecordInfo Opponent(bool won) {
  BloodyRecordInfo r;
  r.oppRoleInfo.roleId = kOpponentId;
  r.oppRoleInfo.roleName = "石敢当";
  r.oppRoleInfo.roleNamePinYin = "shi2 gan3 dang1";
  r.oppRoleInfo.level = 12;
  r.oppRoleInfo.currank = kNextTier;
  r.won = won;
  return r;
}

// The offered opponents above a rank: players and computer opponents (cfg.LadderAi 1 and 2).
std::vector<LadderPlayerInfoTo> OpponentsAbove(std::int32_t rank) {
  struct Seed {
    std::int64_t id;
    bool player;
    const char* name;
    const char* pinyin;
  };
  const Seed seeds[] = {{93101, true, "柳青", "liu3 qing1"},
                        {1, false, "", ""},
                        {93102, true, "燕南", "yan4 nan2"},
                        {2, false, "", ""},
                        {93103, true, "方平", "fang1 ping2"}};
  std::vector<LadderPlayerInfoTo> out;
  std::int32_t step = 1;
  for (const Seed& s : seeds) {
    LadderPlayerInfoTo e;
    e.id = s.id;
    e.isPlayer = s.player;
    e.rank = std::max(rank - step++ * 3, 1);
    if (s.player) {
      e.roleInfo.roleId = s.id;
      e.roleInfo.roleName = s.name;
      e.roleInfo.roleNamePinYin = s.pinyin;
      e.roleInfo.level = 10 + step;
      e.roleInfo.combat = 150 + 10 * step;
    }
    e.totalCombat = 150 + 10 * step;
    out.push_back(e);
  }
  return out;
}

class ArenaModule final : public FeatureModule {
 public:
  ArenaModule() : FeatureModule("ArenaModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(bloody::msg::Register);
    core.Speaks(ladder::msg::Register);
    state_ = core.Accounts().AddSection<ArenaState>("arena", [] { return ArenaState{}; });
    maps_.Install(core, "arenaReturn");
    ReadContent();
    // The arena is stood in while its panel is open, which a new login does not open again.
    maps_.ReturnAtLogin(
        [this](const GameRole&, std::int32_t map) { return arenaMap_ != 0 && map == arenaMap_; });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnBattleWon([this](GameConnection& c, GameRole& role, std::int32_t battle,
                            const std::map<std::int32_t, std::int32_t>&) {
      if (battle == kArenaBattle) ArenaWon(c, role);
      if (battle == kLadderBattle) LadderWon(c, role);
    });
    Serve<CEnterBloody>("Enter", &ArenaModule::Enter);
    Serve<CLeaveBloody>("Leave", &ArenaModule::Leave);
    core.On<CInBloody>([this](GameConnection& c, const CInBloody&) {
      core_->Log(Head(c, "InBloody") + "the panel is open");
    });
    core.On<COutBloody>([this](GameConnection& c, const COutBloody&) {
      core_->Log(Head(c, "OutBloody") + "the panel is closed");
    });
    Serve<CBloodyAutoMatch>("Match", &ArenaModule::Match);
    core.On<CCancelBloodyAutoMatch>([this](GameConnection& c, const CCancelBloodyAutoMatch&) {
      core_->Send(c, SCancelBloodyAutoMatch{});
    });
    core.On<CMyBloodyRank>([this](GameConnection& c, const CMyBloodyRank&) {
      SMyBloodyRank r;
      r.bigrank = 1;
      r.rank = 12;
      core_->Send(c, r);
    });
    core.On<CBloodyRank>([this](GameConnection& c, const CBloodyRank&) {
      SBloodyRank r;
      r.listBloodyRankRoleInfo = {Opponent(true).oppRoleInfo};
      core_->Send(c, r);
    });
    Serve<CCheckBloodyMyRank>("MyRank", &ArenaModule::MyRank);
    Serve<CCheckBloodyMyWinRate>("MyWinRate", &ArenaModule::MyWinRate);
    Serve<CCheckBloodyXianshiTask>("Tasks", &ArenaModule::Tasks);
    Serve<CGetBloodyReward>("Take", &ArenaModule::Take);
    core.On<CCheckBloodyFactionPointRank>(
        [this](GameConnection& c, const CCheckBloodyFactionPointRank&) { Factions(c); });
    core.On<CCheckBloodyOtherRank>([this](GameConnection& c, const CCheckBloodyOtherRank&) {
      SCheckBloodyOtherRank r;
      r.currank = kNextTier;
      r.allwinrate = 5234;
      r.seasonwinrate = 4800;
      core_->Send(c, r);
    });
    core.On<CBloodyChat>([this](GameConnection& c, const CBloodyChat&) {
      core_->Log(Head(c, "Chat") + "a clip for the sample opponent, who does not listen");
    });
    core.On<CBloodyRewardTipsFinished>([](GameConnection&, const CBloodyRewardTipsFinished&) {});
    Serve<CLadderMy>("LadderMy", &ArenaModule::LadderMy);
    Serve<CSearchOpponents>("Search", &ArenaModule::Search);
    Serve<CBeginLadderBattle>(
        "Challenge", [this](GameConnection& c, GameRole& role, const CBeginLadderBattle& m) {
          Challenge(c, role, m.ladderRank);
        });
    core.On<CLadderRewardList>([this](GameConnection& c, const CLadderRewardList&) { Rewards(c); });
    Serve<CLadderRank>("LadderRank", [this](GameConnection& c, GameRole& role, const CLadderRank&) {
      SLadderRank r;
      r.infos = OpponentsAbove(state_.Of(role).ladderRank);
      core_->Send(c, r);
    });
  }

 private:
  void ReadContent() {
    const std::filesystem::path dir = TablesDir();
    const content::Log log = ContentLog();
    const std::int32_t settings =
        content::ReadIntConst(dir / "Consts.json", "BLOODY_CFG_ID", "ArenaModule.Load", log);
    const auto rows =
        content::ReadTable<cfg::BloodyCfg>(dir / "BloodyCfg.json", "ArenaModule.Load", log);
    if (auto it = rows.find(settings); it != rows.end()) arenaMap_ = it->second.mapCfgId;
    std::error_code error;
    calendar_ = std::filesystem::exists(dir / "ActivityCfg.json", error);
    rewardBands_ =
        content::ReadTable<cfg::LadderReward>(dir / "LadderReward.json", "ArenaModule.Load", log)
            .size();
  }

  SBloodyInfo Info(const ArenaState& s) const {
    SBloodyInfo info;
    info.daybattle = s.battles;
    info.daywin = s.wins;
    info.weekbattle = s.battles;
    info.weekwin = s.wins;
    info.currank = s.tier;
    return info;
  }

  void Login(GameConnection& c, const GameRole& role) {
    const ArenaState& s = state_.Of(role);
    // The calendar tells the ladder's challenges left before its panel asks for them.
    if (calendar_) {
      SLadderTimesChange times;
      times.times = s.ladderTimes;
      core_->Send(c, times);
    }
    if (arenaMap_ == 0) return;  // a world without the arena
    SBloody full;
    full.isOpen = true;
    full.point = s.point;
    full.winStreak = s.streak;
    for (std::int32_t won : s.records) full.listRecord.push_back(Opponent(won != 0));
    full.leftChallengeTimes = kRewardTimes;
    core_->Send(c, full);
    core_->Send(c, Info(s));
    SBloodyLeftRewardTimes left;
    left.leftRewardTimes = s.rewardTimes;
    core_->Send(c, left);
  }

  void Enter(GameConnection& c, GameRole& role, const CEnterBloody&) {
    std::string why;
    SEnterBloody answer;
    if (!maps_.FunctionOpen(role, kArenaFunction)) {
      why = "function 36 is not open to the role";
      core_->Send(c, answer);
    } else if (maps_.Enter(c, role, arenaMap_, answer, &why)) {
      core_->Log(Head(c, "Enter") + "to the arena map " + std::to_string(arenaMap_));
      return;
    } else {
      core_->Send(c, answer);
    }
    core_->Log(Head(c, "Enter") + "refused: " + why);
  }

  void Leave(GameConnection& c, GameRole& role, const CLeaveBloody&) {
    std::string why;
    if (maps_.Leave(c, role, arenaMap_, SLeaveBloody{}, &why))
      core_->Log(Head(c, "Leave") + "back from the arena");
    else
      core_->Log(Head(c, "Leave") + "refused: " + why);
  }

  void Match(GameConnection& c, GameRole& role, const CBloodyAutoMatch&) {
    SBloodyAutoMatch answer;
    if (!maps_.FunctionOpen(role, kArenaFunction)) {
      answer.result = SBloodyAutoMatch::NotOpen;
      core_->Send(c, answer);
      core_->Log(Head(c, "Match") + "refused: the arena is closed to the role");
      return;
    }
    core_->Send(c, answer);
    core_->Send(c, SBloodyMatchSucceed{});
    std::string why;
    if (!core_->StartBattle(c, role, kArenaBattle, &why)) {
      core_->Log(Head(c, "Match") + "no battle: " + why);
      return;
    }
    core_->Log(Head(c, "Match") + "against the sample opponent");
  }

  void ArenaWon(GameConnection& c, GameRole& role) {
    ArenaState& s = state_.Of(role);
    s.point += 20;
    ++s.streak;
    ++s.battles;
    ++s.wins;
    s.exp = std::min(s.exp + 10, kTierExp);
    s.rewardTimes = std::max(s.rewardTimes - 1, 0);
    s.records.push_back(1);
    if (s.records.size() > kRecords)
      s.records.erase(s.records.begin(), s.records.end() - static_cast<std::ptrdiff_t>(kRecords));
    core_->Changed(GameCore::Write::Now);
    SBloodyPointChanged point;
    point.point = s.point;
    core_->Send(c, point);
    SBloodyWinStreakChanged streak;
    streak.winStreak = s.streak;
    core_->Send(c, streak);
    SBloodyRankExpChanged exp;
    exp.diffrankexp = 10;
    core_->Send(c, exp);
    core_->Send(c, Info(s));
    SBloodyLeftRewardTimes left;
    left.leftRewardTimes = s.rewardTimes;
    core_->Send(c, left);
    SAddBloodyRecord record;
    record.bloodyRecordInfo = Opponent(true);
    core_->Send(c, record);
    core_->Log(Head(c, "ArenaWon") + "points " + std::to_string(s.point));
  }

  void MyRank(GameConnection& c, GameRole& role, const CCheckBloodyMyRank&) {
    const ArenaState& s = state_.Of(role);
    SCheckBloodyMyRank r;
    r.numseason = 1;
    r.currank = s.tier;
    r.rankexp = s.exp;
    r.needrankexp = kTierExp - s.exp;
    r.nextrank = kNextTier;
    core_->Send(c, r);
  }

  void MyWinRate(GameConnection& c, GameRole& role, const CCheckBloodyMyWinRate&) {
    const ArenaState& s = state_.Of(role);
    SCheckBloodyMyWinRate r;
    r.seasonwinrate = s.battles > 0 ? s.wins * 1000 / s.battles : 0;
    r.allwinrate = r.seasonwinrate;
    core_->Send(c, r);
  }

  bool Reached(const ArenaState& s, std::int32_t task) const {
    switch (task) {
      case 1:
        return s.battles >= 1;
      case 2:
        return s.wins >= 1;
      default:
        return s.tier >= kNextTier;
    }
  }

  void Tasks(GameConnection& c, GameRole& role, const CCheckBloodyXianshiTask&) {
    const ArenaState& s = state_.Of(role);
    SCheckBloodyXianshiTask r;
    const std::int32_t types[] = {BloodyTaskType::DayBattle, BloodyTaskType::DayWin,
                                  BloodyTaskType::SeasonDuanwei};
    for (std::int32_t id = 1; id <= 3; ++id) {
      XianshiTaskInfo t;
      t.id = id;
      t.tasktype = types[id - 1];
      t.isachieve = Reached(s, id);
      t.isget = std::find(s.tasksTaken.begin(), s.tasksTaken.end(), id) != s.tasksTaken.end();
      r.XianshiTaskList.push_back(t);
    }
    core_->Send(c, r);
  }

  void Take(GameConnection& c, GameRole& role, const CGetBloodyReward& m) {
    ArenaState& s = state_.Of(role);
    SGetBloodyReward r;
    const bool taken =
        std::find(s.tasksTaken.begin(), s.tasksTaken.end(), m.id) != s.tasksTaken.end();
    if (m.id < 1 || m.id > 3 || taken || !Reached(s, m.id)) {
      r.result = SGetBloodyReward::Defeate;
    } else {
      s.tasksTaken.push_back(m.id);
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, r);
    core_->Log(Head(c, "Take") + "task " + std::to_string(m.id) + ": result " +
               std::to_string(r.result));
  }

  void Factions(GameConnection& c) {
    const char* names[][2] = {
        {"青龙帮", "qing1 long2 bang1"}, {"白虎堂", "bai2 hu3 tang2"},
        {"朱雀门", "zhu1 que4 men2"},    {"玄武会", "xuan2 wu3 hui4"},
        {"天机阁", "tian1 ji1 ge2"},     {"逍遥派", "xiao1 yao2 pai4"},
        {"铁血盟", "tie3 xue4 meng2"},   {"飞鹰堡", "fei1 ying1 bao3"},
        {"落霞庄", "luo4 xia2 zhuang1"}, {"听雨楼", "ting1 yu3 lou2"},
        {"断刀门", "duan4 dao1 men2"},   {"明月山庄", "ming2 yue4 shan1 zhuang1"}};
    SCheckBloodyFactionPointRank r;
    std::int32_t id = 1, points = 1200;
    for (const auto& n : names) {
      r.FactionPointRank.push_back({id++, n[0], n[1], points});
      points -= 80;
    }
    core_->Send(c, r);
  }

  void LadderMy(GameConnection& c, GameRole& role, const CLadderMy&) {
    const ArenaState& s = state_.Of(role);
    SLadderMy r;
    r.rank = s.ladderRank;
    r.times = s.ladderTimes;
    for (const ArenaLadderRecord& rec : s.ladderRecords) {
      LadderRecord out;
      out.id = rec.id;
      out.isPlayer = rec.isPlayer;
      out.isWin = rec.isWin;
      out.otherRank = rec.otherRank;
      out.myRank = rec.myRank;
      out.isActive = true;
      out.name = rec.name;
      r.records.push_back(out);
    }
    core_->Send(c, r);
  }

  void Search(GameConnection& c, GameRole& role, const CSearchOpponents&) {
    SSearchOpponents r;
    r.opponents = OpponentsAbove(state_.Of(role).ladderRank);
    core_->Send(c, r);
  }

  void Challenge(GameConnection& c, GameRole& role, std::int32_t rank) {
    ArenaState& s = state_.Of(role);
    SBeginLadderBattle r;
    const auto offered = OpponentsAbove(s.ladderRank);
    const bool known = std::any_of(offered.begin(), offered.end(),
                                   [rank](const LadderPlayerInfoTo& o) { return o.rank == rank; });
    std::string why;
    if (!maps_.FunctionOpen(role, kLadderFunction)) {
      r.result = LadderResult::LowLevel;
    } else if (s.ladderTimes < 1) {
      r.result = LadderResult::NoTimes;
    } else if (!known) {
      r.result = LadderResult::OpponentInBattle;
    }
    core_->Send(c, r);
    core_->Log(Head(c, "Challenge") + "rank " + std::to_string(rank) + ": result " +
               std::to_string(r.result));
    if (r.result != LadderResult::Success) return;
    --s.ladderTimes;
    s.challenged = rank;
    core_->Changed(GameCore::Write::Now);
    SLadderTimesChange times;
    times.times = s.ladderTimes;
    core_->Send(c, times);
    if (!core_->StartBattle(c, role, kLadderBattle, &why))
      core_->Log(Head(c, "Challenge") + "no battle: " + why);
  }

  void LadderWon(GameConnection& c, GameRole& role) {
    ArenaState& s = state_.Of(role);
    const auto offered = OpponentsAbove(s.ladderRank);
    auto it = std::find_if(offered.begin(), offered.end(),
                           [&s](const LadderPlayerInfoTo& o) { return o.rank == s.challenged; });
    if (it == offered.end()) return;
    ArenaLadderRecord rec;
    rec.id = it->id;
    rec.isPlayer = it->isPlayer;
    rec.isWin = true;
    rec.otherRank = it->rank;
    rec.myRank = s.ladderRank;
    rec.name = it->roleInfo.roleName;
    s.ladderRecords.insert(s.ladderRecords.begin(), rec);
    if (s.ladderRecords.size() > kRecords) s.ladderRecords.resize(kRecords);
    s.ladderRank = std::min(s.ladderRank, it->rank);
    s.challenged = 0;
    core_->Changed(GameCore::Write::Now);
    SEndLadderBattle end;
    end.iswin = true;
    core_->Send(c, end);
    core_->Log(Head(c, "LadderWon") + "rank " + std::to_string(s.ladderRank));
  }

  void Rewards(GameConnection& c) {
    SLadderRewardList r;
    for (std::size_t i = 0; i < rewardBands_; ++i) {
      drop::msg::DropInfo d;
      d.silver = static_cast<std::int32_t>(1000 - 50 * std::min<std::size_t>(i, 19));
      d.glory = static_cast<std::int32_t>(100 - 5 * std::min<std::size_t>(i, 19));
      r.dropList.push_back(d);
    }
    core_->Send(c, r);
  }

  RoleSection<ArenaState> state_;
  FeatureMaps maps_;
  std::int32_t arenaMap_ = 0;
  std::size_t rewardBands_ = 0;
  bool calendar_ = false;  // the world has the activity calendar
};

}  // namespace

std::unique_ptr<GameModule> MakeArenaModule() {
  return std::make_unique<ArenaModule>();
}

}  // namespace tools
