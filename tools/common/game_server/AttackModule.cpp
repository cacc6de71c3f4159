// AttackModule: the siege battleground of the sample world (attack.msg). A match is the role's
// own room: the role and the sample role 楚云 are camp A (red), the sample role 秦烈 is camp B
// (blue). The settings are the first row of tables/AttackContestCfg.json (the ticket item, the
// three battleground maps, the camp spots, the wait, the base's full durability, the time a
// surrender waits for, the two time notices); the items points buy are tables/
// PointExchangeCfg.json. Without the settings row the battleground is closed and nothing is told.
//   at the role's login  SAttackIsOpen (open); a role whose match still runs is told its state
//                        (SReAttackinfo) once its map has loaded again
//   CMatching            SMatching Success for the role's first match (it is free), NeedItem
//                        for any later one; the match is found kFindSeconds later
//   CRealMatching        one ticket (the row's itemId) taken through the bags' keeper:
//                        SRealMatching Success, found like a free one; LowItem without one
//   CCancelMatching      SCancelMatching; a match not found yet is forgotten
//   match found          the role taken to camp A's map (Amapid) at its birth point
//                        (SEnterMap); once that map has loaded: SAttackinfo (camp A, points 0,
//                        the base at kStartDurability of the row's durability, full health, one
//                        challenge token) and SAttackSpots (the treasures not picked up yet),
//                        which every later map loaded during the match tells again
//   CCheckDurability     SCheckDurability: the own base's and the enemy's
//   CCheckCamp           SCheckCamp: the role and 楚云, then 秦烈
//   CCheckContributionPoint  SCheckContributionPoint: the own camp's contributions and points
//   CAttackPickUpSpot    a treasure still there: SAttackRemoveSpot, SPointChange and
//                        SAttackPickUpSpot Success with its points and item (the client counts
//                        the item itself); else NotExist
//   CExchangeItem        a row that points buy: its cost times the count taken from the points
//                        (SPointChange), the items added (SBuffItemChange for a buff, types 0
//                        and 1, else SAttackItemChange), SExchangeItem Success; LowPoint when the
//                        points fall short, MaxNum beyond kMaxHeld of one item or for a row that
//                        is not on offer
//   CMaintain, CDestory  one held item of its kind (type 2 repairs the own base, type 3 damages
//                        the enemy's) used: SAttackItemChange, the durability changed
//                        (SDurabilityChange for the own base, capped at full), SMaintain with
//                        what was added or SDestory with what was taken (0 without such an item);
//                        an enemy base at 0 ends the match, won
//   CCheckRepel, CRepel  秦烈 stands in the role's camp until repelled: SCheckRepel lists him,
//                        SRepel Success once, BeRepeled after
//   CChallenge           秦烈 only (another role: Offline); a challenge token is taken
//                        (SAttackItemChange) and SChallenge Success starts the battle
//                        kChallengeBattle (a siege fight, type 20) through the battles' keeper;
//                        Noitem without a token; won, it brings kChallengePoints
//                        (SBattlePointChange, SPointChange)
//   CAttackSurrender     TimeShort before the row's surrenderTime has passed since the start,
//                        LastShort in the last kLastSeconds; else Success and 楚云 agrees
//                        kVoteSeconds later (SOtherSurrender)
//   CSurrenderRequest    SSurrenderRequest: the role's vote under way with 楚云's answer, or
//                        none
//   CRealSurrender       once 楚云 has agreed: SRealSurrender Success and the match ends, lost;
//                        else Defeat and the vote is over
//   CAttackChat          the clip relayed to the camp's players (SAttackChat): the role alone
//   CAttackTeleportt     logged
//   the match's time     SAttackTimeOver at the row's tipTime1 and tipTime2 minutes left; at
//                        kMatchSeconds a draw
//   a battleground map   loaded by a role without a match (the server restarted): the role is
//                        taken back to where it stood
//   the end              SGameOver with the winner, both durabilities and the ranking (by
//                        contribution, then points, then role id); kLeaveSeconds later the role
//                        is taken back to where it stood
// Times are on the server's clock (GameServerOptions::clock). A match lives in memory with its
// role; its section of the stored role ("attack") counts the matches entered, and "attackReturn"
// keeps where the role stood.
#include <algorithm>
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
#include "config/PvpTables.h"
#include "engine/Fields.h"
#include "features/pvp/AttackMsg.h"

namespace tools {

namespace {

using namespace attack::msg;

constexpr double kFindSeconds = 2;
constexpr double kVoteSeconds = 1;
constexpr double kLeaveSeconds = 20;
constexpr double kMatchSeconds = 600;
constexpr double kLastSeconds = 60;
constexpr std::int32_t kStartDurability = 900;
constexpr std::int32_t kFullHealth = 10000;
constexpr std::int32_t kMaxHeld = 5;
constexpr std::int32_t kRoleHp = 300;
constexpr std::int32_t kChallengeBattle = 1601;
constexpr std::int32_t kChallengePoints = 20;
constexpr std::int32_t kChallengeContribution = 20;
constexpr std::int32_t kBaseContribution = 10;
constexpr std::int32_t kRepelContribution = 5;
constexpr std::int32_t kFreeMatches = 1;

constexpr std::int64_t kTeammate = 92101;
constexpr std::int64_t kEnemy = 92102;

// The treasures: spot, points, item (0: none).
struct Treasure {
  std::int32_t spot;
  std::int32_t points;
  std::int32_t item;
};
constexpr Treasure kTreasures[] = {{1202, 30, 0}, {1402, 20, 5}};

struct AttackState {
  std::int32_t entered = 0;  // matches entered; the first is free
  static constexpr auto fields = engine::FieldList<&AttackState::entered>{};
};

struct Member {
  std::int64_t roleId = 0;
  std::string name;
  std::string pinyin;
  std::int32_t camp = Camp::A;
  std::int32_t hp = kRoleHp;
  std::int32_t contribution = 0;
  std::int32_t point = 0;
};

struct Match {
  enum class Phase { Queued, Entering, Playing, Over };
  Phase phase = Phase::Queued;
  double foundAt = 0;
  double startAt = 0;
  double leaveAt = 0;
  std::int32_t roomId = 0;
  std::int32_t durability[2] = {0, 0};
  std::int32_t hppercent = kFullHealth;
  ItemMap items;
  ItemMap buffs;
  std::set<std::int32_t> spots;
  std::vector<Member> members;  // the role first
  bool voting = false;
  double voteAt = 0;
  bool agreed = false;
  bool enemyInCamp = true;
  bool rejoined = false;
  int timeNotices = 0;
};

class AttackModule final : public FeatureModule {
 public:
  AttackModule() : FeatureModule("AttackModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(attack::msg::Register);
    state_ = core.Accounts().AddSection<AttackState>("attack", [] { return AttackState{}; });
    maps_.Install(core, "attackReturn");
    Load(core.ServerOptions().worldDir);
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnMapEntered([this](GameConnection& c, const GameRole& role, std::int32_t map) {
      Entered(c, role, map);
    });
    core.OnTick([this](GameConnection& c, GameRole& role) { Tick(c, role); });
    core.OnBattleWon([this](GameConnection& c, GameRole& role, std::int32_t battle,
                            const std::map<std::int32_t, std::int32_t>&) { Won(c, role, battle); });
    core.On<CMatching>([this](GameConnection& c, const CMatching&) { Matching(c); });
    core.On<CRealMatching>([this](GameConnection& c, const CRealMatching&) { RealMatching(c); });
    core.On<CCancelMatching>([this](GameConnection& c, const CCancelMatching&) { Cancel(c); });
    core.On<CCheckDurability>(
        [this](GameConnection& c, const CCheckDurability& m) { Durability(c, m.roomId); });
    core.On<CCheckCamp>([this](GameConnection& c, const CCheckCamp& m) { Camps(c, m.roomId); });
    core.On<CCheckContributionPoint>([this](GameConnection& c, const CCheckContributionPoint& m) {
      Contributions(c, m.roomId);
    });
    core.On<CAttackPickUpSpot>([this](GameConnection& c, const CAttackPickUpSpot& m) {
      PickUp(c, m.roomId, m.spotCfgId);
    });
    core.On<CExchangeItem>([this](GameConnection& c, const CExchangeItem& m) { Exchange(c, m); });
    core.On<CMaintain>(
        [this](GameConnection& c, const CMaintain& m) { UseOnBase(c, m.roomId, m.itemId, true); });
    core.On<CDestory>(
        [this](GameConnection& c, const CDestory& m) { UseOnBase(c, m.roomId, m.itemId, false); });
    core.On<CCheckRepel>([this](GameConnection& c, const CCheckRepel& m) { Repels(c, m.roomId); });
    core.On<CRepel>([this](GameConnection& c, const CRepel& m) { Repel(c, m.roomId, m.enemy); });
    core.On<CChallenge>(
        [this](GameConnection& c, const CChallenge& m) { Challenge(c, m.roomId, m.enemy); });
    core.On<CAttackSurrender>(
        [this](GameConnection& c, const CAttackSurrender& m) { Propose(c, m.roomId); });
    core.On<CSurrenderRequest>(
        [this](GameConnection& c, const CSurrenderRequest& m) { Votes(c, m.roomId); });
    core.On<CRealSurrender>(
        [this](GameConnection& c, const CRealSurrender& m) { Surrender(c, m.roomId); });
    core.On<CAgreeSurrender>([this](GameConnection& c, const CAgreeSurrender&) {
      core_->Log(Head(c, "Agree") + "no teammate's vote waits for an answer");
    });
    core.On<CAttackChat>([this](GameConnection& c, const CAttackChat& m) { Chat(c, m); });
    core.On<CAttackTeleportt>([this](GameConnection& c, const CAttackTeleportt& m) {
      core_->Log(Head(c, "Teleport") + (m.isTeleporting ? "the teleport starts" : "it ends"));
    });
  }

 private:
  void Load(const std::filesystem::path& dir) {
    auto log = [this](const std::string& line) { core_->Log(line); };
    const auto tables = dir / "tables";
    std::error_code error;
    if (std::filesystem::exists(tables / "AttackContestCfg.json", error)) {
      auto rows = content::ReadTable<cfg::AttackContestCfg>(tables / "AttackContestCfg.json",
                                                            "AttackModule.Load", log);
      if (!rows.empty()) settings_ = rows.begin()->second;
    }
    if (std::filesystem::exists(tables / "PointExchangeCfg.json", error))
      items_ = content::ReadTable<cfg::PointExchangeCfg>(tables / "PointExchangeCfg.json",
                                                         "AttackModule.Load", log);
  }

  double Now() const { return core_->ClockSeconds(); }

  // The role's match in play in the room; none (logged) otherwise.
  Match* Playing(GameConnection& c, const char* method, std::int32_t roomId) {
    GameRole* role = Role(c, method);
    if (role == nullptr) return nullptr;
    auto it = matches_.find(role->roleId);
    if (it == matches_.end() || it->second.phase != Match::Phase::Playing) {
      core_->Log(Head(c, method) + "no match in play");
      return nullptr;
    }
    if (it->second.roomId != roomId) {
      core_->Log(Head(c, method) + "room " + std::to_string(roomId) + " is not the role's");
      return nullptr;
    }
    return &it->second;
  }

  void Login(GameConnection& c, const GameRole& role) {
    if (!settings_) return;
    SAttackIsOpen open;
    open.oppen = true;
    core_->Send(c, open);
    auto it = matches_.find(role.roleId);
    if (it == matches_.end()) return;
    if (it->second.phase == Match::Phase::Queued) {
      matches_.erase(it);  // the search ended with the connection
      return;
    }
    it->second.rejoined = true;
  }

  void Matching(GameConnection& c) {
    GameRole* role = core_->RoleOf(c);
    SMatching reply;
    if (role == nullptr || !settings_ || matches_.contains(role->roleId)) {
      reply.result = SMatching::NeedItem;
      core_->Send(c, reply);
      core_->Log(Head(c, "Matching") + "no match can be asked for");
      return;
    }
    if (state_.Of(*role).entered >= kFreeMatches) {
      reply.result = SMatching::NeedItem;
      core_->Send(c, reply);
      core_->Log(Head(c, "Matching") + "no free match left");
      return;
    }
    reply.result = SMatching::Success;
    Queue(*role);
    core_->Send(c, reply);
    core_->Log(Head(c, "Matching") + "a free match is searched for");
  }

  void RealMatching(GameConnection& c) {
    GameRole* role = core_->RoleOf(c);
    SRealMatching reply;
    reply.result = SRealMatching::LowItem;
    std::string why = "no match can be asked for";
    if (role != nullptr && settings_ && !matches_.contains(role->roleId) &&
        core_->TakeItems(c, *role, {{settings_->itemId, 1}}, &why)) {
      reply.result = SRealMatching::Success;
      Queue(*role);
      why = "a match is searched for with a ticket";
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "RealMatching") + why);
  }

  void Queue(const GameRole& role) {
    Match m;
    m.foundAt = Now() + kFindSeconds;
    matches_[role.roleId] = m;
  }

  void Cancel(GameConnection& c) {
    GameRole* role = core_->RoleOf(c);
    if (role != nullptr) {
      auto it = matches_.find(role->roleId);
      if (it != matches_.end() && it->second.phase == Match::Phase::Queued) matches_.erase(it);
    }
    core_->Send(c, SCancelMatching{});
    core_->Log(Head(c, "Cancel") + "the search is cancelled");
  }

  void Tick(GameConnection& c, GameRole& role) {
    auto it = matches_.find(role.roleId);
    if (it == matches_.end()) return;
    Match& m = it->second;
    const double now = Now();
    switch (m.phase) {
      case Match::Phase::Queued:
        if (now >= m.foundAt) Found(c, role, m);
        return;
      case Match::Phase::Entering:
        return;
      case Match::Phase::Playing:
        if (m.voting && !m.agreed && now >= m.voteAt) {
          m.agreed = true;
          SOtherSurrender vote;
          vote.issurrender = true;
          vote.name = m.members[1].name;
          vote.namepinyin = m.members[1].pinyin;
          core_->Send(c, vote);
          core_->Log(Head(c, "Tick") + vote.name + " agrees to surrender");
        }
        TimeNotices(c, m, now);
        if (now >= m.startAt + kMatchSeconds) Over(c, m, AttackMsgResult::Dogfall);
        return;
      case Match::Phase::Over:
        if (now >= m.leaveAt) {
          std::string why;
          const std::int32_t map = core_->Places().PlaceOf(role).mapCfgId;
          if (BattlegroundMap(map) && !maps_.Leave(c, role, map, &why))
            core_->Log(Head(c, "Tick") + why);
          matches_.erase(it);
          core_->Log(Head(c, "Tick") + "the role leaves the battleground");
        }
        return;
    }
  }

  // The notices of the minutes left, each once, in the row's order.
  void TimeNotices(GameConnection& c, Match& m, double now) {
    const std::int32_t minutes[] = {settings_->tipTime1, settings_->tipTime2};
    for (; m.timeNotices < 2; ++m.timeNotices) {
      const std::int32_t left = minutes[m.timeNotices];
      if (left <= 0) continue;
      if (now < m.startAt + kMatchSeconds - left * 60.0) return;
      SAttackTimeOver notice;
      notice.time = left;
      core_->Send(c, notice);
    }
  }

  void Found(GameConnection& c, GameRole& role, Match& m) {
    std::string why;
    if (!maps_.Enter(c, role, settings_->Amapid, &why)) {
      matches_.erase(role.roleId);
      core_->Send(c, SCancelMatching{});
      core_->Log(Head(c, "Found") + why + "; the search is cancelled");
      return;
    }
    ++state_.Of(role).entered;
    core_->Changed(GameCore::Write::Now);
    m.phase = Match::Phase::Entering;
    m.roomId = ++rooms_;
    m.durability[Camp::A] = std::min(kStartDurability, settings_->durability);
    m.durability[Camp::B] = settings_->durability;
    m.items = {{settings_->challengeItemId, 1}};
    for (const Treasure& t : kTreasures) m.spots.insert(t.spot);
    m.members = {Member{role.roleId, role.name, role.pinyin, Camp::A, kRoleHp, 0, 0},
                 Member{kTeammate, "楚云", "chu3 yun2", Camp::A, kRoleHp, 40, 30},
                 Member{kEnemy, "秦烈", "qin2 lie4", Camp::B, kRoleHp, 60, 50}};
    core_->Log(Head(c, "Found") + "room " + std::to_string(m.roomId) + " on map " +
               std::to_string(settings_->Amapid));
  }

  bool BattlegroundMap(std::int32_t map) const {
    return map == settings_->Amapid || map == settings_->Bmapid || map == settings_->resourcemapid;
  }

  void Entered(GameConnection& c, const GameRole& role, std::int32_t map) {
    if (!settings_ || !BattlegroundMap(map)) return;
    auto it = matches_.find(role.roleId);
    if (it == matches_.end() || it->second.phase == Match::Phase::Queued) {
      // A role left on the battleground without a match (the server restarted) goes back.
      std::string why = "no role logged in";
      GameRole* stored = core_->RoleOf(c);
      if (stored == nullptr || !maps_.Leave(c, *stored, map, &why))
        core_->Log(Head(c, "Entered") + why);
      else
        core_->Log(Head(c, "Entered") + "no match on map " + std::to_string(map) +
                   ": the role goes back");
      return;
    }
    Match& m = it->second;
    if (m.phase == Match::Phase::Entering) {
      m.phase = Match::Phase::Playing;
      m.startAt = Now() + settings_->waitTime + 1;
      SAttackinfo info;
      Fill(info, m);
      core_->Send(c, info);
    } else if (m.rejoined && m.phase == Match::Phase::Playing) {
      m.rejoined = false;
      SReAttackinfo info;
      Fill(info, m);
      core_->Send(c, info);
    } else if (m.phase != Match::Phase::Playing) {
      return;
    }
    SAttackSpots spots;
    spots.setSpots = m.spots;
    core_->Send(c, spots);
    core_->Log(Head(c, "Entered") + "map " + std::to_string(map) + " of room " +
               std::to_string(m.roomId) + ", " + std::to_string(m.spots.size()) + " treasures");
  }

  void Fill(AttackInfoFields& info, const Match& m) const {
    info.camp = m.members[0].camp;
    info.roomid = m.roomId;
    info.point = m.members[0].point;
    info.durability = m.durability[m.members[0].camp];
    info.hppercent = m.hppercent;
    info.myitemmap = m.items;
    info.mybuffitemmap = m.buffs;
  }

  void Durability(GameConnection& c, std::int32_t roomId) {
    SCheckDurability reply;
    if (Match* m = Playing(c, "Durability", roomId)) {
      const std::int32_t own = m->members[0].camp;
      reply.mydurability = m->durability[own];
      reply.enemydurability = m->durability[1 - own];
    }
    core_->Send(c, reply);
  }

  static CampRoleInfo Info(const Member& member) {
    CampRoleInfo info;
    info.roleId = member.roleId;
    info.name = member.name;
    info.namepinyin = member.pinyin;
    info.hp = member.hp;
    info.status = AttackRoleStatus::Normal;
    info.camp = member.camp;
    return info;
  }

  void Camps(GameConnection& c, std::int32_t roomId) {
    SCheckCamp reply;
    if (Match* m = Playing(c, "Camps", roomId))
      for (const Member& member : m->members)
        (member.camp == m->members[0].camp ? reply.myRoles : reply.EnemyRoles)
            .push_back(Info(member));
    core_->Send(c, reply);
  }

  void Contributions(GameConnection& c, std::int32_t roomId) {
    SCheckContributionPoint reply;
    if (Match* m = Playing(c, "Contributions", roomId))
      for (const Member& member : m->members) {
        if (member.camp != m->members[0].camp) continue;
        ContributionInfo info;
        info.roleId = member.roleId;
        info.name = member.name;
        info.namepinyin = member.pinyin;
        info.contribution = member.contribution;
        info.point = member.point;
        reply.myRoles.push_back(info);
      }
    core_->Send(c, reply);
  }

  void Points(GameConnection& c, Match& m, std::int32_t change) {
    m.members[0].point += change;
    SPointChange points;
    points.curpoint = m.members[0].point;
    core_->Send(c, points);
  }

  void PickUp(GameConnection& c, std::int32_t roomId, std::int32_t spot) {
    SAttackPickUpSpot reply;
    reply.result = SAttackPickUpSpot::NotExist;
    Match* m = Playing(c, "PickUp", roomId);
    if (m != nullptr && m->spots.erase(spot) != 0) {
      for (const Treasure& t : kTreasures)
        if (t.spot == spot) {
          reply.result = SAttackPickUpSpot::Success;
          reply.addpoint = t.points;
          reply.itemId = t.item;
        }
      if (reply.itemId > 0) ++m->items[reply.itemId];
      SAttackRemoveSpot gone;
      gone.spotCfgId = spot;
      core_->Send(c, gone);
      Points(c, *m, reply.addpoint);
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "PickUp") + "spot " + std::to_string(spot) + ": result " +
               std::to_string(reply.result));
  }

  void Exchange(GameConnection& c, const CExchangeItem& req) {
    SExchangeItem reply;
    reply.result = SExchangeItem::MaxNum;
    Match* m = Playing(c, "Exchange", req.roomId);
    auto row = items_.find(req.itemId);
    if (m != nullptr && row != items_.end() && row->second.costPoint > 0 && req.count > 0) {
      const cfg::PointExchangeCfg& item = row->second;
      const bool buff = item.type == 0 || item.type == 1;
      ItemMap& held = buff ? m->buffs : m->items;
      const std::int64_t cost = std::int64_t{item.costPoint} * req.count;
      if (cost > m->members[0].point) {
        reply.result = SExchangeItem::LowPoint;
      } else if (std::int64_t{held[item.id]} + req.count <= kMaxHeld) {
        reply.result = SExchangeItem::Success;
        held[item.id] += req.count;
        Points(c, *m, -static_cast<std::int32_t>(cost));
        if (buff)
          TellCount<SBuffItemChange>(c, item.id, held[item.id]);
        else
          TellCount<SAttackItemChange>(c, item.id, held[item.id]);
      }
      if (held[item.id] == 0) held.erase(item.id);
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Exchange") + "item " + std::to_string(req.itemId) + " x " +
               std::to_string(req.count) + ": result " + std::to_string(reply.result));
  }

  // Takes one of the held item; false when none is held.
  bool TakeOne(GameConnection& c, Match& m, std::int32_t itemId) {
    auto it = m.items.find(itemId);
    if (it == m.items.end() || it->second < 1) return false;
    const std::int32_t left = --it->second;
    if (left < 1) m.items.erase(it);
    TellCount<SAttackItemChange>(c, itemId, left);
    return true;
  }

  // Tells the count of an item now held (an exchange item or a buff).
  template <class Change>
  void TellCount(GameConnection& c, std::int32_t itemId, std::int32_t count) {
    Change change;
    change.itemid = itemId;
    change.count = count;
    core_->Send(c, change);
  }

  void UseOnBase(GameConnection& c, std::int32_t roomId, std::int32_t itemId, bool repair) {
    const char* method = repair ? "Maintain" : "Destory";
    Match* m = Playing(c, method, roomId);
    auto row = items_.find(itemId);
    std::int32_t changed = 0;
    const std::int32_t kind = repair ? 2 : 3;
    if (m != nullptr && row != items_.end() && row->second.type == kind && TakeOne(c, *m, itemId)) {
      const std::int32_t own = m->members[0].camp;
      std::int32_t& base = m->durability[repair ? own : 1 - own];
      const std::int32_t before = base;
      base = repair ? std::min(settings_->durability, base + row->second.maintaindurability)
                    : std::max(0, base - row->second.destorydurability);
      changed = repair ? base - before : before - base;
      m->members[0].contribution += kBaseContribution;
      if (repair) {
        SDurabilityChange now;
        now.curdurability = base;
        core_->Send(c, now);
      }
    } else {
      core_->Log(Head(c, method) + "item " + std::to_string(itemId) + " is not held for it");
    }
    if (repair) {
      SMaintain reply;
      reply.adddurability = changed;
      core_->Send(c, reply);
    } else {
      SDestory reply;
      reply.reducedurability = changed;
      core_->Send(c, reply);
    }
    if (m == nullptr) return;
    core_->Log(Head(c, method) + "bases at " + std::to_string(m->durability[Camp::A]) + " and " +
               std::to_string(m->durability[Camp::B]));
    if (!repair && m->durability[1 - m->members[0].camp] == 0)
      Over(c, *m, m->members[0].camp == Camp::A ? AttackMsgResult::Awin : AttackMsgResult::Bwin);
  }

  void Repels(GameConnection& c, std::int32_t roomId) {
    SCheckRepel reply;
    if (Match* m = Playing(c, "Repels", roomId); m != nullptr && m->enemyInCamp)
      reply.enemyset.push_back(Info(m->members[2]));
    core_->Send(c, reply);
  }

  void Repel(GameConnection& c, std::int32_t roomId, std::int64_t enemy) {
    SRepel reply;
    reply.result = SRepel::BeRepeled;
    if (Match* m = Playing(c, "Repel", roomId);
        m != nullptr && m->enemyInCamp && enemy == m->members[2].roleId) {
      m->enemyInCamp = false;
      m->members[0].contribution += kRepelContribution;
      reply.result = SRepel::Success;
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Repel") + "role " + std::to_string(enemy) + ": result " +
               std::to_string(reply.result));
  }

  void Challenge(GameConnection& c, std::int32_t roomId, std::int64_t enemy) {
    SChallenge reply;
    reply.result = SChallenge::Offline;
    Match* m = Playing(c, "Challenge", roomId);
    GameRole* role = core_->RoleOf(c);
    if (m != nullptr && enemy == m->members[2].roleId)
      reply.result =
          TakeOne(c, *m, settings_->challengeItemId) ? SChallenge::Success : SChallenge::Noitem;
    core_->Send(c, reply);
    core_->Log(Head(c, "Challenge") + "role " + std::to_string(enemy) + ": result " +
               std::to_string(reply.result));
    std::string why;
    if (reply.result == SChallenge::Success &&
        !core_->StartBattle(c, *role, kChallengeBattle, &why))
      core_->Log(Head(c, "Challenge") + "no fight: " + why);
  }

  void Won(GameConnection& c, GameRole& role, std::int32_t battle) {
    auto it = matches_.find(role.roleId);
    if (battle != kChallengeBattle || it == matches_.end() ||
        it->second.phase != Match::Phase::Playing)
      return;
    it->second.members[0].contribution += kChallengeContribution;
    SBattlePointChange change;
    change.battlepoint = kChallengePoints;
    core_->Send(c, change);
    Points(c, it->second, kChallengePoints);
  }

  void Propose(GameConnection& c, std::int32_t roomId) {
    SAttackSurrender reply;
    reply.result = SAttackSurrender::LastShort;
    if (Match* m = Playing(c, "Propose", roomId)) {
      const double now = Now();
      if (now < m->startAt + settings_->surrenderTime) {
        reply.result = SAttackSurrender::TimeShort;
      } else if (now < m->startAt + kMatchSeconds - kLastSeconds) {
        reply.result = SAttackSurrender::Success;
        m->voting = true;
        m->agreed = false;
        m->voteAt = now + kVoteSeconds;
      }
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Propose") + "result " + std::to_string(reply.result));
  }

  void Votes(GameConnection& c, std::int32_t roomId) {
    SSurrenderRequest reply;
    if (Match* m = Playing(c, "Votes", roomId); m != nullptr && m->voting) {
      reply.initname = m->members[0].name;
      reply.initnamepinyin = m->members[0].pinyin;
      SurrenderInfo vote;
      vote.name = m->members[1].name;
      vote.namepinyin = m->members[1].pinyin;
      vote.issurrender = m->agreed ? SurrenderInfo::SurrenderYes : SurrenderInfo::SurrenderUn;
      reply.Myteammatemap.push_back(vote);
    }
    core_->Send(c, reply);
  }

  void Surrender(GameConnection& c, std::int32_t roomId) {
    SRealSurrender reply;
    reply.result = SRealSurrender::Defeat;
    Match* m = Playing(c, "Surrender", roomId);
    if (m != nullptr && m->voting && m->agreed) reply.result = SRealSurrender::Success;
    if (m != nullptr) m->voting = false;
    core_->Send(c, reply);
    core_->Log(Head(c, "Surrender") + "result " + std::to_string(reply.result));
    if (reply.result == SRealSurrender::Success)
      Over(c, *m, m->members[0].camp == Camp::A ? AttackMsgResult::Bwin : AttackMsgResult::Awin);
  }

  void Over(GameConnection& c, Match& m, std::int32_t winner) {
    m.phase = Match::Phase::Over;
    m.leaveAt = Now() + kLeaveSeconds;
    SGameOver over;
    over.result = winner;
    over.durabilityA = m.durability[Camp::A];
    over.durabilityB = m.durability[Camp::B];
    std::vector<const Member*> order;
    for (const Member& member : m.members) order.push_back(&member);
    std::sort(order.begin(), order.end(), [](const Member* a, const Member* b) {
      if (a->contribution != b->contribution) return a->contribution > b->contribution;
      if (a->point != b->point) return a->point > b->point;
      return a->roleId < b->roleId;
    });
    std::int32_t rank = 0;
    for (const Member* member : order) {
      AttackRankInfo info;
      info.rank = ++rank;
      info.name = member->name;
      info.namepinyin = member->pinyin;
      over.rankList.push_back(info);
    }
    core_->Send(c, over);
    core_->Log(Head(c, "Over") + "room " + std::to_string(m.roomId) + ": winner code " +
               std::to_string(winner));
  }

  void Chat(GameConnection& c, const CAttackChat& m) {
    if (Playing(c, "Chat", m.roomId) == nullptr) return;
    SAttackChat clip;
    clip.filed = m.filed;
    core_->Send(c, clip);
    core_->Log(Head(c, "Chat") + "a clip relayed to camp " + std::to_string(m.camp));
  }

  RoleSection<AttackState> state_;
  FeatureMaps maps_;
  std::optional<cfg::AttackContestCfg> settings_;
  std::map<std::int32_t, cfg::PointExchangeCfg> items_;
  std::map<std::int64_t, Match> matches_;  // by role id
  std::int32_t rooms_ = 0;
};

}  // namespace

std::unique_ptr<GameModule> MakeAttackModule() {
  return std::make_unique<AttackModule>();
}

}  // namespace tools
